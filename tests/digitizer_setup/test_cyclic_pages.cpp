/*
 * Opens the cyclic reversal page (FORMSET1C) and the contour page (FORMSET1F), works their
 * controls and checks both the widgets and the globals they write. A test sets the globals, Run
 * opens the page and hands it to a callback, the callback ends it with OK or Cancel, and the
 * answer and globals are checked afterwards. Because the globals outlive a page, the tests that
 * loop set or clear them at the start of each pass. Answers to the page's questions are queued
 * before Run. The last test reaches the pages through the chooser instead.
 */
#include "digitizer_setup/cyclic_page.h"

#include "digitizer_setup/bar_page.h"
#include "digitizer_setup/formset1.h"
#include "digitizer_setup/line_page.h"
#include "platform/canvas.h"
#include "setup_page_fixture.h"
#include "support/layout_check.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QTest>

namespace pq {
namespace {

using test::ActWhen;
using test::Checked;
using test::ClearSettings;
using test::Disabled;
using test::PageFixture;

// `label` is the control's name, such as HELPL1. The text is read afresh on each call, so calling
// again after a topic change gives the new text.
QString Caption(const SetupPage& page, const char* label) {
    return page.controlAs<Label>(QString::fromLatin1(label))->Caption();
}

// Both forms are built directly and not opened, so this sees what the layout tables give before
// any setting is applied.
TEST(CyclicPageLayout, BothPagesStandWhereTheTablesSay) {
    FORMSET1C c;
    EXPECT_EQ(QSize(c.Width(), c.Height()), QSize(603, 393));
    test::ExpectControlsMatchTable(c, CyclicPageLayout(3));
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Setup 1C"));
    EXPECT_NE(c.menuBarWidget(), nullptr);
    EXPECT_EQ(c.controlAs<QGroupBox>(QStringLiteral("Frame3D8"))->title(), QStringLiteral("Cyclic Reversal Method"));
    EXPECT_EQ(c.option(14)->text(), QStringLiteral("Lower Surface << Right to Left << then Reverse"));
    EXPECT_EQ(c.option(27)->text(), QStringLiteral("Pause at Turn Around Point"));
    // No radio is marked until opening applies the settings.
    EXPECT_TRUE(Checked(c).isEmpty());

    FORMSET1F f;
    EXPECT_EQ(QSize(f.Width(), f.Height()), QSize(658, 393));
    test::ExpectControlsMatchTable(f, CyclicPageLayout(6));
    EXPECT_EQ(f.menuBarWidget(), nullptr);
    EXPECT_EQ(f.controlAs<QGroupBox>(QStringLiteral("Frame3D4"))->title(), QStringLiteral("Contour Line Follow Start"));
    EXPECT_EQ(f.option(27)->text(), QStringLiteral("Auto-Estimating Vertical Limits with Auto Pause"));
    EXPECT_EQ(Caption(f, "Label1"),
              QStringLiteral("Fast . . . . . . . . . . . . . . . . . . . . . . . . . . . . Slow"));
    // A page that is only built holds 0 here; once opened the field reads 25, as the unknown image
    // type test checks.
    EXPECT_EQ(f.text(3)->text(), QStringLiteral("0"));
    // Eight distinct topic pictures on each page; the start and method topics are the page's own.
    for (const SetupPage* page : {static_cast<const SetupPage*>(&c), static_cast<const SetupPage*>(&f)}) {
        QSet<const Picture*> pictures;
        for (int k = 1; k <= 9; ++k)
            pictures.insert(page->controlAs<Canvas>(QStringLiteral("Imageh%1").arg(k))->Backdrop().get());
        // A canvas without a picture adds a null pointer, which would otherwise count as one more
        // picture.
        pictures.remove(nullptr);
        EXPECT_EQ(pictures.size(), 8);
    }
    EXPECT_NE(c.controlAs<Canvas>(QStringLiteral("Imageh4"))->Backdrop(),
              f.controlAs<Canvas>(QStringLiteral("Imageh4"))->Backdrop());
    EXPECT_EQ(f.controlAs<BevelButton>(QStringLiteral("HELPB8"))->Caption(), QStringLiteral("Contour Line Method"));
}

TEST_F(PageFixture, CyclicPageOpeningByImageTypeEntryAndStoredSettings) {
    // One opening: the settings before it, then what the page must show and store. Option numbers
    // follow the stored values: CLM 4 marks 14, and GREM 2 marks 16 except on a new colour image,
    // where it falls back to 15. A stored 0 marks the first of its group.
    struct Case {
        const char* name;
        const char* di;
        int ict, ct, grem, la, clm, ll, ld, pa;
        QList<int> checked, disabled;
        bool text1, text2;
        int wantLL, wantLD;
    };
    // A new image ("D") takes its colour option from ICT: 3 marks option 5 even with CT at 1. A
    // return ("R") keeps CT: ICT 3 with CT 2 marks option 4, and whole groups of options are
    // locked.
    const QList<Case> cases = {
        {"new line art, all unset", "D", 1, 0, 0, 0, 0, 0, 0, 0, {1, 3, 7, 11, 15, 19, 22, 26}, {4, 5}, false, false, 1, 1},
        {"new colour", "D", 3, 1, 0, 0, 0, 0, 0, 0, {1, 5, 7, 11, 15, 19, 22, 26}, {}, false, false, 1, 1},
        {"new grey", "D", 2, 0, 0, 0, 0, 0, 0, 0, {1, 4, 7, 11, 15, 19, 22, 26}, {5}, true, false, 1, 1},
        {"new colour drops the intensity filter", "D", 3, 0, 2, 0, 0, 0, 0, 0, {1, 5, 7, 11, 15, 19, 22, 26}, {}, false,
         false, 1, 1},
        {"new grey keeps it", "D", 2, 0, 2, 0, 0, 0, 0, 0, {1, 4, 7, 11, 16, 19, 22, 26}, {5}, true, false, 1, 1},
        {"thickness forces non-sloped", "D", 1, 0, 3, 1, 0, 0, 0, 0, {1, 3, 7, 11, 17, 20, 22, 26}, {4, 5, 19, 20}, false,
         false, 1, 1},
        {"horiz/vert", "D", 1, 0, 4, 0, 0, 0, 0, 0, {1, 3, 7, 11, 18, 19, 22, 26}, {4, 5}, false, true, 1, 1},
        {"start 3 sets side and direction", "D", 1, 0, 0, 0, 3, 1, 2, 2, {1, 3, 7, 13, 15, 19, 22, 26}, {4, 5}, false,
         false, 2, 1},
        {"return keeps grey on a colour image", "R", 3, 2, 2, 0, 4, 0, 0, 0, {1, 4, 7, 14, 16, 19, 22, 26},
         {3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18}, true, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSettings();
        DI = QString::fromLatin1(c.di);
        ICT = c.ict;
        CT = c.ct;
        GREM = c.grem;
        LA = c.la;
        CLM = c.clm;
        LL = c.ll;
        LD = c.ld;
        PA = c.pa;
        // Centred on the work window and wholly on the screen: a window system
        // may shift a window placed past the screen's edge (the offscreen one
        // moves it in by its frame), so the unclamped place of a page past the
        // edge is checked on CentredPosition itself.
        work.SetBounds(100, 100, 539, 600);
        // Run returns once the callback has closed the page, so the checks inside see the open
        // page and those below see what closing left behind.
        const int answer = test::PageFixture::Run<FORMSET1C>([&](FORMSET1C& page) {
            EXPECT_EQ(Checked(page), c.checked);
            EXPECT_EQ(Disabled(page), c.disabled);
            // Field 1 is open in the rows that end in grayscale (option 4), field 2 in the row
            // with filter option 18. Field 2 shows 25 even while locked.
            EXPECT_EQ(page.text(1)->isEnabled(), c.text1);
            EXPECT_EQ(page.text(2)->isEnabled(), c.text2);
            EXPECT_EQ(page.text(2)->text(), QStringLiteral("25"));
            EXPECT_EQ(page.control(QStringLiteral("Command4"))->isEnabled(), DI != QLatin1String("R"));
            EXPECT_EQ(page.windowTitle(), QStringLiteral("Setup [Cyclic Graph]"));
            // 100 + (539 - 603) / 2 = 68: the page is wider than the work window and sticks out 32
            // on each side.
            EXPECT_EQ(page.Left(), 68);
            page.Command2_Action();
        });
        EXPECT_EQ(answer, DIALOG_CANCEL);
        EXPECT_EQ(DHV2, 0);
        EXPECT_EQ(PA, 1);
        // These copies hold the values from before the opening, which may change the live ones:
        // with CLM 3, LL2 and LD2 stay 1 and 2 while LL and LD become 2 and 1.
        EXPECT_EQ(std::tuple(PA2, LL2, LD2, LA2), std::tuple(c.pa, c.ll, c.ld, c.la));
        EXPECT_EQ(std::tuple(LL, LD), std::tuple(c.wantLL, c.wantLD));
        EXPECT_EQ(CRM, 1);
        EXPECT_EQ(DLM, 0);  // the cyclic page never writes the contour method
        EXPECT_TRUE(services.messages.isEmpty());
    }
}

TEST_F(PageFixture, UnknownImageTypeAsksBeforeThePageShows) {
    ICT = 0;
    DEMOVAR1 = 2;
    // Queued before Run because the question comes while the page is still opening: the callback
    // already finds one message. After this No, option 3 is marked and CT becomes 1.
    services.messageAnswers << 7;
    Run<FORMSET1F>([this](FORMSET1F& page) {
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].code, 36);
        EXPECT_EQ(services.messages[0].title, QStringLiteral("Color Type Alert"));
        EXPECT_TRUE(services.messages[0].text.startsWith(QStringLiteral("The Current Image is an Unknown Color Type.") +
                                                         QChar(13) + QChar(13) + QStringLiteral("You Should Convert")));
        EXPECT_TRUE(page.option(3)->isChecked());
        // The suffix goes with the DEMOVAR1 set above.
        EXPECT_EQ(page.windowTitle(), QStringLiteral("Setup [Contour Plot]  - default settings have been pre-selected"));
        EXPECT_EQ(page.text(3)->text(), QStringLiteral("25"));
        page.Command2_Action();
    });
    EXPECT_EQ(CT, 1);
    EXPECT_EQ(ICT2, 0);
    // The contour page stores its own method in DLM and its vertical limit in VSW, and leaves the
    // cyclic page's CRM at 0.
    EXPECT_EQ(std::tuple(DLM, VSW, CRM), std::tuple(1, 25, 0));
}

TEST_F(PageFixture, CyclicOptionsWriteTheirSettingsAndInterlocks) {
    ICT = 3;
    // Answers are used in order: No for the first Select(16), Yes for the second.
    services.messageAnswers << 7 << 6;
    Run<FORMSET1C>([this](FORMSET1C& page) {
        // A start option also sets side and direction, so one click writes three globals.
        page.Select(14);
        EXPECT_EQ(std::tuple(CLM, LL, LD), std::tuple(4, 2, 2));
        page.Select(12);
        EXPECT_EQ(std::tuple(CLM, LL, LD), std::tuple(2, 1, 2));
        page.Select(17);  // thickness: non-sloped, both algorithm buttons locked
        EXPECT_EQ(LA, 2);
        // The extra parentheses keep the comma in the braced list from splitting the macro's
        // arguments.
        EXPECT_EQ(Disabled(page), (QList<int>{19, 20}));
        page.Select(16);  // intensity on a colour image, No: None
        EXPECT_EQ(services.messages.last().title, QStringLiteral("Grid Line Filter"));
        EXPECT_EQ(GREM, 1);
        EXPECT_TRUE(page.option(15)->isChecked());
        EXPECT_TRUE(Disabled(page).isEmpty());
        // Leaving the thickness filter unlocks the algorithm buttons but does not bring back the
        // earlier algorithm.
        EXPECT_EQ(LA, 2);
        page.Select(16);  // Yes: grayscale without a colour type alert
        // The count stands at the two filter questions, so a third message raised by the switch to
        // grayscale would fail here.
        EXPECT_EQ(services.messages.size(), 2);
        EXPECT_EQ(std::tuple(GREM, CT, ICT2, KK), std::tuple(2, 2, 2, 0.0f));
        EXPECT_TRUE(page.option(4)->isChecked());
        EXPECT_TRUE(page.text(1)->isEnabled());
        page.Select(27);
        EXPECT_EQ(CRM, 2);
        page.Command2_Action();
    });
    EXPECT_EQ(GREM, 2);  // what the radios wrote stays after Cancel
}

TEST_F(PageFixture, CyclicAndContourOkChecksTheFieldsAtTheirBounds) {
    // The rows sit on and just past the limits: field 1 takes 1 to 100, field 2 takes 10 to 250,
    // field 3 takes 1 to half the depth. At depth 40 that half is 20, so 25 is refused.
    struct Case {
        int depth;
        const char* text1;
        const char* text2;
        const char* text3;  // contour page only
        int resetField;     // 0 accepted
        // Expected globals. A refused row keeps 25 in all three, even when the first two fields
        // were good, so OK must check every field before it stores one.
        int gsw, hsw, vsw;
    };
    const QList<Case> cases = {
        {400, "1", "10", "1", 0, 1, 10, 1},        {400, "100", "250", "200", 0, 100, 250, 200},
        {400, "0.5", "10", "1", 1, 25, 25, 25},   {400, "100.5", "10", "1", 1, 25, 25, 25},
        {400, "50", "9.9", "1", 2, 25, 25, 25},   {400, "50", "251", "1", 2, 25, 25, 25},
        {400, "", "x", "1", 1, 25, 25, 25},       {400, "50", "50", "0", 3, 25, 25, 25},
        {40, "50", "50", "25", 3, 25, 25, 25},    {40, "50", "50", "20", 0, 50, 50, 20},
        // A half-height limit of 20.5: the whole part is stored, never 21.
        {41, "50", "50", "20.5", 0, 50, 50, 20},  {41, "50", "50", "20.6", 3, 25, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text1) + " / " + c.text2 + " / " + c.text3 + " on " + std::to_string(c.depth));
        // No accepted row stores 25, so an untouched global can be told from a written one.
        GSW = HSW = VSW = 25;
        iDepth = c.depth;
        ResetBeepCount();
        const int answer = Run<FORMSET1F>([&](FORMSET1F& page) {
            page.text(1)->setText(QString::fromLatin1(c.text1));
            page.text(2)->setText(QString::fromLatin1(c.text2));
            page.text(3)->setText(QString::fromLatin1(c.text3));
            page.Command1_Action();
            // An accepted OK has already given the answer, so the callback stops before the Cancel
            // below.
            if (c.resetField == 0) return;
            EXPECT_EQ(BeepCount(), 1);
            EXPECT_EQ(DUMCT4, 0);
            // With two bad fields the first is reported: an empty field 1 and "x" in field 2 give
            // one beep and put 25 back in field 1.
            EXPECT_EQ(page.text(c.resetField)->text(), QStringLiteral("25"));
            page.Command2_Action();
        });
        EXPECT_EQ(answer, c.resetField == 0 ? DIALOG_OK : DIALOG_CANCEL);
        EXPECT_EQ(std::tuple(GSW, HSW, VSW), std::tuple(c.gsw, c.hsw, c.vsw));
    }
}

TEST_F(PageFixture, CyclicAndContourDefault) {
    for (int mode : {3, 6}) {
        SCOPED_TRACE(mode);
        ClearSettings();
        DI = QStringLiteral("D");
        ICT = 2;
        // Each setting from here down to VSW starts away from its default, so one that Command4
        // fails to reset shows up in the checks after Run.
        SETM = 2;
        PS = 3;
        CLM = 4;
        GREM = 3;
        XDELAY = 5;
        CRM = DLM = 2;
        GSW = 40;
        VSW = 30;
        services.messageAnswers << 7;  // keep Grayscale against the Black and White alert
        // Taking the common base class lets the same steps run on both pages.
        auto press = [](SetupPage& page) {
            page.Command4_Action();
            EXPECT_EQ(Checked(page), (QList<int>{1, 4, 7, 11, 15, 19, 22, 26}));
            EXPECT_TRUE(Disabled(page) == QList<int>{5});
            EXPECT_EQ(page.text(1)->text(), QStringLiteral("25"));
            EXPECT_TRUE(page.text(1)->isEnabled());
            page.Command1_Action();
        };
        const int answer = mode == 3 ? Run<FORMSET1C>(press) : Run<FORMSET1F>(press);
        EXPECT_EQ(answer, DIALOG_OK);
        EXPECT_EQ(CT, 2);
        EXPECT_EQ(std::tuple(SETM, PS, CLM, LL, LD, GREM, LA, XDELAY, GSW, HSW), std::tuple(1, 1, 1, 1, 1, 1, 1, 2, 25, 25));
        EXPECT_EQ(mode == 3 ? CRM : DLM, 1);
        EXPECT_EQ(mode == 3 ? DLM : CRM, 2);  // the other page's method is left alone
        // VSW belongs to the contour page: mode 6 resets 30 to 25, mode 3 leaves the 30.
        EXPECT_EQ(VSW, mode == 6 ? 25 : 30);
    }
}

TEST_F(PageFixture, CyclicAndContourHelpPanels) {
    Run<FORMSET1F>([](FORMSET1F& page) {
        page.Command3_Action();
        QWidget* panel = page.control(QStringLiteral("Panhelp"));
        // The panel's place follows the page's width: 62 on this 658 wide page, 34 on the 603 wide
        // cyclic one below.
        EXPECT_EQ(ControlLeft(panel), 62);
        EXPECT_EQ(ControlTop(panel), 10);
        EXPECT_FALSE(page.control(QStringLiteral("Frame3D8"))->isEnabled());
        page.HELPB_MouseMove(4);
        EXPECT_EQ(Caption(page, "HELPL1"), QStringLiteral("Contour Line Start"));
        EXPECT_TRUE(Caption(page, "HELPL5").startsWith(QStringLiteral("Lower Surface << Right to Left << then Reverse:")));
        page.HELPB_MouseMove(8);
        EXPECT_TRUE(Caption(page, "HELPL4").startsWith(QStringLiteral("Note: The Vertical Search Window")));
        // Topic 4 filled this label, so topic 8 has to empty it or the old text would stay.
        EXPECT_TRUE(Caption(page, "HELPL5").isEmpty());
        QTest::keyClick(&page, Qt::Key_Escape);  // closes the panel only
        EXPECT_FALSE(ControlVisible(panel));
        EXPECT_EQ(DUMCT4, 0);
        QTest::keyClick(&page, Qt::Key_Return);  // OK again
    });
    // No button handler was called in that callback, so the Return key alone must have pressed OK.
    EXPECT_EQ(DUMCT4, DIALOG_OK);
    Run<FORMSET1C>([](FORMSET1C& page) {
        page.Command3_Action();
        EXPECT_EQ(ControlLeft(page.control(QStringLiteral("Panhelp"))), 34);
        page.HELPB_MouseMove(6);
        EXPECT_EQ(Caption(page, "HELPL1"), QStringLiteral("Line Follow Algorithm"));
        page.HELPB_MouseMove(8);
        EXPECT_TRUE(Caption(page, "HELPL3").startsWith(QStringLiteral("Pause at Turn Around Point:")));
        page.HelpOk_Action();
        page.Command2_Action();
    });
}

// Gives the page while it is on screen, else null. exists() is asked first because instance()
// creates a form that is not there yet, and polling must not build pages. The base pointer lets
// four page types share one list.
template <class Page>
SetupPage* Shown() {
    return Page::exists() && Page::instance().isVisible() ? &Page::instance() : nullptr;
}

// Through the chooser: each of the four pages replaces the chooser, and
// Cancel on the page ends the chooser with Cancel as well.
TEST_F(PageFixture, ChooserOpensEachPageAndCancelEndsBoth) {
    // The order must follow modes 3 to 6, since the list is indexed by mode - 3.
    const QList<std::function<SetupPage*()>> shown = {Shown<FORMSET1C>, Shown<FORMSET1D>, Shown<FORMSET1E>,
                                                      Shown<FORMSET1F>};
    for (int mode = 3; mode <= 6; ++mode) {
        SCOPED_TRACE(mode);
        SM2 = mode;
        SM = ScanModeOf(mode).family;
        const auto page = shown[mode - 3];
        // Both handlers are armed before the chooser opens, because OpenScanModeChooser does not
        // return until the session has ended. The first presses OK on the chooser, the second
        // waits for the page that follows.
        ActWhen([] { return FORMSET1::exists() && FORMSET1::instance().isVisible(); },
                [] { FORMSET1::instance().Command1_Action(); });
        ActWhen([page] { return page() != nullptr; },
                [page, mode] {
                    // DHV2 tells which form is up: mode + 1 for a page, so 4 for mode 3, and 0
                    // once the session is over.
                    EXPECT_EQ(DHV2, mode + 1);
                    EXPECT_FALSE(FORMSET1::exists() && FORMSET1::instance().isVisible());
                    EXPECT_EQ(page()->windowTitle(), PageTitle(mode));
                    page()->Command2_Action();
                });
        EXPECT_EQ(OpenScanModeChooser(work), DIALOG_CANCEL);
        EXPECT_EQ(DHV2, 0);
    }
}

}  // namespace
}  // namespace pq
