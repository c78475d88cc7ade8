// The main window's data commands over a data set that holds as many points
// as it can (MNUM): a loaded full file opens in the graph window; transform,
// save, copy and print take the full set or refuse it with their own message.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "dataset/formclip.h"
#include "graph/formgraph.h"
#include "formmain_fixture.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "support/recording_device.h"
#include "support/scripted_services.h"

#include <QFile>
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pq {
namespace {

using test::ActWhen;

// Drives the real main window by menu actions and keystrokes while scripted services stand in for
// dialogs, clipboard and printer. The data set lives in globals: Fill writes NUM points straight
// into them, or a file is loaded, and the commands under test read and change the same globals.
// Answers and deferred actions have to be queued before a command is chosen, because Choose comes
// back only when the command has run. Afterwards the checks read the globals, the shown messages,
// the saved file, the clipboard text or the calls recorded by the device.
class MainCapacityTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the window exists and the globals set here
    // override whatever the fresh window left in them.
    MainCapacityTest() : device(QPageSize::Letter, 100, QPageLayout::Portrait) {
        UNSTART = 1;
        ZAVKEY = QStringLiteral("X");
        DFM = 0;
        DFM2 = 0;
        SLOG = 0;
        IDXV = 1;  // no identical-x questions in the graph window
        FTF = 1;
        NUMFOR = 0;
        PR = 1;
        // Each print job draws on the one device member, which is how a check can read the output
        // after the command has ended.
        services.printer = [this](const PrintRequest&) { return MakeRecordingPrintJob(device); };
        FORMMAIN& w = FORMMAIN::instance();
        w.resize(700, 600);
        w.show();
        w.MENUON();
    }
    // Deferred actions can hold this, so those still waiting are dropped before the members go.
    ~MainCapacityTest() override {
        IDXV = 0;
        FTF = 0;
        test::CancelPendingActions();
    }

    // Points 1..n at x = i.
    static void Fill(int n) {
        // Points count from 1, and n must not exceed MNUM. PEXIT starts as "N" so that a later "Y"
        // can only come from the command.
        NUM = n;
        for (int i = 1; i <= n; ++i) {
            XTT(i) = float(i);
            YTT(i) = float(i % 7);
        }
        PEXIT = QStringLiteral("N");
    }
    // Chooses a main menu item through its action in the window's bar, as
    // a click on it does.
    static void Choose(const char* item) {
        FORMMAIN& w = FORMMAIN::instance();
        const MenuItem& chosen = FORMMAIN::FORMMAIN_menu().item(QString::fromLatin1(item));
        // A failed assertion here leaves only Choose; the calling test carries on and its own
        // checks still run.
        ASSERT_TRUE(chosen.usable()) << item;
        ASSERT_NE(w.menuBarWidget(), nullptr);
        for (QAction* action : w.menuBarWidget()->findChildren<QAction*>()) {
            // Actions that open a submenu are passed over even when their text matches, and the
            // first match ends the search.
            if (action->text() == chosen.Text() && action->menu() == nullptr) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no action for " << item;
    }
    static QLineEdit* Field(const char* name) {
        return FORMMAIN::instance().controlAs<QLineEdit>(QString::fromLatin1(name));
    }
    // Once the transform panel waits, types the grid and presses OK; a
    // refusal is answered with Cancel.
    void Transform(const QString& lower, const QString& upper, const QString& step) {
        KK = 77;  // no step stores it: the panel's wait clears it
        auto panelWaits = [] {
            return FORMMAIN::instance().control(QStringLiteral("PANTRANS"))->isVisibleTo(&FORMMAIN::instance()) &&
                   KK == 0;
        };
        // Registered before the menu item is chosen, since the panel is worked while Choose is
        // still running.
        ActWhen(panelWaits, [=, this] {
            Field("TRANST1")->setText(lower);
            Field("TRANST2")->setText(upper);
            Field("TRANST3")->setText(step);
            FORMMAIN::instance().controlAs<PushButton>(QStringLiteral("TRANSC1"))->click();
            // Fires only if a message has been shown and the panel is waiting again, which is the
            // refused case. After a successful transform it stays pending until it is cancelled.
            ActWhen([=, this] { return panelWaits() && !services.messages.isEmpty(); },
                    [] { FORMMAIN::instance().controlAs<PushButton>(QStringLiteral("TRANSC2"))->click(); }, 60000);
        }, 60000);
        Choose("MNUTRANS");
    }
    void ExpectNoErrorReport() const {
        // The match is case-sensitive and covers text and title, so an expected refusal such as
        // "Too many data points" passes.
        for (const test::ShownMessage& m : services.messages)
            EXPECT_FALSE(m.text.contains("ERROR") || m.title.contains("ERROR")) << m.text.toStdString();
    }

    test::FreshMainWindow fresh;
    test::ScriptedServices services;
    RecordingDevice device;
    QTemporaryDir dir;
};

// The report: a file of exactly MNUM points loads, and Graph/Modify opens
// the graph window over it.
TEST_F(MainCapacityTest, AFullFileLoadsAndOpensInTheGraphWindow) {
    const QString path = dir.filePath(QStringLiteral("full.txt"));
    {
        // The inner block ends before the load: the stream is destroyed first and flushes, then
        // the file closes, so the command reads all the lines.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream out(&f);
        for (int i = 1; i <= MNUM; ++i) out << i << '\t' << (i % 7) << '\n';
    }
    services.fileAnswers.enqueue(path);
    Choose("MNULOAD");
    ASSERT_EQ(NUM, MNUM);
    bool drawn = false;
    // The first view shows the left cursor's point in the readout.
    ActWhen([] {
                return Instance<FORMGRAPH>::exists() && FORMGRAPH::instance().SessionOpen() &&
                       !FORMGRAPH::instance().bevel(QStringLiteral("Panel3D1"))->Caption().isEmpty();
            },
            [&drawn] {
                // Set only once the readout has a caption, so a graph window that never gets that
                // far fails the test after Choose returns.
                drawn = true;
                FORMGRAPH::instance().RunCommand(QStringLiteral("MNUGEX_Action"));
            },
            60000);
    Choose("MNUGRAPH");
    EXPECT_TRUE(drawn);
    EXPECT_EQ(NUM, MNUM);
    EXPECT_EQ(RCP, float(MNUM));
    ExpectNoErrorReport();
}

// All cases share one fixture and window, so each relies on the loop to refill the data and clear
// what the previous one recorded.
TEST_F(MainCapacityTest, TransformSaveCopyAndPrintTakeAFullDataSet) {
    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    // num is the count of points loaded before act runs. An ASSERT inside act or check leaves only
    // that lambda, so later cases still run.
    struct Case {
        const char* name;
        int num;
        std::function<void()> act;
        std::function<void()> check;
    };
    // The two transforms sit on either side of the limit. Ten grid points on top of 30000 loaded
    // ones are refused although ten alone would fit; 15000 on top of 15000 make exactly 30000 and
    // are accepted.
    const std::vector<Case> cases = {
        {"transform into a full set: refused", MNUM, [this] { Transform("1", "10", "1"); },
         [this] {
             EXPECT_EQ(NUM, MNUM);
             ASSERT_EQ(services.messages.size(), 1);
             EXPECT_EQ(services.messages[0].text,
                       "Too many data points in the transformed file:\rChoose a larger X increment or smaller X range...");
         }},
        {"transform filling the set", MNUM / 2, [this] { Transform("1", QString::number(MNUM / 2), "1"); },
         [this] {
             // The grid from 1 to 15000 in steps of 1 has 15000 points, so the count matches the
             // source and the last x is 15000.
             EXPECT_EQ(NUM, MNUM / 2);
             EXPECT_EQ(XTT(NUM), float(MNUM / 2));
             EXPECT_EQ(PEXIT, "Y");
             EXPECT_TRUE(services.messages.isEmpty());
         }},
        {"save", MNUM,
         [this, saved] {
             services.fileAnswers.enqueue(saved);
             QTest::keyClick(&FORMMAIN::instance(), Qt::Key_S, Qt::ControlModifier);
             // The shortcut's command may start after keyClick returns, so the wait holds the
             // check back until a file has been asked for.
             ASSERT_TRUE(test::WaitFor([this] { return !services.fileRequests.isEmpty(); }));
         },
         [saved] {
             QFile f(saved);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QList<QByteArray> lines = f.readAll().split('\n');
             // Each point's line ends in a newline, so the split yields one empty piece after the
             // last: 30000 points give 30001 pieces.
             ASSERT_EQ(lines.size(), MNUM + 1);
             // The list counts from 0, so this is point 30000, whose y is 30000 % 7 = 5.
             EXPECT_EQ(lines[MNUM - 1], "30000\t5");
         }},
        {"copy", MNUM,
         [] {
             Choose("MNUCLIP");
             ASSERT_TRUE(FORMCLIP::exists());
             FORMCLIP& clip = FORMCLIP::instance();
             QTest::mouseClick(clip.Command1(), Qt::LeftButton);
             clip.Command2()->click();
         },
         [this] {
             const QStringList rows = services.clipboard.split('\n', Qt::SkipEmptyParts);
             // A lower bound only, leaving room for rows besides the points; the last row must
             // still carry the final x.
             ASSERT_GE(rows.size(), MNUM);
             EXPECT_TRUE(rows.last().contains("30000")) << rows.last().toStdString();
         }},
        {"print", MNUM,
         [this] {
             // Queued first because the print command puts up a message that needs an answer
             // before it goes on.
             services.messageAnswers.enqueue(MsgOk);
             Choose("MNUPRINT");
         },
         [this] {
             bool last = false;
             // Looks through every recorded text, so the last point may be drawn in any order.
             for (const RecordedCall& c : device.callsOf(RecordedCall::Text)) last = last || c.text.contains("30000");
             EXPECT_TRUE(last);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.num);
        // Fill changes the globals behind the window's back, so the menu is brought up to date
        // before Choose asserts that the item is usable.
        FORMMAIN::instance().MENUCHECK();
        services.messages.clear();
        services.messageAnswers.clear();
        // The save case waits for this list to become non-empty; an old entry would end that wait
        // at once.
        services.fileRequests.clear();
        device.clear();
        c.act();
        ExpectNoErrorReport();
        c.check();
        // Drops the Cancel click left over from a successful transform, so it cannot act during a
        // later case.
        test::CancelPendingActions();
    }
}

}  // namespace
}  // namespace pq
