/*
 * Supplies the window, the event handlers and the OK and Cancel paths that the set-up pages share.
 * A derived constructor collects frameHandlers, adds its option handlers and passes them to
 * BuildPage, which creates the controls. PrepareDialog later saves the line settings before the
 * page's OpenPage changes them. Radio buttons write shared settings through OptionAction while the
 * page is open, whereas number fields are stored only on OK.
 */
#include "digitizer_setup/setup_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig_menu.h"
#include "digitizer_setup/engine/digitizer_settings.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "digitizer_setup/setup_pictures.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"

namespace pq {

SetupPage::SetupPage(const QString& className, int mode)
    : ModalDialog(className, Kind::SetupPage, QStringLiteral("PLOTQUARRY Digitize Setup Error...")), mode_(mode) {
    RegisterSetupPictures();
}

void SetupPage::BuildPage(int width, int height, const QString& title, const QList<ControlRow>& layout,
                          const HandlerTable& handlers, bool withMenuBar) {
    if (withMenuBar) setMenuBarWidget(FORMDIG_menu().createMenuBar(*this, true));
    setWindowTitle(title);
    SetFrame(kDialogFrame);
    // The cast is unchecked and needs a client that is a Canvas.
    static_cast<Canvas*>(client())->SetBackColor(0xFFFFFF);
    SetSize(width, height);
    BuildForm(*this, layout, handlers);
}

const QList<SetupHelpTopic>& SetupPage::helpTopics() const {
    static const QList<SetupHelpTopic> none;
    return none;
}

// One past the topic buttons: nine topics make it HELPB10.
QString SetupPage::helpOkName() const { return QStringLiteral("HELPB%1").arg(helpTopics().size() + 1); }

RadioButton* SetupPage::option(int n) const { return controlAs<RadioButton>(QStringLiteral("Option3D%1").arg(n)); }
TextField* SetupPage::text(int n) const { return controlAs<TextField>(QStringLiteral("Text%1").arg(n)); }
// Looks the button up by name and uses it at once, so n must be an option in the page's layout.
void SetupPage::Select(int n) { option(n)->SetValue(true); }

void SetupPage::AddOptionHandlers(HandlerTable& h, int options) {
    // n is captured by value, so each handler keeps its own number; OptionAction is virtual and
    // reaches the page's override.
    for (int n = 1; n <= options; ++n) h.insert(QStringLiteral("Option3D%1_Action").arg(n), [this, n] { OptionAction(n); });
}

HandlerTable SetupPage::frameHandlers() {
    HandlerTable h;
    h.insert(QStringLiteral("Command1_Action"), [this] { Command1_Action(); });
    h.insert(QStringLiteral("Command2_Action"), [this] { Command2_Action(); });
    h.insert(QStringLiteral("Command3_Action"), [this] { Command3_Action(); });
    h.insert(QStringLiteral("Command4_Action"), [this] { Command4_Action(); });
    h.insert(QStringLiteral("Panhelp_MouseDown"), [this](const EventArgs& e) { return Panhelp_MouseDown(e.x, e.y); });
    h.insert(QStringLiteral("Panhelp_MouseDrag"), [this](const EventArgs& e) { Panhelp_MouseDrag(e.x, e.y); });
    h.insert(QStringLiteral("PanhelpR_MouseDown"), [] { return true; });
    const qsizetype topics = helpTopics().size();
    for (int k = 1; k <= topics; ++k)
        h.insert(QStringLiteral("HELPB%1_MouseMove").arg(k), [this, k] { HELPB_MouseMove(k); });
    const QString ok = helpOkName();
    h.insert(ok + QStringLiteral("_MouseMove"), [this] { HelpOk_MouseMove(); });
    h.insert(ok + QStringLiteral("_Action"), [this] { HelpOk_Action(); });
    h.insert(ok + QStringLiteral("c_Action"), [this] { HelpOk_Action(); });
    return h;
}

void SetupPage::ArrangeControls() {
    // Moved above the window but not hidden, since Command3_Action makes it the default and cancel
    // button while help is open.
    if (QWidget* clone = control(helpOkName() + QLatin1Char('c'))) MoveControl(clone, ControlLeft(clone), -100);
    if (QWidget* focus = control(QStringLiteral("Textdum"))) {
        MoveControl(focus, ControlLeft(focus), -100);
        focus->setFocus();
    }
    const qsizetype topics = helpTopics().size();
    // The holders leave the window but are still looked up by name, because their pictures
    // identify the topics.
    for (int k = 1; k <= topics; ++k)
        if (QWidget* holder = control(QStringLiteral("Imageh%1").arg(k))) SetControlParent(holder, nullptr);
    TPPX = TPPY = 1;
    // Scales against 15 twips per pixel: 12 gives 0.8.
    if (TwipsPerPixelX != 15 || TwipsPerPixelY != 15) {
        TPPX = static_cast<float>(TwipsPerPixelX) / 15.0f;
        TPPY = static_cast<float>(TwipsPerPixelY) / 15.0f;
    }
}

void SetupPage::PrepareDialog() {
    // Must precede OpenPage, which can overwrite PA, LL, LD and LA.
    SaveLineCopies();
    OpenPage();
    QString title = PageTitle(mode_);
    if (DEMOVAR1 > 0) title += QStringLiteral("  - default settings have been pre-selected");
    setWindowTitle(title);
}

void SetupPage::Command1_Action() {
    if (!ConfirmOk()) return;
    if (!CheckAndStoreFields()) return;
    EndWith(DIALOG_OK);
}

// Settings already written by radio buttons are not put back in this method.
void SetupPage::Command2_Action() { EndWith(DIALOG_CANCEL); }

void SetupPage::Command4_Action() { ResetToDefaults(); }

}  // namespace pq
