// The largest block of memory a piece of work asks for, as the sanitizer
// sees it: a test of a loader's cost counts what it sets aside.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime calls these on every allocation and release.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace pq::test {

// The largest single block of memory asked for while `run` runs, where the
// sanitizer tells (0 elsewhere).
inline size_t LargestAllocationWhile(const std::function<void()>& run) {
#if defined(__SANITIZE_ADDRESS__)
    static std::atomic<size_t> largest{0};
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t size) {
            size_t seen = largest.load();
            while (size > seen && !largest.compare_exchange_weak(seen, size)) {
            }
        },
        [](const volatile void*) {});
    EXPECT_NE(installed, 0);
    largest = 0;
    run();
    return largest;
#else
    run();
    return 0;
#endif
}

}  // namespace pq::test
