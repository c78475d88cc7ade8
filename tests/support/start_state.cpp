#include "support/start_state.h"

#include "digitizer/formdig_menu.h"
#include "gel/formdig2_menu.h"
#include "graph/formgraph_menu.h"
#include "help/formhelp1.h"
#include "help/formhelp2.h"
#include "help/formhelp3.h"
#include "help/help_window.h"
#include "main_window/formmain.h"
#include "platform/form.h"
#include "platform/menus.h"
#include "platform/resets.h"
#include "support/program_start_globals.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QLocale>

namespace pq::test {

namespace {

// The windows there before the first test (none, as a rule): they stay.
QList<QPointer<QWidget>>& WindowsAtStart() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

bool ThereAtStart(const QWidget* window) {
    for (const QPointer<QWidget>& kept : WindowsAtStart())
        if (kept == window) return true;
    return false;
}

// The windows of the program's own making: those no other widget holds.
QList<QPointer<QWidget>> WindowsMadeSinceStart() {
    QList<QPointer<QWidget>> made;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->parentWidget() == nullptr && !ThereAtStart(window)) made.append(window);
    return made;
}

void PutBackMenus() {
    RestoreMenuItems(FORMMAIN::FORMMAIN_menu(), FormMainMenuRows());
    RestoreMenuItems(FORMDIG_menu(), FormDigMenuRows());
    RestoreMenuItems(FORMGRAPH_menu(), FormGraphMenuRows());
    RestoreMenuItems(FORMDIG2_menu(), FormDig2MenuRows());
    RestoreMenuItems(FORMHELP1_menu(), HelpMenuRows(FormHelp1Menus()));
    RestoreMenuItems(FORMHELP2_menu(), HelpMenuRows(FormHelp2Menus()));
    RestoreMenuItems(FORMHELP3_menu(), HelpMenuRows(FormHelp3Menus()));
}

}  // namespace

void PutBackProgramStartState() {
    CancelPendingActions();
    RestoreProgramStartGlobals();
    PutBackMenus();
    // Every hook and run-wide setting outside the globals, each by the reset
    // registered beside it.
    RunResets();
    QLocale::setDefault(QLocale::c());
}

void DropWindowsLeft() {
    CancelPendingActions();
    // A message that comes meanwhile is answered, and a file dialog fails
    // the run, rather than waiting for a person.
    ScriptedServices answers;
    // A popup that stays up once closed ends the round (at most 100 rounds).
    for (int round = 0; round < 100; ++round) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr || !popup->close() || QApplication::activePopupWidget() == popup) break;
    }
    // A window may hold another (a panel its owner deletes): each goes once.
    for (const QPointer<QWidget>& window : WindowsMadeSinceStart()) delete window.data();
    // Keys held back for a window that has gone go with it.
    ReleaseHeldKeys();
    // What was posted meanwhile runs with no window there, as the last turns
    // of a program would; a deletion posted within a wait that has ended
    // happens now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void StartStateBetweenTests::OnTestProgramStart(const ::testing::UnitTest&) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->parentWidget() == nullptr) WindowsAtStart().append(window);
}

void StartStateBetweenTests::OnTestStart(const ::testing::TestInfo&) { PutBackProgramStartState(); }

void StartStateBetweenTests::OnTestEnd(const ::testing::TestInfo&) { DropWindowsLeft(); }

}  // namespace pq::test
