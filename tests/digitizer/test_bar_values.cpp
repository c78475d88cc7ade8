// Bar values: default increments, goal counts, the checks, nearest-point
// picks with ties and empty goals, rounding to multiples, elimination,
// withdrawal; and the conversion dialog on the digitizer window.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "digitizer/engine/bar_values.h"
#include "formdig_session_fixture.h"
#include "pointer.h"
#include "platform/controls.h"

#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <vector>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using BarValues = test::ProgramStartTest;

// Loads points into the 1-based global trace and refreshes its x and y limits, which the field
// checks and the conversion read. The engine tests load a trace this way, then run a BarStaging
// conversion that replaces the trace in place, with Withdraw bringing the former points back. The
// dialog tests fill the same globals themselves and drive DBAR instead. DBAR returns only once the
// panel has been answered, so the answers are registered with ActWhen before the call and the
// results are read from the globals after it.
void Trace(std::initializer_list<std::pair<float, float>> points) {
    NUM = 0;
    for (const auto& [x, y] : points) {
        ++NUM;
        XTT(NUM) = x;
        YTT(NUM) = y;
    }
    BarTraceRange();
}

// Each row is start, stop and expected increment. Spans of 5 and 100 still give a step of 1,
// negative when stop lies below start; outside them the step is a 25th of the span, so 4.99 gives
// 0.1996 and 1000 gives 40.
TEST_F(BarValues, DefaultIncrementFollowsTheXAxis) {
    const float cases[][3] = {{0, 50, 1}, {50, 0, -1}, {0, 100, 1}, {0, 5, 1}, {0, 4.99f, 0.1996f}, {0, 1000, 40}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DefaultBarIncrement(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST_F(BarValues, GoalCount) {
    // The count is span / increment + 1, rounded: 10 / 3 + 1 = 4.33 gives 4, and 10 / 10.5 + 1 =
    // 1.95 gives 2 although the second goal lies past the stop. An increment pointing away from
    // the stop gives a count below 1, here -10 + 1 = -9.
    const float cases[][2] = {{3, 4}, {2.5f, 5}, {10.5f, 2}, {-1, -9}};
    for (const auto& c : cases) EXPECT_EQ(BarGoalCount(0, 10, c[0]), c[1]) << c[0];
    // The points already held count against the capacity: 20000 + 10000 just fits in 30000, and
    // one more goal is refused.
    NUM = 20000, MNUM = 30000;
    EXPECT_FALSE(CheckBarGoalCount(10000));
    ASSERT_TRUE(CheckBarGoalCount(10001));
    EXPECT_EQ(CheckBarGoalCount(10001)->text, "Too many data points in the converted file:\rChoose a larger X increment...");
    EXPECT_EQ(CheckBarGoalCount(-9)->text, "The New Number of Data Point is Less than or Equals 0. Change the X Start, "
                                           "X Stop, or X Increments...");
}

// A trace without extent gets limits 5 percent of the value's size to either side, so 5 becomes
// 4.75 to 5.25. The size is taken without its sign, which keeps the minimum below the maximum for
// -2. Zero has no size to scale by and gets half a unit each way.
TEST_F(BarValues, EqualLimitsAreWidenedBothWays) {
    Trace({{5, 0}, {5, 0}});
    EXPECT_FLOAT_EQ(XMIN, 4.75f);
    EXPECT_FLOAT_EQ(XMAX, 5.25f);
    Trace({{-2, 1}});
    EXPECT_FLOAT_EQ(XMIN, -2.1f);
    EXPECT_FLOAT_EQ(XMAX, -1.9f);
    Trace({{0, 0}});
    EXPECT_FLOAT_EQ(XMIN, -0.5f);
    EXPECT_FLOAT_EQ(XMAX, 0.5f);
    EXPECT_FLOAT_EQ(YMIN, -0.5f);
}

TEST_F(BarValues, FieldChecksInOrder) {
    Trace({{0, 1}, {10, 2}});
    // An accepted set of fields comes back as an empty optional, shown here as an empty string.
    const auto check = [](BarFields f) {
        const auto r = CheckBarFields(f);
        return r ? r->text : QString();
    };
    // These fields pass against the trace's x range of 0 to 10. Each case below starts from this
    // copy and spoils one thing, so the message can come from that field alone.
    const BarFields good{0, 10, 1, 1, 1, 1, "0", "10"};
    EXPECT_EQ(check(good), "");
    BarFields f = good;
    f.stop = 0;
    EXPECT_EQ(check(f), "X Start Cannot Equal X Stop...");
    // The message quotes the typed text, not the number, so stopText has to change along with
    // stop.
    f = good, f.stop = 10.5f, f.stopText = "10.5";
    EXPECT_EQ(check(f), "X Start and X Stop Cannot be Less than the Minimum X Value or Greater than the Maximum X "
                        "Value for the Current Digitized Data Set...\r\rX Start: 0\rX Stop: 10.5\rXmin: 0\rXmax: 10");
    f = good, f.step = 0;
    EXPECT_EQ(check(f), "The X Increment Cannot be Zero...");
    f = good, f.nearestX = 0;
    EXPECT_EQ(check(f), "The Nearest Value Must be Greater than 0...");
    f = good, f.nearestY = -1;
    EXPECT_EQ(check(f), "The Nearest Value Must be Greater than 0...");
    f = good, f.threshold = 0;
    EXPECT_EQ(check(f), "The Threshold Value Must Not be 0...");
    // Only a threshold of exactly 0 is refused; a negative one is valid.
    f = good, f.threshold = -1;
    EXPECT_EQ(check(f), "");
    EXPECT_EQ(CheckBarFields(BarFields{0, 0, 1, 1, 1, 1, "", ""})->title, "Bar Data");
}

TEST_F(BarValues, RoundsToTheNearestMultipleHalvesAwayFromZero) {
    // Each row is value, multiple and result. The quotient is rounded, then multiplied back: 7 /
    // -2 = -3.5 goes away from zero to -4, and -4 * -2 = 8, so the multiple's sign does not matter
    // here. A multiple of 0 returns the value unchanged instead of dividing.
    const float cases[][3] = {
        {123.456f, 1, 123}, {123.6f, 1, 124},  {-123.456f, 1, -123}, {2.5f, 1, 3},    {-2.5f, 1, -3},
        {0, 1, 0},          {37, 10, 40},      {35, 10, 40},         {3.7f, 10, 0},   {0.0123f, 0.01f, 0.01f},
        {123.456f, 5, 125}, {1.37f, 0.5f, 1.5f}, {0.15f, 0.1f, 0.2f}, {7, -2, 8},      {4.2f, 0, 4.2f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(RoundToNearestMultiple(c[0], c[1]), c[2]) << c[0] << " by " << c[1];
}

TEST_F(BarValues, GoalsTakeTheNearestPointTheLastOfATie) {
    Trace({{0, 10}, {1, 11}, {3, 13}, {3, 14}, {4, 15}});
    BarStaging s;
    s.Convert({0, 2, 3});  // goals 0, 2, 4
    ASSERT_EQ(NUM, 3);
    EXPECT_EQ(YTT(1), 10.0f);
    EXPECT_EQ(YTT(2), 14.0f);  // 1 and 3 are both 1 away: the higher index
    EXPECT_EQ(XTT(2), 3.0f);   // the picked point's x, not the goal's
    EXPECT_EQ(YTT(3), 15.0f);
    EXPECT_EQ(NEWNUM, 3);
    EXPECT_EQ(NUMOLD, 0);
}

TEST_F(BarValues, EmptyGoalsLeaveNoPoint) {
    Trace({{0, 1}, {1, 2}});
    BarStaging s;
    s.Convert({0, 3, 2});  // goal 3 lies farther than the range from every point
    ASSERT_EQ(NUM, 1);
    EXPECT_EQ(YTT(1), 1.0f);
    // Withdrawing puts the two-point trace back, so the next conversion works on it and not on the
    // single bar. Its goals 5, 6 and 7 are at least 4 away from x = 1, more than the range of 1,
    // and no point remains.
    s.Withdraw();
    s.Convert({5, 1, 3});
    EXPECT_EQ(NUM, 0);
}

TEST_F(BarValues, RoundingEliminationAndWithdrawal) {
    Trace({{0.2f, 0.5f}, {1.1f, -0.5f}, {2.4f, -0.6f}, {2.9f, 3.26f}});
    // The goals 0, 1, 2 and 3 pick the four points in turn, and rounding moves their x values onto
    // 0, 1, 2 and 3.
    BarOptions o{0, 1, 4};
    // Elimination goes by size, whatever the sign of the threshold: 0.5 and -0.5 are dropped, the
    // limit itself included, while -0.6 and 3.3 stay.
    o.roundX = true, o.nearestX = 1, o.roundY = true, o.nearestY = 0.1f, o.eliminate = true, o.threshold = -0.5f;
    BarStaging s;
    s.Convert(o);
    ASSERT_EQ(NUM, 2);
    EXPECT_FLOAT_EQ(XTT(1), 2.0f);
    EXPECT_FLOAT_EQ(YTT(1), -0.6f);
    EXPECT_FLOAT_EQ(XTT(2), 3.0f);
    EXPECT_FLOAT_EQ(YTT(2), 3.3f);
    s.Withdraw();
    ASSERT_EQ(NUM, 4);
    // The comparisons are exact because withdrawal must return the stored values themselves, with
    // no trace of the rounding.
    EXPECT_EQ(XTT(1), 0.2f);
    EXPECT_EQ(YTT(2), -0.5f);
    EXPECT_EQ(XTT(4), 2.9f);
    EXPECT_EQ(YTT(4), 3.26f);
    EXPECT_EQ(NUMOLD, 0);
}

// The pick of every goal equals that of a scan over all points, also with
// repeated x, unsorted points and goals outside the trace.
TEST_F(BarValues, PicksMatchAFullScan) {
    NUM = 0;
    for (int32_t i = 1; i <= 300; ++i) {
        ++NUM;
        // Since 37 and 101 share no factor, the x values run through all 101 steps from 0 to 25
        // out of order and repeat after 101 points. The y value is the point's index, so it tells
        // which of several equal x values was picked.
        XTT(NUM) = static_cast<float>((i * 37) % 101) * 0.25f;
        YTT(NUM) = static_cast<float>(i);
    }
    BarTraceRange();
    const float start = -3.1f, step = 0.37f;
    const int32_t goals = 90;
    std::vector<float> expected;
    // The goal is built up by repeated float addition, whose rounding can differ from start + g *
    // step and so decide a near tie.
    float goal = start;
    for (int32_t g = 0; g < goals; ++g, goal += step) {
        // Starting from the full x range makes goals farther away than that stay empty, and <=
        // lets a later point win a tie. A pick of 0 means none, as the trace is 1-based.
        float best = std::fabs(XMIN - XMAX);
        int32_t pick = 0;
        for (int32_t j = 1; j <= NUM; ++j)
            if (std::fabs(XTT(j) - goal) <= best) best = std::fabs(XTT(j) - goal), pick = j;
        if (pick > 0) expected.push_back(YTT(pick));
    }
    BarStaging s;
    s.Convert({start, step, goals});
    ASSERT_EQ(NUM, static_cast<int32_t>(expected.size()));
    for (int32_t i = 1; i <= NUM; ++i) EXPECT_EQ(YTT(i), expected[static_cast<size_t>(i - 1)]) << i;
}

// Sets up a trace of squares, x from 0 to 10, so a bar's y shows which x it came from. NUMOLD
// starts at 5 so that a later 0 proves it was reset, and XSTEP = 2 is the increment the panel is
// expected to offer.
class BarDialog : public test::FormDigSession {
protected:
    void SetUp() override {
        FormDigSession::SetUp();
        SM2 = SM = 4;
        for (int i = 0; i <= 10; ++i) {
            XTT(i + 1) = static_cast<float>(i);
            YTT(i + 1) = static_cast<float>(i * i);
        }
        NUM = 11, NUMOLD = 5, XSTEP = 2;
        BFM1 = BFM2 = BFM3 = 0;
    }
    QWidget* panel() const { return w.control("PANBAR"); }
};

TEST_F(BarDialog, OkConvertsAndAcceptingKeepsTheBars) {
    test::ActWhen([this] { return panel()->isVisible(); }, [this] {
        EXPECT_TRUE(panel()->isVisible());
        EXPECT_EQ(w.field("BART1")->text(), "0");
        EXPECT_EQ(w.field("BART2")->text(), "10");
        EXPECT_EQ(w.field("BART3")->text(), "2");
        EXPECT_FALSE(w.field("BART4")->isEnabled());
        // KK carries the panel's answer to the waiting DBAR: 1 for OK, 2 for Cancel.
        KK = 1;
    });
    w.DBAR();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "6 Bar Graph Data Points\r\rAccept Bar Graph Conversion...\r(Cancel to Change "
                                         "Bar Graph Parameters)");
    EXPECT_EQ(services.messages[0].code, 33);
    // 10 / 2 + 1 = 6 goals, the last at x = 10 with y = 100.
    EXPECT_EQ(NUM, 6);
    EXPECT_EQ(YTT(6), 100.0f);
    EXPECT_EQ(NUMOLD, 0);
    EXPECT_EQ(BFM1, 1);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(w.Command1()->isEnabled());
}

// Three answers are played in order: OK with a zero increment is refused, OK with the restored
// increment converts but the question is cancelled, and Cancel then closes the panel. Waiting for
// KK == 0 and the message count makes each step act only after DBAR has taken the previous answer.
TEST_F(BarDialog, RefusedValuesKeepThePanelWaitingAndCancelOnTheQuestionWithdraws) {
    test::ActWhen([this] { return panel()->isVisible(); }, [this] {
        w.field("BART3")->setText("0");
        KK = 1;
    });
    test::ActWhen([this] { return services.messages.size() == 1 && KK == 0; }, [this] {
        EXPECT_EQ(w.field("BART3")->text(), "2");
        KK = 1;
    });
    test::ActWhen([this] { return services.messages.size() == 2 && panel()->isVisible() && KK == 0; },
                  [] { KK = 2; });
    // The first answer goes to the refusal message, the second, 2, cancels the question about
    // accepting the bars.
    services.messageAnswers.enqueue(1);
    services.messageAnswers.enqueue(2);
    w.DBAR();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[0].text, "The X Increment Cannot be Zero...");
    EXPECT_EQ(NUM, 11);
    EXPECT_EQ(YTT(11), 100.0f);
    EXPECT_EQ(NUMOLD, 0);
    EXPECT_FALSE(panel()->isVisible());
}

// The panel answered as a user does: the fields typed, OK clicked; the
// trace before it ended with its stop code in EFLAG, as a line follow does
// when it steps past its end point.
TEST_F(BarDialog, TypedRangeAndAClickOnOkConvert) {
    EFLAG = 1;
    test::ActWhen([this] { return panel()->isVisible(); }, [this] {
        for (const auto& [name, text] : {std::pair{"BART1", "1"}, std::pair{"BART2", "8"}}) {
            QLineEdit* field = w.field(name);
            test::PointerClick(field);
            // Selecting the whole text first makes the typed digits replace the offered value
            // rather than add to it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, text);
        }
        test::PointerClick(w.control("BARC1"));
    });
    w.DBAR();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith("4 Bar Graph Data Points")) << services.messages[0].text.toStdString();
    // 7 / 2 + 1 = 4.5 gives 4 goals: 1, 3, 5 and 7.
    EXPECT_EQ(NUM, 4);
    EXPECT_FALSE(panel()->isVisible());
}

// When the panel goes, by Cancel or after a conversion, the zoom box shows
// the image around the crosshair again under its crosshair lines, whatever
// it held while the panel waited.
class BarDialogZoom : public BarDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(BarDialogZoom, ZoomBoxShowsTheImageAgainWhenThePanelCloses) {
    VX = 200, VY = 180;
    w.DCMOVE2();
    w.LINEON();
    uint32_t whileWaiting = 0;
    test::ActWhen([this] { return panel()->isVisible(); }, [&] {
        // Changes the zoom box while the panel waits and keeps a pixel of it. That pixel must not
        // be white, or the white found at the end would not show that the image was drawn again.
        w.DCLS();
        whileWaiting = w.ImageControl1()->graphics().Pixel(10, 10) & 0xFFFFFFu;
        test::PointerClick(w.control(GetParam()));
    });
    w.DBAR();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_NE(whileWaiting, 0xFFFFFFu);
    EXPECT_EQ(w.ImageControl1()->graphics().Pixel(10, 10) & 0xFFFFFFu, 0xFFFFFFu);  // the blank image
}

// BARC2 cancels the panel, BARC1 converts first; both ways out must restore the zoom box.
INSTANTIATE_TEST_SUITE_P(CancelOrConvert, BarDialogZoom, ::testing::Values("BARC2", "BARC1"));

}  // namespace
}  // namespace pq
