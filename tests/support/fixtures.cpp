/*
 * Draws test pictures in memory, stores them in a chosen file format and colour depth, and fills
 * one row of gel results. A drawing is a QImage that the caller passes to SaveFixture, which
 * converts it to the pixel format of the wanted kind and returns the path, or an empty text on
 * failure. Qt encodes the files except the 4-bit BMP and the header-only BMP, which share one
 * hand-written header. SaveFixture and WriteBytes also hand their files to a copying step that
 * does nothing unless an environment variable names a folder; its counter per test is the state
 * shared between calls.
 */
#include "support/fixtures.h"

#include "common/globals_gel.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

namespace pq::fixture {

namespace {

// Where PQ_TEST_FILES_TO names a folder, every file a test writes is kept
// there too, named by the test that wrote it and the count of files it
// wrote before, "<suite>.<test>-<count>.<extension>" (the picture outcome
// table and fuzz/seeds_from_tests read them from there).
void KeepWrittenBytes(const QString& name, const QByteArray& bytes) {
    const QString keep = qEnvironmentVariable("PQ_TEST_FILES_TO");
    if (keep.isEmpty()) return;
    // Shared by all calls in the process. The lock covers the counter alone: once a call has its
    // number the file name is its own, so the copy is written outside the lock. The count runs on
    // across extensions: Bmp.Save-0.bmp, then Bmp.Save-1.png.
    static std::mutex counting;
    static std::map<std::string, int> written;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string writer = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "outside-tests";
    // Parameterised tests carry slashes in their names, which a path would take for folders:
    // Sizes/Bmp.Save/0 becomes Sizes_Bmp.Save_0.
    std::replace(writer.begin(), writer.end(), '/', '_');
    int index = 0;
    {
        const std::lock_guard lock(counting);
        index = written[writer]++;
    }
    const QString suffix = QFileInfo(name).suffix();
    const QString named = QString::fromStdString(writer) + QLatin1Char('-') + QString::number(index);
    QFile kept(QDir(keep).filePath(suffix.isEmpty() ? named : named + QLatin1Char('.') + suffix));
    // The folder must exist already, since opening a file does not create it; a copy that cannot
    // be opened is passed over and the test goes on.
    if (kept.open(QIODevice::WriteOnly)) kept.write(bytes);
}

}  // namespace

// SaveFixture's work, before the file is kept.
static QString SaveFixtureFile(const QImage& image, const QString& dir, const QString& baseName, StoredAs as);

QImage BlankImage(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void DrawLine(QImage& image, QPoint from, QPoint to, QColor colour, int thickness) {
    QPainter painter(&image);
    // Both ends belong to the line, hence the + 1: from (2,5) to (6,5) fills columns 2 to 6, five
    // pixels. Taking the smaller coordinate lets the ends come in either order. A single point
    // lands here too and gives one column, `thickness` rows high.
    if (from.y() == to.y()) {
        painter.fillRect(QRect(QPoint(qMin(from.x(), to.x()), from.y()),
                               QSize(qAbs(to.x() - from.x()) + 1, thickness)),
                         colour);
    } else if (from.x() == to.x()) {
        painter.fillRect(QRect(QPoint(from.x(), qMin(from.y(), to.y())),
                               QSize(thickness, qAbs(to.y() - from.y()) + 1)),
                         colour);
    } else {
        // The square cap reaches half the pen's width past both end points, so a slanted line is a
        // little longer than its coordinates say.
        painter.setPen(QPen(colour, thickness, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(from, to);
    }
}

void DrawDisc(QImage& image, QPointF centre, double radius, QColor colour) {
    const QRgb rgb = colour.rgb();
    // The box around the disc is cut to the image, so setPixel never gets a point outside it, and
    // a disc wholly outside leaves the loops empty. The + 1 makes up for int() rounding down:
    // centre 10 and radius 3.5 scan rows 6 to 14, of which the distance test keeps 7 to 13.
    const int y0 = qMax(0, int(centre.y() - radius)), y1 = qMin(image.height() - 1, int(centre.y() + radius) + 1);
    const int x0 = qMax(0, int(centre.x() - radius)), x1 = qMin(image.width() - 1, int(centre.x() + radius) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = x - centre.x(), dy = y - centre.y();
            if (dx * dx + dy * dy <= radius * radius) image.setPixel(x, y, rgb);
        }
    }
}

// With the default layout (5, 5) becomes (210, 140): 50 + 0.5 * 320 across, 20 + 240 - 0.5 * 240
// down. The data rectangle's top() is its lowest value, so it maps to the lower axis. Its width
// and height must not be zero.
QPointF PlottedGraph::toPixel(QPointF value) const {
    const QRect& plot = layout.plot;
    const QRectF& data = layout.data;
    return {plot.left() + (value.x() - data.left()) / data.width() * plot.width(),
            plot.top() + plot.height() - (value.y() - data.top()) / data.height() * plot.height()};
}

PlottedGraph DrawPlottedGraph(const QList<QPointF>& points, const GraphLayout& layout) {
    PlottedGraph graph{BlankImage(layout.size), layout};
    const QRect& plot = layout.plot;
    // Computed from the height because QRect::bottom() is one row less: the default plot gives 260
    // here and 259 there. toPixel puts the lowest value on the same row 260, so the curve and the
    // axis agree.
    const int left = plot.left(), bottom = plot.top() + plot.height();
    const int right = left + plot.width(), top = plot.top();
    DrawLine(graph.image, {left, bottom}, {right, bottom}, layout.axisColour);
    DrawLine(graph.image, {left, top}, {left, bottom}, layout.axisColour);
    // Draws ticks + 1 marks, both ends included; `ticks` must be at least 1, as it divides.
    // Multiplying before dividing keeps the last mark on the axis end: with 7 ticks on 320 pixels
    // it falls at 320, where steps of 320 / 7 = 45 would stop at 315.
    for (int i = 0; i <= layout.ticks; ++i) {
        const int x = left + i * plot.width() / layout.ticks;
        const int y = bottom - i * plot.height() / layout.ticks;
        DrawLine(graph.image, {x, bottom + 1}, {x, bottom + 5}, layout.axisColour);
        DrawLine(graph.image, {left - 5, y}, {left - 1, y}, layout.axisColour);
    }
    QPolygonF line;
    for (const QPointF& p : points) line << graph.toPixel(p);
    // Opened only after the axes are done: DrawLine opens a painter of its own, and an image takes
    // one painter at a time.
    QPainter painter(&graph.image);
    painter.setPen(QPen(layout.curveColour, layout.curveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
    return graph;
}

namespace {

// The sixteen classic colours, for 4-bit fixtures.
QList<QRgb> SixteenColours() {
    return {qRgb(0, 0, 0),     qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
            qRgb(128, 0, 0),   qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(0, 0, 255), qRgb(0, 255, 0),   qRgb(0, 255, 255),
            qRgb(255, 0, 0),   qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
}

void WriteBmpHeaders(QDataStream& out, QSize size, int bits, int paletteSize) {
    // BMP rows are padded to whole groups of four bytes: 5 pixels of 24 bits are 120 bits, (120 +
    // 31) / 32 = 4 groups, 16 bytes.
    const quint32 stride = ((size.width() * bits + 31) / 32) * 4;
    // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry: 118 with 16 colours, 54 with none.
    const quint32 offset = 14 + 40 + 4 * paletteSize;
    // QDataStream writes big-endian unless told otherwise, and BMP numbers are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(offset + stride * size.height()) << quint32(0) << offset;
    out << quint32(40) << qint32(size.width()) << qint32(size.height()) << quint16(1)
        << quint16(bits) << quint32(0) << quint32(stride * size.height()) << qint32(2835)
        << qint32(2835) << quint32(paletteSize) << quint32(0);
}

// Qt writes no 4-bit BMP: this does, bottom row first.
bool WritePalette4Bmp(const QImage& image, const QString& path) {
    const QList<QRgb> palette = SixteenColours();
    // Each pixel takes a near palette colour without a dither pattern, so the indexes stay within
    // 0 to 15 and fit four bits. The same list is written to the file below, which keeps index and
    // colour together.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QDataStream out(&file);
    WriteBmpHeaders(out, indexed.size(), 4, palette.size());
    for (QRgb c : palette) out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    // Must come out the same as the stride in the headers, or readers would take each row from the
    // wrong place.
    const int stride = ((indexed.width() * 4 + 31) / 32) * 4;
    for (int y = indexed.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        const uchar* line = indexed.constScanLine(y);
        // Two pixels share a byte, the left one in the high half: indexes 3 and 12 give 0x3C. An
        // odd width leaves the last low half at zero, as the row starts zeroed.
        for (int x = 0; x < indexed.width(); ++x)
            row[x / 2] = char(uchar(row[x / 2]) | ((line[x] & 0x0F) << (x % 2 ? 0 : 4)));
        out.writeRawData(row.constData(), row.size());
    }
    return out.status() == QDataStream::Ok && file.error() == QFileDevice::NoError;
}

}  // namespace

QPair<QString, QString> SaveJpegAndItsFirstHalf(const QString& dir, const QString& baseName) {
    QImage drawing = BlankImage({300, 200});
    for (int i = 0; i < 200; i += 4) DrawLine(drawing, {0, i}, {299, 199 - i}, QColor(i, 80, 255 - i), 2);
    const QString whole = SaveFixture(drawing, dir, baseName, StoredAs::ColourJpeg);
    QFile in(whole);
    QFile out(QDir(dir).filePath(baseName + QStringLiteral("-cut.jpg")));
    // A failed save gives an empty path, which does not open, so the caller gets two empty texts.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return {};
    out.write(in.read(in.size() / 2));
    return {whole, out.fileName()};
}

QString SaveFixture(const QImage& image, const QString& dir, const QString& baseName, StoredAs as) {
    const QString saved = SaveFixtureFile(image, dir, baseName, as);
    // Reads the finished file back, so the kept copy has the bytes on disk whichever writer made
    // them.
    if (!saved.isEmpty()) KeepWrittenFile(saved);
    return saved;
}

QString SaveFixtureFile(const QImage& image, const QString& dir, const QString& baseName, StoredAs as) {
    const auto path = [&](const char* extension) {
        return QDir(dir).filePath(baseName + QLatin1Char('.') + QLatin1String(extension));
    };
    const auto save = [](const QImage& img, const QString& file, const char* format, int quality = -1) {
        return img.save(file, format, quality) ? file : QString();
    };
    switch (as) {
    case StoredAs::Mono1Png:
        return save(image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), path("png"), "PNG");
    case StoredAs::Mono1Bmp:
        return save(image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), path("bmp"), "BMP");
    case StoredAs::Palette4Bmp:
        return WritePalette4Bmp(image, path("bmp")) ? path("bmp") : QString();
    case StoredAs::Palette8Bmp:
    case StoredAs::Palette8Png: {
        // Qt stores palettes of up to 16 colours in 4 bits: pad it to 256 grey entries.
        QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        // Read before the table grows, so the colours in use stay as they are: with 2 colours,
        // entries 2 to 255 become greys that no pixel refers to.
        const int used = indexed.colorCount();
        indexed.setColorCount(256);
        for (int i = used; i < 256; ++i) indexed.setColor(i, qRgb(i, i, i));
        return as == StoredAs::Palette8Bmp ? save(indexed, path("bmp"), "BMP") : save(indexed, path("png"), "PNG");
    }
    case StoredAs::Grey8Png:
        return save(image.convertToFormat(QImage::Format_Grayscale8), path("png"), "PNG");
    case StoredAs::Rgb24Bmp:
        return save(image.convertToFormat(QImage::Format_RGB32), path("bmp"), "BMP");
    case StoredAs::Rgb24Tiff:
        return save(image.convertToFormat(QImage::Format_RGB888), path("tif"), "TIFF");
    case StoredAs::ColourJpeg:
        return save(image.convertToFormat(QImage::Format_RGB32), path("jpg"), "JPEG", 95);
    case StoredAs::GreyJpeg:
        return save(image.convertToFormat(QImage::Format_Grayscale8), path("jpg"), "JPEG", 95);
    }
    return QString();
}

QString SaveBmpHeaderOnly(const QString& dir, const QString& baseName, QSize size) {
    const QString file = QDir(dir).filePath(baseName + QStringLiteral(".bmp"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return QString();
    QDataStream stream(&out);
    // The file is 54 bytes long for any size, while the length fields in it still count the pixel
    // rows.
    WriteBmpHeaders(stream, size, 24, 0);
    return stream.status() == QDataStream::Ok ? file : QString();
}

// Leaves 15% of the pitch free on either side: 400 pixels and 4 lanes give lane 1 the columns 115
// to 185, the right one exclusive. `lanes` must be at least 1.
QPair<int, int> GelLaneColumns(QSize size, int lanes, int lane) {
    const double pitch = static_cast<double>(size.width()) / lanes;
    const int left = static_cast<int>(lane * pitch + pitch * 0.15);
    const int right = static_cast<int>((lane + 1) * pitch - pitch * 0.15);
    return {left, right};
}

QImage DrawGelPicture(QSize size, int lanes, int bandsPerLane) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Runs from 225 to 236 in steps and starts again at 225 about 12/17 of the way down: at
        // height 170, row 119 has 236 and row 120 has 225.
        const int ground = 225 + (y * 17 / std::max(size.height(), 1)) % 12;
        for (int x = 0; x < size.width(); ++x) line[x] = qRgb(ground, ground, ground - 4);
    }
    for (int lane = 0; lane < lanes; ++lane) {
        const auto [left, right] = GelLaneColumns(size, lanes, lane);
        // Positions are counted in steps of height / (3 * bandsPerLane + 4). With 6 bands and
        // height 220 a step is 10 rows: band 0 is centred on row 20 in lane 0 and on row 40 in
        // lane 1. The shift of 0 to 2 steps is less than the 3 between bands, so their order
        // holds.
        for (int b = 0; b < bandsPerLane; ++b) {
            // Bands sit at different heights in each lane, like fragments of
            // different lengths.
            const int centre = size.height() * (2 + b * 3 + (lane * 5 + b * 7) % 3) / (3 * bandsPerLane + 4);
            const int half = std::max(2, size.height() / (12 * bandsPerLane));
            for (int y = centre - 2 * half; y <= centre + 2 * half; ++y) {
                if (y < 0 || y >= size.height()) continue;
                const double d = std::abs(y - centre) / (2.0 * half);
                // Darkest at the centre and fading to nothing at 2 * half rows away: with half 3,
                // the first band of lane 0 takes off 102 at its centre and 76 three rows from it.
                const int depth = static_cast<int>(170 * (1.0 - d * d)) * (60 + (b * 13 + lane * 7) % 40) / 100;
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = left; x < right && x < size.width(); ++x) {
                    // Subtracts from what is already there, so overlapping bands add up; the floor
                    // of 0 keeps the sum from going negative.
                    const int v = std::max(qRed(line[x]) - depth, 0);
                    line[x] = qRgb(v, v, v);
                }
            }
        }
    }
    return image;
}

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    // A file that cannot be opened fails the test without ending it, and the path is returned all
    // the same.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    KeepWrittenBytes(name, bytes);
    return file.fileName();
}

void KeepWrittenFile(const QString& path) {
    // Asked first so that an ordinary run does not read each saved file back for nothing.
    if (qEnvironmentVariableIsEmpty("PQ_TEST_FILES_TO")) return;
    if (QFile file(path); file.open(QIODevice::ReadOnly)) KeepWrittenBytes(path, file.readAll());
}

void SetWidestGelResult(int32_t i, float centre) {
    // A float holds whole numbers exactly up to 16777216, so adding the index keeps the rows
    // apart.
    SEGTOTA(i) = 6543210.0f + float(i);
    SEGCONC(i) = 12345.678f;
    SEGCONCI(i) = i % 2;
    SEGCENT(i) = centre;
    SEGRM(i) = 0.123456f;
    SEGMW(i) = 1234567.0f;
    SEGMWI(i) = 1;
    SEGTOTP(i) = 99.9999f;
    SEGAREA(i) = 400000.0f;
    SEGAREAP(i) = 12.3456f;
    SEGMAX(i) = 65535.0f;
    SEGAVG(i) = 32767.5f;
}

}  // namespace pq::fixture
