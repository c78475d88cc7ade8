#include "platform/picture/walk.h"

#include <QList>

#include <cctype>
#include <cstring>

namespace pq::walk {

// XBM: its width and height as Qt's reader takes them: the first line that
// starts with '#' and the line after it, each "#define", a name (maybe
// none), then the number; then the bytes of its rows, each written as
// "0x..".
void WalkXbm(FileBytes& file, FileLayout& layout) {
    const QByteArray h = file.read(0, 4096);
    qsizetype at = 0;
    const auto nextLine = [&]() -> QByteArray {
        const qsizetype end = h.indexOf('\n', at);
        if (end < 0) return {};
        const QByteArray line = h.mid(at, end - at);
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
        skip([](uchar c) { return std::isalnum(c) != 0 || c == '_' || c == '.'; });
        bool ok = false;
        const qint64 n = line.mid(k).trimmed().toLongLong(&ok);
        return ok ? n : -1;
    };
    QByteArray first = nextLine();
    while (!first.isEmpty() && first[0] != '#') first = nextLine();
    const qint64 width = define(first), height = define(nextLine());
    const qsizetype rows = at;
    if (width <= 0 || height <= 0) return;
    const qint64 needed = Times((width + 7) / 8, height);
    qint64 bytes = 0;
    char previous = 0;
    file.scan(rows, file.size(), [&](const char* data, qint64 count, qint64) {
        for (const char mark : {'x', 'X'})
            for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, mark, size_t(data + count - p))));
                 ++p)
                if ((p > data ? p[-1] : previous) == '0') ++bytes;
        previous = data[count - 1];
        return bytes < needed;
    });
    CountRows(layout, width, height, (width + 7) / 8, bytes);
}

// XPM: the first string holds the width, the height, the number of colours
// and the characters a pixel takes; every pixel of the rows after it is
// written with that many characters, so the file's rest bounds the pixels.
void WalkXpm(FileBytes& file, FileLayout& layout) {
    const QByteArray h = file.read(0, 4096);
    const qsizetype open = h.indexOf('"');
    const qsizetype close = open < 0 ? -1 : h.indexOf('"', open + 1);
    if (close < 0) return;
    const QList<QByteArray> fields = h.mid(open + 1, close - open - 1).simplified().split(' ');
    if (fields.size() < 4) return;
    bool ok[3] = {};
    const qint64 width = fields[0].toLongLong(&ok[0]), height = fields[1].toLongLong(&ok[1]);
    const qint64 perPixel = fields[3].toLongLong(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2] || perPixel <= 0) return;
    CountValues(layout, width, height, (file.size() - close - 1) / perPixel);
}

}  // namespace pq::walk
