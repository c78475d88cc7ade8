#include "platform/events.h"
#include "platform/services.h"
#include "support/recording_device.h"
#include "support/scripted_services.h"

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

TEST(Events, DoEventsRunsTimersAndWaitsNoLongerThanAsked) {
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    const double t0 = Microseconds();
    DoEvents(30);
    const double elapsed = Microseconds() - t0;
    EXPECT_TRUE(fired);
    EXPECT_GE(elapsed, 25000.0);
    EXPECT_LT(elapsed, 500000.0);
}

TEST(Events, WaitUntilEndsWhenAHandlerChangesTheState) {
    int code = 0;
    QTimer::singleShot(20, [&] { code = 1; });
    WaitUntil([&] { return code != 0; });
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
