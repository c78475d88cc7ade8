/*
 * Draws the pictures of the set-up chooser and its help topics with QPainter instead of loading
 * them, and registers each under a bitmap name. RegisterSetupPictures ties a name and a size to a
 * drawing function, which gets a painter and that size when the picture is drawn. Plots are put
 * together from PlotArea for paper and axes, At for turning fractions of a box into points, and
 * Curve for sampling a function into a path. Many offsets are fixed pixels, so a drawing and its
 * registered size must be changed together.
 */
#include "digitizer_setup/setup_pictures.h"

#include "digitizer_setup/chooser_pictures.h"
#include "platform/picture/window_pictures.h"

#include <QPainterPath>
#include <QtMath>

namespace pq {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kData(200, 30, 30);
const QColor kData2(20, 110, 200);
const QColor kPaper(246, 249, 253);
const QColor kGrid(215, 225, 238);

// A plot area with light grid and axes; returns the area inside the axes.
QRectF PlotArea(QPainter& p, QRectF r, bool grid = true) {
    // The left and bottom margins are wider, leaving room outside the axes for tick marks. An area
    // of 98 by 76 leaves a plot of 82 by 60.
    p.fillRect(r, kPaper);
    const QRectF plot = r.adjusted(10, 6, -6, -10);
    if (grid) {
        p.setPen(QPen(kGrid, 1));
        // Lines stand at the quarters; 0 and 4 are left out because they are the plot's own edges.
        for (int i = 1; i < 4; ++i) {
            const qreal x = plot.left() + plot.width() * i / 4;
            const qreal y = plot.top() + plot.height() * i / 4;
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }
    // The axes come after the grid so that they lie on top of it. The black pen stays set on
    // return, so callers choose their own before drawing data.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    return plot;
}

// Painter y grows downwards, so fy is taken off the bottom: 0 is the lower edge and 1 the upper.
// With bottom 70 and height 60, fy 0.5 gives y 40. Fractions beyond 0..1 fall outside the box and
// are not clipped.
QPointF At(const QRectF& plot, qreal fx, qreal fy) {
    return {plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height()};
}

// Samples f at steps + 1 points from 0 to 1 and joins them with straight lines, so a jump in f
// shows as a steep stroke.
QPainterPath Curve(const QRectF& plot, const std::function<qreal(qreal)>& f, int steps = 60) {
    QPainterPath path(At(plot, 0, f(0)));
    for (int i = 1; i <= steps; ++i) {
        // Without the cast the integer division would give 0 for every step but the last.
        const qreal t = static_cast<qreal>(i) / steps;
        path.lineTo(At(plot, t, f(t)));
    }
    return path;
}

// A bell with its top of 0.85 at t 0.5, falling to about 0.15 at both ends, so the curve stays
// inside its box.
qreal Peak(qreal t) { return 0.15 + 0.7 * std::exp(-std::pow((t - 0.5) / 0.14, 2)); }

void ModeIcon(QPainter& p, QSize s, int mode) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, s.width(), s.height());
    p.fillRect(r, Qt::white);
    // Mode 10 draws circles and spokes in place of the square axes, so it returns before PlotArea
    // is called.
    if (mode == 10) {
        const QPointF c(s.width() / 2.0, s.height() / 2.0);
        p.setPen(QPen(kGrid, 1));
        for (int k = 1; k <= 3; ++k) p.drawEllipse(c, 12.0 * k, 12.0 * k);
        for (int a = 0; a < 360; a += 45) {
            const qreal rad = qDegreesToRadians(static_cast<qreal>(a));
            // The sine is negated because y grows downwards; angles then run anticlockwise. Spokes
            // of 38 reach just past the outer circle of 36.
            p.drawLine(c, c + QPointF(38 * std::cos(rad), -38 * std::sin(rad)));
        }
        QPainterPath spiral;
        // The angle runs from 0 to 8 radians, about one and a quarter turns, and the radius grows
        // to 4.5 * 8 = 36, so the spiral ends on the outer circle.
        for (int i = 0; i <= 80; ++i) {
            const qreal th = i * 0.1;
            const QPointF q = c + QPointF(4.5 * th * std::cos(th), -4.5 * th * std::sin(th));
            // A new path starts at (0, 0), so without the moveTo a line would run in from the
            // picture's corner.
            i == 0 ? spiral.moveTo(q) : spiral.lineTo(q);
        }
        p.setPen(QPen(kData, 2));
        p.drawPath(spiral);
        return;
    }
    // Modes 7 and 9 get the axes without the grid.
    const QRectF plot = PlotArea(p, r.adjusted(4, 4, -4, -4), mode != 7 && mode != 9);
    switch (mode) {
    case 1:
        p.setPen(QPen(kData, 2));
        p.drawPath(Curve(plot, Peak));
        break;
    case 2:
        p.setPen(QPen(kData, 2));
        p.drawPath(Curve(plot, [](qreal t) { return 0.1 + 0.8 * t; }));
        p.setPen(QPen(kData2, 2));
        p.drawPath(Curve(plot, [](qreal t) { return 0.5 + 0.35 * std::sin(t * 6.3); }));
        break;
    case 3: {
        p.setPen(QPen(kData, 2));
        p.drawPath(Curve(plot, [](qreal t) { return 0.25 + 0.5 * t * t; }));
        p.setPen(QPen(kData2, 2));
        p.drawPath(Curve(plot, [](qreal t) { return 0.15 + 0.35 * t + 0.3 * std::sin(t * 3.1); }));
        p.setPen(QPen(Qt::black, 1));
        p.setFont(PictureFont(9));
        p.drawText(At(plot, 0.1, 0.78), QStringLiteral(">>"));
        p.drawText(At(plot, 0.75, 0.1), QStringLiteral("<<"));
        break;
    }
    case 4:
        p.setPen(QPen(kData, 2));
        // Twelve bars from 0.05 to 0.93 of the width. The sine of the index gives uneven heights
        // between 0.15 and 0.95 that are the same at each drawing.
        for (int i = 0; i < 12; ++i) {
            const qreal t = 0.05 + i * 0.08;
            p.drawLine(At(plot, t, 0), At(plot, t, 0.15 + 0.8 * std::fabs(std::sin(i * 1.7))));
        }
        break;
    case 5: {
        QPen dashed(kData, 2, Qt::DashLine);
        p.setPen(dashed);
        p.drawPath(Curve(plot, [](qreal t) { return 0.2 + 0.6 * t * t; }));
        QPen dotted(kData2, 2, Qt::DotLine);
        p.setPen(dotted);
        p.drawPath(Curve(plot, [](qreal t) { return 0.7 - 0.4 * t; }));
        break;
    }
    case 6:
        p.setPen(QPen(kData, 1.5));
        // The largest ellipse has half-axes of 0.44 and 0.4 of the plot, so the rings stay inside
        // the axes.
        for (int k = 1; k <= 4; ++k) {
            const QPointF c = At(plot, 0.5, 0.5);
            p.drawEllipse(c, plot.width() * 0.11 * k, plot.height() * 0.1 * k);
        }
        break;
    case 7:
        p.setPen(QPen(kData, 2));
        // The first point must be the upper left corner, which here means the larger fy; swapped,
        // the rectangle would have a negative height.
        p.drawRect(QRectF(At(plot, 0.08, 0.85), At(plot, 0.38, 0.5)));
        p.drawEllipse(At(plot, 0.7, 0.65), 12, 12);
        {
            QPolygonF tri;
            tri << At(plot, 0.15, 0.1) << At(plot, 0.45, 0.1) << At(plot, 0.3, 0.42);
            p.drawPolygon(tri);
        }
        break;
    case 8:
        p.setPen(QPen(kData, 1.5));
        for (int i = 0; i < 14; ++i) {
            const QPointF c = At(plot, 0.06 + i * 0.065, 0.2 + 0.6 * std::fabs(std::sin(i * 2.3)));
            // Circles and squares alternate, both 6 across and centred on the point.
            if (i % 2 == 0) p.drawEllipse(c, 3, 3);
            else p.drawRect(QRectF(c - QPointF(3, 3), QSizeF(6, 6)));
        }
        break;
    case 9: {
        p.setPen(QPen(kData, 1.5));
        for (int i = 0; i < 8; ++i) p.drawEllipse(At(plot, 0.1 + i * 0.11, 0.2 + 0.5 * std::fabs(std::sin(i))), 2, 2);
        const QPointF c = At(plot, 0.62, 0.55);
        p.setPen(QPen(kNavy, 1));
        p.drawLine(c - QPointF(18, 0), c + QPointF(18, 0));
        p.drawLine(c - QPointF(0, 18), c + QPointF(0, 18));
        p.drawEllipse(c, 6, 6);
        break;
    }
    default:
        break;
    }
}

// The two dividing lines stand at fixed heights that suit the registered height of 480; their
// length follows the width.
void ChooserBackground(QPainter& p, QSize s) {
    DrawChooserGround(p, s);
    p.setPen(QPen(QColor(170, 190, 220), 1));
    p.drawLine(0, 170, s.width(), 170);
    p.drawLine(0, 337, s.width(), 337);
}

void TopicSetupMethod(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Setup"));
    const QRectF plot = PlotArea(p, QRectF(6, 18, s.width() - 12, s.height() - 24));
    p.setPen(QPen(kData, 2));
    p.drawPath(Curve(plot, Peak));
    // The brush is set after the curve is drawn, because drawPath fills with the current brush and
    // would colour the area under the peak.
    p.setBrush(QColor(255, 220, 0));
    p.setPen(QPen(Qt::black, 1));
    // Taking off half the side centres each 8-pixel square on its point.
    p.drawRect(QRectF(At(plot, 0.05, 0.1) - QPointF(4, 4), QSizeF(8, 8)));
    p.drawRect(QRectF(At(plot, 0.9, 0.1) - QPointF(4, 4), QSizeF(8, 8)));
}

void TopicColourType(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Color Type"));
    const QColor lines[4] = {Qt::black, QColor(120, 120, 120), kData, kData2};
    // Boxes 32 high start 36 apart at 20, 56, 92 and 128; the last ends at 160, inside the
    // registered height of 167.
    for (int i = 0; i < 4; ++i) {
        const QRectF box(8, 20 + i * 36, s.width() - 16, 32);
        p.fillRect(box, i == 3 ? QColor(255, 245, 200) : Qt::white);
        p.setPen(QPen(lines[i], 2));
        p.drawPath(Curve(box.adjusted(4, 4, -4, -4), Peak));
    }
}

void TopicScale(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Scale"));
    for (int i = 0; i < 4; ++i) {
        const QRectF plot = PlotArea(p, QRectF(8, 20 + i * 36, s.width() - 16, 34), false);
        p.setPen(QPen(Qt::black, 1));
        // Row 0 is linear on both axes, row 1 logarithmic in y, row 2 in x and row 3 in both.
        const bool logY = i == 1 || i == 3;
        const bool logX = i == 2 || i == 3;
        for (int k = 1; k <= 9; ++k) {
            // Logarithmic ticks crowd towards the far end: k 1 gives 0.301 and k 9 gives 1. Linear
            // ticks run evenly from 0.1 to 0.9.
            const qreal f = std::log10(static_cast<qreal>(k) + 1) / 1.0;
            const qreal fy = logY ? f : k / 10.0;
            const qreal fx = logX ? f : k / 10.0;
            // Ticks point outwards, 3 pixels left of the y axis and 3 below the x axis.
            p.drawLine(At(plot, 0, fy), At(plot, 0, fy) + QPointF(-3, 0));
            p.drawLine(At(plot, fx, 0), At(plot, fx, 0) + QPointF(0, 3));
        }
    }
}

void TopicLineSide(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Line Side"));
    for (int i = 0; i < 4; ++i) {
        const QRectF box(8, 22 + i * 36, s.width() - 16, 30);
        // The dark line is 7 wide, so moving the yellow one by 3.5 puts it exactly on the upper
        // edge (minus) or the lower edge (plus).
        p.setPen(QPen(QColor(60, 60, 60), 7));
        p.drawPath(Curve(box, Peak));
        p.setPen(QPen(QColor(255, 220, 0), 1.5));
        auto shifted = [&](qreal dy) {
            QPainterPath path = Curve(box, Peak);
            path.translate(0, dy);
            return path;
        };
        if (i == 0) p.drawPath(shifted(-3.5));
        if (i == 1) p.drawPath(shifted(3.5));
        if (i == 2) {
            // The yellow line changes sides at the middle: 0.1 of the 30-pixel box is 3 pixels,
            // above the centre before t 0.5 and below it after.
            p.drawPath(Curve(box, [](qreal t) { return t < 0.5 ? Peak(t) + 0.1 : Peak(t) - 0.1; }));
        }
        if (i == 3) p.drawPath(shifted(0));
    }
}

void TopicGridFilter(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Grid Filter"));
    for (int i = 0; i < 4; ++i) {
        const QRectF box(8, 20 + i * 36, s.width() - 16, 32);
        p.fillRect(box, Qt::white);
        // The first box keeps dark grid lines and the others pale ones; further down, the third
        // box gets the thicker curve.
        p.setPen(QPen(i == 0 ? QColor(90, 90, 90) : QColor(200, 200, 200), 1));
        for (int k = 1; k < 6; ++k) p.drawLine(QPointF(box.left() + k * box.width() / 6, box.top()),
                                               QPointF(box.left() + k * box.width() / 6, box.bottom()));
        p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        p.setPen(QPen(i == 1 ? QColor(40, 40, 40) : Qt::black, i == 2 ? 3 : 2));
        p.drawPath(Curve(box.adjusted(2, 2, -2, -2), Peak));
    }
}

// The head is two strokes going 6 back and 4 to either side of the tip. An arrow from (12, 38) to
// (84, 38) has strokes ending at (78, 42) and (78, 34). The two points must differ, because their
// distance is a divisor. The head takes the current pen, dashes included.
void Arrow(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(b, b - 6 * d + 4 * n);
    p.drawLine(b, b - 6 * d - 4 * n);
}

void TopicDirection(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Direction"));
    p.setPen(QPen(kData, 2));
    Arrow(p, QPointF(12, 38), QPointF(s.width() - 12, 38));
    p.setPen(QPen(kData2, 2));
    Arrow(p, QPointF(s.width() - 12, 64), QPointF(12, 64));
}

void TopicAlgorithm(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Algorithm"));
    const QRectF box(8, 20, s.width() - 16, s.height() - 26);
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(Curve(box, [](qreal t) { return 0.1 + 0.8 * t; }));
    p.setPen(QPen(kData, 1.5, Qt::DashLine));
    // The start lies on the black line, since 0.1 + 0.8 * 0.45 = 0.46. This arrow follows the line
    // to (0.8, 0.74); the next leaves the same point and runs level.
    Arrow(p, At(box, 0.45, 0.46), At(box, 0.8, 0.74));
    p.setPen(QPen(kData2, 1.5, Qt::DashLine));
    Arrow(p, At(box, 0.45, 0.46), At(box, 0.85, 0.46));
}

void TopicSpeed(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Speed"));
    const QPointF c(s.width() / 2.0, 110);
    p.setPen(QPen(kNavy, 3));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so this is the
    // upper half circle.
    p.drawArc(QRectF(c - QPointF(36, 36), QSizeF(72, 72)), 0, 180 * 16);
    p.setFont(PictureFont(10));
    for (int k = 1; k <= 5; ++k) {
        // Number 1 stands at 180 degrees on the left, 3 at the top and 5 at 0 on the right, in
        // line with "Fast" and "Slow" below.
        const qreal a = qDegreesToRadians(180.0 - (k - 1) * 45.0);
        p.drawText(QRectF(c + QPointF(46 * std::cos(a) - 6, -46 * std::sin(a) - 7), QSizeF(12, 14)),
                   Qt::AlignCenter, QString::number(k));
    }
    p.setPen(QPen(kData, 2));
    // The needle is about 31 long, short of the arc's radius of 36, and points close to number 2.
    p.drawLine(c, c + QPointF(-24, -20));
    p.drawText(QRectF(4, 130, s.width() - 8, 14), Qt::AlignLeft, QStringLiteral("Fast"));
    p.drawText(QRectF(4, 130, s.width() - 8, 14), Qt::AlignRight, QStringLiteral("Slow"));
}

void TopicMultiLine(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Multi-line"));
    const QRectF box(8, 22, s.width() - 16, s.height() - 30);
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(Curve(box, [](qreal t) { return 0.1 + 0.8 * t; }));
    p.setPen(QPen(QColor(110, 110, 110), 2));
    p.drawPath(Curve(box, [](qreal t) { return 0.9 - 0.8 * t; }));
    // Both lines have height 0.5 at the middle, so this bar, running from 0.8 down to 0.2, covers
    // their crossing.
    p.fillRect(QRectF(At(box, 0.5, 0.8), QSizeF(4, box.height() * 0.6)), kData);
}

// A closed loop: the cyclic curve and the contour share it.
QPainterPath Loop(const QRectF& box) {
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

// Four start choices: a loop with the starting surface marked and an arrow
// for the first direction.
void TopicStart(QPainter& p, QSize s, const QString& caption) {
    DrawTopicFrame(p, s, caption);
    for (int i = 0; i < 4; ++i) {
        const QRectF box(14, 22 + i * 36, s.width() - 28, 28);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Loop(box));
        // The choices run upper rightwards, upper leftwards, lower rightwards, lower leftwards.
        // The arrow keeps 3 pixels clear of the loop.
        const bool upper = i < 2;
        const bool rightwards = i % 2 == 0;
        const qreal y = upper ? box.top() - 3 : box.bottom() + 3;
        p.setPen(QPen(kData, 1.5));
        Arrow(p, QPointF(rightwards ? box.left() + 10 : box.right() - 10, y),
              QPointF(rightwards ? box.right() - 10 : box.left() + 10, y));
    }
}

void TopicCyclicStart(QPainter& p, QSize s) { TopicStart(p, s, QStringLiteral("Cyclic Start")); }
void TopicContourStart(QPainter& p, QSize s) { TopicStart(p, s, QStringLiteral("Contour Start")); }

void TopicReversal(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Reversal"));
    const QRectF box(10, 26, s.width() - 20, s.height() - 36);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawPath(Loop(box));
    p.setPen(QPen(kData, 1.5));
    // The two arrows follow the loop out over the top and back along the bottom, leaving 24 pixels
    // between them at the right.
    Arrow(p, QPointF(box.left() + 14, box.top() - 2), QPointF(box.right() - 8, box.center().y() - 12));
    p.setPen(QPen(kData2, 1.5));
    Arrow(p, QPointF(box.right() - 8, box.center().y() + 12), QPointF(box.left() + 14, box.bottom() + 2));
}

// A dashed data line with the vertical search window around the scan point.
void VerticalWindow(QPainter& p, const QRectF& box) {
    p.setPen(QPen(Qt::black, 2, Qt::DashLine));
    p.drawPath(Curve(box, Peak));
    // The window is centred on the crest of the curve; its offsets are pixels, so it keeps its
    // size whatever the box.
    const QPointF at = At(box, 0.5, Peak(0.5));
    p.setPen(QPen(kData2, 1));
    p.drawLine(at + QPointF(-10, -12), at + QPointF(10, -12));
    p.drawLine(at + QPointF(-10, 12), at + QPointF(10, 12));
    p.drawLine(at + QPointF(0, -12), at + QPointF(0, 12));
}

void TopicContourMethod(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Contour Method"));
    VerticalWindow(p, QRectF(8, 22, s.width() - 16, s.height() - 28));
}

void TopicDashedMethod(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Dashed Method"));
    VerticalWindow(p, QRectF(8, 22, s.width() - 16, s.height() - 28));
}

void TopicBarType(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Bar Type"));
    const qreal heights[3][5] = {{0.4, 0.8, 0.6, 0.9, 0.3}, {-0.5, -0.8, -0.3, -0.7, -0.4}, {0.6, -0.5, 0.8, -0.3, 0.4}};
    for (int i = 0; i < 3; ++i) {
        const QRectF box(8, 22 + i * 34, s.width() - 16, 30);
        // Positive bars stand on the bottom edge, negative ones hang from the top, and the mixed
        // row uses the middle with half the height for each sign.
        const qreal base = i == 0 ? box.bottom() : i == 1 ? box.top() : box.center().y();
        const qreal scale = i == 2 ? box.height() / 2 : box.height();
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.drawLine(QPointF(box.left(), base), QPointF(box.right(), base));
        for (int k = 0; k < 5; ++k) {
            const qreal h = heights[i][k] * scale;
            // A rectangle needs its upper edge and a positive height. In the mixed row 0.6 gives h
            // 9 and a top at base - 9, while -0.5 gives h -7.5, a top at the base and a height of
            // 7.5.
            const QRectF bar(box.left() + 4 + k * (box.width() - 8) / 5, base - std::max<qreal>(h, 0), 8, std::abs(h));
            p.fillRect(bar, QColor(70, 70, 70));
            p.setPen(QPen(kData, 1.5));
            // The red line marks the bar's free end, the upper edge for a positive bar and the
            // lower edge for a negative one.
            p.drawLine(h >= 0 ? bar.topLeft() : bar.bottomLeft(), h >= 0 ? bar.topRight() : bar.bottomRight());
        }
    }
}

// Four small scan regions, each with the corner the scan starts from and the
// way it goes: shapes on the shapes page, symbols on the symbols page.
void TopicScanDirection(QPainter& p, QSize s, bool symbols) {
    DrawTopicFrame(p, s, QStringLiteral("Scan Direction"));
    for (int i = 0; i < 4; ++i) {
        const QRectF box(8, 20 + i * 36, s.width() - 16, 32);
        p.fillRect(box, Qt::white);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(symbols ? QBrush(Qt::NoBrush) : QBrush(QColor(120, 120, 120)));
        if (symbols) {
            for (int k = 0; k < 4; ++k) p.drawEllipse(At(box, 0.3 + 0.12 * k, 0.3 + 0.15 * k), 3, 3);
        } else {
            p.drawEllipse(QRectF(box.center() - QPointF(14, 9), QSizeF(28, 18)));
        }
        p.setBrush(Qt::NoBrush);
        // Bit by bit, i gives the corner: 0 lower left, 1 upper left, 2 lower right, 3 upper
        // right. One arrow runs from that corner up or down the side, the other from the same side
        // across the box.
        const bool right = i >= 2;
        const bool upper = i % 2 == 1;
        const qreal x0 = right ? box.right() - 6 : box.left() + 6;
        const qreal y0 = upper ? box.top() + 4 : box.bottom() - 4;
        const qreal y1 = upper ? box.bottom() - 4 : box.top() + 4;
        p.setPen(QPen(kData, 1.5));
        Arrow(p, QPointF(x0, y0), QPointF(x0, y1));
        Arrow(p, QPointF(x0, box.center().y()), QPointF(right ? box.left() + 16 : box.right() - 16, box.center().y()));
    }
}

void Crosshair(QPainter& p, QPointF c, qreal r) {
    p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
    p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
}

// Single click, several clicks along a drag, and the centre of a symbol
// within its search window.
void TopicPointAssign(QPainter& p, QSize s, bool polar) {
    DrawTopicFrame(p, s, QStringLiteral("Point Assign"));
    for (int i = 0; i < 3; ++i) {
        const QRectF box(8, 20 + i * 34, s.width() - 16, 30);
        p.fillRect(box, Qt::white);
        if (polar) {
            // The circles, of radius 24 and 48 about the lower left, are larger than the 30-pixel
            // box, so they are clipped to it. The restore lifts the clip, without which the
            // following rows would not show.
            p.save();
            p.setClipRect(box);
            p.setPen(QPen(kGrid, 1));
            p.drawEllipse(QPointF(box.left() + 4, box.bottom()), 24, 24);
            p.drawEllipse(QPointF(box.left() + 4, box.bottom()), 48, 48);
            p.restore();
        }
        p.setPen(QPen(kData, 1));
        if (i == 0) Crosshair(p, box.center(), 9);
        if (i == 1)
            for (int k = 0; k < 4; ++k) Crosshair(p, At(box, 0.2 + 0.2 * k, 0.3 + 0.12 * k), 4);
        if (i == 2) {
            p.setBrush(QColor(60, 60, 60));
            p.drawEllipse(box.center(), 5, 5);
            // The brush is cleared before the dashed square, which would otherwise be filled and
            // hide the disc.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kData2, 1, Qt::DashLine));
            p.drawRect(QRectF(box.center() - QPointF(11, 11), QSizeF(22, 22)));
        }
    }
}

void TopicAutoIncrement(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Auto X"));
    const QRectF box(8, 22, s.width() - 16, s.height() - 30);
    p.fillRect(box, Qt::white);
    p.setPen(QPen(kData, 1));
    // In the 96-wide picture the crosses stand at x 20, 40, 60 and 80, the last arm ending at 85,
    // inside the box's right edge of 88.
    for (int k = 0; k < 4; ++k) Crosshair(p, QPointF(box.left() + 12 + 20 * k, box.center().y()), 5);
    p.setPen(QPen(kNavy, 1.5));
    Arrow(p, QPointF(box.left() + 8, box.bottom() - 8), QPointF(box.right() - 6, box.bottom() - 8));
}

void TopicAngleUnits(QPainter& p, QSize s) {
    DrawTopicFrame(p, s, QStringLiteral("Angle Units"));
    p.setFont(PictureFont(10));
    const QString labels[2] = {QStringLiteral("0 - 360"), QStringLiteral("0 - 2pi")};
    for (int i = 0; i < 2; ++i) {
        // The centres stand at y 50 and 118. The first label ends at 90 and the second circle
        // begins at 92, so the two do not touch.
        const QPointF c(s.width() / 2.0, 50 + i * 68);
        p.setPen(QPen(kNavy, 1.5));
        p.drawEllipse(c, 26, 26);
        p.drawLine(c, c + QPointF(26, 0));
        p.setPen(QPen(kData, 1.5));
        p.drawLine(c, c + QPointF(18, -18));
        // The arc spans 45 degrees, matching the red line, which goes 18 right and 18 up.
        p.drawArc(QRectF(c - QPointF(10, 10), QSizeF(20, 20)), 0, 45 * 16);
        p.setPen(QPen(Qt::black, 1));
        p.drawText(QRectF(0, c.y() + 27, s.width(), 13), Qt::AlignCenter, labels[i]);
    }
}

void Register(const QString& name, QSize size, PictureDrawing drawing) {
    RegisterWindowPicture(name, size, std::move(drawing));
}

}  // namespace

// The flag makes later calls return at once, so each name is registered a single time.
void RegisterSetupPictures() {
    static bool done = false;
    if (done) return;
    done = true;
    Register(QStringLiteral("mxset1back.bmp"), {639, 480}, ChooserBackground);
    // Each mode's highlight frame has its own size, listed in mode order; n counts from 1, hence
    // the n - 1 below.
    static const QSize frames[10] = {{127, 103}, {125, 100}, {125, 101}, {124, 100}, {121, 101},
                                     {124, 100}, {126, 101}, {124, 101}, {123, 101}, {124, 102}};
    for (int n = 1; n <= 10; ++n) {
        // The mode is captured by value, so each drawing keeps its own number after the loop has
        // moved on.
        Register(QStringLiteral("mxset1com%1.bmp").arg(n), {106, 84},
                 [n](QPainter& p, QSize s) { ModeIcon(p, s, n); });
        Register(QStringLiteral("mxset1i%1.bmp").arg(n), frames[n - 1], DrawChooserHighlight);
    }
    Register(QStringLiteral("mxset1aih1.bmp"), {96, 83}, TopicSetupMethod);
    Register(QStringLiteral("mxset1aih2.bmp"), {96, 167}, TopicColourType);
    Register(QStringLiteral("mxset1aih3.bmp"), {96, 167}, TopicScale);
    Register(QStringLiteral("mxset1aih4.bmp"), {96, 167}, TopicLineSide);
    Register(QStringLiteral("mxset1aih5.bmp"), {96, 167}, TopicGridFilter);
    Register(QStringLiteral("mxset1aih6.bmp"), {96, 84}, TopicDirection);
    Register(QStringLiteral("mxset1aih7.bmp"), {96, 84}, TopicAlgorithm);
    Register(QStringLiteral("mxset1aih8.bmp"), {96, 166}, TopicSpeed);
    Register(QStringLiteral("mxset1bih9.bmp"), {96, 125}, TopicMultiLine);
    Register(QStringLiteral("mxset1cih4.bmp"), {96, 167}, TopicCyclicStart);
    Register(QStringLiteral("mxset1cih8.bmp"), {96, 83}, TopicReversal);
    Register(QStringLiteral("mxset1fih4.bmp"), {96, 167}, TopicContourStart);
    Register(QStringLiteral("mxset1fih8.bmp"), {96, 83}, TopicContourMethod);
    Register(QStringLiteral("mxset1dih4.bmp"), {96, 124}, TopicBarType);
    Register(QStringLiteral("mxset1eih9.bmp"), {96, 83}, TopicDashedMethod);
    // A registered drawing takes a painter and a size, so the lambdas here and below supply the
    // third argument that lets two pages share one function.
    Register(QStringLiteral("mxset1gih4.bmp"), {96, 167}, [](QPainter& p, QSize s) { TopicScanDirection(p, s, false); });
    Register(QStringLiteral("mxset1hih4.bmp"), {96, 167}, [](QPainter& p, QSize s) { TopicScanDirection(p, s, true); });
    Register(QStringLiteral("mxset1iih4.bmp"), {96, 125}, [](QPainter& p, QSize s) { TopicPointAssign(p, s, false); });
    Register(QStringLiteral("mxset1iih5.bmp"), {96, 83}, TopicAutoIncrement);
    Register(QStringLiteral("mxset1jh3.bmp"), {96, 167}, TopicAngleUnits);
    Register(QStringLiteral("mxset1jh4.bmp"), {96, 125}, [](QPainter& p, QSize s) { TopicPointAssign(p, s, true); });
}

}  // namespace pq
