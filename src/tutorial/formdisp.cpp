#include "tutorial/formdisp.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form_builder.h"
#include "platform/services.h"

#include <QCheckBox>

namespace pq {

namespace {

ControlRow Row(ControlKind kind, const QString& name, int l, int t, int w, int h, const QString& caption = {}) {
    return MakeRow(kind, name, l, t, w, h, {}, caption, 13);
}

QList<ControlRow> WelcomeLayout() {
    using K = ControlKind;
    QList<ControlRow> t;
    for (int i = 1; i <= 3; ++i) {
        ControlRow b = Row(K::PushButton, QStringLiteral("Command3D%1").arg(i), 24, i == 1 ? 22 : i == 2 ? 133 : 243,
                           95, 70, QString::number(i));
        b.fontSize = 28;
        b.bold = true;
        t << b;
        ControlRow l = Row(K::Label, QStringLiteral("Label%1").arg(i), 148, i == 1 ? 42 : i == 2 ? 153 : 261, 240, 30);
        l.fontSize = 15;
        l.textColor = 0xFFFFFF;
        t << l;
    }
    t << Row(K::CheckBox, QStringLiteral("Check1"), 170, 318, 18, 18);
    ControlRow note = Row(K::Label, QStringLiteral("Label4"), 192, 318, 200, 18, QStringLiteral("Do not show again"));
    note.textColor = 0xFFFFFF;
    note.fontSize = 12;
    t << note;
    return t;
}

}  // namespace

FORMDISP::FORMDISP() : Form(QStringLiteral("FORMDISP")) {
    setWindowTitle(QStringLiteral("PLOTQUARRY Display"));
    SetSize(404, 340);
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    static_cast<Canvas*>(client())->SetBackColor(0x004080);
    HandlerTable h;
    for (int i = 1; i <= 3; ++i) {
        h.insert(QStringLiteral("Command3D%1_Action").arg(i), [this, i] { Choose(i); });
        h.insert(QStringLiteral("Command3D%1_MouseMove").arg(i), [this, i] { Highlight(i); });
    }
    h.insert(QStringLiteral("Check1_Action"), [this] { Check1_Action(); });
    BuildForm(*this, WelcomeLayout(), h);
}

void FORMDISP::EventOpen() {
    const bool gel = ZAVKEY == QLatin1String("G");
    setWindowTitle(gel ? QStringLiteral("Welcome to PLOTQUARRY gel - Version 5.3")
                       : QStringLiteral("Welcome to PLOTQUARRY - Version 5.2"));
    controlAs<Label>(QStringLiteral("Label1"))->SetCaption(QStringLiteral("Digitize (x,y) Graph Image"));
    controlAs<Label>(QStringLiteral("Label2"))
        ->SetCaption(gel ? QStringLiteral("Digitize Gel Image") : QStringLiteral("Load (x,y) Data"));
    controlAs<Label>(QStringLiteral("Label3"))->SetCaption(QStringLiteral("Go to the Main Menu"));
    escaped_ = false;
    if (DISP == 0) DISP = 1;
    Highlight(DISP % 10 >= 1 && DISP % 10 <= 3 ? DISP % 10 : 1);
}

void FORMDISP::Highlight(int choice) {
    highlighted_ = choice;
    for (int i = 1; i <= 3; ++i) {
        auto* l = controlAs<Label>(QStringLiteral("Label%1").arg(i));
        l->SetTextColor(i == choice ? 0xFFFF00 : 0xFFFFFF);
    }
}

void FORMDISP::Choose(int choice) {
    DISP = choice;
    DUNLOAD();
}

void FORMDISP::Check1_Action() {
    DoEvents(500);
    Choose(3);
}

bool FORMDISP::EventKeyDown(int key, const QString&) {
    if (key == Qt::Key_Escape) {
        escaped_ = true;
        Highlight(3);
    }
    // Return takes the highlighted choice; Escape, choice 3.
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) Choose(highlighted_);
    return false;
}

void FORMDISP::DUNLOAD() {
    if (escaped_) DISP = 3;
    if (controlAs<QCheckBox>(QStringLiteral("Check1"))->isChecked() && DISP < 10) DISP += 10;
    UNSTART = 88;
    DHV2 = 0;
    const std::function<void()> after = AfterClose;
    Close();
    if (after) after();
}

}  // namespace pq
