/*
 * Drives the two gel segment pages, FORMSET2B and FORMSET2C, through opening, typing, OK, Cancel
 * and Default. Apart from the layout check, a test puts settings into globals, lets RunPage open a
 * page and run the given steps in it, then compares the globals, messages and beeps left behind.
 * The steps must end by closing the page, with Command1 for an accepted OK or Command2 for Cancel.
 * Globals carry over between pages opened in one test, so the order of the pages matters.
 */
#include "gel_setup_fixture.h"
#include "support/layout_check.h"

#include <QTest>

namespace pq {
namespace {

using SegmentPages = test::GelFixture;
using test::Checked;
using test::Enabled;

// The labels and fields of counts and spacings. Label1 and Text1 are left out because they do not
// follow the drawing mode: the segment page opens with all of these disabled, the dot blot page
// with all enabled.
const QStringList kGrid = {"Label2", "Text2", "Label3", "Text3", "Label4", "Text4", "Label5", "Text5"};

// Field n lands at index n - 1, so mid(1, 2) picks the two counts and mid(3) the two spacings.
template <class Page>
QStringList Fields(Page& p) {
    QStringList f;
    for (int n = 1; n <= 5; ++n) f << p.text(n)->text();
    return f;
}

// The pages are only constructed here, never opened, so they still carry their design titles;
// opening replaces "Setup 2B" with "Setup [Segments]".
TEST(SegmentPageLayout, BothVariantsStandWhereTheirTablesSay) {
    FORMSET2B segments;
    FORMSET2C dots;
    test::ExpectControlsMatchTable(segments, SegmentPageLayout(SegmentVariant()));
    test::ExpectControlsMatchTable(dots, SegmentPageLayout(DotBlotVariant()));
    EXPECT_EQ(segments.windowTitle(), QStringLiteral("Setup 2B"));
    EXPECT_EQ(dots.windowTitle(), QStringLiteral("Setup 2C"));
    EXPECT_EQ(dots.control(QStringLiteral("Frame3D5"))->property("title").toString(),
              QStringLiteral("Dot Blot Segment Drawing Mode"));
    EXPECT_NE(dots.control(QStringLiteral("HELPB9c")), nullptr);
    EXPECT_NE(dots.control(QStringLiteral("Imageh7")), nullptr);
}

TEST_F(SegmentPages, OpeningAfterRestoringDefaultsDiffersOnlyByTheVariant) {
    RunPage<FORMSET2B>([](FORMSET2B& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Setup [Segments]"));
        EXPECT_EQ(Checked(p), QList<int>({1, 4, 10, 12, 14, 16}));
        EXPECT_EQ(Fields(p), QStringList({"25", "4", "1", "200", "350"}));
        EXPECT_TRUE(Enabled(p, kGrid).isEmpty());
        EXPECT_EQ(QPoint(p.Left(), p.Top()), QPoint(206, 217));
        p.Command2_Action();
    });
    EXPECT_EQ(QList<int>({GRS, MWC, GLW, GCT, GCA, GLDM, GCDSN2}), QList<int>({1, 1, 1, 2, 2, 1, 1}));
    // The first page left 1 here. Zero makes the dot blot page propose its own default of 4, which
    // in turn changes the last spacing from 350 to 140.
    GCDSN2 = 0;
    RunPage<FORMSET2C>([](FORMSET2C& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Setup [Dot Blot Segments]"));
        EXPECT_EQ(Checked(p), QList<int>({1, 4, 10, 12, 15, 16}));
        EXPECT_EQ(Fields(p), QStringList({"25", "4", "4", "200", "140"}));
        EXPECT_EQ(Enabled(p, kGrid), kGrid);
        p.Command2_Action();
    });
    EXPECT_EQ(GLDM, 2);
    EXPECT_EQ(GCDSN2, 4);
}

// FORMSET2B remembers its choices in GCA2 and GLDM2, FORMSET2C in GCA3 and GLDM3. Option numbers
// map to the stored codes by a fixed offset: option 6 is stored as 4 and option 7 as 5, while
// options 14 and 15 are stored as 1 and 2.
TEST_F(SegmentPages, EachPageRestoresItsOwnMemoriesAndASamplesSpacings) {
    GCA2 = 7;  // remembered "Load Previous Image Calibration" opens as the default
    GLDM2 = 2;
    GCA3 = 5;
    GLDM3 = 1;
    GLDM = 2;
    DEMOVAR1 = 2;
    // Both spacings must appear in fields 4 and 5 as stored, not be replaced by ones worked out
    // from the counts.
    GCDSH = 118;
    GCDSV = 294;
    RunPage<FORMSET2B>([](FORMSET2B& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Setup [Segments]  - default settings have been pre-selected"));
        EXPECT_EQ(Checked(p), QList<int>({1, 4, 10, 12, 15, 16}));
        EXPECT_EQ(Fields(p).mid(3), QStringList({"118", "294"}));
        p.option(6)->click();
        p.Command1_Action();
    });
    // OK stored option 6 as 4 in this page's memory and left the dot blot page's pair alone, so
    // the next page still opens on options 7 and 14.
    EXPECT_EQ(QList<int>({GCA2, GLDM2, GCA3, GLDM3}), QList<int>({4, 2, 5, 1}));
    RunPage<FORMSET2C>([](FORMSET2C& p) {
        EXPECT_EQ(Checked(p), QList<int>({1, 7, 10, 12, 14, 16}));
        p.option(15)->click();
        p.Command2_Action();
    });
    EXPECT_EQ(GLDM3, 1);  // Cancel keeps the memory
}

TEST_F(SegmentPages, CountFieldsProposeSpacingsAndCautionAboveTwoHundredSegments) {
    GCDSN1 = 20;
    GCDSN2 = 20;
    GLDM2 = 2;
    RunPage<FORMSET2B>([](FORMSET2B& p) {
        EXPECT_EQ(BeepCount(), 0);
        struct Case {
            int field;
            const char* typed;
            const char* shown;
            const char* spacing;
            bool beep;
        };
        // The cases run in order on one open page, so each starts from the counts the last one
        // left. The expected spacings fit 1000 / (count + 1) across and 700 / (count + 1) down,
        // fractions dropped: 2.5 gives 285, 20 gives 47 and 33. A refused count returns to the
        // opening 20, not to the 2.5 accepted before it.
        const Case cases[] = {
            {2, "2.5", "2.5", "285", false}, {2, "0", "20", "47", true},  {2, "abc", "20", "47", true},
            {3, "101", "20", "33", true},    {3, "1", "1", "350", false}, {2, "100", "100", "9", false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            const int beeps = BeepCount();
            p.text(c.field)->setText(QString::fromLatin1(c.typed));
            EXPECT_EQ(p.text(c.field)->text(), QString::fromLatin1(c.shown));
            // The count in field 2 sets the spacing in field 4, and the count in field 3 the one
            // in field 5.
            EXPECT_EQ(p.text(c.field + 2)->text(), QString::fromLatin1(c.spacing));
            EXPECT_EQ(BeepCount() - beeps, c.beep ? 1 : 0);
        }
        p.Command2_Action();
    });
    // 20 x 20 at opening, and again after each count put back.
    QStringList counts;
    for (const auto& m : services.messages) {
        EXPECT_EQ(m.title, QStringLiteral("Number of Segments"));
        counts << m.text.section(QStringLiteral("Segments is "), 1).section(QLatin1Char('.'), 0, 0);
    }
    EXPECT_EQ(counts, QStringList({"400", "400", "400", "400"}));
}

TEST_F(SegmentPages, OkChecksTheFiveFieldsInOrderAndStoresThem) {
    struct Case {
        int field;
        const char* typed;
        const char* putBack;  // empty: accepted
    };
    // 10001 is refused and 10000 accepted, which pins the upper limit of field 4. The text "x" in
    // field 1 is accepted too, and stored as 0 in GHSB.
    const Case cases[] = {{1, "101", "25"}, {4, "10001", "0"}, {5, "0.5", "0"}, {4, "10000", ""}, {1, "x", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::ClearGelSettings();
        GCDSV = 0;
        ResetBeepCount();
        const int answer = RunPage<FORMSET2B>([&](FORMSET2B& p) {
            p.text(c.field)->setText(QString::fromLatin1(c.typed));
            p.Command1_Action();
            // A refused OK leaves the page open, so it can be read and must be cancelled. After an
            // accepted one the page has closed by itself.
            if (*c.putBack) {
                EXPECT_EQ(p.text(c.field)->text(), QString::fromLatin1(c.putBack));
                EXPECT_EQ(BeepCount(), 1);
                p.Command2_Action();
            }
        });
        EXPECT_EQ(answer, *c.putBack ? DIALOG_CANCEL : DIALOG_OK);
    }
    EXPECT_EQ(QList<int>({GHSB, GCDSN1, GCDSN2, GCDSH, GCDSV, GCA2, GLDM2}), QList<int>({0, 4, 1, 200, 350, 2, 1}));
}

TEST_F(SegmentPages, DefaultOnTheDotBlotPageAndTheColourQuestionNo) {
    ICT = 3;
    PWARN1 = 1;
    GCDSN1 = 3;
    // 3 x 60 is 180, so opening raises no caution. Default then puts the first count back to 4
    // while the second is still 60, and that passing 240 is what the caution below reports.
    GCDSN2 = 60;
    RunPage<FORMSET2C>([&](FORMSET2C& p) {
        EXPECT_EQ(Checked(p).first(), 2);
        p.option(14)->click();
        p.option(13)->click();
        services.messageAnswers.enqueue(7);  // the grayscale question: No; the caution: OK
        p.Command4_Action();
        EXPECT_EQ(GCT, 3);  // No brought HSB back without a second question
        EXPECT_EQ(Checked(p), QList<int>({2, 4, 10, 12, 15, 16}));
        EXPECT_EQ(Fields(p).mid(1, 2), QStringList({"4", "4"}));
        EXPECT_EQ(Enabled(p, {"Text1", "Text2"}), QStringList({"Text1", "Text2"}));
        p.Command2_Action();
    });
    EXPECT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Color Mode Alert"));
    EXPECT_EQ(services.messages[0].code, 36);
    EXPECT_EQ(services.messages[1].text.section(QStringLiteral("Segments is "), 1).section(QLatin1Char('.'), 0, 0),
              QStringLiteral("240"));
    EXPECT_EQ(ICT2, 0);
    EXPECT_EQ(GLL, 1);
}

}  // namespace
}  // namespace pq
