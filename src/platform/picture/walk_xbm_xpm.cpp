#include "platform/picture/walk.h"
#include "platform/picture/xbm_header.h"

#include <QList>

#include <cctype>
#include <cstring>

namespace pq::walk {

// XBM: its header (xbm_header.h), then the values of its rows, each
// written "0x..": bytes, or X10's 16-bit words, whole ones to a row.
void WalkXbm(FileBytes& file, FileLayout& layout) {
    const std::optional<XbmHeader> h = ParseXbmHeader(file.read(0, 4096));
    if (!h) return;
    layout.xbm = h;
    layout.form.samples = SampleLayout::Bits;
    layout.form.depth = 1;
    const qint64 needed = Times(h->rowValues(), h->height);
    qint64 values = 0;
    char previous = 0;
    file.scan(h->dataAt, file.size(), [&](const char* data, qint64 count, qint64) {
        for (const char mark : {'x', 'X'})
            for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, mark, size_t(data + count - p))));
                 ++p)
                if ((p > data ? p[-1] : previous) == '0') ++values;
        previous = data[count - 1];
        return values < needed;
    });
    CountRows(layout, h->width, h->height, h->rowValues(), values);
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
