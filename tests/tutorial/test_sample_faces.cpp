// The faces of the sample choosers' tiles: each sample's picture as the
// program's picture loader reads it (one reader reads every TIFF), scaled
// into its tile.
#include "common/globals.h"
#include "platform/picture/loader.h"
#include "support/fixtures.h"
#include "tutorial/tile_chooser.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace pq {
namespace {

// An uncompressed 8-bit grey TIFF of one strip, its rows stored as `rows`
// gives them and its Orientation field `orientation`.
QByteArray GreyTiff(QSize size, const QByteArray& rows, quint16 orientation) {
    QByteArray file("II*\0", 4);
    const auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        file.append(b, 2);
    };
    const auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        file.append(b, 4);
    };
    u32(8);
    const quint16 fields[][2] = {{256, 0}, {257, 0}, {258, 8}, {259, 1}, {262, 1},
                                 {273, 0}, {274, orientation}, {277, 1}, {278, 0}, {279, 0}};
    const quint32 dataAt = 8 + 2 + 10 * 12 + 4;
    u16(10);
    for (const auto& f : fields) {
        u16(f[0]);
        const bool wide = f[0] == 256 || f[0] == 257 || f[0] == 273 || f[0] == 278 || f[0] == 279;
        u16(wide ? 4 : 3);
        u32(1);
        switch (f[0]) {
        case 256: u32(quint32(size.width())); break;
        case 257:
        case 278: u32(quint32(size.height())); break;
        case 273: u32(dataAt); break;
        case 279: u32(quint32(rows.size())); break;
        default:
            u16(f[1]);
            u16(0);
            break;
        }
    }
    u32(0);
    return file + rows;
}

// Each face is read by the program's loader: a decode of its own for each,
// with the loader's reading of the file (a TIFF turned upright by its
// Orientation field); a file that does not open, or whose sides pass the
// bound, draws nothing.
TEST(SampleFaces, EachFaceIsThePictureTheLoaderReads) {
    QTemporaryDir dir;
    const QSize size(40, 20);
    // Stored rows: the top half black, the bottom half light grey.
    const qsizetype half = size.width() * size.height() / 2;
    const QByteArray rows = QByteArray(half, '\0') + QByteArray(half, '\xC0');
    const QByteArray big = GreyTiff(QSize(4001, 10), QByteArray(4001 * 10, '\x40'), 1);
    const struct {
        const char* name;
        QByteArray bytes;
        bool drawn;
        QRgb top, bottom;  // the face's pixels a quarter in from its top, and in its last row
    } cases[] = {
        {"upright.tif", GreyTiff(size, rows, 1), true, qRgb(0, 0, 0), qRgb(0xC0, 0xC0, 0xC0)},
        // Stored from the bottom right: shown turned half round.
        {"turned.tif", GreyTiff(size, rows, 3), true, qRgb(0xC0, 0xC0, 0xC0), qRgb(0, 0, 0)},
        {"wide.tif", big, false, 0, 0},
        {"text.tif", QByteArray("no picture here"), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixture::WriteBytes(dir, c.name, c.bytes);
        QImage face(QSize(100, 78), QImage::Format_RGB32);
        face.fill(Qt::blue);
        const qint64 before = PixelDecodesStarted();
        {
            QPainter p(&face);
            EXPECT_EQ(DrawSampleFace(p, face.rect(), path), c.drawn);
        }
        if (!c.drawn) {
            EXPECT_EQ(face.pixel(50, 39), QColor(Qt::blue).rgb());
            continue;
        }
        EXPECT_EQ(PixelDecodesStarted(), before + 1);
        // 40 x 20 fits as 100 x 50, centred: rows 14 to 63.
        EXPECT_EQ(face.pixel(50, 5), QColor(Qt::blue).rgb());
        EXPECT_EQ(face.pixel(50, 14 + 12), c.top);
        EXPECT_EQ(face.pixel(50, 14 + 50 - 1), c.bottom);
    }
}

// The program's own samples all draw their faces.
TEST(SampleFaces, EverySampleOfTheProgramsFolderHasItsFace) {
    for (const char* name : {"Demo-curve.tif", "Demo-grid.jpg", "Demo-color.bmp", "Demo-intersect.bmp",
                             "Demo-tablet.jpg", "Demo-gel-lanes.tif", "Demo-gel-dotblot.jpg", "Demo-gel-segments.jpg"}) {
        SCOPED_TRACE(name);
        QImage face(QSize(100, 78), QImage::Format_RGB32);
        QPainter p(&face);
        const qint64 before = PixelDecodesStarted();
        EXPECT_TRUE(DrawSampleFace(p, face.rect(), fileroot + QString::fromLatin1(name)));
        EXPECT_EQ(PixelDecodesStarted(), before + 1);
    }
}

}  // namespace
}  // namespace pq
