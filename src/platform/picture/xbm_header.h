// The header of an XBM file and the values of its bits, as the structure
// walk (walk_xbm_xpm.cpp) and our XBM reader (xbm_reader.h) both read
// them, so that the two agree on what a file cut short holds.
#pragma once

#include <QByteArray>

#include <cctype>
#include <optional>

namespace pq {

// An XBM: a "#define" of its width and one of its height on the line after
// (each a name, any characters but white space, then the number), then an
// array of the bits of its rows, each value written "0x..". X11 writes
// bytes ("char"), X10 16-bit words ("short"); a row takes whole values,
// its first pixel the value's lowest bit, a set bit black.
struct XbmHeader {
    qint64 width = 0;
    qint64 height = 0;
    bool words = false;  // X10's 16-bit values
    qint64 dataAt = 0;   // where its values begin
    int valueBits() const { return words ? 16 : 8; }
    qint64 rowValues() const { return (width + valueBits() - 1) / valueBits(); }
};

// The header held in `head`, a file's first bytes; none where the first
// line that starts with '#' and the next are not the two "#define"s.
inline std::optional<XbmHeader> ParseXbmHeader(const QByteArray& head) {
    qsizetype at = 0;
    const auto nextLine = [&]() -> QByteArray {
        const qsizetype end = head.indexOf('\n', at);
        if (end < 0) return {};
        const QByteArray line = head.mid(at, end - at);
        at = end + 1;
        return line;
    };
    const auto define = [](const QByteArray& line) -> qint64 {
        if (!line.startsWith("#define")) return -1;
        qsizetype k = 7;
        const auto skip = [&](auto&& what) {
            while (k < line.size() && what(uchar(line[k]))) ++k;
        };
        skip([](uchar c) { return std::isspace(c) != 0; });
        // The name, which other readers take with any characters in it
        // (a file's name with a hyphen gives one with a hyphen).
        skip([](uchar c) { return std::isspace(c) == 0; });
        bool ok = false;
        const qint64 n = line.mid(k).trimmed().toLongLong(&ok);
        return ok ? n : -1;
    };
    QByteArray first = nextLine();
    while (!first.isEmpty() && first[0] != '#') first = nextLine();
    XbmHeader h;
    h.width = define(first);
    h.height = define(nextLine());
    if (h.width <= 0 || h.height <= 0) return std::nullopt;
    // The array's declaration tells the width of its values.
    const qsizetype open = head.indexOf('{', at);
    h.words = open >= 0 && head.mid(at, open - at).contains("short");
    h.dataAt = open >= 0 ? open + 1 : at;
    return h;
}

}  // namespace pq
