// The axis calibration's arithmetic: pixels to values and back on linear,
// logarithmic and tilted axes, the logarithms of a pass undone exactly, the
// tilt of the x axis, and the polar set-up turned into Cartesian axes.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "dataset/polar.h"
#include "digitizer/engine/calibration.h"
#include "support/program_start_globals.h"

#include <QPointF>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using PolarCalibration = test::ProgramStartTest;

constexpr double kPi = std::numbers::pi;

// An axis set-up drawn on a graph turned by `degrees` clockwise on the
// screen: origin O, x axis along u, y axis along v (upwards), each axis
// `xLength`/`yLength` pixels long for the values x0..x1, y0..y1.
struct Graph {
    double degrees = 0;
    QPointF origin{100, 400};
    double xLength = 400, yLength = 300;
    float x0 = 0, x1 = 40, y0 = 0, y1 = 100;
    int32_t ps = 1;

    QPointF u() const { return {std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)}; }
    QPointF v() const { return {std::sin(degrees * kPi / 180), -std::cos(degrees * kPi / 180)}; }
    // The pixel s pixels along the x axis and t up the y axis from O.
    QPointF at(double s, double t) const { return origin + s * u() + t * v(); }

    void setUp() const {
        const QPointF xmax = at(xLength, 0), ymax = at(0, yLength);
        XX0 = XX2 = static_cast<float>(origin.x());
        YY0 = YY2 = static_cast<float>(origin.y());
        XX1 = static_cast<float>(xmax.x());
        YY1 = static_cast<float>(xmax.y());
        XX3 = static_cast<float>(ymax.x());
        YY3 = static_cast<float>(ymax.y());
        XV0 = x0, XV1 = x1, YV2 = y0, YV3 = y1;
        PS = ps;
        SetTiltFromXAxis();
        PrepareCalibration();
    }
    // The value at s, t along the axes, on the axis scales.
    double valueX(double s) const {
        const double f = s / xLength;
        return ps == 3 || ps == 4 ? x0 * std::pow(double(x1) / x0, f) : x0 + (x1 - x0) * f;
    }
    double valueY(double t) const {
        const double f = t / yLength;
        return ps == 2 || ps == 4 ? y0 * std::pow(double(y1) / y0, f) : y0 + (y1 - y0) * f;
    }
};

TEST(PixelToValue, UntiltedLinearAxesGiveTheirValuesExactly) {
    Graph g;
    g.setUp();
    PixelToValue(100, 400);
    EXPECT_EQ(XTTT, 0.0f);
    EXPECT_EQ(YTTT, 0.0f);
    EXPECT_EQ(DELTAX, 0.0f);
    // The row of the Ymin point gives YV2 whatever the column.
    PixelToValue(377, 400);
    EXPECT_EQ(YTTT, 0.0f);
    PixelToValue(500, 100);
    EXPECT_FLOAT_EQ(XTTT, 40.0f);
    EXPECT_FLOAT_EQ(YTTT, 100.0f);
    EXPECT_EQ(DELTAX, 400.0f);
    EXPECT_EQ(DELTAY, -300.0f);
    // Pixels higher in the image give larger y.
    PixelToValue(300, 250);
    EXPECT_FLOAT_EQ(XTTT, 20.0f);
    EXPECT_FLOAT_EQ(YTTT, 50.0f);
}

// Every scale, tilted or not: the pixel at (s, t) along the axes gives the
// axis values there, and the value pair maps back to the pixel.
TEST(PixelToValue, ConvertsAndRoundTripsOnEveryScaleAndTilt) {
    struct Case {
        const char* name;
        double degrees;
        int32_t ps;
        float x0, x1, y0, y1;
    };
    const Case cases[] = {
        {"linear", 0, 1, 0, 40, 0, 100},        {"log y", 0, 2, -5, 5, 0.1f, 1000},
        {"log x", 0, 3, 1, 1000, -2, 2},        {"log-log", 0, 4, 10, 100000, 1, 100},
        {"tilted 3", 3, 1, 0, 40, 0, 100},      {"tilted -7", -7, 1, -20, 20, 5, 10},
        {"tilted log-log", 4.5, 4, 1, 100, 0.01f, 1},
    };
    const QPointF along[] = {{0, 0}, {400, 0}, {0, 300}, {200, 150}, {123, 77}, {37, 281}};
    for (const Case& c : cases) {
        Graph g;
        g.degrees = c.degrees;
        g.ps = c.ps;
        g.x0 = c.x0, g.x1 = c.x1, g.y0 = c.y0, g.y1 = c.y1;
        g.setUp();
        EXPECT_NEAR(THETAD, c.degrees, 1e-4) << c.name;
        for (const QPointF& st : along) {
            // Whole pixels, as the scans give them, and where they lie along the axes.
            const QPointF p = g.at(st.x(), st.y());
            const int px = static_cast<int>(std::lround(p.x())), py = static_cast<int>(std::lround(p.y()));
            const double s = (px - g.origin.x()) * g.u().x() + (py - g.origin.y()) * g.u().y();
            const double t = (px - g.origin.x()) * g.v().x() + (py - g.origin.y()) * g.v().y();
            PixelToValue(px, py);
            const double tolX = 1e-4 * std::max(1.0, std::fabs(g.valueX(s)));
            const double tolY = 1e-4 * std::max(1.0, std::fabs(g.valueY(t)));
            EXPECT_NEAR(XTTT, g.valueX(s), tolX) << c.name << " at " << px << "," << py;
            EXPECT_NEAR(YTTT, g.valueY(t), tolY) << c.name << " at " << px << "," << py;
            ValueToPixel(XTTT, YTTT);
            EXPECT_NEAR(A1, px, 0.01) << c.name << " at " << px << "," << py;
            EXPECT_NEAR(B1, py, 0.01) << c.name << " at " << px << "," << py;
        }
    }
}

// A wide image with a slight tilt: the way back to the pixel stays within a
// fraction of a pixel across the whole width.
TEST(ValueToPixel, SlightTiltOnAWideImageMapsBackToThePixel) {
    for (double degrees : {0.05, 0.002, -0.3}) {
        Graph g;
        g.degrees = degrees;
        g.origin = {100, 20000};
        g.xLength = 29800, g.yLength = 19000;
        g.x0 = 0, g.x1 = 29800, g.y0 = 0, g.y1 = 19000;
        g.setUp();
        for (const QPointF& st : {QPointF(29000, 18000), QPointF(15000, 100), QPointF(100, 18900)}) {
            const QPointF p = g.at(st.x(), st.y());
            const int px = static_cast<int>(std::lround(p.x())), py = static_cast<int>(std::lround(p.y()));
            PixelToValue(px, py);
            ValueToPixel(XTTT, YTTT);
            EXPECT_NEAR(A1, px, 0.5) << degrees << " at " << px << "," << py;
            EXPECT_NEAR(B1, py, 0.5) << degrees << " at " << px << "," << py;
        }
    }
}

TEST(PixelToValue, LogAxisMinimumComesBackThroughTheStoredLogarithm) {
    Graph g;
    g.ps = 4;
    g.x0 = 3, g.x1 = 300, g.y0 = 7, g.y1 = 70;
    g.setUp();
    PixelToValue(100, 400);
    EXPECT_EQ(XTTT, static_cast<float>(std::exp(double(static_cast<float>(std::log(3.0))))));
    EXPECT_EQ(YTTT, static_cast<float>(std::exp(double(static_cast<float>(std::log(7.0))))));
    // Halfway along an untilted log x axis: the geometric mean.
    PixelToValue(300, 400);
    EXPECT_NEAR(XTTT, 30.0f, 1e-4);
}

TEST(PrepareCalibration, FactorsFollowTheTiltAndTheAxes) {
    Graph g;
    g.degrees = 3;
    g.setUp();
    EXPECT_FLOAT_EQ(STHE, static_cast<float>(std::sin(double(THETA))));
    EXPECT_FLOAT_EQ(CTHE, static_cast<float>(std::cos(double(THETA))));
    EXPECT_FLOAT_EQ(TTHE, static_cast<float>(std::tan(double(THETA))));
    EXPECT_EQ(MCAL, 0.0f);
    EXPECT_EQ(PCAL, 0.0f);
    EXPECT_EQ(QCAL, 0.0f);
    // 40 units over 400 pixels of axis length: 0.1 per pixel along the axis.
    EXPECT_NEAR(XFACT, 0.1f, 1e-6);
    EXPECT_NEAR(YFACT, -100.0 / 300.0, 1e-6);
    EXPECT_EQ(XV0T, 0.0f);
}

TEST(UndoLogarithms, RestoresTheTypedValuesExactly) {
    Graph g;
    g.ps = 4;
    g.x0 = 100, g.x1 = 1000, g.y0 = 0.1f, g.y1 = 10;
    g.setUp();
    EXPECT_EQ(XV0, static_cast<float>(std::log(100.0)));
    EXPECT_EQ(YV2, static_cast<float>(std::log(double(0.1f))));
    EXPECT_EQ(XV0T, 100.0f);
    EXPECT_EQ(YV2T, 0.1f);
    // exp of the stored logarithm would drift: 100 would come back as 100.00001.
    EXPECT_NE(static_cast<float>(std::exp(double(XV0))), 100.0f);
    UndoLogarithms();
    EXPECT_EQ(XV0, 100.0f);
    EXPECT_EQ(XV1, 1000.0f);
    EXPECT_EQ(YV2, 0.1f);
    EXPECT_EQ(YV3, 10.0f);
    // The factors stay for redraws after the pass.
    EXPECT_NE(XFACT, 0.0f);
}

TEST(UndoLogarithms, OnlyTheLogAxisAndAValueChangedDuringThePassComesBackByExp) {
    Graph g;
    g.ps = 2;
    g.x0 = -3, g.x1 = 3, g.y0 = 2, g.y1 = 50;
    g.setUp();
    EXPECT_EQ(XV0, -3.0f);  // linear x untouched
    YV3 = static_cast<float>(std::log(60.0));
    UndoLogarithms();
    EXPECT_EQ(XV0, -3.0f);
    EXPECT_EQ(YV2, 2.0f);
    EXPECT_EQ(YV3, static_cast<float>(std::exp(double(static_cast<float>(std::log(60.0))))));
}

TEST(AxisTilt, FromTheXminToTheXmaxPoint) {
    struct Case {
        float x0, y0, x1, y1, theta;
    };
    const Case cases[] = {
        {0, 0, 100, 0, 0},
        {10, 10, 110, 110, static_cast<float>(kPi / 4)},
        {0, 0, 100, -10, static_cast<float>(std::atan(-0.1))},
        {100, 0, 0, 10, static_cast<float>(std::atan(-0.1))},  // axis drawn right to left
        {50, 10, 50, 60, static_cast<float>(kPi / 2)},         // one column: upright, no division
        {50, 60, 50, 10, static_cast<float>(-kPi / 2)},
        {50, 60, 50, 60, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AxisTilt(c.x0, c.y0, c.x1, c.y1), c.theta) << c.x1 << "," << c.y1;
    EXPECT_EQ(TiltDegrees(static_cast<float>(kPi / 4)), static_cast<float>(double(float(kPi / 4)) * 57.2957795));
    XX0 = 100, YY0 = 400, XX1 = 500, YY1 = 393;
    SetTiltFromXAxis();
    EXPECT_EQ(THETA, static_cast<float>(std::atan(-7.0 / 400)));
    EXPECT_EQ(THETAD, static_cast<float>(double(THETA) * 57.2957795));
}

// ---- Polar set-up ----

// Polar points on a graph turned `degrees` clockwise: the origin and points at
// (r, theta) with `pixelsPerUnit`.
struct PolarGraph {
    double degrees = 0;
    QPointF origin{200, 300};
    double pixelsPerUnit = 10;
    QPointF at(double r, double thetaDegrees) const {
        const double a = (thetaDegrees - degrees) * kPi / 180;
        return origin + QPointF(std::cos(a), -std::sin(a)) * r * pixelsPerUnit;
    }
    void place(int which, double r, double thetaDegrees, float typedTheta) const {
        const QPointF p = at(r, thetaDegrees);
        (which == 1 ? PXX1 : PXX2) = static_cast<float>(p.x());
        (which == 1 ? PYY1 : PYY2) = static_cast<float>(p.y());
        (which == 1 ? PXV1 : PXV2) = static_cast<float>(r);
        (which == 1 ? PYV1 : PYV2) = typedTheta;
    }
    void setOrigin() const {
        PXX0 = static_cast<float>(origin.x());
        PYY0 = static_cast<float>(origin.y());
    }
};

TEST_F(PolarCalibration, TiltMeasuredAtPointsOnAnAxis) {
    struct Case {
        int32_t pr;
        double degrees;           // the graph's turn
        double theta1, theta2;    // where the points lie, degrees
        float typed1, typed2;     // what was typed, in the unit
        bool determined;
        bool slot1, slot2;
    };
    const Case cases[] = {
        {1, 3, 0, 90, 0, 90, true, true, true},
        {1, -2, 180, 270, 180, 270, true, true, true},
        {1, 3, 30, 60, 30, 60, false, false, false},
        {1, 3, 0, 45, 0, 45, true, true, false},
        {2, 3, 90, 45, 1.5708f, 0.7854f, true, true, false},
        {2, 3, 0, 86, 0, 1.5f, true, true, false},  // 1.5 rad is no axis
    };
    for (const Case& c : cases) {
        PR = c.pr;
        PolarGraph g;
        g.degrees = c.degrees;
        g.setOrigin();
        g.place(1, 10, c.theta1, c.typed1);
        g.place(2, 8, c.theta2, c.typed2);
        const PolarTilt t = MeasurePolarTilt();
        EXPECT_EQ(t.determined, c.determined) << c.theta1 << "," << c.theta2;
        EXPECT_EQ(t.slot1 != -999.0f, c.slot1) << c.theta1;
        EXPECT_EQ(t.slot2 != -999.0f, c.slot2) << c.theta2;
        if (c.determined) EXPECT_NEAR(TiltDegrees(t.adopted), c.degrees, 1e-3) << c.theta1 << "," << c.theta2;
        else EXPECT_EQ(t.adopted, 0.0f);
        EXPECT_TRUE(t.disagreement.isEmpty());
    }
}

TEST_F(PolarCalibration, MeasuredTiltsThatDisagreeAreAveragedWithACaution) {
    PR = 1;
    PolarGraph g;
    g.setOrigin();
    // P2 on a 2 degree turn, P3 on a 3.5 degree turn: 1.5 degrees apart.
    g.degrees = 2;
    g.place(1, 10, 0, 0);
    g.degrees = 3.5;
    g.place(2, 10, 90, 90);
    PolarTilt t = MeasurePolarTilt();
    EXPECT_NEAR(TiltDegrees(t.adopted), 2.75, 1e-3);
    EXPECT_EQ(t.disagreement, QStringLiteral("Caution! The Measured Tilt Angles do not Agree: \r\r   Icon 1 Tilt = "
                                             "-2.00 Degrees\r   Icon 2 Tilt = -3.50 Degrees\r\rAverage Tilt Will be "
                                             "Used to Estimate Tilt Correction..."));
    g.degrees = 2.9;
    g.place(2, 10, 90, 90);
    EXPECT_TRUE(MeasurePolarTilt().disagreement.isEmpty());
    PR = 2;
    g.degrees = 2;
    g.place(1, 10, 0, 0);
    g.degrees = 3.5;
    g.place(2, 10, 90, 1.5708f);
    t = MeasurePolarTilt();
    EXPECT_EQ(t.disagreement, QStringLiteral("The Measured Tilt Angles do not Agree: \r\r   Icon 1 Tilt = -0.03 "
                                             "Radians\r   Icon 2 Tilt = -0.06 Radians\r\rAverage Tilt Will be Used "
                                             "to Estimate Tilt Correction..."));
}

TEST_F(PolarCalibration, RadiansRecognisedByTheirTwoDecimalsInBothNumberFormats) {
    for (int32_t numfor : {0, 1}) {
        NUMFOR = numfor;
        EXPECT_EQ(TwoDecimalRadians(1.5708f), "1.57");
        EXPECT_EQ(TwoDecimalRadians(4.712f), "4.71");
        EXPECT_EQ(TwoDecimalRadians(0.001f), "0.00");
        EXPECT_EQ(TwoDecimalRadians(1.5f), "1.50");
    }
}

// Polar points to Cartesian axes, then the ordinary conversion of a pixel
// back to r and theta: in degrees and radians, level and turned.
TEST_F(PolarCalibration, ConvertedSetupGivesPolarValuesBack) {
    struct Case {
        int32_t pr;
        double degrees;
        double theta1, theta2;
    };
    const Case cases[] = {{1, 0, 0, 45}, {1, 3, 0, 90}, {2, 0, 0, 45}, {2, -4, 180, 90}};
    for (const Case& c : cases) {
        PR = c.pr;
        PS = 1;
        const double unit = c.pr == 1 ? 1 : kPi / 180;
        PolarGraph g;
        g.degrees = c.degrees;
        g.setOrigin();
        g.place(1, 10, c.theta1, static_cast<float>(c.theta1 * unit));
        g.place(2, 7, c.theta2, static_cast<float>(c.theta2 * unit));
        const PolarTilt tilt = MeasurePolarTilt();
        THETA = tilt.adopted;
        THETAD = TiltDegrees(THETA);
        const PolarAxes axes = ConvertPolarSetup();
        StorePolarAxes(axes);
        EXPECT_EQ(XX0, PXX0);
        EXPECT_EQ(YY2, PYY0);
        EXPECT_EQ(XV0, 0.0f);
        EXPECT_EQ(YV2, 0.0f);
        PrepareCalibration();
        for (const QPointF& rt : {QPointF(12, 30), QPointF(15, 200), QPointF(20, 300)}) {
            const QPointF p = g.at(rt.x(), rt.y());
            PixelToValue(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
            const PolarValue v = PolarOf(XTTT, YTTT, PR);
            EXPECT_NEAR(v.r, rt.x(), 0.08) << c.pr << " " << c.degrees << " r " << rt.x();
            EXPECT_NEAR(v.theta, rt.y() * unit, 0.6 * unit) << c.pr << " " << c.degrees << " theta " << rt.y();
        }
    }
}

TEST_F(PolarCalibration, AxisPointsAreTheFartherPointsWithP2OnATie) {
    PR = 1;
    PXX0 = 100, PYY0 = 100;
    PXX1 = 150, PYY1 = 100, PXV1 = 5, PYV1 = 0;    // 50 right
    PXX2 = 50, PYY2 = 50, PXV2 = 7, PYV2 = 135;    // 50 left, 50 up
    THETA = THETAD = 0;
    PolarAxes a = ConvertPolarSetup();
    EXPECT_EQ(a.XX1, 150.0f);  // tie: P2
    EXPECT_EQ(a.XX3, 50.0f);   // P3 is farther vertically
    EXPECT_EQ(a.XV1, 5.0f);
    EXPECT_NEAR(a.YV3, 7 * std::sin(135 * kPi / 180), 1e-5);
    // A Ymax point at exactly 0 or 180 degrees keeps the weight of the Xmax step.
    PXX2 = 100, PYY2 = 50, PXV2 = 5, PYV2 = 180;
    PYV1 = 90;
    PXX1 = 160;
    a = ConvertPolarSetup();
    EXPECT_EQ(a.TEMP4, 0.0f);
    EXPECT_EQ(a.XV1, static_cast<float>(5 * std::cos(90 / 57.2957795)));
}

}  // namespace
}  // namespace pq
