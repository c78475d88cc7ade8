// Every shared global back at the value it had when the program started,
// so a test that runs after others in one process starts as it would alone.
#pragma once

#include "platform/menus.h"
#include "support/scripted_services.h"

#include <gtest/gtest.h>

namespace pq::test {

// Puts every global of src/common/globals*.h back to its start value.
void RestoreProgramStartGlobals();

// A menu model outlives its windows: puts the items of `rows` back as the
// rows build them (caption, shortcut, states, automatic enabling).
void RestoreMenuItems(MenuModel& menus, const QList<MenuRow>& rows);

// A fixture base that does so before the fixture's own members are made
// (a window made there reads the globals as it is built), with no action
// of an earlier test still waiting to run; the test's own waiting actions
// end with it.
class ProgramStartTest : public ::testing::Test {
protected:
    ProgramStartTest() {
        CancelPendingActions();
        RestoreProgramStartGlobals();
    }
    ~ProgramStartTest() override { CancelPendingActions(); }
};

}  // namespace pq::test
