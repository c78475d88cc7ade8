/*
 * Opens, moves and fills the help panel of a chooser dialog, finding every control by name, so the
 * dialog must own controls with these names. The picture in Imageh1 doubles as the record of the
 * topic on show, and Imageh2 holds the blank picture that means none. Showing and clearing compare
 * against that record and report whether anything changed.
 */
#include "digitizer_setup/chooser_help_panel.h"

#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/form.h"

#include <QAbstractButton>

#include <cmath>

namespace pq {

void OpenChooserHelpPanel(Form& dialog, const QString& closeClone) {
    for (const char* name : {"Command1", "Command2", "Command3"})
        dialog.control(QString::fromLatin1(name))->setEnabled(false);
    auto* clone = dialog.controlAs<QAbstractButton>(closeClone);
    dialog.setDefaultButton(clone);
    dialog.setCancelButton(clone);
    QWidget* panel = dialog.control(QStringLiteral("Panhelp"));
    // Dividing by 2.0 keeps the half for rounding: a spare width of 201 gives 100.5 and so 101.
    const int left = static_cast<int>(std::lround((dialog.Width() - panel->width()) / 2.0));
    const int top = static_cast<int>(std::lround((dialog.Height() - panel->height()) / 2.0));
    MoveControl(panel, left, top);
    panel->setVisible(true);
    // Raised after it is shown so that it covers its sibling controls; the repaint then draws it
    // at once instead of waiting for the event loop.
    panel->raise();
    panel->repaint();
}

void DragChooserHelpPanel(Form& dialog, int x, int y) {
    QWidget* panel = dialog.control(QStringLiteral("Panhelp"));
    // Adds the pointer's distance from the press point: with left 100, x 30 and DDX1 20 the panel
    // goes to 110. The second move does the same for the height.
    MoveControl(panel, ControlLeft(panel) + x - DDX1, ControlTop(panel));
    MoveControl(panel, ControlLeft(panel), ControlTop(panel) + y - DDY1);
}

bool ShowChooserHelpTopic(Form& dialog, const PictureHandle& icon, int topic) {
    auto* picture = dialog.controlAs<Canvas>(QStringLiteral("Imageh1"));
    // Topics are told apart by picture alone, so two topics sharing one would keep the first
    // caption.
    if (picture->Backdrop() == icon) return false;
    picture->SetBackdrop(icon);
    dialog.controlAs<Label>(QStringLiteral("HELPL1"))
        ->SetCaption(dialog.controlAs<BevelButton>(QStringLiteral("HELPB%1").arg(topic))->Caption());
    return true;
}

bool ClearChooserHelpTopic(Form& dialog) {
    auto* picture = dialog.controlAs<Canvas>(QStringLiteral("Imageh1"));
    const PictureHandle& blank = dialog.controlAs<Canvas>(QStringLiteral("Imageh2"))->Backdrop();
    if (picture->Backdrop() == blank) return false;
    picture->SetBackdrop(blank);
    dialog.controlAs<Label>(QStringLiteral("HELPL1"))->SetCaption(QString());
    return true;
}

}  // namespace pq
