// Files cut short, as a download broken off leaves them: a PBM, PGM, PPM or
// PNG opens with the rows it holds, as the whole file's reader shows them,
// the rest white, and marked damaged; one that holds too little of its
// picture is refused before any pixel is decoded.
#include "support/fixtures.h"
#include "platform/picture/picture.h"
#include "platform/picture/png_cut.h"
#include "hand_files.h"
#include "picture_steps_fixtures.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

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
};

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
    };
    QTemporaryDir dir;
   
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray whole = c.whole();
        const PictureLoad full = LoadPictureFile(fixture::WriteBytes(dir, QString("whole-") + c.name, whole));
        ASSERT_TRUE(full.picture) << full.error.toStdString();
        EXPECT_FALSE(full.damaged);
        const bool png = QByteArray(c.name).endsWith(".png");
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
            const int kept = RowsKept(full.picture->image(), cut.picture->image());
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

// A file that holds less than a quarter of its picture is refused before
// any pixel is decoded, as the other formats are; so is an interlaced PNG
// cut short, whose passes hold no whole rows.
TEST(PictureCutFiles, TooLittleOfThePictureOrInterlacedRowsAreRefused) {
    QTemporaryDir dir;
    const QByteArray ppm = HandPnm('6', 80, 80, 255);
    const QByteArray interlaced = HandPng(80, 80, 0, 8, {}, true);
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
// whole, interlaced or not.
TEST(PictureCutFiles, APngCutAfterItsPictureDataOpensWhole) {
    QTemporaryDir dir;
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced);
        const QByteArray png = HandPng(50, 30, 2, 8, {}, interlaced);
        const PictureLoad whole = LoadPictureFile(fixture::WriteBytes(dir, "whole.png", png));
        ASSERT_TRUE(whole.picture);
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, "no-end.png", png.left(png.size() - 12)));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image(), whole.picture->image());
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
