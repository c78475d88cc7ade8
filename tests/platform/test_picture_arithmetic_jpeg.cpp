// An arithmetic-coded JPEG cut short: its decoder makes up the data the
// file does not hold, in no colour of its own; the picture is the whole
// file's up to the rows the decoder had written when it ran out of data,
// and white after them, the same whatever the memory it is decoded into
// held before.
#include "new_memory_fill.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace pq {
namespace {

// `image` written by libjpeg as one arithmetic-coded scan, in colour or
// grey.
QByteArray ArithmeticJpeg(const QImage& image, bool grey) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.arith_code = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (grey) {
                row[size_t(x)] = JSAMPLE(qGray(c));
            } else {
                row[size_t(x) * 3] = JSAMPLE(qRed(c));
                row[size_t(x) * 3 + 1] = JSAMPLE(qGreen(c));
                row[size_t(x) * 3 + 2] = JSAMPLE(qBlue(c));
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray file(reinterpret_cast<const char*>(bytes), qsizetype(size));
    std::free(bytes);
    return file;
}

TEST(PictureArithmeticJpeg, CutShortItIsWhiteFromTheRowsItsDecoderHadNotWritten) {
    constexpr int kWidth = 96, kHeight = 80;
    QImage drawn(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) drawn.setPixel(x, y, qRgb(40 + x, 60 + y * 2, 200 - x - (x * y) % 37));
    QTemporaryDir dir;
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        const QByteArray whole = ArithmeticJpeg(drawn, grey);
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
            const QImage& a = full.picture->image();
            const QImage& b = cut.picture->image();
            int kept = 0;
            while (kept < kHeight && std::memcmp(a.constScanLine(kept), b.constScanLine(kept), size_t(kWidth) * 4) == 0) ++kept;
            EXPECT_GE(kept, kHeight / 8);
            EXPECT_LT(kept, kHeight);
            for (int y = kept; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) ASSERT_EQ(cut.picture->rgb(x, y), 0xFFFFFFu) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace pq
