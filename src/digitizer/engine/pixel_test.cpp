#include "digitizer/engine/pixel_test.h"

#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace pq {

// ---- Colours ----

Hsb ToHsb(int32_t red, int32_t green, int32_t blue) {
    const int32_t largest = std::max({red, green, blue});
    const int32_t smallest = std::min({red, green, blue});
    Hsb hsb;
    hsb.brightness = WholePixels(largest * 100.0 / 255);
    if (largest == 0) return {};
    const int32_t delta = largest - smallest;
    hsb.saturation = WholePixels(static_cast<double>(delta) / largest * 100);
    if (delta > 0) {
        // Sixths of the circle, kept in single precision before scaling.
        float sixths = 0.0f;
        if (largest == red) sixths = static_cast<float>(static_cast<double>(green - blue) / delta);
        else if (largest == green) sixths = static_cast<float>(static_cast<double>(blue - red) / delta + 2);
        else sixths = static_cast<float>(static_cast<double>(red - green) / delta + 4);
        hsb.hue = WholePixels(static_cast<double>(sixths) * 60);
    }
    return hsb;
}

ColourBranch BranchOf(int32_t colourType, int32_t imageType) {
    if (colourType == 1 || (colourType == 4 && imageType == 1)) return ColourBranch::LineArt;
    if (colourType == 2 || (colourType == 4 && imageType == 2)) return ColourBranch::Grey;
    if (colourType == 3 || (colourType == 4 && imageType == 3)) return ColourBranch::Colour;
    return ColourBranch::None;
}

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

bool ColourMatch(uint32_t rgb, const ColourReference& ref, PixelReading& reading) {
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
        if (allExceptBackground) return dr > ref.greyWidth || dg > ref.greyWidth || db > ref.greyWidth;
        return dr <= ref.greyWidth && dg <= ref.greyWidth && db <= ref.greyWidth;
    }
    case ColourBranch::Colour: {
        reading.hasHsb = true;
        reading.hsb = ToHsb(reading.red, reading.green, reading.blue);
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
    static const std::vector<int16_t> table = [] {
        std::vector<int16_t> t(3 * 65536);
        for (int32_t largest = 0; largest < 3; ++largest)
            for (int32_t d = 1; d < 256; ++d)
                for (int32_t n = -d; n <= d; ++n) {
                    const float sixths = static_cast<float>(static_cast<double>(n) / d + 2 * largest);
                    t[static_cast<size_t>(largest * 65536 + d * d + n + d)] =
                        static_cast<int16_t>(WholePixels(static_cast<double>(sixths) * 60));
                }
        return t;
    }();
    return table.data();
}

}  // namespace

ColourMatcher::ColourMatcher(const ColourReference& ref)
    : width_(ref.greyWidth), red_(ref.red), green_(ref.green), blue_(ref.blue), hsb_(ref.hsb) {
    const bool allExceptBackground = ref.colourType == 4;
    switch (BranchOf(ref.colourType, ref.imageType)) {
    case ColourBranch::LineArt:
        kind_ = allExceptBackground ? Kind::OtherColour : Kind::SameColour;
        colour_ = static_cast<uint32_t>(allExceptBackground ? ref.background : ref.lineColour);
        break;
    case ColourBranch::Grey: kind_ = allExceptBackground ? Kind::GreyBeyond : Kind::GreyWithin; break;
    case ColourBranch::Colour:
        kind_ = allExceptBackground ? Kind::ColourBeyond : Kind::HsbWithin;
        saturation_ = SaturationTable();
        hues_ = HueTable();
        brightnessFrom_ = 256;
        for (int largest = 0; largest < 256; ++largest) {
            brightnessAgrees_[largest] = std::abs(WholePixels(largest * 100.0 / 255) - hsb_.brightness) < 20;
            if (brightnessAgrees_[largest]) {
                brightnessFrom_ = std::min(brightnessFrom_, largest);
                brightnessTo_ = largest;
            }
        }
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
        if (!brightnessAgrees[largest]) return false;
        const int32_t delta = largest - std::min(r, std::min(g, b));
        if (std::abs(saturation[largest * 256 + delta] - reference.saturation) >= 20) return false;
        const int32_t at = largest == r ? g - b : largest == g ? 65536 + b - r : 2 * 65536 + r - g;
        return std::abs(hues[at + delta * delta + delta] - reference.hue) < 20;
    }
};

}  // namespace

bool ColourMatcher::hsbWithin(int32_t r, int32_t g, int32_t b) const {
    return HsbAgreement{brightnessAgrees_, saturation_, hues_, hsb_}(r, g, b);
}

namespace {

// Verdicts of a run of pixels by `verdict`, counted as they are stored. In
// blocks of a fixed length, which the compiler turns into vector code. With
// `exact`, `verdict` only preselects (it passes every pixel `exact` passes)
// and `exact` decides the pixels it passed.
template <class Verdict, class Exact = std::nullptr_t>
int32_t Verdicts(const uint32_t* __restrict pixels, int32_t count, uint8_t* __restrict verdicts, Verdict verdict,
                 Exact exact = nullptr) {
    constexpr int32_t kBlock = 16;
    constexpr bool preselects = !std::is_same_v<Exact, std::nullptr_t>;
    int32_t matches = 0, i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        uint8_t block[kBlock];
        uint8_t any = 0;
        for (int32_t k = 0; k < kBlock; ++k) any |= block[k] = verdict(pixels[i + k]);
        if constexpr (preselects) {
            if (any != 0)
                for (int32_t k = 0; k < kBlock; ++k)
                    if (block[k] != 0) block[k] = exact(pixels[i + k]);
        }
        uint8_t sum = 0;
        for (int32_t k = 0; k < kBlock; ++k) {
            verdicts[i + k] = block[k];
            sum += block[k];
        }
        matches += sum;
    }
    for (; i < count; ++i) {
        bool v = verdict(pixels[i]);
        if constexpr (preselects) v = v && exact(pixels[i]);
        matches += verdicts[i] = v;
    }
    return matches;
}

}  // namespace

int32_t ColourMatcher::row(const uint32_t* pixels, int32_t count, uint8_t* verdicts) const {
    // Settings in locals: the byte stores could otherwise alias them.
    const uint32_t colour = colour_;
    const int32_t width = width_, red = red_, green = green_, blue = blue_;
    const auto nearGrey = [=](uint32_t p) {
        return std::abs(255 - RedOf(p) - red) <= width && std::abs(255 - GreenOf(p) - green) <= width &&
               std::abs(255 - BlueOf(p) - blue) <= width;
    };
    switch (kind_) {
    case Kind::SameColour:
        return Verdicts(pixels, count, verdicts, [=](uint32_t p) { return (p & 0xFFFFFFu) == colour; });
    case Kind::OtherColour:
        return Verdicts(pixels, count, verdicts, [=](uint32_t p) { return (p & 0xFFFFFFu) != colour; });
    case Kind::GreyWithin: return Verdicts(pixels, count, verdicts, nearGrey);
    case Kind::GreyBeyond: return Verdicts(pixels, count, verdicts, [=](uint32_t p) { return !nearGrey(p); });
    case Kind::ColourBeyond:
        return Verdicts(pixels, count, verdicts, [=](uint32_t p) {
            return std::abs(RedOf(p) - red) + std::abs(GreenOf(p) - green) + std::abs(BlueOf(p) - blue) > 30;
        });
    case Kind::HsbWithin:
    {
        // Brightness grows with the largest channel, saturation with the
        // spread at a given largest channel: bounds on both pass a superset
        // of the matches, in vector code; the tables decide those.
        // In bytes and 16-bit words, 16 pixels to a vector: 120 × 255 fits.
        const auto low = static_cast<uint8_t>(std::clamp(brightnessFrom_, 0, 255));
        const auto high = static_cast<uint8_t>(std::clamp(brightnessTo_, 0, 255));
        const auto fewest = static_cast<uint16_t>(std::clamp(hsb_.saturation - 20, 0, 120));
        const auto most = static_cast<uint16_t>(std::clamp(hsb_.saturation + 20, 0, 120));
        const bool none = brightnessTo_ < brightnessFrom_;
        const HsbAgreement agrees{brightnessAgrees_, saturation_, hues_, hsb_};
        return Verdicts(
            pixels, count, verdicts,
            [=](uint32_t p) {
                const auto r = static_cast<uint8_t>(p >> 16), g = static_cast<uint8_t>(p >> 8), b = static_cast<uint8_t>(p);
                const uint8_t largest = std::max(r, std::max(g, b));
                const auto spread = static_cast<uint16_t>(100 * static_cast<uint8_t>(largest - std::min(r, std::min(g, b))));
                const auto lowest = static_cast<uint16_t>(fewest * largest), highest = static_cast<uint16_t>(most * largest);
                return !none & (largest >= low) & (largest <= high) & (spread >= lowest) & (spread <= highest);
            },
            [=](uint32_t p) { return agrees(RedOf(p), GreenOf(p), BlueOf(p)); });
    }
    case Kind::Never: break;
    }
    std::fill(verdicts, verdicts + count, uint8_t{0});
    return 0;
}

// ---- Grid filters ----

bool ThicknessFilter(int32_t length, const FilterProbe& probe, const FilterHome& home, FilterScratch& scratch) {
    static constexpr int32_t kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& d : kDiagonals) {
        scratch.count = 0;
        for (int32_t i = 1; i <= length; ++i)
            if (probe(i * d[0], i * d[1])) ++scratch.count;
        if (scratch.count == length) return true;
        home();
    }
    return false;
}

bool HorizontalVerticalFilter(int32_t range, const FilterProbe& probe, const FilterHome& home,
                              FilterScratch& scratch) {
    scratch.passes = 0;
    scratch.step = std::max(1, static_cast<int32_t>(std::floor(range / 5.0)));
    for (const bool horizontal : {true, false}) {
        scratch.count = 0;
        scratch.total = 0;
        for (int32_t d = scratch.step; d <= range; d += scratch.step) {
            scratch.total = static_cast<float>(scratch.total + 2.0 * d);
            if (probe(horizontal ? d : 0, horizontal ? 0 : d)) scratch.count += d;
            if (probe(horizontal ? -d : 0, horizontal ? 0 : -d)) scratch.count += d;
        }
        home();
        // With nothing probed the ratio is no number, which is not below 0.4.
        if (scratch.total > 0 && scratch.count / static_cast<double>(scratch.total) < 0.4) scratch.passes += 1;
    }
    return scratch.passes == 2;
}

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

DataPixelTest::DataPixelTest(const Picture& picture, const DataPixelSettings& settings)
    : picture_(picture),
      settings_(settings),
      matcher_(settings.reference),
      threshold_(settings.threshold),
      width_(picture.width()),
      height_(picture.height()) {
    switch (settings.gridFilter) {
    case 1: mode_ = Mode::Colour; break;
    case 2: mode_ = Mode::Intensity; break;
    case 3:
    case 4: mode_ = settings.filtersApply ? Mode::Filtered : Mode::Colour; break;
    default: mode_ = Mode::Never; break;
    }
}

int32_t DataPixelTest::row(int32_t y, int32_t x0, int32_t x1, uint8_t* verdicts) {
    int32_t data = 0;
    const auto oneByOne = [&](int32_t from, int32_t to) {
        for (int32_t x = from; x < to; ++x) data += verdicts[x - x0] = (*this)(x, y);
    };
    const int32_t first = std::max(x0, 0), last = std::min(x1, width_);
    if (y < 0 || y >= height_ || first >= last || mode_ == Mode::Filtered || mode_ == Mode::Never) {
        oneByOne(x0, x1);
        return data;
    }
    // Left of the picture: the colour read before this row.
    oneByOne(x0, first);
    const uint32_t* line = picture_.scanLine(y) + first;
    uint8_t* out = verdicts + (first - x0);
    const int32_t count = last - first;
    if (mode_ == Mode::Colour) {
        data += matcher_.row(line, count, out);
    } else {
        const int32_t threshold = threshold_;
        data += Verdicts(line, count, out, [=](uint32_t p) { return 255 - RedOf(p) >= threshold; });
    }
    last_ = line[count - 1] & 0xFFFFFFu;
    oneByOne(last, x1);
    return data;
}

bool DataPixelTest::filtered(int32_t x, int32_t y) {
    const FilterProbe probe = [&](int32_t dx, int32_t dy) {
        read(x + dx, y + dy);
        return matcher_(last_);
    };
    const FilterHome home = [] {};
    FilterScratch scratch;
    return settings_.gridFilter == 3 ? ThicknessFilter(settings_.probeLength, probe, home, scratch)
                                     : HorizontalVerticalFilter(settings_.range, probe, home, scratch);
}

// ---- Stored symbols ----

bool OutsideSymbols(int32_t x, int32_t y, int32_t count, const Array<int32_t>& left, const Array<int32_t>& right,
                    const Array<int32_t>& top, const Array<int32_t>& bottom) {
    bool outside = true;
    for (int32_t j = 1; j <= count; ++j)
        if (left(j) <= x && x <= right(j) && top(j) <= y && y <= bottom(j)) outside = false;
    return outside;
}

}  // namespace pq
