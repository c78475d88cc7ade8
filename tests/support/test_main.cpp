// Every test executable runs with one application object on the offscreen
// platform, in the C locale unless a test forces another.
#include "common/window_helpers.h"
#include "platform/application.h"

#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    pq::Application app(argc, argv);
    pq::Application::SetUncaughtErrorHandler(pq::ReportUncaughtError);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
