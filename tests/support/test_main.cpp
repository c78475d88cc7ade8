// Every test executable runs with one application object on the offscreen
// platform, in the C locale unless a test forces another. Each test starts
// from the program's start state and leaves no window behind, so that the
// executable passes run whole as well as one test a process.
#include "common/window_helpers.h"
#include "platform/application.h"
#include "support/start_state.h"

#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    pq::Application app(argc, argv);
    pq::Application::SetUncaughtErrorHandler(pq::ReportUncaughtError);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new pq::test::StartStateBetweenTests);
    return RUN_ALL_TESTS();
}
