// The plain pass's inner loop, compiled once in a file of its own and called
// through Highway's dispatch: the same vector code whatever the benchmark
// around it, so that how the compiler inlines or vectorises the code that
// calls it never changes what a baseline measures.
#pragma once

#include <cstddef>
#include <cstdint>

// The sum of `n` bytes from `bytes`, on the widest vectors the machine has.
uint64_t PlainByteSum(const unsigned char* bytes, size_t n);
