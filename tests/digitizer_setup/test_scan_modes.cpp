/*
 * Checks the tables and rules behind the digitizer's setup pages: which mode has which family,
 * page and help text, which field values are accepted, and how stored settings are defaulted,
 * refused or restored. The page and help lookups take a number and are compared with literal
 * values, so they need no preparation. The settings tests work through shared globals instead:
 * they assign PA, LL, CT and the like, call one function and read the same globals back. Globals
 * keep their values between tests, so a test sets the ones it reads before it makes the call.
 */
#include "digitizer_setup/engine/digitizer_settings.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "digitizer_setup/engine/setup_help_texts.h"

#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(ScanModes, FamiliesPagesAndDialogCodes) {
    // Modes count from 1 and the array from 0, hence n - 1 below: modes 1 to 4 share family 1,
    // while 9 and 10 each have a family of their own.
    const int families[10] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 5};
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(ScanModeOf(n).family, families[n - 1]);
        // The page letter follows the mode number, so mode 1 gives FORMSET1A and mode 10 gives
        // FORMSET1J.
        EXPECT_EQ(ScanModeOf(n).pageClass, QStringLiteral("FORMSET1") + QChar('A' + n - 1));
        EXPECT_EQ(DialogCodeOfPage(n), n + 1);
    }
    EXPECT_EQ(PageTitle(9), QStringLiteral("Setup [(x,y) Digitizing Tablet]"));
    // 0 and 11 are the nearest numbers outside the valid range 1 to 10.
    EXPECT_FALSE(IsScanMode(0));
    EXPECT_FALSE(IsScanMode(11));
    EXPECT_EQ(RecommendedScanMode(3), 1);
    EXPECT_EQ(RecommendedScanMode(4), 2);
    EXPECT_EQ(RecommendedScanMode(5), 9);
    // An input without a recommendation yields 0, which IsScanMode rejects, so a caller can tell
    // it from a real mode.
    EXPECT_EQ(RecommendedScanMode(0), 0);
}

TEST(ScanModes, HelpColumnsHoldThreeFeaturesLeftAndTheRestRight) {
    // Number of items in the right column for modes 1 to 10; 0 means the whole string must be
    // empty, without even a leading line break.
    const int rightItems[10] = {3, 3, 2, 3, 3, 3, 0, 0, 0, 0};
    for (int n = 1; n <= 10; ++n) {
        // Help lines are separated by a carriage return, so a heading and three features split
        // into four parts. The size is asserted because the parts are indexed afterwards.
        const QStringList left = HelpLeftColumn(n).split(QChar(13));
        ASSERT_EQ(left.size(), 4) << n;
        EXPECT_EQ(left[0], QStringLiteral("Features:"));
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(left[i].startsWith(QStringLiteral("  "))) << n;
        const QString right = HelpRightColumn(n);
        if (rightItems[n - 1] == 0) {
            EXPECT_TRUE(right.isEmpty()) << n;
        } else {
            const QStringList lines = right.split(QChar(13));
            // The right column opens with an empty line opposite the left column's heading, which
            // adds one to the item count: three items make four lines.
            EXPECT_EQ(lines.size(), rightItems[n - 1] + 1) << n;
            EXPECT_TRUE(lines[0].isEmpty());
        }
    }
    EXPECT_EQ(HelpLeftColumn(1), QStringLiteral("Features:\r  Colored Line Following\r  Grid Line Filters\r"
                                                "  Selectable Point Assignment Methods"));
    EXPECT_EQ(HelpDescription(10).count(ThetaSign), 3);
    EXPECT_TRUE(HelpDescription(8).contains(QStringLiteral("The PLOTQUARRY software")));
}

TEST(ScanModes, SampleAdviceByImageAndMode) {
    struct Case {
        int demo, mode;
        QStringList titles;
    };
    // Advice depends on the pair, not on either number alone: image 5 has advice for modes 10 and
    // 3 but none for 9, and mode 10 has none for image 0.
    const QList<Case> cases = {
        {1, 10, {"Graph Scan Mode - Coordinates"}}, {2, 5, {}},
        {4, 1, {"Intersecting Lines"}},             {4, 2, {}},
        {5, 10, {"Graph Scan Mode - Coordinates"}}, {5, 9, {}},
        {5, 3, {"Complex Graphs"}},                 {0, 10, {}},
    };
    for (const Case& c : cases) {
        QStringList titles;
        for (const ModeAdvice& a : SampleModeAdvice(c.demo, c.mode)) titles << a.title;
        EXPECT_EQ(titles, c.titles) << c.demo << " " << c.mode;
    }
    // Two carriage returns in a row leave a blank line between paragraphs. Indexing with [0]
    // relies on this pair having at least one piece of advice.
    EXPECT_TRUE(SampleModeAdvice(5, 1)[0].text.contains(QStringLiteral("Tablet Mode.\r\rAlthough")));
}

TEST(DigitizerSettings, FieldRangesIncludeTheirBoundsAndRejectNonNumbers) {
    const FieldSetting& grey = FieldSettingOf(QStringLiteral("GSW"));
    const FieldSetting& range = FieldSettingOf(QStringLiteral("HSW"));
    EXPECT_TRUE(InFieldRange(grey, 1));
    EXPECT_TRUE(InFieldRange(grey, 100));
    EXPECT_FALSE(InFieldRange(grey, 0.5f));
    EXPECT_FALSE(InFieldRange(grey, 100.5f));
    EXPECT_TRUE(InFieldRange(range, 10));
    EXPECT_TRUE(InFieldRange(range, 250));
    EXPECT_FALSE(InFieldRange(range, 9));
    // Every ordered comparison with NaN is false, so a check that only asked whether the value is
    // too small or too large would accept it.
    EXPECT_FALSE(InFieldRange(grey, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(InFieldRange(grey, std::numeric_limits<float>::infinity()));
    // Fields bounded by the image: half its height.
    EXPECT_TRUE(InFieldRange(FieldSettingOf(QStringLiteral("VSW")), 200, 400));
    // For an image 400 high the limit is 200, which is itself accepted; 201 is just over it.
    EXPECT_FALSE(InFieldRange(FieldSettingOf(QStringLiteral("VSW")), 201, 400));
}

TEST(DigitizerSettings, ColourTypeStartsFromTheImageOnlyForANewImage) {
    struct Case {
        const char* di;
        int ct, ict, expected;
    };
    // With "D" the image's type wins over a stored 2, and an image type of 0 becomes 1, but a
    // stored 4 stays. With "R" the image's type is ignored: 2 stays and an unset 0 becomes 1, not
    // 3.
    for (const Case& c : QList<Case>{{"D", 0, 3, 3}, {"D", 2, 0, 1}, {"D", 4, 1, 4}, {"R", 2, 3, 2}, {"R", 0, 3, 1}}) {
        CT = c.ct;
        ICT = c.ict;
        DefaultColourType(QString::fromLatin1(c.di));
        EXPECT_EQ(CT, c.expected) << c.di << c.ct << c.ict;
    }
}

TEST(SetupHelpTexts, EveryLineBeginsWithItsLabel) {
    const QList<SetupHelpTopic>& t = LinePageHelpTopics(2);
    // Entries 7 and 8 are read below, so a shorter list has to end the test here.
    ASSERT_EQ(t.size(), 9);
    EXPECT_EQ(LinePageHelpTopics(1).size(), 8);
    EXPECT_TRUE(t[7].lines[1].isEmpty() && t[7].lines[2].isEmpty());
    EXPECT_TRUE(t[7].lines[3].startsWith(QStringLiteral("Slow:")));
    EXPECT_TRUE(t[8].lines[1].startsWith(QStringLiteral("Overlap Search With Auto Pause:")));
    EXPECT_TRUE(t[8].lines[3].isEmpty());
    EXPECT_EQ(t[3].title, QStringLiteral("Line Side / Point Assign"));
}

// Titles in button order and which of the four text lines each topic fills.
TEST(SetupHelpTexts, TopicsOfTheCyclicContourBarAndDashedPages) {
    struct Case {
        // Only the address is kept and it is read later, so each lookup has to return a reference
        // to a list that outlives the call.
        const QList<SetupHelpTopic>* topics;
        QStringList titles;
        QString filled;  // per topic, the four lines: 1 filled, 0 empty
    };
    // The first three topics have the same pattern on all these pages; 1100 means two filled lines
    // followed by two empty ones.
    const QString shared = QStringLiteral("1100 1111 1111");
    const QList<Case> cases = {
        {&CyclicPageHelpTopics(3),
         {"Setup Method", "Color Type", "Scale", "Cyclic Line Follow Mode", "Grid Line Filter", "Line Follow Algorithm",
          "Digitizing Speed", "Cyclic Reversal Method"},
         shared + QStringLiteral(" 1111 1111 1100 1001 1100")},
        {&CyclicPageHelpTopics(6),
         {"Setup Method", "Color Type", "Scale", "Contour Line Start", "Grid Line Filter", "Line Follow Algorithm",
          "Digitizing Speed", "Contour Line Method"},
         shared + QStringLiteral(" 1111 1111 1100 1001 1110")},
        {&BarPageHelpTopics(),
         {"Setup Method", "Color Type", "Scale", "Bar Graph Type", "Grid Line Filter", "Line Follow Direction",
          "Line Follow Algorithm", "Digitizing Speed"},
         shared + QStringLiteral(" 1110 1111 1100 1100 1001")},
        {&LinePageHelpTopics(5),
         {"Setup Method", "Color Type", "Scale", "Line Side / Point Assign", "Grid Line Filter", "Line Follow Direction",
          "Line Follow Algorithm", "Digitizing Speed", "Dashed/Dotted Method"},
         shared + QStringLiteral(" 1111 1111 1100 1100 1001 1110")},
    };
    for (const Case& c : cases) {
        // The first three titles are the same in each case, so the fourth is the one that
        // identifies the page in a failure.
        SCOPED_TRACE(c.titles[3].toStdString());
        QStringList titles;
        QStringList filled;
        QSet<QString> pictures;
        for (const SetupHelpTopic& topic : *c.topics) {
            titles << topic.title;
            pictures.insert(topic.picture);
            QString f;
            for (const QString& line : topic.lines) {
                f += line.isEmpty() ? QLatin1Char('0') : QLatin1Char('1');
                if (!line.isEmpty()) {
                    EXPECT_GE(line.size(), 50) << line.toStdString();
                    EXPECT_LE(line.size(), 211) << line.toStdString();
                    EXPECT_TRUE(line.contains(QLatin1Char(':'))) << line.toStdString();
                }
            }
            filled << f;
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(filled.join(QLatin1Char(' ')), c.filled);
        // The set drops duplicates, so equal sizes mean that no two topics on a page share a
        // picture.
        EXPECT_EQ(pictures.size(), c.topics->size());
    }
    EXPECT_EQ(CyclicPageHelpTopics(3)[5].picture, QStringLiteral("mxset1aih7.bmp"));
    EXPECT_EQ(CyclicPageHelpTopics(6)[3].picture, QStringLiteral("mxset1fih4.bmp"));
}

}  // namespace
}  // namespace pq

namespace pq {
namespace {

TEST(DigitizerSettings, AfterThePageTheDigitizerFillsItsDefaultsAndRefusesMidLineWithAFilter) {
    // Zero counts as unset, so everything is cleared first; LL and GREM are then given values to
    // show that filling the defaults leaves them alone.
    RS = LD = LL = GREM = MLM = DLM = LA = AUTOM = PAM = MSS = DES = SETM = 0;
    PA = 3;
    LL = 2;
    GREM = 3;
    FillDigitizerDefaults();
    EXPECT_EQ(MSS, 10);
    EXPECT_EQ(DES, 25);
    EXPECT_EQ(SETM, 1);
    EXPECT_EQ(RS, 1);
    EXPECT_EQ(LL, 2);  // set values stay
    // PA 3 together with a grid filter is refused. The call also repairs the settings by putting
    // PA and LL back to 1, which is why the second call below finds nothing to refuse.
    EXPECT_TRUE(RefuseMidLineWithGridFilter());
    EXPECT_EQ(PA, 1);
    EXPECT_EQ(LL, 1);
    EXPECT_FALSE(RefuseMidLineWithGridFilter());
    EXPECT_EQ(MidLineRefusedText(), QStringLiteral("Mid-Line Point Assignment Does Not Work With Line Thickness or "
                                                   "Horiz/Vert Grid Filters.\rPoint Assignment Changed to Upper "
                                                   "Surface of Line..."));
}

TEST(DigitizerSettings, ForcedValuesComeBackOnlyAfterTheModesThatForceThem) {
    struct Case {
        int mode, pa2, expectedPa, expectedLd;
    };
    // Modes 3 and 6 bring back both PA and LD, mode 4 only PA, and mode 1 neither. A PA2 of 0
    // means nothing was saved, so mode 3 then leaves LD at 1 although LD2 holds 2.
    for (const Case& c : QList<Case>{{3, 2, 2, 2}, {6, 2, 2, 2}, {3, 0, 1, 1}, {4, 2, 2, 1}, {1, 2, 1, 1}}) {
        // Current values are 1 and saved ones 2, so each result shows which of the two was kept.
        PA = LL = LD = LA = 1;
        PA2 = c.pa2;
        LL2 = LD2 = LA2 = 2;
        RestoreForcedSettings(c.mode);
        EXPECT_EQ(PA, c.expectedPa) << c.mode;
        EXPECT_EQ(LD, c.expectedLd) << c.mode;
    }
}

}  // namespace
}  // namespace pq
