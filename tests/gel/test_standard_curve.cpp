// Standard curves: the least-squares line, the four molecular-weight models,
// the refusals of curves that have no finite line, and relative mobility.
#include "gel/engine/standard_curve.h"

#include "common/globals.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace pq {
namespace {

// Index 0 is a filler, as entries count from 1. The standards (100, 1) and (300, 3) give slope 2 /
// 200 = 0.01 and intercept 0, so total 200 reads 2. Total 500 reads 5, beyond the highest
// standard.
TEST(StandardCurve, TwoStandardsGiveTheLineThroughBoth) {
    // Entries 1..4: 1 and 3 are standards.
    const std::vector<float> total{0, 100, 200, 300, 500};
    const std::vector<float> conc{0, 1, 0, 3, 0};
    const std::vector<int32_t> entered{0, 1, 0, 1, 0};
    const CurveResult r = ConcentrationCurve(total, conc, entered);
    ASSERT_EQ(r.refusal, CurveRefusal::None);
    EXPECT_FLOAT_EQ(r.fit.slope, 0.01f);
    // An absolute tolerance is needed here: the one of EXPECT_FLOAT_EQ shrinks with the value and
    // leaves almost no room around 0.
    EXPECT_NEAR(r.fit.intercept, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(r.values[2], 2.0f);
    EXPECT_FLOAT_EQ(r.values[4], 5.0f);
}

TEST(StandardCurve, MoreStandardsGiveTheLeastSquaresLine) {
    const LineFit f = FitLine({{0, 0}, {1, 1}, {2, 1}, {3, 3}});
    ASSERT_TRUE(f.ok);
    // Worked by hand: n 4, sx 6, sy 5, sxy 12, sxx 14 -> a = 0.9, b = -0.1.
    EXPECT_FLOAT_EQ(f.slope, 0.9f);
    // The slope is (4*12 - 6*5) / (4*14 - 6*6) = 18 / 20, and the intercept (5 - 0.9*6) / 4.
    EXPECT_NEAR(f.intercept, -0.1f, 1e-6f);
}

TEST(StandardCurve, MolWeightModelsGiveTheirValuesRoundedToTwoDecimals) {
    // Standards 100 at Y 10 and 10 at Y 20; the band at Y 15 lies between.
    const std::vector<float> y{0, 10, 15, 20};
    const std::vector<float> mw{0, 100, 0, 10};
    const std::vector<int32_t> entered{0, 1, 0, 1};
    struct Case {
        int32_t model;
        float expected;
    };
    // Y 15 is halfway, so each model averages its transformed weights and turns the mean back.
    // Model 1 uses ln MW: the square root of 100*10 is 31.62. Model 2 uses MW itself: 55. Model 3
    // uses 1/ln MW: mean 0.3257, exp(3.070) = 21.54. Model 4 uses 1/MW: mean 0.055, giving 18.18.
    const Case cases[] = {{1, 31.62f}, {2, 55.0f}, {3, 21.54f}, {4, 18.18f}};
    for (const Case& c : cases) {
        const CurveResult r = MolWeightCurve(c.model, y, mw, entered);
        ASSERT_EQ(r.refusal, CurveRefusal::None) << c.model;
        EXPECT_FLOAT_EQ(r.values[2], c.expected) << c.model;
    }
}

TEST(StandardCurve, CurvesWithoutAFiniteLineAreRefused) {
    const std::vector<int32_t> entered{0, 1, 0, 1};
    struct Case {
        const char* what;
        int32_t model;
        std::vector<float> y, mw;
        CurveRefusal refusal;
    };
    const Case cases[] = {
        {"equal positions", 2, {0, 12, 13, 12}, {0, 100, 0, 50}, CurveRefusal::EqualPositions},
        {"weight 0 in ln", 1, {0, 10, 15, 20}, {0, 0, 0, 50}, CurveRefusal::NoTransform},
        {"weight 1 in 1/ln", 3, {0, 10, 15, 20}, {0, 1, 0, 50}, CurveRefusal::NoTransform},
        {"weight 0 in 1/MW", 4, {0, 10, 15, 20}, {0, 0, 0, 50}, CurveRefusal::NoTransform},
        // 1/MW: the line t = 0.25 Y - 0.25 is 0 at the band's Y 1.
        {"zero denominator", 4, {0, 0, 1, 2}, {0, -4, 0, 4}, CurveRefusal::NotFinite},
    };
    for (const Case& c : cases) {
        const CurveResult r = MolWeightCurve(c.model, c.y, c.mw, entered);
        EXPECT_EQ(r.refusal, c.refusal) << c.what;
        // The zero denominator case does find a line, with slope 0.25, and fails on evaluating the
        // band; even then the refusal must hand out neither line nor values.
        EXPECT_EQ(r.fit.slope, 0.0f) << c.what;
        EXPECT_TRUE(r.values.empty()) << c.what;
    }
    EXPECT_EQ(ConcentrationCurve({0, 5, 5}, {0, 1, 2}, {0, 1, 1}).refusal, CurveRefusal::EqualPositions);
    EXPECT_EQ(ConcentrationCurve({0, 5, 6}, {0, 1, 0}, {0, 1, 0}).refusal, CurveRefusal::TooFewStandards);
}

// The value is (y - start) / (dye - start): 150 between 100 and 300 gives 50 / 200 = 0.25. Points
// outside the references are not clamped, and a start of 0 is a valid position.
TEST(StandardCurve, RelativeMobilityToFourDecimalsOnlyBetweenDistinctReferences) {
    struct Case {
        float y;
        int32_t start, dye;
        bool computed;
        float rm;
    };
    const Case cases[] = {
        {100, 100, 300, true, 0.0f},  {300, 100, 300, true, 1.0f},    {150, 100, 300, true, 0.25f},
        {50, 100, 300, true, -0.25f}, {200, 0, 300, true, 0.6667f},   {350, 100, 300, true, 1.25f},
        {120, 0, 0, false, 0.0f},     {120, 200, 200, false, 0.0f},
    };
    for (const Case& c : cases) {
        // The odd starting value shows that a refused call still writes 0 to the output.
        float rm = -9.0f;
        EXPECT_EQ(RelativeMobility(c.y, c.start, c.dye, &rm), c.computed) << c.y;
        EXPECT_FLOAT_EQ(rm, c.rm) << c.y;
    }
}

TEST(StandardCurve, RoundingFollowsTheDecimalComma) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    NUMFOR = 1;
    EXPECT_FLOAT_EQ(RoundedTo(31.6227766f, 2), 31.62f);
    // The default locale and NUMFOR are shared by the whole process, so both go back before other
    // tests run.
    QLocale::setDefault(QLocale::c());
    NUMFOR = 0;
    EXPECT_FLOAT_EQ(RoundedTo(0.666666f, 4), 0.6667f);
}

}  // namespace
}  // namespace pq
