// The digitizer tests start as the program starts: the globals at their
// start values and the digitizer's menu bar as its table builds it (the
// bar is one model for the whole run, so the captions, states and check
// marks a session set would otherwise stay).
#pragma once

#include "digitizer/formdig_menu.h"
#include "support/program_start_globals.h"

namespace pq::test {

class DigitizerStartTest : public ProgramStartTest {
protected:
    DigitizerStartTest() { RestoreMenuItems(FORMDIG_menu(), FormDigMenuRows()); }
};

}  // namespace pq::test
