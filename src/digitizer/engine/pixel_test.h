// The data pixel test: whether one pixel of the image belongs to the data
// line, by colour type (CT) and grid filter (GREM). Plain functions over an
// image's pixel rows and the settings they need; the digitizer window wraps
// them with its scan point and its globals.
#pragma once

#include "common/checked_array.h"
#include "common/image_rows.h"
#include "digitizer/engine/run_verdicts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace pq {

// ---- Colours ----

// Hue in degrees (-60..300, not wrapped: magenta-reds come out negative),
// saturation and brightness 0..100.
struct Hsb {
    int32_t hue = 0;
    int32_t saturation = 0;
    int32_t brightness = 0;
    bool operator==(const Hsb&) const = default;
};

// The program's colour conversion, for tested pixels and reference samples
// alike. Whole numbers by the digitizer's rounding (WholePixels); a grey
// (three equal channels) gets the hue 0.
Hsb ToHsb(int32_t red, int32_t green, int32_t blue);

inline int32_t RedOf(uint32_t rgb) { return static_cast<int32_t>((rgb >> 16) & 0xFF); }
inline int32_t GreenOf(uint32_t rgb) { return static_cast<int32_t>((rgb >> 8) & 0xFF); }
inline int32_t BlueOf(uint32_t rgb) { return static_cast<int32_t>(rgb & 0xFF); }
// 255 - v, kept within 0..255: greyscale channels count 255 as black.
inline int32_t Inverted(int32_t channel) { return channel < 0 ? 255 : channel > 255 ? 0 : 255 - channel; }

// Which comparison a colour type makes on an image type.
enum class ColourBranch { None, LineArt, Grey, Colour };
ColourBranch BranchOf(int32_t colourType, int32_t imageType);

// The reference the colour match compares with.
struct ColourReference {
    int32_t colourType = 0;  // CT: 1 line art, 2 grey, 3 colour, 4 all except background
    int32_t imageType = 0;   // ICT
    int32_t greyWidth = 0;   // GSW
    int32_t lineColour = 0;  // FC
    int32_t background = 0;  // BC
    int32_t red = 0, green = 0, blue = 0;  // RGB4A..RGB6A (inverted for grey)
    Hsb hsb;                               // HSB4A..HSB6A
    // The settings and the sampled reference as the globals hold them.
    static ColourReference FromGlobals();
};

// What a colour match leaves of the pixel it read.
struct PixelReading {
    int32_t red = 0, green = 0, blue = 0;  // raw, or inverted by the grey branch
    bool hasGrey = false;  // the grey branch ran: `grey` is new
    float grey = 0.0f;
    bool hasHsb = false;   // the colour branch ran: `hsb` is new
    Hsb hsb;
};

// The colour match of one pixel (0xRRGGBB).
bool ColourMatch(uint32_t rgb, const ColourReference& reference, PixelReading& reading);

// The colour match's verdict alone, for loops over many pixels: the same
// verdicts as ColourMatch, one by one from tables, and for runs of pixels
// in vector code.
class ColourMatcher {
public:
    explicit ColourMatcher(const ColourReference& reference);
    bool operator()(uint32_t rgb) const {
        // Line art, the usual case, at once: the rest is too long to inline.
        if (kind_ == Kind::SameColour) return (rgb & 0xFFFFFFu) == colour_;
        return other(rgb);
    }
    bool other(uint32_t rgb) const {
        const int32_t r = RedOf(rgb), g = GreenOf(rgb), b = BlueOf(rgb);
        switch (kind_) {
        case Kind::SameColour: return (rgb & 0xFFFFFFu) == colour_;
        case Kind::OtherColour: return (rgb & 0xFFFFFFu) != colour_;
        case Kind::GreyWithin:
            return std::abs(255 - r - red_) <= width_ && std::abs(255 - g - green_) <= width_ &&
                   std::abs(255 - b - blue_) <= width_;
        case Kind::GreyBeyond:
            return std::abs(255 - r - red_) > width_ || std::abs(255 - g - green_) > width_ ||
                   std::abs(255 - b - blue_) > width_;
        case Kind::ColourBeyond: return std::abs(r - red_) + std::abs(g - green_) + std::abs(b - blue_) > 30;
        case Kind::HsbWithin: return hsbWithin(r, g, b);
        case Kind::Never: break;
        }
        return false;
    }
    // The verdicts of `count` pixels, one byte each (1 a match); returns
    // how many match.
    int32_t row(const uint32_t* pixels, int32_t count, uint8_t* verdicts) const {
        return RunVerdicts(rule_, pixels, count, verdicts);
    }
    // The same test in the terms of the vector code.
    const RunRule& rule() const { return rule_; }
    // The one colour (0xRRGGBB) a pixel must have to match, or -1 when the
    // test is any other.
    int64_t onlyColour() const { return kind_ == Kind::SameColour ? int64_t{colour_} : -1; }

private:
    enum class Kind { Never, SameColour, OtherColour, GreyWithin, GreyBeyond, ColourBeyond, HsbWithin };
    bool hsbWithin(int32_t r, int32_t g, int32_t b) const;
    Kind kind_ = Kind::Never;
    uint32_t colour_ = 0;
    int32_t width_ = 0;
    int32_t red_ = 0, green_ = 0, blue_ = 0;
    Hsb hsb_;
    uint8_t brightnessAgrees_[256] = {};   // by largest channel
    const uint8_t* saturation_ = nullptr;  // by largest channel × 256 + (largest - smallest)
    const int16_t* hues_ = nullptr;
    RunRule rule_;                         // the same test for runs of pixels
};

// ---- Reading pixels ----

// The colour of (x, y) into `rgb` when the point lies in the picture (and
// within `width` × `depth`, the image size the window knows); otherwise
// `rgb` keeps the colour of the previous read and the answer is false.
inline bool ReadPixel(const ImageRows& picture, int64_t x, int64_t y, int32_t width, int32_t depth, int32_t& rgb) {
    if (picture.isNull() || x < 0 || y < 0 || x >= width || y >= depth || x >= picture.width || y >= picture.height)
        return false;
    rgb = static_cast<int32_t>(picture.rgb(static_cast<int>(x), static_cast<int>(y)));
    return true;
}
// The same from a picture the caller may not have (null: no read).
template <class PictureType>
bool ReadPixel(const PictureType* picture, int64_t x, int64_t y, int32_t width, int32_t depth, int32_t& rgb) {
    return picture != nullptr && ReadPixel(ImageRows(*picture), x, y, width, depth, rgb);
}
inline bool ReadPixel(std::nullptr_t, int64_t, int64_t, int32_t, int32_t, int32_t&) { return false; }

// ---- Grid filters ----
// Both probe pixels at offsets from the test point through `probe`, which
// answers the colour match there, and bring the probe back to the test point
// through `home`. The window's probes move its scan view; a plain probe
// reads the picture.

using FilterProbe = std::function<bool(int32_t dx, int32_t dy)>;
using FilterHome = std::function<void()>;

// Scratch values the filters leave, as the window's globals keep them.
struct FilterScratch {
    int32_t count = 0;    // DUMCT16: matches, or the weighted match sum
    int32_t step = 0;     // DUMCT17: probe step of the horizontal/vertical filter
    float total = 0.0f;   // DUMCT: weighted probe total
    float passes = 0.0f;  // TEMP6: directions that pass
};

// Line thickness filter (GREM 3): passes when the data colour continues for
// `length` pixels along one of the four diagonals.
bool ThicknessFilter(int32_t length, const FilterProbe& probe, const FilterHome& home, FilterScratch& scratch);

// Horizontal/vertical filter (GREM 4): passes when neither horizontally nor
// vertically the data colour extends far: both distance-weighted match
// ratios within `range` pixels are below 0.4. A range below 1 probes
// nothing, and nothing passes.
bool HorizontalVerticalFilter(int32_t range, const FilterProbe& probe, const FilterHome& home,
                              FilterScratch& scratch);

// Half the summed line thicknesses: the thickness filter's probe length.
int32_t ThicknessProbeLength(int32_t dataThickness, int32_t gridThickness);

// Whether a grid filter applies: only in the line-follow families (SM 1, 2)
// once the set-up counter has passed step 10.
bool GridFilterApplies(int32_t scanFamily, float setupStep);

// ---- The whole test over a picture ----

struct DataPixelSettings {
    ColourReference reference;
    int32_t gridFilter = 1;   // GREM
    int32_t threshold = 0;    // TCC, for GREM 2 (paired with colour type 2)
    int32_t probeLength = 0;  // GW3, for GREM 3
    int32_t range = 0;        // HSW, for GREM 4
    bool filtersApply = false;
    static DataPixelSettings FromGlobals();
    // Black lines on a line-art image, no grid filter.
    static DataPixelSettings BlackLineArt();
};

// The data pixel test reading an image's rows directly, for loops over many
// pixels. A point or probe outside the picture takes the colour read before
// it. The intensity filter (GREM 2) compares the pixel's inverted red with
// the threshold.
class DataPixelTest {
public:
    DataPixelTest(const ImageRows& picture, const DataPixelSettings& settings);

    bool operator()(int32_t x, int32_t y) {
        read(x, y);
        // One colour alone, the usual test of a line, as a single comparison.
        if (onlyColour_ >= 0) return last_ == onlyColour_;
        switch (mode_) {
        case Mode::Colour: return matcher_(last_);
        case Mode::Intensity: return 255 - RedOf(last_) >= threshold_;
        case Mode::Filtered: return matcher_(last_) && filtered(x, y);
        case Mode::Never: break;
        }
        return false;
    }
    // The verdicts of the pixels x0..x1-1 of row y, one byte each (1 data):
    // the same as testing each in turn, reading each scan line once.
    // Returns how many are data.
    int32_t row(int32_t y, int32_t x0, int32_t x1, uint8_t* verdicts);
    // The same as bits, bit i % 64 of word i / 64 for the pixel x0 + i.
    int32_t rowBits(int32_t y, int32_t x0, int32_t x1, uint64_t* bits);
    uint32_t last() const { return last_; }

    // The test for a walk that calls it at every step: when one colour alone
    // makes a data pixel, the reading is held in the walker (where the walk
    // keeps it close) and handed back to the test when the walker ends; any
    // other test is the test itself. The same answers as operator().
    class Walker {
    public:
        explicit Walker(DataPixelTest& test)
            : test_(test),
              rows_(test.picture_),
              oneColour_(test.onlyColour_ >= 0),
              colour_(static_cast<uint32_t>(test.onlyColour_)),
              last_(test.last_),
              block_(test.aheadBlock_) {}
        ~Walker() {
            if (!oneColour_) return;
            test_.last_ = last_;
            test_.aheadBlock_ = block_;
        }
        Walker(const Walker&) = delete;
        Walker& operator=(const Walker&) = delete;

        bool operator()(int32_t x, int32_t y) {
            if (!oneColour_) return test_(x, y);
            test_.readInto(rows_, x, y, last_, block_);
            return last_ == colour_;
        }

    private:
        DataPixelTest& test_;
        const ImageRows rows_;
        const bool oneColour_;
        const uint32_t colour_;
        uint32_t last_;
        int32_t block_;
    };

private:
    enum class Mode { Never, Colour, Intensity, Filtered };
    // The colour of (x, y) of `rows` (the picture's) into `last` when the
    // point lies in them; `block` is the block of 16 columns entered last.
    void readInto(const ImageRows& rows, int32_t x, int32_t y, uint32_t& last, int32_t& block) const {
        if (static_cast<uint32_t>(x) < static_cast<uint32_t>(rows.width) &&
            static_cast<uint32_t>(y) < static_cast<uint32_t>(rows.height)) {
            last = rows.row(y)[x] & 0xFFFFFFu;
            if (x >> 4 != block) ahead(x, y, block);
        }
    }
    void read(int32_t x, int32_t y) { readInto(picture_, x, y, last_, aheadBlock_); }
    // Entering a new block of 16 columns (after `block`, which it becomes):
    // the rows around y of the next block on are fetched ahead. Rows lie far
    // apart in a wide picture, so a trace would otherwise wait for memory at
    // every row it reaches.
    void ahead(int32_t x, int32_t y, int32_t& block) const;
    bool filtered(int32_t x, int32_t y);
    // Whether the pixels x0..x1-1 of row y are tested as one run in the
    // picture; then first..last are those inside it.
    bool wholeRun(int32_t y, int32_t x0, int32_t x1, int32_t& first, int32_t& last) const;

    ImageRows picture_;
    DataPixelSettings settings_;
    ColourMatcher matcher_;
    Mode mode_ = Mode::Never;
    int32_t threshold_ = 0;
    RunRule intensity_;
    int32_t width_ = 0, height_ = 0;
    uint32_t last_ = 0;
    int64_t onlyColour_ = -1;  // the colour a data pixel has when no other rule applies
    int32_t aheadBlock_ = -1;
};

// ---- Stored symbols ----

// Whether (x, y) lies outside every stored symbol rectangle 1..count
// (left, right, top, bottom; edges belong to the rectangle).
bool OutsideSymbols(int32_t x, int32_t y, int32_t count, const Array<int32_t>& left, const Array<int32_t>& right,
                    const Array<int32_t>& top, const Array<int32_t>& bottom);

}  // namespace pq
