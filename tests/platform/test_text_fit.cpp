// Texts that fit: the layouts were drawn for Arial's widths, so where Arial
// is missing its metric-compatible stand-in is taken, by the start-up's font
// rule and by the controls' sans font alike; captions set while the program
// runs are broken or drawn smaller where they would not fit, and list box
// columns share their room so that every text shows.
#include "platform/controls.h"
#include "platform/listbox.h"
#include "support/layout_check.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QRadioButton>
#include <QScrollBar>
#include <QFontInfo>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

namespace pq {
namespace {

bool ArialInstalled() { return QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive); }

TEST(TextFit, AMissingArialIsAnsweredByItsMetricCompatibleStandIn) {
    if (ArialInstalled()) GTEST_SKIP() << "Arial itself is installed";
    // The stand-in must be there for the windows' captions to fit.
    EXPECT_EQ(MetricCompatibleFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(MetricCompatibleFamily("Times New Roman"), "Liberation Serif");
    // A family drawn in place of a name without the same widths is no answer.
    EXPECT_EQ(MetricCompatibleFamily("No Such Family"), "");

    struct Case {
        QStringList installed;
        QString wanted;
        QString found;
    };
    const Case cases[] = {
        {{"DejaVu Sans", "arial"}, "ARIAL", "arial"},  // the name itself, as listed
        {{"DejaVu Sans", "Liberation Sans"}, "ARIAL", "Liberation Sans"},
        {{"Liberation Sans"}, "TIMES NEW ROMAN", ""},  // not the serif's stand-in
        {{"DejaVu Sans"}, "ARIAL", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstalledFontFamily(c.installed, c.wanted), c.found) << c.installed.join(',').toStdString();
}

TEST(TextFit, TheSystemFontsAreDrawnWithArialsWidths) {
    const QString family = ArialInstalled() ? QStringLiteral("Arial") : QStringLiteral("Liberation Sans");
    for (const char* name : {"System", "SmallSystem", "SystemSmall", ""}) {
        const QFont font = ProgramFont(name, 12);
        EXPECT_EQ(QFontInfo(font).family(), family) << name;
        EXPECT_EQ(font.pixelSize(), 12);
    }
    EXPECT_EQ(QFontInfo(ProgramFont("Arial", 10, true)).family(), family);
    EXPECT_TRUE(ProgramFont("Arial", 10, true).bold());
}

TEST(TextFit, APushButtonsCaptionShrinksOnlyAsFarAsItMust) {
    // The gel window's main button, 79 x 45 at 12 pixels, through its captions.
    PushButton button;
    button.setFont(ProgramFont("System", 12));
    button.resize(79, 45);
    struct Case {
        QString caption;
        bool smaller;
    };
    const Case cases[] = {
        {"Digitize", false},
        {"Segment 14 of 24\r100% Complete", true},
        {"Lane 10 of 24\r\n100% Prepared", true},
    };
    QStyleOptionButton option;
    option.initFrom(&button);
    const QSize room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).size();
    for (const Case& c : cases) {
        button.setText(c.caption);
        const QFont font = button.CaptionFont();
        EXPECT_EQ(font.family(), button.font().family());
        EXPECT_EQ(font.pixelSize() < 12, c.smaller) << c.caption.toStdString();
        EXPECT_GE(font.pixelSize(), 12 - kMostShrink);
        // Its lines, one at each CR, fit the button.
        EXPECT_TRUE(TextFits(font, button.text(), room)) << c.caption.toStdString();
        if (c.smaller) {
            QFont larger = font;
            larger.setPixelSize(font.pixelSize() + 1);
            EXPECT_FALSE(TextFits(larger, button.text(), room)) << c.caption.toStdString();
        }
    }
}

TEST(TextFit, ACheckBoxOrRadioCaptionTooWideForOneLineTakesTwoWhereTheyFit) {
    // The digitizer's turbo check box, 78 x 22 at 9 pixels.
    CheckBox box;
    RadioButton radio;
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(&box), static_cast<QAbstractButton*>(&radio)}) {
        b->setFont(ProgramFont("System", 9));
        b->setText("Turbo Mode (disp on/off)");
    }
    struct Case {
        QSize size;
        QString drawn;
    };
    const Case cases[] = {
        {{78, 22}, "Turbo Mode\n(disp on/off)"},
        {{200, 22}, "Turbo Mode (disp on/off)"},
        {{78, 12}, "Turbo Mode (disp on/off)"},  // no room for a second line: left as it is
    };
    for (const Case& c : cases) {
        box.resize(c.size);
        radio.resize(c.size);
        EXPECT_EQ(box.DrawnCaption(), c.drawn) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(radio.DrawnCaption(), c.drawn) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(box.text(), "Turbo Mode (disp on/off)");
    }
}

TEST(TextFit, AFieldsTextTooWideIsDrawnSmallerAndBackAtItsSizeWhenItFits) {
    // A reference field 34 pixels wide at 12 pixels.
    TextField field;
    field.setFont(ProgramFont("System", 12));
    field.resize(34, 20);
    struct Case {
        QString text;
        bool smaller;
    };
    // The second text fits at 11 pixels and no larger; the last at no size.
    const Case cases[] = {{"10", false}, {"10\u00B711", true}, {"10", false}, {"1000\u00B71000", false}};
    for (const Case& c : cases) {
        field.setText(c.text);
        const int size = field.font().pixelSize();
        EXPECT_EQ(size < 12, c.smaller) << c.text.toStdString();
        EXPECT_GE(size, 12 - kMostShrink);
        EXPECT_EQ(field.font().family(), ProgramFont("System", 12).family());
    }
}

TEST(TextFit, ColumnsLendTheRoomTheirTextsLeaveToAColumnWhoseTextNeedsIt) {
    struct Case {
        QList<int> widths, needs;
        int available;
        QList<int> fitted;
    };
    const Case cases[] = {
        {{30, 40, 40}, {40, 20, 20}, 110, {40, 30, 40}},  // from the widest spare room first
        {{30, 25}, {40, 20}, 55, {35, 20}},               // as far as there is room to spare
        {{30, 20}, {40, 25}, 50, {30, 20}},               // none to spare
        {{30, 40}, {10, 0}, 70, {30, 40}},                // every text fits: the widths as given
        {{30, 40, 10}, {45, 10, 20}, 80, {45, 15, 20}},   // two columns short
        {{30, 40}, {10, 0}, 60, {30, 30}},                // wider than the room: narrowed to it
        {{30, 40}, {30, 40}, 60, {30, 40}},               // but never below the texts
        {{30, 40}, {10, 0}, -1, {30, 40}},                // columns meant to scroll
    };
    for (const Case& c : cases) EXPECT_EQ(ColumnWidthsForTexts(c.widths, c.needs, c.available), c.fitted);
}

TEST(TextFit, AListBoxShowsEveryHeadingAndCellBesideItsScrollBar) {
    // The gel window's positions table holding a large clone grid.
    QWidget window;
    window.setObjectName("window");
    auto* list = new ListBox(&window);
    list->setObjectName("Grid1");
    list->setFont(ProgramFont("SmallSystem", 9));
    list->setGeometry(0, 0, 189, 120);
    list->SetColumnCount(5);
    list->SetHasHeading(true);
    list->SetColumnWidths("17%,22%,22%,21%,21%");
    const char* headings[] = {" ", "Left", "Top", "Wth", "Hgt"};
    for (int c = 0; c < 5; ++c) list->SetHeading(c, headings[c]);
    for (int r = 1; r <= 12; ++r)
        for (int k = 1; k <= 10; ++k)
            list->AddRow({QString("%1\u00B7%2").arg(k).arg(r), "1024", "768", "25", "40"});
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    test::ExpectCaptionsFit(window);
    int total = 0;
    for (int c = 0; c < 5; ++c) total += list->columnWidth(c);
    EXPECT_LE(total, list->viewport()->width());
    EXPECT_GE(total, list->viewport()->width() - 5);

    // Cleared, the labels' column gives back what it borrowed.
    const int crowded = list->columnWidth(0);
    list->DeleteAllRows();
    QCoreApplication::processEvents();
    EXPECT_LT(list->columnWidth(0), crowded);
    total = 0;
    for (int c = 0; c < 5; ++c) total += list->columnWidth(c);
    EXPECT_EQ(total, list->viewport()->width());
}

TEST(TextFit, AListBoxsColumnsHoldTheirTextsAsEachCellMeasuresThemWhateverItsFont) {
    // Three narrow columns that take from the last the room their texts need:
    // each as wide as its widest text, measured cell by cell.
    QWidget window;
    window.setObjectName("window");
    auto* list = new ListBox(&window);
    list->setObjectName("Grid1");
    list->setGeometry(0, 0, 400, 120);
    list->SetColumnCount(4);
    list->SetHasHeading(true);
    const char* headings[] = {"", "x", "y", "Name"};
    for (int c = 0; c < 4; ++c) list->SetHeading(c, headings[c]);
    // Values a table repeats, pairs that close up ("11", "AV"), glyphs
    // overhanging their advance ("f", "ff"), spaces around a value, signs.
    const QStringList rows[] = {
        {"1", "11", "1.5"}, {"11", "1111", "-0.25"}, {"f", "ff", "1E+07"}, {"AV", "Wf", "12 "},
        {" 7", "\u03B8", "2\u00B71"}, {"1111", "11", "1.5"}, {"ff", "1", "600000"}, {"2\u00B71", "AV", "11"},
    };
    const QHeaderView* header = list->horizontalHeader();
    const auto expectColumnsHold = [&](const QList<QStringList>& cells, const QFont& cellFont) {
        QCoreApplication::processEvents();
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 1;
        const int headingMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < 3; ++c) {
            const QString heading = QString::fromLatin1(headings[c]);
            int need = heading.isEmpty() ? 0 : ItemTextWidth(header->font(), heading) + headingMargin;
            for (const QStringList& row : cells) need = std::max(need, ItemTextWidth(cellFont, row[c]) + margin);
            EXPECT_EQ(list->columnWidth(c), need) << "column " << c << " at " << cellFont.pixelSize() << " pixels";
        }
        test::ExpectCaptionsFit(window);
    };
    window.show();

    // Columns given in pixels: the cells at the list's own size.
    list->SetColumnWidths("1,1,1");
    for (const int size : {9, 12, 9}) {
        SCOPED_TRACE(size);
        list->setFont(ProgramFont("SmallSystem", size));
        list->DeleteAllRows();
        QList<QStringList> added;
        for (const QStringList& row : rows) {
            list->AddRow(row);
            added.append(row);
            // Checked as the rows come: the widest texts come early and late.
            if (added.size() % 3 == 0) expectColumnsHold(added, list->font());
        }
        // A cell written again.
        list->SetCell(0, 2, "1.25");
        added[0][2] = "1.25";
        expectColumnsHold(added, list->font());
        // Fewer rows: the columns hold what is left.
        list->DeleteAllRows();
        const QList<QStringList> few = {rows[0], rows[3]};
        for (const QStringList& row : few) list->AddRow(row);
        expectColumnsHold(few, list->font());
    }
    // A font set on the list after its rows: every text measured again in it.
    list->DeleteAllRows();
    QList<QStringList> all;
    for (const QStringList& row : rows) {
        all.append(row);
        list->AddRow(row);
    }
    list->setFont(ProgramFont("SmallSystem", 11));
    expectColumnsHold(all, list->font());

    // Shares of a width too narrow for the texts: the cells drawn smaller,
    // measured at the size they are drawn.
    list->SetColumnWidths("5%,5%,5%,*");
    list->setFont(ProgramFont("SmallSystem", 12));
    list->DeleteAllRows();
    const QStringList wide = {"100\u00B7100", "31999", "31999", ""};
    for (int r = 0; r < 2; ++r) list->AddRow(wide);
    list->setGeometry(0, 0, 150, 120);
    QCoreApplication::processEvents();
    ASSERT_LT(list->CellFont().pixelSize(), 12);
    expectColumnsHold({wide}, list->CellFont());
}

TEST(TextFit, AListBoxTooNarrowForItsWidestTextsDrawsItsCellsSmallerAsFarAsItMust) {
    // The gel window's positions table, 141 pixels wide, beside its scroll bar.
    QWidget window;
    window.setObjectName("window");
    auto* list = new ListBox(&window);
    list->setObjectName("Grid1");
    list->setFont(ProgramFont("SmallSystem", 9));
    list->setGeometry(0, 0, 141, 120);
    list->verticalHeader()->setMinimumSectionSize(1);
    list->verticalHeader()->setDefaultSectionSize(12);
    list->SetColumnCount(5);
    list->SetHasHeading(true);
    list->SetColumnWidths("17%,22%,22%,21%,21%");
    const char* headings[] = {" ", "Left", "Top", "Wth", "Hgt"};
    for (int c = 0; c < 5; ++c) list->SetHeading(c, headings[c]);
    window.show();
    // A clone of n columns and m rows on a gel of 32000 pixels a side at
    // most holds boxes up to 32000 / n wide and 32000 / m high.
    struct Case {
        QString label, position, size;
        bool smaller;
    };
    const Case cases[] = {
        {"1\u00B71", "166", "166", false},            // a small gel: at the list's size
        {"12\u00B71", "2960", "2960", true},          // a large gel: a little smaller
        {"12\u00B710", "3439", "171", true},          // a 12 x 10 clone on a 4000 x 3000 gel
        {"100\u00B7100", "31680", "319", true},       // the widest label, at the far side
        {"24\u00B712", "30666", "1333", true},
        {"3\u00B71", "21332", "10666", true},         // the widest positions and sizes together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString() + " " + c.position.toStdString() + " " + c.size.toStdString());
        list->DeleteAllRows();
        for (int r = 0; r < 24; ++r) list->AddRow({c.label, c.position, c.position, c.size, c.size});
        QCoreApplication::processEvents();
        ASSERT_TRUE(list->verticalScrollBar()->isVisible());
        test::ExpectCaptionsFit(window);
        const int size = list->CellFont().pixelSize();
        EXPECT_EQ(size < 9, c.smaller);
        EXPECT_GE(size, 9 - kMostShrink);
        EXPECT_EQ(list->CellFont().family(), list->font().family());
        if (c.smaller) {
            // One pixel larger the texts, under their headings, would not
            // share the list's width.
            QFont larger = list->CellFont();
            larger.setPixelSize(size + 1);
            const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 1;
            const QHeaderView* header = list->horizontalHeader();
            const int headingMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            const QString row[] = {c.label, c.position, c.position, c.size, c.size};
            int need = 0;
            for (int k = 0; k < 5; ++k)
                need += std::max(ItemTextWidth(larger, row[k]) + margin,
                                 ItemTextWidth(header->font(), QString::fromLatin1(headings[k])) + headingMargin);
            EXPECT_GT(need, list->viewport()->width());
        }
    }
    // Texts that share the width at no size (no clone holds them together):
    // drawn at the smallest, which shows the most of them.
    list->DeleteAllRows();
    for (int r = 0; r < 24; ++r) list->AddRow({"100\u00B7100", "31999", "31999", "31999", "31999"});
    QCoreApplication::processEvents();
    EXPECT_EQ(list->CellFont().pixelSize(), 9 - kMostShrink);
    // Cleared, the cells are drawn at the list's size again.
    list->DeleteAllRows();
    EXPECT_EQ(list->CellFont(), list->font());
    // The check reads a row too low for its line as a misfit.
    list->AddRow({"1", "2", "3", "4", "5"});
    list->setRowHeight(0, 6);
    const QList<test::CaptionMisfit> misfits = test::CaptionMisfits(window);
    ASSERT_EQ(misfits.size(), 5);
    EXPECT_EQ(misfits[0].control, "Grid1 cell 0,0");
}

}  // namespace
}  // namespace pq
