/*
 * Drives the line setup pages FORMSET1A and FORMSET1B and compares what they show with what they
 * leave in the global settings. A test sets globals such as DI, ICT, CT and GREM, queues answers
 * for the message boxes, then calls Run, which hands the open page to a lambda and returns the
 * dialog answer. The lambda works the page through Select, its action methods or Qt clicks and
 * keys, and finishes with OK or Cancel. Globals outlive the page, so results can be checked after
 * Run, and an answer must be queued before the step that raises its alert.
 */
#include "digitizer_setup/line_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "setup_page_fixture.h"
#include "support/layout_check.h"
#include "support/scripted_services.h"

#include <QGroupBox>
#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::ActWhen;
using test::ScriptedServices;

using test::Checked;
using test::ClearSettings;
using test::Disabled;
using test::PageFixture;

TEST(LinePageLayout, BothPagesStandWhereTheTablesSay) {
    FORMSET1A a;
    EXPECT_EQ(QSize(a.Width(), a.Height()), QSize(548, 393));
    test::ExpectControlsMatchTable(a, LinePageLayout(1));
    EXPECT_EQ(a.controlAs<QGroupBox>(QStringLiteral("Frame3D4"))->title(), QStringLiteral("Line Side - Point Assignment"));
    EXPECT_EQ(a.option(4)->text(), QStringLiteral("Grayscale (Intensity Width 1-100)"));
    EXPECT_EQ(a.controlAs<Label>(QStringLiteral("Label1"))->Caption(),
              QStringLiteral("Fast . . . . . . . . . . . . . . . . . . . . . . Slow"));
    EXPECT_TRUE(Checked(a).isEmpty());

    FORMSET1B b;
    EXPECT_EQ(QSize(b.Width(), b.Height()), QSize(613, 393));
    test::ExpectControlsMatchTable(b, LinePageLayout(2));
    EXPECT_EQ(b.controlAs<Label>(QStringLiteral("Label1"))->Caption(), QStringLiteral("Fast . . .  . . . . . . . . . Slow"));
    EXPECT_EQ(b.option(30)->text(), QStringLiteral("Overlap Search with Auto Continue"));
    // The panel's OK keeps its place in the panel on both pages.
    QWidget* okA = a.control(QStringLiteral("HELPB9"));
    QWidget* okB = b.control(QStringLiteral("HELPB10"));
    EXPECT_EQ(ControlLeft(okA) - 521, ControlLeft(okB) - 570);
    // Nine distinct topic pictures.
    QSet<const Picture*> pictures;
    // The set holds picture addresses, so two canvases sharing one picture count once; with the
    // null entry taken out, 9 can only come from nine canvases that each have their own picture.
    for (int k = 1; k <= 9; ++k) pictures.insert(b.controlAs<Canvas>(QStringLiteral("Imageh%1").arg(k))->Backdrop().get());
    pictures.remove(nullptr);
    EXPECT_EQ(pictures.size(), 9);
}

TEST_F(PageFixture, OpeningByImageTypeEntryAndStoredFilter) {
    struct Case {
        const char* name;
        const char* di;
        int ict, ct, grem, pa, ll;
        QList<int> checked, disabled;
        bool text1, text2;
    };
    // Colour type n is option n + 2: with CT unset, image type 3 opens on option 5, while a stored
    // 4 stays on option 6. GREM n is option n + 14, but a stored intensity filter survives only on
    // the grey image (16) and falls back to 15 on the colour one. A stored PA of 3 would be option
    // 14; the thickness and horiz/vert filters lock that button, move the choice to 11, check 22
    // and lock 21 and 22.
    const QList<Case> cases = {
        {"new line art", "D", 1, 0, 0, 0, 0, {1, 3, 7, 11, 15, 19, 21, 24}, {4, 5}, false, false},
        {"new grey", "D", 2, 0, 0, 0, 0, {1, 4, 7, 11, 15, 19, 21, 24}, {5}, true, false},
        {"new colour, stored intensity filter", "D", 3, 0, 2, 0, 0, {1, 5, 7, 11, 15, 19, 21, 24}, {}, false, false},
        {"new grey, stored intensity filter", "D", 2, 0, 2, 0, 0, {1, 4, 7, 11, 16, 19, 21, 24}, {5}, true, false},
        {"keeps all-except-background", "D", 3, 4, 0, 0, 0, {1, 6, 7, 11, 15, 19, 21, 24}, {}, false, false},
        {"thickness with mid-line", "D", 1, 0, 3, 3, 0, {1, 3, 7, 11, 17, 19, 22, 24}, {4, 5, 14, 21, 22}, false, false},
        {"horiz/vert", "D", 1, 0, 4, 1, 0, {1, 3, 7, 11, 18, 19, 21, 24}, {4, 5, 14}, false, true},
        {"horiz/vert with mid-line", "D", 1, 0, 4, 3, 0, {1, 3, 7, 11, 18, 19, 22, 24}, {4, 5, 14, 21, 22}, false, true},
        {"variable surface", "D", 1, 0, 0, 2, 2, {1, 3, 7, 13, 15, 19, 21, 24}, {4, 5}, false, false},
        {"return keeps the colour type", "R", 3, 2, 0, 0, 0, {1, 4, 7, 11, 15, 19, 21, 24},
         {3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pages write to globals that live through the whole loop, so what one case leaves
        // behind has to be wiped before the next one sets its own values.
        ClearSettings();
        DI = QString::fromLatin1(c.di);
        ICT = c.ict;
        CT = c.ct;
        GREM = c.grem;
        PA = c.pa;
        LL = c.ll;
        const int answer = Run<FORMSET1A>([&](FORMSET1A& page) {
            EXPECT_EQ(Checked(page), c.checked);
            EXPECT_EQ(Disabled(page), c.disabled);
            EXPECT_EQ(page.text(1)->isEnabled(), c.text1);
            EXPECT_EQ(page.text(2)->isEnabled(), c.text2);
            EXPECT_EQ(page.text(1)->text(), QStringLiteral("25"));
            EXPECT_EQ(page.control(QStringLiteral("Command4"))->isEnabled(), DI != QLatin1String("R"));
            EXPECT_EQ(page.windowTitle(), QStringLiteral("Setup [Standard Line]"));
            // Centred over the work window.
            EXPECT_EQ(page.Left(), 226);
            page.Command2_Action();
        });
        EXPECT_EQ(answer, DIALOG_CANCEL);
        EXPECT_EQ(DHV2, 0);
        // PA2 and LL2 are copies taken on opening, before the page adjusts PA and LL: in the
        // mid-line cases PA2 must still be 3 though the page shows option 11.
        EXPECT_EQ(PA2, c.pa);
        EXPECT_EQ(LL2, c.ll);
        EXPECT_TRUE(services.messages.isEmpty());
    }
    EXPECT_EQ(LL, 1);  // variable surface set LL to 1; the last case started from 0
}

// The alert is raised while the page opens, so the answer has to be in the queue before Run, and
// the message is already recorded when the lambda starts.
TEST_F(PageFixture, AnUnknownImageAsksTheBlackAndWhiteAlertBeforeThePageShows) {
    ICT = 0;
    services.messageAnswers.enqueue(7);
    Run<FORMSET1A>([this](FORMSET1A& page) {
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text,
                  QStringLiteral("The Current Image is an Unknown Color Type.\r\rYou Should Convert this Image to Black "
                                 "and White (Line Art) before Digitizing in this Mode.  Are you Sure you Want to "
                                 "Digitize this Image in Black and White (Line Art) Mode?"));
        EXPECT_EQ(services.messages[0].code, 36);
        EXPECT_EQ(services.messages[0].title, QStringLiteral("Color Type Alert"));
        EXPECT_TRUE(page.option(3)->isChecked());
        page.Command2_Action();
    });
    // Even after No the page stands on line art, so CT is 1. What No withholds is ICT2: it stays
    // 0, whereas a Yes to a colour type alert records the chosen type there.
    EXPECT_EQ(CT, 1);
    EXPECT_EQ(ICT2, 0);
}

TEST_F(PageFixture, ColourTypeAlertNoKeepsTheTypeAndYesTakesTheChoice) {
    ICT = 3;
    services.messageAnswers << 7 << 6;
    Run<FORMSET1A>([this](FORMSET1A& page) {
        QTest::mouseClick(page.option(3), Qt::LeftButton);
        EXPECT_TRUE(page.option(5)->isChecked());
        EXPECT_EQ(CT, 3);
        EXPECT_EQ(ICT2, 0);
        EXPECT_FALSE(page.text(1)->isEnabled());
        QTest::mouseClick(page.option(3), Qt::LeftButton);
        EXPECT_EQ(CT, 1);
        EXPECT_EQ(ICT2, 1);
        EXPECT_EQ(services.messages.size(), 2);
        EXPECT_TRUE(services.messages[0].text.startsWith(QStringLiteral("The Current Image Appears to be a Color Image.\r\r")));
        page.option(6)->SetValue(true);  // never asks
        EXPECT_EQ(services.messages.size(), 2);
        page.Command2_Action();
    });
}

// An alert comes when the choice differs from the image type. Options 3, 4 and 5 stand for colour
// types 1, 2 and 3, so 4 on image type 2 is silent (4 - 2 = 2) and 4 on image type 3 asks. The
// unknown type 0 asks too, with its own wording for option 5.
TEST_F(PageFixture, ColourTypeAlertsByChoiceAndImageType) {
    struct Case {
        int option, ict;
        const char* first;  // "" no alert
    };
    const QList<Case> cases = {
        {3, 0, "The Current Image is an Unknown Color Type."},
        {3, 1, ""},
        {3, 2, "The Current Image Appears to be a Grayscale Image."},
        {4, 1, "The Current Image Appears to be a Black and White (Line Art) Image."},
        {4, 2, ""},
        {4, 3, "The Current Image Appears to be a Color Image."},
        {5, 0, "The Current Image is an Unknown Image."},
        {5, 2, "The Current Image Appears to be a Grayscale Image."},
        {5, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " on " + std::to_string(c.ict));
        ClearSettings();
        CT = 4;  // opens without an alert, whatever the image
        ICT = c.ict;
        // The message list belongs to the fixture and grows across Run calls; without this the
        // count of 1 below would hold for the first alert only.
        services.messages.clear();
        // No answer is queued here, and the scripted service then counts as No: the alert branch
        // expects the old type back.
        Run<FORMSET1A>([&](FORMSET1A& page) {
            page.Select(c.option);
            if (*c.first == 0) {
                EXPECT_TRUE(services.messages.isEmpty());
                EXPECT_EQ(CT, c.option - 2);
            } else {
                ASSERT_EQ(services.messages.size(), 1);
                EXPECT_TRUE(services.messages[0].text.startsWith(QString::fromLatin1(c.first) + QStringLiteral("\r\r")));
                EXPECT_EQ(services.messages[0].code, 36);
                EXPECT_TRUE(page.option(6)->isChecked());  // No: back to the type it had
                EXPECT_EQ(CT, 4);
            }
            page.Command2_Action();
        });
    }
}

TEST_F(PageFixture, LineIntensityOnAColourImage) {
    ICT = 3;
    services.messageAnswers << 7 << 6;
    Run<FORMSET1A>([this](FORMSET1A& page) {
        // KK serves as a marker: 5 must survive the No, while the Yes path sets it to 0, which
        // shows that a refused choice ends before its effects begin.
        KK = 5;
        page.Select(16);  // No: back to None, nothing else changes
        EXPECT_TRUE(page.option(15)->isChecked());
        EXPECT_EQ(GREM, 1);
        EXPECT_EQ(CT, 3);
        EXPECT_EQ(KK, 5.0f);
        page.Select(16);  // Yes: greyscale without a second alert
        EXPECT_EQ(GREM, 2);
        EXPECT_EQ(CT, 2);
        EXPECT_EQ(ICT2, 2);
        EXPECT_TRUE(page.option(4)->isChecked());
        EXPECT_TRUE(page.text(1)->isEnabled());
        EXPECT_EQ(KK, 0.0f);
        // Two selections, two messages. Choosing greyscale on a colour image normally asks a
        // question of its own, so a third message would mean that the inner switch to option 4 was
        // not silenced.
        ASSERT_EQ(services.messages.size(), 2);
        EXPECT_EQ(services.messages[1].title, QStringLiteral("Grid Line Filter"));
        EXPECT_TRUE(services.messages[1].text.startsWith(QStringLiteral("The Current Image Appears to be a Color Image.")));
        page.Command2_Action();
    });
}

// Each Select builds on the state left by the one before, so the order matters: mid-line has to be
// chosen first for the thickness filter to have something to move away from.
TEST_F(PageFixture, FiltersLockTheButtonsThatDoNotGoWithThem) {
    Run<FORMSET1A>([this](FORMSET1A& page) {
        page.Select(14);  // Mid-Line warns once
        page.Select(14);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, QStringLiteral("Mid-Line Warning"));
        EXPECT_EQ(services.messages[0].code, 48);
        page.Select(17);  // thickness: upper surface, non-sloped, locked
        EXPECT_EQ(PA, 1);
        EXPECT_EQ(LA, 2);
        EXPECT_EQ(Checked(page), (QList<int>{1, 3, 7, 11, 17, 19, 22, 24}));
        EXPECT_EQ(Disabled(page), (QList<int>{4, 5, 14, 21, 22}));
        // PA is 1 by now, so there is no mid-line to replace and 21 and 22 are freed; opened with
        // PA 3 stored, the same filter locks both.
        page.Select(18);  // horiz/vert without mid-line frees the algorithm
        EXPECT_EQ(Disabled(page), (QList<int>{4, 5, 14}));
        EXPECT_TRUE(page.text(2)->isEnabled());
        page.Select(15);
        EXPECT_EQ(Disabled(page), (QList<int>{4, 5}));
        EXPECT_EQ(LA, 2);  // the algorithm stays as the filter left it
        page.Command2_Action();
    });
    EXPECT_EQ(GREM, 1);  // radio choices stay after Cancel
}

// Text1 takes 1 to 100 and Text2 10 to 250, both ends included. A bad field beeps once, gets 25
// back and keeps the page open, so Cancel then has to end it.
TEST_F(PageFixture, OkChecksTheFieldsAtTheirBounds) {
    struct Case {
        const char* text1;
        const char* text2;
        bool accepted;
        int resetField;  // 0 none
        int gsw, hsw;
    };
    // 12.6 is stored rounded, as 13, but the range applies to the typed value, so 0.5 and 100.5
    // fail. The nan case is there because comparisons with it are false, which lets it past a
    // plain test for too small or too large. With 50 and 9 the good first field is not kept
    // either: GSW stays 25.
    const QList<Case> cases = {
        {"1", "10", true, 0, 1, 10},     {"100", "250", true, 0, 100, 250}, {"12.6", "10", true, 0, 13, 10},
        {"0", "10", false, 1, 25, 25},   {"101", "10", false, 1, 25, 25},   {"abc", "10", false, 1, 25, 25},
        {"", "10", false, 1, 25, 25},    {"0.5", "10", false, 1, 25, 25},   {"100.5", "10", false, 1, 25, 25},
        {"50", "9", false, 2, 25, 25},   {"50", "251", false, 2, 25, 25},   {"nan", "10", false, 1, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text1) + " / " + c.text2);
        GSW = HSW = 25;
        ResetBeepCount();
        const int answer = Run<FORMSET1A>([&](FORMSET1A& page) {
            page.text(1)->setText(QString::fromLatin1(c.text1));
            page.text(2)->setText(QString::fromLatin1(c.text2));
            page.Command1_Action();
            if (c.accepted) return;
            EXPECT_EQ(BeepCount(), 1);
            // DUMCT4 stays 0 as long as the page has no answer, so this shows that the refused OK
            // did not close it.
            EXPECT_EQ(DUMCT4, 0);
            EXPECT_EQ(page.text(c.resetField)->text(), QStringLiteral("25"));
            page.Command2_Action();
        });
        EXPECT_EQ(answer, c.accepted ? DIALOG_OK : DIALOG_CANCEL);
        EXPECT_EQ(GSW, c.gsw);
        EXPECT_EQ(HSW, c.hsw);
    }
}

// Apart from PA, each setting given here differs from its default, so one that Default misses
// fails the checks below. The checks after Run also show that the reset holds although the page is
// cancelled.
TEST_F(PageFixture, DefaultResetsThePageAtOnce) {
    SETM = 2;
    PS = 4;
    GREM = 4;
    PA = 1;
    LL = 2;
    LD = 2;
    LA = 2;
    XDELAY = 5;
    GSW = 40;
    HSW = 90;
    Run<FORMSET1A>([](FORMSET1A& page) {
        QTest::mouseClick(page.controlAs<PushButton>(QStringLiteral("Command4")), Qt::LeftButton);
        EXPECT_EQ(page.text(1)->text(), QStringLiteral("25"));
        EXPECT_EQ(Checked(page), (QList<int>{1, 3, 7, 11, 15, 19, 21, 24}));
        EXPECT_EQ(page.text(2)->text(), QStringLiteral("25"));
        EXPECT_FALSE(page.text(2)->isEnabled());
        page.Command2_Action();
    });
    for (int32_t v : {SETM, PS, GREM, PA, LL, LD, LA, CT}) EXPECT_EQ(v, 1);
    EXPECT_EQ(XDELAY, 2);
    EXPECT_EQ(GSW, 25);
    EXPECT_EQ(HSW, 25);
}

TEST_F(PageFixture, HelpPanelTakesThePageOutOfUseUntilItCloses) {
    // A return locks some controls before the panel opens. Closing the panel must bring back that
    // mixture, not simply enable everything.
    DI = QStringLiteral("R");
    const int answer = Run<FORMSET1A>([](FORMSET1A& page) {
        page.Command3_Action();
        QWidget* panel = page.control(QStringLiteral("Panhelp"));
        EXPECT_TRUE(ControlVisible(panel));
        EXPECT_EQ(QPoint(ControlLeft(panel), ControlTop(panel)), QPoint(7, 10));
        for (int f = 1; f <= 8; ++f) EXPECT_FALSE(page.control(QStringLiteral("Frame3D%1").arg(f))->isEnabled());
        // While the panel is open its own close button takes over as default button, which is why
        // Return below closes the panel and not the page.
        EXPECT_EQ(page.defaultButton(), page.control(QStringLiteral("HELPB9c")));
        page.HELPB_MouseMove(8);
        EXPECT_EQ(page.controlAs<Label>(QStringLiteral("HELPL1"))->Caption(), QStringLiteral("Digitizing Speed"));
        EXPECT_TRUE(page.controlAs<Label>(QStringLiteral("HELPL2"))->Caption().startsWith(QStringLiteral("Fast:")));
        EXPECT_TRUE(page.controlAs<Label>(QStringLiteral("HELPL3"))->Caption().isEmpty());
        EXPECT_TRUE(page.controlAs<Label>(QStringLiteral("HELPL5"))->Caption().startsWith(QStringLiteral("Slow:")));
        page.HELPB_MouseMove(4);
        EXPECT_EQ(page.controlAs<Label>(QStringLiteral("HELPL1"))->Caption(), QStringLiteral("Line Side / Point Assign"));
        QTest::keyClick(&page, Qt::Key_Return);  // closes the panel only
        EXPECT_FALSE(ControlVisible(panel));
        EXPECT_EQ(DUMCT4, 0);
        EXPECT_TRUE(page.control(QStringLiteral("Frame3D1"))->isEnabled());
        EXPECT_FALSE(page.control(QStringLiteral("Command4"))->isEnabled());  // locked by the return
        EXPECT_FALSE(page.option(7)->isEnabled());
        page.HelpOk_MouseMove();
        EXPECT_EQ(page.controlAs<Canvas>(QStringLiteral("Imagehelp"))->Backdrop(), nullptr);
        EXPECT_TRUE(page.controlAs<Label>(QStringLiteral("HELPL2"))->Caption().isEmpty());
        QTest::keyClick(&page, Qt::Key_Escape);  // Cancel again
    });
    EXPECT_EQ(answer, DIALOG_CANCEL);
}

TEST_F(PageFixture, IntersectingLinePageOpensOnItsMethodAndCautionsOnFilterConflict) {
    MLM = 3;
    GREM = 4;
    DEMOVAR1 = 4;
    // 2 is Cancel and 1 is OK. The conflict still stands at the second press of OK, so that press
    // has an answer queued as well.
    services.messageAnswers << 2 << 1;
    const int answer = Run<FORMSET1B>([this](FORMSET1B& page) {
        // MLM n is option n + 27, so the stored 3 opens on option 30 and the default of 1 is
        // option 28.
        EXPECT_TRUE(page.option(30)->isChecked());
        EXPECT_EQ(page.windowTitle(), QStringLiteral("Setup [Intersecting Line]  - default settings have been pre-selected"));
        page.Command1_Action();  // Cancel on the caution keeps the page
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].code, 49);
        EXPECT_EQ(services.messages[0].title, QStringLiteral("Filter Conflict"));
        EXPECT_EQ(DUMCT4, 0);
        page.text(2)->setText(QStringLiteral("60"));
        page.Command1_Action();
    });
    EXPECT_EQ(answer, DIALOG_OK);
    EXPECT_EQ(HSW, 60);
}

TEST_F(PageFixture, IntersectingLineDefaultAndHelpCoverTheMultiLineFrame) {
    MLM = 3;
    Run<FORMSET1B>([this](FORMSET1B& page) {
        page.Command4_Action();
        EXPECT_EQ(MLM, 1);
        EXPECT_TRUE(page.option(28)->isChecked());
        page.Command3_Action();
        EXPECT_FALSE(page.control(QStringLiteral("Frame3D9"))->isEnabled());
        page.HELPB_MouseMove(9);
        EXPECT_EQ(page.controlAs<Canvas>(QStringLiteral("Imagehelp"))->Backdrop(),
                  page.controlAs<Canvas>(QStringLiteral("Imageh9"))->Backdrop());
        EXPECT_TRUE(page.controlAs<Label>(QStringLiteral("HELPL4"))->Caption().startsWith(QStringLiteral("Overlap Search With Auto Continue:")));
        EXPECT_TRUE(page.controlAs<Label>(QStringLiteral("HELPL5"))->Caption().isEmpty());
        // With nine topics on this page the panel's OK is HELPB10; FORMSET1A has eight and uses
        // HELPB9.
        QTest::mouseClick(page.controlAs<BevelButton>(QStringLiteral("HELPB10")), Qt::LeftButton);
        EXPECT_TRUE(page.control(QStringLiteral("Frame3D9"))->isEnabled());
        page.Command1_Action();  // MLM 1: no caution
        EXPECT_TRUE(services.messages.isEmpty());
    });
    // OK leaves 2 in DUMCT4, against the 0 of an open page.
    EXPECT_EQ(DUMCT4, 2);
}

}  // namespace
}  // namespace pq
