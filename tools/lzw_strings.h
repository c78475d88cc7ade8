// The string table walk of an LZW coder, shared by the GIF and TIFF
// writers of the tests and the image fuzzing's seeds: each writes its own
// codes (their widths, bit order, clear and end codes).
#pragma once

#include <QByteArray>

#include <map>
#include <utility>

namespace pq::lzw {

// Walks `symbols` as an LZW coder does: `code(c)` is called with the code
// of each longest string the table holds, in order, and `entry()` after
// each such code but the last, for the string one symbol longer: the code
// of its new entry, or -1 where the table starts afresh instead.
template <typename Code, typename Entry>
void Strings(const QByteArray& symbols, Code code, Entry entry) {
    std::map<std::pair<int, int>, int> table;
    int prefix = -1;
    for (const char symbol : symbols) {
        const int c = quint8(symbol);
        if (prefix < 0) {
            prefix = c;
            continue;
        }
        if (const auto found = table.find({prefix, c}); found != table.end()) {
            prefix = found->second;
            continue;
        }
        code(prefix);
        if (const int next = entry(); next >= 0) table[{prefix, c}] = next;
        else table.clear();
        prefix = c;
    }
    if (prefix >= 0) code(prefix);
}

}  // namespace pq::lzw
