// The string table walk of an LZW coder, shared by the GIF and TIFF
// writers of the tests and the image fuzzing's seeds: each writes its own
// codes (their widths, bit order, clear and end codes).
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace pq::lzw {

// What `entry()` answers where it makes no entry: the table starts afresh
// (the coder has written its clear code), or it stays as it is, full, and
// the coder goes on with the strings it holds.
constexpr int kStartAfresh = -1;
constexpr int kKeepTable = -2;

// Walks `symbols` (bytes) as an LZW coder does: `code(c)` is called with the
// code of each longest string the table holds, in order, and `entry()`
// after each such code but the last, for the string one symbol longer: the
// code of its new entry (below 4096), or kStartAfresh or kKeepTable.
template <typename Code, typename Entry>
void Strings(const QByteArray& symbols, Code code, Entry entry) {
    // The code of each string the table holds, by its prefix's code and its
    // last symbol (0: none), and the places made since the last clear, so
    // that a clear forgets only those.
    std::vector<std::uint16_t> table(size_t(4096) << 8, 0);
    std::vector<size_t> made;
    int prefix = -1;
    for (const char symbol : symbols) {
        const int c = quint8(symbol);
        if (prefix < 0) {
            prefix = c;
            continue;
        }
        const size_t at = size_t(prefix) << 8 | size_t(c);
        if (table[at] != 0) {
            prefix = table[at];
            continue;
        }
        code(prefix);
        if (const int next = entry(); next >= 0) {
            table[at] = std::uint16_t(next);
            made.push_back(at);
        } else if (next == kStartAfresh) {
            for (const size_t place : made) table[place] = 0;
            made.clear();
        }
        prefix = c;
    }
    if (prefix >= 0) code(prefix);
}

}  // namespace pq::lzw
