// The chooser's help panel: a topic per scan mode, keyed by the picture the
// panel shows (the icon of that mode's button).
#include "digitizer_setup/formset1.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

void FORMSET1::Command3_Action() {
    for (int n = 1; n <= 10; ++n) modeButton(n)->setVisible(false);
    for (int n = 1; n <= 10; ++n) highlight(n)->setVisible(false);
    for (const char* name : {"Command1", "Command2", "Command3"}) control(QString::fromLatin1(name))->setEnabled(false);
    auto* clone = controlAs<QAbstractButton>(QStringLiteral("HELPB11c"));
    setDefaultButton(clone);
    setCancelButton(clone);
    QWidget* panel = control(QStringLiteral("Panhelp"));
    const int left = static_cast<int>(std::lround((Width() - panel->width()) / 2.0));
    const int top = static_cast<int>(std::lround((Height() - panel->height()) / 2.0));
    MoveControl(panel, left, top);
    panel->setVisible(true);
    panel->repaint();
}

bool FORMSET1::Panhelp_MouseDown(int x, int y) {
    DDX1 = x;
    DDY1 = y;
    return true;
}

void FORMSET1::Panhelp_MouseDrag(int x, int y) {
    QWidget* panel = control(QStringLiteral("Panhelp"));
    MoveControl(panel, ControlLeft(panel) + x - DDX1, ControlTop(panel));
    MoveControl(panel, ControlLeft(panel), ControlTop(panel) + y - DDY1);
}

void FORMSET1::HELPB_MouseMove(int topic) {
    auto* picture = controlAs<Canvas>(QStringLiteral("Imageh1"));
    const PictureHandle& icon = modeButton(topic)->Icon();
    if (picture->Backdrop() == icon) return;
    picture->SetBackdrop(icon);
    controlAs<Label>(QStringLiteral("HELPL1"))
        ->SetCaption(controlAs<BevelButton>(QStringLiteral("HELPB%1").arg(topic))->Caption());
    HELPLABEL();
}

void FORMSET1::HELPB11_MouseMove() {
    auto* picture = controlAs<Canvas>(QStringLiteral("Imageh1"));
    const PictureHandle& blank = controlAs<Canvas>(QStringLiteral("Imageh2"))->Backdrop();
    if (picture->Backdrop() == blank) return;
    picture->SetBackdrop(blank);
    controlAs<Label>(QStringLiteral("HELPL1"))->SetCaption(QString());
    HELPLABEL();
}

void FORMSET1::HELPB11_Action() {
    for (int n = 1; n <= 10; ++n) modeButton(n)->setVisible(true);
    for (int n = 1; n <= 10; ++n)
        if (SM2 == n) highlight(n)->setVisible(true);
    for (const char* name : {"Command1", "Command2", "Command3"}) control(QString::fromLatin1(name))->setEnabled(true);
    setDefaultButton(controlAs<QAbstractButton>(QStringLiteral("Command1")));
    setCancelButton(controlAs<QAbstractButton>(QStringLiteral("Command2")));
    control(QStringLiteral("Panhelp"))->setVisible(false);
}

void FORMSET1::HELPLABEL() {
    try {
        TEMP7.clear();
        TEMP8.clear();
        TEMP9.clear();
        const PictureHandle& shown = controlAs<Canvas>(QStringLiteral("Imageh1"))->Backdrop();
        for (int n = 1; n <= 10; ++n) {
            if (shown == nullptr || shown != modeButton(n)->Icon()) continue;
            TEMP7 = HelpDescription(n);
            TEMP8 = HelpLeftColumn(n);
            TEMP9 = HelpRightColumn(n);
        }
        controlAs<Label>(QStringLiteral("HELPL2"))->SetCaption(TEMP7);
        controlAs<Label>(QStringLiteral("HELPL3"))->SetCaption(TEMP8);
        controlAs<Label>(QStringLiteral("HELPL4"))->SetCaption(TEMP9);
    } catch (...) {
        SetAppCursor(CursorShape::Arrow);
        MousePointerV = 0;
        CC = QStringLiteral("PLOTQUARRY Graph Scan Mode Setup Error...") + QChar(13) + QChar(13) +
             QStringLiteral("ERROR (FORMSET1.HELPLABEL)");
        MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (FORMSET1.HELPLABEL"));
    }
}

}  // namespace pq
