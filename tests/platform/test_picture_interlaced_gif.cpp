// An interlaced GIF cut short: the rows its codes reach open as the whole
// file's, every other pixel white, never the copies of the rows above that
// Qt's reader fills a pass's gaps with, and the same whatever the memory
// it is decoded into held before.
#include "gif_writer.h"
#include "new_memory_fill.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace pq {
namespace {

constexpr int kWidth = 90, kHeight = 60;

// The colours of the pictures: eight, none of them white.
QRgb Colour(int index) { return qRgb(30 * index, 200 - 20 * index, 90 + 15 * index); }

// The index of pixel `x` of the `stored`-th row as stored: runs of one
// colour whose length and start change from row to row.
int Index(int x, int stored) { return (x / (2 + stored % 5) + 3 * stored + stored / 8) % 8; }

// The rows in the order an interlaced picture stores them.
std::vector<int> StoredRows(bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < kHeight; ++y) rows.push_back(y);
        return rows;
    }
    for (const auto& [first, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = first; y < kHeight; y += step) rows.push_back(y);
    return rows;
}

// The file, interlaced or not: the same codes either way (the pixels in the
// order they are stored are the same), so that one cut leaves both the
// same pixels.
QByteArray File(bool interlaced) {
    const auto le16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    QByteArray indices;
    for (int stored = 0; stored < kHeight; ++stored)
        for (int x = 0; x < kWidth; ++x) indices.append(char(Index(x, stored)));
    QByteArray gif = QByteArray("GIF89a") + le16(kWidth) + le16(kHeight) + char(0x80 | 2 << 4 | 2) + char(0) + char(0);
    for (int i = 0; i < 8; ++i) gif.append(char(qRed(Colour(i)))).append(char(qGreen(Colour(i)))).append(char(qBlue(Colour(i))));
    gif += char(0x2C) + le16(0) + le16(0) + le16(kWidth) + le16(kHeight) + char(interlaced ? 0x40 : 0) + char(3);
    const QByteArray codes = gif::LzwCodes(indices, 3);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    return gif + char(0) + char(0x3B);
}

// The pixels of `cut`, in the order its rows are stored, that are those of
// the whole picture before the first that is not; -1 where a pixel after
// that one is not white.
qint64 PixelsKept(const QImage& whole, const QImage& cut, bool interlaced) {
    qint64 kept = -1, at = 0;
    for (const int y : StoredRows(interlaced))
        for (int x = 0; x < kWidth; ++x, ++at) {
            const bool same = cut.pixel(x, y) == whole.pixel(x, y);
            if (kept < 0 && !same) kept = at;
            if (kept >= 0 && (cut.pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu) return -1;
        }
    return kept < 0 ? at : kept;
}

TEST(PictureInterlacedGif, ACutOneShowsTheRowsItsCodesReachAndWhiteForTheRest) {
    QTemporaryDir dir;
    const QByteArray plain = File(false), interlaced = File(true);
    ASSERT_EQ(plain.size(), interlaced.size());
    const PictureLoad whole = LoadPictureFile(fixture::WriteBytes(dir, "whole.gif", interlaced));
    const PictureLoad plainWhole = LoadPictureFile(fixture::WriteBytes(dir, "plain.gif", plain));
    ASSERT_TRUE(whole.picture && plainWhole.picture) << whole.error.toStdString();
    EXPECT_FALSE(whole.damaged);
    const std::vector<int> rows = StoredRows(true);
    for (int stored = 0; stored < kHeight; ++stored)
        ASSERT_EQ(whole.picture->image().pixel(7, rows[size_t(stored)]), Colour(Index(7, stored))) << stored;
    constexpr qint64 kData = 13 + 24 + 11;  // where the codes' blocks begin
    // Cut inside a block's codes, at a block's end, and two codes short of
    // the picture's end (cut much sooner, its codes fill less than a quarter
    // of it, and it is refused).
    for (const qint64 at : {kData + (plain.size() - kData) * 45 / 100, kData + 2 * 256, kData + (plain.size() - kData) * 7 / 10,
                            qint64(plain.size()) - 6}) {
        SCOPED_TRACE(at);
        const PictureLoad cutPlain = LoadPictureFile(fixture::WriteBytes(dir, "plain-cut.gif", plain.left(at)));
        ASSERT_TRUE(cutPlain.picture) << cutPlain.error.toStdString();
        const qint64 reached = PixelsKept(plainWhole.picture->image(), cutPlain.picture->image(), false);
        ASSERT_GT(reached, 0);
        const QString path = fixture::WriteBytes(dir, "cut.gif", interlaced.left(at));
        const PictureLoad cut = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(cut.picture) << cut.error.toStdString();
        EXPECT_TRUE(cut.damaged);
        // The pixels the codes reach are those of the plain file cut at the
        // same place; the rest is white.
        EXPECT_EQ(PixelsKept(whole.picture->image(), cut.picture->image(), true), reached);
        EXPECT_LT(reached, qint64(kWidth) * kHeight);
    }
}

}  // namespace
}  // namespace pq
