#include "gel/engine/background_regions.h"

#include <cmath>
#include <set>

namespace pq {

std::optional<double> RegionAverage(const ImageRows& picture, const GelKernel& kernel, const GelBox& region,
                                    const BoxPassHooks& hooks) {
    const int32_t width = std::max(0, region.width());
    uint64_t sum = 0;
    int64_t count = 0;
    const BoxPassResult pass = BoxPass(picture, kernel, region, hooks, [&](int32_t y, const uint8_t* values) {
        if (y == region.bottom) return;
        sum += SumOf(values + 1, width);
        count += width;
    });
    if (!pass.complete || count == 0) return std::nullopt;
    return static_cast<double>(sum) / static_cast<double>(count);
}

EdgeBackground SampleBoxEdges(const ImageRows& picture, GelKernelSettings settings, const GelBox& box) {
    settings.edgesKnown = false;
    const GelKernel kernel(settings);
    const int32_t width = std::max(0, box.width());
    std::vector<uint8_t> values(static_cast<size_t>(width));
    const auto edge = [&](int32_t y) {
        if (width == 0) return 0;
        kernel.row(picture, y, box.left, width, values.data());
        return static_cast<int32_t>(std::floor(static_cast<double>(SumOf(values.data(), width)) / width + 0.5));
    };
    return {edge(box.top), edge(box.bottom)};
}

std::array<float, 4> SampleBoxCorners(const ImageRows& picture, GelKernelSettings settings, const GelBox& box) {
    settings.edgesKnown = false;
    const GelKernel kernel(settings);
    return {kernel.measure(picture, box.left, box.top).value, kernel.measure(picture, box.right, box.top).value,
            kernel.measure(picture, box.left, box.bottom).value, kernel.measure(picture, box.right, box.bottom).value};
}

bool BackgroundSetupEndsStage(int32_t code) {
    return code == BackgroundRegion || code == CalibrationBackground || code == CalibrationOverall;
}

bool BoxesDifferInSize(const std::vector<GelBox>& boxes) {
    if (boxes.size() == 1) return true;
    for (size_t i = 0; i + 1 < boxes.size(); ++i)
        if (boxes[i].width() != boxes[i + 1].width() || boxes[i].height() != boxes[i + 1].height()) return true;
    return false;
}

int32_t CornerAverage(const ImageRows& picture, const GelKernel& kernel, const std::vector<GelBox>& boxes) {
    if (boxes.empty()) return 0;
    double sum = 0;
    for (const GelBox& b : boxes)
        for (const auto& [x, y] : {std::pair{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}})
            sum += kernel.measure(picture, x, y).value;
    return static_cast<int32_t>(std::floor(sum / (4.0 * static_cast<double>(boxes.size()))));
}

CalibrationFit FitCalibration(const std::vector<float>& measured, const std::vector<float>& values) {
    CalibrationFit fit;
    const size_t count = std::min(measured.size(), values.size());
    const std::set<float> distinct(measured.begin(), measured.begin() + static_cast<ptrdiff_t>(count));
    if (distinct.size() < 2) return fit;
    fit.order = count < 3 || distinct.size() == 2 ? 1 : 2;
    // Sums in single precision.
    float sx = 0, sy = 0, sxx = 0, sxy = 0, sx3 = 0, sx4 = 0, sx2y = 0;
    for (size_t i = 0; i < count; ++i) {
        const float x = measured[i], y = values[i];
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        sx3 += x * x * x;
        sx4 += x * x * x * x;
        sx2y += x * x * y;
    }
    const float n = static_cast<float>(count);
    const float qxx = sxx - sx * sx / n, qxy = sxy - sx * sy / n, qx3 = sx3 - sx * sxx / n;
    const float qx4 = sx4 - sxx * sxx / n, qx2y = sx2y - sxx * sy / n;
    if (fit.order == 1) {
        fit.b = qxy / qxx;
        fit.a = (sy - fit.b * sx) / n;
        fit.c = 0;
    } else {
        fit.c = (qx2y - qxy * qx3 / qxx) / (qx4 - qx3 * qx3 / qxx);
        fit.b = (qxy - fit.c * qx3) / qxx;
        fit.a = (sy - fit.b * sx - fit.c * sxx) / n;
    }
    fit.ok = std::isfinite(fit.a) && std::isfinite(fit.b) && std::isfinite(fit.c);
    return fit;
}

SetupMessage CalibrationRefusal(int32_t code) {
    if (code == CalibrationBackground)
        return {QStringLiteral("Background Error... Background Calibration Cancelled"), 16,
                QStringLiteral("Background Calibration")};
    return {QStringLiteral("There Must be at Least 2 Pixel Calibration Regions Defined..."), 48,
            QStringLiteral("Pixel Calibration")};
}

}  // namespace pq
