// 64 x 64 bit blocks mirrored across their anti-diagonal, on the widest
// vectors the machine has.
#pragma once

#include <cstdint>

namespace pq {

// Mirrors each of the `blocks` 64-word blocks from `words`: bit c of word i
// goes to bit 63 - i of word 63 - c.
void MirrorBitBlocks(uint64_t* words, int32_t blocks);

}  // namespace pq
