/*
 * Exercises the three help windows from the outside, through their menu bars and the global
 * variables they share with the rest of the program. A topic is reached either by triggering its
 * menu action or by putting its number in DHV and calling HELPLABEL; both fill the title, body
 * text and picture that the tests read back. The mode and stage globals have to be set before
 * instance() opens a window, because its menus are filtered at that moment, and HELPB1_Action has
 * to close it before other values can take effect. The menu models outlive their windows, so what
 * one test hides can still be hidden in the next.
 */
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/formdig2.h"
#include "help/formhelp1.h"
#include "help/formhelp2.h"
#include "help/formhelp3.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/picture/window_pictures.h"
#include "support/command_bindings.h"
#include "support/scripted_services.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pq::test {
namespace {

// The action of the item with this caption in the window's own menu bar.
QAction* FindAction(const QList<QAction*>& actions, const QString& caption) {
    // Searches depth first and returns the first match in menu order. An action that opens a
    // submenu is searched but not returned, even when its own text matches. The caption is
    // compared as built, so the & marks have to be given. Visibility is not looked at, so hidden
    // items are found too.
    for (QAction* a : actions) {
        if (a->text() == caption && a->menu() == nullptr) return a;
        if (a->menu() != nullptr)
            if (QAction* found = FindAction(a->menu()->actions(), caption)) return found;
    }
    return nullptr;
}

// The ASSERT leaves this helper alone, not the test that called it, so a missing caption is
// reported here and the test then goes on with the old topic.
void Choose(HelpWindow& w, const QString& caption) {
    QAction* a = FindAction(w.menuBarWidget()->actions(), caption);
    ASSERT_NE(a, nullptr) << caption.toStdString();
    a->trigger();
}

// The topic numbers of the items of `menu` that show, in menu order.
std::vector<int> ShownTopics(const QList<HelpMenu>& menus, MenuModel& model, const QString& menu) {
    // Crosses the fixed table with the live menu: the table gives order and topic numbers, the
    // model tells whether the item of the same name is showing. Entries with topic 0 are left out.
    std::vector<int> out;
    for (const HelpMenu& m : menus)
        if (m.name == menu)
            for (const HelpMenuEntry& e : m.entries)
                if (e.topic != 0 && model.item(e.name).Visible()) out.push_back(e.topic);
    return out;
}

// exists() is asked first because instance() opens a window that is not there; without the check
// each clean-up would build three windows just to close them.
void CloseAll() {
    if (FORMHELP1::exists()) FORMHELP1::instance().Close();
    if (FORMHELP2::exists()) FORMHELP2::instance().Close();
    if (FORMHELP3::exists()) FORMHELP3::instance().Close();
}

// TearDown runs before the members are destroyed, so the scripted services are still in place
// while the windows close.
class HelpTest : public ::testing::Test {
protected:
    void TearDown() override { CloseAll(); }
    ScriptedServices services;
};

// ---- Menu bars ----

// Nothing a help window offers does nothing: every topic item of its bar,
// chosen as a click chooses it, reaches a bound handler, and its button has
// an Action.
TEST_F(HelpTest, EveryMenuItemAndButtonRunsACommand) {
    // The list is built before the first pass, so all three windows are open together throughout
    // the loop; TearDown closes them.
    for (HelpWindow* w : std::initializer_list<HelpWindow*>{&FORMHELP1::instance(), &FORMHELP2::instance(),
                                                            &FORMHELP3::instance()}) {
        SCOPED_TRACE(w->className().toStdString());
        const QList<MenuChoice> choices = ChooseEveryMenuItem(*w);
        // An empty list of choices would satisfy the check for unbound ones, so it has to be ruled
        // out first.
        EXPECT_FALSE(choices.isEmpty());
        EXPECT_EQ(UnboundChoices(choices), QStringList());
        EXPECT_EQ(ButtonsWithoutAction(*w), QStringList());
    }
}

TEST_F(HelpTest, MenuBarsHoldTheirMenusEntriesAndSeparatorsAndAreBuiltOnce) {
    // In the separator strings the menu index counts from 0 and just the position counts from 1:
    // "2:11" is the eleventh entry under the third title.
    struct Expect {
        MenuModel* model;
        QStringList titles;
        QList<int> counts;         // entries under each title
        QStringList separators;    // "menu:position" (1-based)
    };
    // The models are read before this test opens a window. Their structure is fixed, but
    // visibility may be what an earlier test left.
    const QList<Expect> cases = {
        {&FORMHELP1_menu(), {"&Setup Help", "&Digitizing Help", "&Options Help"}, {22, 3, 28},
         {"0:3", "0:13", "2:11", "2:18", "2:22"}},
        {&FORMHELP3_menu(), {"&Buttons Help", "&Options Help"}, {14, 17}, {"0:3", "1:2", "1:5", "1:9", "1:14"}},
        {&FORMHELP2_menu(), {"&Lane and Segment Help", "&Density Profile Help", "&Options Help", "&Results Help"},
         {16, 15, 25, 18}, {"0:4", "0:8", "0:10", "0:14", "1:2", "1:6", "1:9", "2:6", "2:9", "2:14", "2:18",
                            "3:5", "3:9", "3:14", "3:17"}},
    };
    for (const Expect& c : cases) {
        MenuItem& bar = c.model->bar();
        ASSERT_EQ(bar.Count(), c.titles.size());
        QStringList separators;
        for (int m = 0; m < bar.Count(); ++m) {
            MenuItem& title = bar.Item(m);
            EXPECT_EQ(title.Text(), c.titles[m]);
            ASSERT_EQ(title.Count(), c.counts[m]) << title.Text().toStdString();
            for (int i = 0; i < title.Count(); ++i) {
                MenuItem& item = title.Item(i);
                EXPECT_TRUE(item.KeyboardShortcut().isEmpty());
                EXPECT_TRUE(item.AutoEnable());
                // FORMHELP1 and FORMHELP2 hide items by mode or stage and their models keep that
                // after closing, so hidden items are accepted there. FORMHELP3 has to show
                // everything.
                EXPECT_TRUE(item.Visible() || c.model == &FORMHELP1_menu() || c.model == &FORMHELP2_menu());
                if (item.isSeparator()) {
                    separators << QStringLiteral("%1:%2").arg(m).arg(i + 1);
                    EXPECT_TRUE(item.Name().startsWith("SEP"));
                }
            }
        }
        EXPECT_EQ(separators, c.separators);
    }
    // Captions as built, marks included; the gel bar has no SEP4.
    EXPECT_EQ(FORMHELP1_menu().item("MNUHOPT5").Text(), "&Li&ne Follow Side");
    EXPECT_EQ(FORMHELP1_menu().item("MNUHOPT7").Text(), "&A&utomatic X Increments");
    // find is used for the absent name because its null result is the expected answer here.
    EXPECT_EQ(FORMHELP2_menu().find("SEP4"), nullptr);
    EXPECT_EQ(FORMHELP2_menu().item("MNUHDIGD1").Text(), "  - &Experimental");
    // Two windows in a row show the same bar object, built once.
    MenuModel* first = &FORMHELP1_menu();
    // Leaving and opening again gives a second window on the same model. The count of 3 below
    // shows that the titles were not appended a second time, and ModelOfMenuBar that the new
    // window's bar leads back to that model.
    FORMHELP1::instance().HELPB1_Action();
    FORMHELP1::instance();
    EXPECT_EQ(first, &FORMHELP1_menu());
    EXPECT_EQ(FORMHELP1_menu().bar().Count(), 3);
    EXPECT_EQ(ModelOfMenuBar(FORMHELP1::instance().menuBarWidget()), first);
}

// ---- The digitizer help's filter ----

TEST_F(HelpTest, DigitizerHelpOffersTheTopicsOfTheModeAndSettings) {
    // Both lists are in menu order, which is not numeric order: topics 19 and 20 come before 14.
    struct Case {
        HelpFilterSettings s;
        std::vector<int> setup;
        std::vector<int> options;
        bool sep2;
    };
    // These nine topics close the options list in every case, even mode 0, which offers no set-up
    // topic at all.
    const std::vector<int> always = {217, 218, 219, 220, 221, 222, 223, 224, 225};
    // The head is taken by value, so each case gets a list of its own. The first case joins 6 and
    // 9 topics to 15 of the menu's 25.
    auto with = [&](std::vector<int> head) {
        head.insert(head.end(), always.begin(), always.end());
        return head;
    };
    // sm2, sm, setm, grem, pa, mlm
    const std::vector<Case> cases = {
        {{1, 1, 1, 1, 1, 1}, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, with({201, 206, 211, 212, 213, 216}), true},
        {{1, 1, 2, 2, 2, 1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 14},
         with({201, 202, 206, 211, 212, 213, 216}), true},
        {{2, 1, 1, 1, 1, 1}, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 19, 14},
         with({201, 206, 209, 210, 211, 212, 213, 216}), true},
        {{2, 1, 1, 1, 1, 2}, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, with({201, 206, 211, 212, 213, 216}), true},
        {{3, 1, 1, 1, 2, 1}, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 14},
         with({205, 206, 208, 211, 212, 213, 216}), true},
        {{4, 1, 1, 2, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 14},
         with({202, 204, 206, 211, 212, 213, 216}), true},
        {{5, 2, 1, 1, 1, 1}, {1, 2, 3, 5, 6, 7, 8, 9, 10, 13, 14}, with({201, 206, 211, 212, 213, 214, 216}), true},
        {{6, 1, 1, 1, 1, 1}, {1, 2, 3, 5, 6, 7, 8, 9, 13}, with({201, 205, 206, 208, 211, 212, 213, 216}), true},
        {{7, 3, 1, 2, 2, 1}, {1, 2, 3, 5, 6, 7, 8, 9, 15, 16}, with({206, 211, 212, 213, 216}), true},
        {{9, 4, 1, 1, 1, 1}, {1, 2, 3, 5, 6, 7, 8, 9}, with({203, 206, 207, 211, 213, 215, 216}), false},
        {{9, 4, 0, 1, 1, 1}, {2, 3, 5, 6, 7, 8, 9}, with({203, 206, 207, 211, 213, 215, 216}), false},
        {{10, 5, 1, 1, 1, 1}, {1, 2, 3, 17, 18}, with({203, 213, 215}), false},
        {{0, 0, 1, 2, 2, 1}, {}, with({213}), true},
    };
    for (const Case& c : cases) {
        // The filter reads these as the window opens, so they have to be set before instance() on
        // the next line.
        SM2 = c.s.sm2, SM = c.s.sm, SETM = c.s.setm, GREM = c.s.grem, PA = c.s.pa, MLM = c.s.mlm;
        FORMHELP1& w = FORMHELP1::instance();
        const std::string at = "mode " + std::to_string(c.s.sm2) + " setm " + std::to_string(c.s.setm);
        EXPECT_EQ(ShownTopics(FormHelp1Menus(), FORMHELP1_menu(), "MNUSHELP"), c.setup) << at;
        EXPECT_EQ(ShownTopics(FormHelp1Menus(), FORMHELP1_menu(), "MNUOHELP"), c.options) << at;
        EXPECT_EQ(ShownTopics(FormHelp1Menus(), FORMHELP1_menu(), "MNUDHELP"), (std::vector<int>{101, 103, 102}));
        // Of the modes tried, 9 and 10 drop this separator. Mode 0 keeps it although its set-up
        // list is empty.
        EXPECT_EQ(FORMHELP1_menu().item("SEP2").Visible(), c.sep2) << at;
        for (const char* sep : {"SEP1", "SEP3", "SEP4", "SEP5"}) EXPECT_TRUE(FORMHELP1_menu().item(sep).Visible());
        // Without this the next instance() would return the open window, with the menus still
        // filtered for the previous case.
        w.HELPB1_Action();
    }
}

TEST_F(HelpTest, DigitizerHelpOpenedAgainKeepsItsTopicAndMenusAndRecentres) {
    SM2 = 1, SM = 1, SETM = 1;
    FORMHELP1& w = FORMHELP1::instance();
    w.Show();
    Choose(w, "&Flat Spot");
    EXPECT_EQ(DHV, 13);
    // Topic 13 is not offered in mode 9, so finding its item still visible below proves that the
    // filter did not run again.
    SM2 = 9;  // changed settings do not reach an open window
    FORMHELP1& again = FORMHELP1::instance();
    EXPECT_EQ(&again, &w);
    EXPECT_TRUE(FORMHELP1_menu().item("MNUHFLAT").Visible());
    EXPECT_EQ(w.TitleText(), "Flat Spot");
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(504, 220));
}

// ---- The gel help by stage ----

TEST_F(HelpTest, GelHelpShowsTheMenusOfTheStage) {
    struct Case {
        int stage;
        std::array<bool, 4> shown;
    };
    // The order of the rows matters: stage 7 changes nothing, so it shows what stage 3 left in the
    // shared model.
    const std::vector<Case> cases = {{0, {true, false, true, false}}, {1, {true, false, true, false}},
                                     {2, {false, true, false, false}}, {3, {false, false, true, true}},
                                     {7, {false, false, true, true}}};  // other stages leave the last
    for (const Case& c : cases) {
        GCOUNT = c.stage;
        FORMHELP2& w = FORMHELP2::instance();
        const char* titles[] = {"MNULHELP", "MNUDHELP", "MNUOHELP", "MNURHELP"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(FORMHELP2_menu().item(titles[i]).Visible(), c.shown[i]) << c.stage;
        // The stage is read on opening, so the window has to go before the next GCOUNT can count.
        w.HELPB1_Action();
    }
}

// ---- Topic tables ----

TEST_F(HelpTest, EveryTopicItemShowsItsTitlePictureAndParagraphs) {
    // These settle the texts that depend on settings. Mode 1 gives the "(Standard Line)" titles of
    // topics 101 and 103, and CT at 1 makes topic 3 use the plain Imageh3.
    SM2 = 1, SETM = 1, CT = 1, GCOUNT = 0;
    // The opener is a function, not a window, so that each window is opened in its own turn, after
    // the one before has closed.
    struct Window {
        HelpWindow* (*open)();
        const QList<HelpMenu>* menus;
        // Keyed by topic, for titles that are not simply the caption without its marks.
        QMap<int, QString> titleExceptions;
    };
    const QList<Window> windows = {
        {[]() -> HelpWindow* { return &FORMHELP1::instance(); }, &FormHelp1Menus(),
         {{9, "Tilted Graphs"}, {101, "Digitizing Data (Standard Line)"},
          {103, "Helpful Digitizing Hints (Standard Line)"}}},
        {[]() -> HelpWindow* { return &FORMHELP3::instance(); }, &FormHelp3Menus(), {{8, "Erase Data"}}},
        {[]() -> HelpWindow* { return &FORMHELP2::instance(); }, &FormHelp2Menus(),
         {{102, "Density Profile - Peaks"}, {207, "Lane and Segment Clone Drawing Setting"},
          {302, "Experimental"}, {303, "Obtaining the Image (Scanning)"}, {304, "Software Analysis"},
          {308, "Editing Y Position Values"}, {313, "Helpful Hints"}}},
    };
    for (const Window& win : windows) {
        HelpWindow& w = *win.open();
        w.Show();
        for (const HelpMenu& m : *win.menus)
            for (const HelpMenuEntry& e : m.entries) {
                if (e.topic == 0) continue;
                QAction* a = FindAction(w.menuBarWidget()->actions(), e.caption);
                ASSERT_NE(a, nullptr);
                // A visible item is triggered, so its handler has to set DHV by itself.
                if (a->isVisible() && a->isEnabled()) {
                    a->trigger();
                } else {  // hidden by the opening filter: shown by number
                    // This is the same route without the handler: the number goes into DHV and
                    // HELPLABEL draws it.
                    DHV = e.topic;
                    w.HELPLABEL();
                }
                const std::string at = e.name.toStdString();
                EXPECT_EQ(DHV, e.topic) << at;
                EXPECT_EQ(w.TitleText(), win.titleExceptions.value(e.topic, CaptionWithoutMarks(e.caption))) << at;
                const QString body = w.BodyText();
                EXPECT_FALSE(body.isEmpty()) << at;
                // The text uses carriage returns alone, one between lines and two between
                // paragraphs, with none at either end. The next check is an equality, so topic 105
                // of FORMHELP2 must have three in a row and no other topic may.
                EXPECT_FALSE(body.startsWith('\r') || body.endsWith('\r')) << at;
                EXPECT_EQ(body.contains("\r\r\r"), w.className() == "FORMHELP2" && e.topic == 105) << at;
                EXPECT_FALSE(body.contains('\n')) << at;
                // Pictures: the set-up, buttons, lane and profile topics.
                const bool pictured = w.className() == "FORMHELP2" ? (e.topic <= 12 || (e.topic >= 100 && e.topic <= 111))
                                                                    : e.topic < 100;
                // Checked in both directions: a topic with text alone has to hide the picture that
                // the topic before it left showing.
                EXPECT_EQ(w.PictureShown(), pictured) << at;
                if (pictured) {
                    // The picture comes from a holder control named after the topic, so topic 5 is
                    // compared with what Imageh5 holds.
                    EXPECT_EQ(w.ShownPicture(), w.controlAs<ImageWell>(QStringLiteral("Imageh%1").arg(e.topic))->Image())
                        << at;
                }
            }
        w.HELPB1_Action();
    }
}

TEST_F(HelpTest, ParagraphCountsFollowTheTables) {
    struct Case {
        HelpWindow* (*open)();
        int topic;
        int paragraphs;
    };
    const std::vector<Case> cases = {
        {[]() -> HelpWindow* { return &FORMHELP1::instance(); }, 10, 1},
        {[]() -> HelpWindow* { return &FORMHELP1::instance(); }, 5, 2},
        {[]() -> HelpWindow* { return &FORMHELP1::instance(); }, 202, 3},
        {[]() -> HelpWindow* { return &FORMHELP1::instance(); }, 219, 1},
        {[]() -> HelpWindow* { return &FORMHELP3::instance(); }, 110, 3},
        {[]() -> HelpWindow* { return &FORMHELP3::instance(); }, 101, 1},
        {[]() -> HelpWindow* { return &FORMHELP2::instance(); }, 100, 4},
        {[]() -> HelpWindow* { return &FORMHELP2::instance(); }, 302, 3},
        {[]() -> HelpWindow* { return &FORMHELP2::instance(); }, 313, 4},
        {[]() -> HelpWindow* { return &FORMHELP2::instance(); }, 2131, 1},
    };
    // Topic 103 words its hints by mode, so the mode has to be set before the counts at the end
    // are taken.
    SM2 = 4;
    for (const Case& c : cases) {
        HelpWindow& w = *c.open();
        DHV = c.topic;
        w.HELPLABEL();
        // Splitting gives one piece more than there are separators: three paragraphs hold two
        // double returns.
        EXPECT_EQ(w.BodyText().split("\r\r").size(), c.paragraphs) << c.topic;
    }
    // Topic 103 gives four hints in bar graph mode; the list of 302 is six lines.
    DHV = 103;
    FORMHELP1::instance().HELPLABEL();
    EXPECT_EQ(FORMHELP1::instance().BodyText().split("\r\r").size(), 4);
    DHV = 302;
    FORMHELP2::instance().HELPLABEL();
    // The list is the second of the three paragraphs counted for 302 above, and single returns
    // divide its lines.
    EXPECT_EQ(FORMHELP2::instance().BodyText().split("\r\r")[1].split('\r').size(), 6);
}

// Every case runs in one open window, because HELPLABEL reads SETM and CT at each call, unlike the
// menu filter.
TEST_F(HelpTest, SetupTopicsNameTheIconOrTheCrosshairAndFollowTheColourType) {
    struct Case {
        int setm, ct, topic;
        QString holder;
        QString mustContain;
        int mentions;  // of the mark name
        QString mark;
    };
    const QString rt = "(r, " + ThetaSign + ") Icon";
    const std::vector<Case> cases = {
        {1, 1, 5, "Imageh5", "lowest (leftmost) X", 3, "X min Icon"},
        {2, 1, 5, "Imageh5", "lowest (leftmost) X", 3, "Crosshair"},
        {2, 1, 4, "Imageh4", "major grid line", 2, "Crosshair"},
        {1, 4, 3, "Imageh3a", "the background color that PLOTQUARRY will ignore and not accept as data", 1, "Color Icon"},
        {1, 2, 3, "Imageh3", "the grayscale range that PLOTQUARRY will accept as data", 1, "Color Icon"},
        {1, 1, 18, "Imageh18", "(r, " + ThetaSign + ") value", 1, rt},
        {2, 1, 17, "Imageh17", "(r=0, " + ThetaSign + "=0)", 1, "Crosshair"},
    };
    FORMHELP1& w = FORMHELP1::instance();
    for (const Case& c : cases) {
        SETM = c.setm, CT = c.ct, DHV = c.topic;
        w.HELPLABEL();
        // The holder is not always the topic's number: colour type 4 takes Imageh3a for topic 3,
        // type 2 takes Imageh3.
        EXPECT_EQ(w.ShownPicture(), w.controlAs<ImageWell>(c.holder)->Image()) << c.topic;
        EXPECT_TRUE(w.BodyText().contains(c.mustContain)) << c.topic;
        EXPECT_EQ(w.BodyText().count(c.mark), c.mentions) << c.topic << " " << c.setm;
        // HELPLABEL leaves the name of the mark it wrote into the text in TEMP9A.
        EXPECT_EQ(TEMP9A, c.topic == 4 ? QString("Crosshair") : c.mark);
    }
    // Rows without a mark leave the scratch texts alone.
    TEMP9A = "kept";
    DHV = 20;
    w.HELPLABEL();
    EXPECT_EQ(TEMP9A, "kept");
}

TEST_F(HelpTest, UnknownTopicsAndModesOutsideTheTableLeaveTheWindowAsItWas) {
    SM2 = 2;
    FORMHELP1& w = FORMHELP1::instance();
    DHV = 101;
    w.HELPLABEL();
    EXPECT_EQ(w.TitleText(), "Digitizing Data (Intersecting Line)");
    const QString body = w.BodyText();
    // Each number lies just outside a range this window knows: 1 to 20, 101 to 103 and 201 to 225.
    // 2131 is a topic of FORMHELP2.
    for (int unknown : {0, 21, 104, 226, 2131}) {
        DHV = unknown;
        w.HELPLABEL();
        EXPECT_EQ(w.TitleText(), "Digitizing Data (Intersecting Line)");
        EXPECT_EQ(w.BodyText(), body);
    }
    // A mode outside the table hides the picture but keeps both texts.
    DHV = 1;
    // Topic 1 is shown first so that there is a picture to hide and a title to keep when topic 103
    // is asked for in mode 11.
    w.HELPLABEL();
    SM2 = 11;
    DHV = 103;
    w.HELPLABEL();
    EXPECT_FALSE(w.PictureShown());
    EXPECT_EQ(w.TitleText(), "Dragging Icons");
    FORMHELP2& g = FORMHELP2::instance();
    // FORMHELP1 knows 212 but FORMHELP2 does not, so the new window keeps its empty title and
    // opening picture.
    DHV = 212;
    g.HELPLABEL();
    EXPECT_TRUE(g.TitleText().isEmpty());
    EXPECT_TRUE(g.PictureShown());
    EXPECT_EQ(g.ShownPicture(), WindowPicture("mxhelp2i1help.bmp"));
}

// ---- Opening and Exit Help ----

TEST_F(HelpTest, ExitHelpHoldsKK99ForAWhileThenClearsTheCodes) {
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and the braced list would not compile.
    for (HelpWindow* (*open)() : {+[]() -> HelpWindow* { return &FORMHELP1::instance(); },
                                  +[]() -> HelpWindow* { return &FORMHELP2::instance(); },
                                  +[]() -> HelpWindow* { return &FORMHELP3::instance(); }}) {
        HelpWindow& w = *open();
        w.Show();
        const QString name = w.className();
        EXPECT_TRUE(w.TitleText().isEmpty());
        EXPECT_TRUE(w.BodyText().isEmpty());
        EXPECT_TRUE(w.PictureShown());
        EXPECT_EQ(w.defaultButton(), w.control("HELPB1"));
        DHV2 = 13, KK = 5;
        float seen = -1;
        // The timer can fire before the check just if HELPB1_Action runs events while it holds KK
        // at 99. Had it returned at once, seen would still be -1.
        QTimer::singleShot(50, [&] { seen = KK; });
        w.HELPB1_Action();
        EXPECT_EQ(seen, 99.0f) << name.toStdString();
        EXPECT_EQ(KK, 0.0f);
        EXPECT_EQ(DHV2, 0);
    }
    EXPECT_FALSE(FORMHELP1::exists() || FORMHELP2::exists() || FORMHELP3::exists());
}

TEST_F(HelpTest, ReturnExitsHelpAndEscapeDoesNot) {
    FORMHELP3& w = FORMHELP3::instance();
    w.Show();
    QTest::keyClick(&w, Qt::Key_Escape);
    DoEvents(20);
    // An ASSERT, because w would refer to a closed window in the key press that follows.
    ASSERT_TRUE(FORMHELP3::exists());
    QTest::keyClick(&w, Qt::Key_Return);
    // Leaving help takes a while, so the window is polled for up to thirty rounds instead of being
    // expected gone at once.
    for (int i = 0; i < 30 && FORMHELP3::exists(); ++i) DoEvents(20);
    EXPECT_FALSE(FORMHELP3::exists());
}

TEST_F(HelpTest, GelHelpCommandCentresTheWindowAndStopsTheBlinkUntilExit) {
    FORMDIG2& gel = FORMDIG2::instance();
    gel.SetBounds(100, 80, 800, 600);
    GCOUNT = 0;
    gel.DIGHELP();
    // Asked before instance(), which would otherwise open the window itself and hide a command
    // that did nothing.
    ASSERT_TRUE(FORMHELP2::exists());
    FORMHELP2& help = FORMHELP2::instance();
    EXPECT_EQ(DHV2, 13);
    EXPECT_FALSE(gel.Timer2()->isEnabled());
    EXPECT_EQ(QSize(help.Width(), help.Height()), QSize(504, 220));
    // Centred over the caller: 100 + (800 - 504) / 2 = 248 across and 80 + (600 - 220) / 2 = 270
    // down, give or take one pixel.
    EXPECT_NEAR(help.Left(), 100 + (800 - 504) / 2, 1);
    EXPECT_NEAR(help.Top(), 80 + (600 - 220) / 2, 1);
    help.HELPB1_Action();
    EXPECT_TRUE(gel.Timer2()->isEnabled());
    EXPECT_EQ(DHV2, 0);
    // The fixture closes help windows alone, so the gel window has to be closed here.
    gel.Close();
}

TEST_F(HelpTest, PicturesAreDrawnAtTheirWellSizes) {
    FORMHELP1::instance();
    for (const QString& name : {QString("mxhelp1i1.bmp"), QString("mxhelp1i3a.bmp"), QString("mxhelp2i111.bmp"),
                                QString("mxhelp2i1help.bmp")})
        EXPECT_EQ(WindowPictureSize(name), QSize(123, 123)) << name.toStdString();
    EXPECT_EQ(WindowPictureSize("mxhelp3i13.bmp"), QSize(239, 122));
}

}  // namespace
}  // namespace pq::test
