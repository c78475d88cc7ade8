#include "platform/picture_layout.h"

#include "platform/picture_readers.h"

#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace pq {

namespace {

// Large enough for any count, small enough that a few of them add up
// without overflow.
constexpr qint64 kMany = std::numeric_limits<qint64>::max() / 8;

// a * b, at most kMany.
qint64 Times(qint64 a, qint64 b) {
    if (a <= 0 || b <= 0) return 0;
    return a > kMany / b ? kMany : std::min(a * b, kMany);
}

// The most pixels `codes` LZW codes give: after each clear the k-th code
// stands for k + 1 pixels at most, and no code for more than its table's
// 4096 entries allow.
qint64 LzwPixels(qint64 codes) { return codes <= 4096 ? codes * (codes + 1) / 2 : Times(codes, 4096); }

QString PartName(const QByteArray& type) {
    const bool named = !type.isEmpty() &&
                       std::all_of(type.begin(), type.end(), [](char c) { return std::isalnum(uchar(c)) != 0; });
    return named ? QString::fromLatin1(type) : QStringLiteral("unnamed");
}

QString ClaimText(const QByteArray& type, quint32 claimed, qint64 held) {
    return QStringLiteral("the file is damaged: its %1 part claims %2 bytes, but only %3 follow.")
        .arg(PartName(type))
        .arg(claimed)
        .arg(held);
}

QString ShortPartText(const QByteArray& type, quint32 claimed) {
    return QStringLiteral("the file is damaged: its %1 part claims %2 bytes, fewer than its own 8-byte header.")
        .arg(PartName(type))
        .arg(claimed);
}

// Reads a file at given places, never past its end.
class FileBytes {
public:
    explicit FileBytes(QFile& file) : file_(file), size_(file.size()) {}
    qint64 size() const { return size_; }
    QByteArray read(qint64 at, qint64 count) {
        if (at < 0 || at >= size_ || count <= 0 || !file_.seek(at)) return {};
        return file_.read(std::min(count, size_ - at));
    }
    // Hands the bytes from `from` up to `to` to `each(data, count, at)` a
    // block at a time, while it answers true.
    template <class Each>
    void scan(qint64 from, qint64 to, Each each) {
        constexpr qint64 kBlock = qint64{1} << 20;
        to = std::min(to, size_);
        for (qint64 at = from; at < to; at += kBlock) {
            const QByteArray block = read(at, std::min(kBlock, to - at));
            if (block.isEmpty() || !each(block.constData(), qint64(block.size()), at)) return;
        }
    }

private:
    QFile& file_;
    qint64 size_;
};

// The bytes of a file one at a time, from `at` on, read a block at a time.
class ByteStream {
public:
    ByteStream(FileBytes& file, qint64 at) : file_(file), at_(at) {}
    int next() {
        if (index_ >= block_.size()) {
            at_ += block_.size();
            block_ = file_.read(at_, qint64{1} << 20);
            index_ = 0;
            if (block_.isEmpty()) return -1;
        }
        return quint8(block_[index_++]);
    }
    void skip(int count) {
        for (int k = 0; k < count; ++k) next();
    }

private:
    FileBytes& file_;
    qint64 at_;
    QByteArray block_;
    qsizetype index_ = 0;
};

// A number stored at `at`; 0 where the bytes read end before it does.
template <class T, bool big>
T Stored(const QByteArray& b, qsizetype at) {
    if (at < 0 || at > b.size() - qsizetype(sizeof(T))) return 0;
    return big ? qFromBigEndian<T>(b.constData() + at) : qFromLittleEndian<T>(b.constData() + at);
}
quint16 Le16(const QByteArray& b, qsizetype at) { return Stored<quint16, false>(b, at); }
quint32 Le32(const QByteArray& b, qsizetype at) { return Stored<quint32, false>(b, at); }
quint16 Be16(const QByteArray& b, qsizetype at) { return Stored<quint16, true>(b, at); }
quint32 Be32(const QByteArray& b, qsizetype at) { return Stored<quint32, true>(b, at); }

// The picture of `width` x `height` pixels whose data gives whole rows of
// `rowBytes` bytes, `held` bytes of them.
void CountRows(FileLayout& layout, qint64 width, qint64 height, qint64 rowBytes, qint64 held) {
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX || rowBytes <= 0) return;
    layout.extent = QSize(int(width), int(height));
    const qint64 rows = std::max<qint64>(held, 0) / rowBytes;
    if (rows < height) layout.fillable = Times(rows, width);
}

// The picture whose values are counted one by one (the text formats).
void CountValues(FileLayout& layout, qint64 width, qint64 height, qint64 values) {
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) return;
    layout.extent = QSize(int(width), int(height));
    if (values < Times(width, height)) layout.fillable = values;
}

bool IsPngSignature(const QByteArray& b) { return b.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)); }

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

// ICNS: the file's own length, every entry's and every length its table of
// contents gives must lie inside the file and hold at least the entry's own
// header (Qt's reader reads an entry whole into memory at the length it
// claims, less its header).
void WalkIcnsEntries(FileBytes& file, FileLayout& layout) {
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
        }
        at += length;
    }
}

// ICO and CUR: every picture's place must lie inside the file; a PNG held
// is walked as a PNG file is, and the first picture's rows (the one Qt's
// reader reads) are counted.
void WalkIconEntries(FileBytes& file, FileLayout& layout) {
    const qint64 size = file.size();
    const QByteArray directory = file.read(0, 6);
    if (directory.size() < 6) return;
    layout.known = true;
    const int count = Le16(directory, 4);
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = file.read(6 + 16 * qint64(i), 16);
        if (entry.size() < 16) return;  // the reader judges
        const quint32 length = Le32(entry, 8);
        const qint64 offset = Le32(entry, 12);
        if (offset >= size) {
            layout.fault = QStringLiteral("the file is damaged: its picture %1 lies past its end.").arg(i + 1);
            return;
        }
        const qint64 end = std::min<qint64>(offset + length, size);
        if (offset + qint64(length) > size && i == 0) layout.damaged = true;
        if (RefusedHeldPng(file, offset, end, layout, i == 0)) return;
        if (i != 0 || IsPngSignature(file.read(offset, 8))) continue;
        // A device-independent bitmap: its header, its colours, then the
        // rows of its colour picture (its mask follows them).
        const QByteArray dib = file.read(offset, 40);
        if (dib.size() < 40) {
            layout.damaged = true;
            continue;
        }
        const quint32 headerSize = Le32(dib, 0);
        const qint64 width = qint32(Le32(dib, 4)), height = qint32(Le32(dib, 8)) / 2;
        const int bits = Le16(dib, 14);
        const quint32 used = Le32(dib, 32);
        if (Le32(dib, 16) != 0 || bits == 0 || bits > 32 || headerSize < 40) continue;
        const qint64 colours = bits <= 8 ? 4 * qint64(used != 0 ? std::min<quint32>(used, 256) : 1u << bits) : 0;
        CountRows(layout, width, height, (width * bits + 31) / 32 * 4, end - offset - headerSize - colours);
    }
}

// GIF: a walk over the blocks up to the end of the first picture's data
// (the one Qt's reader decodes); the file is damaged when it ends before.
// The screen is the picture; the first picture's data fills no more than
// that picture's own part of it, nor more than its LZW codes can give.
void WalkGifBlocks(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const QByteArray screen = file.read(0, 13);
    if (screen.size() < 13) return;  // no picture to speak of: the reader refuses it
    const auto colourTable = [](quint8 packed) { return (packed & 0x80) ? 3 * (2 << (packed & 7)) : 0; };
    // The screen is the picture's size, or, where the first picture reaches
    // past it, as far as that picture reaches (Qt's reader sets that much
    // aside as soon as it has read the picture's header).
    QSize reach(Le16(screen, 6), Le16(screen, 8));
    const auto declare = [&] {
        if (!reach.isEmpty()) layout.declared = reach;
    };
    declare();
    qint64 at = 13 + colourTable(quint8(screen[10]));
    const qint64 size = file.size();
    // The sub-blocks from `at` on, up to their empty end block; false when
    // the file ends first. `held` counts their data.
    qint64 held = 0;
    const auto skipSubBlocks = [&]() {
        for (;;) {
            const QByteArray count = file.read(at, 1);
            if (count.isEmpty()) return false;
            at += 1 + quint8(count[0]);
            held += quint8(count[0]);
            if (count[0] == 0) return at <= size;
        }
    };
    for (;;) {
        const QByteArray introducer = file.read(at, 1);
        if (introducer.isEmpty()) {
            layout.damaged = true;
            return;
        }
        if (introducer[0] == 0x21) {  // an extension: its label, then its sub-blocks
            at += 2;
            if (!skipSubBlocks()) {
                layout.damaged = true;
                return;
            }
        } else if (introducer[0] == 0x2C) {  // the first picture
            const QByteArray descriptor = file.read(at + 1, 9);
            if (descriptor.size() < 9) {
                layout.damaged = true;
                return;
            }
            const QRect part(Le16(descriptor, 0), Le16(descriptor, 2), Le16(descriptor, 4), Le16(descriptor, 6));
            reach = reach.expandedTo(QSize(part.right() + 1, part.bottom() + 1));
            declare();
            at += 1 + 9 + colourTable(quint8(descriptor[8])) + 1;  // and the code size
            held = 0;
            layout.damaged = !skipSubBlocks();
            if (reach.isEmpty()) return;
            // Codes are 2 bits wide at the least. The screen around a
            // picture that covers a good part of it is its background; a
            // picture whose codes cannot fill it is damaged.
            layout.extent = reach;
            const qint64 area = qint64(part.width()) * part.height();
            const qint64 coded = LzwPixels(held * 4);
            if (coded < area) layout.fillable = coded;
            else if (area * 4 < qint64(reach.width()) * reach.height()) layout.fillable = area;
            return;
        } else {
            return;  // the trailer, or bytes the reader judges
        }
    }
}

// BMP: the pixel data must lie inside the file, and, stored without
// compression, all of it.
void CheckBmpData(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const QByteArray h = file.read(0, 34);
    if (h.size() < 26) return;
    const qint64 size = file.size();
    const qint64 offset = Le32(h, 10);
    const quint32 dibSize = Le32(h, 14);
    if (offset >= size) {
        layout.damaged = true;
        return;
    }
    qint64 width = 0, height = 0;
    quint32 bits = 0, compression = 0;
    if (dibSize == 12) {
        width = Le16(h, 18);
        height = Le16(h, 20);
        bits = Le16(h, 24);
    } else if (h.size() >= 34) {
        width = qint32(Le32(h, 18));
        height = std::abs(qint64(qint32(Le32(h, 22))));
        bits = Le16(h, 28);
        compression = Le32(h, 30);
    } else {
        return;
    }
    if ((compression == 1 || compression == 2) && width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX) {
        // Run-length coded rows: the rows the codes reach before the file
        // ends; a file whose codes end the picture is whole, the rest of its
        // rows left as the background.
        ByteStream codes(file, offset);
        qint64 row = 0;
        for (;;) {
            const int count = codes.next(), value = codes.next();
            if (value < 0) break;
            if (count != 0) continue;
            if (value == 1) return;  // the picture's end
            if (value == 0) {
                ++row;
            } else if (value == 2) {
                codes.next();
                const int down = codes.next();
                if (down < 0) break;
                row += down;
            } else {
                const int bytes = compression == 1 ? value : (value + 1) / 2;
                codes.skip(bytes + (bytes & 1));
            }
            if (row >= height) return;
        }
        layout.extent = QSize(int(width), int(height));
        layout.fillable = Times(row, width);
        layout.damaged = true;
        return;
    }
    // Plain rows (or rows of bit fields): each padded to whole 32-bit words.
    if ((compression != 0 && compression != 3 && compression != 6) || width <= 0 || bits == 0 || bits > 64) return;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    if ((size - offset) / rowBytes < height) layout.damaged = true;
    CountRows(layout, width, height, rowBytes, size - offset);
}

// JPEG: a walk over the markers and the coded data of every scan, up to
// the end marker. Huffman codes are a bit long at the least, and every
// 8 x 8 block takes one at the least, so a byte of coded data fills at most
// 8 blocks of the widest sampling (arithmetic coding has no such bound).
// A file read in several scans keeps every coefficient of its picture.
void WalkJpeg(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const qint64 size = file.size();
    qint64 at = 2;
    QSize sides;
    int widest = 1, tallest = 1;
    std::vector<std::pair<int, int>> sampling;
    bool progressive = false, arithmetic = false, ended = false;
    int scans = 0;
    qint64 coded = 0;
    for (;;) {
        const QByteArray marker = file.read(at, 2);
        if (marker.size() < 2) break;
        if (quint8(marker[0]) != 0xFF) return;  // not a marker: the reader judges the file
        const quint8 code = quint8(marker[1]);
        if (code == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        at += 2;
        if (code == 0xD9) {
            ended = true;
            break;
        }
        if (code == 0xD8 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) continue;
        const QByteArray lengthBytes = file.read(at, 2);
        if (lengthBytes.size() < 2) break;
        const qint64 length = Be16(lengthBytes, 0);
        if (length < 2) return;
        if (at + length > size) break;
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC && !sides.isValid()) {
            const QByteArray frame = file.read(at + 2, std::min<qint64>(length - 2, 6 + 3 * 255));
            if (frame.size() < 6) return;
            sides = QSize(Be16(frame, 3), Be16(frame, 1));
            for (int c = 0; c < quint8(frame[5]) && 6 + 3 * c + 2 < frame.size(); ++c) {
                const quint8 factors = quint8(frame[6 + 3 * c + 1]);
                const int across = std::clamp(factors >> 4, 1, 4), down = std::clamp(factors & 15, 1, 4);
                sampling.emplace_back(across, down);
                widest = std::max(widest, across);
                tallest = std::max(tallest, down);
            }
            progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
            arithmetic = code >= 0xC9;
        }
        at += length;
        if (code != 0xDA) continue;
        // The scan's coded data runs up to the next marker that is neither a
        // restart marker nor a coded 0xFF.
        ++scans;
        qint64 scanEnd = -1;
        file.scan(at, size, [&](const char* data, qint64 count, qint64 from) {
            for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, 0xFF, size_t(data + count - p))));
                 ++p) {
                const qint64 place = from + (p - data);
                int n = p + 1 < data + count ? quint8(p[1]) : -1;
                if (n < 0) {
                    const QByteArray next = file.read(place + 1, 1);
                    if (next.isEmpty()) return false;
                    n = quint8(next[0]);
                }
                if (n != 0 && !(n >= 0xD0 && n <= 0xD7)) {
                    scanEnd = place;
                    return false;
                }
            }
            return true;
        });
        coded += (scanEnd < 0 ? size : scanEnd) - at;
        if (scanEnd < 0) break;
        at = scanEnd;
    }
    if (sides.isEmpty()) return;
    layout.extent = sides;
    layout.damaged = !ended;
    const qint64 pixels = qint64(sides.width()) * sides.height();
    if (!arithmetic) {
        const qint64 most = Times(coded, 512 * widest * tallest);
        if (most < pixels) layout.fillable = most;
    }
    if (progressive || scans > 1) {
        // 64 coefficients of 2 bytes for every block of every component.
        const qint64 across = (sides.width() + 8 * widest - 1) / (8 * widest);
        const qint64 down = (sides.height() + 8 * tallest - 1) / (8 * tallest);
        for (const auto& [h, v] : sampling) layout.decoderBytes += across * h * down * v * 128;
    }
}

// TIFF: the first directory's strips (or tiles) must lie inside the file,
// and their data, at the most each compression gives for a byte held, fill
// the picture; a strip of JPEG data ends with its end marker.
void WalkTiff(FileBytes& file, FileLayout& layout) {
    const QByteArray h = file.read(0, 8);
    if (h.size() < 8) return;
    const bool little = h.startsWith("II");
    const auto u16 = [&](const QByteArray& b, qsizetype at) { return little ? Le16(b, at) : Be16(b, at); };
    const auto u32 = [&](const QByteArray& b, qsizetype at) { return little ? Le32(b, at) : Be32(b, at); };
    if (u16(h, 2) != 42) return;  // a big TIFF: the reader judges
    layout.known = true;
    const qint64 size = file.size();
    const qint64 directory = u32(h, 4);
    const QByteArray countBytes = file.read(directory, 2);
    if (countBytes.size() < 2) {
        layout.damaged = true;
        return;
    }
    const QByteArray entries = file.read(directory + 2, 12 * qint64(u16(countBytes, 0)));
    std::map<int, QByteArray> fields;
    for (qsizetype k = 0; k + 12 <= entries.size(); k += 12) fields[u16(entries, k)] = entries.mid(k, 12);
    // The first `limit` values of a field of 16- or 32-bit numbers.
    const auto values = [&](int tag, qint64 limit) {
        std::vector<qint64> out;
        const auto found = fields.find(tag);
        if (found == fields.end()) return out;
        const QByteArray& field = found->second;
        const int unit = u16(field, 2) == 3 ? 2 : u16(field, 2) == 4 ? 4 : 0;
        const qint64 count = std::min<qint64>(u32(field, 4), limit);
        if (unit == 0) return out;
        const QByteArray data = qint64(unit) * u32(field, 4) <= 4 ? field.mid(8) : file.read(u32(field, 8), unit * count);
        for (qint64 i = 0; i < count && (i + 1) * unit <= data.size(); ++i)
            out.push_back(unit == 2 ? u16(data, i * 2) : u32(data, i * 4));
        return out;
    };
    const auto one = [&](int tag, qint64 otherwise) {
        const std::vector<qint64> v = values(tag, 1);
        return v.empty() ? otherwise : v.front();
    };
    constexpr qint64 kMostParts = qint64{1} << 20;
    const bool tiled = fields.count(324) != 0;
    const std::vector<qint64> offsets = values(tiled ? 324 : 273, kMostParts);
    const std::vector<qint64> counts = values(tiled ? 325 : 279, kMostParts);
    const qint64 width = one(256, 0), height = one(257, 0);
    const qint64 bits = one(277, 1) * one(258, 1);
    const qint64 compression = one(259, 1);
    if (offsets.empty() || offsets.size() != counts.size() || bits <= 0 || bits > 256) return;
    const qint64 pixelBytes = (bits + 7) / 8;
    qint64 most = 0;  // bytes of pixel rows the parts can give
    for (size_t i = 0; i < offsets.size(); ++i) {
        const qint64 held = std::clamp<qint64>(size - offsets[i], 0, counts[i]);
        if (held < counts[i]) layout.damaged = true;
        qint64 gives = kMany;
        switch (compression) {
        case 1: gives = held; break;
        case 32773: gives = Times(held, 64); break;               // PackBits: 128 bytes from 2
        case 5: gives = LzwPixels(held * 8 / 9); break;           // LZW: codes of 9 bits at the least
        case 8: case 32946: gives = Times(held, 1032); break;     // Deflate
        case 7: {
            gives = Times(Times(held, 512 * 16), pixelBytes);
            if (!file.read(offsets[i] + std::max<qint64>(held - 16, 0), std::min<qint64>(held, 16)).contains("\xFF\xD9"))
                layout.damaged = true;
            break;
        }
        default: break;
        }
        most = std::min(kMany, most + gives);
    }
    // Colour difference samples shared by blocks of pixels, stored as they
    // are: each block holds its pixels' brightness and two colour samples.
    qint64 rowBytes = (width * bits + 7) / 8;
    if (one(262, 2) == 6 && compression != 7 && bits == 24) {
        const std::vector<qint64> shared = values(530, 2);
        const qint64 across = shared.size() == 2 ? std::clamp<qint64>(shared[0], 1, 4) : 2;
        const qint64 down = shared.size() == 2 ? std::clamp<qint64>(shared[1], 1, 4) : 2;
        rowBytes = (width + across - 1) / across * (across * down + 2) / down;
    }
    CountRows(layout, width, height, rowBytes, most);
}

// TGA: the pixel data after the header, the ID field and the colour map.
// Stored as it is, its whole rows count. Run-length coded, its packets are
// counted up to the picture's last pixel as the reader decodes them: a run
// fills its pixels once its one value is there, a raw packet as many as it
// holds whole values.
void WalkTga(FileBytes& file, FileLayout& layout) {
    const std::optional<TgaHeader> h = ParseTgaHeader(file.read(0, 18));
    if (!h) return;
    const qint64 pixelBytes = h->pixelBytes();
    if (!h->runCoded()) {
        CountRows(layout, h->width, h->height, h->width * pixelBytes, file.size() - h->dataOffset());
        return;
    }
    const qint64 needed = qint64(h->width) * h->height;
    qint64 pixels = 0;   // filled by the packets read whole
    qint64 packet = 0;   // pixels of the packet being read
    qint64 values = 0;   // bytes of its values still to come
    bool run = false;
    file.scan(h->dataOffset(), file.size(), [&](const char* data, qint64 count, qint64) {
        for (qint64 i = 0; i < count && pixels < needed;) {
            if (values > 0) {
                const qint64 n = std::min(values, count - i);
                i += n;
                values -= n;
                if (values == 0) pixels += packet;
                continue;
            }
            const quint8 first = quint8(data[i++]);
            packet = TgaPacketPixels(first);
            run = TgaPacketIsRun(first);
            values = (run ? 1 : packet) * pixelBytes;
        }
        return pixels < needed;
    });
    if (values > 0 && !run) pixels += packet - (values + pixelBytes - 1) / pixelBytes;
    CountValues(layout, h->width, h->height, std::min(pixels, needed));
}

// WBMP: its header, then rows of bits.
void WalkWbmp(FileBytes& file, FileLayout& layout) {
    const QByteArray h = file.read(0, 12);
    if (h.size() < 4 || h[0] != 0 || h[1] != 0) return;
    qsizetype at = 2;
    const auto number = [&]() -> qint64 {
        qint64 n = 0;
        for (int k = 0; k < 5 && at < h.size(); ++k) {
            const quint8 b = quint8(h[at++]);
            n = (n << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return n;
        }
        return -1;
    };
    const qint64 width = number(), height = number();
    if (width <= 0 || height <= 0) return;
    CountRows(layout, width, height, (width + 7) / 8, file.size() - at);
}

// PBM, PGM and PPM: the header's numbers, then the samples, as bytes or as
// numbers written out (each of at least one digit; a plain PBM's pixels
// are single digits, counted as its reader reads them).
void WalkPnm(FileBytes& file, FileLayout& layout) {
    const std::optional<PnmHeader> h = ParsePnmHeader(file.read(0, 1024));
    if (!h) return;
    const char kind = h->kind;
    const qint64 width = h->width, height = h->height;
    const qint64 needed = Times(width, height);
    if (kind == '1') {
        qint64 pixels = 0;
        PlainBits bits;
        file.scan(h->end, file.size(), [&](const char* data, qint64 count, qint64) {
            return bits.feed(data, count, [&](bool) { return ++pixels < needed; });
        });
        CountValues(layout, width, height, pixels);
        return;
    }
    const qint64 data = h->end + 1;  // after one white space
    const qint64 channels = kind == '3' || kind == '6' ? 3 : 1;
    if (kind >= '4') {
        const qint64 rowBytes = h->bits() ? (width + 7) / 8 : width * channels * (h->top > 255 ? 2 : 1);
        CountRows(layout, width, height, rowBytes, file.size() - data);
        return;
    }
    // Written out: count the samples up to as many as the picture needs.
    const qint64 neededSamples = Times(needed, channels);
    qint64 samples = 0;
    bool inNumber = false;
    file.scan(data, file.size(), [&](const char* p, qint64 count, qint64) {
        for (qint64 i = 0; i < count; ++i) {
            const bool digit = std::isdigit(uchar(p[i])) != 0;
            if (digit && !inNumber) ++samples;
            inNumber = digit;
        }
        return samples < neededSamples;
    });
    CountValues(layout, width, height, samples / channels);
}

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

// WebP: the container's length and every chunk's must lie inside the file.
void WalkWebp(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const qint64 size = file.size();
    const QByteArray head = file.read(0, 12);
    if (qint64(Le32(head, 4)) > size - 8) {
        layout.fault = ClaimText("RIFF", Le32(head, 4), size - 8);
        return;
    }
    for (qint64 at = 12; at + 8 <= size;) {
        const QByteArray chunk = file.read(at, 8);
        const quint32 length = Le32(chunk, 4);
        if (qint64(length) > size - at - 8) {
            layout.fault = ClaimText(chunk.left(4), length, size - at - 8);
            return;
        }
        at += 8 + length + (length & 1);
    }
}

}  // namespace

QString ShortfallText(const FileLayout& layout) {
    return QStringLiteral("the file is damaged: the data it holds can fill at most %1 of its %2 × %3 pixels.")
        .arg(layout.fillable)
        .arg(layout.extent.width())
        .arg(layout.extent.height());
}

FileLayout InspectLayout(const QString& path) {
    FileLayout layout;
    QFile handle(path);
    if (!handle.open(QIODevice::ReadOnly)) return layout;
    FileBytes file(handle);
    layout.head = file.read(0, 32);
    const QByteArray& head = layout.head;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (head.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)) || head.startsWith(QByteArray("\x8AMNG\r\n\x1A\n", 8)) ||
        head.startsWith(QByteArray("\x8BJNG\r\n\x1A\n", 8)))
        WalkChunks(file, 0, file.size(), layout);
    else if (head.startsWith("icns"))
        WalkIcnsEntries(file, layout);
    // Qt's GIF reader takes a file named .gif whatever its first bytes.
    else if (head.startsWith("GIF") || suffix == QLatin1String("gif"))
        WalkGifBlocks(file, layout);
    else if (head.startsWith("BM"))
        CheckBmpData(file, layout);
    else if (head.startsWith("\xFF\xD8\xFF"))
        WalkJpeg(file, layout);
    else if (head.startsWith("II*") || head.startsWith(QByteArray("MM\0*", 4)))
        WalkTiff(file, layout);
    else if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        WalkWebp(file, layout);
    else if (head.size() > 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6' && std::isspace(uchar(head[2])))
        WalkPnm(file, layout);
    else if (head.startsWith("#define") || suffix == QLatin1String("xbm"))
        WalkXbm(file, layout);
    else if (head.startsWith("/* XPM */") || suffix == QLatin1String("xpm"))
        WalkXpm(file, layout);
    else if (suffix == QLatin1String("tga"))
        WalkTga(file, layout);
    else if (suffix == QLatin1String("wbmp"))
        WalkWbmp(file, layout);
    else if (head.size() >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0 &&
             Le16(head, 4) != 0)
        WalkIconEntries(file, layout);
    return layout;
}

}  // namespace pq
