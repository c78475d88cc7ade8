// New memory filled with a chosen byte while a piece of work runs: a
// reader that shows memory it never wrote gives two different pictures of
// one file under two fills.
#pragma once

#include "platform/picture/loader.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime calls these on every allocation and release.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#else
#include <malloc.h>
#endif

namespace pq::test {

// While it lives, every block of memory asked for is filled with `byte`
// before its owner sees it (but for calloc's, which stay zero). Under the
// sanitizer, blocks up to 32 kB: larger ones are mapped afresh, zero, and
// calloc clears only the smaller ones after this fill. Elsewhere, glibc
// fills every block with `byte` ^ 0xFF.
class NewMemoryFill {
public:
    explicit NewMemoryFill(unsigned char byte) {
#if defined(__SANITIZE_ADDRESS__)
        static const int installed = __sanitizer_install_malloc_and_free_hooks(
            [](const volatile void* block, size_t size) {
                const int with = fill_.load();
                if (with >= 0 && block != nullptr && size <= kLargest)
                    std::memset(const_cast<void*>(block), with, size);
            },
            [](const volatile void*) {});
        EXPECT_NE(installed, 0);
        fill_ = byte;
#else
        mallopt(M_PERTURB, byte);
#endif
    }
    ~NewMemoryFill() {
#if defined(__SANITIZE_ADDRESS__)
        fill_ = -1;
#else
        mallopt(M_PERTURB, 0);
#endif
    }
    NewMemoryFill(const NewMemoryFill&) = delete;
    NewMemoryFill& operator=(const NewMemoryFill&) = delete;

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr size_t kLargest = size_t{32} << 10;
    static inline std::atomic<int> fill_{-1};
#endif
};

// `path` loaded twice, new memory filled with 0x00 for the first load and
// with 0xA5 for the second: the two pictures must be the same. The first.
inline PictureLoad LoadedTheSameUnderTwoFills(const QString& path) {
    std::array<PictureLoad, 2> loads;
    for (size_t k = 0; k < loads.size(); ++k) {
        const NewMemoryFill fill(k == 0 ? 0x00 : 0xA5);
        loads[k] = LoadPictureFile(path);
    }
    EXPECT_EQ(bool(loads[0].picture), bool(loads[1].picture));
    if (loads[0].picture && loads[1].picture) {
        EXPECT_EQ(loads[0].picture->image(), loads[1].picture->image());
    }
    return loads[0];
}

}  // namespace pq::test
