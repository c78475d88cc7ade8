/*
 * Turns picture pixels into whole intensities 0..255. The constructor runs all 256 red values
 * through the per-pixel steps, beforeBoxBackground and then finish, and keeps the results in a
 * table. Grey rows read that table or its closed form, while colour rows and the four-corner
 * background take the per-pixel steps, as single points do. Both routes must agree, so a change to
 * one step has to hold for the other. The kernel does not change after construction; what carries
 * over between calls (the colour read last, the saturation run) is held by the caller.
 */
#include "gel/engine/pixel_kernel.h"

#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/globals_digitizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pq {

namespace {

// Sits just above the value byte, so one table entry holds value and flag, and a cast to uint8_t
// drops the flag.
constexpr uint16_t kHighDensity = 0x100;

// Infinity and NaN give 0, not 255. The floor comes first, so 254.9 gives 254 and later casts to
// an integer type lose nothing.
float Clamped(float value) {
    if (!std::isfinite(value)) return 0.0f;
    return std::clamp(std::floor(value), 0.0f, 255.0f);
}

uint8_t ClampedByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// dst[i] = max(0, (invert ? 255 - red : red) - offset) of src[i].
void LinearRow(const uint32_t* src, int32_t n, bool invert, uint8_t offset, uint8_t* dst) {
    int32_t i = 0;
#ifdef __SSE2__
    // Exclusive or with 0xFF turns a byte into 255 minus itself; with 0 it leaves the byte alone.
    const __m128i mask = _mm_set1_epi32(0xFF), flip = _mm_set1_epi8(invert ? char(0xFF) : 0);
    const __m128i sub = _mm_set1_epi8(static_cast<char>(offset));
    for (; i + 16 <= n; i += 16) {
        const auto* p = reinterpret_cast<const __m128i*>(src + i);
        const __m128i r0 = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p), 16), mask);
        const __m128i r1 = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p + 1), 16), mask);
        const __m128i r2 = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p + 2), 16), mask);
        const __m128i r3 = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p + 3), 16), mask);
        // Each lane holds 0..255, so neither saturating pack alters a value, and the sixteen reds
        // stay in pixel order.
        const __m128i reds = _mm_packus_epi16(_mm_packs_epi32(r0, r1), _mm_packs_epi32(r2, r3));
        // The unsigned saturating subtraction stops at 0, which is the max(0, ...) of the scalar
        // loop.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_subs_epu8(_mm_xor_si128(reds, flip), sub));
    }
#endif
    // Finishes the at most 15 pixels left over, or the whole row where SSE2 is absent.
    for (; i < n; ++i) {
        const int32_t red = static_cast<int32_t>((src[i] >> 16) & 0xFF);
        dst[i] = static_cast<uint8_t>(std::max(0, (invert ? 255 - red : red) - offset));
    }
}

}  // namespace

// A global of 0 is replaced where 0 means the default; the constructor does the same again for
// settings filled in by hand.
GelKernelSettings GelKernelSettings::FromGlobals() {
    GelKernelSettings s;
    s.colourMode = GCT == 0 ? 2 : GCT;
    s.negative = GNEG;
    s.optical = GBEER == 0 ? 1 : GBEER;
    s.hueTolerance = GHSB;
    s.pick = HSBV;
    s.hsbDivisor = HSBV2 == 0 ? 10000 : HSBV2;
    s.referenceHue = HSB4A;
    s.correct = DUMCT5 != 1;
    s.background = GCA;
    s.regionValue = GBACKV1;
    s.edgesKnown = GBACKV4 == 1;
    s.topEdge = GBACKV2;
    s.bottomEdge = GBACKV3;
    s.lsqA = LSQA;
    s.lsqB = LSQB;
    s.lsqC = LSQC;
    return s;
}

// The hue tolerance is measured around the colour circle. Hues run from -60
// to 300 without a wrap, so the plain difference of two hues would part
// colours that lie side by side where the range closes (magenta, -60 and
// 300): with a reference hue of 290, pixel (213, 0, 255), and a tolerance
// of 25, pixel (255, 0, 213) has hue -50, 340 apart as numbers and 20 on
// the circle. Without the wrap it would measure 0 while its near twin
// measures in full, and a purple band whose hues straddle magenta would be
// cut in two; the wrap keeps such a band whole.
int32_t HueDistance(int32_t a, int32_t b) {
    // The remainder makes hues a full turn apart, such as -60 and 300, measure 0.
    int32_t d = std::abs(a - b) % 360;
    return d > 180 ? 360 - d : d;
}

float OpticalDensity(float value) {
    // A value of 255 would take the logarithm of 0 and come out infinite, which Clamped later
    // turns into 0.
    if (value > 254) return 255.0f;
    // The constant is 1/255, so the factor is about -46.02 and the map runs from 0 to 255. It is
    // far from linear: 128 gives ln(127/255) * -46.02 = 32.08, so 32.
    const double factor = 255 / std::log(0.00392156862745098);
    return static_cast<float>(std::floor(std::log((255 - static_cast<double>(value)) / 255) * factor + 0.5));
}

GelKernel::GelKernel(const GelKernelSettings& settings) : s_(settings) {
    // The zero codes must be replaced before the table is built, since the loop below already
    // reads the mode and the optical code, and in colour mode may divide by the divisor.
    if (s_.colourMode == 0) s_.colourMode = 2;
    if (s_.optical == 0) s_.optical = 1;
    if (s_.hsbDivisor == 0) s_.hsbDivisor = 10000;
    for (int32_t red = 0; red < 256; ++red) {
        bool high = false;
        const float before = beforeBoxBackground(static_cast<uint32_t>(red) << 16, high);
        // With a per-box background the entry stops short of it, as it depends on the place.
        // Otherwise finish does not look at the place, and 0, 0 stands for any.
        const float value = perBox() ? Clamped(before) : finish(before, 0, 0);
        const auto entry = static_cast<uint16_t>(value);
        table_[static_cast<size_t>(red)] = static_cast<uint16_t>(entry | (high ? kHighDensity : 0));
    }
    // row() tests the closed form before the per-box case, so a closed form found here would let
    // rows skip their background.
    if (perBox()) return;
    const auto fits = [&](bool invert, int32_t offset) {
        for (int32_t red = 0; red < 256; ++red)
            if (table_[static_cast<size_t>(red)] != std::max(0, (invert ? 255 - red : red) - offset)) return false;
        return true;
    };
    // The entry for red 0 gives the only offset that can fit. With a region value of 20 in linear
    // mode it is 235, so the offset is 20 and red 240 gives max(0, 15 - 20) = 0. A logarithmic
    // grey table does not fit: its two highest inputs share one flagged entry where the formula
    // differs by 1.
    if (fits(true, 255 - table_[0])) {
        linear_ = Linear::Positive;
        linearOffset_ = static_cast<uint8_t>(255 - table_[0]);
    } else if (fits(false, 255 - table_[255])) {
        linear_ = Linear::Negative;
        linearOffset_ = static_cast<uint8_t>(255 - table_[255]);
    }
}

// Must match the conditions in finish. If this said no where finish subtracts, the background of
// point (0, 0) would be built into the table.
bool GelKernel::perBox() const {
    return s_.correct && s_.edgesKnown && (s_.background == BackgroundEdges || s_.background == BackgroundCorners);
}

// Applies no correction; that is left to finish. `highDensity` is set but not cleared here, so a
// caller starts it at false and may gather it over a row.
float GelKernel::beforeBoxBackground(uint32_t rgb, bool& highDensity) const {
    const int32_t red = RedOf(rgb), green = GreenOf(rgb), blue = BlueOf(rgb);
    float value = 0.0f;
    if (s_.colourMode == 2) {
        value = static_cast<float>(s_.negative == 0 ? 255 - red : red);
    } else if (s_.colourMode == 3) {
        // A hue outside the tolerance, or a nonzero `pick`, leaves the value at 0.
        const Hsb hsb = ToHsb(red, green, blue);
        if (s_.pick == 0 && HueDistance(hsb.hue, s_.referenceHue) <= s_.hueTolerance)
            value = static_cast<float>(
                std::floor(static_cast<double>(hsb.saturation * hsb.brightness) / s_.hsbDivisor * 255));
    }
    if (s_.optical == 2) {
        // Noted before the map, because 254 and 255 both become 255.
        if (value >= 254) highDensity = true;
        value = OpticalDensity(value);
    }
    return value;
}

// Rounds to the nearest whole number. With a box from 100 to 200 and edges 10 and 30, row 150
// gives 50 * 0.2 + 10 = 20. Rows beyond the box continue the same slope, and a box without height
// takes the top edge's value.
int32_t GelKernel::rowBackground(int32_t y) const {
    const int32_t row = y - s_.box.top, height = s_.box.height();
    if (height == 0) return s_.topEdge;
    const double step = static_cast<double>(s_.bottomEdge - s_.topEdge) / height;
    return static_cast<int32_t>(std::floor(row * step + s_.topEdge + 0.5));
}

float GelKernel::finish(float value, int32_t x, int32_t y) const {
    if (s_.correct) {
        switch (s_.background) {
        case BackgroundRegion: value = std::max(0.0f, value - static_cast<float>(s_.regionValue)); break;
        case BackgroundEdges:
            if (s_.edgesKnown) value = std::max(0.0f, value - static_cast<float>(rowBackground(y)));
            break;
        case BackgroundCorners:
            if (s_.edgesKnown) {
                const int32_t height = s_.box.height(), width = s_.box.width();
                const double down = height == 0 ? 0.0 : static_cast<double>(y - s_.box.top) / height;
                const double across = width == 0 ? 0.0 : static_cast<double>(x - s_.box.left) / width;
                const auto& c = s_.corners;
                // The two side values are floored before the step across. Corners 10, 20, 30, 41
                // halfway down give 20 and 30 (from 30.5), and halfway across the background is
                // 25.
                const double leftEdge = std::floor(c[0] + down * (c[2] - c[0]));
                const double rightEdge = std::floor(c[1] + down * (c[3] - c[1]));
                const double background = std::floor(leftEdge + across * (rightEdge - leftEdge) + 0.5);
                value = static_cast<float>(std::max(0.0, value - background));
            }
            break;
        case CalibrationBackground:
        case CalibrationOverall:
        case CalibrationLoaded: {
            // A quadratic in the measured value; it may leave 0..255 or stop being finite, which
            // the final Clamped settles.
            const float linear = s_.lsqA + s_.lsqB * value;
            value = static_cast<float>(static_cast<double>(linear) +
                                       static_cast<double>(s_.lsqC) * static_cast<double>(value) * value);
            break;
        }
        default: break;
        }
    }
    return Clamped(value);
}

GelReading GelKernel::measure(const ImageRows& picture, int32_t x, int32_t y, const GelReading& previous) const {
    // Starting from `previous` is what keeps its colour for a point outside and its hue for a
    // grey.
    GelReading reading = previous;
    reading.highDensity = false;
    // A point outside the picture is not read: the colour read before it is
    // measured again.
    reading.inside = x >= 0 && y >= 0 && x < picture.width && y < picture.height;
    if (reading.inside) reading.rgb = picture.rgb(x, y);
    const int32_t red = RedOf(reading.rgb), green = GreenOf(reading.rgb), blue = BlueOf(reading.rgb);
    reading.notTrueGrey = !(red == green && green == blue) && reading.rgb != static_cast<uint32_t>(DREFCOL);
    if (s_.colourMode == 3) {
        // Black has no hue; any other grey, however dark, keeps the hue
        // measured before it.
        Hsb hsb = ToHsb(red, green, blue);
        if (red > 0 && red == green && green == blue) hsb.hue = previous.hsb.hue;
        reading.hsb = hsb;
    }
    // The value is worked out from the colour alone, so a hue kept from `previous` shows in the
    // reading but does not alter the intensity.
    const float before = beforeBoxBackground(reading.rgb, reading.highDensity);
    reading.value = finish(before, x, y);
    return reading;
}

bool GelKernel::row(const ImageRows& picture, int32_t y, int32_t x0, int32_t count, uint8_t* out) const {
    if (count <= 0) return false;
    // Pixels outside the picture measure 0.
    if (y < 0 || y >= picture.height || x0 >= picture.width || x0 + count <= 0) {
        std::fill(out, out + count, uint8_t{0});
        return false;
    }
    const int32_t first = std::max(x0, 0);
    const int32_t last = std::min(x0 + count, picture.width);  // exclusive
    std::fill(out, out + (first - x0), uint8_t{0});
    std::fill(out + (last - x0), out + count, uint8_t{0});
    const uint32_t* line = picture.row(y);
    uint8_t* dst = out + (first - x0);
    const int32_t n = last - first;
    const uint32_t* src = line + first;
    uint16_t seen = 0;
    // The four-corner background changes with every column, so it cannot use a table lookup less
    // one number per row.
    if (s_.colourMode == 2 && !(perBox() && s_.background == BackgroundCorners)) {
        const uint16_t* table = table_.data();
        if (linear_ != Linear::No) {
            LinearRow(src, n, linear_ == Linear::Positive, linearOffset_, dst);
            // No flag can be lost here, since a grey table holding flagged entries has no closed
            // form.
            return false;
        }
        if (!perBox()) {
            for (int32_t i = 0; i < n; ++i) {
                const uint16_t e = table[(src[i] >> 16) & 0xFF];
                seen |= e;
                dst[i] = static_cast<uint8_t>(e);
            }
        } else {
            const int32_t background = rowBackground(y);
            for (int32_t i = 0; i < n; ++i) {
                const uint16_t e = table[(src[i] >> 16) & 0xFF];
                seen |= e;
                // Subtracting from the table byte matches finish, because grey values are already
                // whole numbers before the background.
                dst[i] = ClampedByte(static_cast<int32_t>(e & 0xFF) - background);
            }
        }
        return (seen & kHighDensity) != 0;
    }
    bool high = false;
    for (int32_t i = 0; i < n; ++i) {
        const float before = beforeBoxBackground(src[i], high);
        // The corner background needs the picture's column, not the index into the output.
        dst[i] = static_cast<uint8_t>(finish(before, first + i, y));
    }
    return high;
}

bool GelKernel::rowKeeping(const ImageRows& picture, int32_t y, int32_t x0, int32_t count, uint8_t* out,
                           uint32_t& last) const {
    if (count <= 0) return false;
    const bool high = row(picture, y, x0, count, out);
    // Columns first .. end - 1 lie on the picture.
    int32_t first = x0 + count, end = x0 + count;
    // For a row wholly off the picture `first` and `end` both stay at the end, so the first fill
    // covers everything and `last` does not change.
    if (y >= 0 && y < picture.height && x0 < picture.width && x0 + count > 0) {
        first = std::max(x0, 0);
        end = std::min(x0 + count, picture.width);
    }
    // The kept colour's value before the background of its place, once a run.
    const auto kept = [&](int32_t from, int32_t to) {
        if (from >= to) return;
        bool ignored = false;
        const float before = beforeBoxBackground(last, ignored);
        for (int32_t x = from; x < to; ++x) out[x - x0] = static_cast<uint8_t>(finish(before, x, y));
    };
    // The order matters: the left part uses the colour from before this row, the right part the
    // row's own last pixel. With x0 = -2, five columns and a picture 2 wide, out[0..1] take the
    // old colour, out[2..3] are read, and out[4] repeats column 1.
    kept(x0, first);
    if (end > first) last = picture.rgb(end - 1, y);
    kept(end, x0 + count);
    return high;
}

float GelKernel::measureKeeping(const ImageRows& picture, int32_t x, int32_t y, uint32_t& last) const {
    GelReading previous;
    previous.rgb = last;
    const GelReading reading = measure(picture, x, y, previous);
    last = reading.rgb;
    return reading.value;
}

int32_t SaturationRun::Threshold(const GelBox& box) {
    // A width of 100 gives 33; a width of 20 gives 6, raised to 10.
    return std::max(10, static_cast<int32_t>(static_cast<double>(box.width()) / 3));
}

// Repeats count the values after the first, so a threshold of 10 needs 11 equal values. On a hit
// the state stops at that value and the rest is not fed.
int32_t SaturationRun::feed(const uint8_t* values, int32_t count, int32_t threshold) {
    const auto step = [&](int32_t i) {
        const int32_t v = values[i];
        if (previous > 128 && v > 128 && v == previous) ++repeats;
        else repeats = 0;
        previous = v;
        return repeats >= threshold;
    };
    int32_t i = 0;
#ifdef __SSE2__
    // Sixteen values at a time: bit k of `same` says whether value k
    // continues the run of the value before it.
    if (count > 0 && step(0)) return 0;
    // The first value is compared with `previous` from the last call; from here on the value
    // before is in the array.
    i = 1;
    const __m128i limit = _mm_set1_epi8(static_cast<char>(128));
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i - 1));
        // SSE2 has no unsigned byte comparison, so the saturating subtraction finds values above
        // 128: they alone leave something over.
        const __m128i high = _mm_xor_si128(_mm_cmpeq_epi8(_mm_subs_epu8(v, limit), _mm_setzero_si128()),
                                           _mm_set1_epi8(char(0xFF)));
        const auto same =
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(v, before), high)));
        const int32_t leading = std::countr_one(same);
        // The low ones of `same` extend the run carried into the block.
        bool reaches = repeats + leading >= threshold;
        // A run starting inside the block can only reach a threshold of 16 or less. Each pass
        // shortens every run of ones by one: for threshold 3, 01110 becomes 00110, then 00010, so
        // the run is there.
        if (!reaches && same != 0xFFFFu && threshold <= 16) {
            uint32_t run = same;  // a run of `threshold` ones inside the block
            for (int32_t k = 1; k < threshold && run != 0; ++k) run &= run >> 1;
            reaches = run != 0;
        }
        // The block is replayed by single steps to find the exact index and leave the state as the
        // scalar loop would.
        if (reaches) {
            for (int32_t k = 0; k < 16; ++k)
                if (step(i + k)) return i + k;
        }
        // Without a hit only the run touching the block's end matters, the high ones of the 16
        // bits.
        repeats = same == 0xFFFFu ? repeats + 16 : std::countl_one(static_cast<uint16_t>(same));
        previous = values[i + 15];
    }
#endif
    for (; i < count; ++i)
        if (step(i)) return i;
    return -1;
}

int32_t GuessNegative(const ImageRows& picture, GelKernelSettings settings,
                      const std::function<void(int32_t x, int32_t y)>& sampling) {
    // The settings are a copy, so measuring as an uncorrected positive leaves the caller's own
    // alone.
    settings.negative = 0;
    settings.correct = false;
    const GelKernel kernel(settings);
    // Read back from the kernel, which has turned a code of 0 into 1.
    const int32_t optical = kernel.settings().optical;
    int32_t dark = 0;
    for (int32_t i = 1; i <= 5; ++i) {
        const auto x = static_cast<int32_t>(std::lround(static_cast<double>(picture.width) * i / 6));
        const auto y = static_cast<int32_t>(std::lround(static_cast<double>(picture.height) * i / 6));
        if (sampling) sampling(x, y);
        const float value = kernel.measure(picture, x, y).value;
        // In grey mode the linear limit is passed by reds up to 79, the logarithmic one only by
        // reds up to 15, as 240 maps to 130 and 239 to 127.
        if ((optical == 1 && value > 175) || (optical == 2 && value > 128)) ++dark;
    }
    return dark > 2 ? 1 : 0;
}

}  // namespace pq
