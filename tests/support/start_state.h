// Every test of a test executable starts from the program's start state,
// whichever tests ran before it in the same process: the executable runs
// whole (`./test_gel`) as well as one test a process.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QPointer>
#include <QWidget>

namespace pq::test {

// Puts back what the program holds outside its windows as it was when the
// program started: the shared globals, the menus as built, the scripted
// steps dropped, every hook and run-wide setting outside the globals by the
// reset registered beside it (platform/resets.h), and the C locale.
void PutBackProgramStartState();

// Closes what a test left on the screen or waiting: every window made
// since the program started goes (deleted, as the end of the process
// would take it; closing the main window is the quit path), keys held
// back are dropped with their windows, and the calls and deletions already
// posted run with no window there.
void DropWindowsLeft();

// The two above around every test: installed by the tests' main().
class StartStateBetweenTests : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest& unit) override;
    void OnTestStart(const ::testing::TestInfo& info) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;
};

}  // namespace pq::test
