// The levels of linear samples and the colours of CIELab.
#include "platform/picture/tiff_samples.h"

namespace pq::tiff_samples {

LinearLevels LevelsFor(const TiffForm& form, const SampleRange& range) {
    if (range.least > range.most) return LinearLevels();  // no finite value: all black
    if (form.colours == 3 && form.kind == TiffSampleKind::Float && range.least >= 0 && range.most <= 1)
        return LinearLevels(0.0, 1.0);
    return LinearLevels(std::min(range.least, 0.0), range.most);
}

uint32_t LabColour(double lightness, double a, double b) {
    const auto linear = [](double t) {
        constexpr double kEdge = 6.0 / 29.0;
        return t > kEdge ? t * t * t : 3 * kEdge * kEdge * (t - 4.0 / 29.0);
    };
    const double fy = (lightness + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    const double x = 0.96422 * linear(fx), y = linear(fy), z = 0.82521 * linear(fz);
    constexpr double kToRgb[3][3] = {{3.1338561, -1.6168667, -0.4906146},
                                     {-0.9787684, 1.9161415, 0.0334540},
                                     {0.0719453, -0.2289914, 1.4052427}};
    uint32_t colour = 0;
    for (const auto& row : kToRgb) {
        const double c = std::clamp(row[0] * x + row[1] * y + row[2] * z, 0.0, 1.0);
        const double shown = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        colour = colour << 8 | uint32_t(shown * 255 + 0.5);
    }
    return colour;
}

}  // namespace pq::tiff_samples
