// Files cut short, as a download broken off leaves them: a PBM, PGM, PPM,
// PNG, BMP, GIF or JPEG opens with the rows it holds, as the whole file's
// reader shows them, the rest white, and marked damaged; one that holds too
// little of its picture is refused before any pixel is decoded.
#include "support/fixtures.h"
#include "platform/picture/loader.h"
#include "platform/picture/png_cut.h"
#include "hand_files.h"
#include "libjpeg_writer.h"
#include "picture_steps_fixtures.h"
#include "gif_writer.h"
#include "new_memory_fill.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace pq {
namespace {

using hand::CutLevel;
using hand::HandPng;
using hand::HandPnm;
using steps::PngChunk;

struct CutCase {
    const char* name;
    std::function<QByteArray()> whole;
    qint64 dataStart;  // where the picture's data begins, for the cut's place
    bool fromBottom = false;  // rows stored from the picture's bottom up
};

QByteArray Le(quint32 v, int bytes) {
    QByteArray b;
    for (int k = 0; k < bytes; ++k) b.append(char((v >> (8 * k)) & 0xFF));
    return b;
}

// A BMP of `bits` bits a pixel (a palette up to 8, 5-bit fields in 16,
// colour in 24 and 32), its rows from the bottom up or from the top, its
// samples by the cut files' formula.
QByteArray HandBmp(int width, int height, int bits, bool fromTop = false) {
    QByteArray palette;
    if (bits <= 8)
        for (int i = 0; i < 1 << bits; ++i) palette += Le(quint32(qRgb(i * 37 % 256, 255 - i * 11 % 256, i * 5 % 256)), 4);
    const int rowBytes = (width * bits + 31) / 32 * 4;
    QByteArray pixels;
    for (int r = 0; r < height; ++r) {
        const int y = fromTop ? r : height - 1 - r;
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                const int perByte = 8 / bits;
                row[x / perByte] = char(row[x / perByte] | CutLevel(x, y, 0, (1 << bits) - 1) << (8 - bits * (x % perByte + 1)));
            } else if (bits == 16) {
                const quint32 v = quint32(CutLevel(x, y, 0, 31) << 10 | CutLevel(x, y, 1, 31) << 5 | CutLevel(x, y, 2, 31));
                row.replace(2 * x, 2, Le(v, 2));
            } else {
                const quint32 v = quint32(CutLevel(x, y, 0, 255) << 16 | CutLevel(x, y, 1, 255) << 8 | CutLevel(x, y, 2, 255));
                row.replace(bits / 8 * x, bits / 8, Le(v, bits / 8));
            }
        }
        pixels += row;
    }
    const quint32 offset = quint32(14 + 40 + palette.size());
    return "BM" + Le(offset + quint32(pixels.size()), 4) + Le(0, 4) + Le(offset, 4) + Le(40, 4) + Le(quint32(width), 4) +
           Le(quint32(fromTop ? -height : height), 4) + Le(1, 2) + Le(quint32(bits), 2) + Le(0, 4) + Le(quint32(pixels.size()), 4) +
           Le(2835, 4) + Le(2835, 4) + Le(0, 4) + Le(0, 4) + palette + pixels;
}

qint64 BmpData(int bits) { return 54 + (bits <= 8 ? 4 << bits : 0); }

// A GIF of few colours, none of them clear.
QByteArray HandGif(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(CutLevel(x, y, 0, 7) * 32, 40, CutLevel(x, y, 1, 3) * 80));
    return gif::File(image.size(), {{QPoint(), image}});
}

// The rows of `cut` that equal those of `whole`, from the top; after them
// a row cut short may hold the start of its pixels, and every row after
// that must be white. -1 where one is not.
int RowsKept(const QImage& whole, const QImage& cut) {
    int kept = 0;
    while (kept < whole.height() && std::memcmp(whole.constScanLine(kept), cut.constScanLine(kept),
                                                size_t(whole.width()) * 4) == 0)
        ++kept;
    for (int y = kept + 1; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x)
            if ((reinterpret_cast<const uint32_t*>(cut.constScanLine(y))[x] | 0xFF000000u) != 0xFFFFFFFFu) return -1;
    return kept;
}

TEST(PictureCutFiles, OpenWithTheRowsTheyHoldMarkedDamaged) {
    constexpr int kWidth = 61, kHeight = 40;
    const QByteArray trns = PngChunk("tRNS", QByteArray("\x00\x40\x80\xC0\xFF\x10", 6));
    const QByteArray greyKey = PngChunk("tRNS", QByteArray("\x00\x05", 2));
    const CutCase cases[] = {
        {"bitmap.pbm", [] { return HandPnm('4', kWidth, kHeight, 1); }, 0},
        {"grey.pgm", [] { return HandPnm('5', kWidth, kHeight, 255); }, 0},
        {"grey-100.pgm", [] { return HandPnm('5', kWidth, kHeight, 100); }, 0},
        {"grey-16.pgm", [] { return HandPnm('5', kWidth, kHeight, 65535); }, 0},
        {"grey-1000.pgm", [] { return HandPnm('5', kWidth, kHeight, 1000); }, 0},
        {"colour.ppm", [] { return HandPnm('6', kWidth, kHeight, 255); }, 0},
        {"colour-31.ppm", [] { return HandPnm('6', kWidth, kHeight, 31); }, 0},
        {"colour-16.ppm", [] { return HandPnm('6', kWidth, kHeight, 65535); }, 0},
        {"plain-grey.pgm", [] { return HandPnm('2', kWidth, kHeight, 255); }, 0},
        {"plain-colour.ppm", [] { return HandPnm('3', kWidth, kHeight, 200); }, 0},
        {"grey-1.png", [] { return HandPng(kWidth, kHeight, 0, 1); }, 33},
        {"grey-2.png", [] { return HandPng(kWidth, kHeight, 0, 2); }, 33},
        {"grey-4.png", [] { return HandPng(kWidth, kHeight, 0, 4); }, 33},
        {"grey-8.png", [] { return HandPng(kWidth, kHeight, 0, 8); }, 33},
        {"grey-8-key.png", [&] { return HandPng(kWidth, kHeight, 0, 8, greyKey); }, 47},
        {"grey-16.png", [] { return HandPng(kWidth, kHeight, 0, 16); }, 33},
        {"grey-alpha.png", [] { return HandPng(kWidth, kHeight, 4, 8); }, 33},
        {"grey-alpha-16.png", [] { return HandPng(kWidth, kHeight, 4, 16); }, 33},
        {"colour.png", [] { return HandPng(kWidth, kHeight, 2, 8); }, 33},
        {"colour-16.png", [] { return HandPng(kWidth, kHeight, 2, 16); }, 33},
        {"colour-alpha.png", [] { return HandPng(kWidth, kHeight, 6, 8); }, 33},
        {"colour-alpha-16.png", [] { return HandPng(kWidth, kHeight, 6, 16); }, 33},
        {"palette.png", [] { return HandPng(kWidth, kHeight, 3, 4); }, 93},
        {"palette-alpha.png", [&] { return HandPng(kWidth, kHeight, 3, 8, trns); }, 111},
        {"small-chunks.png", [] { return HandPng(kWidth, kHeight, 2, 8, {}, false, 100); }, 33},
        // Qt's reader leaves the rows a BMP cut short does not reach as they
        // were: the loader makes them white.
        {"palette-1.bmp", [] { return HandBmp(kWidth, kHeight, 1); }, BmpData(1), true},
        {"palette-4.bmp", [] { return HandBmp(kWidth, kHeight, 4); }, BmpData(4), true},
        {"palette-8.bmp", [] { return HandBmp(kWidth, kHeight, 8); }, BmpData(8), true},
        {"fields-16.bmp", [] { return HandBmp(kWidth, kHeight, 16); }, BmpData(16), true},
        {"colour-24.bmp", [] { return HandBmp(kWidth, kHeight, 24); }, BmpData(24), true},
        {"colour-32.bmp", [] { return HandBmp(kWidth, kHeight, 32); }, BmpData(32), true},
        {"from-top-24.bmp", [] { return HandBmp(kWidth, kHeight, 24, true); }, BmpData(24)},
        {"from-top-8.bmp", [] { return HandBmp(kWidth, kHeight, 8, true); }, BmpData(8)},
        // Qt's reader leaves what a GIF cut short does not reach clear.
        {"palette.gif", [] { return HandGif(kWidth, kHeight); }, 13 + 768 + 10},
    };
    QTemporaryDir dir;
   
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray whole = c.whole();
        const PictureLoad full = LoadPictureFile(fixture::WriteBytes(dir, QString("whole-") + c.name, whole));
        ASSERT_TRUE(full.picture) << full.error.toStdString();
        EXPECT_FALSE(full.damaged);
        const bool png = QByteArray(c.name).endsWith(".png") || QByteArray(c.name).endsWith(".gif");
        for (const int percent : {30, 60, 85}) {
            SCOPED_TRACE(percent);
            const qint64 at = c.dataStart + (whole.size() - c.dataStart) * percent / 100;
            const PictureLoad cut = LoadPictureFile(
                fixture::WriteBytes(dir, QStringLiteral("cut-%1-%2").arg(percent).arg(c.name), whole.left(at)));
            // A PNG whose rows that decode fill less than a quarter of its
            // picture (the decoder holds back the rows of the data's last
            // piece) is refused as the other formats are.
            if (png && percent == 30 && !cut.picture) {
                EXPECT_TRUE(cut.error.contains("less than a quarter")) << cut.error.toStdString();
                continue;
            }
            ASSERT_TRUE(cut.picture) << cut.error.toStdString();
            EXPECT_TRUE(cut.damaged);
            EXPECT_EQ(cut.picture->image().size(), full.picture->image().size());
            EXPECT_EQ(cut.picture->depth(), full.picture->depth());
            EXPECT_EQ(cut.picture->palette(), full.picture->palette());
            const auto upright = [&](const QImage& image) { return c.fromBottom ? image.mirrored(false, true) : image; };
            const int kept = RowsKept(upright(full.picture->image()), upright(cut.picture->image()));
            ASSERT_GE(kept, 0) << "a row past those kept is not white";
            // Stored as they are, the rows the file holds whole are kept,
            // and no more; compressed, most of them (the decoder's window
            // holds back the last few).
            if (!png) {
                const QByteArray name(c.name);
                if (name.startsWith("plain")) {
                    EXPECT_GE(kept, kHeight * percent / 100 - 1);
                } else {
                    EXPECT_NEAR(kept, kHeight * percent / 100, 1);
                }
            } else {
                EXPECT_GE(kept, std::max(kHeight / 4, kHeight * percent / 100 / 3));
            }
            EXPECT_LT(kept, kHeight);
        }
    }
}

// A GIF cut short is weighed by the pixels its codes give, as a file of
// another format is by the rows it holds: cut at a tenth of its data, its
// codes fill less than a quarter of its picture and it is refused; cut at
// half, it opens marked damaged with those pixels, in the order its rows
// are stored, and white for the rest. Coded a pixel a code, the pixels are
// known from the bytes: 5 bits a code, a clear code before every 14.
TEST(PictureCutFiles, AGifCutShortIsWeighedByThePixelsItsCodesGive) {
    constexpr int kWidth = 120, kHeight = 90;
    QImage indexed(kWidth, kHeight, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 16; ++i) colours.append(qRgb(i * 15, 200 - i * 10, 90));  // none of them white
    indexed.setColorTable(colours);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) indexed.scanLine(y)[x] = uchar((CutLevel(x, y, 0, 3) * 4 + x * y) % 16);
    using gif::FullTable;
    const struct {
        const char* name;
        QByteArray whole;
        bool interlaced;
        bool literal;
    } files[] = {
        {"a pixel a code", gif::EncodedFile(indexed, FullTable::ClearBefore, false, true), false, true},
        {"strings", gif::EncodedFile(indexed, FullTable::ClearWhenFull), false, false},
        {"interlaced strings", gif::EncodedFile(indexed, FullTable::ClearWhenFull, true), true, false},
    };
    const qint64 dataStart = 13 + 3 * 16 + 10 + 1;  // past the code size
    const QList<int> rows = gif::InterlacedRows(kHeight);
    QTemporaryDir dir;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const PictureLoad full = LoadPictureFile(fixture::WriteBytes(dir, "whole.gif", f.whole));
        ASSERT_TRUE(full.picture) << full.error.toStdString();
        ASSERT_FALSE(full.damaged);
        for (const int percent : {10, 50}) {
            SCOPED_TRACE(percent);
            const qint64 held = (f.whole.size() - dataStart) * percent / 100;
            const PictureLoad cut = LoadPictureFile(fixture::WriteBytes(dir, "cut.gif", f.whole.left(dataStart + held)));
            // The codes' bytes, a count before every 255 of them.
            const qint64 codes = (held - (held + 255) / 256) * 8 / 5;
            const qint64 literals = codes - (codes + 14) / 15;
            if (percent == 10) {
                ASSERT_FALSE(cut.picture);
                const QString told = QStringLiteral("the data it holds can fill at most ");
                ASSERT_TRUE(cut.error.contains(told)) << cut.error.toStdString();
                const qint64 fills = cut.error.mid(cut.error.indexOf(told) + told.size()).section(' ', 0, 0).toLongLong();
                EXPECT_GT(fills, 0);
                EXPECT_LT(fills * 4, kWidth * kHeight);
                if (f.literal) {
                    EXPECT_EQ(fills, literals);
                }
                EXPECT_TRUE(cut.error.endsWith(QStringLiteral("of its 120 × 90 pixels."))) << cut.error.toStdString();
                continue;
            }
            ASSERT_TRUE(cut.picture) << cut.error.toStdString();
            EXPECT_TRUE(cut.damaged);
            // The whole file's pixels, in the order they are stored, up to
            // the first that differs; white from there on.
            qint64 kept = 0;
            bool white = false;
            for (int k = 0; k < kHeight; ++k) {
                const int y = f.interlaced ? rows[k] : k;
                for (int x = 0; x < kWidth; ++x) {
                    const quint32 shown = cut.picture->rgb(x, y);
                    if (!white && shown == full.picture->rgb(x, y)) {
                        ++kept;
                        continue;
                    }
                    white = true;
                    ASSERT_EQ(shown, 0xFFFFFFu) << x << ", " << y;
                }
            }
            EXPECT_GE(kept * 4, kWidth * kHeight);
            EXPECT_LT(kept, kWidth * kHeight);
            if (f.literal) {
                EXPECT_EQ(kept, literals);
            }
        }
    }
}

// The rows of `a` and `b` from the top that are the same in both.
int RowsAlike(const QImage& a, const QImage& b) {
    int rows = 0;
    while (rows < a.height() && std::memcmp(a.constScanLine(rows), b.constScanLine(rows), size_t(a.width()) * 4) == 0) ++rows;
    return rows;
}

// A JPEG cut short: its decoder fills what the data does not reach
// mid-grey; past the row of blocks the data ends in, the picture is white,
// and the rows above it are the whole file's, colour or grey.
TEST(PictureCutFiles, AJpegCutShortIsWhitePastTheBlocksItsDataReaches) {
    constexpr int kWidth = 120, kHeight = 96;
    QImage drawn(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            drawn.setPixel(x, y, qRgb(CutLevel(x, y, 0, 255), CutLevel(x / 4, y / 4, 1, 255), CutLevel(x, y / 2, 2, 255)));
    QTemporaryDir dir;
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        QByteArray whole;
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE((grey ? drawn.convertToFormat(QImage::Format_Grayscale8) : drawn).save(&buffer, "jpg", 90));
        const PictureLoad full = LoadPictureFile(fixture::WriteBytes(dir, "whole.jpg", whole));
        ASSERT_TRUE(full.picture) << full.error.toStdString();
        const PictureLoad cut = LoadPictureFile(fixture::WriteBytes(dir, "cut.jpg", whole.left(whole.size() / 2)));
        ASSERT_TRUE(cut.picture) << cut.error.toStdString();
        EXPECT_TRUE(cut.damaged);
        const int kept = RowsAlike(full.picture->image(), cut.picture->image());
        EXPECT_GE(kept, kHeight / 4);
        EXPECT_LT(kept, kHeight);
        // The row of blocks the data ends in holds its start; below it, white.
        for (int y = kept + 17; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) ASSERT_EQ(cut.picture->rgb(x, y), 0xFFFFFFu) << x << ", " << y;
        EXPECT_EQ(cut.picture->rgb(kWidth - 1, kept + 1), 0xFFFFFFu);
    }
}

// `image` written by libjpeg as one arithmetic-coded scan (or, where
// `progressive`, in the scans of libjpeg's own progression), in colour or
// grey; Huffman-coded where not `arithmetic`.
QByteArray ArithmeticJpeg(const QImage& image, bool grey, bool progressive = false, bool arithmetic = true) {
    jpeg::Form form;
    form.grey = grey;
    form.progressive = progressive;
    form.arithmetic = arithmetic;
    return test::LibjpegStream(image, form);
}

// An arithmetic-coded JPEG cut short: its decoder makes up the data the
// file does not hold, in no colour of its own; the picture is the whole
// file's up to the rows the decoder had written when it ran out of data,
// and white after them, the same whatever the memory it is decoded into
// held before.
TEST(PictureCutFiles, AnArithmeticJpegCutShortIsWhiteFromTheRowsItsDecoderHadNotWritten) {
    constexpr int kWidth = 96, kHeight = 80;
    QImage drawn(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) drawn.setPixel(x, y, qRgb(40 + x, 60 + y * 2, 200 - x - (x * y) % 37));
    QTemporaryDir dir;
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        const QByteArray whole =
            ArithmeticJpeg(grey ? drawn.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32) : drawn, grey);
        ASSERT_EQ(quint8(whole[2]), 0xFF);
        const PictureLoad full = LoadPictureFile(fixture::WriteBytes(dir, "whole.jpg", whole));
        ASSERT_TRUE(full.picture) << full.error.toStdString();
        EXPECT_FALSE(full.damaged);
        for (const int percent : {45, 75}) {
            SCOPED_TRACE(percent);
            const QString path = fixture::WriteBytes(dir, "cut.jpg", whole.left(whole.size() * percent / 100));
            const PictureLoad cut = test::LoadedTheSameUnderTwoFills(path);
            ASSERT_TRUE(cut.picture) << cut.error.toStdString();
            EXPECT_TRUE(cut.damaged);
            const int kept = RowsAlike(full.picture->image(), cut.picture->image());
            EXPECT_GT(kept, 0);
            EXPECT_LT(kept, kHeight);
            for (int y = kept; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) ASSERT_EQ(cut.picture->rgb(x, y), 0xFFFFFFu) << x << ", " << y;
        }
    }
}

// The marker segments of a JPEG, in order: each one's place and code
// (the coded data after a scan's header passed over).
std::vector<std::pair<qsizetype, quint8>> Segments(const QByteArray& jpeg) {
    std::vector<std::pair<qsizetype, quint8>> segments;
    for (qsizetype at = 2; at + 4 <= jpeg.size() && quint8(jpeg[at + 1]) != 0xD9;) {
        const quint8 code = quint8(jpeg[at + 1]);
        segments.emplace_back(at, code);
        at += 2 + (quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]));
        if (code != 0xDA) continue;
        while (at + 1 < jpeg.size() && !(quint8(jpeg[at]) == 0xFF && quint8(jpeg[at + 1]) != 0 &&
                                         (quint8(jpeg[at + 1]) < 0xD0 || quint8(jpeg[at + 1]) > 0xD7)))
            ++at;
    }
    return segments;
}

// `jpeg` cut `into` bytes into its `nth` segment of `code` (from 0), and
// the length that segment claims.
QByteArray CutInto(const QByteArray& jpeg, quint8 code, int nth, int into, int& claimed) {
    for (const auto& [at, c] : Segments(jpeg))
        if (c == code && nth-- == 0) {
            claimed = quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]);
            return jpeg.left(at + into);
        }
    ADD_FAILURE() << "no such segment";
    return {};
}

// The frame header of marker `code` (or a DHP segment, which takes the
// same form) of one grey component, `side` x `side` pixels of
// `precision`-bit samples; a table of one Huffman code; a scan of that
// component (lossless ones take a predictor in place of its spectral
// start) and its coded data.
QByteArray FrameHeader(quint8 code, int precision, int side = 16) {
    return QByteArray("\xFF", 1) + char(code) + QByteArray("\x00\x0B", 2) + char(precision) + char(side >> 8) +
           char(side) + char(side >> 8) + char(side) + QByteArray("\x01\x01\x11\x00", 4);
}
const QByteArray kOneCodeTable = QByteArray("\xFF\xC4\x00\x14\x00\x01", 6) + QByteArray(16, '\0');
const QByteArray kGreyScan = QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x01\x00\x00", 10) + QByteArray(32, '\0');

// A small JPEG of one grey component coded in the process of frame
// `code`, built by hand: libjpeg writes none of them.
QByteArray ByteBuiltJpeg(quint8 code, int precision) {
    return QByteArray("\xFF\xD8", 2) + FrameHeader(code, precision) + kOneCodeTable + kGreyScan +
           QByteArray("\xFF\xD9", 2);
}

// A hierarchical JPEG in the order of its parts: its tables, the DHP
// segment of the whole picture (16 x 16), a first frame of marker `first`
// at half its size, an EXP segment that doubles it both ways, and a
// differential frame (SOF5) over the whole.
QByteArray HierarchicalJpeg(quint8 first) {
    return QByteArray("\xFF\xD8", 2) + kOneCodeTable + FrameHeader(0xDE, 8) + FrameHeader(first, 8, 8) + kGreyScan +
           QByteArray("\xFF\xDF\x00\x03\x11", 5) + FrameHeader(0xC5, 8) + kGreyScan + QByteArray("\xFF\xD9", 2);
}

// Files whose structure tells why no decoder gives their picture, where
// Qt's reader tells only that it could not read the data: a JPEG coded in
// a process libjpeg does not decode; a GIF that ends before its first
// picture's data begins; a JPEG that ends inside a marker segment before
// its first scan, or inside one between the scans of a progressive frame
// (libjpeg gives none of its rows then). Each is refused with its reason
// before any pixel is decoded.
TEST(PictureCutFiles, WhatTheStructureTellsOfAFileNoDecoderReadsIsNamed) {
    QTemporaryDir dir;
    QImage drawn(48, 40, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) drawn.setPixel(x, y, qRgb(40 + x, 60 + y * 2, 200 - x - (x * y) % 37));
    const QString unreadable = QStringLiteral("The image file could not be read: ");
    const QString refusedJpeg = unreadable + "its picture is stored as %1, which this program does not read.";
    const QString noData = unreadable + "the file is damaged: it ends before its picture data begins.";
    const QString claim = unreadable + "the file is damaged: its %1 part claims %2 bytes, but only %3 follow.";
    const QString inLength = unreadable + "the file is damaged: it ends inside the length of its %1 part.";
    // A GIF's screen (13 bytes) and table (768), then its picture's
    // descriptor (10 bytes), code size and first sub-block.
    const QByteArray gif = gif::File({60, 40}, {{{15, 12}, drawn.copy(0, 0, 23, 11)}});
    const QByteArray ownColours = gif::File({60, 40}, {{{15, 12}, drawn.copy(0, 0, 23, 11)}}, 8, gif::Colours::Own);
    const QByteArray progressive = ArithmeticJpeg(drawn, false, true);
    const QByteArray huffman = ArithmeticJpeg(drawn, false, true, false);
    const QByteArray sequential = ArithmeticJpeg(drawn, false);
    int dac = 0, sos = 0, dht = 0, first = 0;
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {"lossless.jpg", ByteBuiltJpeg(0xC3, 8), refusedJpeg.arg("lossless JPEG of 8-bit samples")},
        {"lossless-arithmetic.jpg", ByteBuiltJpeg(0xCB, 12), refusedJpeg.arg("lossless JPEG of 12-bit samples")},
        {"hierarchical.jpg", ByteBuiltJpeg(0xC5, 8), refusedJpeg.arg("hierarchical JPEG of 8-bit samples")},
        {"hierarchical-sof0-first.jpg", HierarchicalJpeg(0xC0), refusedJpeg.arg("hierarchical JPEG of 8-bit samples")},
        {"hierarchical-sof1-first.jpg", HierarchicalJpeg(0xC1), refusedJpeg.arg("hierarchical JPEG of 8-bit samples")},
        {"screen-cut.gif", gif.left(10), noData},
        {"colours-only.gif", gif.left(13 + 768), noData},
        {"descriptor-cut.gif", gif.left(13 + 768 + 5), noData},
        {"before-code-size.gif", gif.left(13 + 768 + 10), noData},
        {"code-size-only.gif", gif.left(13 + 768 + 11), noData},
        {"block-count-only.gif", gif.left(13 + 768 + 12), noData},
        {"own-colours-cut.gif", ownColours.left(13 + 10 + 100), noData},
        {"progressive-in-dac.jpg", CutInto(progressive, 0xCC, 1, 5, dac), claim.arg("DAC").arg(dac).arg(3)},
        {"progressive-in-scan-header.jpg", CutInto(progressive, 0xDA, 2, 7, sos), claim.arg("SOS").arg(sos).arg(5)},
        {"progressive-in-length.jpg", CutInto(progressive, 0xDA, 3, 3, sos), inLength.arg("SOS")},
        {"huffman-progressive-in-dht.jpg", CutInto(huffman, 0xC4, 2, 10, dht), claim.arg("DHT").arg(dht).arg(8)},
        {"sequential-before-its-scan.jpg", CutInto(sequential, 0xCC, 0, 6, first), claim.arg("DAC").arg(first).arg(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = PixelDecodesStarted();
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, c.name, c.bytes));
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.recognised);
        EXPECT_EQ(load.error, c.message) << load.error.toStdString();
        EXPECT_EQ(PixelDecodesStarted(), before);
    }
}

// A file that holds less than a quarter of its picture is refused before
// any pixel is decoded, as the other formats are; so is an interlaced PNG
// cut short, whose passes hold no whole rows. A GIF's picture is its
// screen: the background around its first picture counts as the file's,
// beside the pixels the codes give.
TEST(PictureCutFiles, TooLittleOfThePictureOrInterlacedRowsAreRefused) {
    QTemporaryDir dir;
    const QByteArray ppm = HandPnm('6', 80, 80, 255);
    const QByteArray interlaced = HandPng(80, 80, 0, 8, {}, true);
    QImage drawn(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) drawn.setPixel(x, y, qRgb(x % 5 * 50, y % 4 * 60, 90));
    // An end code after 240 pixels of a picture that fills its screen of
    // 60 x 40, after 200 of one of 56 x 36 inside it (2400 - 2016 + 200).
    const gif::Coding ended{8, 240}, endedSooner{8, 200};
    const QByteArray filling = gif::File({60, 40}, {{QPoint(), drawn}}, 8, gif::Colours::Screen, ended);
    const QByteArray inside =
        gif::File({60, 40}, {{{2, 2}, drawn.copy(0, 0, 56, 36)}}, 8, gif::Colours::Screen, endedSooner);
    const PictureLoad whole = LoadPictureFile(fixture::WriteBytes(dir, "interlaced.png", interlaced));
    ASSERT_TRUE(whole.picture) << whole.error.toStdString();
    EXPECT_FALSE(whole.damaged);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
        bool decodes;
    } cases[] = {
        {"tenth.ppm", ppm.left(ppm.size() / 10), "the data it holds can fill at most 560 of its 80 × 80 pixels.", false},
        {"interlaced-cut.png", interlaced.left(interlaced.size() * 2 / 3), "it ends inside its interlaced picture data",
         true},
        {"ended-early.gif", filling, "the data it holds can fill at most 240 of its 60 × 40 pixels.", false},
        {"ended-early-inside.gif", inside, "the data it holds can fill at most 584 of its 60 × 40 pixels.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = PixelDecodesStarted();
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, c.name, c.bytes));
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error.contains(c.says)) << load.error.toStdString();
        EXPECT_EQ(PixelDecodesStarted() - before, c.decodes ? 1 : 0);
    }
}

// A PNG whose end chunk is missing but whose picture data is whole opens
// whole, interlaced or not, of 8 or 16-bit samples.
TEST(PictureCutFiles, APngCutAfterItsPictureDataOpensWhole) {
    QTemporaryDir dir;
    const struct {
        int colourType, bits;
        bool interlaced;
    } cases[] = {{2, 8, false}, {2, 8, true}, {2, 16, true}, {0, 16, true}, {4, 16, true}, {6, 16, true}, {6, 16, false}};
    for (const auto& [colourType, bits, interlaced] : cases) {
        SCOPED_TRACE(std::to_string(colourType) + " of " + std::to_string(bits) + (interlaced ? " interlaced" : ""));
        const QByteArray png = HandPng(50, 30, colourType, bits, {}, interlaced);
        const PictureLoad whole = LoadPictureFile(fixture::WriteBytes(dir, "whole.png", png));
        ASSERT_TRUE(whole.picture);
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, "no-end.png", png.left(png.size() - 12)));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->depth(), whole.picture->depth());
        EXPECT_EQ(load.picture->image(), whole.picture->image());
    }
}

// A TIFF of one strip stored as it is, written by hand as many writers lay
// it out: its directory first, then its rows. Samples from CutLevel; 16-bit
// ones stored in the file's byte order. Where its rows begin: `dataStart`.
struct CutTiffShape {
    const char* name;
    int width, height, bits, samples;
    bool big;  // big-endian
    bool lowBitFirst = false;  // FillOrder 2: a byte's first pixel in its lowest bit
};
QByteArray OneStripCutTiff(const CutTiffShape& s, qint64& dataStart) {
    const auto put = [&](QByteArray& to, quint32 v, int bytes) {
        for (int k = 0; k < bytes; ++k) to.append(char((v >> (8 * (s.big ? bytes - 1 - k : k))) & 0xFF));
    };
    const int rowBytes = (s.width * s.samples * s.bits + 7) / 8;
    const quint32 stripBytes = quint32(rowBytes * s.height);
    const int count = s.lowBitFirst ? 10 : 9;
    const quint32 bitsAt = quint32(8 + 2 + count * 12 + 4), dataAt = bitsAt + 8;
    const quint32 photometric = s.samples >= 3 ? 2 : s.bits == 1 ? 0 : 1;
    std::vector<std::array<quint32, 3>> fields{{256, 4, quint32(s.width)}, {257, 4, quint32(s.height)},
                                               {258, 3, s.samples == 1 ? quint32(s.bits) : bitsAt},
                                               {259, 3, 1},
                                               {262, 3, photometric}};
    if (s.lowBitFirst) fields.push_back({266, 3, 2});
    fields.insert(fields.end(), {{273, 4, dataAt}, {277, 3, quint32(s.samples)}, {278, 4, quint32(s.height)}, {279, 4, stripBytes}});
    QByteArray file(s.big ? "MM\0*" : "II*\0", 4);
    put(file, 8, 4);
    put(file, quint32(count), 2);
    for (const auto& [tag, type, value] : fields) {
        put(file, tag, 2), put(file, type, 2);
        put(file, tag == 258 ? quint32(s.samples) : 1, 4);
        if (type == 3 && (tag != 258 || s.samples == 1)) put(file, value, 2), put(file, 0, 2);
        else put(file, value, 4);
    }
    put(file, 0, 4);
    for (int k = 0; k < 4; ++k) put(file, quint32(s.bits), 2);
    dataStart = file.size();
    const int top = (1 << s.bits) - 1;
    for (int y = 0; y < s.height; ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < s.samples; ++c) {
                const int i = x * s.samples + c, v = CutLevel(x, y, c, top);
                if (s.bits == 1) row[i / 8] = char(row[i / 8] | v << (s.lowBitFirst ? i % 8 : 7 - i % 8));
                else if (s.bits == 8) row[i] = char(v);
                else row[2 * i + (s.big ? 1 : 0)] = char(v), row[2 * i + (s.big ? 0 : 1)] = char(v >> 8);
            }
        file += row;
    }
    return file;
}

// A TIFF of one strip stored as it is, cut short, shows every row the file
// holds whole, whatever the strip's size (libtiff's reading cuts a large
// strip into pieces of about 8 kB, and a piece that lies partly past the
// end is no less the rows it holds), the rest white, with the caution; one
// that holds less than a quarter of its rows is refused.
TEST(PictureCutFiles, ATiffOfOneStripCutShortShowsEveryRowItHolds) {
    QTemporaryDir dir;
    const CutTiffShape shapes[] = {
        {"small grey", 61, 40, 8, 1, false},        // 2440 bytes: a strip libtiff keeps whole
        {"small colour, big-endian", 30, 20, 16, 3, true},
        {"grey", 300, 120, 8, 1, false},             // 36000 bytes: cut into pieces of 27 rows
        {"colour", 200, 95, 8, 3, false},
        {"16-bit colour, big-endian", 150, 60, 16, 3, true},
        {"bilevel", 805, 200, 1, 1, false},          // 101 bytes a row, the last bits no pixel's
        {"bilevel, low bit first", 805, 200, 1, 1, false, true},
        {"colour rows wider than a piece", 3000, 12, 8, 3, false},
    };
    for (const CutTiffShape& s : shapes) {
        SCOPED_TRACE(s.name);
        qint64 dataStart = 0;
        const QByteArray whole = OneStripCutTiff(s, dataStart);
        const qint64 rowBytes = (qint64(s.width) * s.samples * s.bits + 7) / 8;
        const PictureLoad full = LoadPictureFile(fixture::WriteBytes(dir, "whole.tif", whole));
        ASSERT_TRUE(full.picture) << full.error.toStdString();
        EXPECT_FALSE(full.damaged);
        const qint64 data = whole.size() - dataStart;
        for (const qint64 held : {data * 20 / 100, data * 30 / 100, data * 60 / 100, data * 85 / 100, data - 24, data - 1}) {
            SCOPED_TRACE(held);
            const PictureLoad cut = LoadPictureFile(fixture::WriteBytes(dir, "cut.tif", whole.left(dataStart + held)));
            const int rows = int(held / rowBytes);
            if (rows * 4 < s.height) {
                EXPECT_FALSE(cut.picture);
                EXPECT_TRUE(cut.error.contains("less than a quarter") || cut.error.contains("can fill at most"))
                    << cut.error.toStdString();
                continue;
            }
            ASSERT_TRUE(cut.picture) << cut.error.toStdString();
            EXPECT_TRUE(cut.damaged);
            EXPECT_EQ(cut.picture->depth(), full.picture->depth());
            const int kept = RowsKept(full.picture->image(), cut.picture->image());
            EXPECT_EQ(kept, rows);
            // The row the file holds only part of is white too.
            if (rows < s.height)
                for (int x = 0; x < s.width; ++x)
                    if ((cut.picture->rgb(x, rows) & 0xFFFFFFu) != 0xFFFFFFu) {
                        ADD_FAILURE() << "pixel " << x << " of the row cut short is not white";
                        break;
                    }
        }
    }
}

// An interlaced PNG of zeros, `side` pixels a side, of colour type
// `colourType` and 8-bit samples: its passes' rows deflated as one stream.
QByteArray ZeroInterlacedPng(int side, int colourType) {
    static constexpr int kSamples[] = {1, 0, 3, 1, 2, 0, 4};
    static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qsizetype raw = 0;
    for (const auto& [x0, y0, dx, dy] : kPasses)
        if (side > x0 && side > y0) raw += qsizetype((side - y0 + dy - 1) / dy) * (1 + (side - x0 + dx - 1) / dx * kSamples[colourType]);
    QByteArray header = steps::Be32Bytes(quint32(side)) + steps::Be32Bytes(quint32(side));
    header.append(char(8)).append(char(colourType)).append(2, '\0').append(char(1));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + steps::PngChunk("IHDR", header) +
           steps::PngChunk("IDAT", qCompress(QByteArray(raw, '\0'), 9).mid(4)) + steps::PngChunk("IEND", {});
}

// An interlaced PNG cut short is refused, as soon as its data, inflated and
// counted, is found to end before its last pass: no row of it decoded. Cut
// after its data, its end chunk alone missing, it opens whole.
TEST(PictureCutFiles, AnInterlacedPngCutShortIsRefusedWithNoRowDecoded) {
    QTemporaryDir dir;
    const struct {
        int colourType;
        double kept;  // of the file
    } cases[] = {{2, 0.3}, {2, 0.6}, {0, 0.3}, {6, 0.95}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.colourType) + " at " + std::to_string(c.kept));
        const QByteArray png = ZeroInterlacedPng(3000, c.colourType);
        const qint64 rows = CutPngRowsDecoded();
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, "cut.png", png.left(qsizetype(png.size() * c.kept))));
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error.contains("it ends inside its interlaced picture data")) << load.error.toStdString();
        EXPECT_EQ(CutPngRowsDecoded(), rows);
        const PictureLoad noEnd = LoadPictureFile(fixture::WriteBytes(dir, "no-end.png", png.left(png.size() - 12)));
        ASSERT_TRUE(noEnd.picture) << noEnd.error.toStdString();
        EXPECT_FALSE(noEnd.damaged);
        EXPECT_EQ(noEnd.picture->rgb(2999, 2999), c.colourType == 6 ? 0xFFFFFFu : 0u);  // clear over white
    }
}

}  // namespace
}  // namespace pq
