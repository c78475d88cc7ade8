// The gel pixel measurement kernel: the intensity 0..255 of a pixel as grey
// (positive or negative image) or as HSB colour intensity near a reference
// hue, optionally as optical density, with the background correction or
// intensity calibration applied and the result clamped. Works on scan
// lines: the grey cases come from one 256-entry table of the red channel.
#pragma once

#include "digitizer/engine/pixel_test.h"
#include "common/image_rows.h"

#include <array>
#include <cstdint>
#include <functional>

namespace pq {

// A gel box in image pixels (GBOXL, GBOXT, GBOXR, GBOXB).
struct GelBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

// Background correction codes (GCA).
enum GelBackgroundCode : int32_t {
    BackgroundNone = 1,         // 0 counts the same
    BackgroundRegion = 2,       // subtract one region's value
    BackgroundEdges = 3,        // subtract the top-to-bottom edge interpolation
    BackgroundCorners = 4,      // subtract the four-corner interpolation
    CalibrationBackground = 5,  // calibrated: background region and (255, 255)
    CalibrationOverall = 6,     // calibrated: user's regions
    CalibrationLoaded = 7,      // calibrated: loaded from a file
};

struct GelKernelSettings {
    int32_t colourMode = 2;   // GCT: 2 grey, 3 HSB colour (0 counts as 2)
    int32_t negative = 0;     // GNEG: 1 light bands on dark
    int32_t optical = 1;      // GBEER: 1 linear, 2 logarithmic (0 counts as 1)
    int32_t hueTolerance = 0; // GHSB, degrees
    int32_t pick = 0;         // HSBV: only 0 gives colour intensities
    int32_t hsbDivisor = 10000;  // HSBV2 (0 counts as 10000)
    int32_t referenceHue = 0;    // HSB4A
    // Background: code and its values. Codes 3 and 4 apply only with
    // `edgesKnown`; `correct` false (a region being set up) applies none.
    bool correct = true;
    int32_t background = 1;      // GCA
    int32_t regionValue = 0;     // GBACKV1
    bool edgesKnown = false;     // GBACKV4 = 1
    int32_t topEdge = 0, bottomEdge = 0;  // GBACKV2, GBACKV3
    std::array<float, 4> corners{};       // SBV1..SBV4: top left, top right, bottom left, bottom right
    GelBox box;                  // the box the edge and corner values belong to
    float lsqA = 0, lsqB = 0, lsqC = 0;  // calibration

    // The globals' settings; the corner values (window properties) and the
    // box are the caller's.
    static GelKernelSettings FromGlobals();
};

// Hue distance on the circle, 0..180.
int32_t HueDistance(int32_t a, int32_t b);

// The logarithmic optical-density map of a value 0..255 (254 and 255 give 255).
float OpticalDensity(float value);

// What one measurement leaves besides the value.
struct GelReading {
    bool inside = false;   // the point lies in the image
    uint32_t rgb = 0;      // 0xRRGGBB read (unchanged when outside)
    Hsb hsb;               // HSB mode only; a grey other than black keeps the hue it was given
    float value = 0;       // GPA, a whole number 0..255
    bool highDensity = false;  // logarithmic mode saw a value of 254 or more
    bool notTrueGrey = false;  // channels differ (the zoom box's fill colour excepted)
};

class GelKernel {
public:
    explicit GelKernel(const GelKernelSettings& settings);
    const GelKernelSettings& settings() const { return s_; }

    // One pixel of the picture. A point outside the picture measures the
    // colour `previous` read; a grey pixel other than black keeps the hue of
    // `previous`.
    GelReading measure(const ImageRows& picture, int32_t x, int32_t y, const GelReading& previous = {}) const;

    // Image row y, columns x0 .. x0 + count - 1, into out[0 .. count - 1];
    // pixels outside the picture measure 0. Returns true when the
    // logarithmic mode saw a value of 254 or more.
    bool row(const ImageRows& picture, int32_t y, int32_t x0, int32_t count, uint8_t* out) const;

    // As row(), in the order of a box read: a pixel outside the picture
    // measures the colour read last before it (`last`, which the inside
    // pixels move on to the row's last colour read).
    bool rowKeeping(const ImageRows& picture, int32_t y, int32_t x0, int32_t count, uint8_t* out, uint32_t& last) const;

    // One point of a sampling walk, by the same rule: a point outside the
    // picture measures `last`; one on it is measured and becomes `last`.
    float measureKeeping(const ImageRows& picture, int32_t x, int32_t y, uint32_t& last) const;

private:
    // Value before the per-box background (codes 3 and 4), after the rest.
    float beforeBoxBackground(uint32_t rgb, bool& highDensity) const;
    float finish(float value, int32_t x, int32_t y) const;
    int32_t rowBackground(int32_t y) const;  // code 3 at row y
    bool perBox() const;  // codes 3 and 4 apply

    GelKernelSettings s_;
    // Grey: red byte -> value (codes other than 3 and 4 complete, else before
    // the box background); bit 8 marks a logarithmic value of 254 or more.
    std::array<uint16_t, 256> table_{};
    // The table in closed form, when it is one: 255 - red (positive) or red
    // (negative), less `linearOffset_`, at least 0. Rows then take the
    // vector path.
    enum class Linear { No, Positive, Negative } linear_ = Linear::No;
    uint8_t linearOffset_ = 0;
};

// The saturation check: a run of equal measured values above 128, counted
// in the order of measurement across row and box ends.
struct SaturationRun {
    int32_t previous = 0;  // SEGSAT1
    int32_t repeats = 0;   // SEGSAT2
    // SEGSAT3 for a box: a third of its width, at least 10.
    static int32_t Threshold(const GelBox& box);
    // Feeds values in order; returns the index of the value whose run
    // reached `threshold` repeats, or -1.
    int32_t feed(const uint8_t* values, int32_t count, int32_t threshold);
};

// The five-point negative image guess: 1 when three or more of the points
// on the diagonal at 1/6 .. 5/6 measure dark as a positive image.
// `sampling` is told each point before it is measured.
int32_t GuessNegative(const ImageRows& picture, GelKernelSettings settings,
                      const std::function<void(int32_t x, int32_t y)>& sampling = {});

}  // namespace pq
