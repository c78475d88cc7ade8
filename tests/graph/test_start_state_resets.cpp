// Each test starts with what lies outside the globals as the program started
// it: every hook is put back by the reset registered beside it, so that a
// test which sets one leaves nothing to the tests after it.
#include "common/globals_main.h"
#include "common/window_helpers.h"
#include "graph/engine/smoothing_table.h"
#include "help/help_window.h"
#include "platform/text_file.h"
#include "support/scripted_services.h"
#include "support/start_state.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pq::test {
namespace {

TEST(StartState, HooksOutsideTheGlobalsArePutBackByTheirResets) {
    QTemporaryDir dir;
    DHV = 7;
    SmoothingCoefficients.SMSUM[1] = 3;
    SetWriteFault(WriteFault::Write);
    SetInputBoxWindow([] { IBV = QStringLiteral("left by a test"); });
    PutBackProgramStartState();
    EXPECT_EQ(DHV, 0);
    EXPECT_EQ(SmoothingCoefficients.SMSUM[1], 0.0f);
    EXPECT_TRUE(WriteTextLines(dir.filePath(QStringLiteral("saved.txt")), {QStringLiteral("1")}));
    // The input box is the stand-in again, which asks through the services.
    ScriptedServices services;
    services.inputAnswers.enqueue(QStringLiteral("5"));
    ShowInputBoxWindow();
    EXPECT_EQ(IBV, "5");
}

}  // namespace
}  // namespace pq::test
