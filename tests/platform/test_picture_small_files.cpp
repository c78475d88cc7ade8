// Small files whose first bytes or headers could cost more than they hold:
// a damaged 16-bit TIFF refused at the cost of the strips it tried, a TGA
// whose unused colour-map fields make its first bytes look like an icon
// file's, a BMP run-length coded with its rows from the top, and PNM
// headers that Qt's reader would read on through the file.
#include "new_memory_fill.h"
#include "resident_peak.h"
#include "tga_writer.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <vector>

namespace pq {
namespace small_files {
namespace {

using test::PeakResidentGrowth;

// A TIFF of `side` x `side` pixels of 16-bit RGB (with alpha where
// `alpha`) in strips of 100 rows coded with Zstandard: the first strip
// decodes (black), every other holds 20 bytes that do not.
QByteArray DamagedZstdTiff(const QTemporaryDir& dir, int side, bool alpha) {
    const QString path = dir.filePath(QStringLiteral("damaged-%1.tif").arg(side));
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return {};
    const int samples = alpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(side));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(side));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ZSTD);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 100);
    if (alpha) {
        const uint16_t kind = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind);
    }
    std::vector<uchar> zeros(size_t(side) * 100 * size_t(samples) * 2, 0);
    bool ok = TIFFWriteEncodedStrip(tiff, 0, zeros.data(), tmsize_t(zeros.size())) >= 0;
    uint32_t noise = 12345;
    for (uint32_t strip = 1; strip < TIFFNumberOfStrips(tiff); ++strip) {
        uchar bytes[20];
        for (uchar& b : bytes) b = uchar((noise = noise * 1103515245u + 12345u) >> 24);
        ok = ok && TIFFWriteRawStrip(tiff, strip, bytes, sizeof bytes) >= 0;
    }
    TIFFClose(tiff);
    QFile file(path);
    return ok && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first strip of `tiff` as it is stored.
QByteArray FirstStripStored(const QString& path) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (tiff == nullptr) return {};
    QByteArray bytes(qsizetype(TIFFRawStripSize(tiff, 0)), '\0');
    const bool read = TIFFReadRawStrip(tiff, 0, bytes.data(), bytes.size()) == bytes.size();
    TIFFClose(tiff);
    return read ? bytes : QByteArray();
}

// A little-endian TIFF of `side` x `side` pixels of 16-bit RGB in strips
// of 100 rows coded with Zstandard, every strip's place and length those
// of the one `strip` of data it holds; with `onePlaceMore`, it lists one
// place more than lengths; its compression named `compression`.
QByteArray SharedStripTiff(int side, const QByteArray& strip, bool onePlaceMore = false, quint32 compression = 50000) {
    const quint32 strips = quint32((side + 99) / 100), places = strips + (onePlaceMore ? 1 : 0), entries = 9;
    const quint32 bitsAt = 8 + 2 + entries * 12 + 4, placesAt = bitsAt + 6, countsAt = placesAt + places * 4,
                  dataAt = countsAt + strips * 4;
    QByteArray b("II*\0", 4);
    const auto put = [&](quint32 v, int width) {
        for (int k = 0; k < width; ++k) b.append(char((v >> (8 * k)) & 0xFF));
    };
    put(8, 4);
    put(entries, 2);
    const quint32 fields[9][4] = {{256, 4, 1, quint32(side)}, {257, 4, 1, quint32(side)}, {258, 3, 3, bitsAt},
                                  {259, 3, 1, compression}, {262, 3, 1, 2}, {273, 4, places, placesAt},
                                  {277, 3, 1, 3}, {278, 4, 1, 100}, {279, 4, strips, countsAt}};
    for (const auto& f : fields) {
        put(f[0], 2), put(f[1], 2), put(f[2], 4);
        put(f[3], f[1] == 3 && f[2] == 1 ? 2 : 4);
        if (f[1] == 3 && f[2] == 1) put(0, 2);
    }
    put(0, 4);
    for (int k = 0; k < 3; ++k) put(16, 2);
    for (quint32 i = 0; i < places; ++i) put(dataAt, 4);
    for (quint32 i = 0; i < strips; ++i) put(quint32(strip.size()), 4);
    return b + strip;
}

// A 16-bit RGB TIFF whose second strip does not decode is refused as
// damaged at the cost of the strips tried: its picture's memory is not
// filled before them (at 4000 x 4000 the picture is 128 MB; 72 MB at 3000
// x 3000 with alpha). One whose Zstandard data cannot fill a quarter of
// its picture however well it packs (4 bytes for every 128 kB at the
// most), also where all its strips hold the same bytes or it lists more
// places than lengths, is refused by its structure, before any pixel is
// decoded.
TEST(PictureSmallFiles, ADamagedSixteenBitTiffIsRefusedAtTheCostOfTheStripsTried) {
    if (TIFFIsCODECConfigured(COMPRESSION_ZSTD) == 0) GTEST_SKIP() << "libtiff reads no Zstandard here";
    QTemporaryDir dir;
    const QString undecodable = QStringLiteral(
        "The image file could not be read: the file is damaged: part of its picture data cannot be decoded.");
    for (const bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        const QByteArray bytes = DamagedZstdTiff(dir, alpha ? 3000 : 4000, alpha);
        ASSERT_LT(bytes.size(), 2000);
        const QString path = fixture::WriteBytes(dir, "damaged.tif", bytes);
        const PictureLoad twice = test::LoadedTheSameUnderTwoFills(path);
        EXPECT_FALSE(twice.picture);
        EXPECT_EQ(twice.error.toStdString(), undecodable.toStdString());
        // Without a fill of new memory, which touches every block it hands out.
        PictureLoad load;
        const qint64 grown = PeakResidentGrowth([&] { load = LoadPictureFile(path); });
        EXPECT_EQ(load.error, twice.error);
        if (grown >= 0) {
            EXPECT_LT(grown, qint64{48} << 20);
        }
    }
    // Strips that all hold the same data give no more than it can, and
    // places and lengths of unequal counts no more than the file holds.
    const QString large = fixture::WriteBytes(dir, "large.tif", DamagedZstdTiff(dir, 8000, false));
    const QByteArray black = FirstStripStored(large);
    ASSERT_FALSE(black.isEmpty());
    for (const QString& path : {large, fixture::WriteBytes(dir, "shared.tif", SharedStripTiff(8000, black)),
                                fixture::WriteBytes(dir, "unequal.tif", SharedStripTiff(8000, black, true))}) {
        SCOPED_TRACE(path.toStdString());
        const qint64 before = PixelDecodesStarted();
        const PictureLoad load = LoadPictureFile(path);
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error.startsWith("The image file could not be read: the file is damaged: the data it holds "
                                          "can fill at most "))
            << load.error.toStdString();
        EXPECT_EQ(PixelDecodesStarted(), before);
    }
    // A compression libtiff does not read is named before the picture is
    // set aside.
    const qint64 before = PixelDecodesStarted();
    const PictureLoad unknown =
        LoadPictureFile(fixture::WriteBytes(dir, "unknown.tif", SharedStripTiff(8000, black, false, 20480)));
    EXPECT_EQ(unknown.error, "The image file could not be read: its data is compressed in a way this program does not "
                             "read (Compression 20480).");
    EXPECT_EQ(PixelDecodesStarted(), before);
    // Where that data can fill the picture, the strips sharing it open it.
    const PictureLoad small = LoadPictureFile(fixture::WriteBytes(dir, "small.tif", SharedStripTiff(400, black)));
    ASSERT_TRUE(small.picture) << small.error.toStdString();
    EXPECT_EQ(small.picture->rgb(200, 399) & 0xFFFFFFu, 0u);
}

// A true-colour TGA (no colour map) whose unused colour-map fields are not
// 0 begins with the bytes of an icon file's header, but no icon directory
// holds together behind them: it opens as the TGA its name says, with the
// pixels of its twin whose fields are 0, in every true-colour form.
TEST(PictureSmallFiles, ATgaWhoseUnusedColourMapFieldsAreSetOpensAsItsTwin) {
    QTemporaryDir dir;
    QImage drawn(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) drawn.setPixel(x, y, qRgba(30 + 5 * x, 20 + 9 * y, 200 - 3 * x - y, 255));
    const struct {
        int first, length, entryBits;
    } fields[] = {{256, 0, 0}, {0, 1, 0}, {0, 16, 24}, {256, 16, 32}, {1, 1, 24}, {0x1010, 0x0101, 16}};
    for (const int bits : {15, 16, 24, 32})
        for (const bool fromTop : {false, true})
            for (const bool runs : {false, true}) {
                tga::Form form;
                form.bits = bits;
                form.fromTop = fromTop;
                form.runs = runs;
                const QByteArray twin = tga::File(drawn, form);
                ASSERT_EQ(twin[1], 0);
                const PictureLoad plain =
                    LoadPictureFile(fixture::WriteBytes(dir, QStringLiteral("twin-%1.tga").arg(bits), twin));
                ASSERT_TRUE(plain.picture) << plain.error.toStdString();
                for (const auto& f : fields) {
                    SCOPED_TRACE(QStringLiteral("%1 bits%2%3, first %4, length %5")
                                     .arg(bits)
                                     .arg(fromTop ? ", from the top" : "")
                                     .arg(runs ? ", run-coded" : "")
                                     .arg(f.first)
                                     .arg(f.length)
                                     .toStdString());
                    QByteArray bytes = twin;
                    qToLittleEndian<quint16>(quint16(f.first), bytes.data() + 3);
                    qToLittleEndian<quint16>(quint16(f.length), bytes.data() + 5);
                    bytes[7] = char(f.entryBits);
                    const PictureLoad load =
                        test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "fields.tga", bytes));
                    ASSERT_TRUE(load.picture) << load.error.toStdString();
                    EXPECT_FALSE(load.damaged);
                    EXPECT_EQ(load.picture->image(), plain.picture->image());
                    EXPECT_EQ(load.picture->depth(), plain.picture->depth());
                }
            }
}

// A BMP of 200 x 200 pixels of 4 colours, run-length coded (`bits` 8 or
// 4) with `codes`, its height stored as -200 where `fromTop`.
QByteArray RunCodedBmp(int bits, bool fromTop, const QByteArray& codes) {
    QByteArray b(14 + 40 + 16, '\0');
    const auto put = [&](int at, quint32 v, int width) {
        for (int k = 0; k < width; ++k) b[at + k] = char((v >> (8 * k)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, quint32(b.size() + codes.size()), 4);
    put(10, quint32(b.size()), 4);
    put(14, 40, 4);
    put(18, 200, 4);
    put(22, fromTop ? quint32(-200) : 200u, 4);
    put(26, 1, 2);
    put(28, quint32(bits), 2);
    put(30, bits == 8 ? 1 : 2, 4);
    put(34, quint32(codes.size()), 4);
    put(46, 4, 4);
    const QRgb colours[4] = {qRgb(10, 20, 30), qRgb(200, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 200)};
    for (int i = 0; i < 4; ++i) put(54 + 4 * i, colours[i] & 0xFFFFFF, 4);
    return b + codes;
}

// Run-length codes run from the bottom row up: a BMP so coded with its
// rows from the top is none the format stores, and is refused, naming it,
// whatever its codes reach (Qt's reader would leave the rest as its
// memory held it); its bottom-up twin opens, the same under two fills.
TEST(PictureSmallFiles, ARunCodedBmpWithItsRowsFromTheTopIsRefusedNamingIt) {
    QTemporaryDir dir;
    const QByteArray end("\x00\x01", 2);
    const struct {
        const char* name;
        QByteArray codes;
    } cases[] = {
        {"a run, then the end", QByteArray("\x0A\x01", 2) + end},
        {"a run, an end of line, the end", QByteArray("\x0A\x02\x00\x00\x05\x03", 6) + end},
        {"a run, a jump, the end", QByteArray("\x0A\x01\x00\x02\x05\x05\x04\x02", 8) + end},
    };
    for (const int bits : {8, 4})
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 bits, %2").arg(bits).arg(c.name).toStdString());
            const PictureLoad top =
                test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "top.bmp", RunCodedBmp(bits, true, c.codes)));
            EXPECT_FALSE(top.picture);
            EXPECT_EQ(top.error, "The image file could not be read: its picture is stored run-length coded with its "
                                 "rows from the top, which the BMP format does not allow.")
                << top.error.toStdString();
            const PictureLoad bottom = test::LoadedTheSameUnderTwoFills(
                fixture::WriteBytes(dir, "bottom.bmp", RunCodedBmp(bits, false, c.codes)));
            EXPECT_TRUE(bottom.picture) << bottom.error.toStdString();
        }
}

// A cut 8-bit BMP of grey pixels whose palette's entry 0 is a colour none
// of them uses: the rows its data does not reach are white, and its
// palette, told from the pixels its data gives, is grey.
TEST(PictureSmallFiles, ACutPaletteBmpIsGreyWhereThePixelsItsDataGivesAre) {
    QTemporaryDir dir;
    QImage grey(40, 30, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i) table.append(qRgb(i, i, i));
    table[0] = qRgb(220, 30, 30);
    grey.setColorTable(table);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) grey.setPixel(x, y, uint(1 + (x * 7 + y * 3) % 250));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && QImageWriter(&buffer, "bmp").write(grey));
    ASSERT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 8);
    const PictureLoad load =
        test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "cut.bmp", bytes.left(bytes.size() * 2 / 3)));
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_TRUE(load.damaged);
    EXPECT_EQ(load.picture->palette(), PaletteColours::Grey);
    EXPECT_EQ(load.picture->image().pixel(5, 0), 0xFFFFFFFFu);  // the top row, stored last
}

// PNM headers are read before Qt's reader sees them: a side above the
// limit is refused by the size the header gives, and a comment ended by a
// carriage return alone (Qt's reader reads such a comment on to the next
// line feed, through the rest of the file) is refused, naming it; a
// comment ended by a carriage return and a line feed is read as any other,
// and a plain PBM (our reader's) takes the carriage return as its end.
TEST(PictureSmallFiles, PnmHeadersAreRefusedNamingWhatIsWrongBeforeQtReadsThem) {
    QTemporaryDir dir;
    const QString loneReturn = QStringLiteral("The image file could not be read: the header of its picture cannot be "
                                              "read: a comment in it ends with a carriage return alone.");
    const QByteArray grey = QByteArray("\x10\x20\x30\x40\x50\x60", 6);
    const struct {
        const char* name;
        QByteArray bytes;
        QString error;  // empty: it opens as the plain grey twin does
    } cases[] = {
        {"glued.ppm", "P3 2 600000000#\r6 ", loneReturn},
        {"lone-return.pgm", "P5 3 2 #a comment\r255\n" + grey, loneReturn},
        {"wide.ppm", "P6 40000 10 255\n", "The image is too large: 40000 × 10 pixels (at most 32000 pixels a side)."},
        {"tall.pgm", "P2 3 32001 255\n1 2 3\n", "The image is too large: 3 × 32001 pixels (at most 32000 pixels a side)."},
        {"return-and-feed.pgm", "P5 3 2 #a comment\r\n255\n" + grey, {}},
        {"comment-glued.pgm", "P5 3#a comment\n2 255\n" + grey, {}},
    };
    const PictureLoad twin = LoadPictureFile(fixture::WriteBytes(dir, "twin.pgm", "P5 3 2 255\n" + grey));
    ASSERT_TRUE(twin.picture) << twin.error.toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = PixelDecodesStarted();
        const QString path = fixture::WriteBytes(dir, c.name, c.bytes);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        EXPECT_TRUE(ProbePictureFile(path).recognised);
        if (!c.error.isEmpty()) {
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.error, c.error) << load.error.toStdString();
            EXPECT_EQ(PixelDecodesStarted(), before);
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.picture->image(), twin.picture->image());
    }
    const PictureLoad plain = LoadPictureFile(fixture::WriteBytes(dir, "plain.pbm", "P1 3 2 #a comment\r0 1 0 1 0 1\n"));
    ASSERT_TRUE(plain.picture) << plain.error.toStdString();
    EXPECT_EQ(plain.picture->image().pixel(1, 0), 0xFF000000u);
}

}  // namespace
}  // namespace small_files
}  // namespace pq
