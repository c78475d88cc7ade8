// Pasting (x,y) data: how clipboard text becomes rows, and the paste
// window's two presses, its refusals and Cancel.
#include "dataset/formpaste.h"
#include "dataset/paste_parser.h"
#include "dataset/table_commands.h"
#include "main_window_double.h"
#include "platform/controls.h"
#include "test_table_windows_fixtures.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::MainWindowDouble;
using test::ScriptedServices;

// Holds the three texts of a PasteRow without its end position, so that expected and actual rows
// can be compared with ==.
struct Row {
    QString number, x, y;
    bool operator==(const Row&) const = default;
};

// Lets a failed comparison print a row as (1|0.5|2) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "(" << r.number.toStdString() << "|" << r.x.toStdString() << "|" << r.y.toStdString() << ")";
}

TEST(PasteReading, RowsFromClipboardText) {
    // A leading whole number from 1 upward is dropped as a point number when tabs separate more
    // than two columns, and the rows are numbered anew: 7 and 9 become 1 and 2. A first column
    // such as 0, -1, 01 or 1.0 does not count as one. Blank lines are skipped, and CR, LF and CR
    // LF all end a line.
    struct Case {
        QString text;
        // Rows read before a refused line stay in the result. The values are kept as text, so " 7
        // " keeps its spaces.
        QList<Row> rows;
        // Set for text that is not numeric, such as 1;2 or a letter. A line of numbers that do not
        // form one pair is reported through noPairLine instead.
        bool invalid = false;
        int noPairLine = 0;  // the line named as holding no pair
        // The quoted line is cut after 60 characters and closed with an ellipsis: a tab and 70
        // sevens come back as the tab, 59 sevens and the sign.
        QString noPairText = {};
        // With 1 the comma is a decimal sign, so 0,0863 is one number and holds no pair; with 0 it
        // is the pair 0 and 0863.
        int numfor = 0;
    } const cases[] = {
        {"1\t0.5\t2\r2\t1.5\t3", {{"1", "0.5", "2"}, {"2", "1.5", "3"}}},
        {"7\t0.5\t2\r9\t1.5\t3", {{"1", "0.5", "2"}, {"2", "1.5", "3"}}},
        {"0.5\t2\r1.5\t3", {{"1", "0.5", "2"}, {"2", "1.5", "3"}}},
        {"1\t2\t3\t4", {{"1", "3", "4"}}},
        // Only a point's number, as the xy clipboard table writes it, is
        // dropped: x, y and error columns hold no pair.
        {"0.5\t2\t0.1\r1.5\t3\t0.2", {}, false, 1, "0.5\t2\t0.1"},
        {"12\t0.5\t2\r13\t1.5\t3\r0\t2\t3", {{"1", "0.5", "2"}, {"2", "1.5", "3"}}, false, 3, "0\t2\t3"},
        {"-1\t0.5\t2", {}, false, 1, "-1\t0.5\t2"},
        {"01\t0.5\t2", {}, false, 1, "01\t0.5\t2"},
        {"1.0\t0.5\t2", {}, false, 1, "1.0\t0.5\t2"},
        // A refused line is quoted as it stands, but for its line end.
        {" 1\t0.5\t2", {}, false, 1, " 1\t0.5\t2"},
        {"\t0.5\t2", {}, false, 1, "\t0.5\t2"},
        {"1\t2\r  5\r\n3\t4", {{"1", "1", "2"}}, false, 2, "  5"},
        {"\t" + QString(70, u'7'), {}, false, 1, "\t" + QString(59, u'7') + QChar(0x2026)},
        {"0.5\t2\t0.1\t7", {}, false, 1, "0.5\t2\t0.1\t7"},
        {"1 2", {{"1", "1", "2"}}},
        {"0,0.0863\r1,-0.5E1", {{"1", "0", "0.0863"}, {"2", "1", "-0.5E1"}}},
        {"0 1\r  0.5   -2E3 \r1 2 3\r7", {{"1", "0", "1"}, {"2", "0.5", "-2E3"}}, false, 3, "1 2 3"},
        {"5", {}, false, 1, "5"},
        {"1\t2\r7 ", {{"1", "1", "2"}}, false, 2, "7 "},
        {"1\t2 3\r4 5", {}, false, 1, "1\t2 3"},
        {"1,2,3", {}, false, 1, "1,2,3"},
        {"0,1\r1,2,300", {{"1", "0", "1"}}, false, 2, "1,2,300"},
        {"1\t\t2", {}, false, 1, "1\t\t2"},
        {"1\t", {}, false, 1, "1\t"},
        {"1 -", {}, false, 1, "1 -"},
        {"1\t2\r+1,5\t 7 ", {{"1", "1", "2"}}, false, 2, "+1,5\t 7 "},
        {"1\t2\r", {{"1", "1", "2"}}},
        {"\r1\t2", {{"1", "1", "2"}}},
        {"1\t2\r\r \t \r3\t4", {{"1", "1", "2"}, {"2", "3", "4"}}},
        {"1\t2\n3\t4\n", {{"1", "1", "2"}, {"2", "3", "4"}}},
        {"1\t2\r\n3\t4\r\n", {{"1", "1", "2"}, {"2", "3", "4"}}},
        {"1.5E-3\t-2e+4\r-1\t 7 ", {{"1", "1.5E-3", "-2e+4"}, {"2", "-1", " 7 "}}},
        {"1\t1E39", {}, false, 1, "1\t1E39"},
        {"", {}},
        {"1\t2\rx\t3", {{"1", "1", "2"}}, true},
        {"1;2", {}, true},
        {"1\t2\r3\tf", {{"1", "1", "2"}}, true},
        // With the decimal comma the "," is the decimal sign, never a delimiter.
        {"0,5 0,32573506\r1\t0,5\r+1,5\t 7 ", {{"1", "0,5", "0,32573506"}, {"2", "1", "0,5"}, {"3", "+1,5", " 7 "}},
         false, 0, {}, 1},
        {"3\t0,5\t2\r4\t1,25\t3", {{"1", "0,5", "2"}, {"2", "1,25", "3"}}, false, 0, {}, 1},
        {"0,5\t2\t0,1", {}, false, 1, "0,5\t2\t0,1", 1},
        {"0,0863", {}, false, 1, "0,0863", 1},
        {"0,5 1 2,5", {}, false, 1, "0,5 1 2,5", 1},
    };
    for (const Case& c : cases) {
        // Sets the NUMFOR that the next line passes on, so it must come before the reading.
        test::NumberFormat format(c.numfor);
        const PasteReading reading = ReadPasteText(c.text, NUMFOR);
        QList<Row> rows;
        for (const PasteRow& r : reading.rows) rows.append({r.number, r.x, r.y});
        EXPECT_EQ(rows, c.rows) << c.text.toStdString();
        EXPECT_EQ(reading.invalid, c.invalid) << c.text.toStdString();
        EXPECT_EQ(reading.noPairLine, c.noPairLine) << c.text.toStdString();
        EXPECT_EQ(reading.noPairText, c.noPairText) << c.text.toStdString();
    }
}

// Runs every test against one polar point (9, 9), DINDEX 3 and PEXIT N. A stored paste changes all
// of these, so ExpectDataUntouched notices even a partial store.
class PasteWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::StartWithNoData();
        test::SetPoints({{9, 9}});
        DINDEX = 3;
        THETAT(7) = 1;
        PEXIT = "N";
    }
    // Goes through the menu command, so its effects on DHV2 and the menus are covered too.
    FORMPASTE& Open() {
        MNUPASTE_Action(main.link);
        return FORMPASTE::instance();
    }
    void ExpectDataUntouched() {
        EXPECT_EQ(NUM, 1);
        EXPECT_EQ(XTT(1), 9.0f);
        EXPECT_EQ(DINDEX, 3);
        EXPECT_EQ(THETAT(7), 1.0f);
        EXPECT_EQ(PEXIT, "N");
    }
    ScriptedServices s;
    MainWindowDouble main;
};

TEST_F(PasteWindow, FirstPressReadsSecondPressStores) {
    s.clipboard = "1\t0.5\t2\r2\t1.5\t3";
    FORMPASTE& w = Open();
    EXPECT_EQ(DHV2, 3);
    EXPECT_EQ(main.menuChecks, 1);
    EXPECT_EQ(w.windowTitle(), "Paste (x,y) Data from Clipboard");
    EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(72 + 81, 65 + 89));  // halves rounded
    w.Command1()->click();
    // The first press only fills the grid; the new button text shows that the next press will
    // store.
    EXPECT_EQ(w.Command1()->text(), "OK");
    EXPECT_EQ(test::Column(w.Grid1(), 0), QStringList({"1", "2"}));
    EXPECT_EQ(test::Column(w.Grid1(), 1), QStringList({"0.5", "1.5"}));
    EXPECT_EQ(test::Column(w.Grid1(), 2), QStringList({"2", "3"}));
    ExpectDataUntouched();
    // The second press stores the rows, replaces the gel results, ends the polar setting, marks
    // the data as unsaved and closes the window.
    w.Command1()->click();
    EXPECT_EQ(NUM, 2);
    EXPECT_EQ(XTT(1), 0.5f);
    EXPECT_EQ(YTT(2), 3.0f);
    EXPECT_EQ(DINDEX, 0);
    EXPECT_EQ(THETAT(7), 0.0f);
    EXPECT_EQ(PEXIT, "Y");
    EXPECT_EQ(DHV2, 0);
    EXPECT_FALSE(FORMPASTE::exists());
    EXPECT_TRUE(s.messages.isEmpty());
}

TEST_F(PasteWindow, CommandVReadsAndStoresLikeTheButton) {
    // The space after the 6 does no harm: x is stored as 6.
    s.clipboard = "4\t5\n6 \t7\n";  // LF line ends, as other programs write them
    s.modifiers = Qt::ControlModifier;
    FORMPASTE& w = Open();
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.Command1()->text(), "OK");
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(NUM, 2);
    EXPECT_EQ(XTT(2), 6.0f);
    EXPECT_EQ(YTT(2), 7.0f);
}

TEST_F(PasteWindow, RefusedReadingsCloseTheWindowAndKeepTheData) {
    struct Case {
        QString clipboard;
        QString message;
    } const cases[] = {
        {QString(), "Unable to Paste...\r\r(Text Clipboard Empty)"},
        {"1\t2\r3;4", "Invalid Clipboard Data - Paste Discountinued...\r\r(Non Numerical Text Present in Clipboard)"},
        {"x", "Invalid Clipboard Data - Paste Discountinued...\r\r(Non Numerical Text Present in Clipboard)"},
    };
    for (const Case& c : cases) {
        // The services live as long as the test, so the messages of the case before must go first.
        s.messages.clear();
        s.clipboard = c.clipboard;
        FORMPASTE& w = Open();
        // One press is enough here. Even when the first row is good, as in the second case, a
        // later bad one refuses the whole text.
        w.Command1()->click();
        ASSERT_EQ(s.messages.size(), 1);
        EXPECT_EQ(s.messages[0].text, c.message);
        EXPECT_EQ(s.messages[0].code, 48);
        EXPECT_EQ(s.messages[0].title, "Paste (x,y) Data");
        EXPECT_FALSE(FORMPASTE::exists());
        EXPECT_EQ(DHV2, 0);
        ExpectDataUntouched();
    }
}

TEST_F(PasteWindow, MoreRowsThanTheDataSetHoldsAreRefused) {
    QString text;
    // Counting from 0 up to and including MNUM gives 30001 rows, one too many.
    for (int i = 0; i <= MNUM; ++i) text += "1\t2\r";
    s.clipboard = text;
    Open().Command1()->click();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, "Unable to Paste...\r\r(More Than 30000 Points in Clipboard)");
    ExpectDataUntouched();

    s.messages.clear();
    // A row is four characters long, so this removes exactly one and leaves 30000, the largest
    // paste accepted.
    text.chop(4);
    s.clipboard = text;
    FORMPASTE& w = Open();
    w.Command1()->click();
    w.Command1()->click();
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_EQ(NUM, 30000);
    EXPECT_EQ(YTT(30000), 2.0f);
}

TEST_F(PasteWindow, MillionsOfRowsAreRefusedWithoutReadingThemAll) {
    s.clipboard = QStringLiteral("1\t2\r").repeated(2'000'000);
    s.modifiers = Qt::ControlModifier;
    FORMPASTE& w = Open();
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    // The reading stops at the row past the limit: the rest is never read.
    const PasteReading reading = ReadPasteText(s.clipboard, 0, 30000);
    // One row past the limit is kept, which lets a caller tell too many rows from exactly 30000.
    EXPECT_EQ(reading.rows.size(), 30001);
    // The end position counts the line end as well: 30001 rows of four characters make 120004 of
    // the eight million.
    EXPECT_EQ(reading.rows.last().end, 30001 * 4);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, "Unable to Paste...\r\r(More Than 30000 Points in Clipboard)");
    EXPECT_FALSE(FORMPASTE::exists());
    ExpectDataUntouched();
}

TEST_F(PasteWindow, CancelStopsAReadingOrClosesWithoutStoring) {
    s.clipboard = "1\t2\r3\t4\r5\t6";
    // Queued before the press, because click() does not return until the reading is over. Cancel
    // then arrives in the middle of it, and the window is looked up only at that moment.
    test::ActLater(0, [] { FORMPASTE::instance().Command2()->click(); });
    Open().Command1()->click();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, "Process Interrupted by User...\r\r(Paste Discontinued)");
    EXPECT_FALSE(FORMPASTE::exists());
    ExpectDataUntouched();

    s.messages.clear();
    FORMPASTE& w = Open();
    w.Command1()->click();
    // The reading is complete here, so Escape closes the window without the interruption message
    // and the rows shown are dropped.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(FORMPASTE::exists());
    EXPECT_TRUE(s.messages.isEmpty());
    ExpectDataUntouched();
}

}  // namespace
}  // namespace pq
