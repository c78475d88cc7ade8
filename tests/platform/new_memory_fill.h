// New memory filled with a chosen byte while a piece of work runs: a
// reader that shows memory it never wrote gives two different pictures of
// one file under two fills.
#pragma once

#include "platform/picture/loader.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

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
        mallopt(M_PERTURB, StartFill());
#endif
    }
    NewMemoryFill(const NewMemoryFill&) = delete;
    NewMemoryFill& operator=(const NewMemoryFill&) = delete;

private:
#if !defined(__SANITIZE_ADDRESS__)
    // The fill the process was started with (MALLOC_PERTURB_), put back
    // after this one.
    static int StartFill() {
        static const int start = [] {
            const char* given = std::getenv("MALLOC_PERTURB_");
            return given != nullptr ? std::atoi(given) : 0;
        }();
        return start;
    }
#endif
#if defined(__SANITIZE_ADDRESS__)
    static constexpr size_t kLargest = size_t{32} << 10;
    static inline std::atomic<int> fill_{-1};
#endif
};

// Where two pictures of one size first differ, in words, for a failure's
// message.
inline std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return "their sizes or forms differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first at (%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .toStdString();
    return "in bytes no pixel shows";
}

// `path` loaded twice, new memory filled with 0x00 for the first load and
// with 0xA5 for the second: the two loads must tell the same (a picture or
// the same reason, the same damage) and the two pictures be the same. The
// first.
inline PictureLoad LoadedTheSameUnderTwoFills(const QString& path) {
    std::array<PictureLoad, 2> loads;
    for (size_t k = 0; k < loads.size(); ++k) {
        const NewMemoryFill fill(k == 0 ? 0x00 : 0xA5);
        loads[k] = LoadPictureFile(path);
    }
    EXPECT_EQ(bool(loads[0].picture), bool(loads[1].picture));
    EXPECT_EQ(loads[0].error, loads[1].error);
    EXPECT_EQ(loads[0].damaged, loads[1].damaged);
    if (loads[0].picture && loads[1].picture) {
        const QImage& a = loads[0].picture->image();
        const QImage& b = loads[1].picture->image();
        EXPECT_TRUE(a == b) << FirstDifference(a, b);
    }
    return loads[0];
}

}  // namespace pq::test
