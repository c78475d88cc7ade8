// The mirrored 64 x 64 bit blocks against the definition, bit by bit, on
// every instruction set this machine runs.
#include "digitizer/engine/bit_mirror.h"
#include "support/program_start_globals.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <hwy/targets.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using BitMirror = test::ProgramStartTest;

TEST_F(BitMirror, EveryBitOnEveryInstructionSet) {
    std::mt19937_64 random(64);
    std::vector<uint64_t> words(3 * 64);
    for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        for (uint64_t& w : words) w = random();
        words[5] = 0, words[64 + 7] = ~uint64_t{0};
        const std::vector<uint64_t> before = words;
        MirrorBitBlocks(words.data(), 3);
        int wrong = 0;
        for (int b = 0; b < 3; ++b)
            for (int i = 0; i < 64; ++i)
                for (int c = 0; c < 64; ++c)
                    wrong += (before[64 * b + i] >> c & 1) != (words[64 * b + 63 - c] >> (63 - i) & 1);
        EXPECT_EQ(wrong, 0) << hwy::TargetName(target);
    }
    hwy::SetSupportedTargetsForTest(0);
}

}  // namespace
}  // namespace pq
