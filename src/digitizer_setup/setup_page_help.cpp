// The set-up help panel that every page carries: one topic per option frame,
// keyed by the picture the topic canvas shows.
#include "digitizer_setup/setup_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

QStringList PageButtons() {
    return {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"),
            QStringLiteral("Command4")};
}

}  // namespace

// Holds the page still behind the panel: frames and page buttons are disabled until HelpOk_Action
// restores them. Their state is saved first, by position, frames before buttons, because some may
// already be off: Command4 is off when OpenPage found DI equal to R, and must stay so after help
// closes.
void SetupPage::Command3_Action() {
    if (Width() == 0 || Height() == 0) return;
    QList<QWidget*> parts;
    for (int f = 1; f <= frameCount(); ++f) parts << control(QStringLiteral("Frame3D%1").arg(f));
    for (const QString& name : PageButtons()) parts << control(name);
    enabledAtHelp_.clear();
    for (QWidget* w : parts) {
        enabledAtHelp_ << ControlEnabled(w);
        w->setEnabled(false);
    }
    // With Command1 and Command2 disabled, Enter and Escape have to go to the panel's OK copy.
    auto* clone = controlAs<QAbstractButton>(helpOkName() + QLatin1Char('c'));
    setCancelButton(clone);
    setDefaultButton(clone);
    QWidget* panel = control(QStringLiteral("Panhelp"));
    // A half rounds away from zero: a spare width of 101 puts the panel at 51.
    const int left = static_cast<int>(std::lround((Width() - panel->width()) / 2.0));
    const int top = static_cast<int>(std::lround((Height() - panel->height()) / 2.0));
    MoveControl(panel, left, top);
    panel->setVisible(true);
    panel->repaint();
}

void SetupPage::HelpOk_Action() {
    QList<QWidget*> parts;
    for (int f = 1; f <= frameCount(); ++f) parts << control(QStringLiteral("Frame3D%1").arg(f));
    for (const QString& name : PageButtons()) parts << control(name);
    // parts must be rebuilt in Command3_Action's order, since states are matched by position; an
    // entry beyond the saved list is enabled.
    for (int i = 0; i < parts.size(); ++i) parts[i]->setEnabled(i < enabledAtHelp_.size() ? enabledAtHelp_[i] : true);
    setDefaultButton(controlAs<QAbstractButton>(QStringLiteral("Command1")));
    setCancelButton(controlAs<QAbstractButton>(QStringLiteral("Command2")));
    control(QStringLiteral("Panhelp"))->setVisible(false);
}

bool SetupPage::Panhelp_MouseDown(int x, int y) {
    DDX1 = x;
    DDY1 = y;
    return true;
}

void SetupPage::Panhelp_MouseDrag(int x, int y) {
    QWidget* panel = control(QStringLiteral("Panhelp"));
    // The grip point stays fixed, so x and y must count from the panel's own corner: gripped at 10
    // and dragged to 14, the panel moves 4 to the right.
    MoveControl(panel, ControlLeft(panel) + x - DDX1, ControlTop(panel) + y - DDY1);
}

void SetupPage::HELPB_MouseMove(int topic) {
    auto* canvas = controlAs<Canvas>(QStringLiteral("Imagehelp"));
    const PictureHandle& picture = controlAs<Canvas>(QStringLiteral("Imageh%1").arg(topic))->Backdrop();
    // Mouse moves repeat, so nothing is redone while the topic is already shown.
    if (canvas->Backdrop() == picture) return;
    // Set before HELPLABEL runs, which finds the topic by comparing this picture.
    canvas->SetBackdrop(picture);
    controlAs<Label>(QStringLiteral("HELPL1"))
        ->SetCaption(controlAs<BevelButton>(QStringLiteral("HELPB%1").arg(topic))->Caption());
    HELPLABEL();
}

void SetupPage::HelpOk_MouseMove() {
    auto* canvas = controlAs<Canvas>(QStringLiteral("Imagehelp"));
    // The holder after the last topic supplies the blank picture: Imageh10 with nine topics.
    const qsizetype blank = helpTopics().size() + 1;
    const PictureHandle& none = controlAs<Canvas>(QStringLiteral("Imageh%1").arg(blank))->Backdrop();
    if (canvas->Backdrop() == none) return;
    canvas->SetBackdrop(none);
    controlAs<Label>(QStringLiteral("HELPL1"))->SetCaption(QString());
    HELPLABEL();
}

// Rewrites the four text lines for the picture now shown. The slots are cleared first, so a
// picture that matches no topic, or no picture at all, leaves the labels empty.
void SetupPage::HELPLABEL() {
    try {
        QString local[4];
        QString* scratch[4] = {&TEMP7, &TEMP8, &TEMP9, &TEMP9A};
        QString* textSlots[4];
        for (int line = 0; line < 4; ++line) textSlots[line] = helpTextsInScratch() ? scratch[line] : &local[line];
        for (QString* s : textSlots) s->clear();
        const PictureHandle& shown = controlAs<Canvas>(QStringLiteral("Imagehelp"))->Backdrop();
        const QList<SetupHelpTopic>& topics = helpTopics();
        for (int k = 1; k <= topics.size(); ++k) {
            if (shown == nullptr || shown != controlAs<Canvas>(QStringLiteral("Imageh%1").arg(k))->Backdrop()) continue;
            for (int line = 0; line < 4; ++line) *textSlots[line] = topics[k - 1].lines[static_cast<size_t>(line)];
        }
        for (int line = 0; line < 4; ++line)
            controlAs<Label>(QStringLiteral("HELPL%1").arg(line + 2))->SetCaption(*textSlots[line]);
    } catch (...) {
        SetAppCursor(CursorShape::Arrow);
        MousePointerV = 0;
        const QString tag = QStringLiteral("ERROR (") + className() + QStringLiteral(".HELPLABEL)");
        CC = helpErrorTitle() + QChar(13) + QChar(13) + tag;
        MBDUM = MsgBox(CC, 16, tag.left(tag.size() - 1));
    }
}

}  // namespace pq
