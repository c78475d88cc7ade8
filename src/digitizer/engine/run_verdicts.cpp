// Compiled once for each instruction set Highway targets; the first call
// picks the best one the machine has.
#include "digitizer/engine/run_verdicts.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each further target, so the code down to
// HWY_AFTER_NAMESPACE is compiled several times, each time with another HWY_NAMESPACE and vector
// width. The path has to name this very file, or the extra passes would compile something else.
// Nothing in that part may assume a fixed number of lanes.
#define HWY_TARGET_INCLUDE "digitizer/engine/run_verdicts.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/cache_control.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace pq {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;
// Mask bits are stored as bytes but read back as 64-bit words; the two views agree only when the
// lowest byte comes first.
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
using D = hn::ScalableTag<int32_t>;
using V = hn::Vec<D>;
using M = hn::Mask<D>;
// Both are in pixels of 4 bytes: 16 make a 64-byte cache line, and 2048 make the 8 KB by which the
// prefetch runs ahead.
constexpr int32_t kPixelsPerLine = 16, kPrefetchPixels = 2048;

HWY_INLINE M AtLeast(V a, V b) { return hn::Not(hn::Lt(a, b)); }
HWY_INLINE M AtMost(V a, V b) { return hn::Not(hn::Lt(b, a)); }
// The shift is arithmetic on signed lanes, so a pixel with its top bit set brings in copies of
// that bit; the mask with 255 drops them along with the higher channels.
HWY_INLINE V Channel(V pixel, int shift) {
    return hn::And(hn::ShiftRightSame(pixel, shift), hn::Set(D(), 255));
}

// Each test maps a vector of pixels to a vector of verdicts, all ones for a
// match and 0 otherwise.

struct SameColour {
    // Must have its top byte clear, because the pixel's is masked off before the comparison;
    // Dispatch sees to that.
    V colour;
    V operator()(V p) const { return hn::VecFromMask(D(), hn::Eq(hn::And(p, hn::Set(D(), 0xFFFFFF)), colour)); }
};

struct ChannelsWithin {
    // Moving each limit out by one turns the inclusive range into two strict comparisons: for low
    // 10 and high 20 the tests are > 9 and < 21. A low above its high matches nothing.
    V below[3], above[3];  // low - 1, high + 1
    V operator()(V p) const {
        const V r = Channel(p, 16), g = Channel(p, 8), b = Channel(p, 0);
        const M m = hn::And(hn::And(hn::And(hn::Gt(r, below[0]), hn::Lt(r, above[0])),
                                    hn::And(hn::Gt(g, below[1]), hn::Lt(g, above[1]))),
                            hn::And(hn::Gt(b, below[2]), hn::Lt(b, above[2])));
        return hn::VecFromMask(D(), m);
    }
};

template <class Test>
struct Opposite {
    Test test;
    // A bitwise Not is a logical one here only because a test yields all ones or 0 and nothing
    // between.
    V operator()(V p) const { return hn::Not(test(p)); }
};

#if HWY_TARGET == HWY_SCALAR
// With a single lane the three differences are taken channel by channel in 32 bits. The match is
// strict: a sum equal to `most` is not beyond it.
struct SumBeyond {
    V red, green, blue, most;
    V operator()(V p) const {
        const V sum = hn::Add(hn::Add(hn::Abs(hn::Sub(Channel(p, 16), red)), hn::Abs(hn::Sub(Channel(p, 8), green))),
                              hn::Abs(hn::Sub(Channel(p, 0), blue)));
        return hn::VecFromMask(D(), hn::Gt(sum, most));
    }
};
#else
// The summed channel differences on the bytes themselves: saturated
// differences both ways give |channel - reference| in each byte (the alpha
// byte's are 0, as its reference is 255 one way and 0 the other), adjacent
// bytes are added into 16 bits, and the two halves of a pixel into 32.
struct SumBeyond {
    using D8 = hn::Repartition<uint8_t, D>;
    hn::Vec<D8> floor, ceiling;  // the reference with alpha 255, with alpha 0
    V most;
    V operator()(V p) const {
        const D d;
        const D8 d8;
        const hn::Repartition<uint16_t, D> du16;
        const hn::Repartition<int16_t, D> di16;
        const auto bytes = hn::BitCast(d8, p);
        // One of the two saturated differences is 0 in every byte, so Or joins them without a
        // carry. For reference 0x102030 and pixel 0x15202E the bytes come to 5, 0 and 2, a sum of
        // 7, which matches for `most` 6 but not for 7.
        const auto each = hn::BitCast(du16, hn::Or(hn::SaturatedSub(bytes, floor), hn::SaturatedSub(ceiling, bytes)));
        // A pair of bytes adds up to at most 510, so reading the 16-bit lanes as signed changes no
        // value.
        const auto pairs = hn::BitCast(di16, hn::Add(hn::And(each, hn::Set(du16, 0xFF)), hn::ShiftRight<8>(each)));
        V odd = hn::Zero(d);
        // Multiplying by 1 leaves just the widening addition of neighbours. The operation may
        // spread its sums over `even` and `odd` in a target's own order, so only
        // RearrangeToOddPlusEven gives each pixel its own total back in its own lane.
        const V even = hn::ReorderWidenMulAccumulate(d, pairs, hn::Set(di16, 1), hn::Zero(d), odd);
        return hn::VecFromMask(d, hn::Gt(hn::RearrangeToOddPlusEven(even, odd), most));
    }
};
#endif

struct RedAtMost {
    V above;  // high + 1
    V operator()(V p) const { return hn::VecFromMask(D(), hn::Lt(Channel(p, 16), above)); }
};

// Compares saturation (spread / largest) and hue (difference / spread) with fractions by
// cross-multiplying, which avoids division and rounding. This holds for positive denominators, and
// the products must fit 32 bits: the channel factors reach 255, so numerators and denominators
// have to stay below about 8.4 million in size.
struct HsbWithin {
    V brightBelow, brightAbove;  // brightFrom - 1, brightTo + 1
    V satLowNum, satLowDen, satHighNum, satHighDen;
    // Indexed by which channel is largest: 0 red, 1 green, 2 blue.
    V hueLowNum[3], hueLowDen[3], hueHighNum[3], hueHighDen[3];
    V greyAgrees, blackAgrees;  // all ones or 0

    V operator()(V p) const {
        const D d;
        const V r = Channel(p, 16), g = Channel(p, 8), b = Channel(p, 0);
        const V largest = hn::Max(r, hn::Max(g, b));
        const V spread = hn::Sub(largest, hn::Min(r, hn::Min(g, b)));
        // For a black pixel spread and largest are both 0, so both saturation tests compare 0 with
        // 0 and pass; `blackAgrees` settles that case at the end.
        const M near = hn::And(hn::And(hn::Gt(largest, brightBelow), hn::Lt(largest, brightAbove)),
                               hn::And(AtLeast(hn::Mul(spread, satLowDen), hn::Mul(satLowNum, largest)),
                                       AtMost(hn::Mul(spread, satHighDen), hn::Mul(satHighNum, largest))));
        // Skips the hue work when no lane is left; with even one left, the whole vector goes on.
        if (hn::AllFalse(d, near)) return hn::Zero(d);
        // Ties go to red, then green, so each pixel falls in exactly one sector. With r = g = 200
        // and b = 50 it is red's, and the difference is g - b = 150 over a spread of 150.
        const M red = hn::Eq(largest, r), green = hn::AndNot(red, hn::Eq(largest, g));
        const V difference = hn::IfThenElse(red, hn::Sub(g, b), hn::IfThenElse(green, hn::Sub(b, r), hn::Sub(r, g)));
        const auto pick = [&](const V* v) { return hn::IfThenElse(red, v[0], hn::IfThenElse(green, v[1], v[2])); };
        const M hue = hn::And(AtLeast(hn::Mul(difference, pick(hueLowDen)), hn::Mul(pick(hueLowNum), spread)),
                              AtMost(hn::Mul(difference, pick(hueHighDen)), hn::Mul(pick(hueHighNum), spread)));
        const V zero = hn::Zero(d);
        V v = hn::VecFromMask(d, hn::And(near, hue));
        // A grey pixel has spread 0 and passes any hue limits as 0 against 0, so the flag decides
        // instead. Black has spread 0 too and therefore needs both flags.
        v = hn::And(v, hn::Or(hn::VecFromMask(d, hn::Ne(spread, zero)), greyAgrees));
        return hn::And(v, hn::Or(hn::VecFromMask(d, hn::Ne(largest, zero)), blackAgrees));
    }
};

// The verdicts of `count` pixels as bytes of 0 and 1; returns how many match.
template <class Test>
int32_t Each(const uint32_t* HWY_RESTRICT pixels, int32_t count, uint8_t* HWY_RESTRICT out, const Test& test) {
    const D d;
    const hn::RebindToUnsigned<D> du;
    const hn::Rebind<uint8_t, D> d8;
    const auto lanes = static_cast<int32_t>(hn::Lanes(d));
    V total = hn::Zero(d);
    int32_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        // All ones is -1, so the negation gives 1 for a match, which serves both as the stored
        // byte and as the amount to count.
        const V v = hn::Neg(test(hn::BitCast(d, hn::LoadU(du, pixels + i))));
        total = hn::Add(total, v);
        hn::StoreU(hn::DemoteTo(d8, v), d8, out + i);
    }
    if (i < count) {
        // The ragged end through copies, so that it gets the same code.
        HWY_ALIGN uint32_t rest[hn::MaxLanes(D())] = {};
        HWY_ALIGN uint8_t restOut[hn::MaxLanes(D())];
        const int32_t n = count - i;
        std::memcpy(rest, pixels + i, static_cast<size_t>(n) * 4);
        // The lanes past `n` hold zero pixels, which may well match the rule, so FirstN clears
        // them before they are counted.
        const V v = hn::And(hn::Neg(test(hn::BitCast(d, hn::Load(du, rest)))),
                            hn::VecFromMask(d, hn::FirstN(d, static_cast<size_t>(n))));
        total = hn::Add(total, v);
        hn::Store(hn::DemoteTo(d8, v), d8, restOut);
        // Copies only `n` bytes, so nothing past out + count is written.
        std::memcpy(out + i, restOut, static_cast<size_t>(n));
    }
    return hn::GetLane(hn::SumOfLanes(d, total));
}

// 64 bytes of 0 and 1 as the bits of a word, the first byte lowest.
uint64_t Pack(const uint8_t* bytes) {
    const hn::CappedTag<uint8_t, 64> d8;
    const auto lanes = static_cast<int32_t>(hn::Lanes(d8));
    uint64_t word = 0;
    if (lanes < 8) {
        for (int32_t k = 0; k < 64; ++k) word |= uint64_t{bytes[k]} << k;
        return word;
    }
    uint8_t packed[8] = {};
    for (int32_t k = 0; k < 64; k += lanes)
        hn::StoreMaskBits(d8, hn::Ne(hn::LoadU(d8, bytes + k), hn::Zero(d8)), packed + k / 8);
    // Putting the word together by shifts gives the same bit order on machines of either byte
    // order.
    for (int k = 0; k < 8; ++k) word |= uint64_t{packed[k]} << (8 * k);
    return word;
}

// Whether each vector's mask bits store as whole bytes of a word.
bool MaskBitsFillBytes() {
    // With 8 lanes a vector fills one byte exactly; with 4 it would fill half of one, and the next
    // store would overwrite its neighbour's bits.
    const auto lanes = static_cast<int32_t>(hn::Lanes(D()));
    return kLittleEndian && lanes % 8 == 0 && lanes <= 64;
}

// Writes one bit per pixel, pixel i at bit i % 64 of word i / 64, and returns the number of
// matches. `count` must be above 0, since the last word is cleared by index; `words` needs room
// for count / 64 rounded up. Bits past `count` end up 0.
struct Bits {
    const uint32_t* pixels;
    int32_t count;
    uint64_t* words;
    template <class Test>
    int32_t operator()(const Test& test) const {
        const D d;
        const hn::RebindToUnsigned<D> du;
        const auto lanes = static_cast<int32_t>(hn::Lanes(d));
        const auto wordCount = static_cast<size_t>((count + 63) / 64);
        if (!MaskBitsFillBytes()) {
            // Through bytes, 64 at a time.
            HWY_ALIGN uint8_t bytes[64];
            for (int32_t at = 0; at < count; at += 64) {
                const int32_t n = std::min(64, count - at);
                // The returned count is dropped, as the popcount at the end covers both ways.
                Each(pixels + at, n, bytes, test);
                // Each writes just `n` bytes; without this, Pack would turn leftovers of the
                // previous block into bits past `count`.
                if (n < 64) std::memset(bytes + n, 0, static_cast<size_t>(64 - n));
                words[at / 64] = Pack(bytes);
            }
        } else {
            // The mask bits of each vector straight into the words' bytes.
            words[wordCount - 1] = 0;
            // Locals: the byte stores could otherwise alias this sink's fields.
            uint8_t* HWY_RESTRICT bytes = reinterpret_cast<uint8_t*>(words);
            const uint32_t* HWY_RESTRICT from = pixels;
            const int32_t n = count;
            const auto bitsOf = [&](int32_t at) { return hn::MaskFromVec(test(hn::BitCast(d, hn::LoadU(du, from + at)))); };
            int32_t i = 0;
            // Handles four vectors a round; `i` stays a multiple of 8, so i / 8 is always an exact
            // byte position.
            for (; i + 4 * lanes <= n; i += 4 * lanes) {
                // The lines 8 KB on asked for early: the work per line is
                // enough that waiting for each stalls, prefetcher or not.
                for (int32_t k = 0; k < 4 * lanes; k += kPixelsPerLine) hwy::Prefetch(from + i + k + kPrefetchPixels);
                hn::StoreMaskBits(d, bitsOf(i), bytes + i / 8);
                hn::StoreMaskBits(d, bitsOf(i + lanes), bytes + (i + lanes) / 8);
                hn::StoreMaskBits(d, bitsOf(i + 2 * lanes), bytes + (i + 2 * lanes) / 8);
                hn::StoreMaskBits(d, bitsOf(i + 3 * lanes), bytes + (i + 3 * lanes) / 8);
            }
            for (; i + lanes <= n; i += lanes) hn::StoreMaskBits(d, bitsOf(i), bytes + i / 8);
            if (i < count) {
                HWY_ALIGN uint32_t rest[hn::MaxLanes(D())] = {};
                uint8_t restBits[hn::MaxLanes(D()) / 8 + 8] = {};
                const int32_t n = count - i;
                std::memcpy(rest, pixels + i, static_cast<size_t>(n) * 4);
                const M m = hn::And(hn::MaskFromVec(test(hn::BitCast(d, hn::Load(du, rest)))),
                                    hn::FirstN(d, static_cast<size_t>(n)));
                hn::StoreMaskBits(d, m, restBits);
                // Only the bytes needed are copied. For count 70 and 8 lanes, i is 64 and n is 6,
                // so one byte goes to bytes[8]; the other seven of the second word keep the 0 set
                // at the start.
                std::memcpy(bytes + i / 8, restBits, static_cast<size_t>(n + 7) / 8);
            }
        }
        int32_t total = 0;
        // Counts whole words, which is right only because the bits past `count` are 0.
        for (size_t w = 0; w < wordCount; ++w) total += __builtin_popcountll(words[w]);
        return total;
    }
};

// Bytes of 0 and 1 for the first `count` bits of `words`.
void BytesFromBits(const uint64_t* words, int32_t count, uint8_t* HWY_RESTRICT out) {
    const hn::ScalableTag<uint8_t> d8;
    const auto lanes = static_cast<int32_t>(hn::Lanes(d8));
    const auto* bits = reinterpret_cast<const uint8_t*>(words);
    const auto one = hn::Set(d8, 1);
    int32_t i = 0;
    if (kLittleEndian && lanes % 8 == 0)
        for (; i + lanes <= count; i += lanes) hn::StoreU(hn::IfThenElseZero(hn::LoadMaskBits(d8, bits + i / 8), one), d8, out + i);
    // Takes the remainder, or everything where the vector loop does not apply; shifting whole
    // words does not depend on byte order.
    for (; i < count; ++i) out[i] = static_cast<uint8_t>(words[i / 64] >> (i % 64) & 1);
}

struct Bytes {
    const uint32_t* pixels;
    int32_t count;
    uint8_t* out;
    template <class Test>
    int32_t operator()(const Test& test) const {
        if (!MaskBitsFillBytes()) return Each(pixels, count, out, test);
        // Where the mask bits store straight into words, through the bits of
        // a stretch at a time: cheaper than narrowing each vector to bytes.
        constexpr int32_t kStretch = 2048;
        HWY_ALIGN uint64_t words[kStretch / 64];
        int32_t total = 0;
        // The stretch is a multiple of 64, so each one starts at bit 0 of `words` and the buffer
        // can be reused. A count of 5000 goes as 2048, 2048 and 904.
        for (int32_t at = 0; at < count; at += kStretch) {
            const int32_t n = std::min(kStretch, count - at);
            total += Bits{pixels + at, n, words}(test);
            BytesFromBits(words, n, out + at);
        }
        return total;
    }
};

// Runs `sink` with the test of `rule`.
template <class Sink>
int32_t Dispatch(const RunRule& rule, const Sink& sink) {
    const D d;
    const auto set = [&](int32_t v) { return hn::Set(d, v); };
    const auto flag = [&](bool v) { return set(v ? -1 : 0); };
    switch (rule.kind) {
    case RunRule::Kind::SameColour:
        return sink(SameColour{set(static_cast<int32_t>(rule.colour & 0xFFFFFFu))});
    case RunRule::Kind::OtherColour:
        return sink(Opposite<SameColour>{{set(static_cast<int32_t>(rule.colour & 0xFFFFFFu))}});
    case RunRule::Kind::ChannelsWithin:
    case RunRule::Kind::ChannelsBeyond: {
        ChannelsWithin within;
        for (int c = 0; c < 3; ++c) {
            within.below[c] = set(rule.low[c] - 1);
            within.above[c] = set(rule.high[c] + 1);
        }
        if (rule.kind == RunRule::Kind::ChannelsWithin) return sink(within);
        return sink(Opposite<ChannelsWithin>{within});
    }
    case RunRule::Kind::SumBeyond: {
#if HWY_TARGET == HWY_SCALAR
        return sink(SumBeyond{set(rule.red), set(rule.green), set(rule.blue), set(rule.most)});
#else
        // A reference channel beyond 0..255 adds its distance from the
        // range to every pixel's difference: that comes off `most`.
        const int32_t channels[3] = {rule.red, rule.green, rule.blue};
        uint32_t reference = 0;
        int64_t beyond = 0;
        for (const int32_t c : channels) {
            const int32_t within = std::clamp(c, 0, 255);
            // Summed in 64 bits, so extreme references cannot overflow. For red 300 the channel is
            // held at 255 and 45 goes to `beyond`; with `most` 50 the limit becomes 5, and a pixel
            // with red 250 differs by 5 instead of 50, the same verdict.
            beyond += std::abs(int64_t{c} - within);
            reference = reference << 8 | static_cast<uint32_t>(within);
        }
        const SumBeyond::D8 d8;
        return sink(SumBeyond{hn::BitCast(d8, set(static_cast<int32_t>(reference | 0xFF000000u))),
                              hn::BitCast(d8, set(static_cast<int32_t>(reference))),
                              set(static_cast<int32_t>(std::clamp<int64_t>(int64_t{rule.most} - beyond, -1, 765)))});
#endif
    }
    case RunRule::Kind::RedAtMost: return sink(RedAtMost{set(rule.high[0] + 1)});
    case RunRule::Kind::HsbWithin: {
        HsbWithin hsb;
        hsb.brightBelow = set(rule.brightFrom - 1);
        hsb.brightAbove = set(rule.brightTo + 1);
        hsb.satLowNum = set(rule.saturationLow.num);
        hsb.satLowDen = set(rule.saturationLow.den);
        hsb.satHighNum = set(rule.saturationHigh.num);
        hsb.satHighDen = set(rule.saturationHigh.den);
        for (int c = 0; c < 3; ++c) {
            hsb.hueLowNum[c] = set(rule.hueLow[c].num);
            hsb.hueLowDen[c] = set(rule.hueLow[c].den);
            hsb.hueHighNum[c] = set(rule.hueHigh[c].num);
            hsb.hueHighDen[c] = set(rule.hueHigh[c].den);
        }
        hsb.greyAgrees = flag(rule.greyHueAgrees);
        hsb.blackAgrees = flag(rule.noSaturationAgrees);
        return sink(hsb);
    }
    case RunRule::Kind::Always: return sink([&](V) { return set(-1); });
    case RunRule::Kind::Never: break;
    }
    // Reached for Never and for any kind without a case; the sink still runs, so the output is
    // filled with zeros.
    return sink([&](V) { return hn::Zero(d); });
}

}  // namespace

int32_t VerdictBytes(const RunRule& rule, const uint32_t* pixels, int32_t count, uint8_t* verdicts) {
    return Dispatch(rule, Bytes{pixels, count, verdicts});
}

int32_t VerdictBits(const RunRule& rule, const uint32_t* pixels, int32_t count, uint64_t* bits) {
    return Dispatch(rule, Bits{pixels, count, bits});
}

}  // namespace HWY_NAMESPACE
}  // namespace pq
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pq {

// Builds the table of per-target versions that HWY_DYNAMIC_DISPATCH picks from. It sits under
// HWY_ONCE because the table and the functions below must be defined a single time.
HWY_EXPORT(VerdictBytes);
HWY_EXPORT(VerdictBits);

int32_t RunVerdicts(const RunRule& rule, const uint32_t* pixels, int32_t count, uint8_t* verdicts) {
    // Returns without touching `verdicts`.
    if (count <= 0) return 0;
    return HWY_DYNAMIC_DISPATCH(VerdictBytes)(rule, pixels, count, verdicts);
}

int32_t RunVerdictBits(const RunRule& rule, const uint32_t* pixels, int32_t count, uint64_t* bits) {
    // Keeps an empty run from the bit sink, which would otherwise clear the word before `bits`.
    if (count <= 0) return 0;
    return HWY_DYNAMIC_DISPATCH(VerdictBits)(rule, pixels, count, bits);
}

}  // namespace pq
#endif
