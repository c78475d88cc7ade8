// Sort, Transform Resolution, Least Squares and Area in the graph window.
#include "formgraph_fixture.h"

#include "graph/graph_view.h"

#include <vector>

namespace pq::test {
namespace {

// Each test loads points into the global arrays, opens a session and queues the panel's answer
// with ActWhen before it runs the command, because the command itself waits for that answer.
// Results are then read from the same globals.
class GraphResampleTest : public FormGraphTest {
protected:
    GraphResampleTest() {
        PEXIT = "N";
        SLOG = 0;
        IDXV = 1;  // no identical-x questions
        DFM = 0;
        DFM2 = 0;
        LSOF = 0;
    }
    // IDXV is a global that outlives the fixture, so it goes back to 0 for whatever test runs
    // next.
    ~GraphResampleTest() override { IDXV = 0; }

    static void SetPoints(const std::vector<float>& x, const std::vector<float>& y) {
        // The count comes from x alone, so y must hold at least as many values. Points are stored
        // from index 1.
        NUM = int32_t(x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            XTT(int32_t(i + 1)) = x[i];
            YTT(int32_t(i + 1)) = y[i];
        }
    }
    // Skips the unused element 0 and reads NUM at the time of the call, so after a command it
    // covers the points that command left.
    static std::vector<float> Column(const Array<float>& a) { return {a.data() + 1, a.data() + 1 + NUM}; }
};

TEST_F(GraphResampleTest, SortDescendingThroughThePanel) {
    SetPoints({5, 7, 3, 5}, {1, 2, 3, 4});
    RunSession([](FORMGRAPH& w) {
        // The panel presets its choice after it shows, then waits.
        ActWhen([&w] { return w.panel("PANSORT")->isVisible(); },
                [&w] {
                    // Clicking at once could let the preset overwrite the choice of SORTB2, hence
                    // the delay.
                    ActLater(100, [&w] {
                        w.radio("SORTB2")->click();
                        w.push("SORTC1")->click();
                    });
                });
        w.RunCommand("Command7_Action");
    });
    EXPECT_EQ(Column(XTT), (std::vector<float>{7, 5, 5, 3}));
    // The two points at x = 5 keep their order, y = 1 before y = 4, and each y moves with its x.
    EXPECT_EQ(Column(YTT), (std::vector<float>{2, 1, 4, 3}));
    EXPECT_EQ(GXD, 2);
    EXPECT_EQ(PEXIT, "Y");
}

TEST_F(GraphResampleTest, LeastSquaresTexts) {
    struct Case {
        std::vector<float> x, y;
        int order;
        QString text;
    };
    const QString cr(QChar(13));
    // Order 0 gives the mean, 12 / 3 = 4, and the deviation divides by n - 1: sqrt((4 + 0 + 4) /
    // 2) = 2. The second set is unsorted and lies exactly on 1 + 2x. The third lies on 1 + x^2,
    // and its text ends without a deviation line.
    const Case cases[] = {
        {{1, 2, 3}, {2, 4, 6}, 0, "f(x) = a" + cr + cr + "a = 4" + cr + cr + "Standard Deviation = 2"},
        {{2, 0, 1}, {5, 1, 3}, 1, "f(x) = a + b(x)" + cr + cr + "a = 1" + cr + "b = 2" + cr + cr + "Standard Deviation = 0"},
        {{0, 1, 2}, {1, 2, 5}, 2, "f(x) = a + b(x) + c(x^2)" + cr + cr + "a = 1" + cr + "b = 0" + cr + "c = 1"},
    };
    for (const Case& c : cases) {
        SetPoints(c.x, c.y);
        services.messages.clear();
        RunSession([&c](FORMGRAPH& w) {
            ActWhen([&w] { return w.panel("PANLEAST")->isVisible(); },
                    [&w, &c] {
                        w.radio(QStringLiteral("LEASTB%1").arg(c.order + 1))->click();
                        w.push("LEASTC1")->click();
                    });
            w.RunCommand("Command11_Action");
        });
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.last().text, c.text);
        EXPECT_EQ(services.messages.last().title, "Least Squares");
        EXPECT_EQ(GROPT, "");
        EXPECT_EQ(GXD, 1);
        EXPECT_EQ(PEXIT, "Y");  // sorted first
    }
}

TEST_F(GraphResampleTest, TransformPreviewsThenReplacesOrKeeps) {
    for (const int answer : {6, 7}) {
        SetPoints({0, 1, 2, 3, 4}, {0, 1, 8, 27, 64});
        PEXIT = "N";
        // Answers are used in order, so one left over from the previous pass would go to the wrong
        // question.
        services.messageAnswers.clear();
        services.messageAnswers.enqueue(answer);  // replace?
        services.messageAnswers.enqueue(7);       // no rounding
        RunSession([](FORMGRAPH& w) {
            ActWhen([&w] { return w.panel("PANTRANS")->isVisible(); },
                    [&w] {
                        w.radio("TRANSB2")->click();
                        w.field("TRANST3")->setText("0.5");
                        w.push("TRANSC1")->click();
                    });
            w.RunCommand("Command10_Action");
        });
        if (answer == 6) {
            // Step 0.5 over 0..4 gives 4 / 0.5 + 1 = 9 points. Values between points are linear:
            // at x = 3.5, (27 + 64) / 2 = 45.5, not the cube 42.875.
            ASSERT_EQ(NUM, 9);
            EXPECT_EQ(YTT(2), 0.5f);
            EXPECT_EQ(YTT(8), 45.5f);
        } else {
            EXPECT_EQ(NUM, 5);
        }
        EXPECT_EQ(services.messages[0].text, "Replace Original Data With Transformed Data?");
        EXPECT_EQ(GROPT, "");
    }
}

TEST_F(GraphResampleTest, AreaBetweenTheCursorsIsShownUntilAKey) {
    SetPoints({0, 1, 2}, {0, 1, 0});
    QString caption;
    RunSession([&caption](FORMGRAPH& w) {
        LCP = 1;
        RCP = 3;
        // The caption is copied before the key press, which ends the display and lets the command
        // return.
        ActWhen([] { return TOTAR == 1; },
                [&w, &caption] {
                    caption = w.bevel("Panel3D4")->Caption();
                    w.view().Event_KeyDown(Qt::Key_Left, QString());
                });
        w.RunCommand("Command1_Action");
    });
    // Two trapezoids of 0.5 each, from point 1 to point 3, make the area 1.
    EXPECT_EQ(caption, "Area: 1" + QString(QChar(13)) + QChar(13) + "Secondary (Ctrl) mouse to add to temporary file.");
    EXPECT_EQ(TOTAR, 0);
    EXPECT_EQ(TOTAR2, 1);
}

}  // namespace
}  // namespace pq::test
