// The three gel sample images the program ships: their file names, the gel
// settings each starts with, and the boxes Show Me! places on it. The image
// generator draws the samples to fit these boxes, so this is the one place
// that holds them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pq::gelsamples {

struct PresetBox {
    int32_t left, right, top, bottom;  // image pixels
    int32_t column = 0, row = 0;       // clone column and row, 0 none
};

struct Sample {
    const char* fileName;
    int width, height;  // size of the drawn image
    bool negative;      // light bands on a dark gel
    // Settings (GSM, GNEG, GCA, GLDM and the clone grid); the others are
    // the same for all three.
    int32_t mode, polarity, background, drawing;
    int32_t cloneLanes, laneSpacing, columns, rows, columnSpacing, rowSpacing;  // -1 unchanged
    std::span<const PresetBox> boxes;
};

inline constexpr PresetBox kLaneBoxes[] = {
    {13, 161, 16, 552}, {179, 327, 16, 552}, {350, 498, 16, 552}, {525, 673, 16, 552}};

// The bands drawn in each lane of the lane sample: centre row (from the top
// of the image), darkness, and the rows over which the band's darkness falls
// to 1/e of its peak on either side.
struct LaneBand {
    double row, amount, spread;
};
inline constexpr LaneBand kLane1Bands[] = {{60, 0.55, 5}, {140, 0.75, 6}, {230, 0.45, 5}, {300, 0.9, 7}, {420, 0.35, 4}};
inline constexpr LaneBand kLane2Bands[] = {{70, 0.4, 5},  {150, 0.85, 7}, {260, 0.6, 5},
                                           {350, 0.5, 5}, {440, 0.7, 6},  {520, 0.3, 4}};
inline constexpr LaneBand kLane3Bands[] = {{90, 0.65, 6}, {205, 0.5, 5}, {320, 0.8, 7}, {410, 0.45, 5}};
inline constexpr LaneBand kLane4Bands[] = {{50, 0.6, 4},   {110, 0.62, 4}, {180, 0.64, 5}, {255, 0.66, 5},
                                           {330, 0.7, 5},  {400, 0.72, 6}, {500, 0.75, 6}};
inline constexpr std::span<const LaneBand> kLaneBands[] = {kLane1Bands, kLane2Bands, kLane3Bands, kLane4Bands};

inline constexpr PresetBox kSegmentBoxes[] = {
    {20, 135, 20, 101}, {255, 370, 20, 101}, {370, 485, 20, 101}, {604, 719, 20, 101}};

inline constexpr PresetBox kDotBlotBoxes[] = {
    {10, 88, 15, 115, 1, 1},    {116, 194, 15, 115, 2, 1},  {222, 300, 15, 115, 3, 1},  {328, 406, 15, 115, 4, 1},
    {434, 512, 15, 115, 5, 1},  {10, 88, 123, 223, 1, 2},   {116, 194, 123, 223, 2, 2}, {222, 300, 123, 223, 3, 2},
    {434, 512, 123, 223, 5, 2}, {10, 88, 231, 331, 1, 3},   {222, 300, 231, 331, 3, 3}, {434, 512, 231, 331, 5, 3},
    {10, 88, 339, 439, 1, 4},   {116, 194, 339, 439, 2, 4}, {222, 300, 339, 439, 3, 4}};

// Samples 1 (lanes), 2 (segments), 3 (dot blots) at index 0 to 2.
inline constexpr std::array<Sample, 3> kSamples = {{
    {"Demo-gel-lanes.tif", 688, 568, false, 1, 0, 1, 1, 4, 168, -1, -1, -1, -1, kLaneBoxes},
    {"Demo-gel-segments.jpg", 740, 122, true, 2, 1, 2, 1, -1, -1, 6, 1, 118, 294, kSegmentBoxes},
    {"Demo-gel-dotblot.jpg", 524, 452, false, 3, 0, 2, 2, -1, -1, 5, 4, 106, 108, kDotBlotBoxes},
}};

}  // namespace pq::gelsamples
