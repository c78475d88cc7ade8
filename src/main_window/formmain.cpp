/*
 * Runs the main window: its image canvases, floating panels and menus, and the shared flags
 * through which waiting code learns what the user did. The constructor binds handlers by control
 * name before the layout is built, and menu handlers by item name afterwards. Keys, presses on the
 * bare window and resizes set KK to 1 unless a floating panel is shown, in which case the panel's
 * buttons set it. Activation and paint events pass through flags that hold them back during waits
 * and start-up, or merge several into one.
 */
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/key_wait.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/form_builder.h"
#include "platform/menus.h"
#include "platform/services.h"

#include <QApplication>
#include <QGroupBox>
#include <QTimer>

namespace pq {

namespace {

WindowTraits MainWindowTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMMAIN");
    t.errorTitle = QStringLiteral("PLOTQUARRY Main Error...");
    t.beepOnBadCharacter = false;
    return t;
}

// A floating panel follows the mouse from where it was pressed.
void DragPanel(QWidget* panel, int x, int y) {
    // Takes x and y as relative to the panel. Pressed at x 10 and dragged to x 25, a panel at left
    // 200 moves to 215, which puts the pressed point under the mouse again, so the stored press
    // point stays valid for the next move.
    MoveControl(panel, ControlLeft(panel) + x - DDX1, ControlTop(panel) + y - DDY1);
}

}  // namespace

FORMMAIN::FORMMAIN() : Form(QStringLiteral("FORMMAIN")), helpers_(*this, MainWindowTraits()) {
    RegisterMainWindowPictures();
    setWindowTitle(QStringLiteral("PLOTQUARRY"));
    static_cast<Canvas*>(client())->SetBackColor(0xFFFFFF);
    setMenuBarWidget(FORMMAIN_menu().createMenuBar(*this));
    SetMinimumClientSize(64, 64);
    SetSize(571, 410);

    // The table has to be complete when BuildForm receives it, as that call joins the handlers to
    // the controls.
    HandlerTable h;
    for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image7", "Image9", "Image10", "Image12"}) {
        const QString canvasName = QString::fromLatin1(name);
        // The name is captured by value because the loop variable is gone when the press arrives.
        // One handler body serves all eight canvases and passes on which one was pressed.
        h.insert(canvasName + "_MouseDown", [this, canvasName](const EventArgs& e) {
            return ImageMouseDown(canvasName, e.x, e.y);
        });
    }
    auto labelPress = [] {
        KK = 1;
        return false;
    };
    h.insert(QStringLiteral("Label1_MouseDown"), labelPress);
    h.insert(QStringLiteral("Label2_MouseDown"), labelPress);
    for (const char* panel : {"PANGELCOL", "PANTRANS"}) {
        const QString name = QString::fromLatin1(panel);
        // Both panels share DDX1 and DDY1; each press overwrites them, and the drag handler below
        // reads them.
        h.insert(name + "_MouseDown", [](const EventArgs& e) {
            DDX1 = e.x;
            DDY1 = e.y;
            return true;
        });
        h.insert(name + "_MouseDrag", [this, name](const EventArgs& e) { DragPanel(control(name), e.x, e.y); });
    }
    // Looks at Check3D1 to Check3D10. With none checked KK stays as it was, so a wait on it goes
    // on after the message and the user can still choose; with at least one, KK becomes 1.
    h.insert(QStringLiteral("PANGELB1_Action"), [this] {
        bool any = false;
        for (int i = 1; i <= 10; ++i)
            any = any || controlAs<QCheckBox>(QStringLiteral("Check3D") + QString::number(i))->isChecked();
        if (!any) MBDUM = MsgBox(QStringLiteral("At Least One Gel Column Must be Selected..."), 0, QString());
        else KK = 1;
    });
    // Ends with 27 instead of 1 and does not look at the check boxes.
    h.insert(QStringLiteral("PANGELB2_Action"), [] { KK = 27; });
    h.insert(QStringLiteral("TRANSB1_Action"), [] { DFM = 1; });
    h.insert(QStringLiteral("TRANSB2_Action"), [] { DFM = 2; });
    // TRANSB1 to TRANSB4 only record choices in DFM and DFM2 and leave KK alone; TRANSC1 and
    // TRANSC2 then set it to 1 or 2. This button and the next also enable just the one text field
    // that goes with the choice.
    h.insert(QStringLiteral("TRANSB3_Action"), [this] {
        DFM2 = 1;
        control(QStringLiteral("TRANST3"))->setEnabled(true);
        control(QStringLiteral("TRANST4"))->setEnabled(false);
    });
    h.insert(QStringLiteral("TRANSB4_Action"), [this] {
        DFM2 = 2;
        control(QStringLiteral("TRANST3"))->setEnabled(false);
        control(QStringLiteral("TRANST4"))->setEnabled(true);
    });
    h.insert(QStringLiteral("TRANSC1_Action"), [] { KK = 1; });
    h.insert(QStringLiteral("TRANSC2_Action"), [] { KK = 2; });
    h.insert(QStringLiteral("Timer1_Action"), [this] { Timer1_Action(); });
    BuildForm(*this, FormMainLayout(), h);

    // In the three MNUSAVEF entries FTF is set before MENUCHECK runs, so the check works with the
    // new value.
    FORMMAIN_menu().setHandlers(*this, {
        {QStringLiteral("MNUSAVEF1"), [this] { FTF = 1; MENUCHECK(); }},
        {QStringLiteral("MNUSAVEF2"), [this] { FTF = 2; MENUCHECK(); }},
        {QStringLiteral("MNUSAVEF3"), [this] { FTF = 3; MENUCHECK(); }},
        {QStringLiteral("MNURESET"), [this] { MNURESET_Action(); }},
        {QStringLiteral("MNUSCAN2"), [this] { MNUSCAN2_Action(); }},
        {QStringLiteral("MNUEXIT"), [this] { MNUEXIT_Action(); }},
        {QStringLiteral("MNULOAD"), [this] { ZMNULOAD_Click(); }},
        {QStringLiteral("MNUDIGXY"), [this] { ZMNUDIGXY_Click(); }},
        {QStringLiteral("MNUDIGRET"), [this] { MNUDIGRET_Action(); }},
        {QStringLiteral("MNUDIGGEL"), [this] { ZMNUDIGGEL_Click(); }},
        {QStringLiteral("MNUGRAPH"), [this] { MNUGRAPH_Action(); }},
        {QStringLiteral("MNUHHELP"), [this] { MNUHHELP_Action(); }},
        {QStringLiteral("MNUHSTART"), [this] { MNUHSTART_Action(); }},
        {QStringLiteral("MNUCUST"), [this] { MNUCUST_Action(); }},
        {QStringLiteral("MNUABOUT"), [this] { MNUABOUT_Action(); }},
        {QStringLiteral("MNUGINFO"), [this] { MNUGINFO_Action(); }},
    });
    BindDataCommands();
    BindTransformCommand();
}

Canvas* FORMMAIN::canvas(const QString& name) const { return controlAs<Canvas>(name); }
Label* FORMMAIN::label(const QString& name) const { return controlAs<Label>(name); }
Timer* FORMMAIN::Timer1() const { return controlAs<Timer>(QStringLiteral("Timer1")); }

// isVisibleTo ignores whether the main window itself is on screen. With isVisible, an open panel
// would count as closed while the window is hidden, and a resize could then end the panel's wait.
bool FORMMAIN::panelShown() const {
    return control(QStringLiteral("PANTRANS"))->isVisibleTo(this) ||
           control(QStringLiteral("PANGELCOL"))->isVisibleTo(this);
}

// A key, a press on the bare window or a resize ends the main window's
// waits; while a floating panel waits, only its own buttons end it.
bool FORMMAIN::EventKeyDown(int, const QString&) {
    if (panelShown()) return false;
    KK = 1;
    // The key ends a picture screen's wait: keys after it wait for the
    // screen's end, the menus back on.
    if (screenWaiting_) HoldKeys();
    return false;
}

bool FORMMAIN::EventMouseDown(int, int) {
    if (!panelShown()) KK = 1;
    return true;
}

// An open panel holds back only the change to KK; the geometry is stored and the menus are checked
// in either case.
void FORMMAIN::EventResized() {
    helpers_.Guarded([&] {
        if (!panelShown()) KK = 1;
        storeGeometry();
        MENUCHECK();
    });
}

// The state for the settings file, and the geometry while in normal state;
// nothing while stored geometry is being applied.
void FORMMAIN::storeGeometry() {
    // Applying stored geometry resizes the window and so comes back here through EventResized. The
    // DUMCT14 test keeps those in-between sizes from being stored as if the user had chosen them.
    if (DUMCT14 == 0) StoreGeometry(*this, {FV1A, FV1, FV2, FV3, FV4});
}

void FORMMAIN::EventMinimize() {}
void FORMMAIN::EventMaximize() {}
void FORMMAIN::EventRestore() {}

// The order of the tests matters. IBFLAG is used up by one activation even when ELFLAG is 1 too,
// while ELFLAG is only read here and blocks for as long as it stays 1.
void FORMMAIN::EventActivate() {
    // The activation that follows a closed input box runs nothing, once.
    if (IBFLAG == 1) {
        IBFLAG = 0;
        return;
    }
    if (ELFLAG == 1) return;
    if (screenWaiting_) {
        // A single flag, so several activations during one wait are remembered as one.
        activationHeld_ = true;
        return;
    }
    // Until the settings are read, the start-up sequence runs the start
    // screen itself.
    if (!startupSequenceRan_) return;
    ZFORM_Activate();
}

// A repaint brings the dialog that is open over the main window to the front,
// once the paint is over.
void FORMMAIN::EventPaint(Graphics&) {
    // Paints that arrive before the timer fires are merged into one call. The zero timer runs when
    // control is back in the event loop, and since this window is its context object, Qt drops the
    // call if the window is destroyed first.
    if (bringForwardPending_) return;
    bringForwardPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the dialog is raised, so a repaint caused by raising it can queue a new
        // call.
        bringForwardPending_ = false;
        bringDialogForward();
    });
}

// DHV2 says which dialog is open: 3 stands for FORMPASTE. Values without an entry, such as 0 or 4,
// give an empty name and nothing happens; the help window's exit sets DHV2 to 0.
void FORMMAIN::bringDialogForward() {
    static const QHash<int, QString> dialogs = {{1, QStringLiteral("FORMCLIP")},
                                                {2, QStringLiteral("FORMCLIP2")},
                                                {3, QStringLiteral("FORMPASTE")},
                                                {5, QStringLiteral("FORMJCAMP")},
                                                {6, QStringLiteral("FORMDISP")}};
    const QString name = dialogs.value(DHV2);
    if (name.isEmpty()) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(w);
        // The cast gives null for windows that are not a Form, so that test comes first. An active
        // dialog is left alone; otherwise every repaint of the main window would raise and
        // activate it again.
        if (form != nullptr && form->className() == name && form->isVisible() && !form->isActiveWindow()) {
            form->raise();
            form->activateWindow();
        }
    }
}

void FORMMAIN::DIGKEY() { KeyWait({KK_OK, KK_ESCAPE}); }

}  // namespace pq
