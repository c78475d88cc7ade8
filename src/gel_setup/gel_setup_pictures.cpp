/*
 * Paints the pictures of the gel mode chooser and of the set-up help topics in code, and registers
 * each one under a bitmap name with a fixed size. RegisterGelSetupPictures is the only way in; it
 * passes RegisterWindowPicture a drawing function that takes a painter and a size. Most drawings
 * share GelScene, whose mode number 1, 2 or 3 selects lanes, segments or dot blots, the order
 * kModeNames follows too. The topic drawings first draw their titled frame and then work inside
 * the rectangle that Body leaves.
 */
#include "gel_setup/gel_setup_pictures.h"

#include "digitizer_setup/chooser_pictures.h"
#include "platform/picture/window_pictures.h"

#include <QPainterPath>

#include <cmath>

namespace pq {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kWine(128, 0, 64);

// A band's darkness across its height: strongest in the middle.
QColor Ink(bool negative, qreal strength) {
    // Strength 0 to 1 runs from 235 down to 35, and the negative mirrors it: 0.9 gives grey 55 on
    // a positive image and 200 on a negative one.
    const int v = static_cast<int>(std::lround(235 - 200 * strength));
    return negative ? QColor(255 - v, 255 - v, 255 - v) : QColor(v, v, v);
}

// A small gel: lanes of bands, segment boxes over bands, or a dot-blot array,
// dark on light (positive) or light on dark (negative).
void GelScene(QPainter& p, const QRectF& r, int mode, bool negative) {
    // Both ways out restore the painter, so the caller's pen, brush and render hints survive. The
    // dot-blot branch returns early and therefore needs a restore of its own.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, negative ? QColor(28, 28, 34) : QColor(238, 238, 232));
    const qreal strengths[5] = {0.9, 0.55, 0.75, 0.35, 0.65};
    if (mode == 3) {
        const int cols = 4, rows = 3;
        const qreal dx = r.width() / cols, dy = r.height() / rows;
        for (int i = 0; i < cols; ++i)
            for (int j = 0; j < rows; ++j) {
                const QPointF c(r.left() + dx * (i + 0.5), r.top() + dy * (j + 0.5));
                // The smaller side of the cell sets the radius, so the dots stay round. In a 94 by
                // 70 scene the cells are 23.5 by 23.3, the radius is about 7.5 and the ring about
                // 9, which keeps neighbouring rings apart.
                const qreal rad = std::min(dx, dy) * 0.32;
                QRadialGradient g(c, rad);
                // Moving one column shifts the index by 1 and one row by 2, so dots next to each
                // other in a row or column never have the same strength.
                g.setColorAt(0, Ink(negative, strengths[(i + 2 * j) % 5]));
                g.setColorAt(1, Ink(negative, 0.05));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawEllipse(c, rad, rad);
                p.setPen(QPen(QColor(0, 160, 0), 1));
                // Without this the larger ring would be filled with the gradient as well and cover
                // the dot.
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, rad + 1.5, rad + 1.5);
            }
        p.restore();
        return;
    }
    const int lanes = 4;
    const qreal w = r.width() / lanes;
    for (int i = 0; i < lanes; ++i) {
        // A band takes the middle 64 % of its lane, with 18 % free on either side.
        const qreal x = r.left() + w * i + w * 0.18;
        const qreal bw = w * 0.64;
        for (int b = 0; b < 3; ++b) {
            // Bands start at 0.2, 0.47 and 0.74 of the height, and those with odd i + b sit 0.04
            // lower, so neighbouring lanes do not line up. The lowest can end at 0.86, still
            // inside the scene.
            const qreal y = r.top() + r.height() * (0.2 + 0.27 * b + 0.04 * ((i + b) % 2));
            // The floor of 3 pixels takes over in scenes less than 37.5 high.
            const qreal bh = std::max<qreal>(3, r.height() * 0.08);
            // The gradient is set in painter coordinates, not relative to the band, so each band
            // needs its own.
            QLinearGradient g(0, y, 0, y + bh);
            const QColor c = Ink(negative, strengths[(i + b) % 5]);
            g.setColorAt(0, Ink(negative, 0.1));
            g.setColorAt(0.5, c);
            g.setColorAt(1, Ink(negative, 0.1));
            p.fillRect(QRectF(x, y, bw, bh), g);
            if (mode == 2) {
                // The boxes are outlines only as long as the caller's painter has no brush set;
                // this branch does not clear it.
                p.setPen(QPen(QColor(0, 160, 0), 1));
                p.drawRect(QRectF(x - 2, y - 2, bw + 4, bh + 4));
            }
        }
        if (mode == 1) {
            p.setPen(QPen(QColor(0, 160, 0), 1));
            p.drawRect(QRectF(x - 2, r.top() + 3, bw + 4, r.height() - 6));
        }
    }
    p.restore();
}

void ModeTileIcon(QPainter& p, QSize s, int tile) {
    // Tiles count from 1 and come in pairs, odd for positive and even for negative: tile 4 gives
    // mode 2, negative.
    const int mode = (tile + 1) / 2;
    const bool negative = tile % 2 == 0;
    p.fillRect(QRect(QPoint(0, 0), s), Qt::white);
    GelScene(p, QRectF(6, 6, s.width() - 12, s.height() - 12), mode, negative);
    // The half-pixel offset puts the one-pixel line just outside the scene, covering 5 to 6 on the
    // left where the scene starts at 6.
    p.setPen(QPen(kNavy, 1));
    p.drawRect(QRectF(5.5, 5.5, s.width() - 11, s.height() - 11));
}

const char* const kModeNames[3] = {"Lanes", "Segments", "Dot Blots"};

void Backdrop(QPainter& p, QSize s) {
    DrawChooserGround(p, s);
    p.setPen(kNavy);
    p.setFont(PictureFont(20, true));
    p.drawText(QRect(0, 18, s.width(), 30), Qt::AlignCenter, QStringLiteral("Choose the Gel Analysis Mode"));
    p.setFont(PictureFont(14, true));
    // These are column centres; every caption box is 160 wide around one, so 106 gives 26 to 186.
    // The mode names and both polarity rows use the same centres.
    const int columns[3] = {106, 320, 535};
    for (int i = 0; i < 3; ++i)
        p.drawText(QRect(columns[i] - 80, 62, 160, 24), Qt::AlignCenter, QString::fromLatin1(kModeNames[i]));
    p.setPen(kWine);
    p.setFont(PictureFont(12));
    // Under each row of tiles, the polarity it stands for.
    for (int i = 0; i < 3; ++i) {
        p.drawText(QRect(columns[i] - 80, 243, 160, 18), Qt::AlignCenter, QStringLiteral("Positive Image"));
        p.drawText(QRect(columns[i] - 80, 409, 160, 18), Qt::AlignCenter, QStringLiteral("Negative Image"));
    }
}

// Keeps 18 pixels clear at the top and 6 on the other sides: a 96 by 169 picture leaves 84 by 145.
QRectF Body(QSize s) { return QRectF(6, 18, s.width() - 12, s.height() - 24); }

void TopicColour(QPainter& p, QSize s, int mode) {
    DrawTopicFrame(p, s, QStringLiteral("Color Mode"));
    const QRectF b = Body(s);
    const QRectF top(b.left(), b.top(), b.width(), b.height() / 2 - 3);
    GelScene(p, top, mode, false);
    const QRectF bottom(b.left(), b.top() + b.height() / 2 + 3, b.width(), b.height() / 2 - 3);
    QLinearGradient hue(bottom.topLeft(), bottom.topRight());
    // The remainder turns the seventh stop from 360 back to 0, because fromHsv takes hues only up
    // to 359. The strip thus starts and ends in red.
    for (int i = 0; i <= 6; ++i) hue.setColorAt(i / 6.0, QColor::fromHsv((60 * i) % 360, 200, 230));
    p.fillRect(bottom, hue);
}

void TopicBackground(QPainter& p, QSize s, int mode) {
    DrawTopicFrame(p, s, QStringLiteral("Background"));
    const QRectF b = Body(s);
    GelScene(p, QRectF(b.left(), b.top(), b.width(), b.height() * 0.45), mode, false);
    // A profile with its background line under the peaks.
    const QRectF plot(b.left(), b.top() + b.height() * 0.55, b.width(), b.height() * 0.45);
    p.fillRect(plot, Qt::white);
    QPainterPath path;
    for (int i = 0; i <= 40; ++i) {
        const qreal t = i / 40.0;
        // A baseline rising from 0.25 to 0.45 carries two bell-shaped peaks at t = 0.3 and 0.7.
        // The higher one reaches about 0.25 + 0.06 + 0.5 = 0.81, and the factor 0.9 below leaves
        // further headroom in the plot.
        const qreal v = 0.25 + 0.2 * t + 0.5 * std::exp(-std::pow((t - 0.3) / 0.07, 2)) +
                        0.35 * std::exp(-std::pow((t - 0.7) / 0.08, 2));
        const QPointF q(plot.left() + t * plot.width(), plot.bottom() - v * plot.height() * 0.9);
        // The first point has to be a move: a new path starts at (0, 0), and a line would run in
        // from there.
        i == 0 ? path.moveTo(q) : path.lineTo(q);
    }
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    p.drawPath(path);
    p.setPen(QPen(QColor(20, 110, 200), 1, Qt::DashLine));
    // 0.25 and 0.45 are the baseline of the curve above at t = 0 and t = 1, so the two must be
    // changed together.
    p.drawLine(QPointF(plot.left(), plot.bottom() - 0.25 * plot.height() * 0.9),
               QPointF(plot.right(), plot.bottom() - 0.45 * plot.height() * 0.9));
}

void TopicIntensity(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Intensity"));
    const QRectF b = Body(s);
    p.fillRect(b, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(b.bottomLeft(), b.topLeft());
    p.drawLine(b.bottomLeft(), b.bottomRight());
    // Both paths already start in the lower left corner, which is why the loop begins at 1.
    QPainterPath lin(b.bottomLeft()), log(b.bottomLeft());
    for (int i = 1; i <= 50; ++i) {
        const qreal m = i / 50.0;
        lin.lineTo(b.left() + m * b.width(), b.bottom() - m * b.height());
        // Optical density of a falling brightness, scaled so that 1/255 gives 1: half way along,
        // log(0.502) / log(1/255) is about 0.12, and at the end about 0.996. Neither clamp acts at
        // these values; with 0.996 raised to 1 they would keep the logarithm finite and the curve
        // inside the plot.
        const qreal a = std::log(std::max(1e-3, 1 - m * 0.996)) / std::log(1 / 255.0);
        log.lineTo(b.left() + m * b.width(), b.bottom() - std::min<qreal>(1, a) * b.height());
    }
    p.setPen(QPen(QColor(20, 110, 200), 1.5));
    p.drawPath(lin);
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    p.drawPath(log);
}

// The head is at `b`. `d` is the unit direction and `n` its perpendicular, so the two strokes go 6
// back and 4 to each side: for an arrow pointing down they end at (-4, -6) and (4, -6) from the
// tip. The points must differ, as the direction is divided by their distance.
void Arrow(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(b, b - 6 * d + 4 * n);
    p.drawLine(b, b - 6 * d - 4 * n);
}

void TopicDirection(QPainter& p, QSize s, int mode) {
    DrawTopicFrame(p, s, QStringLiteral("Direction"));
    const QRectF b = Body(s);
    GelScene(p, QRectF(b.left(), b.top(), b.width() * 0.7, b.height()), mode, false);
    p.setPen(QPen(QColor(200, 30, 30), 2));
    // The scene takes the left 70 % of the width, and this is the middle of the rest.
    const qreal x = b.left() + b.width() * 0.85;
    Arrow(p, QPointF(x - 5, b.top() + 4), QPointF(x - 5, b.bottom() - 4));
    Arrow(p, QPointF(x + 5, b.bottom() - 4), QPointF(x + 5, b.top() + 4));
}

void TopicDrawing(QPainter& p, QSize s, int mode) {
    DrawTopicFrame(p, s, QStringLiteral("Drawing"));
    const QRectF b = Body(s);
    GelScene(p, b, mode, false);
    p.setPen(QPen(QColor(230, 120, 0), 1, Qt::DashLine));
    p.drawRect(b.adjusted(2, 2, -2, -2));
}

void TopicWidth(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Lane Width"));
    const QRectF b = Body(s);
    GelScene(p, b, 1, false);
    p.setPen(QPen(QColor(200, 30, 30), 2));
    // With four lanes the centre is the border between the second and third, so the line passes
    // through a gap and crosses no band.
    p.drawLine(QPointF(b.center().x(), b.top() + 2), QPointF(b.center().x(), b.bottom() - 2));
}

void TopicSaturation(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Saturation"));
    const QRectF b = Body(s);
    p.fillRect(b, Qt::white);
    QPainterPath path;
    for (int i = 0; i <= 40; ++i) {
        const qreal t = i / 40.0;
        // The peak would reach 1.2 but is cut off at 0.8, which makes it flat from about t = 0.39
        // to 0.61. The dashed line below marks the same 0.8.
        const qreal v = std::min(0.8, 1.2 * std::exp(-std::pow((t - 0.5) / 0.18, 2)));
        const QPointF q(b.left() + t * b.width(), b.bottom() - v * b.height());
        i == 0 ? path.moveTo(q) : path.lineTo(q);
    }
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    p.drawPath(path);
    p.setPen(QPen(QColor(20, 110, 200), 1, Qt::DashLine));
    p.drawLine(QPointF(b.left(), b.bottom() - 0.8 * b.height()), QPointF(b.right(), b.bottom() - 0.8 * b.height()));
}

void TopicSequence(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("ACGT"));
    const QRectF b = Body(s);
    GelScene(p, QRectF(b.left(), b.top() + 12, b.width(), b.height() - 12), 1, false);
    p.setPen(kNavy);
    p.setFont(PictureFont(10, true));
    const char* letters = "ACGT";
    // Each letter gets a quarter of the width because GelScene divides the same width into four
    // lanes; that centres it above its lane.
    for (int i = 0; i < 4; ++i)
        p.drawText(QRectF(b.left() + b.width() / 4 * i, b.top(), b.width() / 4, 12), Qt::AlignCenter,
                   QString(QLatin1Char(letters[i])));
}

void Register(const QString& name, QSize size, PictureDrawing drawing) {
    RegisterWindowPicture(name, size, std::move(drawing));
}

}  // namespace

void RegisterGelSetupPictures() {
    // Later calls return at once, so the pictures are registered a single time however often this
    // is called.
    static bool done = false;
    if (done) return;
    done = true;
    Register(QStringLiteral("mxset2back.bmp"), {639, 480}, Backdrop);
    // Both tables are indexed by tile number less one. The sizes differ slightly from tile to
    // tile, so one common size would not do.
    static const QSize highlights[6] = {{132, 138}, {129, 140}, {134, 137}, {131, 144}, {133, 138}, {130, 145}};
    static const QSize tiles[6] = {{106, 83}, {106, 83}, {106, 83}, {106, 83}, {106, 82}, {109, 82}};
    for (int n = 1; n <= 6; ++n) {
        // `n` is captured by value, so each drawing keeps its own tile number and does not depend
        // on the loop variable.
        Register(QStringLiteral("mxset2c%1.bmp").arg(n), tiles[n - 1], [n](QPainter& p, QSize s) { ModeTileIcon(p, s, n); });
        Register(QStringLiteral("mxset2i%1.bmp").arg(n), highlights[n - 1], DrawChooserHighlight);
    }
    const QSize tall(96, 169), shortSize(96, 84);
    // The letter after "mxset2" goes with the scene mode passed on: a with 1, b with 2, c with 3.
    // Drawings registered without a lambda take no mode.
    Register(QStringLiteral("mxset2aih1.bmp"), tall, [](QPainter& p, QSize s) { TopicColour(p, s, 1); });
    Register(QStringLiteral("mxset2aih2.bmp"), tall, [](QPainter& p, QSize s) { TopicBackground(p, s, 1); });
    Register(QStringLiteral("mxset2aih3.bmp"), tall, TopicIntensity);
    Register(QStringLiteral("mxset2aih4.bmp"), shortSize, [](QPainter& p, QSize s) { TopicDirection(p, s, 1); });
    Register(QStringLiteral("mxset2aih5.bmp"), shortSize, [](QPainter& p, QSize s) { TopicDrawing(p, s, 1); });
    Register(QStringLiteral("mxset2aih6.bmp"), shortSize, TopicWidth);
    Register(QStringLiteral("mxset2aih7.bmp"), shortSize, TopicSaturation);
    Register(QStringLiteral("mxset2aih8.bmp"), shortSize, TopicSequence);
    Register(QStringLiteral("mxset2bih2.bmp"), tall, [](QPainter& p, QSize s) { TopicBackground(p, s, 2); });
    Register(QStringLiteral("mxset2bih5.bmp"), shortSize, [](QPainter& p, QSize s) { TopicDrawing(p, s, 2); });
    Register(QStringLiteral("mxset2cih1.bmp"), tall, [](QPainter& p, QSize s) { TopicColour(p, s, 3); });
    Register(QStringLiteral("mxset2cih2.bmp"), tall, [](QPainter& p, QSize s) { TopicBackground(p, s, 3); });
    Register(QStringLiteral("mxset2cih4.bmp"), shortSize, [](QPainter& p, QSize s) { TopicDirection(p, s, 3); });
    Register(QStringLiteral("mxset2cih5.bmp"), shortSize, [](QPainter& p, QSize s) { TopicDrawing(p, s, 3); });
}

}  // namespace pq
