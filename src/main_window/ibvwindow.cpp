/*
 * Puts a question to the user and waits inside the window's open sequence until a button answers
 * it. The buttons do no more than set KK, to 1 for OK and 2 for Cancel, and the loop in EventOpen
 * watches for that. Globals carry the exchange: the caller fills the prompt, title, default
 * answer, its own geometry and its name beforehand, then finds the answer in IBV with IBFLAG at 1.
 * For some callers a copy of their menu bar is put over the box.
 */
#include "main_window/ibvwindow.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "main_window/formmain.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form_builder.h"
#include "platform/menus.h"

#include <QApplication>
#include <QMenuBar>

#include <cmath>

namespace pq {

namespace {

QList<ControlRow> InputBoxLayout() {
    auto row = [](ControlKind kind, const char* name, int l, int t, int w, int h, const char* caption = "") {
        return MakeRow(kind, QString::fromLatin1(name), l, t, w, h, {}, QString::fromLatin1(caption), 12);
    };
    ControlRow ok = row(ControlKind::PushButton, "IBVcommand1", 304, 16, 80, 20, "OK");
    ok.props.insert(QStringLiteral("Default"), true);
    ControlRow cancel = row(ControlKind::PushButton, "IBVcommand2", 304, 49, 80, 20, "Cancel");
    cancel.props.insert(QStringLiteral("Cancel"), true);
    ControlRow text = row(ControlKind::Label, "IBVtext", 7, 7, 287, 233);
    text.props.insert(QStringLiteral("Multiline"), true);
    ControlRow edit = row(ControlKind::TextField, "IBVedit", 7, 252, 377, 22);
    return {ok, cancel, text, edit};
}

// The menu bar of the window named `className`, shown inert over the box.
QMenuBar* CallerMenuBar(IBVwindow& box, const QString& className) {
    // The main window's menu model is at hand directly; for other callers the top-level windows
    // are searched by class name, and nullptr comes back if none matches or has a model.
    if (className == QLatin1String("FORMMAIN")) return FORMMAIN::FORMMAIN_menu().createMenuBar(box, true);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(w);
        if (form == nullptr || form->className() != className) continue;
        if (MenuModel* model = ModelOfMenuBar(form->menuBarWidget())) return model->createMenuBar(box, true);
    }
    return nullptr;
}

}  // namespace

IBVwindow::IBVwindow() : Form(QStringLiteral("IBVwindow")) {
    setWindowTitle(QStringLiteral("Inputbox"));
    SetFrame(kDialogFrame);
    setMenuBarWidget(new QMenuBar());  // the empty bar until the caller's is attached
    SetSize(391, 282);
    BuildForm(*this, InputBoxLayout(),
              {{QStringLiteral("IBVcommand1_Action"), [] { KK = 1; }},
               {QStringLiteral("IBVcommand2_Action"), [] { KK = 2; }}});
}

void IBVwindow::EventOpen() {
    if (IBVMV == QLatin1String("FORMMAIN") || IBVMV == QLatin1String("FORMDIG") ||
        IBVMV == QLatin1String("FORMDIG2")) {
        // The frame keeps the client area at its fixed size under the taller bar.
        if (QMenuBar* bar = CallerMenuBar(*this, IBVMV)) setMenuBarWidget(bar);
    }
    // The name serves one showing; a later caller that sets none gets no borrowed bar.
    IBVMV.clear();
    setWindowTitle(IBV2a);
    auto* prompt = controlAs<Label>(QStringLiteral("IBVtext"));
    prompt->setFont(ProgramFont(SFONT, 12));
    prompt->SetCaption(IBV1a);
    auto* edit = controlAs<QLineEdit>(QStringLiteral("IBVedit"));
    edit->setFont(ProgramFont(SFONT, 14));
    edit->setText(IBV3a);

    // Centred over the caller, never above top 50 or left of the screen.
    const double left = (IBV4a - Width()) / 2.0 + IBV6a;
    const double top = (IBV5a - Height()) / 2.0 + IBV7a;
    // A caller 800 wide at left 100 and a box 391 wide give 204.5 + 100 = 304.5, rounded to 305.
    int l = static_cast<int>(std::lround(left));
    int t = static_cast<int>(std::lround(top));
    if (l < 0) l = 0;
    if (t < 50) t = 50;
    SetLeftTop(l, t);
    ShowWaitingDialog();
    // With the default answer selected, the first key typed replaces it.
    edit->selectAll();
    edit->setFocus();

    // KK is shared with other waits, so an old value must go before this one starts.
    KK = 0;
    while (KK == 0) DoEvents(10);
    // Leaving here keeps IBV and IBFLAG as they were.
    if (ELFLAG == 1) return;
    // Cancel gives an empty IBV, the same as OK on an empty field.
    if (KK == 1) IBV = edit->text();
    else if (KK == 2) IBV.clear();
    IBFLAG = 1;
}

void ShowIBVwindow() {
    IBVwindow& box = IBVwindow::instance();
    box.Show();
    box.Close();
}

}  // namespace pq
