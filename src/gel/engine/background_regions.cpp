/*
 * Turns pixels read through a GelKernel into background levels and fits the intensity calibration
 * to measured averages. The samplers hand the last colour read from one kernel call to the next,
 * so the order of rows and corners is part of how they measure. The edge and corner samplers build
 * their own kernel from a copy of the settings, while the region and corner averages use the
 * caller's. The calibration part works on plain numbers and touches no image.
 */
#include "gel/engine/background_regions.h"

#include <cmath>
#include <set>

namespace pq {

// For left 10, right 14, top 5 and bottom 8 this reads columns 11 to 14 of rows 7, 6 and 5, twelve
// values in all. The early return for an empty region also keeps the final division away from
// zero.
std::optional<double> RegionAverage(const ImageRows& picture, const GelKernel& kernel, const GelBox& region,
                                    const std::function<bool(int32_t y)>& rowRead, uint32_t colourBefore) {
    const int32_t width = std::max(0, region.width());
    if (width == 0 || region.height() <= 0) return std::nullopt;
    std::vector<uint8_t> values(static_cast<size_t>(width));
    uint64_t sum = 0;
    int64_t count = 0;
    uint32_t last = colourBefore;
    for (int32_t y = region.bottom - 1; y >= region.top; --y) {
        kernel.rowKeeping(picture, y, region.left + 1, width, values.data(), last);
        sum += SumOf(values.data(), width);
        count += width;
        // The row is already in the sum when it is reported. A false answer discards everything,
        // even after the last row.
        if (rowRead && !rowRead(y)) return std::nullopt;
    }
    return static_cast<double>(sum) / static_cast<double>(count);
}

std::array<std::pair<int32_t, int32_t>, 4> BoxCorners(const GelBox& box) {
    return {{{box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}}};
}

namespace {

// The four corners of a box measured in their sampling order.
std::array<float, 4> CornersInOrder(const ImageRows& picture, const GelKernel& kernel, const GelBox& box,
                                    uint32_t& last) {
    std::array<float, 4> values{};
    const auto corners = BoxCorners(box);
    for (size_t i = 0; i < corners.size(); ++i)
        values[i] = kernel.measureKeeping(picture, corners[i].first, corners[i].second, last);
    return values;
}

}  // namespace

EdgeBackground SampleBoxEdges(const ImageRows& picture, GelKernelSettings settings, const GelBox& box) {
    // The settings came by value, so clearing the flag leaves the caller's copy alone.
    settings.edgesKnown = false;
    const GelKernel kernel(settings);
    const int32_t width = std::max(0, box.width());
    std::vector<uint8_t> values(static_cast<size_t>(width));
    uint32_t last = 0;
    const auto edge = [&](int32_t y) {
        if (width == 0) return 0;
        kernel.rowKeeping(picture, y, box.left, width, values.data(), last);
        // Rounds halves up: a sum of 50 over 4 columns is 12.5 and gives 13. A box without width
        // gives 0 for both edges.
        return static_cast<int32_t>(std::floor(static_cast<double>(SumOf(values.data(), width)) / width + 0.5));
    };
    // The top row is read first; the bottom row then starts from the colour it left in `last`.
    const int32_t top = edge(box.top);
    return {top, edge(box.bottom)};
}

std::array<float, 4> SampleBoxCorners(const ImageRows& picture, GelKernelSettings settings, const GelBox& box) {
    settings.edgesKnown = false;
    const GelKernel kernel(settings);
    uint32_t last = 0;
    return CornersInOrder(picture, kernel, box, last);
}

bool BackgroundSetupEndsStage(int32_t code) {
    return code == BackgroundRegion || code == CalibrationBackground || code == CalibrationOverall;
}

// Comparing neighbours is enough, since equal neighbours all along mean equal boxes throughout. An
// empty list counts as not differing.
bool BoxesDifferInSize(const std::vector<GelBox>& boxes) {
    if (boxes.size() == 1) return true;
    for (size_t i = 0; i + 1 < boxes.size(); ++i)
        if (boxes[i].width() != boxes[i + 1].width() || boxes[i].height() != boxes[i + 1].height()) return true;
    return false;
}

// `last` runs on from box to box as well as from corner to corner. The result is cut down, not
// rounded: two boxes with a corner sum of 100 give 100 / 8 = 12.5, so 12.
int32_t CornerAverage(const ImageRows& picture, const GelKernel& kernel, const std::vector<GelBox>& boxes) {
    if (boxes.empty()) return 0;
    double sum = 0;
    uint32_t last = 0;
    for (const GelBox& b : boxes)
        for (const float v : CornersInOrder(picture, kernel, b, last)) sum += v;
    return static_cast<int32_t>(std::floor(sum / (4.0 * static_cast<double>(boxes.size()))));
}

CalibrationFit FitCalibration(const std::vector<float>& measured, const std::vector<float>& values) {
    CalibrationFit fit;
    // Surplus entries of the longer list are ignored.
    const size_t count = std::min(measured.size(), values.size());
    // Averages count as distinct by exact float comparison. With fewer than two the slope would
    // divide by zero, so the fit goes back with ok false and order 0.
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
    // Sums taken about the means, which removes a from the equations; b and c are solved first and
    // a follows from them.
    const float qxx = sxx - sx * sx / n, qxy = sxy - sx * sy / n, qx3 = sx3 - sx * sxx / n;
    const float qx4 = sx4 - sxx * sxx / n, qx2y = sx2y - sxx * sy / n;
    if (fit.order == 1) {
        // Points (10, 0) and (20, 5) give qxx = 500 - 450 = 50 and qxy = 100 - 75 = 25, so b = 0.5
        // and a = (5 - 15) / 2 = -5.
        fit.b = qxy / qxx;
        fit.a = (sy - fit.b * sx) / n;
        fit.c = 0;
    } else {
        // c comes first because b needs it and a needs both. Points (0, 0), (1, 1), (2, 4) give
        // qxx 2, qxy 4 and qx3 4, hence c = 1, b = 0 and a = 0.
        fit.c = (qx2y - qxy * qx3 / qxx) / (qx4 - qx3 * qx3 / qxx);
        fit.b = (qxy - fit.c * qx3) / qxx;
        fit.a = (sy - fit.b * sx - fit.c * sxx) / n;
    }
    // Catches a divisor that rounding brought to zero, as well as sums that overflowed.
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
