#include "platform/picture_layout.h"

#include "platform/picture_readers.h"

#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QtEndian>

#include <algorithm>
#include <atomic>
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

std::atomic<qint64> bytesWalked{0};

// Reads a file at given places, never past its end. The walks read small
// headers spread over the file: each is taken from a window of the file
// read at once, so that headers close together cost one read between them,
// and a walk reads no byte of the file twice but the few of a header that
// straddles a window's end.
class FileBytes {
public:
    explicit FileBytes(QFile& file) : file_(file), size_(file.size()) {}
    qint64 size() const { return size_; }
    QByteArray read(qint64 at, qint64 count) {
        if (at < 0 || at >= size_ || count <= 0) return {};
        count = std::min(count, size_ - at);
        if (at >= windowAt_ && at + count <= windowAt_ + window_.size())
            return window_.mid(at - windowAt_, count);
        if (count >= kWindow) return readAt(at, count);
        window_ = readAt(at, kWindow);
        windowAt_ = at;
        return window_.left(count);
    }
    // Hands the bytes from `from` up to `to` to `each(data, count, at)` a
    // block at a time, while it answers true; `each` may read the file
    // meanwhile. The blocks are windows too: a scan's first is small, as
    // many scans end soon, the next ones large.
    template <class Each>
    void scan(qint64 from, qint64 to, Each each) {
        constexpr qint64 kBlock = qint64{1} << 20;
        to = std::min(to, size_);
        for (qint64 at = from; at < to;) {
            if (at < windowAt_ || at >= windowAt_ + window_.size()) {
                window_ = readAt(at, at == from ? kWindow : kBlock);
                windowAt_ = at;
                if (window_.isEmpty()) return;
            }
            const QByteArray block = window_;  // kept while `each` reads elsewhere
            const qint64 blockAt = windowAt_;
            const qint64 count = std::min(blockAt + qint64(block.size()), to) - at;
            if (!each(block.constData() + (at - blockAt), count, at)) return;
            at += count;
        }
    }

private:
    static constexpr qint64 kWindow = qint64{64} << 10;
    QByteArray readAt(qint64 at, qint64 count) {
        if (at < 0 || at >= size_ || !file_.seek(at)) return {};
        const QByteArray bytes = file_.read(std::min(count, size_ - at));
        bytesWalked += bytes.size();
        return bytes;
    }
    QFile& file_;
    qint64 size_;
    QByteArray window_;
    qint64 windowAt_ = 0;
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

// A screen (GIF) or canvas (WebP) around the pictures of an animation is
// their background, which the file need not describe: a valid file may
// show a small picture on a larger screen. Its memory is set aside whole,
// though (Qt's readers do so while they read the first picture's header),
// so a screen of more than 4096 x 4096 pixels that all the file's pictures
// together, at the most their data can fill, cover less than a quarter of
// is far beyond what the file describes.
bool BeyondItsPictures(QSize screen, qint64 covered) {
    constexpr qint64 kAnySmallScreen = qint64{4096} * 4096;
    const qint64 pixels = qint64(screen.width()) * screen.height();
    return pixels > kAnySmallScreen && Times(covered, 4) < pixels;
}

// GIF: a walk over the blocks of every picture; the file is damaged when it
// ends before the data of the first picture (the one Qt's reader decodes)
// does. The screen is the picture the user sees: the first picture's part
// of it holds no more than its LZW codes can give, the rest is background.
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
    // The first picture's pixels, and how many of them its codes can fill
    // (codes are 2 bits wide at the least); those of all the pictures.
    qint64 firstArea = -1, firstFilled = 0, covered = 0;
    bool whole = true;
    while (whole) {
        const QByteArray introducer = file.read(at, 1);
        if (introducer.isEmpty()) {
            whole = false;
        } else if (introducer[0] == 0x21) {  // an extension: its label, then its sub-blocks
            at += 2;
            whole = skipSubBlocks();
        } else if (introducer[0] == 0x2C) {  // a picture
            const QByteArray descriptor = file.read(at + 1, 9);
            if (descriptor.size() < 9) {
                whole = false;
                continue;
            }
            const QRect part(Le16(descriptor, 0), Le16(descriptor, 2), Le16(descriptor, 4), Le16(descriptor, 6));
            at += 1 + 9 + colourTable(quint8(descriptor[8])) + 1;  // and the code size
            held = 0;
            whole = skipSubBlocks();
            const qint64 area = qint64(part.width()) * part.height();
            const qint64 filled = std::min(area, LzwPixels(held * 4));
            covered = std::min(kMany, covered + filled);
            if (firstArea >= 0) continue;
            reach = reach.expandedTo(QSize(part.right() + 1, part.bottom() + 1));
            declare();
            firstArea = area;
            firstFilled = filled;
            layout.damaged = !whole;
        } else {
            break;  // the trailer, or bytes the reader judges
        }
    }
    if (firstArea < 0) {
        layout.damaged = !whole;
        return;
    }
    if (reach.isEmpty()) return;
    layout.extent = reach;
    const qint64 pixels = qint64(reach.width()) * reach.height();
    if (BeyondItsPictures(reach, covered)) {
        layout.fillable = firstFilled;
        layout.beyondPictures = true;
    } else if (firstFilled < firstArea) {
        layout.fillable = pixels - (firstArea - firstFilled);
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

// A decoder of a JPEG stored in several scans goes over every coefficient
// of its component's picture again for each scan, so the scans bound its
// work. Encoders write few: libjpeg's own progression takes 10 scans for a
// colour picture and 6 for a grey one, and the scan scripts its encoder
// takes hold 100 scans at the most. A file of more scans is made to stall
// its decoder.
constexpr int kMostScans = 100;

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
        if (++scans > kMostScans) {
            layout.fault = QStringLiteral("the file holds more than %1 scans of its picture, more than an encoder "
                                          "writes: a decoder would go over the whole picture once for each.")
                               .arg(kMostScans);
            return;
        }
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

// TIFF, classic or big (8-byte places and counts): the first directory and
// its strips (or tiles) must lie inside the file (libtiff gives up on a
// part cut short, whatever its compression, and Qt's reader with it), and
// their data, at the most each compression gives for a byte held, fill the
// picture; a strip of JPEG data ends with its end marker.
void WalkTiff(FileBytes& file, FileLayout& layout) {
    const QByteArray h = file.read(0, 16);
    if (h.size() < 8) return;
    const bool little = h.startsWith("II");
    const auto u16 = [&](const QByteArray& b, qsizetype at) { return little ? Le16(b, at) : Be16(b, at); };
    const auto u32 = [&](const QByteArray& b, qsizetype at) { return little ? Le32(b, at) : Be32(b, at); };
    const auto u64 = [&](const QByteArray& b, qsizetype at) {
        const quint64 v = little ? Stored<quint64, false>(b, at) : Stored<quint64, true>(b, at);
        return qint64(std::min<quint64>(v, kMany));
    };
    const bool big = u16(h, 2) == 43;
    if (u16(h, 2) != 42 && !(big && u16(h, 4) == 8)) return;  // the reader judges
    layout.known = true;
    // A place or count in the directory, and the bytes a field's entry keeps
    // its values in when they fit.
    const int wide = big ? 8 : 4;
    const auto place = [&](const QByteArray& b, qsizetype at) { return big ? u64(b, at) : qint64(u32(b, at)); };
    const qint64 size = file.size();
    const qint64 directory = place(h, big ? 8 : 4);
    const int countBytes = big ? 8 : 2, entryBytes = 4 + 2 * wide;
    const QByteArray countField = file.read(directory, countBytes);
    if (countField.size() < countBytes) {
        layout.fault = QStringLiteral("the file is damaged: it ends before the description of its picture.");
        return;
    }
    const qint64 entryCount = big ? std::min<qint64>(u64(countField, 0), 0xFFFF) : u16(countField, 0);
    const QByteArray entries = file.read(directory + countBytes, entryBytes * entryCount);
    std::map<int, QByteArray> fields;
    for (qsizetype k = 0; k + entryBytes <= entries.size(); k += entryBytes) fields[u16(entries, k)] = entries.mid(k, entryBytes);
    // The first `limit` values of a field of 16-, 32- or 64-bit numbers;
    // `cut` tells where the file ends before them.
    bool cut = false;
    const auto values = [&](int tag, qint64 limit) {
        std::vector<qint64> out;
        const auto found = fields.find(tag);
        if (found == fields.end()) return out;
        const QByteArray& field = found->second;
        const int type = u16(field, 2);
        const int unit = type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0;
        const qint64 declared = place(field, 4);
        const qint64 count = std::min<qint64>(declared, limit);
        if (unit == 0) return out;
        const QByteArray data = Times(unit, declared) <= wide ? field.mid(4 + wide) : file.read(place(field, 4 + wide), unit * count);
        cut = cut || data.size() < unit * count;
        for (qint64 i = 0; i < count && (i + 1) * unit <= data.size(); ++i)
            out.push_back(unit == 2 ? u16(data, i * 2) : unit == 4 ? u32(data, i * 4) : u64(data, i * 8));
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
    // Sides past INT_MAX are no picture's: the reader judges them.
    const qint64 width = std::min<qint64>(one(256, 0), qint64{INT_MAX} + 1);
    const qint64 height = std::min<qint64>(one(257, 0), qint64{INT_MAX} + 1);
    const qint64 bits = Times(one(277, 1), one(258, 1));
    const qint64 compression = one(259, 1);
    const auto endsEarly = [&] {
        layout.fault = EndsEarlyText(QSize(int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX))));
    };
    if (cut) return endsEarly();
    if (offsets.empty() || offsets.size() != counts.size() || bits <= 0 || bits > 256) return;
    const qint64 pixelBytes = (bits + 7) / 8;
    qint64 rowBytes = (width * bits + 7) / 8;
    qint64 most = 0;  // bytes of pixel rows the parts can give
    for (size_t i = 0; i < offsets.size(); ++i) {
        const qint64 held = std::clamp<qint64>(size - offsets[i], 0, counts[i]);
        if (held < counts[i]) return endsEarly();
        qint64 gives = kMany;
        switch (compression) {
        case 1: gives = held; break;
        case 32773: gives = Times(held, 64); break;               // PackBits: 128 bytes from 2
        case 5: gives = LzwPixels(held * 8 / 9); break;           // LZW: codes of 9 bits at the least
        case 8: case 32946: gives = Times(held, 1032); break;     // Deflate
        // Fax codes: every row takes one code at the least (in two-dimensional
        // coding a row the same as the one above is one bit), so a byte holds
        // 8 rows at the most.
        case 2: case 3: case 4: case 32771: gives = Times(Times(held, 8), rowBytes); break;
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

// The sides a WebP bitstream (the data of a VP8 or VP8L chunk) codes, from
// its first bytes; an empty size where they are neither's.
QSize BitstreamSides(const QByteArray& type, const QByteArray& data) {
    if (type == "VP8L" && data.size() >= 5 && quint8(data[0]) == 0x2F) {
        const quint32 bits = Le32(data, 1);
        return QSize(int(bits & 0x3FFF) + 1, int((bits >> 14) & 0x3FFF) + 1);
    }
    if (type == "VP8 " && data.size() >= 10 && data.mid(3, 3) == "\x9D\x01\x2A")
        return QSize(Le16(data, 6) & 0x3FFF, Le16(data, 8) & 0x3FFF);
    return {};
}

// The chunks of a RIFF file from `from` up to `to`, each handed to
// `each(type, at, length)` with the place and length of its data; false,
// with the fault, where a chunk claims more than the bytes up to `to`.
template <class Each>
bool WalkRiffChunks(FileBytes& file, qint64 from, qint64 to, FileLayout& layout, Each each) {
    for (qint64 at = from; at + 8 <= to;) {
        const QByteArray chunk = file.read(at, 8);
        const quint32 length = Le32(chunk, 4);
        if (qint64(length) > to - at - 8) {
            layout.fault = ClaimText(chunk.left(4), length, to - at - 8);
            return false;
        }
        each(chunk.left(4), at + 8, qint64(length));
        at += 8 + qint64(length) + (length & 1);
    }
    return true;
}

// WebP: the container's length and every chunk's must lie inside the file,
// and the chunks of each animation frame inside their frame. The picture is
// the canvas of the extended form (its VP8X chunk), known before Qt's reader
// sees the file: that reader sets an animation's whole canvas aside, and
// fills it, while it reads the header. Each frame paints the part of the
// canvas its bitstream codes (the rest is background); a bitstream may
// code a picture of one colour in a few bytes, so its data bounds nothing.
void WalkWebp(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const qint64 size = file.size();
    const QByteArray head = file.read(0, 12);
    if (qint64(Le32(head, 4)) > size - 8) {
        layout.fault = ClaimText("RIFF", Le32(head, 4), size - 8);
        return;
    }
    QSize canvas;
    bool extended = false, animated = false;
    qint64 first = -1, covered = 0;
    // A frame at `place` on the canvas, coded by the bitstream at `at`.
    const auto paint = [&](QPoint place, const QByteArray& type, qint64 at) {
        const QSize sides = BitstreamSides(type, file.read(at, 10));
        if (sides.isEmpty()) return;
        if (!canvas.isValid()) canvas = sides;  // the plain form: the picture is the bitstream's
        const qint64 across = std::clamp<qint64>(canvas.width() - place.x(), 0, sides.width());
        const qint64 down = std::clamp<qint64>(canvas.height() - place.y(), 0, sides.height());
        if (first < 0) first = across * down;
        covered = std::min(kMany, covered + across * down);
    };
    const bool whole = WalkRiffChunks(file, 12, size, layout, [&](const QByteArray& type, qint64 at, qint64 length) {
        if (type == "VP8X" && length >= 10 && !canvas.isValid()) {
            const QByteArray header = file.read(at, 10);
            extended = true;
            animated = (quint8(header[0]) & 0x02) != 0;
            canvas = QSize(int(Le32(header, 4) & 0xFFFFFF) + 1, int(Le32(header, 6) >> 8) + 1);
        } else if (type == "ANMF" && length >= 16 && layout.fault.isEmpty()) {
            const QByteArray frame = file.read(at, 6);
            const QPoint place(2 * int(Le32(frame, 0) & 0xFFFFFF), 2 * int(Le32(frame, 2) >> 8));
            WalkRiffChunks(file, at + 16, at + length, layout, [&](const QByteArray& inner, qint64 innerAt, qint64) {
                paint(place, inner, innerAt);
            });
        } else if (type == "VP8 " || type == "VP8L") {
            paint(QPoint(), type, at);
        }
    });
    if (!whole || !layout.fault.isEmpty() || !canvas.isValid()) return;
    layout.extent = canvas;
    if (!extended) return;  // Qt's reader tells the plain form's size from its header
    layout.declared = canvas;
    if (animated && BeyondItsPictures(canvas, covered)) {
        layout.fillable = std::max<qint64>(first, 0);
        layout.beyondPictures = true;
    }
}

}  // namespace

qint64 LayoutBytesRead() { return bytesWalked.load(); }

QString EndsEarlyText(QSize extent) {
    return QStringLiteral("the file is damaged: it ends before the data of its %1 × %2 pixels does.")
        .arg(extent.width())
        .arg(extent.height());
}

QString ShortfallText(const FileLayout& layout) {
    if (layout.beyondPictures)
        return QStringLiteral("it declares a picture of %1 × %2 pixels, far larger than all the pictures it holds, "
                              "which cover less than a quarter of it.")
            .arg(layout.extent.width())
            .arg(layout.extent.height());
    return QStringLiteral("the file is damaged: the data it holds can fill at most %1 of its %2 × %3 pixels.")
        .arg(layout.fillable)
        .arg(layout.extent.width())
        .arg(layout.extent.height());
}

FileLayout InspectLayout(const QString& path) {
    FileLayout layout;
    QFile handle(path);
    if (!handle.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return layout;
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
    else if (head.startsWith("II*") || head.startsWith(QByteArray("MM\0*", 4)) || head.startsWith("II+") ||
             head.startsWith(QByteArray("MM\0+", 4)))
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
