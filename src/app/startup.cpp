#include "app/startup.h"

#include "common/globals.h"
#include "main_window/formmain.h"

#include <QCoreApplication>

namespace pq {

void StartProgram() {
    fileroot = QCoreApplication::applicationDirPath();
    FORMMAIN::instance().Show();
}

}  // namespace pq
