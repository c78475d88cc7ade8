// Test images drawn in code, and saving them in a chosen file format and
// stored colour depth.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace pq::fixture {

// A 32-bit image of one colour.
QImage BlankImage(QSize size, QColor colour = Qt::white);

// Crisp drawing (no smoothing) with square ends: a horizontal line of
// thickness t covers t rows starting at the line's y, a vertical one t columns
// starting at its x; a diagonal line is drawn with a pen of width t.
void DrawLine(QImage& image, QPoint from, QPoint to, QColor colour, int thickness = 1);
void DrawDisc(QImage& image, QPointF centre, double radius, QColor colour);

// A simple plotted graph: axes along the left and bottom of `plot`, ticks,
// and the polyline through `points` (in data units).
struct GraphLayout {
    QSize size{400, 300};
    QRect plot{50, 20, 320, 240};   // pixels; the axes lie on its left and bottom edges
    QRectF data{0, 0, 10, 10};      // x from left(), y from top() up to bottom()
    int ticks = 5;                  // intervals on each axis
    QColor axisColour = Qt::black;
    QColor curveColour = Qt::black;
    int curveWidth = 1;
};
struct PlottedGraph {
    QImage image;
    GraphLayout layout;
    // The pixel of a data point (y grows downwards in the image).
    QPointF toPixel(QPointF value) const;
};
PlottedGraph DrawPlottedGraph(const QList<QPointF>& points, const GraphLayout& layout = {});

// A gel: `lanes` lanes of dark bands on a light, slightly uneven ground,
// each band a soft-edged bar. Lane i (from 0) spans the columns
// LaneColumns(size, lanes, i).
QImage DrawGelPicture(QSize size, int lanes, int bandsPerLane = 6);
QPair<int, int> GelLaneColumns(QSize size, int lanes, int lane);

// How a fixture is stored on disk.
enum class StoredAs {
    Mono1Png,     // 1-bit line art
    Mono1Bmp,
    Palette4Bmp,  // 16-colour palette
    Palette8Bmp,  // 256-colour palette
    Palette8Png,
    Grey8Png,
    Rgb24Bmp,
    Rgb24Tiff,
    ColourJpeg,
    GreyJpeg,
};

// Saves `image` as `dir`/`baseName` plus the format's extension and returns
// the path, or an empty text when writing failed.
QString SaveFixture(const QImage& image, const QString& dir, const QString& baseName, StoredAs as);

// A colour drawing of 300 x 200 pixels saved as `dir`/`baseName`.jpg, and
// the first half of that file as `dir`/`baseName`-cut.jpg, as a copy broken
// off part-way leaves it. Returns the two paths (whole, cut).
QPair<QString, QString> SaveJpegAndItsFirstHalf(const QString& dir, const QString& baseName);

// Writes only the headers of a 24-bit BMP of the given size: enough for a
// reader to learn the size, with no pixels behind it.
QString SaveBmpHeaderOnly(const QString& dir, const QString& baseName, QSize size);

// `bytes` written to the file `name` in `dir`; the file's path.
QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
// Where PQ_TEST_FILES_TO names a folder, the file at `path`, which a test
// wrote by other means (libtiff, Qt's writers), is kept there as WriteBytes
// keeps the files it writes.
void KeepWrittenFile(const QString& path);

// Sets result `i` of the gel results to the widest value each column can
// show (the centre as given, since its width follows the picture's height).
void SetWidestGelResult(int32_t i, float centre);

}  // namespace pq::fixture
