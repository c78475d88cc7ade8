// What a TIFF piece of each coding can cost: a small file declaring one
// huge tile or strip costs what its bytes can give, whatever its coding,
// and a coding's densest honest data (a picture of one level) still opens
// whole, so that no bound on what a byte gives is tighter than its coder.
#include "allocation_watch.h"
#include "new_memory_fill.h"
#include "one_piece_tiff.h"
#include "resident_peak.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"
#include "platform/picture/tiff_reader.h"
#include "tiff_codings.h"
#include "tiff_fields.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pq {
namespace tiffcodings {
namespace {

// `count` bytes of noise.
QByteArray Noise(int count, unsigned seed) {
    QByteArray bytes;
    for (int k = 0; k < count; ++k) bytes += char((seed = seed * 1103515245u + 12345u) >> 24);
    return bytes;
}

// A JBIG picture header declaring one plane of `side` x `side` pixels at
// full detail, as libtiff hands it to JBIG's decoder: its bits in the
// file turned round, as the file's fill order stores them.
QByteArray JbigHeader(quint32 side) {
    QByteArray header(20, '\0');
    header[2] = 1;
    for (const int at : {4, 8})
        for (int k = 0; k < 4; ++k) header[at + k] = char(side >> (24 - 8 * k));
    header[15] = char(128);  // rows a stripe
    for (char& c : header) {
        uchar b = uchar(c), turned = 0;
        for (int k = 0; k < 8; ++k) turned = uchar(turned | ((b >> k) & 1) << (7 - k));
        c = char(turned);
    }
    return header;
}

// A TIFF of 170 to 230 bytes declaring one tile or one strip 30000 or
// 32000 pixels a side (WebP: 16000, within its sides), of each coding
// libtiff decodes here whose bytes bound what they give loosely or not at
// all, in the widest samples its decoder reads (PixarLog's and LERC's 8 to
// 32 bits, ThunderScan's 4, NeXT's 2, JBIG's 1 behind a header declaring
// the whole piece, WebP's and old-style JPEG's 8): each is refused as
// damaged, setting no picture aside, within 32 MB in one block and in the
// memory it touches (a JBIG strip, decoded whole, within its rows' bits
// more). (A piece coded so was set aside and made blank whole,
// 112 MB to 3.9 GB, before its decoder ran.)
TEST(PictureTiffCodings, ATinyFileDeclaringOneHugePieceCostsWhatItsBytesGive) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Coding {
        const char* name;
        int compression, photometric, bits, samples, format;
        quint32 only = 0;  // the one side, where not 30000 and 32000
    };
    const Coding codings[] = {
        {"PixarLog", COMPRESSION_PIXARLOG, PHOTOMETRIC_MINISBLACK, 8, 1, SAMPLEFORMAT_UINT},
        {"PixarLog RGB", COMPRESSION_PIXARLOG, PHOTOMETRIC_RGB, 8, 3, SAMPLEFORMAT_UINT},
        {"PixarLog floating-point", COMPRESSION_PIXARLOG, PHOTOMETRIC_MINISBLACK, 32, 1, SAMPLEFORMAT_IEEEFP, 30000},
        {"LERC", COMPRESSION_LERC, PHOTOMETRIC_MINISBLACK, 8, 1, SAMPLEFORMAT_UINT},
        {"LERC RGB", COMPRESSION_LERC, PHOTOMETRIC_RGB, 8, 3, SAMPLEFORMAT_UINT, 32000},
        {"ThunderScan", COMPRESSION_THUNDERSCAN, PHOTOMETRIC_MINISBLACK, 4, 1, SAMPLEFORMAT_UINT},
        {"NeXT", COMPRESSION_NEXT, PHOTOMETRIC_MINISBLACK, 2, 1, SAMPLEFORMAT_UINT},
        {"JBIG", COMPRESSION_JBIG, PHOTOMETRIC_MINISWHITE, 1, 1, SAMPLEFORMAT_UINT},
        {"old-style JPEG", COMPRESSION_OJPEG, PHOTOMETRIC_MINISBLACK, 8, 1, SAMPLEFORMAT_UINT},
        {"WebP", COMPRESSION_WEBP, PHOTOMETRIC_RGB, 8, 3, SAMPLEFORMAT_UINT, 16000},
    };
    const qint64 setAside = TiffPicturesSetAside();
    int made = 0;
    for (const Coding& c : codings) {
        if (TIFFIsCODECConfigured(uint16_t(c.compression)) == 0) continue;
        const std::vector<quint32> sideList = c.only != 0 ? std::vector<quint32>{c.only} : std::vector<quint32>{30000, 32000};
        for (const quint32 sides : sideList) {
            for (const bool tiled : {true, false}) [&] {
                SCOPED_TRACE(testing::Message() << c.name << ", " << sides << (tiled ? ", one tile" : ", one strip"));
                const QByteArray data = c.compression == COMPRESSION_JBIG ? JbigHeader(sides) + Noise(30, sides) : Noise(40, sides + 7);
                const QByteArray file = fixture::OnePieceTiff(QSize(int(sides), int(sides)), c.compression, c.photometric, c.bits, c.samples, c.format, tiled, data);
                EXPECT_GE(file.size(), 170);
                EXPECT_LE(file.size(), 230);
                const QString path = fixture::WriteBytes(dir, QStringLiteral("huge-piece-%1.tif").arg(made++), file);
                PictureLoad load;
                qint64 resident = 0;
                const size_t largest = test::LargestAllocationWhile([&] {
                    resident = test::PeakResidentGrowth([&] { load = LoadPictureFile(path); });
                });
                EXPECT_FALSE(load.picture);
                EXPECT_TRUE(load.error.startsWith(QStringLiteral("The image file could not be read: the file is damaged: ")))
                    << load.error.toStdString();
                // JBIG, which bounds nothing a byte gives (a blank page of
                // 30000 pixels a side takes a few bytes), is decoded a whole
                // strip at a time (its decoder gives nothing a row at a
                // time): a strip costs its rows' bits, as an honest page of
                // those sides does, and no picture.
                const bool rowsBits = c.compression == COMPRESSION_JBIG && !tiled;
                const qint64 bound = (qint64{32} << 20) + (rowsBits ? qint64(sides) * ((sides + 7) / 8) : 0);
                EXPECT_LT(qint64(largest), bound);
                EXPECT_LT(resident, bound);
            }();
        }
    }
    EXPECT_GT(made, 0);
    EXPECT_EQ(TiffPicturesSetAside(), setAside);
}

// A file of one level in a coding whose bytes bound what they give, as its
// coder writes it at its densest, in one strip and in strips (the last one
// short): PixarLog's Deflate data (466 bytes of 8-bit samples a byte on
// rows of 4096 pixels, where Deflate's densest gives 1032 bytes of its
// 16-bit values, 516 samples), ThunderScan's runs
// of 63 pixels on rows of 4033 pixels (31 bytes a byte), NeXT's rows of one
// byte, 63 pixels wide; and, in strips and in tiles, of the codings whose
// pieces are handed whole where their decoder decodes them: LERC, and WebP,
// lossless (VP8L), lossy (VP8) and with alpha (VP8X). (PixarLog's one tile
// is the next test's: libtiff's coder writes no tiled PixarLog.) Each opens whole, with no caution, every
// pixel its level, the same under two fills of new memory.
TEST(PictureTiffCodings, ACodingsDensestDataOpensWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Flat {
        const char* name;
        int compression, bits, samples, photometric;
        int width, height, pieceRows;  // rows a strip, or a tile's side where tiled
        bool tiled = false;
        bool lossy = false;  // WebP
    };
    const Flat flats[] = {
        {"PixarLog", COMPRESSION_PIXARLOG, 8, 3, PHOTOMETRIC_RGB, 4096, 256, 256},
        {"PixarLog strips", COMPRESSION_PIXARLOG, 8, 3, PHOTOMETRIC_RGB, 4096, 200, 96},
        {"ThunderScan", COMPRESSION_THUNDERSCAN, 4, 1, PHOTOMETRIC_MINISBLACK, 4033, 20, 16},
        {"NeXT", COMPRESSION_NEXT, 2, 1, PHOTOMETRIC_MINISBLACK, 63, 300, 128},
        {"LERC tiles", COMPRESSION_LERC, 8, 1, PHOTOMETRIC_MINISBLACK, 1024, 1024, 1024, true},
        {"WebP lossless", COMPRESSION_WEBP, 8, 3, PHOTOMETRIC_RGB, 160, 100, 24},
        {"WebP lossless tiles", COMPRESSION_WEBP, 8, 3, PHOTOMETRIC_RGB, 160, 100, 64, true},
        {"WebP lossy", COMPRESSION_WEBP, 8, 3, PHOTOMETRIC_RGB, 160, 100, 24, false, true},
        {"WebP lossy with alpha", COMPRESSION_WEBP, 8, 4, PHOTOMETRIC_RGB, 160, 100, 64, true, true},
    };
    constexpr int kLevel = 0xB4;  // of 8-bit samples; the highest level of narrower ones
    constexpr uchar kAlpha = 0x80;  // where there is alpha (WebP writes VP8X only where a pixel is not opaque)
    for (const Flat& f : flats) [&] {
        if (TIFFIsCODECConfigured(uint16_t(f.compression)) == 0) return;
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(QStringLiteral("flat-%1.tif").arg(QString::fromLatin1(f.name).replace(QLatin1Char(' '), QLatin1Char('-'))));
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
        ASSERT_NE(tiff, nullptr);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(f.width));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(f.height));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(f.bits));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(f.samples));
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(f.photometric));
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(f.compression));
        if (f.samples == 4) {
            const uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), &alpha);
        }
        if (f.compression == COMPRESSION_PIXARLOG) {
            TIFFSetField(tiff, TIFFTAG_PIXARLOGDATAFMT, PIXARLOGDATAFMT_8BIT);
            TIFFSetField(tiff, TIFFTAG_PIXARLOGQUALITY, 9);
        }
        if (f.compression == COMPRESSION_WEBP) TIFFSetField(tiff, TIFFTAG_WEBP_LOSSLESS, f.lossy ? 0 : 1);
        if (f.tiled) {
            TIFFSetField(tiff, TIFFTAG_TILEWIDTH, uint32_t(f.pieceRows));
            TIFFSetField(tiff, TIFFTAG_TILELENGTH, uint32_t(f.pieceRows));
        } else {
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(f.pieceRows));
        }
        const int level = f.bits == 8 ? kLevel : (1 << f.bits) - 1;
        const int across = f.tiled ? (f.width + f.pieceRows - 1) / f.pieceRows : 1;
        const int down = (f.height + f.pieceRows - 1) / f.pieceRows;
        bool written = true;
        for (int k = 0; k < across * down; ++k) {
            const int rows = f.tiled ? f.pieceRows : std::min(f.pieceRows, f.height - k * f.pieceRows);
            const int width = f.tiled ? f.pieceRows : f.width;
            if (f.bits < 8) {
                // Coded by our own coders, a level a byte: ThunderScan from
                // level 0, so its rows are runs of 63 after the first pixel.
                const QByteArray levels(qsizetype(width) * rows, char(f.compression == COMPRESSION_THUNDERSCAN ? 0 : level));
                QByteArray coded = f.compression == COMPRESSION_THUNDERSCAN ? tiffcoding::ThunderScanRows(levels, width, rows)
                                                                           : tiffcoding::NeXTRows(levels, width, rows);
                written = written && TIFFWriteRawStrip(tiff, uint32_t(k), coded.data(), tmsize_t(coded.size())) >= 0;
                continue;
            }
            std::vector<uchar> data(size_t(width) * size_t(rows) * size_t(f.samples), uchar(level));
            if (f.samples == 4)
                for (size_t i = 3; i < data.size(); i += 4) data[i] = kAlpha;
            written = written && (f.tiled ? TIFFWriteEncodedTile(tiff, uint32_t(k), data.data(), tmsize_t(data.size()))
                                          : TIFFWriteEncodedStrip(tiff, uint32_t(k), data.data(), tmsize_t(data.size()))) >= 0;
        }
        TIFFClose(tiff);
        ASSERT_TRUE(written);
        fixture::KeepWrittenFile(path);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        ASSERT_EQ(load.picture->image().size(), QSize(f.width, f.height));
        const int grey = f.compression == COMPRESSION_THUNDERSCAN ? 0
                         : f.samples == 4                          ? (kLevel * kAlpha + 255 * (255 - kAlpha) + 127) / 255
                         : f.bits == 8                             ? kLevel
                                                                   : 255;
        int most = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const uint32_t p = load.picture->rgb(x, y);
                for (const int shift : {0, 8, 16}) most = std::max(most, std::abs(int(p >> shift & 0xFF) - grey));
            }
        EXPECT_LE(most, f.lossy ? 3 : 0);
    }();
}

// PixarLog's densest data in one tile (libtiff's coder writes no tiled
// PixarLog: it sizes its buffer by the rows of a strip, which a tiled file
// does not name): a picture of one level, 4096 pixels wide, whose one tile
// holds the data libtiff writes for it as one strip, opens whole, as the
// strip does.
TEST(PictureTiffCodings, PixarLogsDensestDataOpensWholeInATile) {
    if (TIFFIsCODECConfigured(COMPRESSION_PIXARLOG) == 0) GTEST_SKIP() << "this libtiff has no PixarLog coder";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int kWidth = 4096, kHeight = 256;
    const QString stripPath = dir.filePath(QStringLiteral("pixarlog-strip.tif"));
    TIFF* tiff = TIFFOpen(QFile::encodeName(stripPath).constData(), "w");
    ASSERT_NE(tiff, nullptr);
    tools::SetInterleavedPictureFields(tiff, uint32_t(kWidth), uint32_t(kHeight), 8, 3, COMPRESSION_PIXARLOG);
    TIFFSetField(tiff, TIFFTAG_PIXARLOGDATAFMT, PIXARLOGDATAFMT_8BIT);
    TIFFSetField(tiff, TIFFTAG_PIXARLOGQUALITY, 9);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(kHeight));
    std::vector<uchar> samples(size_t(kWidth) * kHeight * 3, uchar(0xB4));
    ASSERT_GE(TIFFWriteEncodedStrip(tiff, 0, samples.data(), tmsize_t(samples.size())), 0);
    TIFFClose(tiff);
    tiff = TIFFOpen(QFile::encodeName(stripPath).constData(), "r");
    ASSERT_NE(tiff, nullptr);
    QByteArray data(qsizetype(TIFFGetStrileByteCount(tiff, 0)), '\0');
    const tmsize_t got = TIFFReadRawStrip(tiff, 0, data.data(), tmsize_t(data.size()));
    TIFFClose(tiff);
    ASSERT_EQ(got, tmsize_t(data.size()));
    QByteArray file = fixture::OnePieceTiff(QSize(int(kWidth), int(kWidth)), COMPRESSION_PIXARLOG, PHOTOMETRIC_RGB, 8, 3, SAMPLEFORMAT_UINT, true, data);
    // Its sides and tile length told anew: 256 rows of 4096.
    for (const quint16 tag : {quint16(257), quint16(323)}) {
        const qsizetype at = file.indexOf(QByteArray(1, char(tag & 0xFF)) + char(tag >> 8) + QByteArray("\x04\0\x01\0\0\0", 6));
        ASSERT_GT(at, 0);
        qToLittleEndian<quint32>(kHeight, file.data() + at + 8);
    }
    const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, QStringLiteral("pixarlog-tile.tif"), file));
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_FALSE(load.damaged);
    const PictureLoad strip = LoadPictureFile(stripPath);
    ASSERT_TRUE(strip.picture) << strip.error.toStdString();
    EXPECT_TRUE(load.picture->image() == strip.picture->image());
    EXPECT_EQ(load.picture->rgb(kWidth - 1, kHeight - 1), 0xB4B4B4u);
}

// A NeXT strip of fewer bytes than rows: every row takes a byte at the
// least, so the rows past its data are not decoded (its decoder takes them
// for white and says nothing), and the file opens damaged, those rows white
// (here, where white is 0, as black would show them).
TEST(PictureTiffCodings, ANextStripOfFewerBytesThanRowsIsDamagedPastItsData) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray file = fixture::OnePieceTiff(QSize(63, 63), COMPRESSION_NEXT, PHOTOMETRIC_MINISWHITE, 2, 1, SAMPLEFORMAT_UINT, false, QByteArray(60, char(0xBF)));
    // 63 rows declared 100: each of the 60 bytes a run of 63 pixels of level 2.
    for (const quint16 tag : {quint16(257), quint16(278)}) {
        const qsizetype at = file.indexOf(QByteArray(1, char(tag & 0xFF)) + char(tag >> 8) + QByteArray("\x04\0\x01\0\0\0", 6));
        ASSERT_GT(at, 0);
        qToLittleEndian<quint32>(100, file.data() + at + 8);
    }
    const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, QStringLiteral("next-short.tif"), file));
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_TRUE(load.damaged);
    ASSERT_EQ(load.picture->image().size(), QSize(63, 100));
    for (const int y : {0, 59, 60, 99})
        for (const int x : {0, 62}) EXPECT_EQ(load.picture->rgb(x, y), y < 60 ? 0x555555u : 0xFFFFFFu) << x << "," << y;
}

}  // namespace
}  // namespace tiffcodings
}  // namespace pq
