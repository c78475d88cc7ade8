#include "main_window/formmain.h"

#include <QCoreApplication>
#include "platform/menus.h"

#include <QMenuBar>

namespace pq {

namespace {

// The main menu bar's titles; their items come with the main window's commands.
MenuModel& MainMenuBar() {
    static auto* model = new MenuModel({{QStringLiteral("MNUFILE"), QStringLiteral("&File")},
                                        {QStringLiteral("MNUDIG"), QStringLiteral("&Digitize")},
                                        {QStringLiteral("MNUGDATA"), QStringLiteral("&Graph")},
                                        {QStringLiteral("MNUHELP"), QStringLiteral(" &Help")}},
                                       QCoreApplication::instance());
    return *model;
}

WindowTraits MainWindowTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMMAIN");
    t.errorTitle = QStringLiteral("PLOTQUARRY Main Error...");
    t.beepOnBadCharacter = false;
    return t;
}

}  // namespace

FORMMAIN::FORMMAIN() : Form(QStringLiteral("FORMMAIN")), helpers_(*this, MainWindowTraits()) {
    setWindowTitle(QStringLiteral("PLOTQUARRY"));
    setMenuBarWidget(MainMenuBar().createMenuBar(*this));
    SetBounds(72, 65, 593, 433);
}

void FORMMAIN::EventOpen() {}

// The program ends with its main window.
void FORMMAIN::EventClose() { QCoreApplication::exit(0); }

}  // namespace pq
