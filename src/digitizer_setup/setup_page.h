// The frame every set-up page follows: it closes the chooser, saves PA, LL,
// LD and LA, lets the page default and show its settings, titles itself and
// waits; OK checks and stores the page's fields, Cancel gives up, Default
// resets the page's settings, Help shows the movable set-up help panel.
#pragma once

#include "common/modal_dialog.h"
#include "digitizer_setup/engine/setup_help_texts.h"
#include "platform/form_builder.h"

#include <cstdint>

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
    // Enables Text1 only while CT is 2 and Text2 only while GREM is 4.
    void TTEXT();
    // What radio button Option3D<n> does when it becomes selected.
    virtual void OptionAction(int) {}

protected:
    // What a page has of its own.
    virtual int frameCount() const { return 0; }
    virtual const QList<SetupHelpTopic>& helpTopics() const;
    // After the saved copies: forced values, defaults, radio buttons,
    // fields and the locks of a return to the current image.
    virtual void OpenPage() {}
    // OK: a page's own question before the field checks; false keeps the page.
    virtual bool ConfirmOk() { return true; }
    // OK: checks the page's number fields in order (the first bad one is
    // reset from its setting with a beep: false), then stores them all.
    virtual bool CheckAndStoreFields();
    virtual void ResetToDefaults() {}

    // Options 1..10 where a page offers them: Setup Method (1, 2), Color Type
    // (3..6) and, for `scales` buttons from 7, the Scale PS. False for any
    // other option, which is the page's own.
    bool CommonOptionAction(int n, int scales = 4);
    // A group of `count` radio buttons from Option3D<first> that writes its
    // setting: 1 for the first button, 2 for the next... False for an option
    // outside the group.
    static bool GroupOption(int n, int first, int count, int32_t& setting);
    // Options 11 and 12 of the pages that follow a line's surface: points
    // on its upper or its lower surface (PA 1, LL 1 or 2).
    static bool SurfaceOption(int n);
    // Selects the radio `firstOption + value - 1` when value is 1..count.
    void SelectFor(int value, int firstOption, int count);
    void EnableOptions(std::initializer_list<int> options, bool on);
    // The colour type radios (Option3D3..5, type 1..3): for a new image whose
    // type does not suit, the Yes/No alert; No goes back to the type before.
    void ColourTypeChoice(int type);
    // The Line Intensity grid filter: acts only for a new image once the page
    // shows; No selects `noneOption`, else Grayscale is forced and `unlock` enabled.
    void LineIntensityChoice(int noneOption, std::initializer_list<int> unlock);

    // The handlers of the buttons and the help panel.
    HandlerTable frameHandlers();
    // Builds the page's window: menu bar, properties, then the controls.
    void BuildPage(int width, int height, const QString& title, const QList<ControlRow>& layout,
                   const HandlerTable& handlers, bool withMenuBar = true);
    // The handlers of the radio buttons Option3D1..options, each calling OptionAction(n).
    void AddOptionHandlers(HandlerTable& h, int options);

    void ArrangeControls() override;
    void PrepareDialog() override;
    // The panel's OK button: HELPB<topics + 1> unless a page names it otherwise.
    virtual QString helpOkName() const;
    // The first line of HELPLABEL's error report.
    virtual QString helpErrorTitle() const { return QStringLiteral("PLOTQUARRY Graph Scan Mode Setup Error..."); }
    // Whether HELPLABEL builds its texts in the shared scratch strings
    // TEMP7..TEMP9A (else in strings of its own).
    virtual bool helpTextsInScratch() const { return true; }

private:
    int mode_;
    QList<bool> enabledAtHelp_;
};

}  // namespace pq
