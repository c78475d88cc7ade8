/*
 * Turns image pixels into axis values and back, and derives that calibration from the x axis
 * points or from two polar points. A pass runs between PrepareCalibration, which replaces the ends
 * of logarithmic axes by their logarithms and computes the shared factors, and UndoLogarithms,
 * which restores them; PS must not change between the two. The tilt in THETA and THETAD has to be
 * set before the factors or the polar conversion are computed. A polar set-up goes through
 * ConvertPolarSetup and StorePolarAxes first, which fill the axis ends that PrepareCalibration
 * reads.
 */
#include "digitizer/engine/calibration.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"

#include <cmath>

namespace pq {

namespace {

bool LogX() { return PS == 3 || PS == 4; }
bool LogY() { return PS == 2 || PS == 4; }

// An axis value replaced by its logarithm for a pass, with the value typed.
struct LoggedValue {
    float typed = 0.0f;
    float logged = 0.0f;
    bool held = false;
};
LoggedValue loggedXV0, loggedXV1, loggedYV2, loggedYV3;

void ToLogarithm(float& value, LoggedValue& keep) {
    keep.typed = value;
    value = Single(std::log(static_cast<double>(value)));
    keep.logged = value;
    keep.held = true;
}

void FromLogarithm(float& value, LoggedValue& keep) {
    // The exponential of a rounded logarithm need not give back the number typed, so the typed
    // value returns while the single still equals the stored logarithm. A value changed during the
    // pass goes through exp instead.
    value = keep.held && value == keep.logged ? keep.typed : Single(std::exp(static_cast<double>(value)));
    keep.held = false;
}

// Widens a single so that the arithmetic around it runs in double and rounding happens only where
// Single is written.
double D(float v) { return static_cast<double>(v); }

}  // namespace

// ---- Cartesian calibration ----

void PrepareCalibration() {
    XV0T = XV0;
    YV2T = YV2;
    // A mark left over from an earlier pass could let FromLogarithm hand back an outdated typed
    // value.
    for (LoggedValue* keep : {&loggedXV0, &loggedXV1, &loggedYV2, &loggedYV3}) keep->held = false;
    if (LogY()) {
        ToLogarithm(YV2, loggedYV2);
        ToLogarithm(YV3, loggedYV3);
    }
    if (LogX()) {
        ToLogarithm(XV0, loggedXV0);
        ToLogarithm(XV1, loggedXV1);
    }
    // The sine, cosine and tangent come first because the offsets and scale factors below use
    // them.
    STHE = Single(std::sin(D(THETA)));
    CTHE = Single(std::cos(D(THETA)));
    TTHE = Single(std::tan(D(THETA)));
    MCAL = Single(D(XX0) - D(XX2));
    PCAL = Single(D(YY0) - D(YY2));
    NCAL = Single(D(MCAL) * D(TTHE));
    // Rows by which the Ymin point lies below the tilted x axis line at its own column, 0 when it
    // lies on the line. Without tilt, YY0 = 400 and YY2 = 390 give PCAL = 10 and QCAL = -10: ten
    // rows above.
    QCAL = Single(D(Single(D(MCAL) * D(TTHE))) - D(PCAL));
    // Units per pixel along x. Each difference is rounded to single before the division, so
    // regrouping the expression can change the last digits of the results. Equal columns XX0 and
    // XX1 would divide by zero; CartesianSetupRefusal turns them down.
    XFACT = Single(D(Single(D(XV1) - D(XV0))) / D(Single(D(XX1) - D(XX0))) * D(CTHE));
    // Negative on an upright graph, since rows count downwards: 0 at row 400 and 100 at row 100
    // give 100 / -300 = -0.333.
    YFACT = Single(D(Single(D(YV3) - D(YV2))) / D(Single(D(YY3) - D(YY2))) * D(CTHE));
}

void UndoLogarithms() {
    if (LogY()) {
        FromLogarithm(YV2, loggedYV2);
        FromLogarithm(YV3, loggedYV3);
    }
    if (LogX()) {
        FromLogarithm(XV0, loggedXV0);
        FromLogarithm(XV1, loggedXV1);
    }
}

void ExponentOfX() { XTTT = Single(std::exp(D(XTTT))); }
void ExponentOfY() { YTTT = Single(std::exp(D(YTTT))); }

// Starts from the typed origins XV0T and YV2T and takes their logarithms here, so it does not
// matter whether XV0 and YV2 hold logarithms at the moment. The factors must come from
// PrepareCalibration, and a value on a logarithmic axis must be above 0.
void ValueToPixel(float x, float y) {
    float x0 = XV0T, y0 = YV2T;
    if (LogY()) {
        y = Single(std::log(D(y)));
        y0 = Single(std::log(D(y0)));
    }
    if (LogX()) {
        x = Single(std::log(D(x)));
        x0 = Single(std::log(D(x0)));
    }
    const double p = Single(D(x) - D(x0));
    const double q = Single(D(y) - D(y0));
    if (THETA != 0.0f) {
        // The inverse of the tilted conversion, multiplied out so that no term
        // is divided by the sine of a small tilt and then cancelled again: in
        // double throughout, it stays within a fraction of a pixel on the
        // widest images.
        const double u = D(XX0) + p * D(CTHE) / D(XFACT) - q * D(STHE) / D(YFACT) - D(QCAL) * D(CTHE) * D(STHE);
        A1 = Single(u);
        // Works from u and not from A1, so that the rounding of the column does not spread into
        // the row.
        B1 = Single(D(YY0) + (u - D(XX0)) * D(TTHE) + q / (D(CTHE) * D(YFACT)) + D(QCAL));
    } else {
        A1 = Single(p / D(XFACT) * D(CTHE) + D(XX0));
        // YY0 + QCAL is the row of the Ymin point when there is no tilt.
        B1 = Single(q / D(YFACT) + D(YY0) + D(QCAL));
    }
}

float AxisTilt(float x0, float y0, float x1, float y1) {
    const float dx = Single(D(x1) - D(x0));
    const float dy = Single(D(y1) - D(y0));
    // Both points in one column: the axis stands upright (atan2 gives +-pi/2).
    if (dx == 0.0f) return Single(std::atan2(D(dy), 0.0));
    // Only the slope counts, so swapping the two points gives the same tilt. Rows grow downwards,
    // hence a positive tilt means the axis falls to the right: 400 columns across and 7 rows down
    // give 0.0175 radians, about 1 degree.
    return Single(std::atan(D(dy) / D(dx)));
}

float TiltDegrees(float theta) { return Single(D(theta) * kDegreesPerRadian); }

void SetTiltFromXAxis() {
    THETA = AxisTilt(XX0, YY0, XX1, YY1);
    THETAD = TiltDegrees(THETA);
}

// ---- Polar calibration ----

QString TwoDecimalRadians(float theta) {
    // The two-decimal text is compared with a decimal point in either number
    // format, so the conversion and the tilt recognise the same angles.
    return Format(D(theta), NFIXED).replace(QLatin1Char(','), QLatin1Char('.'));
}

std::optional<float> MeasuredPolarTilt(float px, float py, float theta) {
    bool level = false, upright = false;  // the angle lies on the x axis, on the y axis
    if (PR == 1) {
        level = theta == 0.0f || theta == 180.0f;
        upright = theta == 90.0f || theta == 270.0f;
    } else {
        const QString text = TwoDecimalRadians(theta);
        level = theta == 0.0f || text == QLatin1String("3.14");
        upright = text == QLatin1String("1.57") || text == QLatin1String("4.71");
    }
    const float across = Single(D(px) - D(PXX0));
    const float down = Single(D(py) - D(PYY0));
    const float up = Single(D(PYY0) - D(py));
    // Both differences change sign for a point at 180 degrees, so it yields the same tilt as one
    // at 0. The test on across keeps the divisor from being zero.
    if (level && std::fabs(across) > 0.0f) return Single(std::atan(D(down) / D(across)));
    // A y axis leaning to the right goes with an x axis falling to the right, so the sign agrees
    // with the level case. A point 10 columns right of the origin and 200 rows above it gives
    // atan(0.05), about 0.05 radians.
    if (upright && std::fabs(up) > 0.0f) return Single(std::atan(D(across) / D(up)));
    return std::nullopt;
}

// Measures each point on its own, then adopts the mean of two tilts or the single one found. With
// neither, adopted stays 0 and determined turns false.
PolarTilt MeasurePolarTilt() {
    PolarTilt t;
    const std::optional<float> m1 = MeasuredPolarTilt(PXX1, PYY1, PYV1);
    const std::optional<float> m2 = MeasuredPolarTilt(PXX2, PYY2, PYV2);
    if (m1) t.slot1 = *m1;
    if (m2) t.slot2 = *m2;
    if (m1 && m2) {
        t.adopted = Single((D(*m1) + D(*m2)) / 2);
        const QString cr(QChar(13));
        // The limit is 1 degree here and 0.017 radians, about 0.97 degrees, in the other unit. The
        // texts show the tilts negated, so that a counter-clockwise tilt reads as positive.
        if (PR == 1 && std::fabs((D(*m1) - D(*m2)) * kDegreesPerRadian) >= 1) {
            t.disagreement = QStringLiteral("Caution! The Measured Tilt Angles do not Agree: ") + cr + cr +
                             QStringLiteral("   Icon 1 Tilt = ") + Format(-D(*m1) * kDegreesPerRadian, NFIXED) +
                             QStringLiteral(" Degrees") + cr + QStringLiteral("   Icon 2 Tilt = ") +
                             Format(-D(*m2) * kDegreesPerRadian, NFIXED) + QStringLiteral(" Degrees") + cr + cr +
                             QStringLiteral("Average Tilt Will be Used to Estimate Tilt Correction...");
        } else if (PR != 1 && std::fabs(D(*m1) - D(*m2)) >= 0.017) {
            t.disagreement = QStringLiteral("The Measured Tilt Angles do not Agree: ") + cr + cr +
                             QStringLiteral("   Icon 1 Tilt = ") + Format(-D(*m1), NFIXED) +
                             QStringLiteral(" Radians") + cr + QStringLiteral("   Icon 2 Tilt = ") +
                             Format(-D(*m2), NFIXED) + QStringLiteral(" Radians") + cr + cr +
                             QStringLiteral("Average Tilt Will be Used to Estimate Tilt Correction...");
        }
    } else if (m1 || m2) {
        t.adopted = m1 ? *m1 : *m2;
    } else {
        t.determined = false;
    }
    return t;
}

// Uses the polar points as axis ends and takes the tilt out of their angles before splitting r
// into x and y parts. It writes no globals; StorePolarAxes does that.
PolarAxes ConvertPolarSetup() {
    PolarAxes a;
    a.XX0 = a.XX2 = PXX0;
    a.YY0 = a.YY2 = PYY0;
    const auto distance = [](float p, float origin) { return std::fabs(Single(D(p) - D(origin))); };
    // The tilt removed from an angle, weighted by how far the angle lies
    // from the axis: theta - tilt * weight, in the unit PR.
    const auto corrected = [](float theta, float weight) {
        return Single(D(theta) - D(Single(PR == 1 ? D(THETAD) * D(weight) : D(THETA) * D(weight))));
    };
    const auto radians = [](float angle) { return PR == 1 ? D(angle) / kDegreesPerRadian : D(angle); };

    // Xmax: the point farther from the origin horizontally (P2 on a tie).
    const bool xFromP2 = distance(PXX1, PXX0) >= distance(PXX2, PXX0);
    a.XX1 = xFromP2 ? PXX1 : PXX2;
    a.YY1 = xFromP2 ? PYY1 : PYY2;
    const float xr = xFromP2 ? PXV1 : PXV2, xt = xFromP2 ? PYV1 : PYV2;
    const bool xUpright = PR == 1 ? xt == 90.0f || xt == 270.0f
                                  : TwoDecimalRadians(xt) == QLatin1String("1.57") ||
                                        TwoDecimalRadians(xt) == QLatin1String("4.71");
    // The tangent grows without bound towards the upright axis, so the weight stays 0 there and
    // the angle is used as typed.
    if (!xUpright) a.TEMP4 = Single(std::fabs(std::tan(radians(xt))));
    // With r = 10, 30 degrees and a tilt of 2 degrees the weight is 0.577, the angle becomes 28.85
    // and XV1 is about 8.76.
    a.XV1 = Single(D(xr) * std::cos(radians(corrected(xt, a.TEMP4))));

    // Ymax: the point farther from the origin vertically (P2 on a tie).
    const bool yFromP2 = distance(PYY1, PYY0) >= distance(PYY2, PYY0);
    a.XX3 = yFromP2 ? PXX1 : PXX2;
    a.YY3 = yFromP2 ? PYY1 : PYY2;
    const float yr = yFromP2 ? PXV1 : PXV2, yt = yFromP2 ? PYV1 : PYV2;
    const bool yLevel = PR == 1 ? yt == 0.0f || yt == 180.0f
                                : TwoDecimalRadians(yt) == QLatin1String("0.00") ||
                                      TwoDecimalRadians(yt) == QLatin1String("3.14");
    // For the y part the weight is measured from the upright axis, so 60 degrees gives the tangent
    // of 30, again 0.577.
    if (!yLevel) a.TEMP4 = Single(std::fabs(std::tan(radians(Single(D(yt) - (PR == 1 ? 90.0 : 1.570796))))));
    a.YV3 = Single(D(yr) * std::sin(radians(corrected(yt, a.TEMP4))));
    return a;
}

void StorePolarAxes(const PolarAxes& a) {
    PXV0 = 0;
    PYV0 = 0;
    XX0 = a.XX0;
    YY0 = a.YY0;
    XX1 = a.XX1;
    YY1 = a.YY1;
    XX2 = a.XX2;
    YY2 = a.YY2;
    XX3 = a.XX3;
    YY3 = a.YY3;
    XV0 = 0;
    YV2 = 0;
    XV1 = a.XV1;
    YV3 = a.YV3;
    TEMP4 = a.TEMP4;
}

}  // namespace pq
