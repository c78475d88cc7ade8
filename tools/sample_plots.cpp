/*
 * Holds five sample graphs as pixel coordinates and turns each into an image file. The table is
 * built once, together with the slopes of its curves, and afterwards only read. For each file the
 * data passes through drawing in 32-bit pixels, conversion to the stored pixel format and an
 * atomic save. Curves are drawn through the same function that callers use to ask for a curve's
 * height, so a drawn centre line and a computed one agree to the rounding of a pixel. The series
 * of symbols are the exception: straight lines join their knots.
 */
#include "sample_plots.h"

#include <QFont>
#include <QImageWriter>
#include <QPainter>
#include <QPolygon>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pq::samples {

namespace {

// Halves go up on both sides of zero (2.5 to 3, -2.5 to -2), so a shape keeps its rounding
// wherever it lies.
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Tangents of a monotone cubic through the knots: no overshoot, so a curve
// never rises above or sinks below its highest and lowest knot, and two
// knots at the same height give an exactly flat stretch.
QVector<double> Tangents(const QVector<QPointF>& k) {
    // Needs at least two knots with strictly increasing x: with one, `d` is empty and `d[0]` lies
    // out of range; with equal x the slope divides by zero.
    const qsizetype n = k.size();
    QVector<double> d(n - 1), m(n);
    for (qsizetype i = 0; i + 1 < n; ++i) d[i] = (k[i + 1].y() - k[i].y()) / (k[i + 1].x() - k[i].x());
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    // A knot where the curve turns, or that touches a flat stretch, gets slope 0; the others get
    // the mean of both sides. In Demo-curve the slopes around (494, 1191) are about -0.28 and
    // -1.10, giving -0.69, while the peak at (930, 712) gets 0.
    for (qsizetype i = 1; i + 1 < n; ++i) m[i] = d[i - 1] * d[i] <= 0 ? 0.0 : (d[i - 1] + d[i]) / 2;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (d[i] == 0) {
            // Both ends must be level for the stretch to stay flat, and skipping on also avoids
            // dividing by a zero slope below.
            m[i] = m[i + 1] = 0;
            continue;
        }
        // A segment stays monotone while its end slopes, as multiples of its own slope, lie within
        // a circle of radius 3. With a = 1 and b = 4, s is 17 and t about 0.73, so they shrink to
        // 0.73 and 2.91. A slope shared with the segment before only gets smaller, so that
        // segment's limit still holds.
        const double a = m[i] / d[i], b = m[i + 1] / d[i];
        const double s = a * a + b * b;
        if (s > 9) {
            const double t = 3 / std::sqrt(s);
            m[i] = t * a * d[i];
            m[i + 1] = t * b * d[i];
        }
    }
    return m;
}

using Ticks = QVector<Tick>;

// Needs two labels or more, since the spacing divides by n - 1. `last` may be the smaller, as on
// the y axes, where values rise as rows fall. Five labels from 250 to 1663 lie 353.25 apart; the
// fractions stay until drawing rounds them.
Ticks EvenTicks(double first, double last, const QStringList& labels) {
    Ticks ticks;
    const qsizetype n = labels.size();
    for (qsizetype i = 0; i < n; ++i)
        ticks.push_back({first + (last - first) * static_cast<double>(i) / static_cast<double>(n - 1), labels[i]});
    return ticks;
}

// A negative step climbs the image: Demo-grid's ten rows run from 1000.1 up to 272, the row of its
// top tick.
QVector<double> EvenRows(double first, double step, int count) {
    QVector<double> rows;
    for (int i = 0; i < count; ++i) rows.push_back(first + step * i);
    return rows;
}

// Leaves every curve's `tangents` empty; SamplePlots() fills them in.
QVector<SamplePlot> MakePlots() {
    QVector<SamplePlot> plots;
    {  // 1: one black curve on a slightly tilted scan
        // The empty braces zero the numbers that have no default, so a field left out below is 0
        // and not indeterminate.
        SamplePlot p{};
        p.fileName = QStringLiteral("Demo-curve.tif");
        p.storage = Storage::MonoTiff;
        p.width = 1800;
        p.height = 1400;
        // The two points fix the axis line and its tilt, here two rows over 1413 columns;
        // `xAxisLeft` and `xAxisRight` alone say how far it is drawn.
        p.xAxisA = {250, 1295};
        p.xAxisB = {1663, 1293};
        p.xAxisLeft = 160;
        p.xAxisRight = 1760;
        p.xAxisThick = 3;
        p.xTicks = EvenTicks(250, 1663, {"0", "10", "20", "30", "40"});
        p.yAxisX = 159;
        p.yAxisThick = 3;
        p.yAxisTop = 100;
        p.yAxisBottom = 1296;
        p.yTicks = EvenTicks(1295, 121, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"});
        p.yTickLeft = 146;
        p.yTickRight = 175;
        p.xTitle = QStringLiteral("Time (min)");
        p.yTitle = QStringLiteral("Response (%)");
        p.curves = {Curve{{{246, 1260}, {494, 1191}, {930, 712}, {1200, 1235}, {1240, 1235}, {1450, 1100},
                           {1705, 1260}, {1712, 1260}},
                          QColor(0, 0, 0), 5}};
        plots.push_back(p);
    }
    {  // 2: a black curve over a grey grid
        SamplePlot p{};
        p.fileName = QStringLiteral("Demo-grid.jpg");
        p.storage = Storage::GreyJpeg;
        p.width = 2060;
        p.height = 1180;
        p.xAxisA = {150, 1084};
        p.xAxisB = {1990, 1084};
        p.xAxisLeft = 150;
        p.xAxisRight = 1990;
        p.xAxisThick = 3;
        p.xTicks = EvenTicks(190, 1942, {"0", "5", "10", "15", "20"});
        p.yAxisX = 150;
        p.yAxisThick = 3;
        p.yAxisTop = 262;
        p.yAxisBottom = 1085;
        p.yTicks = EvenTicks(1081, 272, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"});
        p.yTickLeft = 115;
        p.yTickRight = 156;
        p.xTitle = QStringLiteral("Wavelength shift (nm)");
        p.yTitle = QStringLiteral("Transmission (%)");
        p.gridRows = EvenRows(1081 - 80.9, -80.9, 10);
        // These are the columns of the ticks 5, 10 and 15: 190 plus one, two and three times 438.
        p.gridColumns = {628, 1066, 1504};
        p.gridGrey = 172;
        p.gridThick = 5;
        p.curves = {Curve{{{192, 986}, {341, 914}, {700, 880}, {1085, 1002}, {1115, 1002}, {1568, 322},
                           {1971, 1002}, {1978, 1002}},
                          QColor(0, 0, 0), 5}};
        plots.push_back(p);
    }
    {  // 3: a red and a blue curve
        SamplePlot p{};
        p.fileName = QStringLiteral("Demo-color.bmp");
        p.storage = Storage::RgbBmp;
        p.width = 1450;
        p.height = 1180;
        p.xAxisA = {62, 1087};
        p.xAxisB = {1400, 1087};
        p.xAxisLeft = 62;
        p.xAxisRight = 1400;
        p.xAxisThick = 4;
        p.xTicks = EvenTicks(92, 1365, {"-50", "-40", "-30", "-20", "-10", "0", "10", "20"});
        p.yAxisX = 62;
        p.yAxisThick = 3;
        p.yAxisTop = 190;
        p.yAxisBottom = 1089;
        p.yTicks = EvenTicks(1085, 210, {"0", "1", "2", "3", "4"});
        p.yTickLeft = 45;
        p.yTickRight = 68;
        p.xTitle = QStringLiteral("Temperature (\u00B0C)");
        p.yTitle = QStringLiteral("Absorbance");
        p.curves = {Curve{{{70, 980}, {400, 600}, {780, 1078}, {1100, 450}, {1376, 700}}, QColor(102, 156, 204), 5},
                    Curve{{{70, 1052}, {180, 1010}, {205, 1010}, {524, 870}, {926, 177}, {1370, 1030},
                           {1376, 1030}},
                          QColor(187, 98, 84), 5}};
        plots.push_back(p);
    }
    {  // 4: two black curves that cross
        SamplePlot p{};
        p.fileName = QStringLiteral("Demo-intersect.bmp");
        p.storage = Storage::MonoBmp;
        p.width = 1800;
        p.height = 1040;
        p.xAxisA = {111, 922};
        p.xAxisB = {1760, 922};
        p.xAxisLeft = 111;
        p.xAxisRight = 1760;
        p.xAxisThick = 3;
        p.xTicks = EvenTicks(112, 1712, {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
        p.yAxisX = 111;
        p.yAxisThick = 3;
        p.yAxisTop = 70;
        p.yAxisBottom = 923;
        p.yTicks = EvenTicks(922, 92, {"0", "0.5", "1", "1.5", "2", "2.5"});
        p.yTickLeft = 96;
        p.yTickRight = 113;
        p.xTitle = QStringLiteral("Distance (cm)");
        p.yTitle = QStringLiteral("Voltage (V)");
        p.curves = {Curve{{{117, 300}, {700, 560}, {1300, 420}, {1714, 800}}, QColor(0, 0, 0), 5},
                    Curve{{{117, 551}, {231, 372}, {410, 199}, {440, 199}, {1050, 885}, {1600, 186},
                           {1708, 229}, {1714, 229}},
                          QColor(0, 0, 0), 5}};
        plots.push_back(p);
    }
    {  // 5: overlapping series of symbols, for a tablet or by hand
        SamplePlot p{};
        p.fileName = QStringLiteral("Demo-tablet.jpg");
        p.storage = Storage::GreyJpeg;
        p.width = 960;
        p.height = 600;
        p.xAxisA = {51, 514};
        p.xAxisB = {930, 514};
        p.xAxisLeft = 51;
        p.xAxisRight = 930;
        p.xAxisThick = 3;
        p.xTicks = EvenTicks(51, 891, {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
        p.yAxisX = 51;
        p.yAxisThick = 3;
        p.yAxisTop = 40;
        p.yAxisBottom = 515;
        p.yTicks = EvenTicks(514, 54, {"0", "0.5", "1", "1.5", "2", "2.5"});
        p.yTickLeft = 40;
        p.yTickRight = 53;
        p.xTitle = QStringLiteral("Dose (mg)");
        p.yTitle = QStringLiteral("Rate");
        p.symbols = true;
        // Each series has 21 knots, 40 pixels apart from x = 62 to 862. `y` maps the knot's index
        // to a row, so the first series peaks on screen at index 8, row 121.
        const auto series = [](int grey, auto y) {
            Curve c;
            c.colour = QColor(grey, grey, grey);
            c.thickness = 2;
            for (int i = 0; i <= 20; ++i) c.knots.push_back({62.0 + 40.0 * i, y(i)});
            return c;
        };
        p.curves = {series(0, [](int i) { return 121 + 2.5 * (i - 8) * (i - 8); }),
                    series(50, [](int i) { return 300 + 120 * std::sin(i * 0.5); }),
                    series(90, [](int i) { return 420 - 14.0 * i + 30 * std::cos(i * 0.9); })};
        plots.push_back(p);
    }
    return plots;
}

// The size is in pixels, so that labels fit the boxes DrawSample lays out whatever the screen's
// resolution.
QFont LabelFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Both corners are included. The block is clipped to the image, and one wholly outside or with x1
// < x0 draws nothing.
void FillBlock(QImage& image, int x0, int y0, int x1, int y1, QRgb colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width() - 1);
    y1 = std::min(y1, image.height() - 1);
    for (int y = y0; y <= y1; ++y) {
        // Writing whole QRgb values requires a 32-bit image, which is why drawing comes before
        // StoredForm.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x <= x1; ++x) row[x] = colour;
    }
}

// A thick curve: a round pen stamped along the centre line in small steps.
void DrawCurve(QImage& image, const Curve& curve) {
    // The pen spans 2r + 1 pixels, so an even thickness draws one less: 5 gives 5, 4 gives 3. The
    // curve needs two knots, or CurveY answers NaN, which cannot be rounded to a pixel.
    const int r = (curve.thickness - 1) / 2;
    const QRgb colour = curve.colour.rgb();
    const double x0 = curve.knots.front().x(), x1 = curve.knots.back().x();
    // Steps this small keep the stamps overlapping on steep parts: at a slope of 4 the centre
    // moves 0.2 rows a step. The tolerance allows for the summed error of the steps, and the clamp
    // below keeps x inside the span.
    for (double x = x0; x <= x1 + 1e-9; x += 0.05) {
        const double y = CurveY(curve, std::min(x, x1));
        const int cx = Round(x), cy = Round(y);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                // For r = 2 the limit is 5, which keeps (2, 1) and drops the four corners (2, 2),
                // leaving 21 of 25 pixels. A smaller pen stays square.
                if (r >= 2 && dx * dx + dy * dy > r * r + 1) continue;
                const int px = cx + dx, py = cy + dy;
                if (px >= 0 && py >= 0 && px < image.width() && py < image.height())
                    reinterpret_cast<QRgb*>(image.scanLine(py))[px] = colour;
            }
    }
}

// The place in the list picks the shape: circles, then squares, then triangles for every later
// series.
void DrawSymbols(QPainter& painter, const QVector<Curve>& curves) {
    int kind = 0;
    for (const Curve& c : curves) {
        painter.setPen(QPen(c.colour, c.thickness));
        for (qsizetype i = 0; i + 1 < c.knots.size(); ++i) painter.drawLine(c.knots[i], c.knots[i + 1]);
        // Without an outline the shapes keep their exact size, and painted after the lines they
        // cover the joints.
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.colour);
        for (const QPointF& k : c.knots) {
            const int x = Round(k.x()), y = Round(k.y());
            if (kind == 0) painter.drawEllipse(QPoint(x, y), 7, 7);
            else if (kind == 1) painter.drawRect(x - 6, y - 6, 13, 13);
            else painter.drawPolygon(QPolygon({QPoint(x, y - 8), QPoint(x + 8, y + 6), QPoint(x - 8, y + 6)}));
        }
        ++kind;
    }
}

}  // namespace

double CurveY(const Curve& curve, double x) {
    const QVector<QPointF>& k = curve.knots;
    // Both end knots belong to the span.
    if (k.size() < 2 || x < k.front().x() || x > k.back().x()) return std::numeric_limits<double>::quiet_NaN();
    // Only the count is compared, so whoever changes knots in place must also clear or renew the
    // tangents. Without stored ones, each call works out the whole curve's slopes again.
    const QVector<double> m = curve.tangents.size() == k.size() ? curve.tangents : Tangents(k);
    // Stops at the last segment at the latest. An x exactly on an inner knot falls in the segment
    // to its left, which gives the same height.
    qsizetype i = 0;
    while (i + 2 < k.size() && x > k[i + 1].x()) ++i;
    const double h = k[i + 1].x() - k[i].x();
    const double t = (x - k[i].x()) / h;
    const double t2 = t * t, t3 = t2 * t;
    // The cubic Hermite form; slopes are per pixel while t runs from 0 to 1, hence the factor h.
    // Between (930, 712) and (1200, 1235) both slopes are 0, so x = 1065 gives the mean, 973.5.
    return (2 * t3 - 3 * t2 + 1) * k[i].y() + (t3 - 2 * t2 + t) * h * m[i] + (-2 * t3 + 3 * t2) * k[i + 1].y() +
           (t3 - t2) * h * m[i + 1];
}

const QVector<SamplePlot>& SamplePlots() {
    static const QVector<SamplePlot> plots = [] {
        QVector<SamplePlot> made = MakePlots();
        // Done before the table becomes const, since DrawCurve asks for a height twenty times per
        // pixel column.
        for (SamplePlot& p : made)
            for (Curve& c : p.curves)
                if (c.knots.size() >= 2) c.tangents = Tangents(c.knots);
        return made;
    }();
    return plots;
}

// Later steps paint over earlier ones: grid, axes and ticks, curves, then text.
QImage DrawSample(const SamplePlot& p) {
    QImage image(p.width, p.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb grid = qRgb(p.gridGrey, p.gridGrey, p.gridGrey);
    const int plotRight = p.xAxisRight;

    for (double row : p.gridRows) {
        // Centres the band on its row: 1000.1 with a thickness of 5 covers rows 998 to 1002.
        const int top = Round(row) - p.gridThick / 2;
        FillBlock(image, p.yAxisX + p.yAxisThick, top, plotRight, top + p.gridThick - 1, grid);
    }
    for (double column : p.gridColumns) {
        // Columns are three pixels wide whatever `gridThick` says, and end just above a three-row
        // axis.
        const int left = Round(column) - 1;
        FillBlock(image, left, p.yAxisTop, left + 2, Round(p.xAxisA.y()) - 2, grid);
    }

    // Axes and ticks.
    const auto axisY = [&](double x) {
        // Also extends the line beyond its two points, which Demo-curve needs from 160 to 250; the
        // points must differ in x.
        return p.xAxisA.y() + (x - p.xAxisA.x()) * (p.xAxisB.y() - p.xAxisA.y()) / (p.xAxisB.x() - p.xAxisA.x());
    };
    const int half = (p.xAxisThick - 1) / 2;
    // Drawn column by column, so a tilted axis appears as one-row steps.
    for (int x = p.xAxisLeft; x <= p.xAxisRight; ++x) {
        const int top = Round(axisY(x)) - half;
        FillBlock(image, x, top, x, top + p.xAxisThick - 1, black);
    }
    FillBlock(image, p.yAxisX, p.yAxisTop, p.yAxisX + p.yAxisThick - 1, p.yAxisBottom, black);
    const int tickLength = p.symbols ? 10 : 16;
    for (const Tick& t : p.xTicks) {
        const int x = Round(t.at), y = Round(axisY(t.at));
        FillBlock(image, x - 1, y, x + 1, y + tickLength, black);
    }
    for (const Tick& t : p.yTicks) {
        const int y = Round(t.at);
        FillBlock(image, p.yTickLeft, y - 1, p.yTickRight, y + 1, black);
    }

    for (const Curve& c : p.curves)
        if (!p.symbols) DrawCurve(image, c);

    // Opened only once the direct pixel writes are done.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (p.symbols) DrawSymbols(painter, p.curves);

    const int labelPixels = p.symbols ? 15 : 26;
    painter.setFont(LabelFont(labelPixels));
    // DrawSymbols leaves the painter without a pen, and text would not show without one.
    painter.setPen(Qt::black);
    for (const Tick& t : p.xTicks) {
        const int x = Round(t.at), y = Round(axisY(t.at)) + tickLength + 4;
        painter.drawText(QRect(x - 60, y, 120, labelPixels + 8), Qt::AlignHCenter | Qt::AlignTop, t.label);
    }
    for (const Tick& t : p.yTicks) {
        const int y = Round(t.at);
        // The box is centred on the tick's row and ends 5 pixels left of the tick, so labels of
        // different lengths align at the right.
        painter.drawText(QRect(0, y - labelPixels, p.yTickLeft - 5, 2 * labelPixels),
                         Qt::AlignRight | Qt::AlignVCenter, t.label);
    }
    painter.setFont(LabelFont(labelPixels + 4));
    // Adds up the tick, the gap and the label box used above, at the axis's middle. For Demo-curve
    // that is 1294 + 16 + 4 + 26 + 8 = 1348.
    const int xLabelsBottom = Round(axisY((p.xAxisLeft + p.xAxisRight) / 2.0)) + tickLength + 4 + labelPixels + 8;
    painter.drawText(QRect(p.xAxisLeft, xLabelsBottom + 4, p.xAxisRight - p.xAxisLeft, labelPixels + 12),
                     Qt::AlignHCenter | Qt::AlignTop, p.xTitle);
    painter.drawText(QRect(std::max(0, p.yAxisX - 40), std::max(0, p.yAxisTop - labelPixels - 20), 600,
                           labelPixels + 10),
                     Qt::AlignLeft | Qt::AlignTop, p.yTitle);
    painter.end();
    return image;
}

QImage StoredForm(const QImage& drawn, Storage storage) {
    switch (storage) {
    case Storage::MonoTiff:
    case Storage::MonoBmp:
        // A plain threshold makes each pixel black or white, with no dither pattern that could
        // pass for data.
        return drawn.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    case Storage::GreyJpeg:
        return drawn.convertToFormat(QImage::Format_Grayscale8);
    case Storage::RgbBmp:
        return drawn.convertToFormat(QImage::Format_RGB32);
    }
    // Reached only by a value outside the enumeration.
    return drawn;
}

bool WriteImage(const QImage& stored, const QString& path, const QByteArray& format, int quality, QString* error) {
    // The data goes to a temporary file that replaces `path` on commit, so a failure leaves an
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error != nullptr) *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(stored)) {
        if (error != nullptr) *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    // Write errors can surface as late as here, so success is reported only after it.
    if (!file.commit()) {
        if (error != nullptr) *error = file.errorString();
        return false;
    }
    return true;
}

// Both BMP forms share one format name; their depth comes from StoredForm. The folder must exist,
// as saving does not create it.
bool WriteSample(const SamplePlot& plot, const QString& folder, QString* error) {
    QByteArray format = "bmp";
    if (plot.storage == Storage::MonoTiff) format = "tiff";
    if (plot.storage == Storage::GreyJpeg) format = "jpeg";
    return WriteImage(StoredForm(DrawSample(plot), plot.storage), folder + QLatin1Char('/') + plot.fileName, format,
                      plot.storage == Storage::GreyJpeg ? 92 : -1, error);
}

}  // namespace pq::samples
