// A TIFF piece decoded a second time gives the bytes of its first decode
// (a decoder may keep state between pieces: old-style JPEG's does), and a
// notice that says nothing of the data asks for no second decode: old-style
// JPEG TIFFs in the forms older writers used open as libtiff's own RGBA
// reading reads them. Memory set aside for a piece before its decoder runs
// is weighed against what its coding can give from the piece's bytes.
#include "allocation_watch.h"
#include "libjpeg_writer.h"
#include "new_memory_fill.h"
#include "one_piece_tiff.h"
#include "resident_peak.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"
#include "platform/picture/tiff_reader.h"
#include "tiff_codings.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace pq {
namespace tiffagain {
namespace {

// A smooth colour drawing (JPEG keeps it within a few levels).
QImage AgainDrawing(QSize sides) {
    QImage drawing(sides, QImage::Format_RGB32);
    for (int y = 0; y < sides.height(); ++y)
        for (int x = 0; x < sides.width(); ++x)
            drawing.setPixel(x, y, qRgb(40 + x * 150 / sides.width(), 30 + y * 180 / sides.height(),
                                        220 - (x + y) * 120 / (sides.width() + sides.height())));
    return drawing;
}

// A baseline JFIF stream of `picture`, its brightness sampled `across` x
// `down` times as often as its colours, in restart intervals of one row
// of blocks.
QByteArray JfifOf(const QImage& picture, int across, int down) {
    jpeg::Form form;
    form.quality = 92;
    form.h = across;
    form.v = down;
    form.restartRows = 1;
    return test::LibjpegStream(picture, form);
}

// libtiff's own RGBA reading of the file, as the picture's pixels; a null
// picture where it cannot read it.
QImage LibtiffRgba(const QString& path) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (tiff == nullptr) return {};
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    std::vector<uint32_t> rgba(size_t(width) * height);
    const int read = TIFFReadRGBAImageOriented(tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0);
    TIFFClose(tiff);
    if (read != 1) return {};
    QImage picture(int(width), int(height), QImage::Format_RGB32);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = rgba[size_t(y) * width + x];
            picture.setPixel(int(x), int(y), qRgb(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p))));
        }
    return picture;
}

// The largest difference of one level between two pictures of one size.
int MostApart(const Picture& ours, const QImage& theirs) {
    int most = 0;
    for (int y = 0; y < theirs.height(); ++y)
        for (int x = 0; x < theirs.width(); ++x) {
            const uint32_t a = ours.rgb(x, y);
            const QRgb b = theirs.pixel(x, y);
            most = std::max({most, std::abs(int(a >> 16 & 0xFF) - qRed(b)), std::abs(int(a >> 8 & 0xFF) - qGreen(b)),
                             std::abs(int(a & 0xFF) - qBlue(b))});
        }
    return most;
}

// Old-style JPEG TIFFs, as older scanners and cameras wrote them: the whole
// JFIF stream as one strip (named by JPEGInterchangeFormat or not), or a
// strip for each restart interval (the tables read from the stream the
// field names, or from the fields of tables); brightness sampled 2 x 2, 2
// x 1 and 1 x 1 times the colours; and the two forms scanner software
// wrote: data of YCbCr under a Photometric of RGB, and data sampled 2 x 1
// under a field that says 2 x 2. Each opens as libtiff's RGBA reading
// reads it, within two levels, with no caution, the same under two fills.
TEST(PictureTiffAgain, OldJpegTiffsOpenAsLibtiffReadsThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        int across, down;
        tiffcoding::OldJpegLayout layout;
    };
    std::vector<Case> cases;
    for (const auto& [across, down] : {std::pair{2, 2}, std::pair{2, 1}, std::pair{1, 1}})
        for (const bool intervals : {false, true})
            for (const bool interchange : {true, false})
                cases.push_back({intervals ? (interchange ? "strips, stream named" : "strips, fields of tables")
                                           : (interchange ? "one strip, stream named" : "one strip"),
                                 across, down, {intervals, interchange, 6, 0}});
    cases.push_back({"Photometric RGB", 2, 2, {false, true, 2, 0}});
    cases.push_back({"2 x 1 under a field of 2 x 2", 2, 1, {false, true, 6, 0x22}});
    int opened = 0;
    for (const QSize sides : {QSize(160, 120), QSize(200, 150), QSize(37, 21)})
        for (const Case& c : cases) [&] {
            SCOPED_TRACE(testing::Message() << c.name << ", " << c.across << " x " << c.down << ", " << sides.width() << " x "
                                            << sides.height());
            const QByteArray jpeg = JfifOf(AgainDrawing(sides), c.across, c.down);
            const QByteArray file = tiffcoding::OldJpegTiffLaidOut(jpeg, sides, c.layout);
            ASSERT_FALSE(file.isEmpty());
            const QString path = fixture::WriteBytes(dir, QStringLiteral("old-%1.tif").arg(opened++), file);
            const QImage theirs = LibtiffRgba(path);
            ASSERT_FALSE(theirs.isNull()) << "libtiff's RGBA reading reads it";
            const qint64 again = TiffPiecesDecodedAgain();
            const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_FALSE(load.damaged);
            // Its decoder's notice that the coding is deprecated asks for no
            // second decode.
            EXPECT_EQ(TiffPiecesDecodedAgain(), again);
            ASSERT_EQ(load.picture->image().size(), sides);
            EXPECT_LE(MostApart(*load.picture, theirs), 2);
        }();
}

// How a file of each coding is written: its samples, their width and
// colour, in strips of 8 rows unless told (JBIG: one strip) or tiles of 16 pixels a
// side, interleaved or in planes, its bits filled from either end; for
// light (LogL, LogLuv), floating-point values of the light the pixel holds.
struct CodedForm {
    const char* name;
    int compression, bits, samples, photometric;
    bool tiled = false, planar = false;
    bool lowBitsFirst = false;  // FillOrder 2
};

// Pixel (x, y)'s sample `s` as the form stores it, in `bytes` of it.
void AgainSample(const CodedForm& f, int x, int y, int s, uchar* to) {
    if (f.photometric == PHOTOMETRIC_LOGL || f.photometric == PHOTOMETRIC_LOGLUV) {
        const float light = float((x * 5 + y * 9 + s * 17) % 90 + 5) / 100.0f;
        std::memcpy(to, &light, 4);
    } else if (f.bits == 32) {
        const float v = float((x * 3 + y * 11) % 61) - 20.5f;
        std::memcpy(to, &v, 4);
    } else if (f.bits == 8) {
        *to = uchar(40 + (x * 4 + y * 3 + s * 60) % 180);
    }
}

// A picture of `sides` in that form, in strips of `stripRows` rows,
// written by libtiff (or, for the codings it has no coder for, coded by
// tiff_codings.h a strip at a time).
QString CodedFile(const QTemporaryDir& dir, const CodedForm& f, QSize sides, int stripRows = 8) {
    const QString name = QString::fromLatin1(f.name).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString path = dir.filePath(QStringLiteral("coded-%1.tif").arg(name));
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return {};
    const bool light = f.photometric == PHOTOMETRIC_LOGL || f.photometric == PHOTOMETRIC_LOGLUV;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(sides.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(sides.height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(f.samples));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(f.photometric));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(f.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(f.compression));
    if (light) {
        TIFFSetField(tiff, TIFFTAG_SGILOGDATAFMT, SGILOGDATAFMT_FLOAT);
        // Rounded, not dithered: libtiff dithers by rand(), so that the
        // bytes would depend on the tests run before in the process.
        TIFFSetField(tiff, TIFFTAG_SGILOGENCODE, SGILOGENCODE_NODITHER);
    } else {
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(f.bits));
        if (f.bits == 32) TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, uint16_t(SAMPLEFORMAT_IEEEFP));
    }
    if (f.compression == COMPRESSION_WEBP) TIFFSetField(tiff, TIFFTAG_WEBP_LOSSLESS, 1);
    if (f.lowBitsFirst) TIFFSetField(tiff, TIFFTAG_FILLORDER, uint16_t(FILLORDER_LSB2MSB));
    if (f.photometric == PHOTOMETRIC_YCBCR) {
        // Handed over as RGB, coded as YCbCr sampled once a pixel.
        TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, uint16_t(1), uint16_t(1));
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (f.compression == COMPRESSION_PIXARLOG) TIFFSetField(tiff, TIFFTAG_PIXARLOGDATAFMT, PIXARLOGDATAFMT_8BIT);
    // (JBIG's coder codes a picture of one strip only.)
    constexpr int kTile = 16;
    const int kRows = f.compression == COMPRESSION_JBIG ? sides.height() : std::min(stripRows, sides.height());
    const int pieceWidth = f.tiled ? kTile : sides.width(), pieceRows = f.tiled ? kTile : kRows;
    if (f.tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, uint32_t(kTile));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, uint32_t(kTile));
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(kRows));
    }
    const int perPixel = f.planar ? 1 : f.samples, sampleBytes = light || f.bits == 32 ? 4 : 1;
    bool written = true;
    uint32_t piece = 0;
    for (int plane = 0; plane < (f.planar ? f.samples : 1); ++plane)
        for (int y0 = 0; y0 < sides.height(); y0 += pieceRows)
            for (int x0 = 0; x0 < sides.width(); x0 += pieceWidth, ++piece) {
                const int rows = f.tiled ? kTile : std::min(kRows, sides.height() - y0);
                QByteArray levels;  // for the hand-coded codings, a level a byte
                std::vector<uchar> data(size_t(pieceWidth) * size_t(rows) * size_t(perPixel * sampleBytes));
                for (int y = 0; y < rows; ++y)
                    for (int x = 0; x < pieceWidth; ++x) {
                        const int px = x0 + x, py = y0 + y;
                        for (int k = 0; k < perPixel; ++k) {
                            uchar* to = data.data() + (size_t(y) * size_t(pieceWidth) + size_t(x)) * size_t(perPixel * sampleBytes) +
                                        size_t(k * sampleBytes);
                            AgainSample(f, px, py, f.planar ? plane : k, to);
                        }
                        levels += char(f.bits == 4 ? (px / 3 + py) % 16 : f.bits == 2 ? (px / 5 + py / 2) % 4 : (px / 3 + py / 2) % 2);
                    }
                if (f.bits < 8) {
                    // One bit a sample, packed, 1 as black; or the levels.
                    data.assign(size_t((pieceWidth * f.bits + 7) / 8) * size_t(rows), 0);
                    for (int y = 0; y < rows; ++y)
                        for (int x = 0; x < pieceWidth; ++x) {
                            const int at = x * f.bits, level = levels[y * pieceWidth + x];
                            data[size_t(y * ((pieceWidth * f.bits + 7) / 8) + at / 8)] |= uchar(level << (8 - f.bits - at % 8));
                        }
                }
                QByteArray coded;
                if (f.compression == 32809) coded = tiffcoding::ThunderScanRows(levels, pieceWidth, rows);
                if (f.compression == 32766) coded = tiffcoding::NeXTRows(levels, pieceWidth, rows);
                if (f.compression == COMPRESSION_CCITTRLE) coded = tiffcoding::CcittRleRows(levels, pieceWidth, rows);
                if (!coded.isEmpty())
                    written = written && TIFFWriteRawStrip(tiff, piece, coded.data(), tmsize_t(coded.size())) >= 0;
                else if (f.tiled)
                    written = written && TIFFWriteEncodedTile(tiff, piece, data.data(), tmsize_t(data.size())) >= 0;
                else
                    written = written && TIFFWriteEncodedStrip(tiff, piece, data.data(), tmsize_t(data.size())) >= 0;
            }
    TIFFClose(tiff);
    if (!written) return {};
    fixture::KeepWrittenFile(path);
    return path;
}

// Every coding libtiff decodes here, in the forms its files come in.
const CodedForm kCodedForms[] = {
    {"LZW", COMPRESSION_LZW, 8, 3, PHOTOMETRIC_RGB},
    {"LZW in planes", COMPRESSION_LZW, 8, 3, PHOTOMETRIC_RGB, false, true},
    {"LZW floating-point tiles", COMPRESSION_LZW, 32, 1, PHOTOMETRIC_MINISBLACK, true},
    {"LZW floating-point strips", COMPRESSION_LZW, 32, 1, PHOTOMETRIC_MINISBLACK},
    {"PackBits", COMPRESSION_PACKBITS, 8, 1, PHOTOMETRIC_MINISBLACK},
    // (Deflate data is inflated by our own code but where its bits are
    // filled from the low end.)
    {"Deflate, low bits first", COMPRESSION_ADOBE_DEFLATE, 8, 1, PHOTOMETRIC_MINISBLACK, false, false, true},
    {"JPEG", COMPRESSION_JPEG, 8, 3, PHOTOMETRIC_RGB},
    {"JPEG tiles", COMPRESSION_JPEG, 8, 1, PHOTOMETRIC_MINISBLACK, true},
    {"JPEG of YCbCr", COMPRESSION_JPEG, 8, 3, PHOTOMETRIC_YCBCR},
    {"Zstandard", COMPRESSION_ZSTD, 8, 3, PHOTOMETRIC_RGB, true},
    {"LZMA", COMPRESSION_LZMA, 8, 1, PHOTOMETRIC_MINISBLACK},
    {"WebP", COMPRESSION_WEBP, 8, 3, PHOTOMETRIC_RGB},
    {"WebP tiles", COMPRESSION_WEBP, 8, 3, PHOTOMETRIC_RGB, true},
    {"LERC", COMPRESSION_LERC, 8, 1, PHOTOMETRIC_MINISBLACK},
    {"PixarLog", COMPRESSION_PIXARLOG, 8, 3, PHOTOMETRIC_RGB},
    {"JBIG", COMPRESSION_JBIG, 1, 1, PHOTOMETRIC_MINISWHITE},
    {"CCITT G3", COMPRESSION_CCITTFAX3, 1, 1, PHOTOMETRIC_MINISWHITE},
    {"CCITT G4", COMPRESSION_CCITTFAX4, 1, 1, PHOTOMETRIC_MINISWHITE},
    {"CCITT RLE", COMPRESSION_CCITTRLE, 1, 1, PHOTOMETRIC_MINISWHITE},
    {"ThunderScan", 32809, 4, 1, PHOTOMETRIC_MINISBLACK},
    {"NeXT", 32766, 2, 1, PHOTOMETRIC_MINISBLACK},
    {"SGI log LogL", COMPRESSION_SGILOG, 32, 1, PHOTOMETRIC_LOGL},
    {"SGI log LogLuv tiles", COMPRESSION_SGILOG, 32, 3, PHOTOMETRIC_LOGLUV, true},
    {"SGI log 24-bit LogLuv", COMPRESSION_SGILOG24, 32, 3, PHOTOMETRIC_LOGLUV},
};

// For every coding libtiff decodes here (and old-style JPEG, of one strip
// and of many), a piece decoded again as the reader decodes it again gives
// the bytes of its first decode: with every piece decoded twice, each
// file opens as it opens with each decoded once, with no caution. So do
// pieces decoded again out of the order they lie in (the planes of a
// picture in planes, a second pass over floating-point samples).
TEST(PictureTiffAgain, APieceDecodedAgainGivesItsFirstDecode) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QSize sides(48, 40);
    std::vector<std::pair<std::string, QString>> files;
    for (const CodedForm& f : kCodedForms) {
        if (TIFFIsCODECConfigured(uint16_t(f.compression)) == 0) continue;
        const QString path = CodedFile(dir, f, sides);
        EXPECT_FALSE(path.isEmpty()) << f.name;
        if (!path.isEmpty()) files.emplace_back(f.name, path);
    }
    const QByteArray jpeg = JfifOf(AgainDrawing(sides), 2, 2);
    for (const bool intervals : {false, true})
        files.emplace_back(intervals ? "old-style JPEG, strips" : "old-style JPEG, one strip",
                           fixture::WriteBytes(dir, QStringLiteral("old-%1.tif").arg(intervals),
                                               tiffcoding::OldJpegTiffLaidOut(jpeg, sides, {intervals, true, 6, 0})));
    for (const auto& [name, path] : files) [&] {
        SCOPED_TRACE(name);
        const PictureLoad once = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(once.picture) << once.error.toStdString();
        EXPECT_FALSE(once.damaged);
        const qint64 again = TiffPiecesDecodedAgain();
        SetTiffPiecesDecodedTwice(true);
        const PictureLoad twice = LoadPictureFile(path);
        SetTiffPiecesDecodedTwice(false);
        EXPECT_GT(TiffPiecesDecodedAgain(), again);
        ASSERT_TRUE(twice.picture) << twice.error.toStdString();
        EXPECT_FALSE(twice.damaged);
        EXPECT_TRUE(twice.picture->image() == once.picture->image())
            << test::FirstDifference(twice.picture->image(), once.picture->image());
    }();
}

// Pieces decoded again are decoded on the file opened again once a plane
// and a pass over the data, whatever the count of its pieces: with every
// piece decoded twice, a file of one plane in one-row strips is opened
// again once, one of three planes (whose pieces the reading visits a plane
// after the other, the same rows of each) three times, and floating-point
// tiles (read twice: for their range, then their levels) twice; each opens
// as it opens with each piece decoded once.
TEST(PictureTiffAgain, PiecesDecodedAgainOpenTheFileOnceAPlaneAndPass) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        CodedForm form;
        int stripRows;
        qint64 opens;
    };
    const Case cases[] = {
        {{"LZW one-row strips", COMPRESSION_LZW, 8, 3, PHOTOMETRIC_RGB}, 1, 1},
        {{"LZW one-row strips in planes", COMPRESSION_LZW, 8, 3, PHOTOMETRIC_RGB, false, true}, 1, 3},
        {{"JPEG strips in planes", COMPRESSION_JPEG, 8, 3, PHOTOMETRIC_RGB, false, true}, 8, 3},
        {{"LZW floating-point tiles", COMPRESSION_LZW, 32, 1, PHOTOMETRIC_MINISBLACK, true}, 8, 2},
    };
    for (const Case& c : cases) [&] {
        SCOPED_TRACE(c.form.name);
        const QString path = CodedFile(dir, c.form, QSize(40, 30), c.stripRows);
        ASSERT_FALSE(path.isEmpty());
        const PictureLoad once = LoadPictureFile(path);
        ASSERT_TRUE(once.picture) << once.error.toStdString();
        const qint64 opened = TiffFilesOpenedAgain();
        SetTiffPiecesDecodedTwice(true);
        const PictureLoad twice = LoadPictureFile(path);
        SetTiffPiecesDecodedTwice(false);
        EXPECT_EQ(TiffFilesOpenedAgain() - opened, c.opens);
        ASSERT_TRUE(twice.picture) << twice.error.toStdString();
        EXPECT_FALSE(twice.damaged);
        EXPECT_TRUE(twice.picture->image() == once.picture->image())
            << test::FirstDifference(twice.picture->image(), once.picture->image());
    }();
}

// The largest difference of one level between our picture and libtiff's
// RGBA reading of the file; -1 where libtiff's reading cannot read it.
int MostApartFromLibtiff(const QString& path, const QImage& ours) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (tiff == nullptr) return -1;
    std::vector<uint32_t> rgba(size_t(ours.width()) * size_t(ours.height()));
    const int read = TIFFReadRGBAImageOriented(tiff, uint32_t(ours.width()), uint32_t(ours.height()), rgba.data(), ORIENTATION_TOPLEFT, 0);
    TIFFClose(tiff);
    if (read != 1) return -1;
    int most = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
        const uint32_t* theirs = rgba.data() + size_t(y) * size_t(ours.width());
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = row[x];
            const uint32_t b = theirs[x];
            if ((a & 0xFFFFFFu) == ((b & 0xFFu) << 16 | (b & 0xFF00u) | (b >> 16 & 0xFFu))) continue;
            most = std::max({most, std::abs(qRed(a) - int(TIFFGetR(b))), std::abs(qGreen(a) - int(TIFFGetG(b))),
                             std::abs(qBlue(a) - int(TIFFGetB(b)))});
        }
    }
    return most;
}

// A strip larger than the reader reads whole is read in the units its
// decoder gives: for every coding libtiff decodes here, in one strip and
// in strips of 8 rows, with the bound lowered so that each strip is past
// it, the file opens as it opens read a strip at a time, and as libtiff's
// RGBA reading reads it (where it reads it), with no caution. Old-style
// JPEG's decoder gives only whole strips (read by rows, it gives the
// first row of blocks and then nothing): its strips, of one stream or of
// one restart interval each, brightness sampled 2 x 2, 2 x 1, 1 x 1, 4 x 1
// and 4 x 2 times the colours, are read whole into the picture's own rows.
TEST(PictureTiffAgain, StripsPastTheBoundOpenAsTheyOpenReadWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QSize sides(48, 40);
    std::vector<std::pair<std::string, QString>> files;
    for (const CodedForm& f : kCodedForms) {
        if (f.tiled || TIFFIsCODECConfigured(uint16_t(f.compression)) == 0) continue;
        for (const int rows : {sides.height(), 8}) {
            const QString path = CodedFile(dir, f, sides, rows);
            EXPECT_FALSE(path.isEmpty()) << f.name;
            // (Each file under a name of its own.)
            const QString named = dir.filePath(QStringLiteral("rows-%1.tif").arg(files.size()));
            if (!path.isEmpty() && QFile::rename(path, named))
                files.emplace_back(std::string(f.name) + ", strips of " + std::to_string(rows), named);
        }
    }
    int made = 0;
    for (const auto& [across, down] : {std::pair{2, 2}, std::pair{2, 1}, std::pair{1, 1}, std::pair{4, 1}, std::pair{4, 2}}) {
        const QByteArray jpeg = JfifOf(AgainDrawing(sides), across, down);
        for (const bool intervals : {false, true})
            files.emplace_back(std::string("old-style JPEG, ") + (intervals ? "strips, " : "one strip, ") + std::to_string(across) + " x " +
                                   std::to_string(down),
                               fixture::WriteBytes(dir, QStringLiteral("old-%1.tif").arg(made++),
                                                   tiffcoding::OldJpegTiffLaidOut(jpeg, sides, {intervals, true, 6, 0})));
    }
    for (const auto& [name, path] : files) [&] {
        SCOPED_TRACE(name);
        const PictureLoad whole = LoadPictureFile(path);
        ASSERT_TRUE(whole.picture) << whole.error.toStdString();
        SetTiffLargestStrip(64);
        const PictureLoad past = test::LoadedTheSameUnderTwoFills(path);
        SetTiffLargestStrip(0);
        ASSERT_TRUE(past.picture) << past.error.toStdString();
        EXPECT_FALSE(past.damaged);
        EXPECT_TRUE(past.picture->image() == whole.picture->image())
            << test::FirstDifference(past.picture->image(), whole.picture->image());
        EXPECT_LE(MostApartFromLibtiff(path, past.picture->image()), 2);
    }();
}

// Old-style JPEG TIFFs of one strip that decodes to more than 16 MiB, at
// 4:2:0, 4:2:2 and 4:4:4 (each side odd where the colours are sampled
// across it, so that the last blocks are cut), open as libtiff's RGBA
// reading reads them, within two levels, with no caution. (Areas of flat
// colour: the stream is small.)
TEST(PictureTiffAgain, OldJpegStripsPastSixteenMebibytesOpen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        int across, down;
        QSize sides;
    };
    for (const Case& c : {Case{2, 2, QSize(3401, 3301)}, Case{2, 1, QSize(2901, 2900)}, Case{1, 1, QSize(2403, 2331)}}) [&] {
        SCOPED_TRACE(testing::Message() << c.across << " x " << c.down);
        const qint64 blocks = qint64(c.sides.width() + c.across - 1) / c.across * ((c.sides.height() + c.down - 1) / c.down);
        ASSERT_GT(blocks * (c.across * c.down + 2), qint64{16} << 20) << "its strip decodes past 16 MiB";
        QImage drawing(c.sides, QImage::Format_RGB32);
        for (int y = 0; y < c.sides.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(drawing.scanLine(y));
            if (y % 256 != 0) {
                std::memcpy(row, drawing.constScanLine(y - 1), size_t(drawing.bytesPerLine()));
                continue;
            }
            for (int x = 0; x < c.sides.width(); ++x)
                row[x] = qRgb(40 + (x / 256) * 13 % 180, 30 + (y / 256) * 17 % 190, 60 + (x / 256 + y / 256) * 29 % 150);
        }
        // (Not kept for the table of outcomes: their loads under two fills
        // would cost the test run more than the fault is worth there.)
        const QString path = dir.filePath(QStringLiteral("old-large-%1%2.tif").arg(c.across).arg(c.down));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = tiffcoding::OldJpegTiffLaidOut(JfifOf(drawing, c.across, c.down), c.sides, {});
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        ASSERT_EQ(load.picture->image().size(), c.sides);
        const int apart = MostApartFromLibtiff(path, load.picture->image());
        EXPECT_GE(apart, 0) << "libtiff's RGBA reading reads it";
        EXPECT_LE(apart, 2);
    }();
}

// A TIFF of 40 to 210 bytes declaring one LogLuv, LogL (SGI's log coding,
// and its 24-bit form) or WebP tile 30000 to 32000 pixels wide is refused
// as damaged within 300 MB: the memory a piece is handed before its
// decoder runs is weighed against what its coding can give from the
// piece's bytes. Honest small files of each coding, in strips and in
// tiles, open as libtiff's RGBA reading reads them.
TEST(PictureTiffAgain, ATinyTileDeclaringAHugeOneCostsWhatItsBytesGive) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Tiny {
        const char* name;
        int compression, photometric, bits, samples, format, side, bytes;
    };
    const Tiny tiny[] = {
        {"LogLuv", COMPRESSION_SGILOG, PHOTOMETRIC_LOGLUV, 16, 3, SAMPLEFORMAT_INT, 30000, 20},
        {"LogL", COMPRESSION_SGILOG, PHOTOMETRIC_LOGL, 16, 1, SAMPLEFORMAT_INT, 31008, 50},
        {"24-bit LogLuv", COMPRESSION_SGILOG24, PHOTOMETRIC_LOGLUV, 16, 3, SAMPLEFORMAT_INT, 32000, 40},
        {"WebP", COMPRESSION_WEBP, PHOTOMETRIC_RGB, 8, 3, SAMPLEFORMAT_UINT, 30000, 50},
        {"WebP, 32000", COMPRESSION_WEBP, PHOTOMETRIC_RGB, 8, 3, SAMPLEFORMAT_UINT, 32000, 20},
    };
    const qint64 setAside = TiffPicturesSetAside();
    for (const Tiny& t : tiny) {
        if (TIFFIsCODECConfigured(uint16_t(t.compression)) == 0) continue;
        SCOPED_TRACE(t.name);
        QByteArray data;
        unsigned noise = unsigned(t.side) * 31u + unsigned(t.bytes);
        for (int k = 0; k < t.bytes; ++k) data += char((noise = noise * 1103515245u + 12345u) >> 24);
        const QByteArray file = fixture::OnePieceTiff(QSize(t.side, t.side), t.compression, t.photometric, t.bits, t.samples, t.format, true, data);
        EXPECT_GE(file.size(), 40);
        EXPECT_LE(file.size(), 210);
        const QString path = fixture::WriteBytes(dir, QStringLiteral("tiny.tif"), file);
        PictureLoad load;
        qint64 resident = 0;
        const size_t largest = test::LargestAllocationWhile([&] {
            resident = test::PeakResidentGrowth([&] { load = LoadPictureFile(path); });
        });
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error.startsWith(QStringLiteral("The image file could not be read: the file is damaged: ")))
            << load.error.toStdString();
        EXPECT_LT(largest, size_t{300} << 20);
        EXPECT_LT(resident, qint64{300} << 20);
    }
    EXPECT_EQ(TiffPicturesSetAside(), setAside);

    const CodedForm honest[] = {
        {"LogLuv strips", COMPRESSION_SGILOG, 32, 3, PHOTOMETRIC_LOGLUV},
        {"LogLuv tiles", COMPRESSION_SGILOG, 32, 3, PHOTOMETRIC_LOGLUV, true},
        {"LogL strips", COMPRESSION_SGILOG, 32, 1, PHOTOMETRIC_LOGL},
        {"LogL tiles", COMPRESSION_SGILOG, 32, 1, PHOTOMETRIC_LOGL, true},
        {"24-bit LogLuv strips", COMPRESSION_SGILOG24, 32, 3, PHOTOMETRIC_LOGLUV},
        {"24-bit LogLuv tiles", COMPRESSION_SGILOG24, 32, 3, PHOTOMETRIC_LOGLUV, true},
        {"WebP strips", COMPRESSION_WEBP, 8, 3, PHOTOMETRIC_RGB},
        {"WebP tiles", COMPRESSION_WEBP, 8, 3, PHOTOMETRIC_RGB, true},
    };
    for (const CodedForm& f : honest) [&] {
        if (TIFFIsCODECConfigured(uint16_t(f.compression)) == 0) return;
        SCOPED_TRACE(f.name);
        const QString path = CodedFile(dir, f, QSize(72, 40));
        ASSERT_FALSE(path.isEmpty());
        const QImage theirs = LibtiffRgba(path);
        ASSERT_FALSE(theirs.isNull());
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        ASSERT_EQ(load.picture->image().size(), theirs.size());
        EXPECT_LE(MostApart(*load.picture, theirs), 1);
    }();
}

}  // namespace
}  // namespace tiffagain
}  // namespace pq
