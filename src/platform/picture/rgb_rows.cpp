// Compiled once for each instruction set Highway targets; the first call
// picks the best one the machine has.
#include "platform/picture/rgb_rows.h"

#include <bit>
#include <cstddef>
#include <cstring>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "platform/picture/rgb_rows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace pq {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

void WidenRgb8(const uint8_t* HWY_RESTRICT from, uint32_t* HWY_RESTRICT to, int cols) {
    const hn::ScalableTag<uint8_t> d;
    const size_t lanes = hn::Lanes(d), count = size_t(cols > 0 ? cols : 0);
    const auto opaque = hn::Set(d, uint8_t{0xFF});
    // A pixel's bytes in memory, on a little-endian machine: B, G, R, A.
    auto* bytes = reinterpret_cast<uint8_t*>(to);
    size_t x = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; x + lanes <= count; x += lanes) {
            hn::Vec<decltype(d)> r, g, b;
            hn::LoadInterleaved3(d, from + 3 * x, r, g, b);
            hn::StoreInterleaved4(b, g, r, opaque, d, bytes + 4 * x);
        }
    for (; x < count; ++x)
        to[x] = 0xFF000000u | uint32_t(from[3 * x]) << 16 | uint32_t(from[3 * x + 1]) << 8 | from[3 * x + 2];
}

void WidenGrey8(const uint8_t* HWY_RESTRICT from, uint32_t* HWY_RESTRICT to, int cols, bool whiteIsZero) {
    const hn::ScalableTag<uint8_t> d;
    const size_t lanes = hn::Lanes(d), count = size_t(cols > 0 ? cols : 0);
    const uint8_t flip = whiteIsZero ? 0xFF : 0;
    const auto opaque = hn::Set(d, uint8_t{0xFF}), turn = hn::Set(d, flip);
    auto* bytes = reinterpret_cast<uint8_t*>(to);
    size_t x = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; x + lanes <= count; x += lanes) {
            const auto v = hn::Xor(hn::LoadU(d, from + x), turn);
            hn::StoreInterleaved4(v, v, v, opaque, d, bytes + 4 * x);
        }
    for (; x < count; ++x) to[x] = 0xFF000000u | uint32_t(from[x] ^ flip) * 0x010101u;
}

// Each 16-bit lane narrowed to its nearest 8-bit level, as Narrow16 does:
// t = v + 128 (held at 65535), then (t - t / 256) / 256, which is
// round(v * 255 / 65535) for every 16-bit v.
template <class D>
HWY_INLINE hn::Vec<D> Nearest8(D d, hn::Vec<D> v) {
    const auto t = hn::SaturatedAdd(v, hn::Set(d, uint16_t{128}));
    return hn::ShiftRight<8>(hn::Sub(t, hn::ShiftRight<8>(t)));
}

// One vector's worth of pixels of `kSamples` 16-bit samples from `from`
// into the 16-bit halves of their pixels at `to` (green and blue in one,
// alpha and red in the other); each sample's bytes turned round first
// where `kSwap`, grey levels turned over by `flip` (0 or 255).
template <int kSamples, bool kSwap, class D>
HWY_INLINE void NarrowPixels(D d, const uint8_t* HWY_RESTRICT from, uint8_t* HWY_RESTRICT to, hn::Vec<D> flip) {
    const auto* samples = reinterpret_cast<const uint16_t*>(from);
    const auto level = [d](hn::Vec<D> v) {
        if constexpr (kSwap) v = hn::Or(hn::ShiftLeft<8>(v), hn::ShiftRight<8>(v));
        return Nearest8(d, v);
    };
    const auto opaque = hn::Set(d, uint16_t{0xFF00});
    hn::Vec<D> low, high;  // green << 8 | blue; alpha << 8 | red
    if constexpr (kSamples == 1) {
        const auto v = hn::Xor(level(hn::LoadU(d, samples)), flip);
        low = hn::Or(v, hn::ShiftLeft<8>(v));
        high = hn::Or(v, opaque);
    } else if constexpr (kSamples == 2) {
        hn::Vec<D> grey, alpha;
        hn::LoadInterleaved2(d, samples, grey, alpha);
        const auto v = hn::Xor(level(grey), flip);
        low = hn::Or(v, hn::ShiftLeft<8>(v));
        high = hn::Or(v, hn::ShiftLeft<8>(level(alpha)));
    } else if constexpr (kSamples == 3) {
        hn::Vec<D> r, g, b;
        hn::LoadInterleaved3(d, samples, r, g, b);
        low = hn::Or(level(b), hn::ShiftLeft<8>(level(g)));
        high = hn::Or(level(r), opaque);
    } else {
        hn::Vec<D> r, g, b, a;
        hn::LoadInterleaved4(d, samples, r, g, b, a);
        low = hn::Or(level(b), hn::ShiftLeft<8>(level(g)));
        high = hn::Or(level(r), hn::ShiftLeft<8>(level(a)));
    }
    // A pixel's halves in memory: the low one first on a little-endian machine.
    auto* halves = reinterpret_cast<uint16_t*>(to);
    if constexpr (std::endian::native == std::endian::little) hn::StoreInterleaved2(low, high, d, halves);
    else hn::StoreInterleaved2(high, low, d, halves);
}

// `count` pixels of `kSamples` 16-bit samples a pixel; the last ones, fewer
// than a vector holds, go through one vector's room.
template <int kSamples, bool kSwap>
void NarrowRow(const uint8_t* HWY_RESTRICT from, uint32_t* HWY_RESTRICT to, size_t count, bool whiteIsZero) {
    const hn::ScalableTag<uint16_t> d;
    const size_t lanes = hn::Lanes(d);
    const auto flip = hn::Set(d, uint16_t{whiteIsZero ? uint16_t{0xFF} : uint16_t{0}});
    auto* bytes = reinterpret_cast<uint8_t*>(to);
    constexpr size_t kIn = 2 * kSamples;  // bytes of a pixel's samples
    size_t x = 0;
    for (; x + lanes <= count; x += lanes) NarrowPixels<kSamples, kSwap>(d, from + kIn * x, bytes + 4 * x, flip);
    if (x == count) return;
    constexpr size_t kMostLanes = HWY_MAX_BYTES / sizeof(uint16_t);
    HWY_ALIGN uint8_t in[kIn * kMostLanes] = {};
    HWY_ALIGN uint8_t out[4 * kMostLanes];
    const size_t rest = count - x;
    std::memcpy(in, from + kIn * x, kIn * rest);
    NarrowPixels<kSamples, kSwap>(d, in, out, flip);
    std::memcpy(bytes + 4 * x, out, 4 * rest);
}

template <bool kSwap>
void NarrowSamples(const uint8_t* from, uint32_t* to, int cols, int samples, bool whiteIsZero) {
    const size_t count = size_t(cols > 0 ? cols : 0);
    switch (samples) {
    case 1: return NarrowRow<1, kSwap>(from, to, count, whiteIsZero);
    case 2: return NarrowRow<2, kSwap>(from, to, count, whiteIsZero);
    case 3: return NarrowRow<3, kSwap>(from, to, count, false);
    default: return NarrowRow<4, kSwap>(from, to, count, false);
    }
}

void NarrowNative16(const uint16_t* from, uint32_t* to, int cols, int samples, bool whiteIsZero) {
    NarrowSamples<false>(reinterpret_cast<const uint8_t*>(from), to, cols, samples, whiteIsZero);
}

void NarrowStored16(const uint8_t* from, uint32_t* to, int cols, int samples) {
    NarrowSamples<std::endian::native == std::endian::little>(from, to, cols, samples, false);
}

}  // namespace HWY_NAMESPACE
}  // namespace pq
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pq {

HWY_EXPORT(WidenRgb8);
HWY_EXPORT(WidenGrey8);
HWY_EXPORT(NarrowNative16);
HWY_EXPORT(NarrowStored16);

void OpaqueRgb8Row(const uint8_t* from, uint32_t* to, int cols) { HWY_DYNAMIC_DISPATCH(WidenRgb8)(from, to, cols); }

void OpaqueGrey8Row(const uint8_t* from, uint32_t* to, int cols, bool whiteIsZero) {
    HWY_DYNAMIC_DISPATCH(WidenGrey8)(from, to, cols, whiteIsZero);
}

void Narrow16Row(const uint16_t* from, uint32_t* to, int cols, int samples, bool whiteIsZero) {
    HWY_DYNAMIC_DISPATCH(NarrowNative16)(from, to, cols, samples, whiteIsZero);
}

void NarrowStored16Row(const uint8_t* from, uint32_t* to, int cols, int samples) {
    HWY_DYNAMIC_DISPATCH(NarrowStored16)(from, to, cols, samples);
}

}  // namespace pq
#endif
