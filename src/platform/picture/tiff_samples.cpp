// The levels of linear samples and the colours of CIELab.
#include "platform/picture/tiff_samples.h"

#include <tiffio.h>

#include <array>
#include <bit>

namespace pq::tiff_samples {

LinearLevels LevelsFor(const TiffForm& form, const SampleRange& range) {
    if (range.least > range.most) return LinearLevels();  // no finite value: all black
    if (form.colours == 3 && form.kind == TiffSampleKind::Float && range.least >= 0 && range.most <= 1)
        return LinearLevels(0.0, 1.0);
    return LinearLevels(std::min(range.least, 0.0), range.most);
}

namespace {

// The 8-bit level sRGB's curve gives a linear channel value c (0..1):
// the curve's value times 255, rounded.
uint32_t CurveLevel(double c) {
    const double shown = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return uint32_t(shown * 255 + 0.5);
}

}  // namespace

// CurveLevel by table: where each level begins (the least c that
// CurveLevel takes to it, found by halving on the bits of c), and the level
// at the start of each of 4096 equal steps of c. The curve is steepest at
// its start, 12.92 * 255 levels a unit, 0.8 levels a step: no step holds
// the beginnings of two levels, so a level is its step's level or the next.
class SrgbCurve {
public:
    SrgbCurve() {
        begins_[0] = 0.0;
        for (uint32_t k = 1; k < 256; ++k) {
            uint64_t below = std::bit_cast<uint64_t>(0.0), reaches = std::bit_cast<uint64_t>(1.0);
            while (reaches - below > 1) {
                const uint64_t mid = below + (reaches - below) / 2;
                (CurveLevel(std::bit_cast<double>(mid)) >= k ? reaches : below) = mid;
            }
            begins_[k] = std::bit_cast<double>(reaches);
        }
        begins_[256] = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < steps_.size(); ++i) steps_[i] = uint8_t(CurveLevel(double(i) / kStepsPerUnit));
    }
    // c is first held to 0..1 (a NaN to 0).
    uint32_t level(double c) const {
        c = c > 0 ? (c < 1 ? c : 1.0) : 0.0;
        const uint32_t k = steps_[size_t(c * kStepsPerUnit)];
        return k + (c >= begins_[k + 1] ? 1u : 0u);
    }

private:
    static constexpr double kStepsPerUnit = 4096;
    std::array<double, 257> begins_{};
    std::array<uint8_t, 4097> steps_{};
};

namespace {

const SrgbCurve& Curve() {
    static const SrgbCurve curve;
    return curve;
}

// The inverse of CIELab's f: a lightness's share of its white.
inline double LinearOfF(double t) {
    constexpr double kEdge = 6.0 / 29.0;
    return t > kEdge ? t * t * t : 3 * kEdge * kEdge * (t - 4.0 / 29.0);
}

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix Times(const Matrix& m, const Matrix& n) {
    Matrix p{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) p[i][j] = m[i][0] * n[0][j] + m[i][1] * n[1][j] + m[i][2] * n[2][j];
    return p;
}

// Bradford's cone responses of XYZ, and back.
constexpr Matrix kBradford{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
constexpr Matrix kFromBradford{{{0.9869929, -0.1470543, 0.1599627}, {0.4323053, 0.5183603, 0.0492912}, {-0.0085287, 0.0400428, 0.9684867}}};
// XYZ under D65 to linear sRGB, and that white by its chromaticity
// (0.3127, 0.3290), as a file names it: a file's white of D65 is adapted
// to itself.
constexpr Matrix kD65ToRgb{{{3.2404542, -1.5371385, -0.4985314}, {-0.9692660, 1.8760108, 0.0415560}, {0.0556434, -0.2040259, 1.0572252}}};
constexpr double kD65[3] = {0.3127 / 0.3290, 1.0, (1 - 0.3127 - 0.3290) / 0.3290};
// The same for XYZ under D50, adapted to D65 by Bradford's transform.
constexpr Matrix kD50ToRgb{{{3.1338561, -1.6168667, -0.4906146}, {-0.9787684, 1.9161415, 0.0334540}, {0.0719453, -0.2289914, 1.4052427}}};

}  // namespace

LabColours::LabColours() : white_{0.96422, 1.0, 0.82521} {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) toRgb_[i][j] = kD50ToRgb[i][j];
}

LabColours::LabColours(double x, double y) : LabColours() {
    if (!(x > 0 && y > 0 && x + y < 1)) return;
    white_[0] = x / y;
    white_[2] = (1 - x - y) / y;
    // The white's cone responses scaled to D65's, between XYZ and back.
    Matrix scale{};
    for (int i = 0; i < 3; ++i) {
        const auto& r = kBradford[size_t(i)];
        scale[i][i] = (r[0] * kD65[0] + r[1] * kD65[1] + r[2] * kD65[2]) / (r[0] * white_[0] + r[1] * white_[1] + r[2] * white_[2]);
    }
    const Matrix m = Times(kD65ToRgb, Times(kFromBradford, Times(scale, kBradford)));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) toRgb_[i][j] = m[i][j];
}

uint32_t LabColours::colour(const SrgbCurve& curve, double fy, double fx, double fz) const {
    const double x = white_[0] * LinearOfF(fx), y = LinearOfF(fy), z = white_[2] * LinearOfF(fz);
    const auto level = [&](const double* row) { return curve.level(row[0] * x + row[1] * y + row[2] * z); };
    return level(toRgb_[0]) << 16 | level(toRgb_[1]) << 8 | level(toRgb_[2]);
}

uint32_t LabColours::operator()(double lightness, double a, double b) const {
    const double fy = (lightness + 16) / 116;
    return colour(Curve(), fy, fy + a / 500, fy - b / 200);
}

void LabColours::row(const uint8_t* from, uint32_t* to, int cols, int step) const {
    // The steps of f that each 8-bit sample stands for.
    struct Steps {
        std::array<double, 256> fy{}, fa{}, fb{};
        Steps() {
            for (int v = 0; v < 256; ++v) {
                fy[size_t(v)] = (v * (100.0 / 255) + 16) / 116;
                fa[size_t(v)] = double(int8_t(v)) / 500;
                fb[size_t(v)] = double(int8_t(v)) / 200;
            }
        }
    };
    static const Steps steps;
    const SrgbCurve& curve = Curve();
    for (int x = 0; x < cols; ++x, from += step) {
        const double fy = steps.fy[from[0]];
        to[x] = 0xFF000000u | colour(curve, fy, fy + steps.fa[from[1]], fy - steps.fb[from[2]]);
    }
}

void LabColours::row(const uint16_t* from, uint32_t* to, int cols, int step) const {
    constexpr double kLightness = 100.0 / 65535 / 116, kA = 1.0 / 256 / 500, kB = 1.0 / 256 / 200;
    const SrgbCurve& curve = Curve();
    for (int x = 0; x < cols; ++x, from += step) {
        const double fy = from[0] * kLightness + 16.0 / 116;
        to[x] = 0xFF000000u | colour(curve, fy, fy + int16_t(from[1]) * kA, fy - int16_t(from[2]) * kB);
    }
}

LabColours LabColoursOfFile(TIFF* tiff) {
    float* white = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_WHITEPOINT, &white) == 0 || white == nullptr) return LabColours();
    return LabColours(double(white[0]), double(white[1]));
}

}  // namespace pq::tiff_samples
