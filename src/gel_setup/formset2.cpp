/*
 * Runs the gel analysis mode dialog, whose choice lives in the globals GSM and GNEG: a tile click
 * writes them, and the highlight, the blinking and OK are worked out from them. OK turns GSM into
 * a page code, stores it in DHV2 and shows the matching set-up page with this dialog as its
 * chooser. Opening help hides the tiles and highlights, and closing it restores them from the same
 * two globals. While help is open, the picture in Imageh1 records which topic is shown.
 */
#include "gel_setup/formset2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer_setup/chooser_help_panel.h"
#include "gel/formdig2_menu.h"
#include "gel_setup/engine/gel_settings.h"
#include "gel_setup/gel_page.h"
#include "gel_setup/gel_setup.h"
#include "gel_setup/gel_setup_pictures.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/picture/window_pictures.h"
#include "platform/services.h"


namespace pq {

FORMSET2::FORMSET2()
    : ModalDialog(QStringLiteral("FORMSET2"), Kind::Chooser, QStringLiteral("PLOTQUARRY Gel Analysis Mode Setup Error...")) {
    // The backdrop and the layout rows refer to pictures by name, so the set is registered before
    // either is used.
    RegisterGelSetupPictures();
    setMenuBarWidget(FORMDIG2_menu().createMenuBar(*this, true));
    setWindowTitle(QStringLiteral("Gel Analysis Mode"));
    SetFrame(kDialogFrame);
    auto* back = static_cast<Canvas*>(client());
    back->SetBackColor(0xFFFFFF);
    back->SetBackdrop(WindowPicture(QStringLiteral("mxset2back.bmp")));
    SetSize(639, 480);
    BuildForm(*this, FormSet2Layout(), handlers());
}

HandlerTable FORMSET2::handlers() {
    HandlerTable h;
    h.insert(QStringLiteral("Command1_Action"), [this] { Command1_Action(); });
    h.insert(QStringLiteral("Command2_Action"), [this] { Command2_Action(); });
    h.insert(QStringLiteral("Command3_Action"), [this] { Command3_Action(); });
    h.insert(QStringLiteral("Timer1_Action"), [this] { Timer1_Action(); });
    for (int n = 1; n <= 6; ++n) {
        h.insert(QStringLiteral("Command3D%1_Action").arg(n), [this, n] { Command3D_Action(n); });
        h.insert(QStringLiteral("HELPB%1_MouseMove").arg(n), [this, n] { HELPB_MouseMove(n); });
    }
    h.insert(QStringLiteral("Panhelp_MouseDown"), [this](const EventArgs& e) { return Panhelp_MouseDown(e.x, e.y); });
    h.insert(QStringLiteral("Panhelp_MouseDrag"), [this](const EventArgs& e) { Panhelp_MouseDrag(e.x, e.y); });
    h.insert(QStringLiteral("PanhelpR_MouseDown"), [] { return true; });
    h.insert(QStringLiteral("HELPB7_MouseMove"), [this] { HELPB7_MouseMove(); });
    h.insert(QStringLiteral("HELPB7_Action"), [this] { HELPB7_Action(); });
    h.insert(QStringLiteral("HELPB7c_Action"), [this] { HELPB7_Action(); });
    return h;
}

BevelButton* FORMSET2::tile(int n) const { return controlAs<BevelButton>(QStringLiteral("Command3D%1").arg(n)); }
Canvas* FORMSET2::highlight(int n) const { return controlAs<Canvas>(QStringLiteral("Image%1").arg(n)); }

void FORMSET2::ShowChosenHighlight() {
    // TileOf gives 0 for a pair that has no tile, and then all six highlights are hidden.
    const int chosen = TileOf(GSM, GNEG);
    for (int n = 1; n <= 6; ++n) highlight(n)->setVisible(n == chosen);
}

void FORMSET2::ArrangeControls() {
    auto* timer = controlAs<Timer>(QStringLiteral("Timer1"));
    if (DEMOVAR1 < 1) {
        timer->setEnabled(false);
    } else {
        timer->SetPeriod(1000);
        timer->setEnabled(true);
    }
    // HELPB7c goes to a height of -100, out of sight above its parent but not hidden, because a
    // hidden Qt widget cannot take the keyboard focus.
    QWidget* clone = control(QStringLiteral("HELPB7c"));
    MoveControl(clone, ControlLeft(clone), -100);
    // The layout creates each tile inside its highlight canvas. A Qt child disappears with a
    // hidden parent, so the tiles are moved out; otherwise only the highlighted tile could be
    // seen.
    for (int n = 1; n <= 6; ++n) SetControlParent(tile(n), nullptr);
}

void FORMSET2::PrepareDialog() {
    if (GSM == 0) GSM = 1;
    // Zero counts as unset, so the lane page puts GSQ back to 1 when it next opens.
    if (GSM == 2 || GSM == 3) GSQ = 0;
    if (DEMOVAR1 > 0) setWindowTitle(windowTitle() + QStringLiteral("  - default gel analysis mode has been pre-selected"));
    ShowChosenHighlight();
}

void FORMSET2::Command3D_Action(int n) {
    for (int k = 1; k <= 6; ++k) highlight(k)->setVisible(k == n);
    const ModeTile choice = TileChoice(n);
    GSM = choice.gsm;
    GNEG = choice.gneg;
    control(QStringLiteral("Command1"))->setFocus();
}

void FORMSET2::Command1_Action() {
    // For example, dot blots give code 4, so DHV2 becomes 4 and FORMSET2C opens. With code 0 the
    // dialog stays open and DHV2 keeps its value.
    const int code = PageCodeOfMode(GSM);
    if (code == 0) return;
    DHV2 = code;
    auto open = [this](SetupPage& page) {
        page.setWorkWindow(workWindow());
        page.setChooser(this);
        page.Show();
    };
    if (code == 2) open(FORMSET2A::instance());
    if (code == 3) open(FORMSET2B::instance());
    if (code == 4) open(FORMSET2C::instance());
}

void FORMSET2::Command2_Action() { EndWith(DIALOG_CANCEL); }

// Toggles the highlight of the sample image's tile, on at one tick and off at the next, but only
// while that tile is the chosen one. With the help panel open it must do nothing, or a highlight
// would reappear among the hidden tiles.
void FORMSET2::Timer1_Action() {
    if (DEMOVAR1 == 0 || ControlVisible(control(QStringLiteral("Panhelp")))) return;
    const int suited = SampleTile(DEMOVAR1);
    if (suited == 0 || TileOf(GSM, GNEG) != suited) return;
    highlight(suited)->setVisible(!ControlVisible(highlight(suited)));
}

// ---- The help panel ----

void FORMSET2::Command3_Action() {
    for (int n = 1; n <= 6; ++n) tile(n)->setVisible(false);
    for (int n = 1; n <= 6; ++n) highlight(n)->setVisible(false);
    OpenChooserHelpPanel(*this, QStringLiteral("HELPB7c"));
}

bool FORMSET2::Panhelp_MouseDown(int x, int y) {
    DDX1 = x;
    DDY1 = y;
    return true;
}

void FORMSET2::Panhelp_MouseDrag(int x, int y) { DragChooserHelpPanel(*this, x, y); }

void FORMSET2::HELPB_MouseMove(int topic) {
    // The tile's own icon is passed because HELPLABEL finds the topic again by comparing Imageh1
    // with those icons, which hidden tiles keep.
    if (ShowChooserHelpTopic(*this, tile(topic)->Icon(), topic)) HELPLABEL();
}

void FORMSET2::HELPB7_MouseMove() {
    if (ClearChooserHelpTopic(*this)) HELPLABEL();
}

void FORMSET2::HELPB7_Action() {
    for (int n = 1; n <= 6; ++n) tile(n)->setVisible(true);
    // Worked out afresh rather than remembered, since the blink may have had the highlight off
    // when help was opened.
    ShowChosenHighlight();
    for (const char* name : {"Command1", "Command2", "Command3"}) control(QString::fromLatin1(name))->setEnabled(true);
    setDefaultButton(controlAs<QAbstractButton>(QStringLiteral("Command1")));
    setCancelButton(controlAs<QAbstractButton>(QStringLiteral("Command2")));
    control(QStringLiteral("Panhelp"))->setVisible(false);
}

// The texts are built in strings of their own: the gel session keeps state in
// the shared scratch strings.
void FORMSET2::HELPLABEL() {
    try {
        QString text, polarity;
        const PictureHandle& shown = controlAs<Canvas>(QStringLiteral("Imageh1"))->Backdrop();
        for (int n = 1; n <= 6; ++n) {
            // Without the null test, an empty Imageh1 would match a tile that has no icon.
            if (shown == nullptr || shown != tile(n)->Icon()) continue;
            text = ModeHelpTopics()[n - 1].text;
            polarity = ModeHelpTopics()[n - 1].polarity;
        }
        // With no match both strings are still empty, so this also clears the labels after a topic
        // is left.
        controlAs<Label>(QStringLiteral("HELPL2"))->SetCaption(text);
        controlAs<Label>(QStringLiteral("HELPL3"))->SetCaption(polarity);
    } catch (...) {
        // The error is reported here and goes no further, as this runs from mouse events and Qt
        // does not support exceptions that leave an event handler.
        SetAppCursor(CursorShape::Arrow);
        MousePointerV = 0;
        CC = QStringLiteral("PLOTQUARRY Gel Analysis Mode Setup Error...") + QChar(13) + QChar(13) +
             QStringLiteral("ERROR (FORMSET2.HELPLABEL)");
        MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (FORMSET2.HELPLABEL"));
    }
}

void OpenGelModeDialog(Form* work) {
    FORMSET2& dialog = FORMSET2::instance();
    dialog.setWorkWindow(work);
    // Code 1 stands for this dialog itself; OK replaces it with 2, 3 or 4.
    DHV2 = 1;
    dialog.Show();
}

}  // namespace pq
