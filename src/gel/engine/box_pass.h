// The box region reader: one pass over the rows of a gel box that measures
// every pixel once through the kernel and hands each row's values to the
// caller, who keeps per-row accumulators; no grid the size of the box.
// Lets the window breathe on a clock, or reads the box tile by tile as the
// zoom box pages through it, and runs the saturation check in that order.
#pragma once

#include "gel/engine/pixel_kernel.h"

#include <cstdint>
#include <functional>

namespace pq {

// Whether a box reaches outside the image: every pixel it reads, edges
// included, must lie inside.
bool BoxOutsideImage(const GelBox& box, int32_t imageWidth, int32_t imageDepth);

struct BoxPassHooks {
    // Called between rows once `yieldMs` of work has passed since the last
    // call; returning false stops the pass.
    std::function<bool(int32_t rowsDone, int32_t rowsTotal)> yield;
    double yieldMs = 20;
    // Saturation check, off while null. Values are fed in the zoom box's
    // order: tiles of (tileWidth - 1) x (tileHeight - 1) pixels, rows top to
    // bottom in a tile, tiles left to right, bands top to bottom.
    SaturationRun* saturation = nullptr;
    int32_t saturationThreshold = 10;
    // The kernel whose values the check compares; null compares the values
    // handed to the caller. A saturated pixel is one the detector clipped,
    // so the check reads the intensity before any background correction:
    // a correction that changes from column to column would otherwise
    // break a clipped run into short steps.
    const GelKernel* saturationKernel = nullptr;
    std::function<void(int32_t threshold, int32_t value)> saturated;  // once, when a run reaches the threshold
    int32_t tileWidth = 138, tileHeight = 138;  // zoom box size
    // Set: the box is read tile by tile in that order, one band of tiles at
    // a time, and this is called as each tile begins with its top-left
    // pixel (the first tile at the box's top-left corner); false stops the
    // pass before the tile. The band's rows go to the caller once the band
    // is read. `yield` is not called then.
    std::function<bool(int32_t left, int32_t top)> tileBegins;
    // Called once every pixel of the box has been read and handed on,
    // before the caller walks what it kept.
    std::function<void()> boxRead;
    // The colour read before the box's first pixel. A box may end one
    // pixel past the image; a pixel there measures the colour read last
    // before it, in the order the box is read.
    uint32_t colourBefore = 0;
};

struct BoxPassResult {
    bool complete = false;     // false: stopped by the yield or tile hook
    bool highDensity = false;  // a logarithmic value of 254 or more was seen
};

// Rows top .. bottom, each as the values of columns left .. right
// (width + 1 values). A pixel outside the picture measures the colour read
// before it (see `colourBefore`).

BoxPassResult BoxPass(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, const BoxPassHooks& hooks,
                      const std::function<void(int32_t y, const uint8_t* values)>& consume);

// Sum of count bytes.
uint64_t SumOf(const uint8_t* values, int32_t count);
// Sum and largest (0 for none) of count bytes.
struct SumAndLargest {
    uint64_t sum = 0;
    uint8_t largest = 0;
};
SumAndLargest SumAndLargestOf(const uint8_t* values, int32_t count);

}  // namespace pq
