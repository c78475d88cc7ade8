// What a file's structure lets a small file cost, at every side it may
// declare: TIFF strips that share or overlap their bytes, JPEG Huffman
// tables libjpeg would not take, and every damaged file of the image
// fuzzing's findings declaring up to 32000 pixels a side.
#include "allocation_watch.h"
#include "image_formats.h"
#include "image_input.h"
#include "new_memory_fill.h"
#include "resident_peak.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pq::declared_sides_test {
namespace {

// A little-endian TIFF of 8-bit grey pixels in strips of `rows` rows,
// coded with `compression`: strip i lies `places[i]` bytes into `data`,
// `lengths[i]` long.
QByteArray GreyTiff(QSize sides, int rows, int compression, const std::vector<quint32>& places,
                    const std::vector<quint32>& lengths, const QByteArray& data) {
    const quint32 strips = quint32(places.size()), entries = 9;
    const quint32 placesAt = 8 + 2 + entries * 12 + 4, lengthsAt = placesAt + 4 * strips, dataAt = lengthsAt + 4 * strips;
    QByteArray b("II*\0", 4);
    const auto put = [&](quint32 v, int width) {
        for (int k = 0; k < width; ++k) b.append(char((v >> (8 * k)) & 0xFF));
    };
    put(8, 4);
    put(entries, 2);
    const quint32 fields[9][4] = {{256, 4, 1, quint32(sides.width())}, {257, 4, 1, quint32(sides.height())},
                                  {258, 3, 1, 8}, {259, 3, 1, quint32(compression)}, {262, 3, 1, 1},
                                  {273, 4, strips, placesAt}, {277, 3, 1, 1}, {278, 4, 1, quint32(rows)},
                                  {279, 4, strips, lengthsAt}};
    for (const auto& f : fields) {
        put(f[0], 2), put(f[1], 2), put(f[2], 4), put(f[3], 4);
    }
    put(0, 4);
    for (const quint32 place : places) put(dataAt + place, 4);
    for (const quint32 length : lengths) put(length, 4);
    return b + data;
}

// Strips that share or overlap their bytes fill every strip that points at
// them where their data decodes whole: a blank strip stored once for all
// the strips that hold it (as it is or Deflate-coded) and whole strips
// that overlap by half open with no message, each pixel as its strip
// holds it. Shared data that stops short of its strip fills no strip whole.
TEST(PictureDeclaredSides, TiffStripsThatShareOrOverlapTheirBytesOpenWithNoMessage) {
    QTemporaryDir dir;
    const QByteArray blank(1600, char(0xFF));
    const auto deflated = [](const QByteArray& bytes) { return qCompress(bytes, 9).mid(4); };
    // 16 rows of 30 grey samples; strip i holds rows i and i + 1 of them.
    QByteArray rowsOf16;
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 30; ++x) rowsOf16.append(char(row * 15 + x));
    std::vector<quint32> halves, wholes;
    for (quint32 i = 0; i < 15; ++i) halves.push_back(30 * i), wholes.push_back(60);
    const std::vector<quint32> atZero(16, 0);
    const struct {
        const char* name;
        QByteArray file;
        bool opens;
    } cases[] = {
        {"blank-stored-once", GreyTiff({160, 160}, 10, 1, atZero, std::vector<quint32>(16, 1600), blank), true},
        {"overlapping-by-half", GreyTiff({30, 30}, 2, 1, halves, wholes, rowsOf16), true},
        {"blank-deflated-once", GreyTiff({160, 160}, 10, 8, atZero, std::vector<quint32>(16, quint32(deflated(blank).size())),
                                         deflated(blank)),
         true},
        {"deflated-half-strip-shared", GreyTiff({160, 160}, 10, 8, atZero,
                                                std::vector<quint32>(16, quint32(deflated(blank.left(800)).size())),
                                                deflated(blank.left(800))),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "strips.tif", c.file));
        if (!c.opens) {
            EXPECT_TRUE(!load.picture || load.damaged);
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        const QImage& image = load.picture->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int grey = image.width() == 30 ? (y / 2 + y % 2) * 15 + x : 255;
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, qRgb(grey, grey, grey) & 0xFFFFFFu) << x << ", " << y;
            }
    }
}

// A marker segment of `code` holding `data`.
QByteArray Segment(quint8 code, const QByteArray& data) {
    QByteArray segment("\xFF\x00\x00\x00", 4);
    segment[1] = char(code);
    qToBigEndian<quint16>(quint16(data.size() + 2), segment.data() + 2);
    return segment + data;
}

// A Huffman table's DHT entry: its class and number, its codes' lengths.
QByteArray Table(quint8 index, const std::vector<int>& countsByLength, const QByteArray& values) {
    QByteArray t(17, '\0');
    t[0] = char(index);
    for (size_t k = 0; k < countsByLength.size() && k < 16; ++k) t[qsizetype(k + 1)] = char(countsByLength[k]);
    return t + values;
}

// A progressive grey JPEG of `sides` with the tables `dht`: a first DC scan
// with DC table `dcTable`, its blocks of one code of one bit each, then
// with `acScan` an AC scan of the first coefficients with AC table 0.
QByteArray ProgressiveGrey(QSize sides, const QByteArray& dht, int dcTable = 0, bool acScan = false) {
    QByteArray frame("\x08\0\0\0\0\x01\x01\x11\x00", 9);
    qToBigEndian<quint16>(quint16(sides.height()), frame.data() + 1);
    qToBigEndian<quint16>(quint16(sides.width()), frame.data() + 3);
    const qint64 blocks = qint64((sides.width() + 7) / 8) * ((sides.height() + 7) / 8);
    QByteArray file = QByteArray("\xFF\xD8", 2) + Segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01')) +
                      Segment(0xC2, frame) + Segment(0xC4, dht);
    QByteArray scan("\x01\x01\x00\x00\x00\x00", 6);
    scan[2] = char(dcTable << 4);
    file += Segment(0xDA, scan) + QByteArray(qsizetype(std::min<qint64>((blocks + 7) / 8, 200)), '\0');
    if (acScan) file += Segment(0xDA, QByteArray("\x01\x01\x00\x01\x05\x00", 6)) + QByteArray(8, '\0');
    return file + "\xFF\xD9";
}

// The tables of a file whose every code is one bit long.
QByteArray GoodTables() { return Table(0x00, {1}, QByteArray(1, '\0')) + Table(0x10, {1}, QByteArray(1, '\0')); }

// A Huffman table libjpeg would not take, in a DC scan or a later AC
// scan, or one the file does not define (libjpeg brings standard tables
// to sequential files only), is refused naming it before its picture is
// set aside, whatever bytes that are no marker lie before it, at every
// side (a small file costs no more at 32000 x 32000 pixels than at 64 x
// 64); the twin whose tables hold opens.
TEST(PictureDeclaredSides, AJpegWhoseHuffmanTableLibjpegRejectsIsRefusedBeforeItsPicture) {
    QTemporaryDir dir;
    const QByteArray one(1, '\0');
    const QByteArray acGood = Table(0x10, {1}, one);
    const struct {
        const char* name;
        QByteArray dht;
        int dcTable;
        bool acScan;
        const char* message;
    } cases[] = {
        {"codes-beyond-their-lengths", Table(0x00, {2, 1}, QByteArray(3, '\0')) + acGood, 0, false,
         "its Huffman table DC 0 holds more codes of 1 bits or fewer than such codes can number."},
        {"all-ones-code", Table(0x00, {0, 0, 8}, QByteArray(8, '\0')) + acGood, 0, false,
         "its Huffman table DC 0 holds more codes of 3 bits or fewer than such codes can number."},
        {"difference-of-16-bits", Table(0x00, {1}, QByteArray(1, '\x10')) + acGood, 0, false,
         "its Huffman table DC 0 codes differences of 16 bits, more than 15."},
        {"more-codes-than-the-segment", Table(0x00, {0, 40}, one), 0, false,
         "its Huffman table DC 0 lists 40 codes, more than its DHT segment holds."},
        {"table-numbered-5", Table(0x05, {1}, one), 0, false, "a Huffman table numbered 5"},
        {"table-never-defined", GoodTables(), 2, false, "Huffman table DC 2, which the file does not define."},
        {"no-tables", QByteArray(), 0, false, "Huffman table DC 0, which the file does not define."},
        {"bad-table-in-a-later-scan", Table(0x00, {1}, one) + Table(0x10, {3}, QByteArray(3, '\0')), 0, true,
         "its Huffman table AC 0 holds more codes of 1 bits or fewer"},
    };
    // Bytes that are no marker before the tables: libjpeg passes over them
    // to the next marker, and so does the walk.
    const auto extraneous = [](QByteArray jpeg) { return jpeg.insert(jpeg.indexOf("\xFF\xC4"), "\x00\x01\xFF\x00\x02", 5); };
    const QByteArray goodFile = ProgressiveGrey({64, 64}, GoodTables(), 0, true);
    const PictureLoad good = LoadPictureFile(fixture::WriteBytes(dir, "good.jpg", goodFile));
    ASSERT_TRUE(good.picture) << good.error.toStdString();
    EXPECT_FALSE(good.damaged);
    const PictureLoad passedOver = LoadPictureFile(fixture::WriteBytes(dir, "passed-over.jpg", extraneous(goodFile)));
    ASSERT_TRUE(passedOver.picture) << passedOver.error.toStdString();
    EXPECT_EQ(passedOver.picture->image(), good.picture->image());
    for (const auto& c : cases) {
        for (const int side : {64, 32000, -32000}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.name).arg(side).toStdString());
            QByteArray bytes = ProgressiveGrey({std::abs(side), std::abs(side)}, c.dht, c.dcTable, c.acScan);
            if (side < 0) bytes = extraneous(bytes);
            ASSERT_LT(bytes.size(), 500);
            const QString path = fixture::WriteBytes(dir, "tables.jpg", bytes);
            const qint64 decodes = PixelDecodesStarted();
            PictureLoad load;
            const qint64 grown = test::PeakResidentGrowth([&] { load = LoadPictureFile(path); });
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(PixelDecodesStarted(), decodes);
            EXPECT_TRUE(load.error.startsWith("The image file could not be read: the file is damaged: ") &&
                        load.error.contains(QString::fromUtf8(c.message)))
                << load.error.toStdString();
            if (grown >= 0) {
                EXPECT_LT(grown, qint64{16} << 20);
            }
        }
    }
}

// `file` (of the format `extension` names, or its first bytes tell)
// declaring `side` pixels a side where its structure gives its sides: a
// TIFF's first directory, a BMP's header, a GIF's screen and first
// picture, the pictures of an icon file's entries (a BMP header's height
// counts its mask too), a TGA's header, a WBMP's, a JPEG's frame, a PNG's
// header. Empty for a format not here.
QByteArray Declaring(QByteArray file, QByteArray extension, int side) {
    // A file whose first bytes are another format's signature is read as
    // that format, whatever its name.
    if (file.startsWith("BM")) extension = "bmp";
    if (file.startsWith("GIF8")) extension = "gif";
    if (file.startsWith("II*") || file.startsWith("MM\0*") || file.startsWith("II+") || file.startsWith("MM\0+"))
        extension = "tif";
    if (file.startsWith("\xFF\xD8")) extension = "jpg";
    if (file.startsWith("\x89PNG")) extension = "png";
    const auto le = [&](qsizetype at, quint32 v, int width) {
        for (int k = 0; k < width && at + k < file.size(); ++k) file[at + k] = char((v >> (8 * k)) & 0xFF);
    };
    const auto be = [&](qsizetype at, quint32 v, int width) {
        for (int k = 0; k < width && at + k < file.size(); ++k) file[at + k] = char((v >> (8 * (width - 1 - k))) & 0xFF);
    };
    const auto byteAt = [&](qsizetype at) { return at >= 0 && at < file.size() ? quint8(file[at]) : 0; };
    const auto read = [&](qsizetype at, int width, bool big) {
        quint64 v = 0;
        for (int k = 0; k < width; ++k) v |= quint64(byteAt(at + k)) << (8 * (big ? width - 1 - k : k));
        return v;
    };
    if (extension == "tif") {
        const bool big = file.startsWith("MM"), wide = read(2, 2, big) == 43;
        const qsizetype directory = qsizetype(std::min<quint64>(read(wide ? 8 : 4, wide ? 8 : 4, big), quint64(file.size())));
        const quint64 entries = std::min<quint64>(read(directory, wide ? 8 : 2, big), 4096);
        const int entryBytes = wide ? 20 : 12, countBytes = wide ? 8 : 2, unitAt = wide ? 12 : 8;
        for (quint64 e = 0; e < entries; ++e) {
            const qsizetype at = directory + countBytes + qsizetype(e) * entryBytes;
            const quint64 tag = read(at, 2, big), type = read(at + 2, 2, big);
            if (tag != 256 && tag != 257) continue;
            const int width = type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0;
            for (int k = 0; k < width; ++k)
                file[at + unitAt + k] = char(big ? (quint64(side) >> (8 * (width - 1 - k))) & 0xFF
                                                 : (quint64(side) >> (8 * k)) & 0xFF);
        }
        return file;
    }
    // A BMP header at `at`: its height counted `heightTimes` over.
    const auto bmpHeader = [&](qsizetype at, int heightTimes) {
        if (read(at, 4, false) == 12) {
            le(at + 4, quint32(side), 2), le(at + 6, quint32(side * heightTimes), 2);
            return;
        }
        const bool fromTop = qint32(read(at + 8, 4, false)) < 0;
        le(at + 4, quint32(side), 4);
        le(at + 8, fromTop ? quint32(-side * heightTimes) : quint32(side * heightTimes), 4);
    };
    if (extension == "bmp") {
        if (file.startsWith("BM")) bmpHeader(14, 1);
        return file;
    }
    if (extension == "gif") {
        le(6, quint32(side), 2), le(8, quint32(side), 2);
        qsizetype at = 13 + (byteAt(10) & 0x80 ? 3 << ((byteAt(10) & 7) + 1) : 0);
        while (at < file.size() && byteAt(at) == 0x21) {
            for (at += 2; at < file.size() && byteAt(at) != 0;) at += byteAt(at) + 1;
            ++at;
        }
        if (byteAt(at) == 0x2C) le(at + 5, quint32(side), 2), le(at + 7, quint32(side), 2);
        return file;
    }
    if (extension == "ico" || extension == "cur") {
        for (quint64 e = 0; e < std::min<quint64>(read(4, 2, false), 256); ++e) {
            const qsizetype at = qsizetype(std::min<quint64>(read(6 + 16 * qsizetype(e) + 12, 4, false), quint64(file.size())));
            if (file.mid(at, 8) == QByteArray("\x89PNG\r\n\x1A\n", 8)) be(at + 16, quint32(side), 4), be(at + 20, quint32(side), 4);
            else bmpHeader(at, 2);
        }
        return file;
    }
    if (extension == "tga") {
        le(12, quint32(side), 2), le(14, quint32(side), 2);
        return file;
    }
    if (extension == "jpg") {
        for (const char* marker : {"\xFF\xC0", "\xFF\xC1", "\xFF\xC2"})
            if (const qsizetype at = file.indexOf(marker); at >= 0) {
                be(at + 5, quint32(side), 2), be(at + 7, quint32(side), 2);
                break;
            }
        return file;
    }
    if (extension == "wbmp") {
        // Its sides as numbers of 7 bits a byte, the first bit telling that
        // another byte follows.
        const auto number = [](quint32 v) {
            QByteArray bytes(1, char(v & 0x7F));
            while (v >>= 7) bytes.prepend(char(0x80 | (v & 0x7F)));
            return bytes;
        };
        qsizetype at = 2;
        for (int k = 0; k < 2; ++k) {
            qsizetype end = at;
            while (end < file.size() && byteAt(end) & 0x80) ++end;
            file.replace(at, end + 1 - at, number(quint32(side)));
            at += number(quint32(side)).size();
        }
        return file;
    }
    if (extension == "png") {
        be(16, quint32(side), 4), be(20, quint32(side), 4);
        return file;
    }
    return {};
}

// A damaged small file costs no more declaring 32000 pixels a side than
// 8000 before it is refused: every finding of the image fuzzing (each
// input's first byte picks its format) and a JPEG whose Huffman table
// libjpeg rejects, each with its sides so patched. Its cost is the largest
// block asked for (where the sanitizer tells) and the peak of resident
// memory.
TEST(PictureDeclaredSides, ADamagedFileCostsNoMoreAt32000ASideThanAt8000) {
    const QDir seeds(QStringLiteral(PQ_IMAGE_SEEDS_DIR));
    struct Input {
        QString name;
        QByteArray extension, bytes;
    };
    std::vector<Input> inputs{{QStringLiteral("bad-huffman.jpg"), "jpg",
                               ProgressiveGrey({64, 64}, Table(0x00, {2, 1}, QByteArray(3, '\0')), 0, true)}};
    for (const QString& name : seeds.entryList({QStringLiteral("finding-*")}, QDir::Files, QDir::Name)) {
        QFile seed(seeds.filePath(name));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        const QByteArray bytes = seed.readAll();
        ASSERT_FALSE(bytes.isEmpty());
        const auto& extensions = fuzz::kImageExtensions;
        inputs.push_back({name, extensions[quint8(bytes[0]) % extensions.size()], bytes.mid(1)});
    }
    ASSERT_GT(inputs.size(), size_t{10});
    QTemporaryDir dir;
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name.toStdString());
        struct Cost {
            qint64 largest = 0, resident = 0;
            QString error;
        };
        const auto cost = [&](int side) {
            const QByteArray bytes = Declaring(input.bytes, input.extension, side);
            EXPECT_FALSE(bytes.isEmpty()) << input.extension.constData();
            const QString path = fixture::WriteBytes(dir, QStringLiteral("declaring.") + QLatin1String(input.extension), bytes);
            Cost c;
            c.resident = test::PeakResidentGrowth(
                [&] { c.largest = qint64(test::LargestAllocationWhile([&] { c.error = LoadPictureFile(path).error; })); });
            return c;
        };
        const Cost at8000 = cost(8000), at32000 = cost(32000);
        EXPECT_LE(at32000.largest, at8000.largest + (qint64{8} << 20)) << at32000.error.toStdString();
        if (at8000.resident >= 0 && at32000.resident >= 0) {
            EXPECT_LE(at32000.resident, at8000.resident + (qint64{32} << 20)) << at32000.error.toStdString();
        }
    }
}


// A small file may honestly open the largest picture the image fuzz
// targets allow: 8000 x 8000 pixels of 16-bit colour coded with LERC in
// under 1 kB open within the targets' bounds on a block (the picture at 8
// bytes a pixel), and those bounds are the ones the fuzzing runs with.
TEST(PictureDeclaredSides, AnHonestSmallFileOfTheLargestPictureFitsTheFuzzBounds) {
    QFile script(QStringLiteral(PQ_IMAGE_SEEDS_DIR "/../../scripts/test"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray text = script.readAll();
    EXPECT_TRUE(text.contains(QStringLiteral("PQ_IMAGE_FUZZ_BOUNDS=(-max_len=%1 -malloc_limit_mb=%2 -rss_limit_mb=%3)")
                                  .arg(fuzz::kMaxInputBytes)
                                  .arg(fuzz::kLargestBlockMb)
                                  .arg(fuzz::kMostMemoryMb)
                                  .toLatin1()));
    if (TIFFIsCODECConfigured(COMPRESSION_LERC) == 0) GTEST_SKIP() << "libtiff codes no LERC here";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lerc.tif"));
    const int side = fuzz::kMaxSide, rows = 1000;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(side));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(side));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LERC);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rows);
    std::vector<uint16_t> strip(size_t(side) * rows * 3);
    for (size_t i = 0; i < strip.size(); ++i) strip[i] = uint16_t(20000 + (i % 3) * 10000);
    bool written = true;
    for (uint32_t k = 0; k < TIFFNumberOfStrips(tiff); ++k)
        written = written && TIFFWriteEncodedStrip(tiff, k, strip.data(), tmsize_t(strip.size() * 2)) >= 0;
    TIFFClose(tiff);
    ASSERT_TRUE(written);
    ASSERT_LT(QFileInfo(path).size(), fuzz::kMaxInputBytes);
    PictureLoad load;
    const size_t largest = test::LargestAllocationWhile([&] { load = LoadPictureFile(path, fuzz::kMaxSide); });
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_FALSE(load.damaged);
    EXPECT_EQ(load.picture->image().size(), QSize(side, side));
    // 20000, 30000 and 40000 of 65535, narrowed to 8 bits.
    const QRgb corner = load.picture->rgb(side - 1, side - 1);
    EXPECT_NEAR(qRed(corner), 78, 1);
    EXPECT_NEAR(qGreen(corner), 117, 1);
    EXPECT_NEAR(qBlue(corner), 156, 1);
    EXPECT_LE(largest, size_t(fuzz::kLargestBlockMb) << 20);
}


// Every seed of the image fuzzing fits in the targets' inputs: a longer
// one would be cut where it is loaded, and reach less than it was kept for.
TEST(PictureDeclaredSides, EverySeedOfTheImageFuzzingFitsInItsInputs) {
    const QDir seeds(QStringLiteral(PQ_IMAGE_SEEDS_DIR));
    const QFileInfoList files = seeds.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), 100);
    for (const QFileInfo& file : files) EXPECT_LE(file.size(), fuzz::kMaxInputBytes) << file.fileName().toStdString();
}

// Each code stream the fuzzing runs (the list in scripts/test) has its
// target and its seeds, each within the inputs the targets take: a name
// added to the list without them would fuzz nothing, or fail the run.
TEST(PictureDeclaredSides, EveryCodeStreamFuzzedHasItsTargetAndSeeds) {
    QFile script(QStringLiteral(PQ_IMAGE_SEEDS_DIR "/../../scripts/test"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray text = script.readAll();
    const qsizetype list = text.indexOf("PQ_CODE_STREAMS=(");
    ASSERT_GE(list, 0);
    const qsizetype from = list + qsizetype(sizeof "PQ_CODE_STREAMS=(") - 1;
    const QList<QByteArray> streams = text.mid(from, text.indexOf(')', from) - from).simplified().split(' ');
    ASSERT_GE(streams.size(), 4);
    const QDir fuzzing(QStringLiteral(PQ_IMAGE_SEEDS_DIR "/.."));
    for (const QByteArray& stream : streams) {
        const QString name = QString::fromLatin1(stream);
        EXPECT_TRUE(fuzzing.exists(QStringLiteral("fuzz_%1.cpp").arg(name))) << stream.toStdString();
        const QFileInfoList seeds = QDir(fuzzing.filePath(QStringLiteral("corpus_") + name)).entryInfoList(QDir::Files);
        EXPECT_FALSE(seeds.isEmpty()) << stream.toStdString();
        for (const QFileInfo& seed : seeds) EXPECT_LE(seed.size(), fuzz::kMaxInputBytes) << seed.filePath().toStdString();
    }
}

}  // namespace
}  // namespace pq::declared_sides_test
