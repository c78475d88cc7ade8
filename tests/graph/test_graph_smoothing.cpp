// Smooth and Derivative in the graph window: panel, file, dispatch, the
// preview-and-replace step and the refusals.
#include "formgraph_fixture.h"

#include "graph/engine/smoothing_table.h"
#include "support/smoothing_file_messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cmath>
#include <vector>

namespace pq::test {
namespace {

// Every test runs one command in a session and then reads the global arrays and settings it leaves
// behind. Window button b stands for 2b + 3 points, so 1 is 5 points, 3 is 9 and 11 is 25; buttons
// 12 to 14 are smoothing methods and 15 to 18 are derivatives. A window of 2m + 1 points drops m
// points at each end, which is where the expected counts come from.
class GraphSmoothingTest : public FormGraphTest {
protected:
    // These are globals that outlive a test, so each one is put back to the state of a first
    // opening. PEXIT starts at "N" so that a later "Y" can only come from the command under test.
    GraphSmoothingTest() {
        fileroot = QCoreApplication::applicationDirPath() + "/";
        SMN = 0;
        SMT2 = 0;
        SYM.clear();
        PEXIT = "N";
        SLOG = 0;
        IDXV = 1;  // no identical-x questions
    }
    // IDXV is global too; left at 1 it would keep the identical-x questions off in later tests of
    // the same program.
    ~GraphSmoothingTest() override { IDXV = 0; }

    // The global arrays count from 1, so x[0] goes to XTT(1) and slot 0 is left alone. Slots
    // beyond NUM keep what an earlier test wrote, so compare only slots 1 to NUM.
    static void SetPoints(const std::vector<float>& x, const std::vector<float>& y) {
        NUM = int32_t(x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            XTT(int32_t(i + 1)) = x[i];
            YTT(int32_t(i + 1)) = y[i];
        }
    }

    // Runs `command` in a session; on the panel clicks the window button and
    // the method button (0: leave them), records the panel's selections, then
    // presses OK (or Cancel).
    void Run(const char* command, int window, int method, bool ok = true) {
        RunSession([=, this](FORMGRAPH& w) {
            // The action has to be set up before RunCommand, because the panel is shown while the
            // command runs and nothing else would press its buttons.
            ActWhen([&w] { return w.panel("PANSMOOTH")->isVisible(); },
                    [=, this, &w] {
                        // The buttons are read before any click, so this records what the panel
                        // opened with. The numbers go in ascending order, window before method,
                        // which is why the tests can compare with {1, 13}.
                        for (int b = 1; b <= 18; ++b)
                            if (w.radio(QStringLiteral("SMOOTHB%1").arg(b))->Value()) selected.push_back(b);
                        if (window) w.radio(QStringLiteral("SMOOTHB%1").arg(window))->click();
                        if (method) w.radio(QStringLiteral("SMOOTHB%1").arg(method))->click();
                        w.push(ok ? "Command18" : "Command19")->click();
                    });
            w.RunCommand(command);
        });
    }

    // Run appends and never clears, so a test that checks this after a second Run would find both
    // openings in it.
    std::vector<int> selected;
};

std::vector<float> Squares(const std::vector<float>& x) {
    std::vector<float> y;
    for (float v : x) y.push_back(v * v);
    return y;
}

std::vector<float> Range(int n, float x0, float h) {
    std::vector<float> x;
    for (int i = 0; i < n; ++i) x.push_back(x0 + i * h);
    return x;
}

// With 10 points and a 5-point window, 2 points are lost at each end: 6 remain, centred on x = 3
// to 8, so result i lies at x = i + 2. Smoothing leaves a parabola as it is, so y can be compared
// exactly with the square of x.
TEST_F(GraphSmoothingTest, FirstSmoothOpensOnFivePointsAndReplacesOnYes) {
    const std::vector<float> x = Range(10, 1, 1);
    SetPoints(x, Squares(x));
    services.messageAnswers.clear();
    // 6 is the Yes answer to the replacement question; without it queued, the replacement would
    // not be confirmed.
    services.messageAnswers.enqueue(6);
    Run("Command8_Action", 0, 0);
    EXPECT_EQ(selected, (std::vector<int>{1, 13}));
    EXPECT_EQ(SMN, 1);
    EXPECT_EQ(SMT2, 2);
    EXPECT_EQ(SYM, "Y");
    ASSERT_EQ(NUM, 6);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(XTT(i), i + 2);
        EXPECT_EQ(YTT(i), float((i + 2) * (i + 2)));
    }
    EXPECT_EQ(PEXIT, "Y");
    ASSERT_FALSE(services.messages.isEmpty());
    EXPECT_EQ(services.messages.last().text, "Replace Original Data With Smoothed Data?");
    EXPECT_EQ(services.messages.last().title, "Smooth Data");
}

TEST_F(GraphSmoothingTest, TheThreeSmoothingMethodsAgree) {
    std::vector<std::vector<float>> results;
    for (int method : {12, 13, 14}) {
        const std::vector<float> x = Range(12, 1, 1);
        std::vector<float> y;
        // The data must not be a curve that smoothing keeps, or the methods would agree for a
        // trivial reason. The added term runs 1, 2, 0 over and over: x = 1 gives 7 % 3 = 1, x = 2
        // gives 14 % 3 = 2, x = 3 gives 21 % 3 = 0.
        for (float v : x) y.push_back(std::sin(v) + float(int(v * 7) % 3));
        SetPoints(x, y);
        services.messageAnswers.clear();
        services.messageAnswers.enqueue(6);
        Run("Command8_Action", 2, method);
        // Buttons 12, 13 and 14 are stored as methods 1, 2 and 3.
        EXPECT_EQ(SMT2, method - 11);
        // Copied out because the next round overwrites YTT. The 7-point window drops 3 of the 12
        // points at each end, which leaves 6.
        results.emplace_back(YTT.data() + 1, YTT.data() + 1 + NUM);
    }
    EXPECT_EQ(results[0].size(), 6u);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST_F(GraphSmoothingTest, DerivativesGiveTwoXAndTwoOnFallingX) {
    struct Case {
        int method;
        float expectedAtFive;  // at x = 5 for y = x^2
    };
    for (const Case c : {Case{16, 10}, Case{17, 10}, Case{18, 2}}) {
        // The falling x makes the step -1. A first derivative that ignored the sign of the step
        // would give -10 instead of 10 at x = 5, while the second derivative is 2 either way.
        const std::vector<float> x = Range(20, 12, -1);  // 12 down to -7
        SetPoints(x, Squares(x));
        services.messageAnswers.clear();
    services.messageAnswers.enqueue(6);
        services.messages.clear();
        Run("Command9_Action", 3, c.method);  // 9 points
        // 20 points less 4 at each end leave 12, and the first centre is the fifth point, x = 12 -
        // 4 = 8.
        ASSERT_EQ(NUM, 12) << c.method;
        EXPECT_EQ(XTT(1), 8);
        const int atFive = 4;  // x = 8, 7, 6, 5
        EXPECT_EQ(XTT(atFive), 5);
        EXPECT_EQ(YTT(atFive), c.expectedAtFive) << c.method;
        EXPECT_EQ(services.messages.last().title, "Derivative Data");
        EXPECT_EQ(SYM, c.method == 18 ? "Y" : "N");
    }
}

// Six points make five neighbouring pairs, each giving its middle x and its slope. Pair 1 has
// equal x and no slope, so it takes the values of the first distinct pair: x 1.5, slope (9 - 7) /
// 1 = 2. Pair 4, at x = 4 twice, repeats pair 3: x 3, slope (13 - 9) / 2 = 2. The last pair gives
// x 4.5 and slope 1.
TEST_F(GraphSmoothingTest, StandardDerivativeStartsAtTheFirstDistinctPair) {
    SetPoints({1, 1, 2, 4, 4, 5}, {0, 7, 9, 13, 20, 21});
    services.messageAnswers.clear();
    services.messageAnswers.enqueue(6);
    Run("Command9_Action", 0, 15);
    ASSERT_EQ(NUM, 5);
    const float ex[] = {1.5f, 1.5f, 3, 3, 4.5f};
    const float ey[] = {2, 2, 2, 2, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(XTT(i + 1), ex[i]) << i;
        EXPECT_EQ(YTT(i + 1), ey[i]) << i;
    }
}

TEST_F(GraphSmoothingTest, RefusalsLeaveTheDataUnchanged) {
    struct Case {
        const char* name;
        std::vector<float> x;
        const char* command;
        int window, method;
        const char* text;  // the start of the caution
    };
    // Seven points are too few for the 9-point window. In the second row the count is enough for 5
    // points, but 3 occurs twice and the spacing is not usable. In the last row no pair has
    // distinct x, so there is no slope to start from.
    const std::vector<Case> cases = {
        {"too few", Range(7, 1, 1), "Command8_Action", 3, 0, "Too Few Data Points"},
        {"zero step", {1, 2, 3, 3, 4, 5, 6}, "Command9_Action", 1, 16, "Unable to Compute"},
        {"all x equal", {2, 2, 2}, "Command9_Action", 0, 15, "Unable to Compute: Every X"},
    };
    for (const Case& c : cases) {
        SetPoints(c.x, Squares(c.x));
        // Taken from the array before the command runs, so the later comparison shows that y was
        // not touched, not just that the count is the same.
        const std::vector<float> before(YTT.data() + 1, YTT.data() + 1 + NUM);
        services.messages.clear();
        PEXIT = "N";
        Run(c.command, c.window, c.method);
        EXPECT_EQ(NUM, int32_t(c.x.size())) << c.name;
        EXPECT_EQ(std::vector<float>(YTT.data() + 1, YTT.data() + 1 + NUM), before) << c.name;
        EXPECT_EQ(PEXIT, "N") << c.name;
        ASSERT_FALSE(services.messages.isEmpty()) << c.name;
        EXPECT_TRUE(services.messages.last().text.startsWith(c.text)) << c.name << services.messages.last().text.toStdString();
    }
}

// Counts that leave no centre point with its whole window (for the standard
// derivative: no pair) are refused through the window's own buttons, before
// any question, with the data kept; the least count that gives a result goes
// through.
TEST_F(GraphSmoothingTest, CountsThatGiveNoResultAreRefusedWithTheDataKept) {
    struct Case {
        const char* name;
        int points;
        int button;          // Command8 Smooth, Command9 Derivative
        int window, method;  // SMOOTHB buttons
        int left;            // points after the command; 0: refused
        // Rows that leave this out get the text about the window; the standard derivative has no
        // window and names its own text.
        const char* refusal = "Too Few Data Points for the Chosen Window. The Data Are Unchanged...";
    };
    // A window of 2m + 1 points leaves n - 2m results: 4 - 4 = 0, 24 - 24 = 0 and 5 - 4 = 1. The
    // standard derivative leaves n - 1.
    const Case cases[] = {
        {"weighted derivative, 5 points on 4", 4, 9, 1, 16, 0},
        {"quartic derivative, 5 points on 4", 4, 9, 1, 17, 0},
        {"second derivative, 5 points on 4", 4, 9, 1, 18, 0},
        {"smooth, 5 points on 4", 4, 8, 1, 13, 0},
        {"standard smooth, 25 points on 24", 24, 8, 11, 12, 0},
        {"standard derivative on 1", 1, 9, 1, 15, 0,
         "Too Few Data Points: a Derivative Needs at Least Two Points. The Data Are Unchanged..."},
        {"weighted derivative, 5 points on 5", 5, 9, 1, 16, 1},
        {"standard derivative on 2", 2, 9, 1, 15, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> x = Range(c.points, 1, 1);
        SetPoints(x, Squares(x));
        PEXIT = "N";
        services.messages.clear();
        services.messageAnswers.clear();
        services.messageAnswers.enqueue(6);  // Yes, should the replacement be asked
        RunSession([&](FORMGRAPH& w) {
            ActWhen([&w] { return w.panel("PANSMOOTH")->isVisible(); },
                    [&w, &c] {
                        QTest::mouseClick(w.radio(QStringLiteral("SMOOTHB%1").arg(c.window)), Qt::LeftButton, {}, {5, 5});
                        QTest::mouseClick(w.radio(QStringLiteral("SMOOTHB%1").arg(c.method)), Qt::LeftButton, {}, {5, 5});
                        QTest::mouseClick(w.push("Command18"), Qt::LeftButton);
                    });
            QTest::mouseClick(w.Command(c.button), Qt::LeftButton);
        });
        ASSERT_FALSE(services.messages.isEmpty());
        if (c.left == 0) {
            EXPECT_EQ(NUM, c.points);
            EXPECT_EQ(std::vector<float>(YTT.data() + 1, YTT.data() + 1 + NUM), Squares(x));
            EXPECT_EQ(PEXIT, "N");
            // Exactly one message proves that the replacement question was never asked, although a
            // Yes was waiting for it.
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].text, c.refusal);
            EXPECT_EQ(services.messages[0].code, 48);
            EXPECT_EQ(services.messages[0].title, c.button == 8 ? "Smooth Data" : "Derivative Data");
        } else {
            EXPECT_EQ(NUM, c.left);
            EXPECT_EQ(PEXIT, "Y");
            // Both rows that go through are derivatives; a smoothing row with a result would need
            // the other question text here.
            EXPECT_EQ(services.messages.last().text, "Replace Original Data With Derivative Data?");
        }
    }
}

TEST_F(GraphSmoothingTest, SmoothAfterASecondDerivativeSmoothsAndShowsTheWindowInUse) {
    const std::vector<float> x = Range(30, 1, 1);
    SetPoints(x, Squares(x));
    SMN = 5;   // 13 points, from an earlier opening
    // The smoothing methods are 1 to 3, so 4 fits no smoothing button. The panel falls back to
    // method 2, button 13, but keeps the window of SMN.
    SMT2 = 4;  // left by the Derivative panel
    SYM = "N";
    services.messageAnswers.clear();
    services.messageAnswers.enqueue(6);
    Run("Command8_Action", 0, 0);
    EXPECT_EQ(selected, (std::vector<int>{5, 13}));
    EXPECT_EQ(SMT2, 2);
    // The 13-point window drops 6 points at each end: 30 - 12 = 18, and the first centre is x = 7.
    ASSERT_EQ(NUM, 18);
    EXPECT_EQ(XTT(1), 7);
    EXPECT_EQ(YTT(1), 49);
}

TEST_F(GraphSmoothingTest, MissingFileAndCancelComputeNothing) {
    const std::vector<float> x = Range(10, 1, 1);
    SetPoints(x, Squares(x));
    QTemporaryDir empty;
    fileroot = empty.path() + "/";
    Run("Command9_Action", 0, 15);
    EXPECT_EQ(NUM, 10);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Missing File (Ruvovovu.dat)");
    EXPECT_EQ(services.messages[0].code, 16);
    services.messages.clear();
    // The folder is still the empty one, so the lack of a message shows that Cancel ends the
    // command without asking for the file. The clicked choices stay all the same: window 4, and
    // button 12 as method 1.
    Run("Command8_Action", 4, 12, false);
    EXPECT_EQ(NUM, 10);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(SMN, 4);
    EXPECT_EQ(SMT2, 1);
}

// A coefficient file that is missing is said to be missing; one that is in
// the program's folder but damaged is said to be damaged. Neither computes.
TEST_F(GraphSmoothingTest, AMissingOrDamagedFileIsSaidToBeSo) {
    const struct {
        const char* name;
        QByteArray file;  // empty: no file; "|": a named pipe
        QString text;
        const char* title;
    } cases[] = {
        {"missing", {}, kMissingSmoothingFile, "Missing File (Ruvovovu.dat)"},
        {"a word", "17\n12\nseventeen\n",
         DamagedSmoothingFile(QStringLiteral("line 3 holds \"seventeen\", which is not a coefficient")),
         "Damaged File (Ruvovovu.dat)"},
        {"short", "1\n2\n", DamagedSmoothingFile(QStringLiteral("it ends after line 2 of its 154 lines")),
         "Damaged File (Ruvovovu.dat)"},
        {"a divisor of 0", QByteArray("1\n").repeated(143) + "0\n" + QByteArray("5\n").repeated(10),
         DamagedSmoothingFile(QStringLiteral("line 144, the divisor of the 5-point window, is 0")),
         "Damaged File (Ruvovovu.dat)"},
        {"weights of 1e38", QByteArray("1e38\n").repeated(143) + QByteArray("1\n").repeated(11),
         DamagedSmoothingFile(QStringLiteral("line 1 holds \"1e38\", a weight too large: the results of the "
                                             "5-point window would lie beyond what can be computed")),
         "Damaged File (Ruvovovu.dat)"},
        {"a named pipe", "|", DamagedSmoothingFile(QStringLiteral("it is a named pipe, not a file")),
         "Damaged File (Ruvovovu.dat)"},
    };
    const std::vector<float> x = Range(10, 1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetPoints(x, Squares(x));
        QTemporaryDir folder;
        fileroot = folder.path() + "/";
        if (c.file == "|") {
            // Opening a named pipe for reading waits until someone writes to it, so a loader that
            // simply opened this one would hang the test.
            ASSERT_EQ(mkfifo(QFile::encodeName(fileroot + kSmoothingFileName).constData(), 0600), 0);
        } else if (!c.file.isEmpty()) {
            // The file is closed, and its bytes written out, when f goes out of scope at the end
            // of this branch, before Run reads it.
            QFile f(fileroot + kSmoothingFileName);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        services.messages.clear();
        Run("Command8_Action", 0, 0);
        EXPECT_EQ(NUM, 10);
        // Slot 3 still holds 3 squared; after a 5-point smooth it would hold the value at x = 5,
        // which is 25.
        EXPECT_EQ(YTT(3), 9.0f);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, c.text);
        EXPECT_EQ(services.messages[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(services.messages[0].code, 16);
    }
}

TEST_F(GraphSmoothingTest, DerivativeOnALogYScaleIsRefused) {
    SLOG = 2;
    // No panel action is set up because the refusal comes before the panel. The test sets no
    // points either, so 50 is the count the session starts with.
    RunSession([](FORMGRAPH& w) { w.RunCommand("Command9_Action"); });
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "Log Error: Unable to Take Derivative on Log Y Scale...");
    EXPECT_EQ(NUM, 50);
}

}  // namespace
}  // namespace pq::test
