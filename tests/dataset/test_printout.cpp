// The data printout through a recording printer: the notice, the listing's
// texts, sizes and places, the page breaks and the last page, the gel
// columns, and a missing printer.
#include "common/globals_gel.h"
#include "common/text_signs.h"
#include "dataset/data_printout.h"
#include "dataset/table_commands.h"
#include "main_window_double.h"
#include "support/recording_device.h"
#include "test_table_windows_fixtures.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::MainWindowDouble;
using test::ScriptedServices;

// A letter page at 72 dots to the inch: 612 x 792 page units.
class Printout : public ::testing::Test {
protected:
    // The data lives in globals that outlast a test, so each test starts from no points, no gel
    // results and THETAT(7) = 0, which lists x and y rather than radius and angle. The printer
    // hook hands out jobs that draw into `device`, where the tests read the calls back.
    void SetUp() override {
        test::StartWithNoData();
        s.printer = [this](const PrintRequest&) { return MakeRecordingPrintJob(device); };
        NUM = 0;
        DINDEX = 0;
        THETAT(7) = 0;
    }
    QList<RecordedCall> texts() const { return device.callsOf(RecordedCall::Text); }
    // "text@x,baseline" for each text on `page`.
    QStringList page(int number) const {
        QStringList out;
        for (const RecordedCall& c : texts())
            if (c.page == number)
                out.append(QStringLiteral("%1@%2,%3").arg(c.text).arg(c.position.x()).arg(c.position.y()));
        return out;
    }
    ScriptedServices s;
    MainWindowDouble main;
    RecordingDevice device{QPageSize::Letter, 72};
};

TEST_F(Printout, NoDataPrintsNothingAndAsksNothing) {
    DTYPE = "XY";
    MNUPRINT_Action(main.link);
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_TRUE(s.printRequests.isEmpty());
    EXPECT_EQ(DTYPE, "");
}

TEST_F(Printout, XyListingAfterTheNotice) {
    test::SetPoints({{1.5f, 2}, {-3, 0.25f}});
    MNUPRINT_Action(main.link);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text,
              "This Feature Will Allow the (x,y) Data Points to be Sent to the Printer in a Standard Format.\r\r"
              "You May Wish to Save the (x,y) Data to the Clipboard or Data File, and Print from a Spreadsheet or "
              "Other Program that Contains More Printing Options and Features.\r\r"
              "Continue Sending (x,y) Data to Printer...");
    EXPECT_EQ(s.messages[0].code, 33);
    EXPECT_EQ(s.messages[0].title, "Print");
    ASSERT_EQ(s.printRequests.size(), 1);
    EXPECT_FALSE(s.printRequests[0].landscape);
    EXPECT_FALSE(s.printRequests[0].showDialog);
    // The columns stand at 10 and at 0.15 and 0.35 of the page width, cut to whole units: 0.15 *
    // 612 = 91.8 gives 91 and 0.35 * 612 = 214.2 gives 214. Baselines start at 20 and step by the
    // text size of 10.
    EXPECT_EQ(page(0), QStringList({"N:@10,20", "X:@91,20", "Y:@214,20", "1@10,30", "1.5@91,30", "2@214,30",
                                    "2@10,40", "-3@91,40", "0.25@214,40"}));
    for (const RecordedCall& c : texts()) EXPECT_EQ(c.fontPixelSize, 10);
    EXPECT_TRUE(device.callsOf(RecordedCall::PageBreak).isEmpty());
    EXPECT_EQ(MousePointerV, 0);
    EXPECT_EQ(DTYPE, "XY");
}

TEST_F(Printout, CancelledNoticePrintsNothing) {
    test::SetPoints({{1, 2}});
    s.messageAnswers.enqueue(MsgCancel);
    // A finished print leaves 0 here, so finding 5 afterwards shows that a cancelled notice leaves
    // the pointer as it was.
    MousePointerV = 5;
    MNUPRINT_Action(main.link);
    EXPECT_TRUE(s.printRequests.isEmpty());
    EXPECT_EQ(MousePointerV, 5);
}

TEST_F(Printout, PagesBreakBeforeTheBottomLineAndNoBlankPageFollows) {
    // Lines at baselines 20, 30, ... up to 780: the head and 76 rows on the
    // first page, 77 rows on each later page.
    struct Case {
        int points;
        int pages;
        QString lastOnFirst;
        QString firstOnLast;
    } const cases[] = {
        {76, 1, "76@10,780", "N:@10,20"},
        {77, 2, "76@10,780", "77@10,20"},
        {200, 3, "76@10,780", "154@10,20"},
    };
    // The last row of a full first page is at 30 + 75 * 10 = 780; a baseline of 790 would still be
    // on the 792 high page but breaks already. Later pages have no heading and start with a row at
    // 20, so 200 points split into 76, 77 and 47.
    for (const Case& c : cases) {
        device.clear();
        NUM = c.points;
        for (int i = 1; i <= NUM; ++i) XTT(i) = YTT(i) = static_cast<float>(i);
        MNUPRINT_Action(main.link);
        SCOPED_TRACE(c.points);
        EXPECT_EQ(device.pageCount(), c.pages);
        // Each row draws three texts, so the third from the end is the number of the page's last
        // row.
        EXPECT_EQ(page(0)[page(0).size() - 3], c.lastOnFirst);
        EXPECT_EQ(page(c.pages - 1).first(), c.firstOnLast);
        // Both coordinates equal the row number, so the last text drawn, a y value, must be the
        // point count.
        EXPECT_EQ(texts().last().text, QString::number(c.points));
    }
}

TEST_F(Printout, PolarPointsPrintAsRadiusAndAngle) {
    test::SetPoints({{0, 2}});
    // With THETAT(7) = 1 and PR = 1 the point (0, 2) lists as radius 2 at 90 degrees; the notice
    // and the headings change with it.
    THETAT(7) = 1;
    PR = 1;
    MNUPRINT_Action(main.link);
    EXPECT_TRUE(s.messages[0].text.startsWith("This Feature Will Allow the (r, " + ThetaSign + ") Data Points"));
    EXPECT_TRUE(s.messages[0].text.endsWith("Continue Sending (r, " + ThetaSign + ") Data to Printer..."));
    EXPECT_EQ(page(0), QStringList({"N:@10,20", "r:@91,20", ThetaSign + ":@214,20", "1@10,30", "2@91,30", "90@214,30"}));
}

TEST_F(Printout, PlacesScaleWithThePrinterResolution) {
    RecordingDevice fine(QPageSize::Letter, 600);
    // Replaces the 72 dot printer from SetUp. The X heading, second of the six texts, moves from
    // 91 to 91 * 600 / 72 = 758.33 dots, a fraction that must not be rounded to a whole dot.
    s.printer = [&](const PrintRequest&) { return MakeRecordingPrintJob(fine); };
    test::SetPoints({{1, 2}});
    MNUPRINT_Action(main.link);
    const QList<RecordedCall> calls = fine.callsOf(RecordedCall::Text);
    ASSERT_EQ(calls.size(), 6);
    EXPECT_NEAR(calls[1].position.x(), 91 * 600 / 72.0, 1e-6);
    EXPECT_NEAR(calls[1].position.y(), 20 * 600 / 72.0, 1e-6);
}

TEST_F(Printout, GelColumnsTitlesAndSizes) {
    struct Case {
        int chosen;  // SPV1..SPVn
        int titles;
        int size;
        QStringList firstPage;
    } const cases[] = {
        {2, 1, 10, {"Segment@0,20", "Pixel Total@75,20", "Concent@150,20", "A1@10,30", "100.5@75,30", "1.5*@150,30",
                    "A2@10,40", "200@75,40", "2@150,40", "A3@10,50", "300@75,50", "3@150,50"}},
        {2, 0, 10, {"A1@10,20", "100.5@75,20", "1.5*@150,20", "A2@10,30", "200@75,30", "2@150,30", "A3@10,40",
                    "300@75,40", "3@150,40"}},
    };
    for (const Case& c : cases) {
        device.clear();
        test::SetThreeBands();
        SPV11 = c.titles;
        MNUPRINT_Action(main.link);
        // Without titles the first row moves up from baseline 30 to 20. The first title starts at
        // 0 but the band labels under it at 10; the other columns line up with their titles.
        EXPECT_EQ(page(0), c.firstPage);
        EXPECT_TRUE(s.messages.isEmpty());
    }

    // Seven columns keep size 10 and a step of 75; eight switch to 8 and 50.
    SPV11 = 1;
    // Eight columns at a step of 75 would put the last at 600, only 12 units from the right edge
    // of a 612 wide page; at 50 it stands at 400.
    for (int chosen : {7, 8}) {
        device.clear();
        // The choices are separate globals, so pointers let the loop turn on the first `chosen` of
        // them and turn off the rest.
        int32_t* spv[] = {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6, &SPV7, &SPV8, &SPV9, &SPV10};
        for (int k = 0; k < 10; ++k) *spv[k] = k < chosen ? 1 : 0;
        MNUPRINT_Action(main.link);
        const QList<RecordedCall> calls = texts();
        const int size = chosen == 7 ? 10 : 8;
        const int step = chosen == 7 ? 75 : 50;
        // The segment label takes index 0, so the titles fill 0 to `chosen` and the first row
        // starts at chosen + 1.
        EXPECT_EQ(calls[chosen].text, chosen == 7 ? "Seg Size" : "Seg Size %");
        EXPECT_EQ(calls[chosen].position, QPointF(step * chosen, 20));
        EXPECT_EQ(calls[chosen + 1].text, "A1");
        EXPECT_EQ(calls[chosen + 1].position, QPointF(10, 20 + size));
        for (const RecordedCall& call : calls) EXPECT_EQ(call.fontPixelSize, size);
    }
}

TEST_F(Printout, GelWinsOverPointsAndACancelledChoicePrintsNothing) {
    test::SetPoints({{1, 2}});
    test::SetThreeBands();
    QStringList captions;
    // A false answer stands for a cancelled panel. Points are loaded too, yet the gel branch is
    // taken and does not fall back to them.
    main.link.chooseGelColumns = [&](const QString& caption) {
        captions.append(caption);
        return false;
    };
    MNUPRINT_Action(main.link);
    EXPECT_EQ(captions, QStringList({"Print Gel Columns"}));
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_TRUE(s.printRequests.isEmpty());
    EXPECT_EQ(DTYPE, "GEL2D");
}

TEST_F(Printout, ACancelledChoiceOfThePdfFilePrintsNothingAndShowsNoError) {
    s.printer = nullptr;
    test::SetPoints({{1, 2}});
    s.fileAnswers.enqueue(QString());
    MNUPRINT_Action(main.link);
    EXPECT_EQ(s.messages.size(), 1);  // the notice only
    EXPECT_EQ(s.fileRequests.size(), 1);
    EXPECT_EQ(MousePointerV, 0);
}

TEST_F(Printout, APdfFileThatCannotBeWrittenShowsThePrintError) {
    s.printer = nullptr;
    test::SetPoints({{1, 2}});
    s.fileAnswers.enqueue(QStringLiteral("/nonexistent-folder/listing.pdf"));
    MNUPRINT_Action(main.link);
    ASSERT_EQ(s.messages.size(), 2);
    EXPECT_EQ(s.messages[1].text, "PLOTQUARRY Print Error...\r\rERROR (FORMMAIN.MNUPRINT.Click)");
    EXPECT_EQ(s.messages[1].code, 16);
    EXPECT_EQ(s.messages[1].title, "ERROR (FORMMAIN.MNUPRINT.Click");
    EXPECT_EQ(MousePointerV, 0);
}

// Without a printer the listing goes to a PDF file: rendered at 150 dpi its
// texts show at their places at 10 points; onto a full disk the old file
// stays and the print error shows.
TEST_F(Printout, APdfListingShowsItsTextsAndAFullDiskKeepsTheOldFile) {
    s.printer = nullptr;
    test::SetPoints({{1.5f, 2}, {-3, 0.25f}});
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listing.pdf"));
    s.fileAnswers.enqueue(path);
    MNUPRINT_Action(main.link);
    ASSERT_EQ(s.messages.size(), 1);  // the notice only
    const QImage page = RenderPdfPage(path);
    // A null image means that the page could not be rendered here; only the pixel checks are left
    // out then, and the file checks below still run.
    if (!page.isNull()) {
        // The points handed to RenderedPdfPoint are in the dots of a high resolution printer, so
        // page units are scaled by this factor first.
        const double perUnit = double(QPrinter(QPrinter::HighResolution).resolution()) / kPrintUnitsPerInch;
        const auto at = [&](double x, double y) { return RenderedPdfPoint(QPointF(x, y) * perUnit, false).toPoint(); };
        // "X:" at (91 on letter paper, 20): 10 points high above its baseline.
        const double width = PdfPrintPageSize(false).width() / perUnit;
        // The same shares of the width as on letter paper, taken from the PDF's own page size,
        // which may differ.
        const int xPlace = int(0.15 * width), yPlace = int(0.35 * width);
        EXPECT_GT(DarkPixels(page, QRect(at(xPlace, 12), at(xPlace + 12, 20))), 10);
        EXPECT_GT(DarkPixels(page, QRect(at(yPlace, 22), at(yPlace + 8, 30))), 10);  // "2"
        EXPECT_EQ(DarkPixels(page, QRect(at(xPlace + 40, 12), at(yPlace - 10, 60))), 0);  // between the columns
    }

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    s.fileAnswers.enqueue(path);
    {
        // Lives only for this block, so the full disk is over before the file is read again.
        const test::FullDisk full;
        MNUPRINT_Action(main.link);
    }
    // The notice from each of the two prints, then the error.
    ASSERT_EQ(s.messages.size(), 3);
    EXPECT_EQ(s.messages[2].text, "PLOTQUARRY Print Error...\r\rERROR (FORMMAIN.MNUPRINT.Click)");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty());
    EXPECT_EQ(MousePointerV, 0);
}

TEST_F(Printout, DecimalCommasFollowTheNumberFormat) {
    test::NumberFormat format(1);
    test::SetPoints({{1.5f, -0.25f}});
    MNUPRINT_Action(main.link);
    EXPECT_EQ(page(0).mid(3), QStringList({"1@10,30", "1,5@91,30", "-0,25@214,30"}));
}

}  // namespace
}  // namespace pq
