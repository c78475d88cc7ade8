// Compiled once for each instruction set Highway targets; the first call
// picks the best one the machine has.
#include "digitizer/engine/bit_mirror.h"

#include <cstddef>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "digitizer/engine/bit_mirror.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace pq {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;
// At most 8 words to a vector, so that a block holds whole vectors.
using D = hn::CappedTag<uint64_t, 8>;

// One pass: in each 2J x 2J block the J x J blocks swapped across the
// anti-diagonal, word k against word k + J. Where both lie in one vector,
// the partner lanes are brought together by a lane permutation.
template <int J>
HWY_INLINE void MirrorPass(uint64_t* HWY_RESTRICT a, uint64_t mask) {
    const D d;
    const auto lanes = static_cast<int>(hn::Lanes(d));
    const auto m = hn::Set(d, mask);
    if (J >= lanes) {
        for (int base = 0; base < 64; base += 2 * J)
            for (int k = base; k < base + J; k += lanes) {
                const auto x = hn::LoadU(d, a + k), y = hn::LoadU(d, a + k + J);
                const auto t = hn::And(hn::Xor(x, hn::ShiftRight<J>(y)), m);
                hn::StoreU(hn::Xor(x, t), d, a + k);
                hn::StoreU(hn::Xor(y, hn::ShiftLeft<J>(t)), d, a + k + J);
            }
        return;
    }
    const hn::RebindToSigned<D> di;
    const auto lane = hn::Iota(di, 0);
    const auto partner = hn::IndicesFromVec(d, hn::Xor(lane, hn::Set(di, J)));
    const auto first = hn::RebindMask(d, hn::Eq(hn::And(lane, hn::Set(di, J)), hn::Zero(di)));
    for (int k = 0; k < 64; k += lanes) {
        const auto x = hn::LoadU(d, a + k);
        // t on the first lane of each pair, 0 on its partner.
        const auto t = hn::IfThenElseZero(first, hn::And(hn::Xor(x, hn::ShiftRight<J>(hn::TableLookupLanes(x, partner))), m));
        hn::StoreU(hn::Xor(x, hn::Or(t, hn::ShiftLeft<J>(hn::TableLookupLanes(t, partner)))), d, a + k);
    }
}

}  // namespace

void MirrorBlocks(uint64_t* words, int32_t blocks) {
    for (int32_t b = 0; b < blocks; ++b) {
        uint64_t* HWY_RESTRICT a = words + static_cast<size_t>(b) * 64;
        MirrorPass<32>(a, 0x00000000FFFFFFFFULL);
        MirrorPass<16>(a, 0x0000FFFF0000FFFFULL);
        MirrorPass<8>(a, 0x00FF00FF00FF00FFULL);
        MirrorPass<4>(a, 0x0F0F0F0F0F0F0F0FULL);
        MirrorPass<2>(a, 0x3333333333333333ULL);
        MirrorPass<1>(a, 0x5555555555555555ULL);
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace pq
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pq {

HWY_EXPORT(MirrorBlocks);

void MirrorBitBlocks(uint64_t* words, int32_t blocks) { HWY_DYNAMIC_DISPATCH(MirrorBlocks)(words, blocks); }

}  // namespace pq
#endif
