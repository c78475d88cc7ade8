// Compiled once for each instruction set Highway targets; the first call
// picks the best one the machine has.
#include "platform/picture/rgb_rows.h"

#include <bit>
#include <cstddef>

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

}  // namespace HWY_NAMESPACE
}  // namespace pq
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pq {

HWY_EXPORT(WidenRgb8);
HWY_EXPORT(WidenGrey8);

void OpaqueRgb8Row(const uint8_t* from, uint32_t* to, int cols) { HWY_DYNAMIC_DISPATCH(WidenRgb8)(from, to, cols); }

void OpaqueGrey8Row(const uint8_t* from, uint32_t* to, int cols, bool whiteIsZero) {
    HWY_DYNAMIC_DISPATCH(WidenGrey8)(from, to, cols, whiteIsZero);
}

}  // namespace pq
#endif
