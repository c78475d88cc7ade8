// The limit every benchmark is measured against: one plain read of the same
// data, in the same run: every pixel of the same picture, the pixels of the
// same boxes, or the bytes of the same file.
#pragma once

#include "plain_sums.h"
#include "platform/picture/picture.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

inline int64_t PictureBytes(const pq::Picture& picture) { return int64_t(picture.width()) * picture.height() * 4; }

inline void PlainPass(benchmark::State& state, const pq::Picture& picture) {
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const uint32_t* line = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x) sum += line[x];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * PictureBytes(picture));
}

// One plain read of the pixels of boxes (edges included), box after box,
// row after row: the limit of a pass over the same boxes.
template <class Box>
uint64_t PlainBoxesSum(const pq::Picture& picture, const std::vector<Box>& boxes) {
    uint64_t sum = 0;
    for (const Box& b : boxes)
        for (int y = b.top; y <= b.bottom; ++y) {
            const uint32_t* line = picture.scanLine(y);
            for (int x = b.left; x <= b.right; ++x) sum += line[x];
        }
    return sum;
}

// One plain read of a file's bytes from disk (or the page cache), a block at
// a time into the same buffer; `block` sees each block in turn. Returns the
// bytes read, or -1 when the file cannot be opened.
template <class Block>
int64_t PlainFileRead(const QString& path, Block&& block) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    static thread_local std::vector<char> buffer(size_t{1} << 20);
    int64_t total = 0;
    for (;;) {
        const qint64 n = file.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (n <= 0) break;
        block(buffer.data(), static_cast<size_t>(n));
        total += n;
    }
    return total;
}

// A file's bytes read once and summed. The sum is one call a block to a loop
// compiled on its own (plain_sums.h): written here, it ran a byte at a time
// or vectorised as the compiler chose to inline it into each benchmark.
inline uint64_t PlainFileSum(const QString& path) {
    uint64_t sum = 0;
    PlainFileRead(path, [&sum](const char* bytes, size_t n) {
        sum += PlainByteSum(reinterpret_cast<const unsigned char*>(bytes), n);
    });
    return sum;
}

// A file's bytes read once and its line ends counted: CR, LF and CR LF each
// end one line.
inline int64_t PlainLineEnds(const QString& path) {
    int64_t ends = 0;
    bool lastWasCr = false;
    PlainFileRead(path, [&](const char* b, size_t n) {
        if (n == 0) return;
        if (lastWasCr && b[0] == '\n') --ends;  // the LF of a CR LF split between blocks
        int64_t here = 0;
        for (size_t i = 0; i + 1 < n; ++i) here += (b[i] == '\n') | ((b[i] == '\r') & (b[i + 1] != '\n'));
        ends += here + (b[n - 1] == '\n' || b[n - 1] == '\r');
        lastWasCr = b[n - 1] == '\r';
    });
    return ends;
}
