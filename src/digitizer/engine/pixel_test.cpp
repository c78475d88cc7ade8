/*
 * Decides which pixels of a picture count as data. A reference copied from the globals selects a
 * colour branch; ColourMatch judges one colour directly, while ColourMatcher prepares tables and a
 * run rule that must give the same verdicts faster. DataPixelTest puts a mode on top: colour
 * alone, intensity alone, or a grid filter that probes the neighbours. Its row methods hand whole
 * stretches to the run rule where they can and fall back to single pixels elsewhere, carrying the
 * last colour read in last_ from pixel to pixel.
 */
#include "digitizer/engine/pixel_test.h"

#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace pq {

// ---- Colours ----

Hsb ToHsb(int32_t red, int32_t green, int32_t blue) {
    const int32_t largest = std::max({red, green, blue});
    const int32_t smallest = std::min({red, green, blue});
    Hsb hsb;
    hsb.brightness = WholePixels(largest * 100.0 / 255);
    // Black has no largest channel to divide by, so it leaves before the saturation.
    if (largest == 0) return {};
    const int32_t delta = largest - smallest;
    // For (200, 100, 50) the spread is 150, so the saturation is 150 / 200 = 75 and the hue (100 -
    // 50) / 150 × 60 = 20.
    hsb.saturation = WholePixels(static_cast<double>(delta) / largest * 100);
    if (delta > 0) {
        // Sixths of the circle, kept in single precision before scaling.
        float sixths = 0.0f;
        // Red wins a tie, then green; the hue table lookup in HsbAgreement must keep this order.
        // The hue is not wrapped, so it runs from -60 to 300: (200, 50, 100) gives -20.
        if (largest == red) sixths = static_cast<float>(static_cast<double>(green - blue) / delta);
        else if (largest == green) sixths = static_cast<float>(static_cast<double>(blue - red) / delta + 2);
        else sixths = static_cast<float>(static_cast<double>(red - green) / delta + 4);
        hsb.hue = WholePixels(static_cast<double>(sixths) * 60);
    }
    return hsb;
}

// Types 1 to 3 fix the branch whatever the image is; type 4 takes it from the image type, so (4,
// 2) is Grey. A type 4 with another image type ends in None, which matches nothing.
ColourBranch BranchOf(int32_t colourType, int32_t imageType) {
    if (colourType == 1 || (colourType == 4 && imageType == 1)) return ColourBranch::LineArt;
    if (colourType == 2 || (colourType == 4 && imageType == 2)) return ColourBranch::Grey;
    if (colourType == 3 || (colourType == 4 && imageType == 3)) return ColourBranch::Colour;
    return ColourBranch::None;
}

// Takes a copy of the settings, so a matcher built from it does not follow later changes of the
// globals.
ColourReference ColourReference::FromGlobals() {
    ColourReference r;
    r.colourType = CT;
    r.imageType = ICT;
    r.greyWidth = GSW;
    r.lineColour = FC;
    r.background = BC;
    r.red = RGB4A;
    r.green = RGB5A;
    r.blue = RGB6A;
    r.hsb = {HSB4A, HSB5A, HSB6A};
    return r;
}

// Besides the verdict this fills `reading`. In the grey branch its channels come back inverted,
// and the reference must be on that inverted scale; in the colour branch both are plain.
bool ColourMatch(uint32_t rgb, const ColourReference& ref, PixelReading& reading) {
    // The top byte would spoil the exact comparison of line art, so only the 24 colour bits stay.
    rgb &= 0xFFFFFFu;
    reading.red = RedOf(rgb);
    reading.green = GreenOf(rgb);
    reading.blue = BlueOf(rgb);
    reading.hasGrey = reading.hasHsb = false;
    const bool allExceptBackground = ref.colourType == 4;
    switch (BranchOf(ref.colourType, ref.imageType)) {
    case ColourBranch::LineArt:
        return allExceptBackground ? rgb != static_cast<uint32_t>(ref.background)
                                   : rgb == static_cast<uint32_t>(ref.lineColour);
    case ColourBranch::Grey: {
        reading.red = Inverted(reading.red);
        reading.green = Inverted(reading.green);
        reading.blue = Inverted(reading.blue);
        reading.hasGrey = true;
        reading.grey = static_cast<float>(reading.red);
        const int32_t dr = std::abs(reading.red - ref.red), dg = std::abs(reading.green - ref.green),
                      db = std::abs(reading.blue - ref.blue);
        // The exact opposite of the line below: one channel beyond the width is enough to differ
        // from the background, while a match needs all three within it.
        if (allExceptBackground) return dr > ref.greyWidth || dg > ref.greyWidth || db > ref.greyWidth;
        return dr <= ref.greyWidth && dg <= ref.greyWidth && db <= ref.greyWidth;
    }
    case ColourBranch::Colour: {
        reading.hasHsb = true;
        reading.hsb = ToHsb(reading.red, reading.green, reading.blue);
        // The three differences are summed, so 10 + 10 + 10 = 30 still counts as background and 31
        // is data.
        if (allExceptBackground)
            return std::abs(reading.red - ref.red) + std::abs(reading.green - ref.green) +
                       std::abs(reading.blue - ref.blue) >
                   30;
        return std::abs(reading.hsb.hue - ref.hsb.hue) < 20 &&
               std::abs(reading.hsb.saturation - ref.hsb.saturation) < 20 &&
               std::abs(reading.hsb.brightness - ref.hsb.brightness) < 20;
    }
    case ColourBranch::None: break;
    }
    return false;
}

namespace {

// Saturation by largest channel and spread, as ToHsb computes it.
const uint8_t* SaturationTable() {
    // Built once, on first use. The row for largest 0 stays 0, which gives black the saturation 0,
    // and the values end at 100, so a byte holds them.
    static const auto table = [] {
        std::array<uint8_t, 256 * 256> t{};
        for (int largest = 1; largest < 256; ++largest)
            for (int delta = 0; delta <= largest; ++delta)
                t[static_cast<size_t>(largest * 256 + delta)] =
                    static_cast<uint8_t>(WholePixels(static_cast<double>(delta) / largest * 100));
        return t;
    }();
    return table.data();
}

// Hues of every colour whose channels are not all equal, as ToHsb gives
// them: by the largest channel (red, green, blue), the spread d between the
// largest and smallest channel, and the difference n of the other two
// (-d..d), at (largest × 65536) + d² + n + d.
const int16_t* HueTable() {
    // The runs for each spread are packed without gaps: d = 1 fills entries 1 to 3, d = 2 fills 4
    // to 8, and d = 255 ends at 65535. Entry 0 is never written and stays 0, the hue of a grey.
    static const std::vector<int16_t> table = [] {
        std::vector<int16_t> t(3 * 65536);
        for (int32_t largest = 0; largest < 3; ++largest)
            for (int32_t d = 1; d < 256; ++d)
                for (int32_t n = -d; n <= d; ++n) {
                    // Computed in double and then cut to single as in ToHsb; another precision
                    // could round a hue differently and make the two tests disagree.
                    const float sixths = static_cast<float>(static_cast<double>(n) / d + 2 * largest);
                    t[static_cast<size_t>(largest * 65536 + d * d + n + d)] =
                        static_cast<int16_t>(WholePixels(static_cast<double>(sixths) * 60));
                }
        return t;
    }();
    return table.data();
}

}  // namespace

namespace {

// Takes 64 bits so that a sum of extreme settings is clamped before it can overflow.
int32_t Clamped(int64_t v, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, low, high));
}

// Whether a / b < c / d (b, d > 0).
bool Below(Fraction a, Fraction b) { return int64_t{a.num} * b.den < int64_t{b.num} * a.den; }

// The least and the greatest of the fractions offered; an empty range (low
// above high, matching nothing the vector test meets) when none was.
struct FractionRange {
    Fraction low{2, 1}, high{-2, 1};
    bool any = false;
    void add(Fraction f) {
        if (!any || Below(f, low)) low = f;
        if (!any || Below(high, f)) high = f;
        any = true;
    }
};

bool Near(int64_t a, int64_t b) { return std::abs(a - b) < 20; }

// The hue as ToHsb gives it grows with difference / spread for each largest
// channel, so the hues near a reference are those of one range of fractions,
// found among all the fractions there are.
struct HueBounds {
    Fraction low[3], high[3];
};

HueBounds BoundsOfHue(int32_t hue) {
    static std::mutex mutex;
    static std::unordered_map<int32_t, HueBounds> known;
    // The map is shared by all callers, so the lock covers both lookup and insertion; the bounds
    // are returned by value and stay valid after it is released.
    const std::lock_guard lock(mutex);
    if (const auto found = known.find(hue); found != known.end()) return found->second;
    const int16_t* hues = HueTable();
    HueBounds bounds;
    for (int32_t largest = 0; largest < 3; ++largest) {
        FractionRange range;
        // Goes through 65535 fractions for each largest channel, which is why results are kept by
        // hue. For hue 30 the near hues are 11 to 49: red finds a range, while green (60 to 180)
        // and blue (180 to 300) find nothing and keep the empty one.
        for (int32_t d = 1; d < 256; ++d)
            for (int32_t n = -d; n <= d; ++n)
                if (Near(hues[largest * 65536 + d * d + n + d], hue)) range.add({n, d});
        bounds.low[largest] = range.low;
        bounds.high[largest] = range.high;
    }
    return known[hue] = bounds;
}

}  // namespace

// Sets kind_ with its tables and, beside it, rule_, which the row methods pass on for whole runs.
// Both describe the same set of colours, so a change to one branch must be made in both forms.
ColourMatcher::ColourMatcher(const ColourReference& ref)
    : width_(ref.greyWidth), red_(ref.red), green_(ref.green), blue_(ref.blue), hsb_(ref.hsb) {
    const bool allExceptBackground = ref.colourType == 4;
    switch (BranchOf(ref.colourType, ref.imageType)) {
    case ColourBranch::LineArt:
        kind_ = allExceptBackground ? Kind::OtherColour : Kind::SameColour;
        colour_ = static_cast<uint32_t>(allExceptBackground ? ref.background : ref.lineColour);
        // Pixels are compared as 24 bits, so a reference above that, such as a negative colour
        // cast to unsigned, equals none of them: "same" is never true and "other" always is.
        if (colour_ > 0xFFFFFFu) rule_.kind = allExceptBackground ? RunRule::Kind::Always : RunRule::Kind::Never;
        else rule_.kind = allExceptBackground ? RunRule::Kind::OtherColour : RunRule::Kind::SameColour;
        rule_.colour = colour_;
        break;
    case ColourBranch::Grey: {
        kind_ = allExceptBackground ? Kind::GreyBeyond : Kind::GreyWithin;
        rule_.kind = allExceptBackground ? RunRule::Kind::ChannelsBeyond : RunRule::Kind::ChannelsWithin;
        // |255 - v - reference| <= width: v within 255 - reference -+ width.
        const int32_t reference[3] = {red_, green_, blue_};
        for (int c = 0; c < 3; ++c) {
            // With reference 200 and width 20 the plain channel must lie in 35 to 75. The clamp
            // goes one past each end of 0..255, so a band wholly outside stays empty: reference
            // 300 with width 10 becomes -1 to -1, which no channel meets.
            rule_.low[c] = Clamped(int64_t{255} - reference[c] - width_, -1, 256);
            rule_.high[c] = Clamped(int64_t{255} - reference[c] + width_, -1, 256);
        }
        break;
    }
    case ColourBranch::Colour:
        kind_ = allExceptBackground ? Kind::ColourBeyond : Kind::HsbWithin;
        saturation_ = SaturationTable();
        hues_ = HueTable();
        if (allExceptBackground) {
            // A reference channel 31 or more outside 0..255 alone passes.
            rule_.kind = RunRule::Kind::SumBeyond;
            rule_.red = std::clamp(red_, -31, 286);
            rule_.green = std::clamp(green_, -31, 286);
            rule_.blue = std::clamp(blue_, -31, 286);
            rule_.most = 30;
            break;
        }
        rule_.kind = RunRule::Kind::HsbWithin;
        // Starts above every channel value, so when no brightness agrees no largest channel can
        // reach it.
        rule_.brightFrom = 256;
        for (int largest = 0; largest < 256; ++largest) {
            brightnessAgrees_[largest] = Near(WholePixels(largest * 100.0 / 255), hsb_.brightness);
            // Brightness grows with the largest channel, so the agreeing values form one unbroken
            // stretch and its two ends describe it fully.
            if (brightnessAgrees_[largest]) {
                rule_.brightFrom = std::min(rule_.brightFrom, largest);
                rule_.brightTo = largest;
            }
        }
        {
            // Saturation grows with spread / largest as well.
            FractionRange saturation;
            for (int32_t largest = 1; largest < 256; ++largest)
                for (int32_t spread = 0; spread <= largest; ++spread)
                    if (Near(saturation_[largest * 256 + spread], hsb_.saturation)) saturation.add({spread, largest});
            rule_.saturationLow = saturation.low;
            rule_.saturationHigh = saturation.high;
        }
        {
            const HueBounds hue = BoundsOfHue(hsb_.hue);
            for (int c = 0; c < 3; ++c) {
                rule_.hueLow[c] = hue.low[c];
                rule_.hueHigh[c] = hue.high[c];
            }
        }
        // A grey has no spread to divide by and black no largest channel, so the fraction ranges
        // cannot judge them. Their hue and saturation count as 0, and these flags hold whether 0
        // is near enough to the reference.
        rule_.greyHueAgrees = Near(0, hsb_.hue);
        rule_.noSaturationAgrees = Near(0, hsb_.saturation);
        break;
    case ColourBranch::None: kind_ = Kind::Never; break;
    }
}

namespace {

// Whether a colour's hue, saturation and brightness each lie within 19 of
// the reference's, from the tables. A grey (spread 0) finds the hue 0 at the
// hue table's first entry.
struct HsbAgreement {
    const uint8_t* brightnessAgrees;
    const uint8_t* saturation;
    const int16_t* hues;
    Hsb reference;

    bool operator()(int32_t r, int32_t g, int32_t b) const {
        const int32_t largest = std::max(r, std::max(g, b));
        // The brightness needs only the largest channel, so most of the work is skipped when it
        // disagrees.
        if (!brightnessAgrees[largest]) return false;
        const int32_t delta = largest - std::min(r, std::min(g, b));
        if (std::abs(saturation[largest * 256 + delta] - reference.saturation) >= 20) return false;
        // Part of the hue table index, with ties settled as in ToHsb. For (200, 100, 50) it is 50,
        // and adding 150² + 150 gives entry 22700, which holds hue 20.
        const int32_t at = largest == r ? g - b : largest == g ? 65536 + b - r : 2 * 65536 + r - g;
        return std::abs(hues[at + delta * delta + delta] - reference.hue) < 20;
    }
};

}  // namespace

bool ColourMatcher::hsbWithin(int32_t r, int32_t g, int32_t b) const {
    return HsbAgreement{brightnessAgrees_, saturation_, hues_, hsb_}(r, g, b);
}

// ---- Grid filters ----

bool ThicknessFilter(int32_t length, const FilterProbe& probe, const FilterHome& home, FilterScratch& scratch) {
    static constexpr int32_t kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& d : kDiagonals) {
        scratch.count = 0;
        for (int32_t i = 1; i <= length; ++i)
            if (probe(i * d[0], i * d[1])) ++scratch.count;
        if (scratch.count == length) return true;
        // Called only after a direction that failed; a full diagonal returns before it.
        home();
    }
    return false;
}

bool HorizontalVerticalFilter(int32_t range, const FilterProbe& probe, const FilterHome& home,
                              FilterScratch& scratch) {
    scratch.passes = 0;
    // About five probes on each side: a range of 23 gives step 4 and distances 4 to 20. Below 5
    // the step would be 0 and the loop endless, hence the least of 1.
    scratch.step = std::max(1, static_cast<int32_t>(std::floor(range / 5.0)));
    for (const bool horizontal : {true, false}) {
        scratch.count = 0;
        scratch.total = 0;
        for (int32_t d = scratch.step; d <= range; d += scratch.step) {
            // Each hit weighs its distance, so the pixel's own line thickness close by counts
            // little. Range 10 probes 2, 4, 6, 8 and 10 on both sides, a total of 60, and the hits
            // must stay under 24.
            scratch.total = static_cast<float>(scratch.total + 2.0 * d);
            if (probe(horizontal ? d : 0, horizontal ? 0 : d)) scratch.count += d;
            if (probe(horizontal ? -d : 0, horizontal ? 0 : -d)) scratch.count += d;
        }
        home();
        // With nothing probed the ratio is no number, which is not below 0.4.
        if (scratch.total > 0 && scratch.count / static_cast<double>(scratch.total) < 0.4) scratch.passes += 1;
    }
    // Both directions must be sparse; a pixel on a long horizontal or vertical line fills one of
    // them and is rejected.
    return scratch.passes == 2;
}

// The mean of both thicknesses, rounded down: 6 and 2 give 4, 5 and 2 give 3. The sum is taken in
// double so that it cannot overflow.
int32_t ThicknessProbeLength(int32_t dataThickness, int32_t gridThickness) {
    return static_cast<int32_t>(std::floor((static_cast<double>(dataThickness) + gridThickness) / 2));
}

bool GridFilterApplies(int32_t scanFamily, float setupStep) {
    return (scanFamily == 1 || scanFamily == 2) && setupStep > 10;
}

// ---- The whole test over a picture ----

DataPixelSettings DataPixelSettings::BlackLineArt() {
    DataPixelSettings s;
    s.reference.colourType = 1;
    s.reference.imageType = 1;
    s.reference.lineColour = 0;
    s.gridFilter = 1;
    return s;
}

DataPixelSettings DataPixelSettings::FromGlobals() {
    DataPixelSettings s;
    s.reference = ColourReference::FromGlobals();
    s.gridFilter = GREM;
    s.threshold = TCC;
    s.probeLength = ThicknessProbeLength(GW1, GW2);
    s.range = HSW;
    s.filtersApply = GridFilterApplies(SM, DTOTAL);
    return s;
}

DataPixelTest::DataPixelTest(const ImageRows& picture, const DataPixelSettings& settings)
    : picture_(picture),
      settings_(settings),
      matcher_(settings.reference),
      threshold_(settings.threshold),
      width_(picture.width),
      height_(picture.height) {
    // 255 - red >= threshold: red at most 255 - threshold.
    intensity_.kind = RunRule::Kind::RedAtMost;
    // Threshold 100 accepts red up to 155. The clamp keeps the extremes: above 255 it gives -1,
    // which no red meets, and a negative threshold accepts every red.
    intensity_.high[0] = Clamped(int64_t{255} - threshold_, -1, 256);
    switch (settings.gridFilter) {
    case 1: mode_ = Mode::Colour; break;
    case 2: mode_ = Mode::Intensity; break;
    case 3:
    // Where the grid filters do not apply, settings 3 and 4 fall back to the plain colour test.
    case 4: mode_ = settings.filtersApply ? Mode::Filtered : Mode::Colour; break;
    default: mode_ = Mode::Never; break;
    }
    if (mode_ == Mode::Colour) onlyColour_ = matcher_.onlyColour();
}

// Clips the stretch to the picture and tells whether the rest can be judged as one run. A filter
// looks at neighbouring pixels, so that mode is refused, as are rows outside the picture and
// stretches with nothing left inside. For x0 = -3, x1 = 5 the run is 0 to 5.
bool DataPixelTest::wholeRun(int32_t y, int32_t x0, int32_t x1, int32_t& first, int32_t& last) const {
    first = std::max(x0, 0);
    last = std::min(x1, width_);
    return y >= 0 && y < height_ && first < last && (mode_ == Mode::Colour || mode_ == Mode::Intensity);
}

int32_t DataPixelTest::row(int32_t y, int32_t x0, int32_t x1, uint8_t* verdicts) {
    int32_t data = 0;
    const auto oneByOne = [&](int32_t from, int32_t to) {
        for (int32_t x = from; x < to; ++x) data += verdicts[x - x0] = (*this)(x, y);
    };
    int32_t first = 0, last = 0;
    if (!wholeRun(y, x0, x1, first, last)) {
        oneByOne(x0, x1);
        return data;
    }
    // Left of the picture: the colour read before this row.
    oneByOne(x0, first);
    const uint32_t* line = picture_.row(y) + first;
    const int32_t count = last - first;
    data += RunVerdicts(mode_ == Mode::Colour ? matcher_.rule() : intensity_, line, count, verdicts + (first - x0));
    // RunVerdicts does not touch last_, so the run's final colour is stored here, before the
    // pixels to the right of the picture are tested.
    last_ = line[count - 1] & 0xFFFFFFu;
    oneByOne(last, x1);
    return data;
}

int32_t DataPixelTest::rowBits(int32_t y, int32_t x0, int32_t x1, uint64_t* bits) {
    int32_t first = 0, last = 0;
    if (x1 <= x0) return 0;
    // wholeRun must come first, since it sets first and last. A stretch clipped at either side
    // goes through row, which handles the pixels outside, and is then packed.
    if (!wholeRun(y, x0, x1, first, last) || first != x0 || last != x1) {
        std::vector<uint8_t> verdicts(static_cast<size_t>(x1 - x0));
        const int32_t data = row(y, x0, x1, verdicts.data());
        // The packing only sets bits, so old contents must go first. 70 pixels take (70 + 63) / 64
        // = 2 words, and pixel 69 is bit 5 of word 1.
        std::fill(bits, bits + (x1 - x0 + 63) / 64, uint64_t{0});
        for (int32_t i = 0; i < x1 - x0; ++i) bits[i >> 6] |= uint64_t{verdicts[static_cast<size_t>(i)]} << (i & 63);
        return data;
    }
    const uint32_t* line = picture_.row(y) + x0;
    const int32_t data = RunVerdictBits(mode_ == Mode::Colour ? matcher_.rule() : intensity_, line, x1 - x0, bits);
    last_ = line[x1 - x0 - 1] & 0xFFFFFFu;
    return data;
}

// Only asks for picture memory early and changes no verdict. The direction comes from the block
// entered: with block 1 and x = 40 the new block is 2, so the scan moves right and column 56 is
// fetched; a block that is not greater counts as leftward.
void DataPixelTest::ahead(int32_t x, int32_t y, int32_t& block) const {
    constexpr int32_t kBlock = 16, kRows = 8;
    const int32_t entered = x / kBlock;
    const int32_t next = entered > block ? x + kBlock : x - kBlock;
    block = entered;
    if (next < 0 || next >= width_) return;
    for (int32_t r = std::max(0, y - kRows); r <= std::min(height_ - 1, y + kRows); ++r)
        __builtin_prefetch(picture_.row(r) + next);
}

// Every probe reads its colour into last_, so afterwards last_ belongs to the last pixel probed,
// not to (x, y).
bool DataPixelTest::filtered(int32_t x, int32_t y) {
    const FilterProbe probe = [&](int32_t dx, int32_t dy) {
        read(x + dx, y + dy);
        return matcher_(last_);
    };
    // Probes are offsets from a fixed (x, y), so there is no scan point to bring back.
    const FilterHome home = [] {};
    FilterScratch scratch;
    return settings_.gridFilter == 3 ? ThicknessFilter(settings_.probeLength, probe, home, scratch)
                                     : HorizontalVerticalFilter(settings_.range, probe, home, scratch);
}

// ---- Stored symbols ----

bool OutsideSymbols(int32_t x, int32_t y, int32_t count, const Array<int32_t>& left, const Array<int32_t>& right,
                    const Array<int32_t>& top, const Array<int32_t>& bottom) {
    // Symbols are stored from index 1 and their edges belong to them: with left 10 and right 20, x
    // = 20 is inside and 21 is not. A count of 0 leaves every point outside.
    bool outside = true;
    for (int32_t j = 1; j <= count; ++j)
        if (left(j) <= x && x <= right(j) && top(j) <= y && y <= bottom(j)) outside = false;
    return outside;
}

}  // namespace pq
