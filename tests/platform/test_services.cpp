#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/services.h"
#include "support/recording_device.h"
#include "support/scripted_services.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageSize>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::ScriptedServices;

TEST(MsgBox, AScriptAnswersAndRecordsWhatWasShown) {
    ScriptedServices s;
    s.messageAnswers.enqueue(MsgNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Save changes?"), 51, QStringLiteral("PLOTQUARRY")), MsgNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Done.")), MsgOk);  // nothing queued: OK
    ASSERT_EQ(s.messages.size(), 2);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("Save changes?"));
    EXPECT_EQ(s.messages[0].code, 51);
    EXPECT_EQ(s.messages[0].title, QStringLiteral("PLOTQUARRY"));
}

TEST(Services, KeyboardAndMouseStateAreInjectable) {
    ScriptedServices s;
    EXPECT_FALSE(ControlKeyDown());
    s.modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    s.buttons = Qt::LeftButton;
    EXPECT_TRUE(ControlKeyDown());
    EXPECT_TRUE(ShiftKeyDown());
    EXPECT_FALSE(AltKeyDown());
    EXPECT_TRUE(MouseButtonDown());
}

TEST(Services, FilterTextListsEveryType) {
    const QList<FileType> filter{{QStringLiteral("Text"), QStringLiteral("TEXT"), {QStringLiteral("txt"), QStringLiteral("dat")}},
                                 {QStringLiteral("All"), QString(), {}}};
    EXPECT_EQ(FilterText(filter), QStringLiteral("Text (*.txt *.dat);;All (*)"));
}

TEST(Services, APrintJobOnAnyPaintDevice) {
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    int pages = 1;
    {
        DevicePrintJob job(&page, [&] { ++pages; return true; }, 72);
        EXPECT_EQ(job.pageSize(), QSize(200, 100));
        job.painter().fillRect(10, 10, 5, 5, Qt::black);
        EXPECT_TRUE(job.newPage());
        job.finish();
    }
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(page.pixel(12, 12), qRgb(0, 0, 0));
}

// Every print command opens its job here: the graph and gel windows'
// landscape pages as much as the data listing.
TEST(Services, WithoutAPrinterAPrintGoesToAPdfFileTheUserNames) {
    test::ScriptedServices s;  // no printer installed
    const QTemporaryDir dir;
    PrintRequest request;
    request.landscape = true;
    request.jobName = QStringLiteral("PLOTQUARRY Graph");

    s.fileAnswers.enqueue(QString());  // the save dialog cancelled: no job, no file
    EXPECT_EQ(services().openPrinter(request), nullptr);
    s.fileAnswers.enqueue(dir.filePath(QStringLiteral("no-folder/graph.pdf")));  // cannot be written
    EXPECT_EQ(services().openPrinter(request), nullptr);

    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    s.fileAnswers.enqueue(path);
    {
        std::unique_ptr<PrintJob> job = services().openPrinter(request);
        ASSERT_NE(job, nullptr);
        EXPECT_GT(job->pageSize().width(), job->pageSize().height());
        EXPECT_GE(job->resolution(), 300);
        job->painter().drawText(QPoint(job->resolution(), job->resolution()), QStringLiteral("page one"));
        EXPECT_TRUE(job->newPage());
        job->painter().drawText(QPoint(job->resolution(), job->resolution()), QStringLiteral("page two"));
        job->finish();
    }
    ASSERT_EQ(s.fileRequests.size(), 3);
    EXPECT_TRUE(s.fileRequests[0].save);
    EXPECT_EQ(s.fileRequests[0].request.title, "Print to PDF File");
    EXPECT_EQ(s.fileRequests[0].request.suggestedName, "PLOTQUARRY Graph.pdf");
    EXPECT_TRUE(s.printRequests.isEmpty());
    const QStringList pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 2);
    if (pages[0].isEmpty()) return;  // no text reader installed: the count only
    EXPECT_TRUE(pages[0].contains("page one"));
    EXPECT_TRUE(pages[1].contains("page two"));
}

// A print to a PDF file is saved as every file is: onto a full disk, or
// when the job is dropped unfinished, the file of that name stays as it was
// and no temporary file is left; otherwise the whole document takes its place.
TEST(Services, APdfFileIsSavedWholeOrNotAtAll) {
    test::ScriptedServices s;  // no printer installed
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    const QByteArray old = "%PDF-1.4 the old page\n%%EOF\n";
    const auto readBack = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto print = [&](bool finish) {
        s.fileAnswers.enqueue(path);
        std::unique_ptr<PrintJob> job = services().openPrinter(PrintRequest{});
        if (job == nullptr) return false;
        job->painter().drawText(QPoint(job->resolution(), job->resolution()), QStringLiteral("the new page"));
        return finish && job->finish();
    };
    const struct {
        const char* what;
        WriteFault fault;
        bool finish;
    } cases[] = {{"a full disk at the first write", WriteFault::Write, true},
                 {"a full disk at the flush", WriteFault::Flush, true},
                 {"a job dropped unfinished", WriteFault::None, false}};
    for (const auto& c : cases) {
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        {
            const test::FullDisk full(c.fault);
            EXPECT_FALSE(print(c.finish)) << c.what;
        }
        EXPECT_EQ(readBack(), old) << c.what;
        EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty()) << c.what;
    }
    EXPECT_TRUE(print(true));
    const QByteArray now = readBack();
    EXPECT_TRUE(now.startsWith("%PDF-"));
    EXPECT_TRUE(now.trimmed().endsWith("%%EOF"));
    EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty());
    EXPECT_EQ(PdfPages(path).size(), 1);
}

// A page drawn at a window's scale: a pixel set is a block one window pixel
// large, pens one window pixel wide, text in points whatever the scale.
TEST(Graphics, APageAtAWindowsScaleKeepsSizesAgainstTheDrawingAndTextInPoints) {
    RecordingDevice device(QPageSize::Letter, 100, QPageLayout::Landscape);
    std::unique_ptr<PrintJob> job = MakeRecordingPrintJob(device);
    Graphics page(&job->painter(), job->pageSize(), 3.0, 4.0);
    page.SetPixel(30, 40, 0x000000);
    page.DrawLine(0, 0, 300, 0);
    page.DrawRect(100, 100, 60, 80);
    page.TextSize = 10;
    page.Bold = true;
    page.DrawString(QStringLiteral("1\u00B71"), 60, 80);
    EXPECT_TRUE(job->finish());
    const QList<RecordedCall> rects = device.callsOf(RecordedCall::Rect);
    ASSERT_EQ(rects.size(), 5);
    EXPECT_EQ(rects[0].rect, QRectF(30, 40, 3, 4));
    EXPECT_EQ(rects[1].rect, QRectF(100, 100, 60, 4));  // the outline's top: one window pixel high
    EXPECT_EQ(rects[3].rect, QRectF(100, 100, 3, 80));  // its left side: one window pixel wide
    const QList<RecordedCall> lines = device.callsOf(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].penWidth, 3.0);
    const QList<RecordedCall> texts = device.callsOf(RecordedCall::Text);
    ASSERT_EQ(texts.size(), 1);
    // Text is set in points whatever the scale: 10 points, 100/72 device pixels each.
    EXPECT_EQ(texts[0].fontPixelSize, 14);
    EXPECT_EQ(page.PointUnits(), 100.0 / 72);
    EXPECT_EQ(page.TextHeight(), QFontMetrics(page.font()).height());

    // On a page drawn in points (its painter scaled to the device) at scale
    // 1 nothing changes size.
    RecordingDevice plain;
    std::unique_ptr<PrintJob> plainJob = MakeRecordingPrintJob(plain);
    plainJob->painter().scale(plain.dpi() / 72.0, plain.dpi() / 72.0);
    Graphics units(&plainJob->painter(), plainJob->pageSize());
    EXPECT_DOUBLE_EQ(units.PointUnits(), 1);
    units.SetPixel(5, 5, 0x000000);
    units.TextSize = 10;
    units.DrawString(QStringLiteral("x"), 10, 20);
    EXPECT_TRUE(plainJob->finish());
    ASSERT_EQ(plain.callsOf(RecordedCall::Point).size(), 1);
    ASSERT_EQ(plain.callsOf(RecordedCall::Text).size(), 1);
    EXPECT_EQ(plain.callsOf(RecordedCall::Text)[0].fontPixelSize, 10);
}

// A page whose pens are set in points: an outline's sides, a line and an
// oval's pen are PenWidth points wide, across and down alike, whatever the
// page's scale to the window.
TEST(Graphics, PensSetInPointsKeepTheirWidthWhateverThePagesScale) {
    const double pt = 100.0 / 72;
    for (const QSizeF scale : {QSizeF(3, 4), QSizeF(0.6, 0.9), QSizeF(1, 1), QSizeF(1.5, 2.1)}) {
        SCOPED_TRACE(testing::Message() << scale.width() << " x " << scale.height());
        RecordingDevice device(QPageSize::Letter, 100, QPageLayout::Landscape);
        std::unique_ptr<PrintJob> job = MakeRecordingPrintJob(device);
        Graphics page(&job->painter(), job->pageSize(), scale.width(), scale.height());
        page.PensInPoints = true;
        page.DrawRect(100, 100, 60, 80);
        page.DrawLine(0, 0, 300, 0);
        page.DrawOval(200, 200, 50, 40);
        page.PenWidth = 2;
        page.DrawLine(0, 10, 300, 10);
        EXPECT_TRUE(job->finish());
        const QList<RecordedCall> rects = device.callsOf(RecordedCall::Rect);
        ASSERT_EQ(rects.size(), 4);
        EXPECT_EQ(rects[0].rect, QRectF(100, 100, 60, pt));       // top
        EXPECT_EQ(rects[1].rect, QRectF(100, 180 - pt, 60, pt));  // bottom
        EXPECT_EQ(rects[2].rect, QRectF(100, 100, pt, 80));       // left
        EXPECT_EQ(rects[3].rect, QRectF(160 - pt, 100, pt, 80));  // right
        const QList<RecordedCall> lines = device.callsOf(RecordedCall::Line);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_DOUBLE_EQ(lines[0].penWidth, pt);
        EXPECT_DOUBLE_EQ(lines[1].penWidth, 2 * pt);
        const QList<RecordedCall> ovals = device.callsOf(RecordedCall::Ellipse);
        ASSERT_EQ(ovals.size(), 1);
        EXPECT_DOUBLE_EQ(ovals[0].penWidth, pt);
    }
}

// Ink reaches the whole sheet of a PDF file: its margins are only its page
// layout's. A job on a device reaches its printable area only.
TEST(Services, APdfFilesSheetIsItsWholePageAroundThePrintableArea) {
    test::ScriptedServices s;  // no printer installed
    const QTemporaryDir dir;
    PrintRequest request;
    request.landscape = true;
    s.fileAnswers.enqueue(dir.filePath(QStringLiteral("sheet.pdf")));
    std::unique_ptr<PrintJob> job = services().openPrinter(request);
    ASSERT_NE(job, nullptr);
    const QRect sheet = job->sheet(), printable(QPoint(0, 0), job->pageSize());
    EXPECT_TRUE(sheet.contains(printable));
    EXPECT_LT(sheet.left(), 0);
    EXPECT_LT(sheet.top(), 0);
    EXPECT_GT(sheet.right(), printable.right());
    EXPECT_GT(sheet.bottom(), printable.bottom());
    // The sheet is the paper: A4 or Letter across, in device pixels.
    const QSize paper = QPageSize(QPageSize::A4).sizePixels(job->resolution()).transposed();
    const QSize letter = QPageSize(QPageSize::Letter).sizePixels(job->resolution()).transposed();
    EXPECT_TRUE(sheet.size() == paper || sheet.size() == letter) << sheet.width() << " x " << sheet.height();
    job->finish();

    RecordingDevice device(QPageSize::Letter, 100, QPageLayout::Landscape);
    EXPECT_EQ(MakeRecordingPrintJob(device)->sheet(), QRect(0, 0, 1100, 850));
}

// The wait is told by the timers that ran in it, never by the clock: the
// ones due within it fired, one due an hour later did not.
TEST(Events, DoEventsRunsTimersAndWaitsNoLongerThanAsked) {
    bool early = false, late = false, later = false;
    QObject scope;  // the timers end with the test
    QTimer::singleShot(5, &scope, [&] { early = true; });
    QTimer::singleShot(25, &scope, [&] { late = true; });
    QTimer::singleShot(3600000, &scope, [&] { later = true; });
    DoEvents(30);
    EXPECT_TRUE(early);
    EXPECT_TRUE(late);
    EXPECT_FALSE(later);
}

TEST(Events, WaitUntilEndsWhenAHandlerChangesTheState) {
    int code = 0;
    QTimer::singleShot(20, [&] { code = 1; });
    // Bounded by turns of 10 ms at the least (two minutes), should the
    // handler never run.
    int turns = 0;
    WaitUntil([&] { return code != 0 || ++turns > 12000; });
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(WaitUntilFor([] { return false; }, 30));
}

TEST(Events, BeepsAreCounted) {
    ResetBeepCount();
    Beep();
    Beep();
    EXPECT_EQ(BeepCount(), 2);
}

}  // namespace
}  // namespace pq
