// Small files whose first bytes or headers could cost more than they hold:
// a damaged 16-bit TIFF refused at the cost of the strips it tried, a TGA
// whose unused colour-map fields make its first bytes look like an icon
// file's, a BMP run-length coded with its rows from the top, and PNM
// headers that Qt's reader would read on through the file.
#include "common_layouts.h"
#include "hand_files.h"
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

#include <cmath>
#include <utility>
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
// and a plain PBM (our reader's) takes the carriage return as its end. A
// side beyond what a picture's sides hold is refused with its digits as
// written (or their count), and no size is told.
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
        // A side of more digits than a count holds is told as written.
        {"forty-digits.pgm", "P5 1234567890123456789012345678901234567890 10 255\n" + grey,
         "The image file could not be read: its header gives its picture a width of "
         "1234567890123456789012345678901234567890 pixels, beyond any side this program takes."},
        {"tall-digits.ppm", "P3 3 99999999999 255\n1 2 3\n",
         "The image file could not be read: its header gives its picture a height of 99999999999 pixels, beyond any "
         "side this program takes."},
        {"hundred-digits.pbm", "P4 " + QByteArray(100, '7') + " 2\n" + grey,
         "The image file could not be read: its header gives its picture a width of 100 digits, beyond any side this "
         "program takes."},
        {"three-billion.pgm", "P5 3000000000 2 255\n" + grey,
         "The image file could not be read: its header gives its picture a width of 3000000000 pixels, beyond any "
         "side this program takes."},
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
            // No side is told that the file does not give.
            // Sides beyond any count are told as written, unless written
            // in more digits than are kept.
            if (c.error.contains("beyond any side")) {
                EXPECT_FALSE(load.storedSize.isValid());
                EXPECT_FALSE(ProbePictureFile(path).storedSize.isValid());
                const bool written = !c.error.contains(" digits, beyond");
                EXPECT_EQ(!load.storedWidthText.isEmpty(), written);
                EXPECT_EQ(!load.storedHeightText.isEmpty(), written);
                if (written) {
                    const qsizetype at = c.bytes.indexOf(' ') + 1;
                    const QList<QByteArray> sides = c.bytes.mid(at).split(' ');
                    EXPECT_EQ(load.storedWidthText, QString::fromLatin1(sides.value(0)));
                    EXPECT_EQ(load.storedHeightText, QString::fromLatin1(sides.value(1)));
                }
            }
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.picture->image(), twin.picture->image());
    }
    const PictureLoad plain = LoadPictureFile(fixture::WriteBytes(dir, "plain.pbm", "P1 3 2 #a comment\r0 1 0 1 0 1\n"));
    ASSERT_TRUE(plain.picture) << plain.error.toStdString();
    EXPECT_EQ(plain.picture->image().pixel(1, 0), 0xFF000000u);
}

// A PBM, PGM or PPM of `kind` with comments in its header, its header's
// lines (and, written out, its samples' lines) ended by `end`, but the
// largest value's, which one byte ends before the samples.
QByteArray CommentedPnm(char kind, const QByteArray& end) {
    const QByteArray plain = hand::HandPnm(kind, 13, 5, 255);
    const bool bits = kind == '1' || kind == '4';
    const qsizetype header = bits ? plain.indexOf('\n', 3) + 1 : plain.indexOf('\n', plain.indexOf('\n', 3) + 1) + 1;
    QByteArray samples = plain.mid(header);
    if (kind <= '3') samples.replace("\n", end);
    QByteArray file = "P" + QByteArray(1, kind) + end + "# written by a scanner" + end + "13 5";
    file += bits ? QByteArray("\n") : end + "# its largest level" + end + "255\n";
    return file + samples;
}

// Comments whose lines end CR CR LF (a file of CR LF lines converted once
// more) end at the line feed, as those that end CR LF do: every form opens
// with the pixels of its twin whose lines end CR LF, and of the one whose
// lines end LF alone.
TEST(PictureSmallFiles, PnmCommentsEndedByCarriageReturnsAndALineFeedOpenAsTheirTwins) {
    QTemporaryDir dir;
    for (const char kind : {'1', '2', '3', '4', '5', '6'}) {
        const QString suffix = kind == '1' || kind == '4' ? "pbm" : kind == '2' || kind == '5' ? "pgm" : "ppm";
        SCOPED_TRACE(std::string("P") + kind);
        const PictureLoad feed = LoadPictureFile(fixture::WriteBytes(dir, "feed." + suffix, CommentedPnm(kind, "\n")));
        ASSERT_TRUE(feed.picture) << feed.error.toStdString();
        for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\r\r\n"), QByteArray("\r\r\r\n")}) {
            SCOPED_TRACE(std::to_string(end.size() - 1) + " carriage returns");
            const PictureLoad load =
                test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "returns." + suffix, CommentedPnm(kind, end)));
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_FALSE(load.damaged);
            EXPECT_EQ(load.picture->image(), feed.picture->image());
        }
    }
}

// PGM and PPM samples wider than 8 bits are rounded to the nearest of 256
// levels (v * 255 / the largest value), as those of a 16-bit PNG are: the
// same samples give the same picture, told as deep, stored as bytes or
// written out, whole or cut short (the rest white).
TEST(PictureSmallFiles, WidePnmSamplesAreRoundedAsThoseOfASixteenBitPng) {
    QTemporaryDir dir;
    for (const char kind : {'2', '3', '5', '6'}) {
        SCOPED_TRACE(std::string("P") + kind);
        const bool grey = kind == '2' || kind == '5';
        const PictureLoad png = LoadPictureFile(fixture::WriteBytes(dir, "wide.png", hand::HandPng(37, 23, grey ? 0 : 2, 16)));
        ASSERT_TRUE(png.picture) << png.error.toStdString();
        const QByteArray bytes = hand::HandPnm(kind, 37, 23, 65535);
        const QString suffix = grey ? "pgm" : "ppm";
        const PictureLoad pnm = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "wide." + suffix, bytes));
        ASSERT_TRUE(pnm.picture) << pnm.error.toStdString();
        EXPECT_FALSE(pnm.damaged);
        EXPECT_EQ(pnm.picture->image(), png.picture->image());
        EXPECT_EQ(pnm.picture->depth(), png.picture->depth());
        const PictureLoad cut =
            test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "cut." + suffix, bytes.left(bytes.size() / 2)));
        ASSERT_TRUE(cut.picture) << cut.error.toStdString();
        EXPECT_TRUE(cut.damaged);
        EXPECT_EQ(cut.picture->image().copy(0, 0, 37, 10), png.picture->image().copy(0, 0, 37, 10));
        EXPECT_EQ(cut.picture->rgb(36, 22), 0xFFFFFFu);
    }
    // Values where dropping the low byte, or rounding down, gives another
    // level; one above the largest is white.
    const std::vector<int> values{0x0080, 0x01FF, 0x7F80, 0x80FF, 0xFF7F, 0xFFFF, 1, 2, 500, 999, 1000};
    for (const int top : {65535, 1000, 256}) {
        SCOPED_TRACE(top);
        QByteArray plain = "P2 " + QByteArray::number(values.size()) + " 1 " + QByteArray::number(top) + "\n";
        QByteArray raw = "P6 " + QByteArray::number(values.size()) + " 1 " + QByteArray::number(top) + "\n";
        for (const int v : values) {
            plain += QByteArray::number(v) + " ";
            for (int k = 0; k < 3; ++k) raw.append(char(v >> 8)).append(char(v & 0xFF));
        }
        for (const auto& [name, bytes] : {std::pair{"plain.pgm", plain}, std::pair{"raw.ppm", raw}}) {
            SCOPED_TRACE(name);
            const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, name, bytes));
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            for (size_t x = 0; x < values.size(); ++x) {
                const int level = int(std::lround(std::min(values[x], top) * 255.0 / top));
                EXPECT_EQ(load.picture->rgb(int(x), 0), quint32(level) * 0x010101u) << values[x];
            }
        }
    }
}

// An MNG whose header chunk's type is damaged (so that its first chunk is
// not the header an MNG begins with) is refused: Qt's reader tells it
// read the file and gives no picture. It is named as damaged, not as
// wanting memory for its 12 x 10 pixels.
TEST(PictureSmallFiles, AnMngWhoseHeaderIsDamagedIsNamedDamaged) {
    QTemporaryDir dir;
    QImage drawing(12, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) drawing.setPixel(x, y, qRgb(20 * x, 25 * y, 128));
    const QByteArray mng = layouts::Mng(drawing.size(), layouts::Saved(drawing, "png"));
    const PictureLoad whole = LoadPictureFile(fixture::WriteBytes(dir, "whole.mng", mng));
    ASSERT_TRUE(whole.picture) << whole.error.toStdString();
    for (const qsizetype at : {12, 13, 14, 15}) {
        SCOPED_TRACE(at);
        QByteArray bytes = mng;
        bytes[at] = char(bytes[at] ^ 0x01);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "damaged.mng", bytes));
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, "The image file could not be read: the file is damaged: part of its picture data cannot "
                              "be decoded.")
            << load.error.toStdString();
    }
}

// A picture of `colours` colours (grey ones where `grey`), its indices
// varying from pixel to pixel.
QImage PaletteDrawing(QSize size, int colours, bool grey) {
    QImage image(size, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.append(grey ? qRgb(i * 255 / colours, i * 255 / colours, i * 255 / colours)
                          : qRgb(i * 37 % 256, 255 - i * 11 % 256, i * 5 % 256));
    image.setColorTable(table);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, uint((x * 3 + y * 7) % colours));
    return image;
}

// A BMP of the OS/2 header, which tells no count of colours, whose palette
// holds fewer than its bits could index (a writer storing those used) is
// read whole, its pixels from where its file header says, with no caution;
// one of a whole palette opens alike.
TEST(PictureSmallFiles, AnOs2BmpOfAShortPaletteOpensWhole) {
    QTemporaryDir dir;
    const struct {
        int bits, colours;
        QSize size;
        bool grey;
    } cases[] = {{8, 252, {127, 64}, false}, {8, 252, {127, 64}, true}, {8, 16, {37, 23}, false},
                 {8, 256, {37, 23}, false}, {4, 12, {37, 23}, false},   {4, 16, {37, 23}, true},
                 {1, 2, {37, 23}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 bits, %2 colours").arg(c.bits).arg(c.colours).toStdString());
        const QImage drawing = PaletteDrawing(c.size, c.colours, c.grey);
        const QByteArray bytes = layouts::Os2Bmp(drawing, c.bits);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "os2.bmp", bytes));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->depth(), c.bits);
        EXPECT_EQ(load.picture->palette(), c.grey ? PaletteColours::Grey : PaletteColours::Colour);
        EXPECT_EQ(load.picture->image(), drawing.convertToFormat(QImage::Format_RGB32));
        // Cut short, the rows it holds from the bottom, the rest white.
        const PictureLoad cut =
            test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "cut.bmp", bytes.left(bytes.size() - bytes.size() / 4)));
        ASSERT_TRUE(cut.picture) << cut.error.toStdString();
        EXPECT_TRUE(cut.damaged);
        EXPECT_EQ(cut.picture->rgb(0, 0), 0xFFFFFFu);
        EXPECT_EQ(cut.picture->image().copy(0, c.size.height() / 2, c.size.width(), c.size.height() / 2),
                  drawing.convertToFormat(QImage::Format_RGB32).copy(0, c.size.height() / 2, c.size.width(), c.size.height() / 2));
    }
}

// An ICNS file whose pictures are all stored as JPEG 2000 (as a JP2 file,
// or a bare code stream), which no reader here decodes, is refused naming
// it, before any pixel is decoded; one that holds a PNG beside them opens
// at the PNG.
TEST(PictureSmallFiles, AnIcnsOfJpeg2000PicturesIsRefusedNamingThem) {
    QTemporaryDir dir;
    const QByteArray stream = QByteArray("\xFF\x4F\xFF\x51\x00\x2F", 6) + QByteArray(64, '\x11');
    const QByteArray jp2 = QByteArray("\0\0\0\x0CjP  \r\n\x87\n", 12) + QByteArray("\0\0\0\x14", 4) + "ftypjp2 " +
                           QByteArray(4, '\0') + "jp2 " + steps::Be32Bytes(quint32(8 + stream.size())) + "jp2c" + stream;
    QImage drawing(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) drawing.setPixel(x, y, qRgb(8 * x, 8 * y, 90));
    const QString refusal = QStringLiteral(
        "The image file could not be read: its picture is stored as JPEG 2000, which this program does not read.");
    const struct {
        const char* name;
        QByteArray bytes;
        bool opens;
    } cases[] = {
        {"jp2", layouts::Icns({{"ic08", jp2}}), false},
        {"jp2 of two sizes", layouts::Icns({{"ic07", jp2}, {"ic10", jp2}}), false},
        {"code stream", layouts::Icns({{"ic09", stream}}), false},
        {"jp2 beside a png", layouts::Icns({{"ic08", jp2}, {"icp5", layouts::Saved(drawing, "png")}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = PixelDecodesStarted();
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "icons.icns", c.bytes));
        if (!c.opens) {
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.error, refusal) << load.error.toStdString();
            EXPECT_EQ(PixelDecodesStarted(), before);
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.picture->image(), drawing);
    }
}

}  // namespace
}  // namespace small_files
}  // namespace pq
