// The clipboard texts of the table windows: the xy table (every row, the
// clicked rows, polar data, decimal commas) and the gel results table (with
// and without the sequence column, the label column alone).
#include "common/globals_digitizer.h"
#include "common/text_signs.h"
#include "dataset/clipboard_tables.h"
#include "dataset/formclip.h"
#include "dataset/formclip2.h"
#include "main_window_double.h"
#include "platform/controls.h"
#include "test_table_windows_fixtures.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::ClickRow;
using test::NumberFormat;
using test::ScriptedServices;

// DTYPE chooses between copying ("XY") and viewing ("XYV"), so it is set before the window is
// asked for and shown. DHV2 is 1 while this table is open, and the tests read 0 from it after a
// close. Take a new reference for every opening: exists() is false once the window has closed.
FORMCLIP& OpenXyTable(const char* dtype) {
    DTYPE = QString::fromLatin1(dtype);
    DHV2 = 1;
    FORMCLIP& w = FORMCLIP::instance();
    w.Show();
    return w;
}

// The gel counterpart takes "GEL2D" for copying and "GEL2DV" for viewing. DHV2 is 2 here rather
// than 1, and a finished copy sets it back to 0.
FORMCLIP2& OpenGelTable(const char* dtype) {
    DTYPE = QString::fromLatin1(dtype);
    DHV2 = 2;
    FORMCLIP2& w = FORMCLIP2::instance();
    w.Show();
    return w;
}

// A row is the point number, x and y with tabs between them. Line feeds stand between rows, with
// none after the last. Very small and very large values take the exponent form with a sign and two
// digits, as 1E-07 and 1E+10 show.
const QString kFivePoints = QStringLiteral("1\t1.5\t2\n2\t-3\t0.25\n3\t1E-07\t1E+10\n4\t4\t5\n5\t6\t7");

// These floats are the source of kFivePoints and of the decimal comma text in the polar test, so a
// changed value must be changed in all three places.
void SetFivePoints() { test::SetPoints({{1.5f, 2}, {-3, 0.25f}, {1e-7f, 1e10f}, {4, 5}, {6, 7}}); }

TEST(XyClipboardTable, CopyAllTakesEveryRowAndClosesTheWindow) {
    test::StartWithNoData();
    ScriptedServices s;
    SetFivePoints();
    FORMCLIP& w = OpenXyTable("XY");
    EXPECT_EQ(test::Column(w.Grid1(), 1), QStringList({"1.5", "-3", "1E-07", "4", "6"}));
    // No row has been clicked, so the button still copies the whole table.
    w.Command1()->click();
    EXPECT_EQ(s.clipboard, kFivePoints);
    EXPECT_EQ(DHV2, 0);
    EXPECT_FALSE(FORMCLIP::exists());
}

TEST(XyClipboardTable, ClickedRowsKeepTheirPointNumbers) {
    test::StartWithNoData();
    ScriptedServices s;
    SetFivePoints();
    FORMCLIP& w = OpenXyTable("XY");
    // Grid rows count from 0, so row 4 is point 5 and row 1 is point 2. The plain click replaces
    // the opening selection, and the Control click adds to it.
    ClickRow(w.Grid1(), 4);
    ClickRow(w.Grid1(), 1, Qt::ControlModifier);
    EXPECT_EQ(w.Command1()->text(), "Copy");
    w.Command1()->click();
    // Point 5 was clicked first, yet point 2 leads: the text follows table order. The numbers stay
    // 2 and 5 and are not counted again from 1.
    EXPECT_EQ(s.clipboard, "2\t-3\t0.25\n5\t6\t7");
}

TEST(XyClipboardTable, HeadingPressSelectsEveryRowAgainAndNeverSorts) {
    test::StartWithNoData();
    ScriptedServices s;
    SetFivePoints();
    FORMCLIP& w = OpenXyTable("XY");
    // Narrowing the selection to one row first gives the heading press something to undo.
    ClickRow(w.Grid1(), 2);
    test::ClickHeading(w.Grid1(), 1);
    EXPECT_EQ(w.Command1()->text(), "Copy All");
    // An ascending sort on the pressed x column would give 2, 3, 1, 4, 5, because -3 and 1E-07 are
    // smaller than 1.5.
    EXPECT_EQ(test::Column(w.Grid1(), 0), QStringList({"1", "2", "3", "4", "5"}));
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(w.Grid1()->Selected(r)) << r;
    w.Command1()->click();
    EXPECT_EQ(s.clipboard, kFivePoints);
}

TEST(XyClipboardTable, NoRowSelectedCopiesAnEmptyText) {
    test::StartWithNoData();
    ScriptedServices s;
    // The old text tells a copy that writes an empty string apart from one that leaves the
    // clipboard alone.
    s.clipboard = "before";
    SetFivePoints();
    FORMCLIP& w = OpenXyTable("XY");
    ClickRow(w.Grid1(), 2);
    ClickRow(w.Grid1(), 2, Qt::ControlModifier);  // deselects it again
    w.Command1()->click();
    EXPECT_EQ(s.clipboard, "");

    // The table takes its row count from NUM, so 0 empties it although the arrays still hold five
    // points. Copying then writes an empty text and closes the window as usual.
    NUM = 0;
    s.clipboard = "before";
    FORMCLIP& empty = OpenXyTable("XY");
    EXPECT_EQ(empty.Grid1()->ListCount(), 0);
    empty.Command1()->click();
    EXPECT_EQ(s.clipboard, "");
    EXPECT_FALSE(FORMCLIP::exists());
}

TEST(XyClipboardTable, CancelLeavesTheClipboardAlone) {
    test::StartWithNoData();
    ScriptedServices s;
    s.clipboard = "before";
    SetFivePoints();
    FORMCLIP& w = OpenXyTable("XY");
    ClickRow(w.Grid1(), 2);
    // Escape works as Cancel: a row is selected, yet nothing reaches the clipboard and DHV2 still
    // returns to 0.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(s.clipboard, "before");
    EXPECT_EQ(DHV2, 0);
    EXPECT_FALSE(FORMCLIP::exists());
}

TEST(XyClipboardTable, PolarDataAndDecimalCommas) {
    test::StartWithNoData();
    // With numfor 1 the decimal sign is a comma. With pr 1 angles are in degrees, with 2 in
    // radians. The point (1, 1) has radius 1.4142135 and angle 45 or 0.7853982.
    struct Case {
        int numfor;
        int pr;
        QString text;
    } const cases[] = {
        {0, 1, "1\t1\t90\n2\t1.4142135\t45"},
        {0, 2, "1\t1\t1.5707964\n2\t1.4142135\t0.7853982"},
        {1, 1, "1\t1\t90\n2\t1,4142135\t45"},
    };
    for (const Case& c : cases) {
        ScriptedServices s;
        NumberFormat format(c.numfor);
        test::SetPoints({{0, 1}, {1, 1}});
        // This flag makes the data polar. The stored points stay x and y, and the table works out
        // r and the angle from them.
        THETAT(7) = 1;
        PR = c.pr;
        FORMCLIP& w = OpenXyTable("XY");
        EXPECT_EQ(test::Headings(w.Grid1()), QStringList({"N:", "r:", ThetaSign + ":"}));
        EXPECT_EQ(w.windowTitle(), "Copy (r, " + ThetaSign + ") Data to Clipboard");
        w.Command1()->click();
        EXPECT_EQ(s.clipboard, c.text) << c.numfor << " " << c.pr;
    }
    ScriptedServices s;
    NumberFormat format(1);
    SetFivePoints();
    OpenXyTable("XY").Command1()->click();
    // Only values with a decimal sign differ from kFivePoints: 1.5 becomes 1,5 and 0.25 becomes
    // 0,25, while 1E-07 has none to change.
    EXPECT_EQ(s.clipboard, "1\t1,5\t2\n2\t-3\t0,25\n3\t1E-07\t1E+10\n4\t4\t5\n5\t6\t7");
}

TEST(XyClipboardTable, ViewModeShowsOnlyCancelButCommandCStillCopies) {
    test::StartWithNoData();
    ScriptedServices s;
    SetFivePoints();
    FORMCLIP& w = OpenXyTable("XYV");
    EXPECT_EQ(w.windowTitle(), "View (x,y) Data");
    EXPECT_FALSE(w.Command1()->isVisibleTo(&w));
    EXPECT_EQ(w.Command2()->geometry().top(), 16);
    // With the copy button hidden, Return must neither copy nor close the window.
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_TRUE(FORMCLIP::exists());
    ClickRow(w.Grid1(), 1);
    ClickRow(w.Grid1(), 3, Qt::ControlModifier);  // one row at a time here
    // The scripted modifier state is set as well as the modifier carried by the key event.
    s.modifiers = Qt::ControlModifier;
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    // The Control click replaced row 1 with row 3 instead of adding it, so point 4 is copied
    // alone.
    EXPECT_EQ(s.clipboard, "4\t4\t5");
    EXPECT_FALSE(FORMCLIP::exists());
}

TEST(XyClipboardTable, ThirtyThousandPointsFillAndCopyQuickly) {
    test::StartWithNoData();
    ScriptedServices s;
    NUM = 30000;
    for (int i = 1; i <= NUM; ++i) {
        XTT(i) = static_cast<float>(i);
        YTT(i) = 0.5f;
    }
    THETAT(7) = 0;
    FORMCLIP& w = OpenXyTable("XY");
    EXPECT_EQ(w.Grid1()->ListCount(), 30000);
    w.Command1()->click();
    // 30000 rows need 29999 line feeds, since the last row has none after it.
    EXPECT_EQ(s.clipboard.count(QChar(10)), 29999);  // rows end as this platform's clipboard text does
    EXPECT_FALSE(s.clipboard.contains(QChar(13)));
    EXPECT_TRUE(s.clipboard.endsWith("30000\t30000\t0.5"));
}

// ---- Gel results ----

const QString kHeading = QStringLiteral("Segment\tPixel Total\tConcentration");

TEST(GelClipboardTable, CopyAllWithAndWithoutASequence) {
    test::StartWithNoData();
    // An empty sequence drops the whole Sequence column, heading included. Otherwise the sequence
    // stands in the first band's row, and the later rows keep an empty last cell, hence their
    // closing tab.
    struct Case {
        QString sequence;
        QString text;
    } const cases[] = {
        {"", kHeading + "\nA1\t100.5\t1.5*\nA2\t200\t2\nA3\t300\t3"},
        {"ACGT", kHeading + "\tSequence\nA1\t100.5\t1.5*\tACGT\nA2\t200\t2\t\nA3\t300\t3\t"},
    };
    for (const Case& c : cases) {
        ScriptedServices s;
        test::SetThreeBands();
        SEQLAB(10) = c.sequence;
        FORMCLIP2& w = OpenGelTable("GEL2D");
        w.Command1()->click();
        EXPECT_EQ(s.clipboard, c.text);
        EXPECT_EQ(DTOTAL, 3.0f);
        EXPECT_EQ(DHV2, 0);
        EXPECT_FALSE(FORMCLIP2::exists());
    }
}

TEST(GelClipboardTable, CopyTakesTheSelectedRowsInTableOrder) {
    test::StartWithNoData();
    ScriptedServices s;
    test::SetThreeBands();
    FORMCLIP2& w = OpenGelTable("GEL2D");
    ClickRow(w.Grid1(), 2);
    // Row 0 is clicked after row 2 but is copied before it.
    ClickRow(w.Grid1(), 0, Qt::ControlModifier);
    w.Command1()->click();
    EXPECT_EQ(s.clipboard, kHeading + "\nA1\t100.5\t1.5*\nA3\t300\t3");

    FORMCLIP2& none = OpenGelTable("GEL2D");
    ClickRow(none.Grid1(), 1);
    ClickRow(none.Grid1(), 1, Qt::ControlModifier);
    none.Command1()->click();
    // The heading line is written even with no row selected, whereas the xy table gives an empty
    // text in that case.
    EXPECT_EQ(s.clipboard, kHeading);
}

TEST(GelClipboardTable, LabelColumnAloneAndDecimalCommas) {
    test::StartWithNoData();
    ScriptedServices s;
    test::SetThreeBands();
    // SPV1 switches Pixel Total and SPV2 Concentration. With both at 0 the label column remains,
    // followed by the sequence if there is one.
    SPV1 = SPV2 = 0;
    SEQLAB(10) = "GATC";
    OpenGelTable("GEL2D").Command1()->click();
    EXPECT_EQ(s.clipboard, "Segment\tSequence\nA1\tGATC\nA2\t\nA3\t");
    // The copy above closed its window, so the next opening builds its columns from the changed
    // globals.
    SEQLAB(10).clear();
    OpenGelTable("GEL2D").Command1()->click();
    EXPECT_EQ(s.clipboard, "Segment\nA1\nA2\nA3");

    NumberFormat format(1);
    SPV2 = 1;
    OpenGelTable("GEL2D").Command1()->click();
    EXPECT_EQ(s.clipboard, "Segment\tConcentration\nA1\t1,5*\nA2\t2\nA3\t3");
}

TEST(GelClipboardTable, ViewModeCopiesTheOneSelectedRow) {
    test::StartWithNoData();
    ScriptedServices s;
    test::SetThreeBands();
    FORMCLIP2& w = OpenGelTable("GEL2DV");
    EXPECT_EQ(w.windowTitle(), "View Gel Data");
    EXPECT_FALSE(w.Command1()->isVisibleTo(&w));
    test::ClickHeading(w.Grid1(), 0);  // selects nothing in view mode
    EXPECT_EQ(w.Grid1()->ListIndex(), -1);
    ClickRow(w.Grid1(), 1);
    s.modifiers = Qt::ControlModifier;
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    // The heading goes along with a single row in view mode too.
    EXPECT_EQ(s.clipboard, kHeading + "\nA2\t200\t2");
}

TEST(GelResultsTable, ColumnsAndWidthsFollowTheChoice) {
    test::StartWithNoData();
    // The column count is the label, plus the chosen columns, plus one for a sequence: 10 chosen
    // with a sequence make 1 + 10 + 1 = 12. A lone label column has no width list.
    struct Case {
        int chosen;  // SPV1..SPVn
        bool sequence;
        int columns;
        QString widths;
    } const cases[] = {
        {0, false, 1, ""},
        {0, true, 2, "150,250"},
        {1, false, 2, "200,200"},
        {1, true, 3, "100,100,250"},
        {2, false, 3, "100,150,150"},
        {3, false, 4, "100,100,100,100"},
        {10, false, 11, "100,100,100,100,100,100,100,100,100,100,100"},
        {10, true, 12, "100,100,100,100,100,100,100,100,100,100,100,250"},
    };
    int32_t* spv[] = {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6, &SPV7, &SPV8, &SPV9, &SPV10};
    for (const Case& c : cases) {
        ScriptedServices s;
        test::SetThreeBands();
        // All ten switches are written for every case, so none stays on from the case before. With
        // chosen at 3, SPV1 to SPV3 become 1 and the rest 0.
        for (int k = 0; k < 10; ++k) *spv[k] = k < c.chosen ? 1 : 0;
        SEQLAB(10) = c.sequence ? "AC" : "";
        FORMCLIP2& w = OpenGelTable("GEL2D");
        SCOPED_TRACE(c.widths.toStdString());
        EXPECT_EQ(w.Grid1()->ColumnCount(), c.columns);
        EXPECT_EQ(w.Grid1()->ColumnWidths(), c.widths);
        if (c.sequence) {
            EXPECT_EQ(w.Grid1()->Heading(c.columns - 1), "Sequence");
            EXPECT_EQ(w.Grid1()->Cell(0, c.columns - 1), "AC");
            // Its 250 pixels, less the little a heading too wide for its own column borrows.
            EXPECT_GE(w.Grid1()->columnWidth(c.columns - 1), 240);
            EXPECT_LE(w.Grid1()->columnWidth(c.columns - 1), 250);
        }
        // Cancel ends this opening, so the next case lays out its own columns.
        w.Command2()->click();
    }
    SPV1 = SPV2 = SPV3 = SPV4 = SPV5 = SPV6 = SPV7 = SPV8 = SPV9 = SPV10 = 1;
    SEQLAB(10).clear();
    // The headings are checked on the table itself, without a window: the label first, then the
    // columns of SPV1 to SPV10 in that order.
    EXPECT_EQ(MakeGelResultsTable().headings,
              QStringList({"Segment", "Pixel Total", "Concentration", "Y Position", "Rel Mobility", "Mol Weight",
                           "Pixel Total %", "Segment Size", "Segment Size %", "Maximum Pixel", "Average Pixel"}));
}

}  // namespace
}  // namespace pq
