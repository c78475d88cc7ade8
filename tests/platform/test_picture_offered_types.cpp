// Every type the open dialog offers opens a valid file of it as the
// common writers of that type lay it out: the formats that have no first
// bytes of their own (WBMP, TGA, and XBM whose first line is a comment)
// are read by the reader of their name.
#include "common_layouts.h"
#include "gif_writer.h"
#include "hand_files.h"
#include "new_memory_fill.h"
#include "tga_writer.h"
#include "webp_writer.h"
#include "digitizer/engine/image_type.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace pq {
namespace offered_types {
namespace {

// A drawing of four colours (or, `bilevel`, of black and white), of
// `size`, with no symmetry a reader's turn or mirror would keep.
QImage Drawing(QSize size, bool bilevel) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(1, 1, size.width() / 3, size.height() / 2), Qt::black);
    painter.fillRect(QRect(size.width() / 2, size.height() / 3, size.width() / 4, size.height() / 2),
                     bilevel ? QColor(Qt::black) : QColor(200, 30, 40));
    painter.fillRect(QRect(size.width() - 3, 0, 2, size.height()), bilevel ? QColor(Qt::black) : QColor(20, 60, 210));
    painter.end();
    return image;
}

struct OfferedFile {
    QString name;  // its extension is the type it stands for
    QByteArray bytes;
    QImage shows;
};

std::vector<OfferedFile> OfferedFiles() {
    std::vector<OfferedFile> files;
    const QImage drawing = Drawing({37, 23}, false);
    const QImage bilevel = Drawing({37, 23}, true);
    const auto add = [&](const QString& name, const QByteArray& bytes, const QImage& shows) {
        files.push_back({name, bytes, shows});
    };
    // WBMP of the sides its common writers are asked for, a side of 128
    // or more written in two bytes.
    for (const QSize sides : {QSize(64, 48), QSize(256, 64), QSize(48, 36), QSize(40, 30), QSize(37, 23)}) {
        const QImage picture = Drawing(sides, true);
        add(QStringLiteral("%1x%2.wbmp").arg(sides.width()).arg(sides.height()), layouts::Wbmp(picture), picture);
    }
    add("plain.xbm", layouts::Xbm(bilevel), bilevel);
    add("commented.xbm", layouts::Xbm(bilevel, "/* Created by an editor */\n\n"), bilevel);
    add("blank-line.xbm", layouts::Xbm(bilevel, "\n"), bilevel);
    add("drawing.xpm", layouts::Xpm(drawing), drawing);
    QImage clear = drawing.convertToFormat(QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QPainter(&clear).drawImage(QRect(4, 3, 20, 12), drawing, QRect(4, 3, 20, 12));
    add("clear.xpm", layouts::Xpm(clear), steps::OnWhite(clear));
    // PBM, PGM and PPM, plain and raw.
    for (const char kind : {'1', '2', '3', '4', '5', '6'}) {
        const QByteArray bytes = hand::HandPnm(kind, 37, 23, 255);
        const char* suffix = kind == '1' || kind == '4' ? "pbm" : kind == '2' || kind == '5' ? "pgm" : "ppm";
        add(QStringLiteral("P%1.%2").arg(kind).arg(QLatin1String(suffix)), bytes, QImage::fromData(bytes));
    }
    const QByteArray png = layouts::Saved(drawing, "png");
    add("drawing.png", png, drawing);
    add("png.ico", layouts::Icon(drawing.size(), png, false), drawing);
    add("bitmap.ico", layouts::Icon(drawing.size(), layouts::IconBitmap32(drawing), false), drawing);
    add("bitmap.cur", layouts::Icon(drawing.size(), layouts::IconBitmap32(drawing), true), drawing);
    add("png.cur", layouts::Icon(drawing.size(), png, true), drawing);
    const QImage square = Drawing({32, 32}, false);
    add("drawing.icns", layouts::Icns({{"icp5", layouts::Saved(square, "png")}}), square);
    add("drawing.mng", layouts::Mng(drawing.size(), png), drawing);
    add("drawing.bmp", layouts::Saved(drawing, "bmp"), drawing);
    add("drawing.gif", gif::File(drawing.size(), {{QPoint(), drawing}}, 2), drawing);
    // A JPEG shows what its decoder gives its data.
    for (const char* name : {"drawing.jpg", "drawing.jpeg"}) {
        const QByteArray jpeg = layouts::Saved(drawing, "jpg", 90);
        add(name, jpeg, QImage::fromData(jpeg));
    }
    add("drawing.tif", layouts::Saved(drawing, "tif"), drawing);
    add("drawing.tiff", layouts::Saved(drawing, "tiff"), drawing);
    add("drawing.webp", webp::Coded(drawing, 100), drawing);
    tga::Form bottomUp, runs;
    runs.runs = true;
    add("drawing.tga", tga::File(drawing, bottomUp), drawing);
    add("runs.tga", tga::File(drawing, runs), drawing);
    // Grey and alpha, raw and run-length coded, shown over white.
    QImage greyAlpha(120, 80, QImage::Format_ARGB32);
    for (int y = 0; y < greyAlpha.height(); ++y)
        for (int x = 0; x < greyAlpha.width(); ++x) {
            const int v = (x * 2 + y) % 256;
            greyAlpha.setPixel(x, y, qRgba(v, v, v, x < 20 ? 255 : (y * 3 + x / 8) % 256));
        }
    for (const bool coded : {false, true}) {
        tga::Form grey;
        grey.kind = tga::Kind::Grey;
        grey.bits = 16;
        grey.runs = coded;
        add(coded ? "grey-alpha-runs.tga" : "grey-alpha.tga", tga::File(greyAlpha, grey), steps::OnWhite(greyAlpha));
    }
    return files;
}

// Each file opens whole, under two fills of new memory, with the pixels
// of its drawing (a JPEG those its decoder gives its data); and every
// type the open dialog offers has a file here.
TEST(PictureOfferedTypes, EveryOfferedTypeOpensAValidFileOfIt) {
    QTemporaryDir dir;
    std::set<QString> covered;
    for (const OfferedFile& f : OfferedFiles()) {
        SCOPED_TRACE(f.name.toStdString());
        ASSERT_FALSE(f.bytes.isEmpty());
        ASSERT_FALSE(f.shows.isNull());
        covered.insert(f.name.section(QLatin1Char('.'), -1));
        const QString path = fixture::WriteBytes(dir, f.name, f.bytes);
        const PictureLoad probe = ProbePictureFile(path);
        EXPECT_TRUE(probe.recognised);
        if (probe.storedSize.isValid()) {
            EXPECT_EQ(probe.storedSize, f.shows.size());
        }
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        EXPECT_TRUE(load.picture) << load.error.toStdString();
        if (!load.picture) continue;
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image(), f.shows.convertToFormat(QImage::Format_RGB32));
    }
    for (const QString& offered : ImageTypeExtensions()) EXPECT_TRUE(covered.count(offered)) << offered.toStdString();
}

}  // namespace
}  // namespace offered_types
}  // namespace pq
