/*
 * Runs dialogs as nested waits on the shared DUMCT4. OpenModalDialog shows the form, EventOpen
 * prepares it and yields to the event loop until EndWith stores a result, and the opener reads
 * that result once Show returns. Whatever ends the wait must leave DUMCT4 nonzero, or the loop
 * goes on.
 */
#include "common/modal_dialog.h"

#include "common/globals.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/services.h"

#include <QCloseEvent>

#include <cmath>

namespace pq {

int OpenModalDialog(int dialogCode, Form& dialog) {
    DHV2 = dialogCode;
    dialog.Show();
    // Copied first, because the cancel branch clears the global while the caller still needs the
    // 1.
    const int result = DUMCT4;
    if (result == DIALOG_CANCEL) DUMCT4 = 0;
    return result;
}

ModalDialog::ModalDialog(const QString& className, Kind kind, QString errorTitle, QWidget* parent)
    : Form(className, parent), kind_(kind), errorTitle_(std::move(errorTitle)) {}

QString ModalDialog::errorTag() const {
    const QString suffix = kind_ == Kind::SampleChooser ? QStringLiteral(".FORM.LOAD)") : QStringLiteral(".Form.Load)");
    return QStringLiteral("ERROR (") + className() + suffix;
}

QPoint CentredPosition(const QRect& work, const QSize& size, bool keepOnScreen) {
    // A dialog wider than the work window can get a negative left: work left 100 and width 300
    // with a dialog 800 wide give 100 - 250 = -150, which keepOnScreen raises to 0.
    int left = static_cast<int>(std::lround(work.left() + (work.width() - size.width()) / 2.0));
    int top = static_cast<int>(std::lround(work.top() + (work.height() - size.height()) / 2.0));
    if (keepOnScreen) {
        left = std::max(left, 0);
        top = std::max(top, 0);
    }
    return QPoint(left, top);
}

void ModalDialog::CentreOverWorkWindow() {
    if (work_ == nullptr) return;
    const QRect work(work_->Left(), work_->Top(), work_->Width(), work_->Height());
    const QPoint p = CentredPosition(work, QSize(Width(), Height()), kind_ != Kind::SetupPage);
    SetLeftTop(p.x(), p.y());
}

void ModalDialog::EventOpen() {
    try {
        ArrangeControls();
        if (kind_ == Kind::SetupPage && chooser_ != nullptr) chooser_->Close();
        if (kind_ == Kind::Chooser) DoEvents(100);
        // Cleared after the yield above, so that a result stored during it cannot end the wait
        // early.
        DUMCT4 = 0;
        PrepareDialog();
        CentreOverWorkWindow();
        if (work_ != nullptr && work_->isVisible()) SetOwner(work_);
        ShowWaitingDialog();
        SetAppCursor(CursorShape::Arrow);
        // A sample chooser sets the cursor directly and leaves the recorded code.
        if (kind_ != Kind::SampleChooser) MousePointerV = 0;
    } catch (...) {
        FailOpen();
        return;
    }
    // The wait: the buttons run inside these yields. After the window has
    // closed, only DUMCT4 is looked at.
    waiting_ = true;
    while (DUMCT4 == DIALOG_WAITING) DoEvents(10);
    waiting_ = false;
    if (kind_ == Kind::SampleChooser) {
        try {
            if (DUMCT4 == DIALOG_OK) AfterWait();
        } catch (...) {
            FailOpen();
            return;
        }
        Close();
    }
}

void ModalDialog::FailOpen() {
    SetAppCursor(CursorShape::Arrow);
    if (kind_ != Kind::SampleChooser) MousePointerV = 0;
    const QString tag = errorTag();
    CC = errorTitle_ + QChar(13) + QChar(13) + tag;
    MBDUM = MsgBox(CC, 16, tag.left(tag.size() - 1));
    // Stored as a cancel, so that a dialog that failed to open looks to its opener like one the
    // user refused.
    DUMCT4 = DIALOG_CANCEL;
    DHV2 = 0;
    Close();
}

void ModalDialog::closeEvent(QCloseEvent* event) {
    // A close event raised by EndWith's own Close finds DUMCT4 already nonzero and goes on to
    // Form::closeEvent, so the cancel is not stored twice.
    if (waiting_ && DUMCT4 == DIALOG_WAITING && !isClosed()) {
        EndWith(DIALOG_CANCEL);
        event->accept();
        return;
    }
    Form::closeEvent(event);
}

void ModalDialog::EndWith(int result) {
    DUMCT4 = result;
    DHV2 = 0;
    // The sample chooser stays open here, since EventOpen still has to run AfterWait on OK before
    // closing it.
    if (kind_ == Kind::SampleChooser) return;
    if (work_ != nullptr && (kind_ == Kind::SetupPage)) work_->SetShown(true);
    if (work_ != nullptr) {
        work_->raise();
        work_->activateWindow();
        work_->setFocus();
    }
    Close();
}

}  // namespace pq
