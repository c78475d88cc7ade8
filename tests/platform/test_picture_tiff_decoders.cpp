// TIFF pieces decoded by libtiff's decoders, which may take a piece for
// whole that they filled in part (JBIG's decoder copies what its data gives
// and only warns of the rest): what a decoder leaves is white, the same
// whatever the memory held before, and a shortfall it reports is told as
// damage. What pieces that share their data give is weighed against the
// file's bytes.
#include "allocation_watch.h"
#include "new_memory_fill.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"
#include "tiff_codings.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace pq {
namespace tiffdecoders {
namespace {

// A one-strip TIFF of `sides` written by libtiff under `compression`, its
// rows from `row(y, bytes)`, then its directory told `declaredRows` rows
// (the data holding only the rows written).
QString WrittenTiff(const QTemporaryDir& dir, const QString& name, QSize sides, int bits, int compression,
                    const std::function<void(int, std::vector<uchar>&)>& row, int declaredRows = 0) {
    const QString path = dir.filePath(name);
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(sides.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(sides.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(bits));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(compression));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(sides.height()));
    // Written as one strip: some coders (JBIG) code no single rows.
    const size_t rowBytes = size_t((sides.width() * bits + 7) / 8);
    std::vector<uchar> bytes(rowBytes), strip;
    for (int y = 0; y < sides.height(); ++y) {
        row(y, bytes);
        strip.insert(strip.end(), bytes.begin(), bytes.end());
    }
    const bool written = TIFFWriteEncodedStrip(tiff, 0, strip.data(), tmsize_t(strip.size())) >= 0;
    TIFFClose(tiff);
    if (!written) return {};
    if (declaredRows > 0) {
        // The directory's rows and rows a strip, told anew in place.
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite)) return {};
        QByteArray all = file.readAll();
        const quint32 directory = qFromLittleEndian<quint32>(all.constData() + 4);
        const quint16 count = qFromLittleEndian<quint16>(all.constData() + directory);
        for (quint16 k = 0; k < count; ++k) {
            char* entry = all.data() + directory + 2 + 12 * k;
            const quint16 tag = qFromLittleEndian<quint16>(entry);
            if (tag != TIFFTAG_IMAGELENGTH && tag != TIFFTAG_ROWSPERSTRIP) continue;
            if (qFromLittleEndian<quint16>(entry + 2) == TIFF_SHORT) qToLittleEndian<quint16>(quint16(declaredRows), entry + 8);
            else qToLittleEndian<quint32>(quint32(declaredRows), entry + 8);
        }
        file.seek(0);
        file.write(all);
    }
    fixture::KeepWrittenFile(path);
    return path;
}

// A JBIG page holding fewer rows than its directory declares: the rows its
// data gives as drawn, the rest white, the damage told, the same under two
// fills of new memory. So is an 8-bit grey picture recoded as JBIG, whose
// coder takes each row for a row of single bits, an eighth of its bytes:
// its data gives the first eighth of its rows.
TEST(PictureTiffDecoders, JbigDataShortOfItsPictureIsWhitePastItAndDamaged) {
    if (TIFFIsCODECConfigured(COMPRESSION_JBIG) == 0) GTEST_SKIP() << "this libtiff has no JBIG coder";
    QTemporaryDir dir;
    const auto checks = [](int y, std::vector<uchar>& bytes) {
        for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = ((y / 8 + int(k)) % 2) != 0 ? 0xFF : 0x00;
    };
    const QString page = WrittenTiff(dir, QStringLiteral("short-page.tif"), QSize(240, 100), 1, COMPRESSION_JBIG, checks, 150);
    ASSERT_FALSE(page.isEmpty());
    const PictureLoad load = test::LoadedTheSameUnderTwoFills(page);
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_TRUE(load.damaged);
    ASSERT_EQ(load.picture->image().size(), QSize(240, 150));
    for (int y : {0, 9, 99}) {
        std::vector<uchar> bytes(30);
        checks(y, bytes);
        for (int x : {0, 8, 100})
            EXPECT_EQ(load.picture->rgb(x, y), (bytes[size_t(x / 8)] & (0x80 >> x % 8)) != 0 ? 0xFFFFFFu : 0u) << x << "," << y;
    }
    for (int y : {100, 120, 149})
        for (int x : {0, 8, 239}) EXPECT_EQ(load.picture->rgb(x, y), 0xFFFFFFu) << x << "," << y;

    const QString grey = WrittenTiff(dir, QStringLiteral("grey.tif"), QSize(240, 150), 8, COMPRESSION_JBIG,
                                     [](int y, std::vector<uchar>& bytes) {
                                         for (size_t x = 0; x < bytes.size(); ++x) bytes[x] = uchar(x * 7 + size_t(y) * 3);
                                     });
    ASSERT_FALSE(grey.isEmpty());
    const PictureLoad eighth = test::LoadedTheSameUnderTwoFills(grey);
    ASSERT_TRUE(eighth.picture) << eighth.error.toStdString();
    EXPECT_TRUE(eighth.damaged);
    for (int y : {0, 10, 17})
        for (int x : {0, 101, 239}) EXPECT_EQ(eighth.picture->rgb(x, y), uint32_t(uchar(x * 7 + y * 3)) * 0x010101u) << x << "," << y;
    for (int y : {19, 100, 149})
        for (int x : {0, 101, 239}) EXPECT_EQ(eighth.picture->rgb(x, y), 0xFFFFFFu) << x << "," << y;
}

// A one-strip TIFF whose StripByteCounts is 0, as some fax and scanner
// software writes it: libtiff makes the strip's length anew from the file,
// and so does the walk, so the page opens whole as libtiff's own RGBA
// reading shows it, with no caution, in every coding.
TEST(PictureTiffDecoders, AStripOfLengthZeroIsReadToTheLengthLibtiffMakesFromTheFile) {
    QTemporaryDir dir;
    const auto page = [](int y, std::vector<uchar>& bytes) {
        for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = uchar((k / 3 + size_t(y) / 5) % 7 == 0 ? 0xF0 >> (y % 4) : 0);
    };
    const struct {
        const char* name;
        int compression;
    } codings[] = {{"G4", COMPRESSION_CCITTFAX4}, {"G3", COMPRESSION_CCITTFAX3}, {"LZW", COMPRESSION_LZW},
                   {"PackBits", COMPRESSION_PACKBITS}, {"Deflate", COMPRESSION_ADOBE_DEFLATE}};
    for (const auto& c : codings) {
        SCOPED_TRACE(c.name);
        const QString path = WrittenTiff(dir, QStringLiteral("no-length.tif"), QSize(620, 877), 1, c.compression, page);
        ASSERT_FALSE(path.isEmpty());
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray all = file.readAll();
            const quint32 directory = qFromLittleEndian<quint32>(all.constData() + 4);
            const quint16 count = qFromLittleEndian<quint16>(all.constData() + directory);
            for (quint16 k = 0; k < count; ++k) {
                char* entry = all.data() + directory + 2 + 12 * k;
                if (qFromLittleEndian<quint16>(entry) == TIFFTAG_STRIPBYTECOUNTS) qToLittleEndian<quint32>(0, entry + 8);
            }
            file.seek(0);
            file.write(all);
        }
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        // libtiff says so as it opens the file.
        const TIFFErrorHandler warnings = TIFFSetWarningHandler(nullptr);
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
        TIFFSetWarningHandler(warnings);
        ASSERT_NE(tiff, nullptr);
        std::vector<uint32_t> rgba(620 * 877);
        const int read = TIFFReadRGBAImageOriented(tiff, 620, 877, rgba.data(), ORIENTATION_TOPLEFT, 0);
        TIFFClose(tiff);
        ASSERT_EQ(read, 1);
        int wrong = 0;
        for (int y = 0; y < 877; ++y)
            for (int x = 0; x < 620; ++x)
                if (load.picture->rgb(x, y) != (rgba[size_t(y) * 620 + size_t(x)] & 0xFFFFFFu) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y;
        EXPECT_EQ(wrong, 0);
    }
}

// JBIG's decoder sets memory aside for the picture its data's header
// declares, and ends the program where it cannot: a strip whose header
// declares more than the strip's rows (found by fuzzing: a 175-byte file
// asked for 8 GB) is not handed to it, and the file is refused as
// damaged without that memory.
TEST(PictureTiffDecoders, AJbigHeaderDeclaringMoreThanItsStripIsNotDecoded) {
    if (TIFFIsCODECConfigured(COMPRESSION_JBIG) == 0) GTEST_SKIP() << "this libtiff has no JBIG coder";
    QTemporaryDir dir;
    const QString path = WrittenTiff(dir, QStringLiteral("page.tif"), QSize(24, 16), 1, COMPRESSION_JBIG,
                                     [](int y, std::vector<uchar>& bytes) { std::fill(bytes.begin(), bytes.end(), uchar(y * 37)); });
    ASSERT_FALSE(path.isEmpty());
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(tiff, nullptr);
    const qint64 strip = qint64(TIFFGetStrileOffset(tiff, 0));
    TIFFClose(tiff);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    for (const auto& [at, value] : {std::pair{8, 0x7FFFFFF0u}, std::pair{4, 0x40000000u}}) {
        SCOPED_TRACE(at == 8 ? "its rows" : "its width");
        QByteArray bytes = whole;
        qToBigEndian<quint32>(value, bytes.data() + strip + at);
        PictureLoad load;
        const size_t largest = test::LargestAllocationWhile([&] { load = LoadPictureFile(fixture::WriteBytes(dir, "declared.tif", bytes)); });
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error.toStdString(),
                  "The image file could not be read: the file is damaged: part of its picture data cannot be decoded.");
        EXPECT_LT(largest, size_t{16} << 20);
    }
}

// A ThunderScan picture whose rows end in a run of one level (after the
// step to that level), which libtiff's decoder writes nothing of: those
// pixels are white, the rest as coded, the damage told, the same under two
// fills of new memory. Its twin whose runs stop a pixel short of each
// row's end opens whole.
TEST(PictureTiffDecoders, AThunderScanRunEndingARowIsWhiteAndDamaged) {
    QTemporaryDir dir;
    constexpr int kWidth = 128, kHeight = 72, kRunFrom = 86, kRunLevel = 5;
    QByteArray levels(kWidth * kHeight, '\0');
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) levels[y * kWidth + x] = char(x < kRunFrom ? (x / 6 + y / 9) % 15 : kRunLevel);
    for (const bool runsEndRows : {false, true}) {
        SCOPED_TRACE(runsEndRows ? "runs end the rows" : "no run ends a row");
        const QString path = dir.filePath(QStringLiteral("thunderscan-%1.tif").arg(runsEndRows));
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
        ASSERT_NE(tiff, nullptr);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(kWidth));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(kHeight));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(4));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(kHeight));
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_THUNDERSCAN));
        QByteArray coded = tiffcoding::ThunderScanRows(levels, kWidth, kHeight, runsEndRows);
        ASSERT_GE(TIFFWriteRawStrip(tiff, 0, coded.data(), tmsize_t(coded.size())), 0);
        TIFFClose(tiff);
        fixture::KeepWrittenFile(path);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.damaged, runsEndRows);
        for (int y : {0, 40, 71}) {
            for (int x : {0, 50, 85}) EXPECT_EQ(load.picture->rgb(x, y), uint32_t(levels[y * kWidth + x] * 17) * 0x010101u) << x << "," << y;
            for (int x : {90, 100, 127})
                EXPECT_EQ(load.picture->rgb(x, y), runsEndRows ? 0xFFFFFFu : kRunLevel * 17 * 0x010101u) << x << "," << y;
        }
    }
}

// A TIFF whose strips all point at one Deflate strip of zeros is weighed
// by what its strips give together, each strip each time it is used,
// against the file's bytes: of 16000 x 16000 16-bit grey (a file of a few
// kB) it is refused before its picture is set aside; an honest writer's
// blank strip shared by the 16 strips of a 160 x 160 picture opens whole.
TEST(PictureTiffDecoders, StripsSharingOneStripGiveNoMoreThanTheFileCanHold) {
    QTemporaryDir dir;
    const auto shared = [&](int side, int bits, int rowsPerStrip) {
        const QString one = WrittenTiff(dir, QStringLiteral("one.tif"), QSize(side, rowsPerStrip), bits, COMPRESSION_ADOBE_DEFLATE,
                                        [](int, std::vector<uchar>& bytes) { std::fill(bytes.begin(), bytes.end(), 0); });
        QFile file(one);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray all = file.readAll();
        TIFF* tiff = TIFFOpen(QFile::encodeName(one).constData(), "r");
        EXPECT_NE(tiff, nullptr);
        if (tiff == nullptr) return QString();
        const qint64 at = qint64(TIFFGetStrileOffset(tiff, 0)), length = qint64(TIFFGetStrileByteCount(tiff, 0));
        TIFFClose(tiff);
        const QByteArray strip = all.mid(at, length);
        const quint32 strips = quint32((side + rowsPerStrip - 1) / rowsPerStrip), fields = 9;
        const quint32 placesAt = 8 + 2 + fields * 12 + 4, countsAt = placesAt + strips * 4, dataAt = countsAt + strips * 4;
        QByteArray b("II*\0", 4);
        const auto put = [&](quint32 v, int width) {
            for (int k = 0; k < width; ++k) b.append(char((v >> (8 * k)) & 0xFF));
        };
        put(8, 4);
        put(fields, 2);
        const quint32 entries[9][4] = {{256, 4, 1, quint32(side)}, {257, 4, 1, quint32(side)}, {258, 3, 1, quint32(bits)},
                                       {259, 3, 1, COMPRESSION_ADOBE_DEFLATE}, {262, 3, 1, PHOTOMETRIC_MINISBLACK},
                                       {273, 4, strips, placesAt}, {277, 3, 1, 1}, {278, 4, 1, quint32(rowsPerStrip)},
                                       {279, 4, strips, countsAt}};
        for (const auto& e : entries) {
            put(e[0], 2), put(e[1], 2), put(e[2], 4);
            put(e[3], e[1] == 3 ? 2 : 4);
            if (e[1] == 3) put(0, 2);
        }
        put(0, 4);
        for (quint32 i = 0; i < strips; ++i) put(dataAt, 4);
        for (quint32 i = 0; i < strips; ++i) put(quint32(strip.size()), 4);
        return fixture::WriteBytes(dir, QStringLiteral("shared-%1.tif").arg(side), b + strip);
    };
    const QString bomb = shared(16000, 16, 16);
    ASSERT_FALSE(bomb.isEmpty());
    EXPECT_LT(QFileInfo(bomb).size(), 20000);
    PictureLoad load;
    const size_t largest = test::LargestAllocationWhile([&] { load = LoadPictureFile(bomb); });
    EXPECT_FALSE(load.picture);
    EXPECT_TRUE(load.error.startsWith(QStringLiteral("The image file could not be read: the file is damaged: the data it holds "
                                                     "can fill at most ")))
        << load.error.toStdString();
    EXPECT_LT(largest, size_t{64} << 20);

    const QString honest = shared(160, 8, 10);
    ASSERT_FALSE(honest.isEmpty());
    const PictureLoad blank = test::LoadedTheSameUnderTwoFills(honest);
    ASSERT_TRUE(blank.picture) << blank.error.toStdString();
    EXPECT_FALSE(blank.damaged);
    EXPECT_EQ(blank.picture->rgb(80, 159), 0u);
}

// A palette's 16-bit levels are narrowed to their high byte, exact for
// 8-bit colours widened by 256 (as some writers widen them: white 65280)
// and by 257 alike.
TEST(PictureTiffDecoders, PaletteLevelsWidenedBy256OrBy257AreTheirColours) {
    QTemporaryDir dir;
    for (const int widened : {256, 257}) {
        SCOPED_TRACE(widened);
        const QString path = dir.filePath(QStringLiteral("palette-%1.tif").arg(widened));
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
        ASSERT_NE(tiff, nullptr);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(16));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(16));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_PALETTE));
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(16));
        std::vector<uint16_t> red(256), green(256), blue(256);
        for (int i = 0; i < 256; ++i) {
            red[size_t(i)] = uint16_t(i * widened);
            green[size_t(i)] = uint16_t((255 - i) * widened);
            blue[size_t(i)] = uint16_t((i * 3 % 256) * widened);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        std::vector<uchar> indices(256);
        for (int i = 0; i < 256; ++i) indices[size_t(i)] = uchar(i);
        ASSERT_GE(TIFFWriteEncodedStrip(tiff, 0, indices.data(), 256), 0);
        TIFFClose(tiff);
        fixture::KeepWrittenFile(path);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        for (int i : {0, 1, 128, 129, 200, 254, 255})
            EXPECT_EQ(load.picture->rgb(i % 16, i / 16), uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t(i * 3 % 256)) << i;
    }
}

}  // namespace
}  // namespace tiffdecoders
}  // namespace pq
