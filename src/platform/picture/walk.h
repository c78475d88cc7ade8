// The pieces every format's structure walk shares: reading a file at given
// places, numbers stored in either byte order, counts that cannot overflow,
// the texts of a part that claims more than the file holds, and each
// format's walk.
#pragma once

#include "platform/picture/layout.h"

#include <QByteArray>
#include <QFile>
#include <QSize>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <limits>
#include <span>

namespace pq::walk {

// Large enough for any count, small enough that a few of them add up
// without overflow.
constexpr qint64 kMany = std::numeric_limits<qint64>::max() / 8;

// a * b, at most kMany.
inline qint64 Times(qint64 a, qint64 b) {
    if (a <= 0 || b <= 0) return 0;
    return a > kMany / b ? kMany : std::min(a * b, kMany);
}

// The most pixels `codes` LZW codes give: after each clear the k-th code
// stands for k + 1 pixels at most, and no code for more than its table's
// 4096 entries allow.
inline qint64 LzwPixels(qint64 codes) { return codes <= 4096 ? codes * (codes + 1) / 2 : Times(codes, 4096); }

// Where an LZW table read at `width` bits a code has grown to that width:
// the codes widen there, to 12 bits at the most (past 12 bits, never: a
// table of 4096 entries stays at 12 bits, adding nothing, until a clear).
// At a root size of 11 the codes start at 12 bits and never widen.
inline int LzwWidenAt(int width) { return width < 12 ? 1 << width : 4096 + 1; }

QString ClaimText(const QByteArray& type, quint32 claimed, qint64 held);
QString ShortPartText(const QByteArray& type, quint32 claimed);

// Counts the bytes the walks read (LayoutBytesRead).
void CountBytesRead(qint64 bytes);
qint64 BytesRead();
// Counts the steps of the walks' reading (LayoutReadSteps): each read,
// byte and block of a scan they ask of their files.
void CountReadStep();
qint64 ReadSteps();

// Reads a file at given places, never past its end. The walks read small
// headers spread over the file: each is taken from a window of the file
// read at once, so that headers close together cost one read between them,
// and a walk that goes on through the file reads no byte of it twice but
// the few of a header that straddles a window's end; one that goes back
// (from an icon's pictures to its directory) reads again what it goes back
// to, a small window at a time.
class FileBytes {
public:
    explicit FileBytes(QFile& file) : file_(file), size_(file.size()) {}
    qint64 size() const { return size_; }
    QByteArray read(qint64 at, qint64 count) {
        CountReadStep();
        if (at < 0 || at >= size_ || count <= 0) return {};
        count = std::min(count, size_ - at);
        if (at >= windowAt_ && at + count <= windowAt_ + window_.size())
            return window_.mid(at - windowAt_, count);
        if (count >= kWindow) return readAt(at, count);
        refill(at, count);
        return window_.left(count);
    }
    // The byte at `at`, or -1 past the end: read as `read` reads, without
    // a copy.
    int byte(qint64 at) {
        CountReadStep();
        if (at < 0 || at >= size_) return -1;
        if (at < windowAt_ || at >= windowAt_ + window_.size()) {
            refill(at, 1);
            if (window_.isEmpty()) return -1;
        }
        return quint8(window_.constData()[at - windowAt_]);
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
            CountReadStep();
            if (!each(block.constData() + (at - blockAt), count, at)) return;
            at += count;
        }
    }

private:
    static constexpr qint64 kWindow = qint64{64} << 10;
    // A read elsewhere than just past the window (an icon's directory sends
    // the walk from entry to picture and back) takes a small window; each
    // read just past it, as a walk from header to header makes, one twice
    // as large, up to a whole window: so reads that go back and forth, and
    // walks that soon end, each cost about what they read.
    static constexpr qint64 kJump = 512;
    void refill(qint64 at, qint64 count) {
        const qint64 end = windowAt_ + window_.size();
        const bool onward = at >= end && at - end < kWindow;
        const qint64 length = onward ? nextWindow_ : kJump;
        nextWindow_ = std::min(2 * length, kWindow);
        window_ = readAt(at, std::max(length, count));
        windowAt_ = at;
    }
    QByteArray readAt(qint64 at, qint64 count) {
        if (at < 0 || at >= size_ || !file_.seek(at)) return {};
        const QByteArray bytes = file_.read(std::min(count, size_ - at));
        CountBytesRead(bytes.size());
        return bytes;
    }
    QFile& file_;
    qint64 size_;
    QByteArray window_;
    qint64 windowAt_ = 0;
    qint64 nextWindow_ = kWindow;  // the length of the next window read onward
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
inline quint16 Le16(const QByteArray& b, qsizetype at) { return Stored<quint16, false>(b, at); }
inline quint32 Le32(const QByteArray& b, qsizetype at) { return Stored<quint32, false>(b, at); }
inline quint16 Be16(const QByteArray& b, qsizetype at) { return Stored<quint16, true>(b, at); }
inline quint32 Be32(const QByteArray& b, qsizetype at) { return Stored<quint32, true>(b, at); }

// The bytes one value of a TIFF field of whole numbers takes, by the
// field's type: 8-, 16-, 32- or 64-bit, unsigned (types 1, 3, 4, 16) or
// signed (6, 8, 9, 17); 0 for a type of other values (fractions, text).
// A reader takes such a field's number whatever type stores it.
inline int WholeNumberBytes(int type) {
    switch (type) {
    case 1: case 6: return 1;
    case 3: case 8: return 2;
    case 4: case 9: return 4;
    case 16: case 17: return 8;
    default: return 0;
    }
}
inline bool SignedWholeNumbers(int type) { return type == 6 || type == 8 || type == 9 || type == 17; }

// The picture of `width` x `height` pixels whose data gives whole rows of
// `rowBytes` bytes, `held` bytes of them.
inline void CountRows(FileLayout& layout, qint64 width, qint64 height, qint64 rowBytes, qint64 held) {
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX || rowBytes <= 0) return;
    layout.extent = QSize(int(width), int(height));
    const qint64 rows = std::max<qint64>(held, 0) / rowBytes;
    if (rows < height) layout.fillable = Times(rows, width);
}

// The picture whose values are counted one by one (the text formats).
inline void CountValues(FileLayout& layout, qint64 width, qint64 height, qint64 values) {
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) return;
    layout.extent = QSize(int(width), int(height));
    if (values < Times(width, height)) layout.fillable = values;
}

inline bool IsPngSignature(const QByteArray& b) { return b.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)); }

// A screen (GIF), canvas (WebP) or frame (MNG) around the pictures of an
// animation is their background, which the file need not describe: a valid
// file may show a small picture on a larger screen. Its memory is set aside
// whole, though (Qt's readers do so while they read the first picture's
// header), and the decoders show the first picture only, so a screen of
// more than 4096 x 4096 pixels that the first picture, at the most its data
// can fill, covers less than a quarter of is far beyond what the file
// shows; later pictures, however large, do not count.
inline bool BeyondItsPictures(QSize screen, qint64 covered) {
    constexpr qint64 kAnySmallScreen = qint64{4096} * 4096;
    const qint64 pixels = qint64(screen.width()) * screen.height();
    return pixels > kAnySmallScreen && Times(covered, 4) < pixels;
}

// The screen of an animation whose first picture shows `shown` of its
// pixels, of which its data can fill `filled`: where that is far too little
// for the screen, the picture falls short by as much (told as a screen far
// larger than its picture where the picture itself is that small);
// otherwise only the first picture's own shortfall does, the rest of the
// screen being background.
inline void CountFirstPicture(FileLayout& layout, QSize screen, qint64 shown, qint64 filled) {
    if (screen.isEmpty()) return;
    layout.extent = screen;
    if (BeyondItsPictures(screen, filled)) {
        layout.fillable = filled;
        layout.beyondPictures = BeyondItsPictures(screen, shown);
    } else if (filled < shown) {
        layout.fillable = qint64(screen.width()) * screen.height() - (shown - filled);
    }
}

// The fewest pixels of its first picture, of `shown`, the data must fill
// for the screen to open by the rule above.
inline qint64 PixelsToOpen(QSize screen, qint64 shown) {
    constexpr qint64 kAnySmallScreen = qint64{4096} * 4096;
    const qint64 pixels = qint64(screen.width()) * screen.height();
    const qint64 short4 = 4 * shown - 3 * pixels;  // four times what the picture may lack, less than none
    return std::max({pixels > kAnySmallScreen ? (pixels + 3) / 4 : 0, short4 > 0 ? (short4 + 3) / 4 : 0});
}

// The most pixels `bytes` of a JPEG's Huffman-coded data can fill: a code
// is a bit long at the least and each 8 x 8 block takes one at the least,
// so a byte fills at most 8 blocks of the widest sampling there is (4 x 4).
inline qint64 JpegDataPixels(qint64 bytes) { return Times(bytes, 8 * 64 * 16); }

// The samples a pixel of a PNG's colour type holds; 0 for a type there is
// none of.
inline int PngChannels(int colourType) {
    static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    return colourType >= 0 && colourType < 7 ? kChannels[colourType] : 0;
}
// The bytes of one row of a PNG's filtered data (its filter byte
// included), from its IHDR chunk's 13 bytes; 0 for a colour type there is
// none of.
inline qint64 PngRowBytes(const QByteArray& header) {
    const int channels = PngChannels(header.size() >= 13 ? quint8(header[9]) : 7);
    if (channels == 0) return 0;
    return 1 + (qint64(Be32(header, 0)) * channels * quint8(header[8]) + 7) / 8;
}

// Each format's walk, over the whole file; the icon files' walks walk the
// PNG pictures they hold as PNG files are walked.
// Where `chunks` is given, the walk takes at most as many chunks as it
// holds, each counted off it, and refuses the file past them: the pictures
// of an icon file may lie over one another, each walked in turn.
void WalkPng(FileBytes& file, qint64 begin, qint64 end, FileLayout& layout, qint64* chunks = nullptr);
void WalkMng(FileBytes& file, FileLayout& layout);  // MNG, JNG
bool RefusedHeldPng(FileBytes& file, qint64 begin, qint64 end, FileLayout& layout, bool first,
                    qint64* chunks = nullptr);
void WalkIcns(FileBytes& file, FileLayout& layout);
void WalkIco(FileBytes& file, FileLayout& layout);  // ICO, CUR
void WalkGif(FileBytes& file, FileLayout& layout);
// The pixels the LZW codes of a GIF picture's data (its sub-blocks'
// bytes gathered) of code size `codeSize` (1 to 11) give, at most `most`,
// as WalkGif counts them, handed over a sub-block at a time: what the
// reader's decode of the same codes must write (its fuzz target checks
// the two agree).
qint64 GifCodesGive(std::span<const uchar> data, int codeSize, qint64 most);
void WalkBmp(FileBytes& file, FileLayout& layout);
void WalkJpeg(FileBytes& file, FileLayout& layout);
void WalkTiff(FileBytes& file, FileLayout& layout);
void WalkTga(FileBytes& file, FileLayout& layout);
void WalkWbmp(FileBytes& file, FileLayout& layout);
void WalkPnm(FileBytes& file, FileLayout& layout);
void WalkXbm(FileBytes& file, FileLayout& layout);
void WalkXpm(FileBytes& file, FileLayout& layout);
void WalkWebp(FileBytes& file, FileLayout& layout);
// The orientation EXIF data gives its picture (walk_exif.cpp).
int ExifOrientation(QByteArray exif);

}  // namespace pq::walk
