// The modal dialog protocol. Dialogs are modal by convention: the opener
// records in DHV2 which dialog it opens and shows it; the dialog's open
// handler waits until one of its buttons (or its failure handling) stores a
// result in DUMCT4, and only then does the opener's call return.
#pragma once

#include "platform/form.h"

#include <functional>

namespace pq {

enum DialogResult : int { DIALOG_WAITING = 0, DIALOG_CANCEL = 1, DIALOG_OK = 2 };

// The opener's side: sets DHV2, shows the dialog (which returns when its
// wait has ended) and gives the result. A cancel is handed back as 1 with
// DUMCT4 set back to 0, as the openers do.
int OpenModalDialog(int dialogCode, Form& dialog);

// Where a dialog of `size` stands centred over a work window of `work`
// (client rectangle); `keepOnScreen` moves a negative left or top to 0.
QPoint CentredPosition(const QRect& work, const QSize& size, bool keepOnScreen);

class ModalDialog : public Form {
    Q_OBJECT
public:
    enum class Kind {
        Chooser,        // settles 100 ms before it waits; kept on screen (left, top >= 0)
        SetupPage,      // closes its chooser first; may lie off screen
        SampleChooser,  // kept on screen; closes itself after its wait
    };

    ModalDialog(const QString& className, Kind kind, QString errorTitle, QWidget* parent = nullptr);

    // The window the dialog is centred over and gives the focus back to.
    void setWorkWindow(Form* work) { work_ = work; }
    Form* workWindow() const { return work_; }
    // The chooser a set-up page closes when it opens.
    void setChooser(Form* chooser) { chooser_ = chooser; }

    // Button endings. Set-up pages: OK/Cancel store the result, show and
    // focus the work window and close the page. Choosers: Cancel does the
    // same with 1. Sample choosers only store the result.
    void EndWith(int result);

protected:
    // The open sequence; subclasses give the steps that are their own.
    void EventOpen() final;
    virtual void ArrangeControls() {}  // before DUMCT4 is cleared
    virtual void PrepareDialog() {}    // defaults, control states, title
    virtual void AfterWait() {}        // sample choosers apply the choice here

    void CentreOverWorkWindow();
    QString errorTag() const;
    // The close box while the dialog waits counts as Cancel, so the opener
    // never waits for a dialog that is gone.
    void closeEvent(QCloseEvent* event) override;

private:
    void FailOpen();

    bool waiting_ = false;
    Kind kind_;
    QString errorTitle_;
    QPointer<Form> work_;
    QPointer<Form> chooser_;
};

}  // namespace pq
