// The chooser's help panel: a topic per scan mode, keyed by the picture the
// panel shows (the icon of that mode's button).
#include "digitizer_setup/formset1.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer_setup/chooser_help_panel.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/services.h"


namespace pq {

// Clears the mode buttons and frames away before the panel opens; HELPB11_Action undoes this. The
// underlines are left as they are.
void FORMSET1::Command3_Action() {
    for (int n = 1; n <= 10; ++n) modeButton(n)->setVisible(false);
    for (int n = 1; n <= 10; ++n) highlight(n)->setVisible(false);
    OpenChooserHelpPanel(*this, QStringLiteral("HELPB11c"));
}

// Keeps the press point in globals, because the drag handler passes on only the current position.
bool FORMSET1::Panhelp_MouseDown(int x, int y) {
    DDX1 = x;
    DDY1 = y;
    return true;
}

void FORMSET1::Panhelp_MouseDrag(int x, int y) { DragChooserHelpPanel(*this, x, y); }

// The icon of the mode button identifies the topic, even while that button is hidden. The texts
// are rewritten only when the call returns true.
void FORMSET1::HELPB_MouseMove(int topic) {
    if (ShowChooserHelpTopic(*this, modeButton(topic)->Icon(), topic)) HELPLABEL();
}

void FORMSET1::HELPB11_MouseMove() {
    if (ClearChooserHelpTopic(*this)) HELPLABEL();
}

// Brings back all ten buttons but only the frame of the mode in SM2, then re-enables the command
// buttons and makes Command1 and Command2 the default and cancel buttons. Hiding the panel also
// lets Timer1_Action blink again.
void FORMSET1::HELPB11_Action() {
    for (int n = 1; n <= 10; ++n) modeButton(n)->setVisible(true);
    for (int n = 1; n <= 10; ++n)
        if (SM2 == n) highlight(n)->setVisible(true);
    for (const char* name : {"Command1", "Command2", "Command3"}) control(QString::fromLatin1(name))->setEnabled(true);
    setDefaultButton(controlAs<QAbstractButton>(QStringLiteral("Command1")));
    setCancelButton(controlAs<QAbstractButton>(QStringLiteral("Command2")));
    control(QStringLiteral("Panhelp"))->setVisible(false);
}

// Finds the topic by comparing the picture in Imageh1 with each button's icon: if it is button 7's
// icon, the three labels get the texts of mode 7. With no match the cleared strings empty the
// labels.
void FORMSET1::HELPLABEL() {
    try {
        TEMP7.clear();
        TEMP8.clear();
        TEMP9.clear();
        const PictureHandle& shown = controlAs<Canvas>(QStringLiteral("Imageh1"))->Backdrop();
        for (int n = 1; n <= 10; ++n) {
            // The null test matters because an empty picture would otherwise match a button
            // without an icon.
            if (shown == nullptr || shown != modeButton(n)->Icon()) continue;
            TEMP7 = HelpDescription(n);
            TEMP8 = HelpLeftColumn(n);
            TEMP9 = HelpRightColumn(n);
        }
        controlAs<Label>(QStringLiteral("HELPL2"))->SetCaption(TEMP7);
        controlAs<Label>(QStringLiteral("HELPL3"))->SetCaption(TEMP8);
        controlAs<Label>(QStringLiteral("HELPL4"))->SetCaption(TEMP9);
    } catch (...) {
        // The error ends here in a message, since an exception must not escape through Qt's event
        // handling.
        SetAppCursor(CursorShape::Arrow);
        MousePointerV = 0;
        CC = QStringLiteral("PLOTQUARRY Graph Scan Mode Setup Error...") + QChar(13) + QChar(13) +
             QStringLiteral("ERROR (FORMSET1.HELPLABEL)");
        MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (FORMSET1.HELPLABEL"));
    }
}

}  // namespace pq
