// The frame every set-up page follows: it closes the chooser, saves PA, LL,
// LD and LA, lets the page default and show its settings, titles itself and
// waits; OK checks and stores the page's fields, Cancel gives up, Default
// resets the page's settings, Help shows the movable set-up help panel.
#pragma once

#include "common/modal_dialog.h"
#include "digitizer_setup/engine/setup_help_texts.h"
#include "platform/form_builder.h"

namespace pq {

class RadioButton;
class TextField;

class SetupPage : public ModalDialog {
    Q_OBJECT
public:
    SetupPage(const QString& className, int mode);
    int mode() const { return mode_; }

    void Command1_Action();  // OK
    void Command2_Action();  // Cancel
    void Command3_Action();  // Help
    void Command4_Action();  // Default

    // The set-up help panel.
    bool Panhelp_MouseDown(int x, int y);
    void Panhelp_MouseDrag(int x, int y);
    void HELPB_MouseMove(int topic);  // topic buttons 1..topics
    void HelpOk_MouseMove();          // the panel's OK
    void HelpOk_Action();             // the panel's OK and its OK Clone
    void HELPLABEL();

    RadioButton* option(int n) const;
    TextField* text(int n) const;
    // Selects a radio button: its handler runs at once.
    void Select(int option);

protected:
    // What a page has of its own.
    virtual int frameCount() const { return 0; }
    virtual const QList<SetupHelpTopic>& helpTopics() const;
    // After the saved copies: forced values, defaults, radio buttons,
    // fields and the locks of a return to the current image.
    virtual void OpenPage() {}
    // OK: a page's own question before the field checks; false keeps the page.
    virtual bool ConfirmOk() { return true; }
    // OK: checks the fields (a bad one is reset with a beep: false) and stores them.
    virtual bool CheckAndStoreFields() { return true; }
    virtual void ResetToDefaults() {}

    // The handlers of the buttons and the help panel.
    HandlerTable frameHandlers();
    // Builds the page's window: menu bar, properties, then the controls.
    void BuildPage(int width, int height, const QString& title, const QList<ControlRow>& layout,
                   const HandlerTable& handlers);

    void ArrangeControls() override;
    void PrepareDialog() final;

private:
    QString helpOkName() const;
    int mode_;
    QList<bool> enabledAtHelp_;
};

}  // namespace pq
