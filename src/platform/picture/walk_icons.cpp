#include "platform/picture/walk.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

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

// The elements that hold an icon's other states (a variant: its tile, its
// look while dragged over, open, dropped on): each holds elements of its
// own, a picture of each state.
bool IcnsVariant(const QByteArray& type) {
    static const QByteArray kVariants[] = {"tile", "over", "open", "drop", "odrp"};
    return std::find(std::begin(kVariants), std::end(kVariants), type) != std::end(kVariants);
}

// Whether an element of `type` not stored as PNG or JPEG 2000 holds 24-bit
// colour in runs or raw: the four kinds made for it, and the icp4 and icp5
// elements that hold such data in place of a PNG.
bool IcnsChannelType(const QByteArray& type) {
    static const QByteArray kTypes[] = {"is32", "il32", "ih32", "it32", "icp4", "icp5"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// The side of a picture of 24-bit colour that Qt's reader of icons finds in
// an element of `type` by its name alone: a letter, then the letter of the
// picture's size (s, l, h, t: 16, 32, 48, 128), then 32 (it reads "ks32"
// as "is32"); 0 for any other name. Such an element is ours to read.
int IcnsChannelSideByName(const QByteArray& type) {
    const char lower = char(type.isEmpty() ? 0 : type[0] | 0x20);
    if (type.size() != 4 || lower < 'a' || lower > 'z' || type.mid(2) != "32") return 0;
    return type[1] == 's' ? 16 : type[1] == 'l' ? 32 : type[1] == 'h' ? 48 : type[1] == 't' ? 128 : 0;
}

// Whether Qt's reader of icons lists the picture of an element of `type`
// that is not ours to read, its data `length` bytes beginning `start`,
// `sides` as the walk takes them: a PNG (by its signature and its header
// chunk's length, as Qt's reader tells one), or a picture of 1, 4 or 8 bits
// a pixel whose data is as long as its pixels take (or twice, the picture
// and its mask), by which that reader tells its sides (a 16 x 12 one it
// lists at any length). Asked to read a picture it does not list, it would
// read another (one of runs, on past its element).
bool QtListsIcnsPicture(const QByteArray& type, const QByteArray& start, qint64 length, QSize sides) {
    if (start.startsWith(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\r", 12))) return true;
    static const QByteArray kRaw[] = {"ICON", "ICN#", "icm#", "ics#", "ich#", "icm4", "ics4",
                                      "icl4", "ich4", "icm8", "ics8", "icl8", "ich8"};
    if (std::find(std::begin(kRaw), std::end(kRaw), type) == std::end(kRaw)) return false;
    const int depth = type.endsWith('4') ? 4 : type.endsWith('8') ? 8 : 1;
    if (sides.width() != sides.height()) return true;
    const qint64 bytes = qint64(sides.width()) * sides.height() * depth / 8;
    return length == bytes || length == 2 * bytes;
}

// The side of the pictures whose alpha an 8-bit mask element of `type`
// holds; 0 for any other element.
int IcnsMaskSide(const QByteArray& type) {
    return type == "s8mk" ? 16 : type == "l8mk" ? 32 : type == "h8mk" ? 48 : type == "t8mk" ? 128 : 0;
}

}  // namespace

// ICNS: the file's own length, every element's and every length its table
// of contents gives must lie inside the file, and an element inside a
// variant inside that variant, each holding at least its own header (Qt's
// reader reads an element whole into memory at the length it claims, less
// its header). The elements are read by their own headers, at the top
// level and inside each variant; the table of contents is not trusted to
// tell where they lie or what they hold (Qt's reader takes its word for
// both, and decodes as runs whatever bytes lie where it points). An
// element of JPEG 2000, which no reader here decodes, is passed over: the
// file opens at its largest other picture, the first of the largest, and
// one whose pictures are all JPEG 2000 holds none this program reads. A
// picture of 24-bit colour in runs or raw is ours to read from its element
// alone, its values counted here by the reader's own rule; its alpha is
// the first whole 8-bit mask of its sides beside it.
void WalkIcns(FileBytes& file, FileLayout& layout) {
    const qint64 size = file.size();
    const auto check = [&](const QByteArray& type, quint32 length, qint64 at, qint64 end) {
        if (length < 8) {
            layout.fault = ShortPartText(type, length);
            return false;
        }
        if (qint64(length) <= end - at) return true;
        layout.fault = ClaimText(type, length, end - at);
        return false;
    };
    layout.known = true;
    const QByteArray head = file.read(0, 8);
    if (head.size() < 8 || !check(head.left(4), Be32(head, 4), 0, size)) return;
    struct Found {
        QByteArray type;        // as Qt's reader names it (a variant's after its name and a hyphen)
        qint64 at = 0, length = 0;
        QSize sides;
        int variant = 0;        // 0: the top level; k: the k-th variant
        bool channels = false;  // 24-bit colour in runs or raw
    };
    std::optional<Found> largest;
    struct Mask {
        int variant, side;
        qint64 at;
    };
    std::vector<Mask> masks;
    bool jpeg2000 = false;
    int variants = 0;
    QByteArray elements;  // the top level's elements' headers, one after another
    const qint64 qtEnd = Be32(head, 4);  // where Qt's reader stops looking
    // The elements from `at` to `end`, inside variant `variant` (0: none).
    const auto walk = [&](auto& self, qint64 at, qint64 end, int variant, const QByteArray& prefix) -> bool {
        while (at + 8 <= end) {
            const QByteArray entry = file.read(at, 8);
            if (entry.size() < 8) return true;
            const QByteArray type = entry.left(4);
            const quint32 length = Be32(entry, 4);
            if (!check(type, length, at, end)) return false;
            const qint64 dataAt = at + 8, dataLength = qint64(length) - 8;
            if (type == "TOC ") {
                const QByteArray table = file.read(dataAt, dataLength);
                for (qsizetype k = 0; k + 8 <= table.size(); k += 8)
                    if (!check(table.mid(k, 4), Be32(table, k + 4), 8, size)) return false;
            } else if (variant == 0 && IcnsVariant(type)) {
                if (!self(self, dataAt, at + length, ++variants, type + '-')) return false;
            } else if (RefusedHeldPng(file, dataAt, at + length, layout, false)) {
                return false;
            } else if (const QByteArray start = file.read(dataAt, 24); IsJpeg2000(start)) {
                jpeg2000 = true;
            } else if (const int maskSide = IcnsMaskSide(type); maskSide > 0) {
                if (dataLength == qint64(maskSide) * maskSide) masks.push_back({variant, maskSide, dataAt});
            } else if (QSize sides = IcnsEntrySides(type, start); sides.isValid() || IcnsChannelSideByName(type) > 0) {
                const bool channels = !IsPngSignature(start) && (IcnsChannelType(type) || !sides.isValid());
                if (!sides.isValid()) sides = QSize(IcnsChannelSideByName(type), IcnsChannelSideByName(type));
                const qint64 pixels = qint64(sides.width()) * sides.height();
                // A picture Qt's reader does not list (none inside a variant
                // where a table of contents stands first, none past the
                // length the file's header gives) it could not be told to
                // read, and is not asked to.
                const bool qtCannotFind = !channels && ((variant != 0 && elements.startsWith("TOC ")) ||
                                                        (variant == 0 ? at + length : end) > qtEnd ||
                                                        !QtListsIcnsPicture(type, start, dataLength, sides));
                if (!qtCannotFind && (!largest || pixels > qint64(largest->sides.width()) * largest->sides.height()))
                    largest = Found{prefix + type, dataAt, dataLength, sides, variant, channels};
            }
            if (variant == 0) elements.append(entry);
            at += length;
        }
        return true;
    };
    if (!walk(walk, 8, size, 0, {})) return;
    if (jpeg2000 && !largest) layout.form.samples = SampleLayout::Other;
    if (!largest || !largest->channels) {
        // Qt's reader reads the picture: it takes a table of contents that
        // stands first for where the elements lie and what they hold, so
        // one that names other than the elements after it would have it
        // decode another element's bytes (a PNG's as runs, whose pixels
        // it does not reach it leaves as its memory held them).
        if (elements.startsWith("TOC ")) {
            const QByteArray table = file.read(16, qint64(Be32(elements, 4)) - 8);
            const QByteArray named = table.left(table.size() / 8 * 8);
            if (elements.mid(8, named.size()) != named) {
                layout.fault = QStringLiteral("the file is damaged: its table of contents does not name the parts that follow it.");
                return;
            }
        }
        if (largest) layout.iconType = largest->type;
        return;
    }
    layout.iconType = largest->type;
    IcnsPicture picture;
    picture.at = largest->at;
    picture.length = largest->length;
    picture.form.side = largest->sides.width();
    picture.form.raw = IcnsRawLength(picture.form.side, picture.length);
    picture.form.padded = largest->type.endsWith("it32");
    for (const Mask& mask : masks)
        if (mask.variant == largest->variant && mask.side == picture.form.side) {
            picture.maskAt = mask.at;
            break;
        }
    // The most bytes the channels of these sides take (raw, 4 a pixel, or 8
    // with a mask after them; in runs, 2 a value at most, and the 4 before
    // an it32's): what is read to count them is bounded by the picture,
    // whatever its element claims.
    const qint64 pixels = qint64(picture.form.side) * picture.form.side;
    const QByteArray data = file.read(picture.at, std::min(picture.length, 4 + 8 * pixels));
    const std::array<int64_t, 3> given =
        DecodeIcnsChannels({reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())}, picture.form);
    layout.form.samples = picture.maskAt >= 0 ? SampleLayout::Rgba : SampleLayout::Rgb;
    layout.form.depth = 8;
    layout.form.alpha = picture.maskAt >= 0 ? AlphaKind::Channel : AlphaKind::None;
    layout.icns = picture;
    // The pixels whose blue the data gives are whole; the rest white.
    CountValues(layout, picture.form.side, picture.form.side, given[2]);
    if (given[2] < pixels) layout.written = WrittenPart{QRect(0, 0, picture.form.side, picture.form.side), given[2]};
}

// ICO and CUR: every picture's place must lie inside the file; a PNG held
// is walked as a PNG file is. The file opens at its largest picture, by
// the sides its own header gives (a PNG's or a bitmap's, the directory's
// where neither is readable), of the largest the deepest by the bits a
// pixel its header gives (a file may hold a 16-colour picture beside a
// 32-bit one of the same sides, for older screens), of those the deepest
// by the bits the directory gives it (PNGs of the same samples, each
// meant for a screen of its depth, the system choosing the deepest), the
// first of those; that picture's rows are counted.
void WalkIco(FileBytes& file, FileLayout& layout) {
    const qint64 size = file.size();
    const QByteArray directory = file.read(0, 6);
    if (directory.size() < 6) return;
    layout.known = true;
    const int count = Le16(directory, 4);
    int shown = -1, shownBits = -1, shownListed = -1;
    // The entries may point at the same bytes: a PNG is walked once for
    // each place and length the directory gives it, and all of them
    // together over no more chunks than the file's bytes hold (12 bytes a
    // chunk at the least), so that entries over one PNG of many chunks do
    // not have it walked again for each.
    std::set<std::pair<qint64, qint64>> walked;
    qint64 chunks = size / 12;
    qint64 shownPixels = -1, shownOffset = 0, shownEnd = 0;
    // The directory read at once: the walk goes from it to each picture.
    const QByteArray entries = file.read(6, 16 * qint64(count));
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = entries.mid(16 * i, 16);
        if (entry.size() < 16) break;  // the reader judges
        const quint32 length = Le32(entry, 8);
        const qint64 offset = Le32(entry, 12);
        if (offset >= size) {
            layout.fault = QStringLiteral("the file is damaged: its picture %1 lies past its end.").arg(i + 1);
            return;
        }
        const qint64 end = std::min<qint64>(offset + length, size);
        if (walked.emplace(offset, end).second && RefusedHeldPng(file, offset, end, layout, false, &chunks)) return;
        const QByteArray head = file.read(offset, 24);
        QSize sides(quint8(entry[0]) == 0 ? 256 : quint8(entry[0]), quint8(entry[1]) == 0 ? 256 : quint8(entry[1]));
        const int listed = Le16(entry, 6);  // the bits a pixel the directory gives
        int bits = listed;
        if (IsPngSignature(head) && head.size() >= 24) {
            sides = QSize(int(std::min<quint32>(Be32(head, 16), INT_MAX)), int(std::min<quint32>(Be32(head, 20), INT_MAX)));
            // A PNG's bits a pixel: its samples' bits times the samples of
            // its colour type (grey, -, colour, palette, grey and alpha, -,
            // colour and alpha).
            const QByteArray ihdr = file.read(offset + 24, 2);
            static constexpr int kSamples[] = {1, 0, 3, 1, 2, 0, 4};
            if (ihdr.size() == 2 && quint8(ihdr[1]) < std::size(kSamples))
                bits = quint8(ihdr[0]) * kSamples[quint8(ihdr[1])];
        } else if (head.size() >= 16 && Le32(head, 0) >= 40) {
            sides = QSize(int(std::clamp<qint64>(qint32(Le32(head, 4)), 0, INT_MAX)),
                          int(std::clamp<qint64>(qint32(Le32(head, 8)) / 2, 0, INT_MAX)));
            bits = Le16(head, 14);
        } else if (head.size() >= 12 && Le32(head, 0) >= 40) {
            sides = QSize(int(std::clamp<qint64>(qint32(Le32(head, 4)), 0, INT_MAX)),
                          int(std::clamp<qint64>(qint32(Le32(head, 8)) / 2, 0, INT_MAX)));
        }
        const qint64 pixels = qint64(sides.width()) * sides.height();
        if (pixels > shownPixels ||
            (pixels == shownPixels && (bits > shownBits || (bits == shownBits && listed > shownListed)))) {
            shown = i;
            shownBits = bits;
            shownListed = listed;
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
