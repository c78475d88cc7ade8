/*
 * Gives the program its desktop: dialogs, printing, clipboard, fonts, screen and live input,
 * reached through the one Services object that services() returns. The free helpers ask that
 * object, so an installed replacement answers them too. The Qt dialogs share a pattern: a
 * KeyboardBack is created first, notes the window and the focus, and gives them back once the
 * dialog is gone. Printing starts in Services::openPrinter, which takes the system printer or,
 * where there is none, asks for a path and prints into a PDF file. Both kinds of job begin their
 * painter on construction, and the opening function drops a job whose painter did not start.
 */
#include "platform/services.h"

#include "platform/events.h"
#include "platform/resets.h"
#include "platform/text_file.h"
#include "platform/window_placement.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <stdexcept>

namespace pq {

namespace {

// Not owned: whoever installs a replacement keeps it alive while it is in force. Null means the Qt
// services answer.
Services* installed = nullptr;

// One instance for the whole run, because printCancelled() has to see what the openPrinter() call
// before it stored.
QtServices& qtServices() {
    static QtServices s;
    return s;
}

// The icon sits in bits 4 to 6 of the code and the button set in bits 0 to 2, so the two are
// masked out separately: for 36 (32 + 4), 36 & 0x70 gives 32, a question icon, and 36 & 0x7 gives
// 4, Yes and No.
QMessageBox::Icon IconOf(int code) {
    switch (code & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The button set of a message box code and the answer each button gives.
QList<QPair<QMessageBox::StandardButton, int>> ButtonsOf(int code) {
    // The order within a set matters to messageBox(): the first button becomes the default, and
    // the last one's answer is used when no listed button was clicked. Sets 0, 6 and 7 reach the
    // default case and get a lone OK.
    switch (code & 0x7) {
    case 1: return {{QMessageBox::Ok, MsgOk}, {QMessageBox::Cancel, MsgCancel}};
    case 2: return {{QMessageBox::Abort, MsgAbort}, {QMessageBox::Retry, MsgRetry}, {QMessageBox::Ignore, MsgIgnore}};
    case 3: return {{QMessageBox::Yes, MsgYes}, {QMessageBox::No, MsgNo}, {QMessageBox::Cancel, MsgCancel}};
    case 4: return {{QMessageBox::Yes, MsgYes}, {QMessageBox::No, MsgNo}};
    case 5: return {{QMessageBox::Retry, MsgRetry}, {QMessageBox::Cancel, MsgCancel}};
    default: return {{QMessageBox::Ok, MsgOk}};
    }
}

// A modal dialog takes the keyboard from the window it opens over; when it
// closes, that window gets it back, as the window system does not always
// give it back itself (and then the first key after the dialog is lost).
// The window given back last: a dialog that opens right after another one
// closed, before the window system has activated that window again, still
// opens over it.
QPointer<QWidget> givenBack;

// The window last given the keyboard is tried only when Qt reports no active one, and it must
// still be visible. The QPointer turns null if that window is destroyed, so a closed window is not
// used as a parent.
QWidget* DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (givenBack != nullptr && givenBack->isVisible()) return givenBack.data();
    return OwningWindow();
}

// Scope guard for one dialog. Declare it before the dialog object: it must record the window and
// focus while they are still current, and being destroyed last it acts after the dialog has gone.
class KeyboardBack {
public:
    KeyboardBack() : window_(DialogParent()), focus_(QApplication::focusWidget()) {}
    ~KeyboardBack() {
        // The window may have been closed or hidden while the dialog ran. If another modal dialog
        // is still open, the keyboard is left with that one.
        if (window_ == nullptr || !window_->isVisible() || QApplication::activeModalWidget() != nullptr) return;
        // Stored before the activation is asked for, since the window system may carry that out
        // later; until then DialogParent() finds the window here.
        givenBack = window_;
        window_->activateWindow();
        // The focus widget may have been deleted, hidden or moved to another window meanwhile, so
        // it gets the focus back only if it still belongs to this window.
        if (focus_ != nullptr && focus_->window() == window_ && focus_->isVisible()) focus_->setFocus(Qt::OtherFocusReason);
    }
    KeyboardBack(const KeyboardBack&) = delete;
    KeyboardBack& operator=(const KeyboardBack&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
        // The result is kept instead of thrown; openSystemPrinter() checks active() and discards a
        // job that did not start.
        active_ = painter_.begin(printer_.get());
    }
    bool active() const { return active_; }
    QPainter& painter() override { return painter_; }
    QSize pageSize() const override {
        return printer_->pageLayout().paintRectPixels(printer_->resolution()).size();
    }
    int resolution() const override { return printer_->resolution(); }
    bool newPage() override { return printer_->newPage(); }
    bool finish() override {
        // The painter can be ended once, so the result is stored: a later call, including the
        // destructor's, returns the first outcome without touching the painter.
        if (painter_.isActive()) ended_ = painter_.end();
        return ended_;
    }
    ~QtPrintJob() override { finish(); }

private:
    // Declared before the painter so that it is destroyed after it; a painter must not outlive its
    // device.
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool active_ = false;
    bool ended_ = false;
};

// A job printing into a PDF file. The document is written into the checked
// save's temporary file beside the target and takes the target's place only
// when the painter ended cleanly and the document is whole; a job dropped
// unfinished (a failure part-way) leaves the target as it was.
class PdfFileJob : public PrintJob {
public:
    PdfFileJob(const QString& path, const QPageLayout& layout, int resolution, const QString& title) : save_(path) {
        // When the save cannot open, writer_ stays null and active_ false. The page queries below
        // use writer_ unchecked, so an inactive job must not be handed out.
        if (!save_.open()) return;
        writer_ = std::make_unique<QPdfWriter>(&save_.device());
        // Layout and resolution are set before the painter begins, because beginning opens the
        // first page with them.
        writer_->setPageLayout(layout);
        writer_->setResolution(resolution);
        writer_->setTitle(title);
        writer_->setCreator(QStringLiteral("PLOTQUARRY"));
        active_ = painter_.begin(writer_.get());
    }
    ~PdfFileJob() override {
        // Ends the painter while the writer and the temporary file still exist. Without a commit,
        // the file is then removed along with save_.
        if (painter_.isActive()) painter_.end();
    }
    bool active() const { return active_; }
    QPainter& painter() override { return painter_; }
    QSize pageSize() const override { return writer_->pageLayout().paintRectPixels(writer_->resolution()).size(); }
    QRect sheet() const override {
        const QPageLayout layout = writer_->pageLayout();
        const int dpi = writer_->resolution();
        // The painter's origin is the corner of the printable area, so the full page is shifted by
        // the margins: with 100 pixels of margin at the left and top, the sheet starts at (-100,
        // -100).
        return layout.fullRectPixels(dpi).translated(-layout.paintRectPixels(dpi).topLeft());
    }
    int resolution() const override { return writer_->resolution(); }
    bool newPage() override { return writer_->newPage(); }
    bool finish() override {
        if (finished_) return saved_;
        finished_ = true;
        // Ending the painter writes the close of the document, so this has to come before the
        // check for completeness. For a job that never started, ended is false, and device(),
        // which needs an open file, is not called.
        const bool ended = painter_.isActive() && painter_.end();
        saved_ = ended && Whole(save_.device()) ? save_.commit() : save_.fail(QStringLiteral("incomplete document"));
        return saved_;
    }

private:
    // Whether the file holds a whole PDF document: its header, and its end
    // mark after the last object.
    static bool Whole(QFileDevice& file) {
        // Moves the file position, so it may run only after the painter has written its last byte.
        if (file.error() != QFileDevice::NoError || !file.flush()) return false;
        const qint64 size = file.size();
        if (size < 16 || !file.seek(0)) return false;
        const QByteArray head = file.read(5);
        // The last 32 bytes are enough to find the end mark: a file of 1000 bytes is read from
        // 968, one of 20 bytes from 0. Trimming drops the line end that may follow the mark.
        if (!file.seek(std::max<qint64>(0, size - 32))) return false;
        const QByteArray tail = file.read(32).trimmed();
        return head == "%PDF-" && tail.endsWith("%%EOF");
    }

    // The order of these three members is needed: destruction runs backwards, painter first, then
    // the writer it paints on, then the file the writer writes to.
    CheckedSave save_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    bool active_ = false;
    bool finished_ = false;
    bool saved_ = false;
};

}  // namespace

Services& services() { return installed != nullptr ? *installed : qtServices(); }
void SetServices(Services* s) { installed = s; }
// Exists for its initializer, which registers a reset that puts the Qt services back in force.
const bool kResetServices = RegisterReset([] { SetServices(nullptr); });

int MsgBox(const QString& text, int code, const QString& title) {
    return services().messageBox(text, code, title);
}

// A right-button press being handled counts as a press with Control held.
bool ControlKeyDown() {
    return services().keyboardModifiers().testFlag(Qt::ControlModifier) || RightPressBeingHandled();
}
bool ShiftKeyDown() { return services().keyboardModifiers().testFlag(Qt::ShiftModifier); }
bool AltKeyDown() { return services().keyboardModifiers().testFlag(Qt::AltModifier); }
bool MouseButtonDown() { return services().mouseButtons() != Qt::NoButton; }

// A type named "Data" with extensions a and b gives "Data (*.a *.b)", and one without extensions
// gives "Data (*)". An empty list gives an empty text. Name and patterns go into one arg() call,
// so a "%2" inside a name is not taken for a placeholder.
QString FilterText(const QList<FileType>& filter) {
    QStringList parts;
    for (const FileType& t : filter) {
        QStringList globs;
        for (const QString& e : t.extensions) globs << (QStringLiteral("*.") + e);
        if (globs.isEmpty()) globs << QStringLiteral("*");
        parts << QStringLiteral("%1 (%2)").arg(t.name, globs.join(QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral(";;"));
}

int QtServices::messageBox(const QString& text, int code, const QString& title) {
    const KeyboardBack back;
    QMessageBox box(IconOf(code), title, text, QMessageBox::NoButton, DialogParent());
    // A message panel has a title bar and no box, and is wide enough to show
    // its whole title beside the frame's icon.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The box sizes itself by its contents, not its title. An empty spacer in a new last row,
    // spanning all columns, sets the least width: a title measuring 200 pixels asks for 296.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // Window managers draw titles bold; the frame's icon and margins take the rest.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title) + 96;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    const auto buttons = ButtonsOf(code);
    for (const auto& b : buttons) box.addButton(b.first);
    box.setDefaultButton(buttons.first().first);
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& b : buttons)
        if (b.first == clicked) return b.second;
    // Closed by Escape or the close box: the last button's answer (Cancel or No).
    return buttons.last().second;
}

// The prompt, where given, takes the caption's place; the title is the fallback.
QString QtServices::openFile(const FileDialogRequest& request) {
    const QString caption = request.prompt.isEmpty() ? request.title : request.prompt;
    const KeyboardBack back;
    return QFileDialog::getOpenFileName(DialogParent(), caption, request.directory,
                                        FilterText(request.filter));
}

QString QtServices::saveFile(const FileDialogRequest& request) {
    const QString caption = request.prompt.isEmpty() ? request.title : request.prompt;
    // Folder and suggested name are joined into the starting path: "/data" and "a.pdf" give
    // "/data/a.pdf". With just one of them, that one is used alone.
    QString start = request.directory;
    if (!request.suggestedName.isEmpty())
        start = start.isEmpty() ? request.suggestedName : start + QLatin1Char('/') + request.suggestedName;
    const KeyboardBack back;
    return QFileDialog::getSaveFileName(DialogParent(), caption, start,
                                        FilterText(request.filter));
}

std::optional<QString> QtServices::inputText(const QString& prompt, const QString& title,
                                             const QString& defaultText) {
    // Tells a cancelled dialog from an empty text that was accepted: the first returns nullopt,
    // the second an empty string.
    bool ok = false;
    const KeyboardBack back;
    const QString text = QInputDialog::getText(DialogParent(), title, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

// Not virtual: the choice between printer and PDF file is the same for every implementation, which
// supplies printerInstalled(), openSystemPrinter() and saveFile(). The flag is cleared first so
// that an earlier cancel does not colour this call. A null job with the flag still false means
// something other than a cancelled file choice.
std::unique_ptr<PrintJob> Services::openPrinter(const PrintRequest& request) {
    printCancelled_ = false;
    if (printerInstalled()) return openSystemPrinter(request);
    FileDialogRequest pdf;
    pdf.title = QStringLiteral("Print to PDF File");
    pdf.prompt = QStringLiteral("No Printer is Installed - Print to a PDF File:");
    pdf.suggestedName = (request.jobName.isEmpty() ? QStringLiteral("PLOTQUARRY") : request.jobName) +
                        QStringLiteral(".pdf");
    pdf.filter = {{QStringLiteral("PDF Files"), QStringLiteral("PDF "), {QStringLiteral("pdf")}}};
    const QString path = saveFile(pdf);
    printCancelled_ = path.isEmpty();
    if (printCancelled_) return nullptr;
    return OpenPdfPrintJob(path, request);
}

std::unique_ptr<PrintJob> OpenLandscapePrintJob(const QString& jobName) {
    PrintRequest request;
    request.landscape = true;
    request.showDialog = false;
    request.jobName = jobName;
    std::unique_ptr<PrintJob> job = services().openPrinter(request);
    // With no print dialog asked for, a null job that was not a cancelled file choice is a
    // failure.
    if (job == nullptr && !services().printCancelled()) throw std::runtime_error("no printer");
    return job;
}

namespace {

// Shared by the system printer and the PDF path, so both start from the same orientation and high
// resolution.
std::unique_ptr<QPrinter> PrinterFor(const PrintRequest& request) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(request.jobName);
    printer->setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}

}  // namespace

// The QPrinter is not painted on; it supplies the page layout and resolution and is gone when the
// function returns.
std::unique_ptr<PrintJob> OpenPdfPrintJob(const QString& path, const PrintRequest& request) {
    // The page a printer would give: the default paper and margins.
    std::unique_ptr<QPrinter> printer = PrinterFor(request);
    printer->setOutputFormat(QPrinter::PdfFormat);
    auto job = std::make_unique<PdfFileJob>(path, printer->pageLayout(), printer->resolution(), request.jobName);
    if (!job->active()) return nullptr;
    return job;
}

bool QtServices::printerInstalled() { return !QPrinterInfo::availablePrinters().isEmpty(); }

std::unique_ptr<PrintJob> QtServices::openSystemPrinter(const PrintRequest& request) {
    std::unique_ptr<QPrinter> printer = PrinterFor(request);
    // The dialog changes the printer object in place, so the user's choices reach the job. The
    // block ends before the job is made, so the dialog is closed and the keyboard given back
    // before printing begins.
    if (request.showDialog) {
        const KeyboardBack back;
        QPrintDialog dialog(printer.get(), DialogParent());
        if (dialog.exec() != QDialog::Accepted) return nullptr;
    }
    auto job = std::make_unique<QtPrintJob>(std::move(printer));
    if (!job->active()) return nullptr;
    return job;
}

QString ClipboardLineEnd() {
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

QString QtServices::clipboardText() { return QGuiApplication::clipboard()->text(); }
void QtServices::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
QStringList QtServices::fontFamilies() { return QFontDatabase::families(); }

// Without a screen a fixed size is returned, so callers get usable numbers; availableArea() falls
// back to the same size.
QSize QtServices::screenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize(1024, 768);
}

QRect QtServices::availableArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Queries the window system at the moment of the call, whereas mouseButtons() reports the state as
// of the events Qt has processed.
Qt::KeyboardModifiers QtServices::keyboardModifiers() { return QGuiApplication::queryKeyboardModifiers(); }
Qt::MouseButtons QtServices::mouseButtons() { return QGuiApplication::mouseButtons(); }

// The device is not owned and must outlive the job, whose destructor still ends the painter. A
// painter that fails to begin shows up as false from finish().
DevicePrintJob::DevicePrintJob(QPaintDevice* device, std::function<bool()> nextPage, int dpi)
    : device_(device), nextPage_(std::move(nextPage)), dpi_(dpi) {
    painter_.begin(device_);
}

QSize DevicePrintJob::pageSize() const { return QSize(device_->width(), device_->height()); }

// An empty callback means the device has no further pages; calling it would throw.
bool DevicePrintJob::newPage() { return nextPage_ ? nextPage_() : false; }

bool DevicePrintJob::finish() {
    if (!finished_) {
        finished_ = true;
        ended_ = painter_.isActive() && painter_.end();
    }
    return ended_;
}

}  // namespace pq
