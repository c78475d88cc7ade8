/*
 * Checks the raster setup pages FORMSET1G and FORMSET1H and the tablet pages FORMSET1I and
 * FORMSET1J by one pattern: load the global settings, run the page with a lambda that works it,
 * then look at controls and globals. Modes 7 to 10 name the four pages in that order, and tables
 * of cases pick the page type from the mode. The raster pages adjust PA and leave GREM alone, the
 * tablet pages do the reverse, and both keep the value PA had on opening in PA2. Globals persist
 * between pages, so ClearAll precedes a case that needs a fresh start.
 */
#include "digitizer_setup/raster_page.h"
#include "digitizer_setup/tablet_page.h"

#include "common/text_signs.h"
#include "platform/canvas.h"
#include "setup_page_fixture.h"
#include "support/layout_check.h"

#include <QGroupBox>
#include <QTest>

namespace pq {
namespace {

using test::Checked;
using test::Disabled;
using test::PageFixture;

QString RasterCaption(const SetupPage& page, const QString& label) { return page.controlAs<Label>(label)->Caption(); }

QRect Geometry(const SetupPage& page, const char* name) {
    QWidget* w = page.control(QString::fromLatin1(name));
    return {ControlLeft(w), ControlTop(w), w->width(), w->height()};
}

// The list holds addresses, so the loop writes to the globals themselves; a list of the plain
// values would only clear copies.
void ClearAll() {
    test::ClearSettings();
    for (int32_t* v : {&PR, &PAM, &AUTOM, &MSS, &PS2}) *v = 0;
}

// Gives a row's place in the table, for checks on order that coordinates cannot express; -1 means
// that no row has the name.
qsizetype RowIndex(const QList<ControlRow>& rows, const char* name) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].name == QLatin1String(name)) return i;
    return -1;
}

// The pages have different numbers of topic canvases, so a name that does not exist is skipped.
// Pictures are told apart by address and canvases without one are dropped, so a shared picture
// counts once.
int DistinctPictures(const SetupPage& page) {
    QSet<const Picture*> pictures;
    for (int k = 1; k <= 6; ++k)
        if (page.control(QStringLiteral("Imageh%1").arg(k)))
            pictures.insert(page.controlAs<Canvas>(QStringLiteral("Imageh%1").arg(k))->Backdrop().get());
    pictures.remove(nullptr);
    return static_cast<int>(pictures.size());
}

TEST(RasterTabletLayout, PagesStandWhereTheTablesSay) {
    FORMSET1G g;
    FORMSET1H h;
    FORMSET1I i;
    FORMSET1J j;
    test::ExpectControlsMatchTable(g, RasterPageLayout(7));
    test::ExpectControlsMatchTable(h, RasterPageLayout(8));
    test::ExpectControlsMatchTable(i, TabletPageLayout(9));
    test::ExpectControlsMatchTable(j, TabletPageLayout(10));
    struct Expect {
        const SetupPage* page;
        QSize size;
        const char* title;
        int pictures;
        std::vector<std::pair<const char*, QRect>> places;
    };
    // The checks above only compare a page with its own table, so these rectangles are written out
    // to catch a wrong number in the table itself. Coordinates beyond the page's 548 by 318, such
    // as HELPB6 at 926, 352, belong to help panel controls, which lie outside until the panel is
    // opened.
    const std::vector<Expect> expects = {
        {&g, {548, 318}, "Setup 1G", 5,
         {{"Option3D14", {285, 81, 230, 17}}, {"Option3D19", {493, 156, 35, 17}}, {"Panhelp", {519, 266, 535, 314}},
          {"PanhelpR", {522, 285, 529, 293}}, {"HELPB6", {926, 352, 49, 25}}, {"HELPB6c", {980, 301, 62, 25}},
          {"Imagehelp", {546, 406, 98, 169}}, {"Imageh6", {530, 524, 17, 17}}, {"Rectangle1", {530, 382, 512, 2}},
          {"HELPL5", {650, 529, 393, 41}}, {"Imageh5", {834, 406, 96, 166}}}},
        {&h, {548, 318}, "Setup 1H", 5,
         {{"Panhelp", {519, 262, 535, 314}}, {"HELPB1", {598, 288, 169, 25}}, {"HELPB6c", {956, 288, 71, 25}},
          {"HELPL1", {525, 383, 137, 17}}}},
        {&i, {548, 318}, "Setup 1I", 5,
         {{"Option3D13", {285, 63, 245, 17}}, {"Text2", {420, 81, 30, 17}}, {"label2", {455, 82, 86, 17}},
          {"Option3D15", {285, 174, 100, 17}}, {"HELPB6c", {983, 288, 59, 25}}, {"Imageh4", {834, 392, 96, 125}},
          {"Imageh5", {834, 402, 96, 83}}}},
        {&j, {548, 288}, "Setup 1J", 4,
         {{"Option3D8", {285, 45, 145, 17}}, {"Option3D11", {285, 175, 245, 17}}, {"Text2", {416, 193, 30, 17}},
          {"Label2", {449, 194, 95, 17}}, {"Command4", {481, 249, 60, 20}}, {"Panhelp", {519, 249, 535, 284}},
          {"PanhelpR", {522, 268, 529, 263}}, {"HELPB3", {806, 275, 169, 25}}, {"HELPB5", {987, 305, 49, 25}},
          {"HELPB5c", {983, 275, 59, 25}}, {"Imageh5", {530, 477, 17, 17}}, {"Imageh4", {834, 371, 96, 125}},
          {"Rectangle1", {530, 335, 512, 2}}, {"HELPL5", {650, 482, 393, 41}}}},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.title);
        EXPECT_EQ(QSize(e.page->Width(), e.page->Height()), e.size);
        EXPECT_EQ(e.page->windowTitle(), QString::fromLatin1(e.title));
        EXPECT_EQ(DistinctPictures(*e.page), e.pictures);
        for (const auto& [name, rect] : e.places) EXPECT_EQ(Geometry(*e.page, name), rect) << name;
    }
    // The speed legend comes before the fifth speed on the shapes page, after it on the symbols page.
    EXPECT_LT(RowIndex(RasterPageLayout(7), "Label1"), RowIndex(RasterPageLayout(7), "Option3D19"));
    EXPECT_GT(RowIndex(RasterPageLayout(8), "Label1"), RowIndex(RasterPageLayout(8), "Option3D19"));
    EXPECT_EQ(RasterCaption(g, QStringLiteral("Label1")).size(), 53);
    EXPECT_EQ(g.option(13)->text(), QStringLiteral("Lower Right to Upper Left Corner"));
    EXPECT_EQ(i.option(15)->text(), QStringLiteral("Off"));
    EXPECT_EQ(j.option(8)->text(), QStringLiteral("Radians (0 - 2pi)"));
    EXPECT_EQ(j.controlAs<QGroupBox>(QStringLiteral("Frame3D3"))->title(), QStringLiteral("Angle Units"));
    // Only the scan direction picture differs between the raster pages.
    EXPECT_EQ(g.controlAs<Canvas>(QStringLiteral("Imageh2"))->Backdrop(), h.controlAs<Canvas>(QStringLiteral("Imageh2"))->Backdrop());
    EXPECT_NE(g.controlAs<Canvas>(QStringLiteral("Imageh4"))->Backdrop(), h.controlAs<Canvas>(QStringLiteral("Imageh4"))->Backdrop());
    EXPECT_EQ(j.control(QStringLiteral("Imageh4"))->parentWidget(), j.control(QStringLiteral("Imageh3")));
}

// One opening: the globals before Run, then what the page must show. The option lists are
// ascending, as they are compared element by element with what Checked and Disabled return.
struct Opening {
    const char* name;
    int mode;
    const char* di;
    int ict, ct, extra;  // extra: XDELAY (raster), PAM (tablets)
    QList<int> checked, disabled;
    QString text2;  // "" when the page has none
    bool text1On, text2On;
};

// The page type is a template argument because Run has to be told which page to show, and the
// fixture is passed in since this is a free function. An empty text2 means the page has no second
// field, so text(2) is not asked for there.
template <class Page>
void CheckOpening(PageFixture& f, const Opening& c) {
    f.Run<Page>([&](Page& page) {
        EXPECT_EQ(Checked(page), c.checked);
        EXPECT_EQ(Disabled(page), c.disabled);
        EXPECT_EQ(page.control(QStringLiteral("Command4"))->isEnabled(), DI != QLatin1String("R"));
        EXPECT_EQ(page.text(1)->text(), QStringLiteral("25"));
        EXPECT_EQ(page.text(1)->isEnabled(), c.text1On);
        if (!c.text2.isEmpty()) {
            EXPECT_EQ(page.text(2)->text(), c.text2);
            EXPECT_EQ(page.text(2)->isEnabled(), c.text2On);
            EXPECT_EQ(page.control(QStringLiteral("Label1"))->isEnabled(), c.text2On);
        }
        EXPECT_EQ(page.windowTitle(), PageTitle(c.mode));
        page.Command2_Action();
    });
}

TEST_F(PageFixture, OpeningTables) {
    // In the second case XDELAY 5 gives option 14 + 5 = 19, and LD = LL = 2 gives option 14, the
    // last of the four corners. An unset XDELAY opens on 15, whereas Default chooses 16. On mode 9
    // PAM 3 gives 10 + 3 = 13, forces AUTOM from 1 to 2 and so option 15, and locks both 14 and
    // 15. On mode 10 the same group starts at 9, so PAM 3 gives 8 + 3 = 11.
    const QList<Opening> cases = {
        {"shapes, all unset, line art", 7, "D", 1, 0, 0, {1, 3, 7, 11, 15}, {4, 5}, {}, false, false},
        {"shapes, greyscale image, upper right, speed 5", 7, "D", 2, 3, 5, {1, 4, 7, 14, 19}, {5}, {}, true, false},
        {"symbols, return keeps colour", 8, "R", 1, 3, 2, {1, 5, 7, 11, 16}, {3, 4, 5, 6, 7, 8, 9, 10}, {}, false, false},
        {"symbols, all except background stays", 8, "D", 3, 4, 3, {1, 6, 7, 11, 17}, {}, {}, false, false},
        {"(x,y), crosshair", 9, "D", 1, 0, 1, {1, 3, 7, 11, 14}, {4, 5}, "25", false, false},
        {"(x,y), centre of gravity forces Off", 9, "D", 3, 2, 3, {1, 5, 7, 13, 15}, {14, 15}, "25", false, true},
        {"(x,y), return", 9, "R", 2, 2, 2, {1, 4, 7, 12, 14}, {3, 4, 5, 6, 7, 8, 9, 10}, "25", true, false},
        {"polar, crosshair", 10, "D", 2, 0, 0, {1, 4, 7, 9}, {5}, "25", true, false},
        {"polar, centre of gravity, return", 10, "R", 1, 3, 3, {1, 5, 7, 11}, {3, 4, 5, 6, 7, 8}, "25", false, true},
    };
    for (const Opening& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAll();
        DI = QString::fromLatin1(c.di);
        ICT = c.ict;
        CT = c.ct;
        // PA and GREM start on values that one kind of page must change and the other must keep:
        // raster pages turn PA 3 into 1, tablet pages turn GREM 4 into 1.
        PA = 3;
        GREM = 4;
        // A scale of 3 going in lets the checks below tell the saved PS2 (3) from the forced PS
        // (1).
        PS = c.mode == 10 ? 3 : 0;  // the polar page saves and forces the scale
        if (c.mode <= 8) {
            XDELAY = c.extra;
            if (c.extra == 5) LD = LL = 2;
        } else {
            PAM = c.extra;
            AUTOM = 1;
        }
        switch (c.mode) {
        case 7: CheckOpening<FORMSET1G>(*this, c); break;
        case 8: CheckOpening<FORMSET1H>(*this, c); break;
        case 9: CheckOpening<FORMSET1I>(*this, c); break;
        default: CheckOpening<FORMSET1J>(*this, c); break;
        }
        EXPECT_EQ(PA2, 3);
        if (c.mode <= 8) {
            EXPECT_EQ(PA, 1);
            EXPECT_EQ(GREM, 4);  // the raster pages leave the grid filter alone
        } else {
            EXPECT_EQ(PA, 3);
            EXPECT_EQ(GREM, 1);
        }
        if (c.mode == 10) {
            EXPECT_EQ(std::tuple(PS2, PS, AUTOM), std::tuple(3, 1, 2));
        }
        EXPECT_TRUE(services.messages.isEmpty());
    }
}

TEST_F(PageFixture, UnknownImageAsksBeforeThePageShowsAndSampleTitle) {
    ICT = 0;
    DEMOVAR1 = 2;
    services.messageAnswers << 7;
    Run<FORMSET1H>([](FORMSET1H& page) {
        EXPECT_EQ(page.windowTitle(), QStringLiteral("Setup [Symbols/Scatter Plot]  - default settings have been pre-selected"));
        EXPECT_EQ(Checked(page), (QList<int>{1, 3, 7, 11, 15}));
        page.Command2_Action();
    });
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral("The Current Image is an Unknown Color Type.") + QChar(13) + QChar(13) +
                  QStringLiteral("You Should Convert this Image to Black and White (Line Art) before Digitizing in this "
                                 "Mode.  Are you Sure you Want to Digitize this Image in Black and White (Line Art) Mode?"));
    EXPECT_EQ(services.messages[0].code, 36);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Color Type Alert"));
    EXPECT_EQ(std::tuple(CT, ICT2), std::tuple(1, 0));
}

// Works three pages in turn. ClearAll resets the globals between them but not the recorded
// messages, so the counts add up: one alert from FORMSET1G, none from FORMSET1I, one more from
// FORMSET1J.
TEST_F(PageFixture, RadiosAndDefault) {
    ICT = 3;
    CT = 3;
    Run<FORMSET1G>([](FORMSET1G& page) {
        page.Select(2);
        page.Select(13);
        page.Select(19);
        page.Select(10);
        page.Select(6);
        // Option 13 sets LD 2 with LL 1, where option 14 goes with 2 for both. The other numbers
        // count from the start of their groups, so 19 is XDELAY 5, 10 is PS 4 and 6 is CT 4.
        EXPECT_EQ(std::tuple(SETM, LD, LL, XDELAY, PS, CT), std::tuple(2, 2, 1, 5, 4, 4));
        page.text(1)->setText(QStringLiteral("70"));
        page.Command4_Action();
        // Default asks for line art, which on image type 3 raises the alert. With no answer queued
        // it counts as No, so CT keeps 4 while the other settings go back; XDELAY 2 is option 16.
        EXPECT_EQ(std::tuple(SETM, LD, LL, XDELAY, PS, CT, GSW), std::tuple(1, 1, 1, 2, 1, 4, 25));
        EXPECT_EQ(Checked(page), (QList<int>{1, 6, 7, 11, 16}));  // the alert was answered No
        EXPECT_EQ(page.text(1)->text(), QStringLiteral("25"));
        page.Command2_Action();
    });
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(PA, 1);

    ClearAll();
    ICT = 1;
    Run<FORMSET1I>([](FORMSET1I& page) {
        page.Select(13);  // centre of gravity: Off, both increments locked
        EXPECT_EQ(std::tuple(PAM, AUTOM), std::tuple(3, 2));
        EXPECT_FALSE(page.option(14)->isEnabled());
        EXPECT_TRUE(page.control(QStringLiteral("label2"))->isEnabled());
        page.Select(11);
        // Leaving centre of gravity unlocks the increments but does not turn them on again; AUTOM
        // stays at the 2 that option 13 forced.
        EXPECT_EQ(std::tuple(PAM, AUTOM), std::tuple(1, 2));
        EXPECT_TRUE(page.option(15)->isChecked());
        EXPECT_TRUE(page.option(14)->isEnabled());
        EXPECT_FALSE(page.text(2)->isEnabled());
        page.Select(2);
        page.Select(9);
        page.Select(13);
        page.text(2)->setText(QStringLiteral("7"));
        page.Command4_Action();
        // Unlike the plain switch to option 11 above, Default does put AUTOM back to 1. Image type
        // 1 is line art already, so CT can become 1 without an alert.
        EXPECT_EQ(std::tuple(SETM, CT, PS, PAM, AUTOM, GSW, MSS), std::tuple(1, 1, 1, 1, 1, 25, 25));
        EXPECT_EQ(Checked(page), (QList<int>{1, 3, 7, 11, 14}));
        EXPECT_EQ(page.text(2)->text(), QStringLiteral("25"));
        EXPECT_FALSE(page.text(2)->isEnabled());
        page.Command2_Action();
    });

    ClearAll();
    ICT = 2;
    Run<FORMSET1J>([](FORMSET1J& page) {
        page.Select(8);
        page.Select(11);
        EXPECT_EQ(std::tuple(PR, PAM, AUTOM), std::tuple(2, 3, 2));
        EXPECT_TRUE(page.control(QStringLiteral("Label2"))->isEnabled());
        page.Command4_Action();
        // On the polar page AUTOM stays 2 even after Default. CT stays 2 because the line art
        // question on image type 2 has no queued answer and counts as No.
        EXPECT_EQ(std::tuple(SETM, CT, PR, PAM, PS, AUTOM), std::tuple(1, 2, 1, 1, 1, 2));
        EXPECT_EQ(Checked(page), (QList<int>{1, 4, 7, 9}));
        EXPECT_FALSE(page.control(QStringLiteral("Label2"))->isEnabled());
        page.Command2_Action();
    });
    ASSERT_EQ(services.messages.size(), 2);  // Default's line art on a greyscale image
    EXPECT_TRUE(services.messages[1].text.startsWith(QStringLiteral("The Current Image Appears to be a Grayscale Image.")));
}

// OK checks the fields in order; the first bad one is reset with one beep.
TEST_F(PageFixture, OkAtTheFieldBounds) {
    struct Case {
        int mode, depth;
        const char* text1;
        const char* text2;
        int reset;  // 0 accepted, else the field put back
        int gsw, mss;
    };
    // The second field takes 1 up to half the image height, fraction included: at 51 the limit is
    // 25.5, which passes and is stored as 25, while 26 fails; at 301, 150.5 passes and 151 fails.
    // 0.99 fails in the first field though rounding would give 1, so the range is tested before
    // the conversion. With 101 and 300 both are wrong, and only the first is put back.
    const QList<Case> cases = {
        {7, 400, "1", "", 0, 1, 0},        {7, 400, "100", "", 0, 100, 0},   {7, 400, "0.99", "", 1, 0, 0},
        {8, 400, "100.5", "", 1, 0, 0},     {8, 400, "abc", "", 1, 0, 0},     {8, 400, "", "", 1, 0, 0},
        {9, 50, "25", "25", 0, 25, 25},     {9, 51, "25", "25.5", 0, 25, 25}, {9, 51, "25", "26", 2, 0, 0},
        {9, 400, "101", "300", 1, 0, 0},    {10, 301, "40", "150.5", 0, 40, 150}, {10, 301, "40", "151", 2, 0, 0},
        {10, 301, "40", "0.5", 2, 0, 0},    {10, 301, "1", "1", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ": " + c.text1 + " / " + c.text2);
        ClearAll();
        iDepth = c.depth;
        // Differs from the default 25, so the text put back into the second field shows that it
        // comes from the stored MSS.
        MSS = 9;
        ResetBeepCount();
        // Takes the base class so that one body serves the four page types started in the switch
        // below.
        auto act = [&](SetupPage& page) {
            page.text(1)->setText(QString::fromLatin1(c.text1));
            // PAM is 0 here, which on the polar page opens with the second field locked; setText
            // still works and OK checks the field all the same.
            if (c.mode >= 9) page.text(2)->setText(QString::fromLatin1(c.text2));
            page.Command1_Action();
            if (DUMCT4 != 0) return;
            EXPECT_EQ(page.text(c.reset)->text(), QString::number(c.reset == 1 ? 25 : 9));
            page.Command2_Action();
        };
        int answer = 0;
        switch (c.mode) {
        case 7: answer = Run<FORMSET1G>([&](FORMSET1G& p) { act(p); }); break;
        case 8: answer = Run<FORMSET1H>([&](FORMSET1H& p) { act(p); }); break;
        case 9: answer = Run<FORMSET1I>([&](FORMSET1I& p) { act(p); }); break;
        default: answer = Run<FORMSET1J>([&](FORMSET1J& p) { act(p); }); break;
        }
        EXPECT_EQ(answer, c.reset == 0 ? DIALOG_OK : DIALOG_CANCEL);
        EXPECT_EQ(BeepCount(), c.reset == 0 ? 0 : 1);
        if (c.reset == 0) {
            EXPECT_EQ(GSW, c.gsw);
            if (c.mode >= 9) {
                EXPECT_EQ(MSS, c.mss);
            }
        } else {
            EXPECT_EQ(std::tuple(GSW, MSS), std::tuple(25, 9));
        }
    }
}

// A search window of half an odd image height is stored by its whole part,
// so the stored value passes the next OK.
TEST_F(PageFixture, SearchWindowAtTheHalfHeightPassesAgain) {
    // 51 / 2 is 25.5. Rounded up, the stored value would be 26 and the next OK would refuse it;
    // the whole part 25 passes.
    iDepth = 51;
    PAM = 3;
    Run<FORMSET1I>([](FORMSET1I& page) {
        page.text(2)->setText(QStringLiteral("25.5"));
        page.Command1_Action();
    });
    EXPECT_EQ(MSS, 25);
    ResetBeepCount();
    // MSS is shared by both tablet pages, so the value stored by FORMSET1I is the one FORMSET1J
    // shows and checks here.
    EXPECT_EQ(Run<FORMSET1J>([](FORMSET1J& page) { page.Command1_Action(); }), DIALOG_OK);
    EXPECT_EQ(BeepCount(), 0);
}

// Closing the help panel gives back the enabled states noted when it opened
// (Default stays locked on a return) and Return presses OK again.
TEST_F(PageFixture, HelpPanelGivesBackLocksAndReturn) {
    // A return locks the colour type, the scale and Default, so there are locks for the panel to
    // hand back.
    DI = QStringLiteral("R");
    const int answer = Run<FORMSET1J>([](FORMSET1J& page) {
        page.Command3_Action();
        EXPECT_EQ(Geometry(page, "Panhelp").topLeft(), QPoint(7, 2));
        EXPECT_FALSE(page.control(QStringLiteral("Command1"))->isEnabled());
        page.HELPB_MouseMove(4);
        EXPECT_EQ(RasterCaption(page, QStringLiteral("HELPL1")), QStringLiteral("Point Assign Method"));
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL2")).contains(QStringLiteral("(r, ") + ThetaSign + QStringLiteral(") point at")));
        page.HELPB_MouseMove(3);
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL4")).isEmpty());
        QTest::keyClick(&page, Qt::Key_Escape);  // the panel only
        EXPECT_FALSE(page.control(QStringLiteral("Panhelp"))->isVisible());
        EXPECT_FALSE(page.control(QStringLiteral("Command4"))->isEnabled());
        EXPECT_FALSE(page.option(7)->isEnabled());
        EXPECT_TRUE(page.control(QStringLiteral("Command1"))->isEnabled());
        EXPECT_EQ(DUMCT4, 0);
        QTest::keyClick(&page, Qt::Key_Return);  // OK again
    });
    EXPECT_EQ(answer, DIALOG_OK);
}

TEST_F(PageFixture, HelpTopicsOfTheRasterAndXyPages) {
    Run<FORMSET1G>([](FORMSET1G& page) {
        page.Command3_Action();
        EXPECT_EQ(Geometry(page, "Panhelp").topLeft(), QPoint(7, 2));
        page.HELPB_MouseMove(4);
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL3")).startsWith(
            QStringLiteral("Upper Left to Lower Right: This option begins digitizing at the upper left corner of the scan "
                           "region, and digitizes points as the crosshair moves downward")));
        page.HELPB_MouseMove(5);
        // Topic 4 has just filled this label and topic 5 does not use it, so it must be emptied,
        // or old text would stand beside the new.
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL3")).isEmpty());
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL5")).startsWith(QStringLiteral("Slow: ")));
        page.HelpOk_MouseMove();
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL1")).isEmpty());
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL2")).isEmpty());
        page.HelpOk_Action();
        page.Command2_Action();
    });
    Run<FORMSET1H>([](FORMSET1H& page) {
        page.Command3_Action();
        page.HELPB_MouseMove(4);
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL5")).contains(QStringLiteral("digitizes points as it moves downward")));
        page.HelpOk_Action();
        page.Command2_Action();
    });
    Run<FORMSET1I>([](FORMSET1I& page) {
        page.Command3_Action();
        // The same index means another topic on another page: 5 is the speed on FORMSET1G, where
        // its text says Slow, and the X increments here.
        page.HELPB_MouseMove(5);
        EXPECT_EQ(RasterCaption(page, QStringLiteral("HELPL1")), QStringLiteral("Auto X Increments"));
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL3")).startsWith(QStringLiteral("Off: ")));
        page.HELPB_MouseMove(4);
        EXPECT_TRUE(RasterCaption(page, QStringLiteral("HELPL5")).startsWith(QStringLiteral("Note: The Search Window")));
        page.HelpOk_Action();
        page.Command2_Action();
    });
}

}  // namespace
}  // namespace pq
