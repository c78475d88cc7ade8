// The graph window over a data set that holds as many points as it can
// (MNUM): it opens, and every command works on the full set or refuses it
// with its own message, never with an error of the window.
#include "formgraph_fixture.h"

#include "common/globals_dataset.h"
#include "support/recording_device.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <vector>

namespace pq::test {
namespace {

// Runs one table of commands against a data set at or near MNUM points. The data, cursors and
// modes are globals, so the constructor puts them in a known state and the test's loop sets some
// of them again before each case. What the window shows or asks goes through `services`, where
// answers are queued beforehand and messages are read back afterwards.
class GraphCapacityTest : public FormGraphTest {
protected:
    GraphCapacityTest() : device(QPageSize::Letter, 100, QPageLayout::Landscape) {
        PEXIT = "N";
        SLOG = 0;
        IDXV = 1;  // no identical-x questions
        GIM = 1;
        DFM = 0;
        DFM2 = 0;
        LSOF = 0;
        SMN = 0;
        SMT2 = 0;
        SYM.clear();
        NUMFOR = 0;
        FTF = 1;
        PR = 1;
        THETAT(7) = 0.0f;
        TNUM = 0;
        UNDOHELD = false;
        fileroot = QCoreApplication::applicationDirPath() + "/";
        // Print jobs draw on the member `device`, so the print case can look at the recorded calls
        // without a real printer.
        services.printer = [this](const PrintRequest&) { return MakeRecordingPrintJob(device); };
    }
    // Only IDXV and FTF go back to 0 here; the other globals keep the values of the last case.
    ~GraphCapacityTest() override {
        IDXV = 0;
        FTF = 0;
    }

    // Every message but the window's error report is the command's own.
    void ExpectNoErrorReport(const char* what) const {
        // Text and title are both searched for "ERROR (", so a refusal in the command's own words
        // passes.
        for (const ShownMessage& m : services.messages)
            EXPECT_FALSE(m.text.contains("ERROR (") || m.title.contains("ERROR (")) << what << ": " << m.text.toStdString();
    }

    // Runs `command`; once its panel shows and waits, clicks the radio
    // buttons `clicks`, types `fields` and presses `press`. KK holds a code
    // no step uses until the panel's wait clears it, so the answer never
    // comes before the wait.
    static void RunWithPanel(FORMGRAPH& w, const char* command, const char* panel, std::vector<const char*> clicks,
                             std::vector<std::pair<const char*, QString>> fields, const char* press) {
        KK = 77;
        // Registered before RunCommand, because that call does not return while the panel waits.
        // The lists are captured by value and `w` by reference, so the action must not outlive the
        // session.
        ActWhen([&w, panel] { return w.panel(panel)->isVisible() && KK == 0; },
                [&w, clicks, fields, press] {
                    for (const char* r : clicks) w.radio(r)->click();
                    for (const auto& [name, text] : fields) w.field(name)->setText(text);
                    w.push(press)->click();
                },
                60000);
        w.RunCommand(command);
    }

    // A click on the canvas at pixel (x, y), as the user gives it.
    static void ClickCanvas(FORMGRAPH& w, int x, int y) {
        // The position is in the client area's coordinates. It is mapped to the screen for the
        // lookup and then into the canvas for the click.
        const QPoint at = ControlWindowPos(w.Picture1()) + QPoint(x, y);
        QWidget* under = QApplication::widgetAt(w.client()->mapToGlobal(at));
        // Fails if something else covers the canvas at this pixel, or if no widget is there. The
        // assertion leaves only this helper, so the rest of the case still runs.
        ASSERT_EQ(under, w.Picture1());
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(w.client(), at));
    }

    RecordingDevice device;
    // The save and load cases use the same file in here. The load case writes it anew, so it does
    // not depend on the save case having run.
    QTemporaryDir dir;
};

TEST_F(GraphCapacityTest, EveryCommandTakesAFullDataSet) {
    const QString saved = dir.filePath("full.txt");
    // One row of the table. Checks in `act` see the window while it is open; `check` sees only the
    // globals, the services and files left behind.
    struct Case {
        const char* name;
        int num;                                        // points before
        std::function<void(FORMGRAPH&)> act;            // inside the session
        std::function<void()> check;                    // after it
    };
    const std::vector<Case> cases = {
        {"open, one below the limit", MNUM - 1, [](FORMGRAPH&) {}, [] { EXPECT_EQ(NUM, MNUM - 1); }},
        {"open", MNUM, [](FORMGRAPH&) {}, [] { EXPECT_EQ(NUM, MNUM); }},
        {"insert into a full set: no panel, nothing", MNUM,
         [](FORMGRAPH& w) {
             // Called without RunWithPanel, since a refused insert opens no panel to answer.
             w.RunCommand("Command4_Action");
             EXPECT_FALSE(w.panel("PANEDIT")->isVisible());
         },
         [this] {
             EXPECT_EQ(NUM, MNUM);
             EXPECT_EQ(PEXIT, "N");
             EXPECT_TRUE(services.messages.isEmpty());
         }},
        {"insert the last point by value", MNUM - 1,
         [](FORMGRAPH& w) {
             // With the right cursor active on the last point, the new point lands behind it, at
             // index MNUM.
             CURS = 2;
             RCP = float(MNUM - 1);
             RunWithPanel(w, "Command4_Action", "PANEDIT", {}, {{"EDITT1", "40000"}, {"EDITT2", "2"}}, "EDITC1");
         },
         [] {
             EXPECT_EQ(NUM, MNUM);
             EXPECT_EQ(XTT(MNUM), 40000.0f);
             EXPECT_EQ(YTT(MNUM), 2.0f);
         }},
        {"insert the last point by mouse", MNUM - 1,
         [](FORMGRAPH& w) {
             // Selects entry by mouse; the loop sets GIM back to 1 for the next case.
             GIM = 2;
             CURS = 1;
             LCP = 1;
             // DUMCT17 is 1 while the command waits for a click, so the click cannot come too
             // early and be taken as a cursor move.
             ActWhen([] { return DUMCT17 == 1; }, [&w] { ClickCanvas(w, 100, 100); }, 60000);
             w.RunCommand("Command4_Action");
         },
         [] {
             EXPECT_EQ(NUM, MNUM);
             EXPECT_EQ(LCP, 2);
         }},
        {"delete, then undo back to full", MNUM,
         [](FORMGRAPH& w) {
             CURS = 1;
             // x equals the index, so deleting point 5 leaves 4, 6, 7 at places 4 to 6. The undo
             // puts 5 behind the 6, giving 4, 6, 5, 7.
             LCP = 5;
             w.RunCommand("Command5_Action");
             EXPECT_EQ(NUM, MNUM - 1);
             w.RunCommand("MNUUNDEL_Action");
         },
         [] {
             EXPECT_EQ(NUM, MNUM);
             EXPECT_EQ(XTT(6), 5.0f);  // back one place later
         }},
        {"smooth", MNUM,
         [this](FORMGRAPH& w) {
             services.messageAnswers.enqueue(MsgYes);
             RunWithPanel(w, "Command8_Action", "PANSMOOTH", {}, {}, "Command18");
         },
         [this] {
             // A window of five needs two neighbours on each side, so two points drop out at each
             // end.
             EXPECT_EQ(NUM, MNUM - 4);  // five-point window
             ASSERT_FALSE(services.messages.isEmpty());
             EXPECT_EQ(services.messages.last().text, "Replace Original Data With Smoothed Data?");
         }},
        {"derivative", MNUM,
         [this](FORMGRAPH& w) {
             services.messageAnswers.enqueue(MsgYes);
             // The slope between neighbours.
             RunWithPanel(w, "Command9_Action", "PANSMOOTH", {"SMOOTHB15"}, {}, "Command18");
         },
         [this] {
             EXPECT_EQ(NUM, MNUM - 1);
             // The x spacing is 1, so the first slope is simply y(2) - y(1), about 0.369.
             EXPECT_NEAR(YTT(1), 0.1 + (std::sin(0.6) - std::sin(0.3)), 1e-3);
             ASSERT_FALSE(services.messages.isEmpty());
             EXPECT_EQ(services.messages.last().text, "Replace Original Data With Derivative Data?");
         }},
        {"transform resolution into a full set: refused", MNUM,
         [this](FORMGRAPH& w) {
             // Refused, the panel waits again: Cancel.
             ActWhen([this] { return !services.messages.isEmpty() && KK == 0; },
                     [&w] { w.push("TRANSC2")->click(); }, 60000);
             RunWithPanel(w, "Command10_Action", "PANTRANS", {},
                          {{"TRANST1", "1"}, {"TRANST2", "10"}, {"TRANST3", "1"}}, "TRANSC1");
         },
         [this] {
             EXPECT_EQ(NUM, MNUM);
             ASSERT_EQ(services.messages.size(), 1);
             EXPECT_EQ(services.messages[0].text,
                       "Too many data points in the transformed file:\rChoose a larger X increment or smaller X range...");
             EXPECT_EQ(services.messages[0].title, "Transform Resolution");
         }},
        {"transform resolution filling the set", MNUM / 2,
         [this](FORMGRAPH& w) {
             // 1 to 15000 in steps of 1 asks for 15000 points. With the 15000 already there that
             // makes exactly MNUM, the largest sum that still fits; afterwards NUM is 15000 again.
             services.messageAnswers.enqueue(MsgYes);
             RunWithPanel(w, "Command10_Action", "PANTRANS", {"TRANSB2"},
                          {{"TRANST1", "1"}, {"TRANST2", QString::number(MNUM / 2)}, {"TRANST3", "1"}}, "TRANSC1");
         },
         [] {
             EXPECT_EQ(NUM, MNUM / 2);
             EXPECT_EQ(XTT(NUM), float(MNUM / 2));
             EXPECT_EQ(PEXIT, "Y");
         }},
        {"sort", MNUM,
         [](FORMGRAPH& w) {
             RunWithPanel(w, "Command7_Action", "PANSORT", {"SORTB2"}, {}, "SORTC1");
         },
         [] {
             EXPECT_EQ(NUM, MNUM);
             // The order is now falling, 30000 down to 1, and GXD 2 turns the x axis to run from
             // high to low as well.
             EXPECT_EQ(XTT(1), float(MNUM));
             EXPECT_EQ(XTT(MNUM), 1.0f);
             EXPECT_EQ(GXD, 2);
         }},
        {"least squares", MNUM,
         [](FORMGRAPH& w) {
             RunWithPanel(w, "Command11_Action", "PANLEAST", {"LEASTB2"}, {}, "LEASTC1");
         },
         [this] {
             EXPECT_EQ(NUM, MNUM);
             ASSERT_FALSE(services.messages.isEmpty());
             EXPECT_EQ(services.messages.last().title, "Least Squares");
             EXPECT_TRUE(services.messages.last().text.startsWith("f(x) = a + b(x)"));
         }},
        {"area over the whole set", MNUM,
         [](FORMGRAPH& w) {
             LCP = 1;
             RCP = float(MNUM);
             // The area mode lasts until a key or click ends it, so the key is sent once TOTAR
             // shows that the mode is on.
             ActWhen([] { return TOTAR == 1; }, [&w] { QTest::keyClick(&w, Qt::Key_A); }, 60000);
             w.RunCommand("Command1_Action");
         },
         [] {
             EXPECT_EQ(NUM, MNUM);
             // Only a finite, nonzero sum is asked for; the exact area is not checked.
             EXPECT_TRUE(std::isfinite(TOTAR2));
             EXPECT_NE(TOTAR2, 0.0f);
         }},
        {"erase", MNUM,
         [](FORMGRAPH& w) {
             w.RunCommand("Command6_Action");
             // Writes the canvas pixel of the middle point to XP and YP. The erase box is then
             // centred there, so the click is sure to have data under it.
             GraphView::Transform(XTT(MNUM / 2), YTT(MNUM / 2), XP, YP);
             QWidget* box = w.panel("Shape1");
             MoveControl(box, ControlWindowPos(w.Picture1()).x() + int(XP) - box->width() / 2,
                         ControlWindowPos(w.Picture1()).y() + int(YP) - box->height() / 2);
             ClickCanvas(w, int(XP), int(YP));
             // The second call ends the erase mode that the first one began.
             w.RunCommand("Command6_Action");
         },
         [] {
             // How many points go depends on the box size and the scale, so only the bounds are
             // checked.
             EXPECT_LT(NUM, MNUM);
             EXPECT_GT(NUM, 0);
             EXPECT_EQ(PEXIT, "Y");
         }},
        {"save", MNUM,
         [this, saved](FORMGRAPH& w) {
             services.fileAnswers.enqueue(saved);
             w.RunCommand("MNUGSAV_Action");
         },
         [saved] {
             QFile f(saved);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QList<QByteArray> lines = f.readAll().split('\n');
             // Splitting after the final line end yields one empty extra piece, hence MNUM + 1.
             ASSERT_EQ(lines.size(), MNUM + 1);  // the last line end
             EXPECT_EQ(lines[MNUM - 1].split('\t').value(0), "30000");
         }},
        {"load a full file", 5,
         [this, saved](FORMGRAPH& w) {
             QFile f(saved);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             QTextStream out(&f);
             for (int i = 1; i <= MNUM; ++i) out << i << '\t' << (i % 7) << '\n';
             // Closed before the command runs, so that it reads all the lines.
             f.close();
             services.fileAnswers.enqueue(saved);
             w.RunCommand("MNUGLOA_Action");
         },
         [] {
             EXPECT_EQ(NUM, MNUM);
             EXPECT_EQ(XTT(MNUM), float(MNUM));
             EXPECT_EQ(RCP, float(MNUM));
         }},
        {"print", MNUM,
         [this](FORMGRAPH& w) {
             services.messageAnswers.enqueue(MsgOk);
             w.RunCommand("MNUGPRI_Action");
         },
         [this] {
             EXPECT_EQ(NUM, MNUM);
             EXPECT_FALSE(device.calls().isEmpty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetData(c.num);
        // With x equal to the index, each case can work out its expected values from positions.
        // Floats hold whole numbers of this size exactly, so EXPECT_EQ is fit for them.
        for (int i = 1; i <= c.num; ++i) XTT(i) = float(i);
        // Back to "N", so that a "Y" in a check comes from this case's command.
        PEXIT = "N";
        GIM = 1;
        GXD = 0;
        services.messages.clear();
        // An answer left over from one case would otherwise be given to a question in the next.
        services.messageAnswers.clear();
        device.clear();
        // Shows that the session really reached the action; without it, a window that never opened
        // would skip the checks inside `act` unnoticed.
        bool drawn = false;
        RunSession(
            [&](FORMGRAPH& w) {
                drawn = true;
                c.act(w);
                // The command must leave the window open. The existence test comes first, so
                // instance() is asked only when there is a window.
                EXPECT_TRUE(Instance<FORMGRAPH>::exists() && FORMGRAPH::instance().isVisible());
            },
            true, 60000);
        EXPECT_TRUE(drawn);
        ExpectNoErrorReport(c.name);
        c.check();
        // Drops actions whose condition never came true. They hold a reference to this session's
        // window and would otherwise fire in the next case.
        CancelPendingActions();
    }
}

}  // namespace
}  // namespace pq::test
