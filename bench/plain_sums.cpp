// Compiled once for each instruction set Highway targets; the first call
// picks the best one the machine has.
#include "plain_sums.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "plain_sums.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace pq_bench {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Four vectors a step, each summed in groups of eight bytes into 64-bit
// lanes, so the loop runs at the speed memory hands the bytes over.
uint64_t ByteSum(const unsigned char* HWY_RESTRICT bytes, size_t n) {
    const hn::ScalableTag<uint8_t> d8;
    const hn::Repartition<uint64_t, decltype(d8)> d64;
    const size_t lanes = hn::Lanes(d8);
    auto s0 = hn::Zero(d64), s1 = hn::Zero(d64), s2 = hn::Zero(d64), s3 = hn::Zero(d64);
    size_t i = 0;
    for (; i + 4 * lanes <= n; i += 4 * lanes) {
        s0 = hn::Add(s0, hn::SumsOf8(hn::LoadU(d8, bytes + i)));
        s1 = hn::Add(s1, hn::SumsOf8(hn::LoadU(d8, bytes + i + lanes)));
        s2 = hn::Add(s2, hn::SumsOf8(hn::LoadU(d8, bytes + i + 2 * lanes)));
        s3 = hn::Add(s3, hn::SumsOf8(hn::LoadU(d8, bytes + i + 3 * lanes)));
    }
    for (; i + lanes <= n; i += lanes) s0 = hn::Add(s0, hn::SumsOf8(hn::LoadU(d8, bytes + i)));
    uint64_t sum = hn::GetLane(hn::SumOfLanes(d64, hn::Add(hn::Add(s0, s1), hn::Add(s2, s3))));
    for (; i < n; ++i) sum += bytes[i];
    return sum;
}

}  // namespace HWY_NAMESPACE
}  // namespace pq_bench
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pq_bench {
HWY_EXPORT(ByteSum);
}  // namespace pq_bench

uint64_t PlainByteSum(const unsigned char* bytes, size_t n) { return HWY_DYNAMIC_DISPATCH(pq_bench::ByteSum)(bytes, n); }
#endif
