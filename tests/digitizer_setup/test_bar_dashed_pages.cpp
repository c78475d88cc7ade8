/*
 * Checks the bar graph page FORMSET1D and the dashed line page FORMSET1E, first their layout and
 * then their behaviour when opened, changed and closed. The behaviour tests write the settings
 * globals, then call Run, which shows the page and lets a callback act on it. Each callback ends
 * by closing the page through OK or Cancel, and Run then gives back DUMCT4. Results are read from
 * the same globals, inside the callback for the effect of a choice and after Run for what remains.
 * Since the globals outlive a page, cases in a loop have to set their own start values.
 */
#include "digitizer_setup/bar_page.h"

#include "digitizer_setup/line_page.h"
#include "platform/canvas.h"
#include "setup_page_fixture.h"
#include "support/layout_check.h"

#include <QGroupBox>
#include <QTest>

namespace pq {
namespace {

using test::Checked;
using test::ClearSettings;
using test::Disabled;
using test::PageFixture;

// Looks a label up by control name on either page; the dashed page's help text is read through it
// as well.
QString BarCaption(const SetupPage& page, const char* label) {
    return page.controlAs<Label>(QString::fromLatin1(label))->Caption();
}

// The pages are built directly and not shown, so this sees them before any opening code: the title
// is still "Setup 1D", while the opened page reads "Setup [Bar Graph/Mass Spec]".
TEST(BarDashedLayout, BothPagesStandWhereTheTablesSay) {
    FORMSET1D d;
    EXPECT_EQ(QSize(d.Width(), d.Height()), QSize(598, 393));
    test::ExpectControlsMatchTable(d, BarPageLayout());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Setup 1D"));
    EXPECT_EQ(d.option(13)->text(), QStringLiteral("Up and Down Bars (Follow Upper/Lower Surface)"));
    EXPECT_EQ(d.option(14)->text(), QStringLiteral("None"));
    // Option numbers may have gaps. Checked and Disabled rely on this null result to skip numbers
    // a page does not have.
    EXPECT_EQ(d.control(QStringLiteral("Option3D27")), nullptr);
    EXPECT_EQ(d.controlAs<BevelButton>(QStringLiteral("HELPB4"))->Caption(), QStringLiteral("Bar Graph Type"));

    FORMSET1E e;
    EXPECT_EQ(QSize(e.Width(), e.Height()), QSize(613, 393));
    test::ExpectControlsMatchTable(e, LinePageLayout(5));
    EXPECT_EQ(e.controlAs<QGroupBox>(QStringLiteral("Frame3D9"))->title(),
              QStringLiteral("Dashed/Dotted Line Follow Method"));
    EXPECT_EQ(e.option(29)->text(), QStringLiteral("Automatic: Auto-Estimating Vertical Limits"));
    EXPECT_EQ(e.controlAs<BevelButton>(QStringLiteral("HELPB9"))->Caption(), QStringLiteral("Dashed/Dotted Method"));
    // The casts give both pointers one type, which the braced list needs.
    for (const SetupPage* page : {static_cast<const SetupPage*>(&d), static_cast<const SetupPage*>(&e)}) {
        // A set counts distinct pictures, so one picture used for two images by mistake would
        // lower the total. Images without a backdrop add a null, which is removed before counting.
        QSet<const Picture*> pictures;
        for (int k = 1; k <= 10; ++k)
            if (page->control(QStringLiteral("Imageh%1").arg(k)))
                pictures.insert(page->controlAs<Canvas>(QStringLiteral("Imageh%1").arg(k))->Backdrop().get());
        pictures.remove(nullptr);
        EXPECT_EQ(pictures.size(), page == &d ? 8 : 9);
    }
}

TEST_F(PageFixture, BarPageOpeningForcesWhatBarsDoNotAllow) {
    struct Case {
        const char* name;
        const char* di;
        int ict, grem, pa, ll, la, ld;
        QList<int> checked, disabled;
        int wantPA, wantLL;
    };
    // The lists hold option numbers. In the second case GREM 3 and PA 3 are not allowed for bars,
    // so option 14 (None) and option 12 are chosen and PA becomes 1. Option 21 is both checked and
    // disabled in each case: LA is forced to 2 and cannot be changed. In the last case, where DI
    // is "R", GREM 2 survives and option 15 stays checked though locked.
    const QList<Case> cases = {
        {"all unset", "D", 1, 0, 0, 0, 0, 0, {1, 3, 7, 11, 14, 18, 21, 23}, {4, 5, 16, 17, 20, 21}, 1, 1},
        {"thickness falls back to None, mid-line to lower, right to left", "D", 2, 3, 3, 2, 1, 2,
         {1, 4, 7, 12, 14, 19, 21, 23}, {5, 16, 17, 20, 21}, 1, 2},
        {"horiz/vert falls back, up and down bars", "D", 3, 4, 2, 2, 2, 1, {1, 5, 7, 13, 14, 18, 21, 23},
         {16, 17, 20, 21}, 2, 1},
        {"return keeps the intensity filter", "R", 3, 2, 1, 1, 0, 0, {1, 5, 7, 11, 15, 18, 21, 23},
         {3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 20, 21}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the case's own values, since it zeroes ICT and the rest. Without it,
        // what the previous page left behind would leak into this case.
        ClearSettings();
        DI = QString::fromLatin1(c.di);
        ICT = c.ict;
        CT = c.ict;
        GREM = c.grem;
        PA = c.pa;
        LL = c.ll;
        LA = c.la;
        LD = c.ld;
        const int answer = Run<FORMSET1D>([&](FORMSET1D& page) {
            EXPECT_EQ(Checked(page), c.checked);
            EXPECT_EQ(Disabled(page), c.disabled);
            EXPECT_EQ(page.control(QStringLiteral("Command4"))->isEnabled(), DI != QLatin1String("R"));
            EXPECT_EQ(page.windowTitle(), QStringLiteral("Setup [Bar Graph/Mass Spec]"));
            EXPECT_FALSE(page.text(2)->isEnabled());
            page.Command2_Action();
        });
        EXPECT_EQ(answer, DIALOG_CANCEL);
        // The copies ending in 2 hold the values from before the page forced anything: in the
        // second case PA2 is 3 while PA is 1. The next line shows that the forced values stay in
        // place even after Cancel.
        EXPECT_EQ(std::tuple(PA2, LL2, LD2, LA2), std::tuple(c.pa, c.ll, c.ld, c.la));
        EXPECT_EQ(std::tuple(PA, LL, LA), std::tuple(c.wantPA, c.wantLL, 2));
        EXPECT_TRUE(services.messages.isEmpty());
    }
}

TEST_F(PageFixture, BarPageOptionsOkAndDefault) {
    ICT = 3;
    // 7 is the No answer, used up by the question that option 15 raises on a colour image.
    services.messageAnswers << 7;
    Run<FORMSET1D>([this](FORMSET1D& page) {
        page.Select(13);
        EXPECT_EQ(std::tuple(PA, LL), std::tuple(2, 1));
        page.Select(15);  // intensity on a colour image, No: None
        EXPECT_EQ(services.messages.size(), 1);
        EXPECT_TRUE(page.option(14)->isChecked());
        EXPECT_EQ(GREM, 1);
        page.Select(19);
        page.Select(26);
        EXPECT_EQ(std::tuple(LD, XDELAY), std::tuple(2, 5));
        // OK at the bounds: the first bad field is reset, the later one not tested.
        struct Step {
            const char* text1;
            const char* text2;
            int reset;
        };
        // The first field accepts 1 to 100, the second starts at 10. In the first step both fields
        // are bad, yet only field 1 is reset and there is one beep, so testing stops at the first
        // bad field.
        for (const Step& s : {Step{"0.99", "250.5", 1}, Step{"100.01", "10", 1}, Step{"1", "9.9", 2}, Step{"100", "250.5", 2}}) {
            SCOPED_TRACE(std::string(s.text1) + " / " + s.text2);
            ResetBeepCount();
            page.text(1)->setText(QString::fromLatin1(s.text1));
            page.text(2)->setText(QString::fromLatin1(s.text2));
            page.Command1_Action();
            EXPECT_EQ(BeepCount(), 1);
            // Still 0 because a refused OK leaves the page open without a result.
            EXPECT_EQ(DUMCT4, 0);
            EXPECT_EQ(page.text(s.reset)->text(), QStringLiteral("25"));
            // 3 - reset names the other field (1 gives 2, 2 gives 1), which must keep the text
            // typed into it.
            EXPECT_NE(page.text(3 - s.reset)->text(), QStringLiteral("25"));
        }
        services.messageAnswers << 6;  // Default's Black and White on a colour image: Yes
        page.Command4_Action();
        EXPECT_EQ(Checked(page), (QList<int>{1, 3, 7, 11, 14, 18, 21, 23}));
        EXPECT_EQ(page.text(1)->text(), QStringLiteral("25"));
        // Exactly the limits, to show that they are included: OK now closes the page and stores
        // 100 in GSW and 10 in HSW.
        page.text(1)->setText(QStringLiteral("100"));
        page.text(2)->setText(QStringLiteral("10"));
        page.Command1_Action();
    });
    EXPECT_EQ(DUMCT4, DIALOG_OK);
    EXPECT_EQ(std::tuple(CT, ICT2, PA, LL, LD, XDELAY, LA, GSW, HSW), std::tuple(1, 1, 1, 1, 1, 2, 2, 100, 10));
}

// After the help panel closes, Return presses OK again (the hidden OK Clone
// keeps no role), on both pages.
TEST_F(PageFixture, BarAndDashedHelpPanelsGiveReturnBackToOk) {
    Run<FORMSET1D>([](FORMSET1D& page) {
        page.Command3_Action();
        QWidget* panel = page.control(QStringLiteral("Panhelp"));
        EXPECT_EQ(ControlLeft(panel), 32);
        page.HELPB_MouseMove(4);
        EXPECT_EQ(BarCaption(page, "HELPL1"), QStringLiteral("Bar Graph Type"));
        EXPECT_EQ(BarCaption(page, "HELPL2"),
                  QStringLiteral("Upward Bars: This method follows the top surface of the bars in a vertical bar graph."));
        // This help text needs fewer lines, so the label further down has to be empty.
        EXPECT_TRUE(BarCaption(page, "HELPL5").isEmpty());
        QTest::mouseClick(page.controlAs<BevelButton>(QStringLiteral("HELPB9")), Qt::LeftButton);
        EXPECT_FALSE(ControlVisible(panel));
        EXPECT_EQ(page.defaultButton(), page.control(QStringLiteral("Command1")));
        // Sent to the page and not to a button, so it ends the page only if OK has become the
        // default button again.
        QTest::keyClick(&page, Qt::Key_Return);
    });
    EXPECT_EQ(DUMCT4, DIALOG_OK);
    Run<FORMSET1E>([](FORMSET1E& page) {
        page.Command3_Action();
        EXPECT_FALSE(page.control(QStringLiteral("Frame3D9"))->isEnabled());
        page.HELPB_MouseMove(9);
        EXPECT_TRUE(BarCaption(page, "HELPL4").startsWith(QStringLiteral("Note: The Vertical Search Window")));
        // With the panel open, Escape closes just that. DUMCT4 still being 0 shows that the page
        // was not cancelled, and the frame locked while help was open is usable again.
        QTest::keyClick(&page, Qt::Key_Escape);  // the panel only
        EXPECT_EQ(DUMCT4, 0);
        EXPECT_TRUE(page.control(QStringLiteral("Frame3D9"))->isEnabled());
        QTest::keyClick(&page, Qt::Key_Return);
    });
    EXPECT_EQ(DUMCT4, DIALOG_OK);
}

TEST_F(PageFixture, DashedPageOpeningFiltersAndDefault) {
    GREM = 4;
    PA = 3;
    DLM = 2;
    Run<FORMSET1E>([](FORMSET1E& page) {
        // Horiz/Vert moved mid-line to the upper surface; the opening frees the locks again.
        EXPECT_EQ(Checked(page), (QList<int>{1, 3, 7, 11, 18, 19, 22, 24, 29}));
        EXPECT_EQ(Disabled(page), (QList<int>{4, 5}));
        EXPECT_TRUE(page.text(2)->isEnabled());
        EXPECT_EQ(page.text(3)->text(), QStringLiteral("25"));
        EXPECT_EQ(page.windowTitle(), QStringLiteral("Setup [Dashed/Dotted Line]"));
        // Unlike the opening, choosing this filter by hand locks options 14, 21 and 22; Default
        // below lifts the locks again. Options 4 and 5 stay disabled throughout, as ICT is 1.
        page.Select(17);
        EXPECT_EQ(Disabled(page), (QList<int>{4, 5, 14, 21, 22}));
        page.text(3)->setText(QStringLiteral("40"));
        page.Command4_Action();
        EXPECT_EQ(Checked(page), (QList<int>{1, 3, 7, 11, 15, 19, 21, 24, 28}));
        EXPECT_EQ(Disabled(page), (QList<int>{4, 5}));
        EXPECT_EQ(page.text(3)->text(), QStringLiteral("25"));
        page.Command2_Action();
    });
    // The page was left by Cancel, yet the globals hold what Default chose: DLM went from 2 to 1
    // and GREM from 4 to 1.
    EXPECT_EQ(std::tuple(DLM, VSW, GREM, LA, PA), std::tuple(1, 25, 1, 1, 1));
}

TEST_F(PageFixture, DashedPageSearchWindowUpToHalfTheImageHeight) {
    struct Case {
        int depth;
        const char* text3;
        bool accepted;
        int vsw;
    };
    // The limit is half the height with its fraction: for 41 rows it is 20.5, so "20.5" passes and
    // is stored as 20, while "20.6" is refused. For 40 rows the limit is 20, so even the usual 25
    // is refused when OK is pressed.
    const QList<Case> cases = {{41, "20.5", true, 20}, {41, "20.6", false, 25}, {41, "1", true, 1},
                               {41, "0.9", false, 25}, {501, "250.5", true, 250}, {40, "25", false, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text3) + " on " + std::to_string(c.depth));
        // Set for each case because an accepted entry changes it; a refused one must leave this 25
        // in place.
        VSW = 25;
        iDepth = c.depth;
        ResetBeepCount();
        const int answer = Run<FORMSET1E>([&](FORMSET1E& page) {
            page.text(3)->setText(QString::fromLatin1(c.text3));
            page.Command1_Action();
            // After an accepted OK the page is already closed. A refused one is still open and has
            // to be cancelled below for Run to end.
            if (c.accepted) return;
            EXPECT_EQ(BeepCount(), 1);
            EXPECT_EQ(page.text(3)->text(), QStringLiteral("25"));
            page.Command2_Action();
        });
        EXPECT_EQ(answer, c.accepted ? DIALOG_OK : DIALOG_CANCEL);
        EXPECT_EQ(VSW, c.vsw);
        // The 25 allows for refused entries, which keep the starting value even where half the
        // height is less. For 501 rows the bound is 250.
        EXPECT_LE(VSW, std::max(25, c.depth / 2));
    }
}

}  // namespace
}  // namespace pq
