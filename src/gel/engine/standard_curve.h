// Standard curves of the gel results: the least-squares line through the
// entered standards, the molecular-weight models it is fitted in, and the
// relative mobility of a band between a start and a tracking-dye position.
// Arithmetic follows the program's precision: sums in single precision, the
// denominator and quotients in double, coefficients stored as singles.
#pragma once

#include <cstdint>
#include <vector>

namespace pq {

struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct LineFit {
    bool ok = false;      // false: fewer than two points, all x equal, or a non-finite result
    float slope = 0.0f;   // 0 when !ok
    float intercept = 0.0f;
    // The sums the fit used: n, sum x*y, sum x, sum y, sum x*x.
    float n = 0.0f, sumXY = 0.0f, sumX = 0.0f, sumY = 0.0f, sumXX = 0.0f;
};

// Least-squares line y = slope * x + intercept through `points`.
LineFit FitLine(const std::vector<CurvePoint>& points);

// Molecular-weight models: 1 ln MW, 2 MW, 3 1/ln MW, 4 1/MW against the Y position.
// The transform fitted for a molecular weight; false when it has none (a
// weight of 0 or below in the log models, 0 in the 1/MW model, 1 in 1/ln MW,
// or a model outside 1..4).
bool MolWeightTransform(int32_t model, float mw, float* t);
// The molecular weight the line a * y + b gives, not yet rounded; may be
// non-finite (the caller refuses such a curve).
double MolWeightFromLine(int32_t model, float a, float b, float y);

// Value rounded as the program rounds for display: formatted with `decimals`
// fixed decimals and read back.
float RoundedTo(float value, int decimals);

// Relative mobility of a band at `y` between the start `start` and the
// tracking dye `dye`, rounded to four decimals. False (and 0) when the
// references are equal, including both unset.
bool RelativeMobility(float y, int32_t start, int32_t dye, float* rm);

// One curve applied over a result: the computed values of the bands that are
// not standards. Returned empty (with `error`) when the fit is refused.
enum class CurveRefusal { None, TooFewStandards, EqualPositions, NoTransform, NotFinite };

struct CurveResult {
    CurveRefusal refusal = CurveRefusal::None;
    LineFit fit;
    // value per entry (index 0 unused), only meaningful where the entry is not a standard
    std::vector<float> values;
};

// Concentration: x Pixel Total, y entered concentration; others = a*x + b, not rounded.
CurveResult ConcentrationCurve(const std::vector<float>& pixelTotal, const std::vector<float>& concentration,
                               const std::vector<int32_t>& entered);
// Molecular weight of `model`: x Y Position, y transform of the entered weight;
// others from the model, rounded to two decimals.
CurveResult MolWeightCurve(int32_t model, const std::vector<float>& yPosition, const std::vector<float>& mw,
                           const std::vector<int32_t>& entered);

}  // namespace pq
