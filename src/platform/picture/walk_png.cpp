#include "platform/picture/walk.h"

namespace pq::walk {

// PNG, MNG and JNG (or a PNG held from `begin` to `end` inside an icon
// file): a walk over the chunk headers, each chunk's data checked against
// the rest of the file (its check sum may be missing at the very end, as
// Qt's reader allows). A PNG's compressed data gives at most 1032 bytes for
// each byte held.
void WalkChunks(FileBytes& file, qint64 begin, qint64 end, FileLayout& layout) {
    const QByteArray signature = file.read(begin, 8);
    const bool png = IsPngSignature(signature);
    layout.known = true;
    const QByteArray last = signature.startsWith("\x8AMNG") ? "MEND" : "IEND";
    quint32 width = 0, height = 0;
    QByteArray header;  // a PNG's
    qint64 compressed = 0;
    bool exif = false;  // the first eXIf chunk counts
    qint64 at = begin + 8;
    while (at + 8 <= end) {
        const QByteArray head = file.read(at, 8);
        if (head.size() < 8) break;
        const quint32 length = Be32(head, 0);
        const QByteArray type = head.mid(4);
        const qint64 held = end - (at + 8);
        if (length > 0x7FFFFFFFu || qint64(length) > held) {
            layout.fault = ClaimText(type, length, held);
            return;
        }
        if (png && type == "IHDR" && length >= 13 && header.isEmpty()) header = file.read(at + 8, 13);
        if (png && type == "IDAT") compressed += length;
        if (png && type == "eXIf" && !exif) {
            exif = true;
            layout.orientation = ExifOrientation(file.read(at + 8, length));
        }
        if (!png && (type == "MHDR" || type == "IHDR" || type == "JHDR" || type == "BASI") && length >= 8) {
            const QByteArray sides = file.read(at + 8, 8);
            if (sides.size() < 8) break;
            width = std::max(width, Be32(sides, 0));
            height = std::max(height, Be32(sides, 4));
        }
        if (type == last) break;
        at += 8 + qint64(length) + 4;  // past the data and its check sum
    }
    if (width != 0 && height != 0)
        layout.declared = QSize(int(std::min<quint32>(width, INT_MAX)), int(std::min<quint32>(height, INT_MAX)));
    if (header.size() == 13) {
        static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
        const int colourType = quint8(header[9]);
        const int channels = colourType < 7 ? kChannels[colourType] : 0;
        if (channels == 0) return;
        const qint64 rowBytes = 1 + (qint64(Be32(header, 0)) * channels * quint8(header[8]) + 7) / 8;
        CountRows(layout, Be32(header, 0), Be32(header, 4), rowBytes, Times(compressed, 1032));
    }
}

// A picture held inside an icon file, from `begin` to `end`: a PNG is
// walked as a PNG file is; one whose data cannot fill a quarter of its
// picture is refused. True when it is refused.
bool RefusedHeldPng(FileBytes& file, qint64 begin, qint64 end, FileLayout& layout, bool first) {
    if (!IsPngSignature(file.read(begin, 8))) return false;
    FileLayout held;
    WalkChunks(file, begin, end, held);
    if (!held.fault.isEmpty()) {
        layout.fault = held.fault;
        return true;
    }
    if (FallsShort(held) && held.fillable * 4 < qint64(held.extent.width()) * held.extent.height()) {
        layout.fault = ShortfallText(held);
        return true;
    }
    if (first) {
        layout.extent = held.extent;
        layout.fillable = held.fillable;
    }
    return false;
}

}  // namespace pq::walk
