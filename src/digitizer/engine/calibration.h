// The axis calibration: the factors a digitizing pass works with, the
// conversion of image pixels to values in the user's units and back, the
// logarithms of logarithmic axes, the tilt of the x axis, and the polar
// set-up turned into the Cartesian calibration.
//
// Every real is a single; each step is rounded to single where the program's
// results depend on it. Works on the shared calibration globals.
#pragma once

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace pq {

// Rounds a double to single precision.
inline float Single(double v) { return static_cast<float>(v); }

// Degrees per radian, as the program writes it (not the full 180/pi).
inline constexpr double kDegreesPerRadian = 57.2957795;

// ---- Cartesian calibration ----

// Before a pass: keeps the typed Xmin and Ymin values in XV0T, YV2T, puts the
// natural logarithms into the values of the logarithmic axes (PS 2 y, 3 x,
// 4 both) and computes STHE, CTHE, TTHE, MCAL, PCAL, NCAL, QCAL, XFACT, YFACT.
void PrepareCalibration();

// XTTT or YTTT of a logarithmic axis from its logarithm.
void ExponentOfX();
void ExponentOfY();

// After a pass: the axis values of the logarithmic axes back in the user's
// units. A value still holding the logarithm the preparation stored gets its
// typed value back exactly; any other is exp of what it holds.
void UndoLogarithms();

// The image pixel (px, py) in the user's units: sets DELTAX, DELTAY, XTTT, YTTT.
// Inline: the tracing loops convert every point they store.
inline void PixelToValue(int32_t px, int32_t py) {
    const auto D = [](float v) { return static_cast<double>(v); };
    DELTAX = Single(px - D(XX0));
    DELTAY = Single(py - D(YY0));
    const float a = Single(D(DELTAX) * D(TTHE));
    const float b = Single(D(Single(D(DELTAY) - D(QCAL))) - D(a));
    const float u = Single(D(STHE) * D(Single(D(b) + D(QCAL))));
    // Axes without tilt have CTHE 1, and a division by 1 is exact.
    const double across = CTHE == 1.0f ? D(DELTAX) : D(DELTAX) / D(CTHE);
    XTTT = Single((D(u) + across) * D(XFACT) + D(XV0));
    YTTT = Single(D(Single(D(Single(D(b) * D(CTHE))) * D(YFACT))) + D(YV2));
    if (PS == 3 || PS == 4) ExponentOfX();
    if (PS == 2 || PS == 4) ExponentOfY();
}

// The value pair (x, y) as an image pixel: sets A1, B1 (not rounded).
void ValueToPixel(float x, float y);

// The tilt of the x axis from the Xmin point (x0, y0) to the Xmax point
// (x1, y1), in radians, single: atan(dy / dx); +-pi/2 when both points lie in
// one column (0 when they coincide).
float AxisTilt(float x0, float y0, float x1, float y1);
// The tilt in degrees as the program keeps it: THETA * 57.2957795.
float TiltDegrees(float theta);
// THETA and THETAD from the Xmin and Xmax points.
void SetTiltFromXAxis();

// ---- Polar calibration ----

// An angle in radians as its two-decimal text with a decimal point, "1.57":
// how the polar routines recognise an angle on an axis.
QString TwoDecimalRadians(float theta);

// The tilt measured at a polar point (px, py) that was given the angle
// `theta` (unit PR): radians, or none when the angle lies on no axis or the
// point lies on the origin's row or column as the test needs it.
std::optional<float> MeasuredPolarTilt(float px, float py, float theta);

struct PolarTilt {
    float slot1 = -999.0f;  // measured at P2, -999 none
    float slot2 = -999.0f;  // measured at P3
    float adopted = 0.0f;   // radians
    bool determined = true;
    QString disagreement;   // the caution text when both were measured and differ; empty else
};
// The polar tilt from the two polar points and their angles (PR as the unit).
PolarTilt MeasurePolarTilt();

// The Cartesian calibration a polar set-up gives: the origin as the Xmin and
// Ymin point with value 0, the point farther from the origin horizontally as
// the Xmax point, the one farther vertically as the Ymax point.
struct PolarAxes {
    float XX0 = 0, YY0 = 0, XX1 = 0, YY1 = 0, XX2 = 0, YY2 = 0, XX3 = 0, YY3 = 0;
    float XV1 = 0, YV3 = 0;
    float TEMP4 = 0;  // the tilt weight last used
};
// Converts the polar points and values with the tilt THETA / THETAD.
PolarAxes ConvertPolarSetup();
// Stores the conversion in the calibration record, PXV0, PYV0 and TEMP4.
void StorePolarAxes(const PolarAxes& axes);

}  // namespace pq
