// What the program asks of the desktop: messages, file dialogs, text input,
// printing, the clipboard, fonts and the live keyboard and mouse state.
// Every request goes through one replaceable object: the default shows the
// real Qt dialogs; tests install a script that records what was asked and
// gives queued answers.
#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace pq {

// Message box answers.
enum MsgAnswer { MsgOk = 1, MsgCancel = 2, MsgAbort = 3, MsgRetry = 4, MsgIgnore = 5, MsgYes = 6, MsgNo = 7 };

// One entry of a file dialog's filter: a name, a four-character type code
// (kept for the caller's records) and the extensions without dots.
struct FileType {
    QString name;
    QString macType;
    QStringList extensions;
};

struct FileDialogRequest {
    QString title;
    QString prompt;
    QString suggestedName;   // save dialogs
    QString directory;       // empty: the last folder used
    QList<FileType> filter;  // empty: all files
};

struct PrintRequest {
    bool landscape = false;
    bool showDialog = true;  // false: print straight to the default printer
    QString jobName;
};

// An open print job: a painter on the page, the page's size in device pixels.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual QPainter& painter() = 0;
    virtual QSize pageSize() const = 0;  // printable area in device pixels
    // Where ink reaches the sheet, in device pixels from the printable area's
    // corner: the printable area itself, but the whole sheet of a PDF file,
    // whose margins are only its page layout's, not a device's limits.
    virtual QRect sheet() const { return QRect(QPoint(0, 0), pageSize()); }
    virtual int resolution() const = 0;  // device pixels per inch
    virtual bool newPage() = 0;
    // Ends the job; the painter is gone afterwards. False when the pages
    // could not be completed: the painter did not end cleanly, or a PDF file
    // could not be saved whole (the file of that name is then kept as it was).
    virtual bool finish() = 0;
};

class Services {
public:
    virtual ~Services() = default;

    // `code` is the sum of a button set (0 OK, 1 OK/Cancel, 3 Yes/No/Cancel,
    // 4 Yes/No) and an icon (16 stop, 32 question, 48 caution, 64 information).
    virtual int messageBox(const QString& text, int code, const QString& title) = 0;
    // The chosen path, or the empty text when cancelled.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QString saveFile(const FileDialogRequest& request) = 0;
    // One line of text; nullopt when cancelled.
    virtual std::optional<QString> inputText(const QString& prompt, const QString& title,
                                             const QString& defaultText) = 0;
    // An open print job, or nullptr when the user cancelled or the job could
    // not be opened. Where a printer is installed the job goes to it; where
    // none is, the user is offered a PDF file for the same pages.
    std::unique_ptr<PrintJob> openPrinter(const PrintRequest& request);
    // Whether the last openPrinter gave no job because the user cancelled
    // the choice of the PDF file.
    bool printCancelled() const { return printCancelled_; }
    virtual bool printerInstalled() = 0;
    // A job on the system's printer.
    virtual std::unique_ptr<PrintJob> openSystemPrinter(const PrintRequest& request) = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QStringList fontFamilies() = 0;
    virtual QSize screenSize() = 0;
    // The screen area windows may take (without panels and docks).
    virtual QRect availableArea() { return QRect(QPoint(0, 0), screenSize()); }
    virtual Qt::KeyboardModifiers keyboardModifiers() = 0;
    virtual Qt::MouseButtons mouseButtons() = 0;

private:
    bool printCancelled_ = false;
};

// The Qt implementation.
class QtServices : public Services {
public:
    int messageBox(const QString& text, int code, const QString& title) override;
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& defaultText) override;
    bool printerInstalled() override;
    std::unique_ptr<PrintJob> openSystemPrinter(const PrintRequest& request) override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    QStringList fontFamilies() override;
    QSize screenSize() override;
    QRect availableArea() override;
    Qt::KeyboardModifiers keyboardModifiers() override;
    Qt::MouseButtons mouseButtons() override;
};

// The services in force; QtServices unless a test installed others.
Services& services();
// Installs `s` (not owned); nullptr restores the Qt services.
void SetServices(Services* s);

// Shortcuts for the calls the windows make most.
int MsgBox(const QString& text, int code = 0, const QString& title = QString());
bool ControlKeyDown();
bool ShiftKeyDown();
bool AltKeyDown();
bool MouseButtonDown();

// A job printing into a PDF file at `path`, pages as a printer's default
// page at high resolution; nullptr when the job cannot be started. The file
// is saved as every file is (WriteFileBytes): only when the job finishes and
// the document is complete does it take the place of any file at `path`.
std::unique_ptr<PrintJob> OpenPdfPrintJob(const QString& path, const PrintRequest& request);

// The job of a print command: one landscape page straight to the printer,
// no dialog, named `jobName` (where no printer is installed, the choice of a
// PDF file). nullptr when the user closed that choice: nothing to print, and
// no error. Throws where no job could be opened.
std::unique_ptr<PrintJob> OpenLandscapePrintJob(const QString& jobName);

// The line end between the rows of text the program puts on the clipboard:
// this platform's own (LF; CR LF on Windows). Files keep their formats' ends.
QString ClipboardLineEnd();

// The Qt filter text of a file type list ("Name (*.a *.b);;...").
QString FilterText(const QList<FileType>& filter);

// A print job on any paint device the caller owns (PDF writer, image,
// recording device); finish() ends the painter.
class DevicePrintJob : public PrintJob {
public:
    DevicePrintJob(QPaintDevice* device, std::function<bool()> nextPage, int dpi);
    ~DevicePrintJob() override { finish(); }
    QPainter& painter() override { return painter_; }
    QSize pageSize() const override;
    int resolution() const override { return dpi_; }
    bool newPage() override;
    bool finish() override;

private:
    QPaintDevice* device_;
    std::function<bool()> nextPage_;
    int dpi_;
    QPainter painter_;
    bool finished_ = false;
    bool ended_ = false;
};

}  // namespace pq
