// Feeds arbitrary LZW codes to both of the program's decoders of a GIF
// picture's codes: the walk's count of the pixels they give (WalkGif) and
// the reader's decoding of them (ReadGif, the index path), and checks each
// against a plain decoder written here, a code at a time by the rules every
// GIF decoder keeps: the codes widen as the table grows to their width,
// never past 12 bits; a full table adds no entry until a clear; the code
// after the last entry stands for the string before and its own first
// index; the codes end at an end code, at a code not in the table, or with
// the data (a code the data cuts gives nothing). The walk's count and the
// reader's indices must be the plain decoder's: a difference is a finding,
// as a crash is.
//
// The input: its first byte picks the code size (1 to 11), the next three
// the most pixels the picture takes (up to 2^20: a million pixels hold
// several full tables at every code size, and larger pictures only make
// each run slower), the rest is the data (its sub-blocks'
// bytes gathered). Inputs of up to 64 kB (scripts/test): at code size 11
// the first full table takes 3070 bytes of codes, and a deferred clear or
// a second table as much again. Its seeds (corpus_gif_codes) run to 54 kB,
// and an 8-second run tries inputs of up to 64 kB (64594 bytes in the runs
// measured; the length control off, scripts/test).
#include "platform/picture/gif_reader.h"
#include "platform/picture/walk.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

// The indices the codes decode to, at most `most` of them, a code at a time.
std::vector<uint8_t> PlainDecode(std::span<const uint8_t> data, int codeSize, int64_t most) {
    constexpr int kTable = 4096;
    const int clear = 1 << codeSize, end = clear + 1;
    std::array<int, kTable> prefix{};
    std::array<uint8_t, kTable> suffix{};
    std::array<uint8_t, kTable> firstOf{};
    std::array<int, kTable> length{};
    for (int c = 0; c < clear; ++c) {
        suffix[size_t(c)] = uint8_t(c);
        firstOf[size_t(c)] = uint8_t(c);
        prefix[size_t(c)] = -1;
        length[size_t(c)] = 1;
    }
    int next = clear + 2, width = codeSize + 1, previous = -1;
    std::vector<uint8_t> out;
    // The string of `code`, written from its last index back to its first,
    // as far as `most` lets it.
    const auto put = [&](int code) {
        const int64_t at = int64_t(out.size());
        out.resize(size_t(std::min<int64_t>(most, at + length[size_t(code)])));
        int64_t k = at + length[size_t(code)] - 1;
        for (int c = code; c >= 0; c = prefix[size_t(c)], --k)
            if (k < int64_t(out.size())) out[size_t(k)] = suffix[size_t(c)];
    };
    const uint64_t bits = uint64_t(data.size()) * 8;
    uint64_t at = 0;
    while (at + uint64_t(width) <= bits && int64_t(out.size()) < most) {
        // The code's bits from the (up to) three bytes it spans.
        uint32_t word = 0;
        for (uint64_t byte = at >> 3, k = 0; k < 3 && byte + k < data.size(); ++k) word |= uint32_t(data[size_t(byte + k)]) << (8 * k);
        const int code = int((word >> (at & 7)) & ((1u << width) - 1));
        at += uint64_t(width);
        if (code == clear) {
            next = clear + 2;
            width = codeSize + 1;
            previous = -1;
            continue;
        }
        if (code == end) break;
        if (previous < 0) {
            if (code >= clear) break;  // no string yet for a code past the roots
            put(code);
            previous = code;
            continue;
        }
        const bool known = code < next && (code < clear || code >= clear + 2);
        const bool last = code == next && next < kTable;
        if (!known && !last) break;
        if (next < kTable) {
            prefix[size_t(next)] = previous;
            suffix[size_t(next)] = firstOf[size_t(known ? code : previous)];
            firstOf[size_t(next)] = firstOf[size_t(previous)];
            length[size_t(next)] = length[size_t(previous)] + 1;
            ++next;
            if (next >= 1 << width && width < 12) ++width;
        }
        put(code);
        previous = code;
    }
    return out;
}

void Finding(const char* what, int codeSize, int64_t most, size_t expected, size_t got) {
    std::fprintf(stderr, "GIF codes of code size %d, at most %lld pixels: %s (%zu pixels, the plain decoder's %zu)\n",
                 codeSize, static_cast<long long>(most), what, got, expected);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 4) return 0;
    const int codeSize = 1 + input[0] % 11;
    const std::span<const uint8_t> data(input + 4, size - 4);
    // As ReadGif bounds the indices it sets aside: no more than the codes
    // the data holds can give.
    const int64_t picked = 1 + ((int64_t(input[1]) | int64_t(input[2]) << 8 | int64_t(input[3]) << 16) & 0xFFFFF);
    const int64_t most = std::min<int64_t>(picked, pq::walk::LzwPixels(qint64(data.size()) * 8 / (codeSize + 1)));
    const std::vector<uint8_t> plain = PlainDecode(data, codeSize, most);
    const qint64 counted = pq::walk::GifCodesGive(data, codeSize, most);
    if (size_t(counted) != plain.size()) Finding("the walk's count differs", codeSize, most, plain.size(), size_t(counted));
    const std::vector<uchar> decoded = pq::GifIndicesOf(data, codeSize, most);
    if (decoded.size() != plain.size()) Finding("the reader's count differs", codeSize, most, plain.size(), decoded.size());
    if (!std::equal(decoded.begin(), decoded.end(), plain.begin())) Finding("the reader's indices differ", codeSize, most, plain.size(), decoded.size());
    return 0;
}
