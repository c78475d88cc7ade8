// The table windows and the paste window as laid out, the copy and view
// commands that open them, the gel column panel they ask first, and (when
// PQ_SHOW_TABLE_WINDOWS holds a number of seconds) the filled windows held
// on screen to be looked at.
#include "common/globals_gel.h"
#include "dataset/formclip.h"
#include "dataset/formclip2.h"
#include "dataset/formpaste.h"
#include "dataset/table_commands.h"
#include "dataset/table_window_support.h"
#include "main_window/formmain.h"
#include "main_window_double.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "support/layout_check.h"
#include "support/recording_device.h"
#include "test_table_windows_fixtures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::ActWhen;
using test::MainWindowDouble;
using test::ScriptedServices;

// Drives the table windows, the gel column panel and the main menu through their buttons and
// callbacks, while ScriptedServices answers message boxes, file choices and the clipboard. The
// commands look at shared globals: gel results go first to the column panel and then to FORMCLIP2,
// points go straight to FORMCLIP, and DTYPE, DHV2 and MENUVAR record what was opened. The panel
// blocks its caller until a button ends it, so what a test does there is queued before the command
// runs. The windows are shared instances, so tests close the tables they open with Command2.
TEST(TableWindows, ControlsStandAsLaidOut) {
    test::StartWithNoData();
    ScriptedServices s;
    test::SetPoints({{1, 2}});
    DTYPE = "XY";
    FORMCLIP::instance().Show();
    test::ExpectControlsMatchTable(FORMCLIP::instance(), FORMCLIP::Layout());
    EXPECT_EQ(QSize(FORMCLIP::instance().Width(), FORMCLIP::instance().Height()), QSize(432, 256));
    EXPECT_EQ(FORMCLIP::instance().Grid1()->ColumnWidths(), "20%,37.9%,38%");

    test::SetThreeBands();
    DTYPE = "GEL2D";
    FORMCLIP2::instance().Show();
    test::ExpectControlsMatchTable(FORMCLIP2::instance(), FORMCLIP2::Layout());
    EXPECT_EQ(QSize(FORMCLIP2::instance().Width(), FORMCLIP2::instance().Height()), QSize(494, 256));
    EXPECT_EQ(FORMCLIP2::instance().windowTitle(), "Copy Gel Data to Clipboard");
    FORMCLIP2::instance().Command2()->click();

    // The digitizer's copy lends its menu bar: the table keeps its size.
    MenuModel menus(QList<MenuRow>{{.name = "MNUFILE", .text = "&File"}});
    LendMenuBar(FORMCLIP::instance(), menus);
    ASSERT_NE(FORMCLIP::instance().menuBarWidget(), nullptr);
    EXPECT_EQ(QSize(FORMCLIP::instance().Width(), FORMCLIP::instance().Height()), QSize(432, 256));
    // The window borrows `menus`, a local of this test, so it is closed before that goes out of
    // scope.
    FORMCLIP::instance().Command2()->click();

    FORMPASTE::instance().Show();
    test::ExpectControlsMatchTable(FORMPASTE::instance(), FORMPASTE::Layout());
    EXPECT_EQ(test::Headings(FORMPASTE::instance().Grid1()), QStringList({"N:", "X:", "Y:"}));
    EXPECT_EQ(FORMPASTE::instance().Command1()->text(), "Paste");
    FORMPASTE::instance().Command2()->click();
}

TEST(CopyAndView, PointsOpenTheXyTableCentredOverTheMainWindow) {
    test::StartWithNoData();
    struct Case {
        bool view;
        QString dtype;
        int dhv2;
        int menusDuring;  // MENUVAR while the window is open
    } const cases[] = {{false, "XY", 1, 0}, {true, "XYV", 4, 2}};
    for (const Case& c : cases) {
        ScriptedServices s;
        MainWindowDouble main;
        test::SetPoints({{1, 2}, {3, 4}});
        DINDEX = 1;
        // Set for each case so that a copy, which must leave MENUVAR alone, is seen to end at 0,
        // while a view goes from 0 to 2 and then to 1.
        MENUVAR = 0;
        if (c.view) MNUVIEW_Action(main.link);
        else MNUCLIP_Action(main.link);
        ASSERT_TRUE(FORMCLIP::exists());
        FORMCLIP& w = FORMCLIP::instance();
        EXPECT_EQ(DTYPE, c.dtype);
        EXPECT_EQ(DHV2, c.dhv2);
        EXPECT_EQ(MENUVAR, c.menusDuring);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(72 + 81, 65 + 89));
        EXPECT_EQ(w.Grid1()->ListCount(), 2);
        w.Command2()->click();
        // Closing a view turns the main menus on again.
        EXPECT_EQ(MENUVAR, c.view ? 1 : 0);
        EXPECT_EQ(DHV2, 0);
    }
}

TEST(CopyAndView, GelResultsAskForTheColumnsFirst) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    test::SetPoints({{1, 2}});
    test::SetThreeBands();
    QStringList labelled, asked;
    bool answer = false;
    // These callbacks take the place of the main window's panel: no wait takes place, and
    // `answer`, read by reference, decides whether the choice is accepted.
    main.link.labelGelColumns = [&](const QString& caption) { labelled.append(caption); };
    main.link.chooseGelColumns = [&](const QString& caption) {
        asked.append(caption);
        KK = answer ? 1 : 27;
        return answer;
    };
    MNUCLIP_Action(main.link);
    MNUVIEW_Action(main.link);
    EXPECT_EQ(labelled, QStringList({"Clipboard Gel Columns", "View Gel Columns"}));
    EXPECT_EQ(asked, labelled);
    EXPECT_FALSE(FORMCLIP2::exists());
    EXPECT_FALSE(FORMCLIP::exists());
    EXPECT_EQ(DTYPE, "GEL2DV");
    // The cancelled choice left 27 here; the command must not leave it for whatever reads KK next.
    EXPECT_EQ(KK, 0);

    answer = true;
    MNUVIEW_Action(main.link);
    ASSERT_TRUE(FORMCLIP2::exists());
    EXPECT_EQ(DHV2, 2);
    EXPECT_EQ(FORMCLIP2::instance().windowTitle(), "View Gel Data");
    FORMCLIP2::instance().Command2()->click();
    EXPECT_EQ(MENUVAR, 1);

    // No data: only the panel's caption changes.
    NUM = 0;
    // Both counts have to go: with NUM = 0 alone the three bands are still there and the panel
    // would be asked, as the GelColumnPanel tests show.
    DINDEX = 0;
    labelled.clear();
    asked.clear();
    MNUCLIP_Action(main.link);
    EXPECT_EQ(labelled, QStringList({"Clipboard Gel Columns"}));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(DTYPE, "");
}

// ---- The gel column panel of the main window ----

class GelColumnPanel : public ::testing::Test {
protected:
    // The window is shown first, since a child counts as visible only when its parents are, and
    // the waits below test panel()->isVisible(). NUM = 0 leaves just the gel results, and the
    // boxes are cleared because ticks stay in the shared window from one test to the next.
    void SetUp() override {
        test::StartWithNoData();
        w.show();
        test::SetThreeBands();
        NUM = 0;
        for (int n = 1; n <= 11; ++n) box(n)->setChecked(false);
    }
    QCheckBox* box(int n) const { return w.controlAs<QCheckBox>(QStringLiteral("Check3D%1").arg(n)); }
    QGroupBox* panel() const { return w.controlAs<QGroupBox>("PANGELCOL"); }
    bool fileMenuOn() const { return FORMMAIN::menuItem("MNUFILE").Enabled(); }
    // Runs `during` once the panel shows, then presses its button `button`.
    void whenShown(std::function<void()> during, const char* button) {
        // Has to be set up before the command, which does not return until the panel closes.
        // `during` may capture test locals by reference, because the test is still inside that
        // call when it runs.
        ActWhen([this] { return panel()->isVisible(); },
                [this, during = std::move(during), button] {
                    during();
                    w.controlAs<PushButton>(button)->click();
                });
    }
    ScriptedServices s;
    // Declared after `s`, so the scripted services are in place before FORMMAIN can be made here.
    FORMMAIN& w = FORMMAIN::instance();
};

TEST_F(GelColumnPanel, CopyHidesTheTitlesBoxAndTurnsTheMenusOffWhileItWaits) {
    SPV11 = 1;
    // Starts as true, the opposite of what is expected, so the check also fails if the step in the
    // panel never runs.
    bool menusOn = true;
    whenShown([&] {
        EXPECT_EQ(panel()->title(), "Clipboard Gel Columns");
        EXPECT_FALSE(box(11)->isVisibleTo(panel()));
        EXPECT_EQ(panel()->pos(), QPoint((w.Width() - 297) / 2, (w.Height() - 167) / 2));
        menusOn = fileMenuOn();
        // Adds the Y Position column. The two value columns before it come from choices that
        // SetThreeBands made, whose boxes the panel ticks on opening.
        box(3)->setChecked(true);
    }, "PANGELB1");
    MNUCLIP_Action(w.dataLink());
    EXPECT_FALSE(menusOn);
    EXPECT_TRUE(fileMenuOn());
    EXPECT_EQ(SPV3, 1);
    EXPECT_EQ(SPV11, 1) << "the hidden titles box still counts";
    ASSERT_TRUE(FORMCLIP2::exists());
    EXPECT_EQ(test::Headings(FORMCLIP2::instance().Grid1()),
              QStringList({"Segment", "Pixel Total", "Concentration", "Y Position"}));
    FORMCLIP2::instance().Command2()->click();

    // The save panel that follows has no titles box either.
    whenShown([&] { EXPECT_FALSE(box(11)->isVisibleTo(panel())); }, "PANGELB2");
    EXPECT_FALSE(w.ChooseGelColumns("Save Gel Columns"));
}

// The print, too, works on the results once the panel closes: the menus
// are off while it waits, so nothing replaces them meanwhile.
TEST_F(GelColumnPanel, PrintTurnsTheMenusOffWhileItWaitsAndCancelKeepsTheChoice) {
    RecordingDevice device(QPageSize::Letter, 72);
    s.printer = [&](const PrintRequest&) { return MakeRecordingPrintJob(device); };
    SPV2 = 0;
    box(2)->setChecked(false);
    bool menusOn = true;
    whenShown([&] {
        EXPECT_EQ(panel()->title(), "Print Gel Columns");
        menusOn = fileMenuOn();
        box(2)->setChecked(false);
        // Ticked and then cancelled: SPV5 must stay 0, because the boxes are copied to the choices
        // only when the panel is accepted.
        box(5)->setChecked(true);
    }, "PANGELB2");
    MNUPRINT_Action(w.dataLink());
    EXPECT_FALSE(menusOn);
    EXPECT_TRUE(fileMenuOn());
    EXPECT_TRUE(s.printRequests.isEmpty());
    EXPECT_EQ(SPV2, 0);
    EXPECT_EQ(SPV5, 0);
    EXPECT_EQ(KK, 0);

    // A box ticked in a cancelled panel stays ticked; the choice's 1s tick theirs.
    SPV2 = 1;
    whenShown([&] {
        EXPECT_TRUE(box(2)->isChecked());
        EXPECT_TRUE(box(5)->isChecked());
    }, "PANGELB1");
    MNUPRINT_Action(w.dataLink());
    EXPECT_EQ(SPV5, 1);
    EXPECT_EQ(s.printRequests.size(), 1);
}

// The view window shows the results it was opened for: until it closes the
// main menus stay off, even when the main window's activation turns them on.
TEST_F(GelColumnPanel, AViewKeepsTheMenusOffUntilItCloses) {
    UNSTART = 1;  // the start-up is over: an activation turns the menus on
    whenShown([] {}, "PANGELB1");
    MNUVIEW_Action(w.dataLink());
    ASSERT_TRUE(FORMCLIP2::exists() && FORMCLIP2::instance().isVisible());
    // Does what an activation of the main window does; with UNSTART = 1 it would turn the menus on
    // if no view were open.
    w.ZFORM_Activate();
    EXPECT_FALSE(fileMenuOn());
    FORMCLIP2::instance().Command2()->click();
    EXPECT_TRUE(fileMenuOn());
}

TEST_F(GelColumnPanel, KeysReachingTheMainWindowDoNotEndTheWait) {
    // With these two choices off and the boxes cleared in SetUp, the panel opens with no value
    // column ticked.
    SPV1 = SPV2 = 0;
    ActWhen([this] { return panel()->isVisible(); },
            [this] {
                QTest::keyClick(&w, Qt::Key_A);
                w.controlAs<PushButton>("PANGELB1")->click();  // no value column: refused
                // The second step is put off by 30 ms, so the refused press has been dealt with
                // before the panel is looked at.
                test::ActLater(30, [this] {
                    EXPECT_TRUE(panel()->isVisible());
                    box(4)->setChecked(true);
                    w.controlAs<PushButton>("PANGELB1")->click();
                });
            });
    EXPECT_TRUE(w.ChooseGelColumns("View Gel Columns"));
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, "At Least One Gel Column Must be Selected...");
    EXPECT_EQ(SPV4, 1);
}

// Chooses the main window's menu item `item` as the menu bar holds it.
void TriggerMenuItem(FORMMAIN& w, const char* item) {
    const QString caption = FORMMAIN::menuItem(QString::fromLatin1(item)).Text();
    // A std::function because the lambda calls itself for submenus. The search goes depth first
    // and takes the first match, so a caption used twice finds the earlier item.
    std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* a : actions) {
            // The action's text may carry a shortcut after a tab, which is cut off first:
            // "&Copy\tCtrl+C" compares as "&Copy".
            if (a->text().section('\t', 0, 0) == caption) return a;
            if (a->menu() != nullptr)
                if (QAction* found = find(a->menu()->actions())) return found;
        }
        return nullptr;
    };
    QAction* action = find(w.menuBarWidget()->actions());
    // A failed ASSERT leaves only this helper; the calling test goes on, and its own checks have
    // to notice that nothing was opened.
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

TEST(MainMenu, DataItemsRunTheTableCommands) {
    test::StartWithNoData();
    ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    test::SetPoints({{1, 2}, {3, 4}});
    DINDEX = 0;
    ZAVKEY = "X";
    // Run once the points are in place and before the first trigger: a disabled QAction ignores
    // trigger().
    w.MENUCHECK();
    auto trigger = [&](const char* item) { TriggerMenuItem(w, item); };
    trigger("MNUVIEW");
    ASSERT_TRUE(FORMCLIP::exists());
    EXPECT_EQ(DHV2, 4);
    FORMCLIP::instance().Command2()->click();
    trigger("MNUPASTE");
    ASSERT_TRUE(FORMPASTE::exists());
    FORMPASTE::instance().Command2()->click();
    // Ends the print at its notice, so no printer is needed.
    s.messageAnswers.enqueue(MsgCancel);
    trigger("MNUPRINT");
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].title, "Print");
    trigger("MNUCLIP");
    ASSERT_TRUE(FORMCLIP::exists());
    FORMCLIP::instance().Command1()->click();
    // Number, x and y with tabs between them, rows separated by a line feed and none after the
    // last.
    EXPECT_EQ(s.clipboard, "1\t1\t2\n2\t3\t4");
}

// Holds each window filled with sample data on screen for the number of
// seconds in PQ_SHOW_TABLE_WINDOWS, for a screen grab.
TEST(TableWindows, ShowForALook) {
    // Gives 0 when the variable is unset or not a number, so a normal run skips the test.
    const int seconds = qEnvironmentVariableIntValue("PQ_SHOW_TABLE_WINDOWS");
    if (seconds <= 0) GTEST_SKIP() << "set PQ_SHOW_TABLE_WINDOWS to look at the windows";
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    main.SetBounds(100, 100, 700, 500);
    main.show();
    auto hold = [&] { DoEvents(seconds * 1000); };

    NUM = 40;
    for (int i = 1; i <= NUM; ++i) {
        XTT(i) = 0.25f * static_cast<float>(i);
        YTT(i) = 1.5f * static_cast<float>(i * i) - 3.0f;
    }
    THETAT(7) = 0;
    DINDEX = 0;
    MNUCLIP_Action(main.link);
    test::ClickRow(FORMCLIP::instance().Grid1(), 2);
    test::ClickRow(FORMCLIP::instance().Grid1(), 4, Qt::ControlModifier);
    hold();
    FORMCLIP::instance().Command2()->click();

    test::SetThreeBands();
    SPV3 = SPV6 = 1;
    SEGCENT(1) = 12, SEGCENT(2) = 48.5f, SEGCENT(3) = 97;
    SEGTOTP(1) = 16.6f, SEGTOTP(2) = 33.2f, SEGTOTP(3) = 49.9f;
    SEQLAB(10) = "ACGTTGCA";
    NUM = 0;
    MNUCLIP_Action(main.link);
    hold();
    FORMCLIP2::instance().Command2()->click();

    // The first five points of the formula above, so the copy and paste windows show the same
    // numbers: for i = 3, 0.25 * 3 = 0.75 and 1.5 * 9 - 3 = 10.5. Rows are separated by a carriage
    // return here, where the copied text has a line feed.
    s.clipboard = "1\t0.25\t-1.5\r2\t0.5\t3\r3\t0.75\t10.5\r4\t1\t21\r5\t1.25\t34.5";
    MNUPASTE_Action(main.link);
    FORMPASTE::instance().Command1()->click();
    hold();
    FORMPASTE::instance().Command2()->click();
}

TEST(MainMenu, PrintWithoutAPrinterWritesTheSamePagesToAPdfFile) {
    test::StartWithNoData();
    ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    DINDEX = 0;
    ZAVKEY = "X";
    // Enough points for more than one page, which the check on pageCount makes sure of; otherwise
    // no page break would be compared.
    NUM = 150;
    for (int i = 1; i <= NUM; ++i) {
        XTT(i) = i * 0.5f;
        YTT(i) = 1000.0f + i;
    }
    THETAT(7) = 0.0f;
    w.MENUCHECK();
    // The pages a printer of the same page size gets.
    RecordingDevice printed{QPrinter().pageLayout().pageSize().id(), 72};
    s.printer = [&](const PrintRequest&) { return MakeRecordingPrintJob(printed); };
    TriggerMenuItem(w, "MNUPRINT");
    // The recorder notes the breaks between pages, so the page count is one more.
    const qsizetype pageCount = printed.callsOf(RecordedCall::PageBreak).size() + 1;
    ASSERT_GT(pageCount, 1);

    s.printer = nullptr;
    // The first print left its notice here; without this the count below would be 2.
    s.messages.clear();
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listing.pdf"));
    s.fileAnswers.enqueue(path);
    TriggerMenuItem(w, "MNUPRINT");
    ASSERT_EQ(s.messages.size(), 1);  // the notice, no error
    ASSERT_EQ(s.fileRequests.size(), 1);
    EXPECT_TRUE(s.fileRequests[0].save);
    EXPECT_EQ(s.fileRequests[0].request.title, "Print to PDF File");
    EXPECT_EQ(s.fileRequests[0].request.filter.value(0).extensions, QStringList({"pdf"}));
    const QStringList pages = PdfPages(path);
    ASSERT_EQ(pages.size(), pageCount);
    if (pages.first().isEmpty()) return;  // no text reader installed: the count only
    EXPECT_TRUE(pages.first().contains(QRegularExpression(QStringLiteral("N:\\s+X:\\s+Y:"))));
    // Columns may come out with any white space between them. Row 1 holds 1 * 0.5 = 0.5 and 1000 +
    // 1 = 1001, row 150 holds 75 and 1150, so the two patterns check both ends of the listing.
    EXPECT_TRUE(pages.first().contains(QRegularExpression(QStringLiteral("\\b1\\s+0\\.5\\s+1001\\b"))));
    EXPECT_TRUE(pages.last().contains(QRegularExpression(QStringLiteral("\\b150\\s+75\\s+1150\\b"))));
}

}  // namespace
}  // namespace pq
