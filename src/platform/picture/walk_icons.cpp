#include "platform/picture/walk.h"

#include <cmath>

namespace pq::walk {

namespace {

// The sides of the picture an ICNS entry of `type` holds: a PNG's own, or
// the sides its type stands for; an invalid size for an entry that holds
// no picture of its own (a mask, the table of contents).
QSize IcnsEntrySides(const QByteArray& type, const QByteArray& data) {
    if (IsPngSignature(data) && data.size() >= 24)
        return QSize(int(std::min<quint32>(Be32(data, 16), INT_MAX)), int(std::min<quint32>(Be32(data, 20), INT_MAX)));
    struct Kind {
        const char* type;
        int width, height;
    };
    static constexpr Kind kKinds[] = {
        {"ICON", 32, 32},   {"ICN#", 32, 32},   {"icm4", 16, 12},  {"icm8", 16, 12},  {"icm#", 16, 12},
        {"ics4", 16, 16},   {"ics8", 16, 16},   {"is32", 16, 16},  {"ics#", 16, 16},  {"icl4", 32, 32},
        {"icl8", 32, 32},   {"il32", 32, 32},   {"ich4", 48, 48},  {"ich8", 48, 48},  {"ih32", 48, 48},
        {"ich#", 48, 48},   {"it32", 128, 128}, {"icp4", 16, 16},  {"icp5", 32, 32},  {"icp6", 64, 64},
        {"ic07", 128, 128}, {"ic08", 256, 256}, {"ic09", 512, 512}, {"ic10", 1024, 1024}, {"ic11", 32, 32},
        {"ic12", 64, 64},   {"ic13", 256, 256}, {"ic14", 512, 512}, {"ic04", 16, 16},  {"ic05", 32, 32},
        {"icsb", 18, 18},   {"icsB", 36, 36},   {"sb24", 24, 24},  {"SB24", 48, 48},
    };
    for (const Kind& kind : kKinds)
        if (type == kind.type) return QSize(kind.width, kind.height);
    return {};
}

// Data that begins as JPEG 2000 does: a JP2 file's signature box, or a
// bare code stream's first two markers.
bool IsJpeg2000(const QByteArray& data) {
    return data.startsWith(QByteArray("\0\0\0\x0CjP  \r\n\x87\n", 12)) || data.startsWith("\xFF\x4F\xFF\x51");
}

// Whether a 32-bit ICNS entry of `length` bytes of data is run-length
// coded as Qt's reader of ICNS takes it: its length is not that of a
// square of 4-byte pixels (nor two such squares, a picture and its mask)
// whose side divides by 16, or is a power of 2 from 16 on.
bool IcnsRunCoded(quint32 length) {
    const auto squareSide = [](double pixels) {
        const double side = std::sqrt(pixels);
        const auto whole = quint32(std::lround(side));
        return double(whole) == side && (whole % 16 == 0 || (side >= 16 && (whole & (whole - 1)) == 0));
    };
    return !squareSide(length / 4.0) && !squareSide(length / 8.0);
}

// The pixels of a run-length coded ICNS picture of `pixels` pixels whose
// data begins at `at` that its data gives all three colours, counted as Qt's
// reader decodes it: from the data's start to the file's end (it reads on
// past the entry), after 4 bytes of padding where the first byte is 0; the
// red of every pixel, then the green, then the blue, each channel as runs:
// a byte of 128 or more, then one value for that byte less 125 pixels; a
// byte below 128, then that byte plus 1 values. A value past the file's end
// reads as 0, and the pixels before it keep what memory gave them in the
// channels not reached: only the pixels whose blue the data gives are whole.
qint64 IcnsRunCodedPixels(FileBytes& file, qint64 at, qint64 pixels) {
    const qint64 end = file.size();
    if (at >= end) return 0;
    if (file.read(at, 1).at(0) == 0) at += 4;
    qint64 channel = 0, pixel = 0, given = 0;  // the channel decoded, its pixels decoded, of them given by the data
    qint64 run = 0;                           // values of the run still to come
    bool repeat = false, valueDue = false;     // a repeat run waits for its value
    file.scan(std::min(at, end), end, [&](const char* data, qint64 count, qint64) {
        for (qint64 i = 0; i < count && channel < 3;) {
            const auto byte = quint8(data[i++]);
            if (valueDue) {  // a repeat run's one value
                valueDue = false;
                const qint64 n = std::min(run, pixels - pixel);
                pixel += n;
                given += n;
                run = 0;
            } else if (run > 0) {  // a literal run's next value
                --run;
                ++pixel;
                ++given;
                if (pixel == pixels) run = 0;
            } else {  // a run's first byte
                repeat = byte >= 0x80;
                run = repeat ? byte - 125 : byte + 1;
                valueDue = repeat;
            }
            if (pixel == pixels && !valueDue) {
                if (channel == 2) return false;
                ++channel;
                pixel = given = 0;
                run = 0;
            }
        }
        return channel < 3;
    });
    // The file ended in the blue channel: its pixels given are whole.
    return channel == 2 ? given : channel > 2 ? pixels : 0;
}

}  // namespace

// ICNS: the file's own length, every entry's and every length its table of
// contents gives must lie inside the file and hold at least the entry's own
// header (Qt's reader reads an entry whole into memory at the length it
// claims, less its header). An entry of JPEG 2000, which Qt's reader does
// not decode, is passed over: the file opens at its largest other picture,
// and one whose pictures are all JPEG 2000 holds none this program reads.
void WalkIcns(FileBytes& file, FileLayout& layout) {
    const qint64 size = file.size();
    const auto check = [&](const QByteArray& type, quint32 length, qint64 at) {
        if (length < 8) {
            layout.fault = ShortPartText(type, length);
            return false;
        }
        if (qint64(length) <= size - at) return true;
        layout.fault = ClaimText(type, length, size - at);
        return false;
    };
    layout.known = true;
    const QByteArray head = file.read(0, 8);
    if (head.size() < 8 || !check(head.left(4), Be32(head, 4), 0)) return;
    qint64 at = 8;
    qint64 largest = 0;  // the file opens at its largest picture, the first of them
    qint64 largestAt = 0;
    quint32 largestLength = 0;
    bool jpeg2000 = false;
    while (at + 8 <= size) {
        const QByteArray entry = file.read(at, 8);
        if (entry.size() < 8) return;
        const quint32 length = Be32(entry, 4);
        if (!check(entry.left(4), length, at)) return;
        if (entry.startsWith("TOC ")) {
            const QByteArray table = file.read(at + 8, qint64(length) - 8);
            for (qsizetype k = 0; k + 8 <= table.size(); k += 8)
                if (!check(table.mid(k, 4), Be32(table, k + 4), 8)) return;
        } else if (RefusedHeldPng(file, at + 8, at + length, layout, false)) {
            return;
        } else if (const QByteArray start = file.read(at + 8, 24); IsJpeg2000(start)) {
            jpeg2000 = true;
        } else if (const QSize sides = IcnsEntrySides(entry.left(4), start); sides.isValid()) {
            const qint64 pixels = qint64(sides.width()) * sides.height();
            if (pixels > largest) {
                largest = pixels;
                layout.iconType = entry.left(4);
                largestAt = at + 8;
                largestLength = length - 8;
            }
        }
        at += length;
    }
    if (jpeg2000 && layout.iconType.isEmpty()) layout.form.samples = SampleLayout::Other;
    // A picture of 32-bit colour coded in runs (is32, il32, ih32, it32):
    // the pixels its data does not give whole are what Qt's reader leaves
    // as its memory held them, made white, and count as missing.
    static const QByteArray kRunCoded[] = {"is32", "il32", "ih32", "it32"};
    if (std::find(std::begin(kRunCoded), std::end(kRunCoded), layout.iconType) == std::end(kRunCoded) ||
        !IcnsRunCoded(largestLength) || IsPngSignature(file.read(largestAt, 8)))
        return;
    const QSize sides = IcnsEntrySides(layout.iconType, {});
    const qint64 whole = IcnsRunCodedPixels(file, largestAt, largest);
    if (whole >= largest) return;
    CountValues(layout, sides.width(), sides.height(), whole);
    layout.written = WrittenPart{QRect(QPoint(0, 0), sides), whole};
}

// ICO and CUR: every picture's place must lie inside the file; a PNG held
// is walked as a PNG file is. The file opens at its largest picture, by
// the sides its own header gives (a PNG's or a bitmap's, the directory's
// where neither is readable), the first of the largest; that picture's
// rows are counted.
void WalkIco(FileBytes& file, FileLayout& layout) {
    const qint64 size = file.size();
    const QByteArray directory = file.read(0, 6);
    if (directory.size() < 6) return;
    layout.known = true;
    const int count = Le16(directory, 4);
    int shown = -1;
    qint64 shownPixels = -1, shownOffset = 0, shownEnd = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = file.read(6 + 16 * qint64(i), 16);
        if (entry.size() < 16) break;  // the reader judges
        const quint32 length = Le32(entry, 8);
        const qint64 offset = Le32(entry, 12);
        if (offset >= size) {
            layout.fault = QStringLiteral("the file is damaged: its picture %1 lies past its end.").arg(i + 1);
            return;
        }
        const qint64 end = std::min<qint64>(offset + length, size);
        if (RefusedHeldPng(file, offset, end, layout, false)) return;
        const QByteArray head = file.read(offset, 24);
        QSize sides(quint8(entry[0]) == 0 ? 256 : quint8(entry[0]), quint8(entry[1]) == 0 ? 256 : quint8(entry[1]));
        if (IsPngSignature(head) && head.size() >= 24)
            sides = QSize(int(std::min<quint32>(Be32(head, 16), INT_MAX)), int(std::min<quint32>(Be32(head, 20), INT_MAX)));
        else if (head.size() >= 12 && Le32(head, 0) >= 40)
            sides = QSize(int(std::clamp<qint64>(qint32(Le32(head, 4)), 0, INT_MAX)),
                          int(std::clamp<qint64>(qint32(Le32(head, 8)) / 2, 0, INT_MAX)));
        const qint64 pixels = qint64(sides.width()) * sides.height();
        if (pixels > shownPixels) {
            shown = i;
            shownPixels = pixels;
            shownOffset = offset;
            shownEnd = offset + qint64(length);
        }
    }
    if (shown < 0) return;
    layout.iconIndex = shown;
    const qint64 offset = shownOffset, end = std::min(shownEnd, size);
    if (shownEnd > size) layout.damaged = true;
    if (IsPngSignature(file.read(offset, 8))) {
        RefusedHeldPng(file, offset, end, layout, true);
        return;
    }
    // A device-independent bitmap: its header, its colours, then the rows
    // of its colour picture (its mask follows them).
    const QByteArray dib = file.read(offset, 40);
    if (dib.size() < 40) {
        layout.damaged = true;
        return;
    }
    const quint32 headerSize = Le32(dib, 0);
    const qint64 width = qint32(Le32(dib, 4)), height = qint32(Le32(dib, 8)) / 2;
    const int bits = Le16(dib, 14);
    const quint32 used = Le32(dib, 32);
    // A header of none of the sizes a bitmap's header takes, of no sides or
    // of no bits a pixel, tells nothing a reader could show: Qt's reader
    // would take the picture's sides from elsewhere and leave rows of it as
    // its memory held them.
    if (headerSize < 40 || headerSize > 124 || width <= 0 || height <= 0 || bits == 0) {
        layout.fault = QStringLiteral("the file is damaged: the header of its picture's bitmap cannot be read.");
        return;
    }
    // Qt's reader reads an icon's bitmap as plain rows whatever compression
    // its header names (icons know no other), and so does ours.
    if (bits > 32) return;
    const qint64 colours = bits <= 8 ? qint64(used != 0 ? std::min<quint32>(used, 256) : 1u << bits) : 0;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    CountRows(layout, width, height, rowBytes, end - offset - headerSize - 4 * colours);
    if (!layout.extent.isValid()) return;
    // Its samples: palette indices or colours, each beside the mask, and in
    // 32 bits an alpha of its own; our reader reads them by the rows and
    // the palette read here.
    const bool palette = bits == 1 || bits == 2 || bits == 4 || bits == 8;
    if (!palette && bits != 24 && bits != 32) return;  // the reader judges
    layout.form.samples = palette ? SampleLayout::Palette : bits == 32 ? SampleLayout::Rgba : SampleLayout::Rgb;
    layout.form.depth = palette ? bits : 8;
    layout.form.alpha = bits == 32 ? AlphaKind::Channel : AlphaKind::Mask;
    BitmapRows rows;
    rows.at = offset + headerSize + 4 * colours;
    rows.end = end;
    rows.rowBytes = rowBytes;
    rows.bits = bits;
    rows.filled = layout.fillable >= 0 ? layout.fillable : Times(width, height);
    rows.maskAt = rows.at + Times(height, rowBytes);
    rows.maskRowBytes = (width + 31) / 32 * 4;
    const QByteArray table = file.read(offset + headerSize, 4 * colours);
    for (qsizetype k = 0; k + 4 <= table.size(); k += 4)
        rows.colours.push_back(qRgb(quint8(table[k + 2]), quint8(table[k + 1]), quint8(table[k])));
    layout.bitmap = std::move(rows);
}

}  // namespace pq::walk
