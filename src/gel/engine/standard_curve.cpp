/*
 * Fits a straight line through the entries marked as standards and uses it to compute a value for
 * the others. Both curve functions collect points, call FitLine, let FitRefusal name the reason
 * for a failure, and then apply the line. Molecular weights are transformed before the fit and
 * turned back after it, so the two model switches must stay inverse to each other. Any refusal
 * discards the whole curve, never just one entry.
 */
#include "gel/engine/standard_curve.h"

#include "common/number_text.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace pq {

// The points (1, 3) and (2, 5) give sums n 2, xy 13, x 3, y 8, xx 5; then numA = 2, numB = 1, d =
// 1, so slope 2 and intercept 1. The sums are filled in before any check, so a failed fit still
// reports them.
LineFit FitLine(const std::vector<CurvePoint>& points) {
    LineFit fit;
    for (const CurvePoint& p : points) {
        fit.n += 1.0f;
        fit.sumXY += p.x * p.y;
        fit.sumX += p.x;
        fit.sumY += p.y;
        fit.sumXX += p.x * p.x;
    }
    if (points.size() < 2) return fit;
    bool distinct = false;
    for (const CurvePoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fit;
        if (p.x != points.front().x) distinct = true;
    }
    // All standards at one x: no line passes through them.
    if (!distinct) return fit;
    const float numA = fit.n * fit.sumXY - fit.sumX * fit.sumY;
    const float numB = fit.sumXX * fit.sumY - fit.sumX * fit.sumXY;
    const float nxx = fit.n * fit.sumXX;
    const double d = double(nxx) - double(fit.sumX) * double(fit.sumX);
    // Distinct x values can still cancel to 0 here, since the sums are rounded to single
    // precision.
    if (d == 0.0) return fit;
    const float a = float(double(numA) / d);
    const float b = float(double(numB) / d);
    if (!std::isfinite(a) || !std::isfinite(b)) return fit;
    fit.ok = true;
    fit.slope = a;
    fit.intercept = b;
    return fit;
}

// Writes *t only on success; on false the caller's value is untouched.
bool MolWeightTransform(int32_t model, float mw, float* t) {
    if (!std::isfinite(mw)) return false;
    float v = 0.0f;
    switch (model) {
    case 1:
        if (mw <= 0.0f) return false;
        v = float(std::log(double(mw)));
        break;
    case 2:
        v = mw;
        break;
    case 3: {
        if (mw <= 0.0f) return false;
        const double l = std::log(double(mw));
        // ln 1 is 0 and has no reciprocal, so a weight of exactly 1 is refused.
        if (l == 0.0) return false;
        v = float(1.0 / l);
        break;
    }
    case 4:
        if (mw == 0.0f) return false;
        v = float(1.0 / double(mw));
        break;
    default:
        return false;
    }
    // Narrowing to single can overflow: in model 4 a weight of 1e-39 gives 1e39.
    if (!std::isfinite(v)) return false;
    *t = v;
    return true;
}

double MolWeightFromLine(int32_t model, float a, float b, float y) {
    const float t = a * y + b;
    switch (model) {
    case 1:
        return std::exp(double(t));
    case 2:
        return double(t);
    case 3:
        return std::exp(1.0 / double(t));
    case 4:
        return 1.0 / double(t);
    default:
        return std::nan("");
    }
}

// Non-finite values come back unchanged, so callers have to test the result themselves.
float RoundedTo(float value, int decimals) {
    if (!std::isfinite(value)) return value;
    QString pattern = QStringLiteral("-##########.");
    pattern += QString(decimals, QLatin1Char('0'));
    return SVAR(Format(double(value), pattern));
}

bool RelativeMobility(float y, int32_t start, int32_t dye, float* rm) {
    *rm = 0.0f;
    if (start == dye) return false;
    // With start 100 and dye 300, a band at 150 gives 0.25. Subtracting in double keeps the
    // int32_t difference from overflowing.
    const double v = (double(y) - double(start)) / (double(dye) - double(start));
    *rm = RoundedTo(float(v), 4);
    return true;
}

namespace {

// Keeps the sums of the failed fit but clears its coefficients, and leaves values empty.
CurveResult Refused(CurveRefusal why, const LineFit& fit = {}) {
    CurveResult r;
    r.refusal = why;
    r.fit = fit;
    r.fit.ok = false;
    r.fit.slope = r.fit.intercept = 0.0f;
    return r;
}

// Repeats FitLine's checks in the same order to find the reason, so a new check there needs its
// counterpart here.
CurveRefusal FitRefusal(const std::vector<CurvePoint>& points, const LineFit& fit) {
    if (fit.ok) return CurveRefusal::None;
    if (points.size() < 2) return CurveRefusal::TooFewStandards;
    for (const CurvePoint& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return CurveRefusal::NotFinite;
    return CurveRefusal::EqualPositions;
}

}  // namespace

CurveResult ConcentrationCurve(const std::vector<float>& pixelTotal, const std::vector<float>& concentration,
                               const std::vector<int32_t>& entered) {
    // The shortest vector sets the range, and index 0 is skipped. Empty input yields no points and
    // ends as TooFewStandards.
    const size_t count = std::min({pixelTotal.size(), concentration.size(), entered.size()});
    std::vector<CurvePoint> points;
    for (size_t i = 1; i < count; ++i)
        if (entered[i] == 1) points.push_back({pixelTotal[i], concentration[i]});
    const LineFit fit = FitLine(points);
    const CurveRefusal why = FitRefusal(points, fit);
    if (why != CurveRefusal::None) return Refused(why, fit);
    CurveResult r;
    r.fit = fit;
    r.values.assign(count, 0.0f);
    for (size_t i = 1; i < count; ++i) {
        // Standards keep 0 in values; their entered figure is not copied.
        if (entered[i] == 1) continue;
        const float v = fit.slope * pixelTotal[i] + fit.intercept;
        if (!std::isfinite(v)) return Refused(CurveRefusal::NotFinite, fit);
        r.values[i] = v;
    }
    return r;
}

CurveResult MolWeightCurve(int32_t model, const std::vector<float>& yPosition, const std::vector<float>& mw,
                           const std::vector<int32_t>& entered) {
    const size_t count = std::min({yPosition.size(), mw.size(), entered.size()});
    std::vector<CurvePoint> points;
    for (size_t i = 1; i < count; ++i) {
        if (entered[i] != 1) continue;
        float t = 0.0f;
        // One standard without a transform stops the curve before any fit, so the sums in the
        // result are 0 too.
        if (!MolWeightTransform(model, mw[i], &t)) return Refused(CurveRefusal::NoTransform);
        points.push_back({yPosition[i], t});
    }
    const LineFit fit = FitLine(points);
    const CurveRefusal why = FitRefusal(points, fit);
    if (why != CurveRefusal::None) return Refused(why, fit);
    CurveResult r;
    r.fit = fit;
    r.values.assign(count, 0.0f);
    for (size_t i = 1; i < count; ++i) {
        if (entered[i] == 1) continue;
        const double v = MolWeightFromLine(model, fit.slope, fit.intercept, yPosition[i]);
        const float rounded = std::isfinite(v) ? RoundedTo(float(v), 2) : float(v);
        // Tested after rounding, because a weight that is finite in double may not fit a single.
        if (!std::isfinite(rounded)) return Refused(CurveRefusal::NotFinite, fit);
        r.values[i] = rounded;
    }
    return r;
}

}  // namespace pq
