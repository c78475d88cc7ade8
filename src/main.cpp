// Starts the program: the application object, then the main window.
#include "common/window_helpers.h"
#include "platform/application.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    pq::Application app(argc, argv);
    pq::Application::SetUncaughtErrorHandler(pq::ReportUncaughtError);
    pq::StartProgram();
    return app.exec();
}
