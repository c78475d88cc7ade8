// How a TIFF's samples become the 8-bit levels of the picture: 8-bit
// samples as they are, 16-bit ones narrowed with rounding, the rest
// (floating-point, 32-bit and signed samples) mapped linearly by the range
// the picture holds; CIELab converted to sRGB, CMYK as libtiff converts
// it. ConvertChunkyRow and ConvertPlaneRow turn one row of a piece's
// samples into the picture's pixels.
#pragma once

#include "platform/picture/rgb_rows.h"
#include "platform/picture/tiff_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

typedef struct tiff TIFF;

namespace pq::tiff_samples {

using C = TiffColour;

// The range of the colour samples, non-finite values left out.
struct SampleRange {
    double least = std::numeric_limits<double>::infinity();
    double most = -std::numeric_limits<double>::infinity();
    void add(double v) {
        if (!std::isfinite(v)) return;
        least = std::min(least, v);
        most = std::max(most, v);
    }
    // The `n` samples from `p` on, `step` apart.
    template <class T>
    void addRow(const T* p, int n, int step) {
        if constexpr (std::numeric_limits<T>::is_integer) {
            T lo = std::numeric_limits<T>::max(), hi = std::numeric_limits<T>::lowest();
            for (int i = 0; i < n; ++i, p += step) {
                lo = std::min(lo, *p);
                hi = std::max(hi, *p);
            }
            if (n > 0) add(double(lo)), add(double(hi));
        } else {
            // NaN and infinities are not below the largest finite value.
            constexpr float kFinite = std::numeric_limits<float>::max();
            float lo = std::numeric_limits<float>::infinity(), hi = -lo;
            for (int i = 0; i < n; ++i, p += step) {
                const float v = float(*p);
                const bool finite = std::fabs(v) <= kFinite;
                lo = finite && v < lo ? v : lo;
                hi = finite && v > hi ? v : hi;
            }
            add(double(lo)), add(double(hi));
        }
    }
};

// Linear levels: `from` is black, `to` white; NaN and -inf black, +inf
// white. A picture of one value (all zeros, say) is black.
struct LinearLevels {
    double from = 0;
    double scale = 0;
    LinearLevels() = default;
    LinearLevels(double black, double white) : from(black), scale(white > black ? 255.0 / (white - black) : 0.0) {}
    uint32_t operator()(double v) const {
        if (scale == 0) return v == std::numeric_limits<double>::infinity() ? 255 : 0;
        // A NaN fails every comparison: black; the infinities reach either end.
        const double level = (v - from) * scale + 0.5;
        return uint32_t(level > 0 ? (level < 255 ? level : 255.0) : 0.0);
    }
};

// The levels of a picture whose samples have `range`: grey and integer
// colour samples from 0 (or the least value, where one is negative) to the
// largest; floating-point colour samples that all lie in 0..1 from 0 to 1.
LinearLevels LevelsFor(const TiffForm& form, const SampleRange& range);

class SrgbCurve;  // sRGB's curve by table (tiff_samples.cpp)

// CIELab colours as sRGB: a colour's XYZ under the white its file names
// (the WhitePoint field's chromaticity; D50, which TIFF takes for CIELab,
// where it names none) adapted to sRGB's D65 white by Bradford's transform
// and taken to linear sRGB in one matrix (where the white is D65 the
// transform changes nothing), then each channel through sRGB's curve.
// Lab white is white.
class LabColours {
public:
    // Of the D50 white.
    LabColours();
    // Of the white of chromaticity `x`, `y`; D50 where that is no colour.
    LabColours(double x, double y);

    // The colour of lightness 0..100 and `a`, `b`.
    uint32_t operator()(double lightness, double a, double b) const;

    // `cols` pixels of CIELab samples as TIFF stores them, `step` samples
    // apart, into `to` as opaque pixels: L over the range of the sample
    // (0..100), a and b signed, in 8-bit steps of 1 or 16-bit steps of
    // 1/256.
    void row(const uint8_t* from, uint32_t* to, int cols, int step) const;
    void row(const uint16_t* from, uint32_t* to, int cols, int step) const;

private:
    uint32_t colour(const SrgbCurve& curve, double fy, double fx, double fz) const;

    double white_[3];      // X and Z of the white (Y is 1)
    double toRgb_[3][3];   // its XYZ to linear sRGB
};

// The CIELab colours of the TIFF file `tiff`, by its WhitePoint field.
LabColours LabColoursOfFile(TIFF* tiff);

// How one kind of sample becomes 8-bit levels of colour and of opacity.
template <class T>
struct TiffLevels {
    LinearLevels linear;  // for the samples that are not levels of a fixed range
    uint32_t colour(T v) const {
        if constexpr (std::is_same_v<T, uint8_t>) return v;
        else if constexpr (std::is_same_v<T, uint16_t>) return Narrow16(v);
        else return linear(double(v));
    }
    // Opacity: the full range of the kind of sample is opaque (1 for
    // floating-point samples); below 0 is clear.
    uint32_t alpha(T v) const {
        if constexpr (std::is_same_v<T, uint8_t>) return v;
        else if constexpr (std::is_same_v<T, uint16_t>) return Narrow16(v);
        else {
            double full = 1.0;
            if constexpr (std::numeric_limits<T>::is_integer) full = double(std::numeric_limits<T>::max());
            const double a = double(v) / full * 255.0 + 0.5;
            return !(a > 0) ? 0 : a >= 255 ? 255 : uint32_t(a);
        }
    }
};

// A colour of CMYK inks as libtiff converts 8-bit CMYK: each of red, green
// and blue (255 - K) * (255 - C) / 255, rounded down, with M for green and
// Y for blue.
inline uint32_t CmykColour(uint32_t c, uint32_t m, uint32_t y, uint32_t k) {
    k = 255 - k;
    return (k * (255 - c) / 255) << 16 | (k * (255 - m) / 255) << 8 | k * (255 - y) / 255;
}

// The levels, opacity and palette one form's samples are shown by.
template <class T>
struct RowConversion {
    const TiffForm& form;
    const TiffLevels<T>& levels;
    const std::vector<uint32_t>& map;  // a palette's colours
    const LabColours& lab;              // CIELab's colours
    uint32_t opaque() const { return form.alpha ? 0u : 0xFF000000u; }
    uint32_t grey(T v) const { return (levels.colour(v) ^ (form.whiteIsZero ? 255u : 0u)) * 0x010101u; }
    // A pixel's opacity, from the sample after its colours.
    uint32_t opacity(const T* from) const { return form.alpha ? levels.alpha(from[form.colours]) << 24 : opaque(); }
};

// The usual form, opaque RGB: 8-bit samples on vectors (rgb_rows.h), wider
// ones in a loop the compiler can widen (the rows told apart, so that it
// may).
template <class T, class Level>
void OpaqueRgbRow(const T* __restrict from, uint32_t* __restrict to, int cols, [[maybe_unused]] const Level& level) {
    if constexpr (std::is_same_v<T, uint8_t>)
        OpaqueRgb8Row(from, to, cols);
    else
        for (int x = 0; x < cols; ++x, from += 3) to[x] = 0xFF000000u | level(from[0]) << 16 | level(from[1]) << 8 | level(from[2]);
}

// `cols` pixels of interleaved samples from `from` into `to`.
template <class T>
void ConvertChunkyRow(const RowConversion<T>& r, const T* from, uint32_t* to, int cols) {
    const int n = r.form.samples;
    const auto level = [&](T v) { return r.levels.colour(v); };
    // 16-bit grey and RGB, with alpha or without, on vectors (rgb_rows.h).
    if constexpr (std::is_same_v<T, uint16_t>) {
        if ((r.form.colour == C::Grey || r.form.colour == C::Rgb) && n == r.form.colours + (r.form.alpha ? 1 : 0)) {
            Narrow16Row(from, to, cols, n, r.form.whiteIsZero);
            return;
        }
    }
    switch (r.form.colour) {
    case C::Grey:
        if constexpr (std::is_same_v<T, uint8_t>) {
            if (n == 1) {
                OpaqueGrey8Row(from, to, cols, r.form.whiteIsZero);
                break;
            }
        }
        for (int x = 0; x < cols; ++x, from += n) to[x] = r.opacity(from) | r.grey(from[0]);
        break;
    case C::Rgb:
        if (n == 3) {
            OpaqueRgbRow(from, to, cols, level);
            break;
        }
        for (int x = 0; x < cols; ++x, from += n) to[x] = r.opacity(from) | level(from[0]) << 16 | level(from[1]) << 8 | level(from[2]);
        break;
    case C::Palette:
        if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t>)
            for (int x = 0; x < cols; ++x, from += n) to[x] = r.opacity(from) | r.map[from[0]];
        break;
    case C::Lab:
        if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t>) r.lab.row(from, to, cols, n);
        break;
    default:
        for (int x = 0; x < cols; ++x, from += n)
            to[x] = r.opacity(from) | CmykColour(level(from[0]), level(from[1]), level(from[2]), level(from[3]));
        break;
    }
}

// `cols` samples of plane `plane` from `from` into the pixels at `to`,
// which the planes before it have written.
template <class T>
void ConvertPlaneRow(const RowConversion<T>& r, int plane, const T* from, uint32_t* to, int cols) {
    const auto level = [&](T v) { return r.levels.colour(v); };
    if (plane >= r.form.colours) {
        for (int x = 0; x < cols; ++x) to[x] |= r.levels.alpha(from[x]) << 24;
    } else if (r.form.colour == C::Grey) {
        for (int x = 0; x < cols; ++x) to[x] = r.opaque() | r.grey(from[x]);
    } else if (r.form.colour == C::Cmyk && plane == 3) {
        // Black darkens what the other inks left.
        for (int x = 0; x < cols; ++x) {
            const uint32_t k = 255 - level(from[x]), p = to[x];
            to[x] = (p & 0xFF000000u) | (k * ((p >> 16) & 255) / 255) << 16 | (k * ((p >> 8) & 255) / 255) << 8 | k * (p & 255) / 255;
        }
    } else {
        // Red, green and blue; or what cyan, magenta and yellow leave of them.
        const uint32_t flip = r.form.colour == C::Cmyk ? 255 : 0;
        const int shift = 16 - 8 * plane;
        if (plane == 0)
            for (int x = 0; x < cols; ++x) to[x] = r.opaque() | (level(from[x]) ^ flip) << shift;
        else
            for (int x = 0; x < cols; ++x) to[x] |= (level(from[x]) ^ flip) << shift;
    }
}

}  // namespace pq::tiff_samples
