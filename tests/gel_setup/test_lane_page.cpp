/*
 * Runs the lane set-up page, and the segment page once, the way the mode dialog opens them, and
 * checks defaults, field limits, notices, OK, Cancel and the help panel. Each test sets globals,
 * hands RunPage a callback that works the page and closes it, then reads what was left behind.
 * Option buttons write their globals when clicked, while the spacing field and the page's memories
 * are stored by OK, so Cancel undoes only part of a visit. Notices shown once per run depend on
 * state that lives between openings, which is why some tests open the page twice.
 */
#include "gel_setup_fixture.h"
#include "support/layout_check.h"

#include <QTest>

namespace pq {
namespace {

using LanePage = test::GelFixture;
using test::Checked;
using test::Enabled;

const QStringList kFieldControls = {"Label1", "Text1", "Label2", "Text2", "Label3", "Text3"};

// A page that was built but not opened still has its design title and no option selected; both are
// filled in on opening.
TEST(LanePageLayout, ControlsStandWhereTheTableSays) {
    FORMSET2A page;
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Setup 2A"));
    EXPECT_EQ(QSize(page.Width(), page.Height()), QSize(588, 441));
    test::ExpectControlsMatchTable(page, LanePageLayout());
    EXPECT_TRUE(Checked(page).isEmpty());
}

// With GSM at 0 the page opens on the defaults and writes them to the globals, where they stay
// even after Cancel. GCA comes out as 1 although GCA1 remembers 7: the memory is neither used nor
// changed here. Spacing 200 is the width 1000 shared by 4 + 1.
TEST_F(LanePage, OpeningAfterRestoringDefaultsShowsTheLaneDefaults) {
    GCA1 = 7;
    const int answer = RunPage<FORMSET2A>([](FORMSET2A& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Setup [Lanes]"));
        EXPECT_EQ(Checked(p), QList<int>({1, 3, 10, 12, 14, 16, 18, 20}));
        EXPECT_EQ(QStringList({p.text(1)->text(), p.text(2)->text(), p.text(3)->text()}),
                  QStringList({"25", "4", "200"}));
        EXPECT_TRUE(Enabled(p, kFieldControls).isEmpty());
        // The fixture's ICT of 2 leaves the colour option unavailable; the next test sets 3 and
        // finds it selected.
        EXPECT_FALSE(p.option(2)->isEnabled());
        EXPECT_EQ(QPoint(p.Left(), p.Top()), QPoint(206, 180));
        p.Command2_Action();
    });
    EXPECT_EQ(answer, DIALOG_CANCEL);
    EXPECT_EQ(QList<int>({GSM, GRS, MWC, GCT, GCA, GBEER, GLL, GLDM, GLW, GSC, GSQ, GHSB, GCDLN}),
              QList<int>({1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 25, 4}));
    EXPECT_EQ(GCA1, 7);  // Cancel keeps the memory
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(LanePage, AColourImageGivesItsNoticeOncePerRunBeforeThePageShows) {
    ICT = 3;
    for (int run = 0; run < 2; ++run) {
        RunPage<FORMSET2A>([](FORMSET2A& p) {
            EXPECT_EQ(Checked(p).first(), 2);
            EXPECT_EQ(Enabled(p, {"Label1", "Text1"}), QStringList({"Label1", "Text1"}));
            p.Command2_Action();
        });
        EXPECT_EQ(GCT, 3);
        EXPECT_EQ(PWARN1, 1);
    }
    // Both passes belong to one test, so PWARN1 keeps its 1 from the first and the second opens
    // without a message.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Color Mode Alert"));
    EXPECT_EQ(services.messages[0].code, 32);
}

TEST_F(LanePage, AnImageThatLooksGreyOpensInGreyscaleWhateverItsDepthOrTheLastMode) {
    // A 16-bit grey file counts as deep colour, yet looks grey: the colour
    // mode of an earlier colour image is not offered for it.
    ICT = 3, GIMAGE = 1, GCT = 3, PWARN1 = 1;
    RunPage<FORMSET2A>([](FORMSET2A& p) {
        EXPECT_EQ(Checked(p).first(), 1);
        EXPECT_FALSE(p.option(2)->isEnabled());
        p.Command2_Action();
    });
    EXPECT_EQ(GCT, 2);
    // The segment pages follow the same rule, and their OK keeps negative
    // mode for it.
    GCT = 3, GNEG = 1;
    // GNEG 1 survives OK here, whereas a colour image has it switched to 0 in a later test.
    const int answer = RunPage<FORMSET2B>([](FORMSET2B& p) {
        EXPECT_EQ(Checked(p).first(), 1);
        EXPECT_FALSE(p.option(2)->isEnabled());
        p.Command1_Action();
    });
    EXPECT_EQ(answer, DIALOG_OK);
    EXPECT_EQ(GCT, 2);
    EXPECT_EQ(GNEG, 1);
    EXPECT_TRUE(services.messages.isEmpty());
    // ClearGelSettings does not touch GIMAGE, so it is put back by hand to keep later tests from
    // seeing a grey image.
    GIMAGE = 0;
}

TEST_F(LanePage, OkChecksTheFieldsInOrderPuttingTheStoredValueBackWithOneBeep) {
    struct Case {
        int field;
        const char* typed;
        const char* shownAfter;  // empty: accepted
    };
    // Field 1 takes up to 100 and refuses negatives, and text without a number passes there. Field
    // 3 takes 10000 but neither 10001 nor 0.
    const QList<Case> cases = {
        {1, "101", "30"}, {1, "-1", "30"}, {1, "100", ""}, {1, "abc", ""},
        {2, "100", ""},   {3, "10001", "7"}, {3, "10000", ""}, {3, "0", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        // The fixture clears the settings once per test, but an accepted OK stores values, so each
        // case has to start afresh.
        test::ClearGelSettings();
        GHSB = 30;
        GCDLN = 5;
        GCDLH = 7;
        ResetBeepCount();
        const int answer = RunPage<FORMSET2A>([&](FORMSET2A& p) {
            p.text(c.field)->setText(QString::fromLatin1(c.typed));
            // Counted after the typing, so that beeps from opening the page or changing the text
            // are left out.
            const int beeps = BeepCount();
            p.Command1_Action();
            // A refused OK leaves the page open with the old value back, so the callback has to
            // cancel it or RunPage would not return.
            if (*c.shownAfter) {
                EXPECT_EQ(p.text(c.field)->text(), QString::fromLatin1(c.shownAfter));
                EXPECT_EQ(BeepCount() - beeps, 1);
                p.Command2_Action();
            }
        });
        EXPECT_EQ(answer, *c.shownAfter ? DIALOG_CANCEL : DIALOG_OK);
    }
}

TEST_F(LanePage, TheLogarithmicCautionStopsTheFirstOkOfTheRunOnly) {
    GBEER = 2;
    GCDLH = 50;
    for (int run = 0; run < 2; ++run) {
        const int answer = RunPage<FORMSET2A>([](FORMSET2A& p) {
            p.Command1_Action();
            // In the first run the caution uses up the first OK and the page stays, so a second
            // one is needed. In the second run the page has closed by now.
            if (p.isVisible()) p.Command1_Action();
        });
        EXPECT_EQ(answer, DIALOG_OK);
    }
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Optical Intensity Calculation"));
    EXPECT_EQ(services.messages[0].code, 48);
}

TEST_F(LanePage, OkKeepsTheMemoriesAndSwitchesAColourNegativeImageToPositive) {
    ICT = 3;
    PWARN1 = 1;
    GNEG = 1;
    GCDLH = 40;
    const int answer = RunPage<FORMSET2A>([](FORMSET2A& p) {
        p.option(8)->click();
        p.option(15)->click();
        EXPECT_EQ(Enabled(p, {"Text2", "Text3"}), QStringList({"Text2", "Text3"}));
        // A new count proposes a new spacing at once: 1000 / (9 + 1) = 100 replaces the stored 40.
        p.text(2)->setText(QStringLiteral("9"));
        EXPECT_EQ(p.text(3)->text(), QStringLiteral("100"));
        p.Command1_Action();
    });
    EXPECT_EQ(answer, DIALOG_OK);
    // Negative mode is not kept for a colour image: OK goes through, but sets GNEG to 0 and says
    // so.
    EXPECT_EQ(GNEG, 0);
    EXPECT_EQ(services.messages.last().title, QStringLiteral("Color Image Negative Warning"));
    EXPECT_EQ(QList<int>({GCA1, GLDM1, GCDLN, GCDLH}), QList<int>({6, 2, 9, 100}));
}

TEST_F(LanePage, DefaultAndSequenceLanesAndCancelKeepingTheOptions) {
    GCDLH = 33;
    const int answer = RunPage<FORMSET2A>([](FORMSET2A& p) {
        p.option(13)->click();
        p.option(15)->click();
        p.option(21)->click();
        EXPECT_EQ(GCDLN, 4);
        // Option 21 fixes the count at 4 and locks its field, while the spacing can still be
        // edited.
        EXPECT_EQ(Enabled(p, {"Text2", "Text3"}), QStringList({"Text3"}));
        p.text(1)->setText(QStringLiteral("60"));
        // A count out of range is refused as it is typed.
        const int beeps = BeepCount();
        // Setting the text from code works on the disabled field too and still goes through the
        // range check.
        p.text(2)->setText(QStringLiteral("101"));
        EXPECT_EQ(p.text(2)->text(), QStringLiteral("4"));
        EXPECT_EQ(BeepCount() - beeps, 1);
        p.Command4_Action();
        EXPECT_EQ(Checked(p), QList<int>({1, 3, 10, 12, 14, 16, 18, 20}));
        EXPECT_EQ(p.text(1)->text(), QStringLiteral("25"));
        EXPECT_TRUE(Enabled(p, kFieldControls).isEmpty());
        // Clicked after the defaults were restored, to show that Cancel does not take back an
        // option: GLL stays 2, while the spacing in GCDLH keeps its old 33.
        p.option(13)->click();
        p.Command2_Action();
    });
    EXPECT_EQ(answer, DIALOG_CANCEL);
    EXPECT_EQ(GLL, 2);  // written the moment it was chosen
    EXPECT_EQ(GCDLH, 33);
}

TEST_F(LanePage, AStoredCountOutOfRangeIsPutBackOnceAndWideImagesGetAnAcceptableSpacing) {
    GCDLN = 500;  // only a foreign settings file holds such a count
    iWidth = 30000;
    RunPage<FORMSET2A>([](FORMSET2A& p) {
        EXPECT_EQ(p.text(2)->text(), QStringLiteral("500"));
        // The value put back is itself out of range; checking it again would beep again or never
        // end, so exactly one beep is expected.
        EXPECT_EQ(BeepCount(), 1);
        p.text(2)->setText(QStringLiteral("1"));
        // 30000 / 2 would be 15000, which OK refuses; the proposal stops at 10000 so that the
        // page's own value can be accepted.
        EXPECT_EQ(p.text(3)->text(), QStringLiteral("10000"));
        p.Command1_Action();
    });
    EXPECT_EQ(DUMCT4, DIALOG_OK);
    EXPECT_EQ(GCDLH, 10000);
}

TEST_F(LanePage, HelpPanelFreezesThePageShowsTopicsAndGivesThePageBack) {
    TEMP7 = QStringLiteral("resume");
    RunPage<FORMSET2A>([](FORMSET2A& p) {
        p.Command3_Action();
        QWidget* panel = p.control(QStringLiteral("Panhelp"));
        EXPECT_TRUE(ControlVisible(panel));
        EXPECT_FALSE(p.control(QStringLiteral("Frame3D8"))->isEnabled());
        EXPECT_FALSE(p.control(QStringLiteral("Command4"))->isEnabled());
        p.HELPB_MouseMove(3);
        EXPECT_EQ(p.controlAs<Label>(QStringLiteral("HELPL1"))->Caption(), QStringLiteral("Optical Intensity Calc."));
        EXPECT_TRUE(p.controlAs<Label>(QStringLiteral("HELPL3"))->Caption().isEmpty());
        EXPECT_FALSE(p.controlAs<Label>(QStringLiteral("HELPL5"))->Caption().isEmpty());
        p.HELPB_MouseMove(4);
        // Topic 3 filled HELPL5 and topic 4 has no line for it, so the label must be blanked and
        // not keep the earlier text.
        EXPECT_TRUE(p.controlAs<Label>(QStringLiteral("HELPL5"))->Caption().isEmpty());
        // The first Escape closes the panel alone and gives the controls back; the second one,
        // with no panel open, cancels the page.
        QTest::keyClick(&p, Qt::Key_Escape);
        EXPECT_FALSE(ControlVisible(panel));
        EXPECT_TRUE(p.isVisible());
        EXPECT_TRUE(p.control(QStringLiteral("Command4"))->isEnabled());
        QTest::keyClick(&p, Qt::Key_Escape);
    });
    EXPECT_EQ(DUMCT4, DIALOG_CANCEL);
    EXPECT_EQ(TEMP7, QStringLiteral("resume"));
}

}  // namespace
}  // namespace pq
