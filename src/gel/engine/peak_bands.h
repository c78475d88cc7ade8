// Band values of a lane's peaks: the profile above and below each peak's
// straight baseline by the trapezoid rule, the peak's highest point, its
// size, averages and image rows, and the lane's percentages.
#pragma once

#include <cstdint>
#include <vector>

namespace pq {

struct BandLane {
    const std::vector<float>* x = nullptr;  // XLANE of the lane, point i at index i - 1
    const std::vector<float>* y = nullptr;  // YLANE
    int32_t width = 0;        // lane width GBOXR - GBOXL
    bool perPixel = false;    // GLW = 2
    int32_t direction = 1;    // GLL: 1 rows top down, 2 counted from the bottom
    int32_t imageDepth = 0;   // iDepth
};

struct BandValue {
    int32_t lcp = 0, rcp = 0;  // profile points nearest the baseline's ends (1-based)
    float total = 0;      // SEGTOTA: above the baseline
    float background = 0; // SEGBACK: the baseline's own sum
    float gross = 0;      // SEGTOT
    float area = 0;       // SEGAREA: lane width x intervals
    float largest = 0;    // SEGMAX
    float average = 0;    // SEGAVG
    float centre = 0;     // SEGCENT: position of the highest point
    float backgroundPerPixel = 0;  // SEGAVGB
    int32_t lowerRow = 0;  // LCPP: the band's larger image row
    int32_t upperRow = 0;  // RCPP: its smaller image row
    float percentTotal = 0, percentArea = 0;  // SEGTOTP, SEGAREAP
};

// One band from its baseline's ends (x1, y1)-(x2, y2) in profile units. A
// baseline whose ends share one x stands at y1; a band of size 0 has no
// averages; a band whose values are none above 0 takes its first point as
// its highest.
BandValue ComputeBand(const BandLane& lane, float x1, float y1, float x2, float y2);

// The shares of the lane's bands in its total and size, 0 when the lane's
// sum is 0.
void LanePercentages(std::vector<BandValue>& bands);

}  // namespace pq
