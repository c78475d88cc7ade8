// Background and calibration values from the image: the average of a drawn
// region, the edge and corner backgrounds of a box, the corner caution for
// boxes of varying size, and the least-squares intensity calibration.
#pragma once

#include "gel/engine/box_pass.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pq {

// Average of columns left + 1 .. right of rows bottom - 1 up to top of a
// drawn region (SEGAVGBACK), read in that order from the colour read before
// (`colourBefore`); `rowRead` is told each row once read, false stops the
// reading. None for an empty region or a stopped reading.
std::optional<double> RegionAverage(const ImageRows& picture, const GelKernel& kernel, const GelBox& region,
                                    const std::function<bool(int32_t y)>& rowRead = {}, uint32_t colourBefore = 0);

// Code 3: the rounded averages of the box's top and bottom rows, columns
// left .. right - 1 (GBACKV2, GBACKV3). Measured without the box's own
// edge correction.
struct EdgeBackground {
    int32_t top = 0, bottom = 0;
};
EdgeBackground SampleBoxEdges(const ImageRows& picture, GelKernelSettings settings, const GelBox& box);

// A box's corners (x, y) in the order they are sampled: top left, top
// right, bottom left, bottom right.
std::array<std::pair<int32_t, int32_t>, 4> BoxCorners(const GelBox& box);

// Code 4: the values at the top left, top right, bottom left and bottom
// right corners (SBV1..SBV4).
std::array<float, 4> SampleBoxCorners(const ImageRows& picture, GelKernelSettings settings, const GelBox& box);

// Whether a background set-up ends by putting the window back to box
// drawing: only the interactive ones (2, 5, 6). The per-box codes sample
// while the boxes are measured and leave the stage and tools alone.
bool BackgroundSetupEndsStage(int32_t code);

// The caution for uncorrected segments and dot blots: the boxes differ in
// size (or there is only one), and the floor of the average corner value.
bool BoxesDifferInSize(const std::vector<GelBox>& boxes);
int32_t CornerAverage(const ImageRows& picture, const GelKernel& kernel, const std::vector<GelBox>& boxes);

// Intensity calibration v' = a + b v + c v^2 by least squares through the
// points (measured average, value). A straight line for two points or two
// distinct averages, else a quadratic. Refused (ok false) when the averages
// do not spread over at least two values or the fit is not finite.
struct CalibrationFit {
    bool ok = false;
    float a = 0, b = 0, c = 0;
    int32_t order = 0;  // LSOF: 1 line, 2 quadratic
};
CalibrationFit FitCalibration(const std::vector<float>& measured, const std::vector<float>& values);

// The message with which a calibration set-up refuses its regions (and a
// fit without a solution): the region's code 5 or 6.
struct SetupMessage {
    QString text;
    int32_t icon = 0;
    QString title;
};
SetupMessage CalibrationRefusal(int32_t code);

}  // namespace pq
