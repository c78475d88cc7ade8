// The five sample graphs the program ships for learning, as data: where
// their axes, ticks and curves lie in image pixels. The image generator
// draws from this and the tests check the written images against it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QVector>

namespace pq::samples {

// Stored form of a sample image.
enum class Storage { MonoTiff, GreyJpeg, RgbBmp, MonoBmp };

struct Curve {
    QVector<QPointF> knots;  // centre line, x strictly increasing
    QColor colour;
    int thickness = 5;  // pen width in pixels
    // The cubic's slopes at the knots, worked out once for the sample plots;
    // empty on a curve made elsewhere, which has them worked out per call.
    QVector<double> tangents{};
};

// An axis with tick marks; `from`/`to` are pixel positions of the first and
// last tick along the axis, `values` their labels.
struct Tick {
    double at;       // pixel position along the axis
    QString label;
};

struct SamplePlot {
    QString fileName;
    Storage storage;
    int width;
    int height;
    // x axis: a straight band through (x0, y0) and (x1, y1), `thick` rows.
    QPointF xAxisA, xAxisB;
    int xAxisLeft, xAxisRight, xAxisThick;
    QVector<Tick> xTicks;
    // y axis: columns [yAxisX, yAxisX + yAxisThick) from yAxisTop down to the x axis.
    int yAxisX, yAxisThick, yAxisTop, yAxisBottom;
    QVector<Tick> yTicks;
    int yTickLeft, yTickRight;  // horizontal extent of the y ticks
    QString xTitle, yTitle;
    // Horizontal grid lines at these rows, grey, `gridThick` rows each, and
    // vertical ones at these columns.
    QVector<double> gridRows, gridColumns;
    int gridGrey = 172;
    int gridThick = 5;
    QVector<Curve> curves;  // drawn in order: the last lies on top
    bool symbols = false;   // series of filled symbols (sample 5)
};

// Centre-line y of a curve at x (monotone cubic through the knots);
// NaN outside its span.
double CurveY(const Curve& curve, double x);

// The five sample graphs, numbered 1 to 5 at index 0 to 4.
const QVector<SamplePlot>& SamplePlots();

// Draws one sample as 32-bit pixels, then turns it into its stored form.
QImage DrawSample(const SamplePlot& plot);
QImage StoredForm(const QImage& drawn, Storage storage);
// Writes `stored` atomically in `format` (quality -1: the writer's own);
// false with a reason on failure.
bool WriteImage(const QImage& stored, const QString& path, const QByteArray& format, int quality, QString* error);
// Writes the image in its stored form; false with a reason on failure.
bool WriteSample(const SamplePlot& plot, const QString& folder, QString* error);

}  // namespace pq::samples
