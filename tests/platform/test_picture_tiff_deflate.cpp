// TIFF pieces whose data holds more than the piece (a strip of one row
// whose data holds two, a short last strip coded as full rows) give every
// pixel the data holds, and CIELab opens in its colours.
#include "platform/picture/loader.h"
#include "tiff_fields.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace pq {
namespace {

// The zlib stream of `bytes` (at `level` 0, stored as they are).
std::vector<uchar> Deflated(const std::vector<uchar>& bytes, int level = 6) {
    libdeflate_compressor* packer = libdeflate_alloc_compressor(level);
    std::vector<uchar> out(libdeflate_zlib_compress_bound(packer, bytes.size()));
    out.resize(libdeflate_zlib_compress(packer, bytes.data(), bytes.size(), out.data(), out.size()));
    libdeflate_free_compressor(packer);
    return out;
}

// A Deflate TIFF of `width` x `height` pixels of `samples` samples of
// `bits` bits, every byte 0x80 (mid grey), in strips of `rowsPerStrip`
// rows, each strip's data coded as `codedRows` rows; with `cutTo`, each
// strip's data cut to that many bytes.
bool WriteLongStripsTiff(const QString& path, int width, int height, int bits, int samples, int rowsPerStrip, int codedRows,
                         size_t cutTo = 0) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return false;
    tools::SetInterleavedPictureFields(tiff, uint32_t(width), uint32_t(height), bits, samples, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(rowsPerStrip));
    std::vector<uchar> data = Deflated(std::vector<uchar>(size_t(width * samples * bits / 8 * codedRows), 0x80), cutTo > 0 ? 0 : 6);
    if (cutTo > 0) data.resize(std::min(cutTo, data.size()));
    bool ok = true;
    for (uint32_t strip = 0; strip < TIFFNumberOfStrips(tiff) && ok; ++strip)
        ok = TIFFWriteRawStrip(tiff, strip, const_cast<uchar*>(data.data()), tmsize_t(data.size())) >= 0;
    TIFFClose(tiff);
    return ok;
}

// Of a 100 x 12 picture in strips of one row, each coded as two, and of a
// 100 x 13 picture in strips of 4 rows, its last (of one row) coded as 4,
// every pixel is the mid grey the data holds, in 16- and 8-bit colour and
// 8- and 16-bit grey, and the file opens whole.
TEST(PictureFile, DeflateStripsHoldingMoreThanTheirRowsGiveEveryPixel) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        int bits, samples;
    } forms[] = {{"16-bit colour", 16, 3}, {"8-bit colour", 8, 3}, {"8-bit grey", 8, 1}, {"16-bit grey", 16, 1}};
    const struct {
        const char* name;
        int height, rowsPerStrip, codedRows;
    } strips[] = {{"one row a strip, coded as two", 12, 1, 2}, {"a short last strip coded as full rows", 13, 4, 4}};
    for (const auto& form : forms)
        for (const auto& strip : strips) {
            SCOPED_TRACE(std::string(form.name) + ", " + strip.name);
            const QString path = dir.filePath("long-strips.tif");
            ASSERT_TRUE(WriteLongStripsTiff(path, 100, strip.height, form.bits, form.samples, strip.rowsPerStrip, strip.codedRows));
            const PictureLoad load = LoadPictureFile(path);
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_FALSE(load.damaged);
            // 0x80 as an 8-bit level; 0x8080 narrowed to 8 bits is 128 as well.
            int off = 0;
            for (int y = 0; y < strip.height; ++y)
                for (int x = 0; x < 100; ++x) off += (load.picture->rgb(x, y) & 0xFFFFFFu) != 0x808080u;
            EXPECT_EQ(off, 0) << "pixels not mid grey";
        }
}

// A strip of Deflate data cut short shows the rows its data holds before
// the cut, the rest white, and the file opens with the caution.
TEST(PictureFile, DeflateStripCutShortShowsTheRowsItHolds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cut-strip.tif");
    // Stored as it is: the zlib header, a block header, then 6 of the 12
    // rows of 300 bytes.
    ASSERT_TRUE(WriteLongStripsTiff(path, 100, 12, 8, 3, 12, 12, 2 + 5 + 6 * 300));
    const PictureLoad load = LoadPictureFile(path);
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_TRUE(load.damaged);
    for (int y = 0; y < 12; ++y) {
        int off = 0;
        for (int x = 0; x < 100; ++x) off += (load.picture->rgb(x, y) & 0xFFFFFFu) != (y < 6 ? 0x808080u : 0xFFFFFFu);
        EXPECT_EQ(off, 0) << "row " << y;
    }
}

// A CIELab TIFF (L from 0 to the sample's full range, a and b signed, in
// 8-bit steps of 1 or 16-bit steps of 1/256) of L 100, a 0, b 0 is white;
// one of L 50, a 100, b 0 the red its colour is on an sRGB screen.
TEST(PictureFile, CieLabTiffOpensInItsColours) {
    QTemporaryDir dir;
    const struct {
        int bits;
        int lightness, a;  // as stored
        QRgb least, most;  // the colour shown, within a level or two
    } cases[] = {{8, 255, 0, qRgb(255, 255, 255), qRgb(255, 255, 255)},
                 {8, 128, 100, qRgb(253, 0, 124), qRgb(255, 0, 125)},
                 {16, 65535, 0, qRgb(255, 255, 255), qRgb(255, 255, 255)},
                 {16, 32768, 100 * 256, qRgb(253, 0, 124), qRgb(255, 0, 125)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + "-bit, L " + std::to_string(c.lightness) + ", a " + std::to_string(c.a));
        const QString path = dir.filePath("lab.tif");
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
        ASSERT_NE(tiff, nullptr);
        tools::SetInterleavedPictureFields(tiff, 8, 4, c.bits, 3, COMPRESSION_NONE);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CIELAB);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4u);
        std::vector<uchar> bytes(size_t(8 * 4 * 3 * c.bits / 8));
        for (size_t i = 0; i < 8 * 4; ++i) {
            if (c.bits == 8) {
                bytes[i * 3] = uchar(c.lightness), bytes[i * 3 + 1] = uchar(int8_t(c.a)), bytes[i * 3 + 2] = 0;
            } else {
                const uint16_t samples[3] = {uint16_t(c.lightness), uint16_t(int16_t(c.a)), 0};
                std::memcpy(bytes.data() + i * 6, samples, sizeof samples);
            }
        }
        ASSERT_GE(TIFFWriteEncodedStrip(tiff, 0, bytes.data(), tmsize_t(bytes.size())), 0);
        TIFFClose(tiff);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        for (const QPoint at : {QPoint(0, 0), QPoint(7, 3)}) {
            const QRgb p = load.picture->rgb(at.x(), at.y());
            EXPECT_TRUE(qRed(p) >= qRed(c.least) && qRed(p) <= qRed(c.most) && qGreen(p) >= qGreen(c.least) &&
                        qGreen(p) <= qGreen(c.most) && qBlue(p) >= qBlue(c.least) && qBlue(p) <= qBlue(c.most))
                << qRed(p) << ", " << qGreen(p) << ", " << qBlue(p);
        }
    }
}

}  // namespace
}  // namespace pq
