/*
 * Paints the digitizer's pictures in code and hands them out by name. Each picture is a Drawing, a
 * callback that takes a painter and a size, and Entries pairs it with a name and that size.
 * RegisterDigitizerPictures passes the list once to the window picture registry, adding for each
 * masked icon a second picture that MaskOf derives from the same drawing. DigitizerPicture then
 * fetches a picture and clears the pixels that are to be see-through. Both lookup functions
 * register first, so their callers need no set-up call.
 */
#include "digitizer/formdig_pictures.h"

#include "digitizer/engine/setup_icon_table.h"
#include "platform/picture/window_pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <cmath>
#include <functional>

namespace pq {

namespace {

using Drawing = std::function<void(QPainter&, QSize)>;

const QColor kXAxis(0, 70, 200);
const QColor kYAxis(190, 20, 20);
const QColor kPolar(120, 40, 160);
const QColor kInk(20, 20, 20);
const QColor kSlot(226, 232, 236);

// Text on a see-through ground is drawn crisp, so that the mask fits it
// exactly; text on a filled box may be smooth.
QFont IconFont(int pixels, bool bold, bool crisp) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // The size is in pixels, not points, so a label takes the same room whatever the resolution of
    // the paint device.
    f.setPixelSize(pixels);
    f.setBold(bold);
    if (crisp) f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Leaves its font and pen set on the painter, so code that draws lines after a text has to set its
// own pen again.
void Text(QPainter& p, const QRect& box, const QString& text, const QColor& colour, int pixels, bool bold = true,
          bool crisp = false) {
    p.setFont(IconFont(pixels, bold, crisp));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// A filled triangle drawn pixel by pixel whose apex is exactly `tip`,
// pointing up, down, left or right, `length` pixels long.
enum class Dir { Up, Down, Left, Right };
// Step r paints a strip 2r + 1 pixels wide, r pixels behind the tip. Length 7 thus gives strips
// from 1 to 13 pixels wide, and length 0 paints nothing. Whole-pixel rectangles keep the edges
// hard, with no half-covered pixels around the shape.
void Spike(QPainter& p, QPoint tip, Dir dir, int length, const QColor& colour) {
    for (int r = 0; r < length; ++r) {
        switch (dir) {
        case Dir::Up: p.fillRect(tip.x() - r, tip.y() + r, 2 * r + 1, 1, colour); break;
        case Dir::Down: p.fillRect(tip.x() - r, tip.y() - r, 2 * r + 1, 1, colour); break;
        case Dir::Left: p.fillRect(tip.x() + r, tip.y() - r, 1, 2 * r + 1, colour); break;
        case Dir::Right: p.fillRect(tip.x() - r, tip.y() - r, 1, 2 * r + 1, colour); break;
        }
    }
}

// An arrow along a horizontal row: shaft from x1 to the head at x2.
void HorizontalArrow(QPainter& p, int x1, int x2, int y, int head, const QColor& colour) {
    const bool right = x2 > x1;
    // The shaft stops at the widest strip of the head, so it never blunts the tip. From x1 = 1 to
    // x2 = 36 with head 9 it covers columns 1 to 28, and the head covers 28 to 36.
    const int shaftEnd = right ? x2 - head + 1 : x2 + head - 1;
    // A QRect made from two points includes both of them but needs the smaller one first, hence
    // the min and max for arrows that point left.
    p.fillRect(QRect(QPoint(std::min(x1, shaftEnd), y - 1), QPoint(std::max(x1, shaftEnd), y)), colour);
    Spike(p, QPoint(x2, y), right ? Dir::Right : Dir::Left, head, colour);
    // The shaft is two rows thick, y - 1 and y, so the head is drawn once for each row to stay
    // centred on it.
    Spike(p, QPoint(x2, y - 1), right ? Dir::Right : Dir::Left, head, colour);
}

// The outline is drawn with the painter's current brush, so no brush may be set beforehand, or it
// would paint over the fill.
void LabelBox(QPainter& p, const QRect& box, const QColor& fill, const QString& text, int pixels = 9, bool bold = true) {
    p.fillRect(box, fill);
    p.setPen(kInk);
    // An outline with a one-pixel pen reaches one pixel beyond the rectangle's width and height;
    // the box is shrunk by one to keep the border inside it.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    Text(p, box.adjusted(1, 0, 0, 0), text, Qt::white, pixels, bold);
}

// ---- set-up icons (drawn on transparent ground; the mask follows the shape) ----

// Axis and polar icons: an arrow up to the tick at (15, 0) over a label.
Drawing PointerUp(const QString& label, QColor colour) {
    // The capture copies the label, although it came by reference, because the drawing is run
    // after this call has returned.
    return [=](QPainter& p, QSize) {
        // The parts join without a gap: the spike takes rows 0 to 6, the shaft rows 7 to 15, and
        // the label starts at row 16.
        Spike(p, {15, 0}, Dir::Up, 7, kInk);
        p.fillRect(14, 7, 3, 9, kInk);
        LabelBox(p, QRect(0, 16, 32, 15), colour, label);
    };
}

// Y axis icons: a label and an arrow right to the tick at (31, 15).
Drawing PointerRight(const QString& label, QColor colour) {
    return [=](QPainter& p, QSize) {
        LabelBox(p, QRect(0, 0, 25, 13), colour, label, 9, false);
        p.fillRect(0, 14, 25, 3, kInk);
        // Seven strips back from column 31 end at column 25, just past the shaft and the label,
        // which both end at column 24.
        Spike(p, {31, 15}, Dir::Right, 7, kInk);
    };
}

// Colour sample icons: a pipette whose point is the bottom-left pixel (0, 27).
Drawing Pipette(QColor bulb, bool grid) {
    return [=](QPainter& p, QSize) {
        // The whole pipette lies on the diagonal x + y = 27: a one-pixel point up to (6, 21), then
        // 3 x 3 blocks centred on the diagonal, then a light streak along the middle.
        for (int i = 0; i <= 6; ++i) p.fillRect(i, 27 - i, 1, 1, kInk);
        for (int i = 7; i <= 17; ++i) p.fillRect(i - 1, 27 - i - 1, 3, 3, i < 9 ? kInk : QColor(160, 170, 180));
        for (int i = 10; i <= 16; ++i) p.fillRect(i, 27 - i, 1, 1, QColor(235, 240, 245));
        p.setPen(kInk);
        p.setBrush(bulb);
        // Drawn after the shaft so that the bulb covers its upper end.
        p.drawEllipse(QRect(17, 1, 10, 10));
        if (grid) {
            p.setPen(QColor(40, 40, 40));
            p.drawLine(19, 6, 25, 6);
            p.drawLine(22, 3, 22, 9);
        }
    };
}

// Begin and end: a flag whose pole stands on (1, 27).
Drawing Flag(const QString& label, QColor colour) {
    return [=](QPainter& p, QSize) {
        p.fillRect(1, 1, 2, 25, kInk);
        // The pole is two pixels wide down to row 25; the last two rows keep column 1 only, so the
        // foot marks a single column.
        p.fillRect(1, 26, 1, 2, kInk);
        LabelBox(p, QRect(3, 1, 35, 14), colour, label);
    };
}

// Pause bar: a bar with a notch pointing left at (0, 13).
void PauseBar(QPainter& p, QSize) {
    p.fillRect(3, 0, 6, 28, kInk);
    p.fillRect(4, 1, 4, 26, QColor(250, 210, 0));
    for (int y = 3; y < 26; y += 6) p.fillRect(4, y, 4, 3, kInk);
    // Three strips fill columns 0 to 2, right up to the bar, which starts at column 3.
    Spike(p, {0, 13}, Dir::Left, 3, kInk);
}

// Raster corners: an "L" bracket with its corner on the marked point.
void LowerLeftCorner(QPainter& p, QSize) {
    const QColor c(0, 120, 60);
    p.fillRect(8, 0, 2, 20, c);
    p.fillRect(8, 18, 20, 2, c);
    // There is no filled box behind these letters, so they are drawn crisp.
    Text(p, QRect(11, 1, 17, 16), QStringLiteral("LC"), c, 9, true, true);
}

void UpperRightCorner(QPainter& p, QSize) {
    const QColor c(0, 120, 60);
    p.fillRect(18, 8, 2, 20, c);
    p.fillRect(0, 8, 20, 2, c);
    Text(p, QRect(0, 11, 17, 16), QStringLiteral("RC"), c, 9, true, true);
}

// Limits and flat spots: a bar with a spike on (13, 0) or (13, 7).
Drawing LimitBar(bool tipUp, QColor colour) {
    return [=](QPainter& p, QSize) {
        if (tipUp) {
            // Spike and bar take four rows each and fill the icon's height of 8. With the tip up
            // the spike has rows 0 to 3; otherwise it has rows 4 to 7, with its tip on row 7.
            Spike(p, {13, 0}, Dir::Up, 4, kInk);
            p.fillRect(0, 4, 28, 4, kInk);
            p.fillRect(1, 5, 26, 2, colour);
        } else {
            p.fillRect(0, 0, 28, 4, kInk);
            p.fillRect(1, 1, 26, 2, colour);
            Spike(p, {13, 7}, Dir::Down, 4, kInk);
        }
    };
}

// The tutorial marker: an arrow pointing down and left at (2, 31).
void DemoMarker(QPainter& p, QSize) {
    const QColor c(230, 90, 0);
    for (int y = 22; y <= 31; ++y) p.fillRect(2, y, y - 21, 1, kInk);
    // The orange lies inside the ink triangle and leaves a one-pixel edge: row 30 has ink in
    // columns 2 to 10 and orange in columns 3 to 9. Row 23 has width 0 and stays all ink.
    for (int y = 23; y <= 30; ++y) p.fillRect(3, y, y - 23, 1, c);
    for (int i = 0; i <= 17; ++i) {
        p.fillRect(6 + i / 2 - 1, 26 - i * 3 / 2 - 1, 4, 3, kInk);
    }
    // A second pass, because neighbouring ink blocks overlap; drawn in one loop, the next ink
    // block would cover part of the orange just painted.
    for (int i = 0; i <= 17; ++i) p.fillRect(6 + i / 2, 26 - i * 3 / 2, 2, 1, c);
}

// ---- palette twins, arrows and holders (opaque) ----

void Slot(QPainter& p, QSize s) {
    p.fillRect(QRect(QPoint(0, 0), s), kSlot);
    p.setPen(QColor(120, 130, 140));
    p.drawLine(0, 0, s.width() - 1, 0);
    p.drawLine(0, 0, 0, s.height() - 1);
    p.setPen(Qt::white);
    // Dark lines at the top and left with white ones at the bottom and right make the field look
    // sunken. The white lines start at 1 to leave the dark corner pixels alone.
    p.drawLine(1, s.height() - 1, s.width() - 1, s.height() - 1);
    p.drawLine(s.width() - 1, 1, s.width() - 1, s.height() - 1);
}

// The followed side of a line and the direction: a grey data line with an
// arrow above (upper surface) or below it (lower surface), or on it (mid-line).
enum class Side { Upper, Lower, Middle, Ticks };
Drawing FollowArrow(Side side, bool leftToRight) {
    return [=](QPainter& p, QSize s) {
        const int w = s.width(), h = s.height();
        // The line moves away from the arrow's side to make room. At 38 x 38 the upper case puts
        // the line at row 25 and the arrow at 25 - 12 = row 13.
        const int lineY = side == Side::Upper ? h * 2 / 3 : side == Side::Lower ? h / 3 : h / 2;
        const int lineH = std::max(2, h / 10);
        p.fillRect(0, lineY - lineH / 2, w, lineH, QColor(110, 110, 110));
        // The step is w / 4, so the width must be at least 4 or the loop would not advance. A
        // width of 38 gives ticks at columns 4, 13, 22 and 31.
        if (side == Side::Ticks)
            for (int x = w / 8; x < w; x += w / 4) p.fillRect(x, lineY - h / 6, 1, h / 3, kInk);
        const int arrowY = side == Side::Upper ? lineY - h / 3 : side == Side::Lower ? lineY + h / 3 : lineY;
        const int head = std::max(4, h / 4);
        const int x1 = leftToRight ? 1 : w - 2, x2 = leftToRight ? w - 2 : 1;
        // For the middle and tick cases the arrow is raised by a fifth of the height, so that the
        // line and its ticks still show below it.
        HorizontalArrow(p, x1, x2, arrowY + (side == Side::Middle || side == Side::Ticks ? -h / 5 : 0), head,
                        QColor(200, 0, 0));
    };
}

// Mode pictures: a small framed pictogram of each scan mode.
void ModeFrame(QPainter& p, QSize s) {
    p.fillRect(QRect(QPoint(0, 0), s), QColor(250, 250, 245));
    p.setPen(QColor(90, 90, 90));
    p.drawRect(0, 0, s.width() - 1, s.height() - 1);
}

void Axes(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.drawLine(8, 5, 8, 39);
    p.drawLine(8, 39, 54, 39);
}

// Runs from x = 10 to 54, the right end of the axis, in 40 steps. The last term lifts the curve by
// 8 pixels along the way, and the phase shifts the wave so that two curves can share one picture.
QPainterPath Curve(double phase, double amplitude) {
    QPainterPath path;
    for (int i = 0; i <= 40; ++i) {
        const double x = 10 + i * 1.1;
        const double y = 22 - amplitude * std::sin(i / 40.0 * 5.5 + phase) - i * 0.2;
        if (i == 0) path.moveTo(x, y);
        else path.lineTo(x, y);
    }
    return path;
}

Drawing ModePicture(int mode) {
    return [mode](QPainter& p, QSize s) {
        ModeFrame(p, s);
        // Switched on after the frame is drawn, which keeps the frame's one-pixel border sharp.
        // These pictures have no mask, so soft edges do no harm.
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blue(0, 60, 200), red(200, 0, 0);
        switch (mode) {
        case 1:
            Axes(p);
            p.strokePath(Curve(0, 9), QPen(blue, 2));
            break;
        case 2:
            Axes(p);
            p.strokePath(Curve(0, 9), QPen(blue, 2));
            p.strokePath(Curve(2.4, 8), QPen(red, 2));
            break;
        case 3:
            Axes(p);
            p.setPen(QPen(blue, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(16, 10, 32, 22));
            HorizontalArrow(p, 30, 36, 10, 3, red);
            break;
        case 4:
            Axes(p);
            // The remainder gives uneven bar heights that are the same on every run: 6, 17, 28,
            // 13, 24 and 9. Taking the height off 38 lines all bars up at the bottom.
            for (int i = 0; i < 6; ++i) p.fillRect(13 + i * 7, 38 - (i * 37 % 26 + 6), 3, i * 37 % 26 + 6, blue);
            break;
        case 5:
            Axes(p);
            p.strokePath(Curve(0, 9), QPen(blue, 2, Qt::DashLine));
            break;
        case 6:
            p.setPen(QPen(blue, 1.5));
            p.setBrush(Qt::NoBrush);
            for (int r = 4; r <= 16; r += 4) p.drawEllipse(QPointF(29.5, 23), r * 1.5, r);
            break;
        case 7: {
            QPainterPath star;
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart, starting straight up because y grows downwards;
                // even corners lie on radius 18, odd ones on 8.
                const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? 18 : 8;
                const QPointF q(29.5 + r * std::cos(a), 24 + r * std::sin(a));
                if (i == 0) star.moveTo(q);
                else star.lineTo(q);
            }
            star.closeSubpath();
            p.strokePath(star, QPen(blue, 2));
            break;
        }
        case 8: {
            Axes(p);
            const QPoint points[] = {{14, 32}, {20, 27}, {25, 30}, {30, 21}, {36, 19}, {41, 14}, {47, 12}, {33, 26}};
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            for (QPoint q : points) p.drawRect(q.x() - 2, q.y() - 2, 4, 4);
            break;
        }
        case 9:
            Axes(p);
            p.setPen(QPen(red, 1));
            p.drawLine(31, 8, 31, 34);
            p.drawLine(18, 21, 44, 21);
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            for (QPoint q : {QPoint(15, 33), QPoint(24, 28), QPoint(40, 15), QPoint(48, 11)}) p.drawEllipse(q, 2, 2);
            break;
        case 10:
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(29.5, 23), 18, 18);
            p.drawEllipse(QPointF(29.5, 23), 10, 10);
            // Each line is a full diameter, so four of them, 45 degrees apart, make eight spokes.
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 4;
                p.drawLine(QPointF(29.5 - 18 * std::cos(a), 23 - 18 * std::sin(a)),
                           QPointF(29.5 + 18 * std::cos(a), 23 + 18 * std::sin(a)));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(red);
            p.drawEllipse(QPointF(40, 15), 2.5, 2.5);
            break;
        }
    };
}

// The Erase button: off shows an eraser and "Erase"; on shows "Stop Erase".
Drawing ErasePicture(bool on) {
    return [on](QPainter& p, QSize s) {
        p.fillRect(QRect(QPoint(0, 0), s), on ? QColor(200, 30, 30) : QColor(240, 240, 240));
        QPolygon eraser({QPoint(3, 19), QPoint(11, 7), QPoint(19, 7), QPoint(11, 19)});
        p.setPen(kInk);
        p.setBrush(on ? Qt::white : QColor(240, 150, 170));
        p.drawPolygon(eraser);
        p.setBrush(on ? QColor(255, 210, 210) : QColor(120, 140, 220));
        // Covers the upper half of the eraser: (7, 13) and (15, 13) are the midpoints of its
        // slanted sides.
        p.drawPolygon(QPolygon({QPoint(11, 7), QPoint(19, 7), QPoint(15, 13), QPoint(7, 13)}));
        if (on) {
            Text(p, QRect(18, 2, 32, 12), QStringLiteral("Stop"), Qt::white, 10);
            Text(p, QRect(18, 14, 32, 12), QStringLiteral("Erase"), Qt::white, 9);
        } else {
            Text(p, QRect(19, 0, 31, 29), QStringLiteral("Erase"), kInk, 9);
        }
    };
}

// The line-side divider: a red and white stripe.
void DividerStripe(QPainter& p, QSize s) {
    // Only the red is painted, 6 pixels out of every 12; the gaps show the picture's ground.
    for (int x = 0; x < s.width(); x += 12) p.fillRect(x, 0, 6, s.height(), QColor(220, 0, 0));
}

// Show Me!: white is drawn transparent on the button.
void ShowMe(QPainter& p, QSize s) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 0), 1));
    p.setBrush(QColor(255, 245, 170));
    // The half-pixel offsets centre the one-pixel pen on whole pixels, so the straight sides stay
    // sharp and only the corners are smoothed.
    p.drawRoundedRect(QRectF(2.5, 2.5, s.width() - 5, s.height() - 5), 6, 6);
    p.setRenderHint(QPainter::Antialiasing, false);
    Text(p, QRect(3, 4, s.width() - 6, 14), QStringLiteral("Show"), QColor(0, 90, 0), 11);
    Text(p, QRect(3, 17, s.width() - 6, 14), QStringLiteral("Me!"), QColor(0, 90, 0), 11);
}

}  // namespace

// The slide pad: each of the eight click regions is one button showing its
// arrow, ten-pixel steps on the outer ring, one-pixel steps inside.
void DrawSlidePad(QPainter& p, QSize) {
    for (const SlideRegion& region : SlidePadRegions()) {
        const QRect r = region.area;
        // A step is expected to run along one axis only, so the sum of both parts is its length.
        const bool big = std::abs(region.step.x()) + std::abs(region.step.y()) == 10;
        p.fillRect(r, big ? QColor(40, 70, 160) : QColor(60, 150, 80));
        p.setPen(kInk);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const bool vertical = region.step.x() == 0;
        const Dir dir = region.step.y() < 0   ? Dir::Up
                        : region.step.y() > 0 ? Dir::Down
                        : region.step.x() < 0 ? Dir::Left
                                              : Dir::Right;
        const int sign = dir == Dir::Up || dir == Dir::Left ? -1 : 1;
        const int head = big ? 7 : 5;
        // Big steps: two chevrons beside "10" (below it for left and right).
        QPoint c = r.center();
        // Moves the arrows off the centre to leave room for the "10": to the left for vertical
        // steps, upwards for horizontal ones.
        if (big) c += vertical ? QPoint(-8, 0) : QPoint(0, -6);
        const int chevrons = big ? 2 : 1;
        for (int k = 0; k < chevrons; ++k) {
            // Distance of the tip from the centre, in the arrow's direction. A big step has head
            // 7, so its tips are at 4 + 4 = 8 and 4 - 8 + 4 = 0, which leaves one free pixel
            // between the two triangles. A small step has head 5 and one tip at 3.
            const int along = sign * (head / 2 + 1 - k * (head + 1) + (chevrons - 1) * (head + 1) / 2);
            const QPoint tip = vertical ? QPoint(c.x(), c.y() + along) : QPoint(c.x() + along, c.y());
            Spike(p, tip, dir, head, Qt::white);
        }
        if (big) {
            const QRect label = vertical ? QRect(r.center().x() + 1, r.top(), r.right() - r.center().x() - 2, r.height())
                                         : QRect(r.left(), r.bottom() - 13, r.width(), 12);
            Text(p, label, QStringLiteral("10"), Qt::white, 9);
        }
    }
}

namespace {

// ---- registration ----

struct Entry {
    QString name;
    QSize size;
    Drawing draw;
    // True when a mask picture is registered as well and DigitizerPicture cuts the icon out with
    // it.
    bool masked = false;
};

QList<Entry> Entries() {
    QList<Entry> list;
    auto icon = [&](const QString& name, QSize size, Drawing d) { list.append({name, size, std::move(d), true}); };
    auto plain = [&](const QString& name, QSize size, Drawing d) { list.append({name, size, std::move(d), false}); };

    icon("mxdigix1.bmp", {32, 32}, PointerUp("Xmin", kXAxis));
    icon("mxdigix2.bmp", {32, 32}, PointerUp("Xmax", kXAxis));
    icon("mxdigiy1.bmp", {32, 32}, PointerRight("Ymin", kYAxis));
    icon("mxdigiy2.bmp", {32, 32}, PointerRight("Ymax", kYAxis));
    icon("mxdigip1.bmp", {32, 32}, PointerUp("P1", kPolar));
    icon("mxdigip2.bmp", {32, 32}, PointerUp("P2", kPolar));
    icon("mxdigip3.bmp", {32, 32}, PointerUp("P3", kPolar));
    icon("mxdigicol1.bmp", {28, 28}, Pipette(QColor(220, 0, 0), false));
    icon("mxdigicol2.bmp", {28, 28}, Pipette(QColor(200, 0, 200), false));
    icon("mxdigicol3.bmp", {28, 28}, Pipette(QColor(150, 150, 150), true));
    icon("mxdigiend.bmp", {38, 28}, Flag("END", QColor(200, 0, 0)));
    icon("mxdigibeg.bmp", {38, 28}, Flag("BEG", QColor(0, 140, 0)));
    icon("mxdigipb.bmp", {9, 28}, PauseBar);
    icon("mxdigilc.bmp", {28, 28}, LowerLeftCorner);
    icon("mxdigirc.bmp", {28, 28}, UpperRightCorner);
    icon("mxdigill.bmp", {28, 8}, LimitBar(true, QColor(0, 90, 230)));
    icon("mxdigiul.bmp", {28, 8}, LimitBar(false, QColor(230, 30, 30)));
    icon("mxdigifl.bmp", {28, 8}, LimitBar(false, QColor(0, 170, 0)));
    icon("mxdigigr.bmp", {28, 8}, LimitBar(false, QColor(150, 150, 150)));
    icon("mxdigidem.bmp", {21, 32}, DemoMarker);
    // Paired with i % 2 below: pictures 1 and 2 have the arrow above the line, 3 and 4 below it,
    // and the odd numbers point right.
    const Side sides[] = {Side::Upper, Side::Upper, Side::Lower, Side::Lower};
    for (int i = 0; i < 4; ++i)
        icon(QStringLiteral("mxdigiar%1.bmp").arg(i + 1), {21, 20}, FollowArrow(sides[i], i % 2 == 0));

    for (const SetupIconEntry& entry : SetupIcons()) {
        // The size follows from the entry's rest offset, except that code "PB" is tested first and
        // wins. The sizes fit an icon with that margin on both sides: 28 x 8 with (5, 4) gives 38
        // x 16, and 32 x 32 with (6, 6) gives 44 x 44.
        const bool big = entry.rest == QPoint(6, 6);
        const QSize size = entry.code == "PB"          ? QSize(19, 38)
                           : entry.rest == QPoint(5, 4) ? QSize(38, 16)
                                                       : big ? QSize(44, 44) : QSize(38, 38);
        plain(entry.twinPicture, size, Slot);
    }
    const Side bigSides[] = {Side::Upper, Side::Upper, Side::Lower, Side::Lower,
                             Side::Middle, Side::Middle, Side::Ticks, Side::Ticks};
    for (int i = 0; i < 8; ++i)
        plain(QStringLiteral("mxdigiar%1a.bmp").arg(i + 1), {38, 38}, FollowArrow(bigSides[i], i % 2 == 0));
    for (int mode = 1; mode <= 10; ++mode)
        plain(QStringLiteral("mxdigimode%1.bmp").arg(mode), {59, 46}, ModePicture(mode));
    plain("mxdigierase1.bmp", {50, 29}, ErasePicture(false));
    plain("mxdigierase2.bmp", {50, 29}, ErasePicture(true));
    plain("mxdigiline.bmp", {720, 2}, DividerStripe);
    plain("mxdigc9.bmp", {58, 36}, ShowMe);
    plain("mxdigiars.bmp", {141, 145}, DrawSlidePad);
    return list;
}

// The icon's shape: black where the drawing puts any ink, white elsewhere.
Drawing MaskOf(const Drawing& draw, QSize size) {
    // Holds its own copy of the drawing, since the list it comes from is gone once registration
    // ends. It paints the black pixels only and relies on a white ground for the rest.
    return [draw, size](QPainter& p, QSize) {
        QImage shape(size, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixels of the image are read.
            QPainter q(&shape);
            draw(q, size);
        }
        for (int y = 0; y < size.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                if (qAlpha(row[x]) != 0) p.fillRect(x, y, 1, 1, Qt::black);
        }
    };
}

// Holds the names of the icons, not of their masks, so a mask asked for by name is handed out
// unchanged.
QSet<QString>& MaskedNames() {
    static QSet<QString> names;
    return names;
}

QStringList& RegisteredNames() {
    static QStringList names;
    return names;
}

}  // namespace

QString MaskPictureName(const QString& name) {
    // Only the last dot counts, so "a.b.bmp" becomes "a.b-m.bmp"; a name without a dot gets the
    // "-m" at its end.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name + QStringLiteral("-m") : name.left(dot) + QStringLiteral("-m") + name.mid(dot);
}

void RegisterDigitizerPictures() {
    static bool done = false;
    if (done) return;
    // Set before the loop, so that a call arriving while the loop runs returns at once and nothing
    // is registered twice.
    done = true;
    for (const Entry& e : Entries()) {
        RegisterWindowPicture(e.name, e.size, e.draw);
        RegisteredNames().append(e.name);
        if (!e.masked) continue;
        RegisterWindowPicture(MaskPictureName(e.name), e.size, MaskOf(e.draw, e.size));
        RegisteredNames().append(MaskPictureName(e.name));
        MaskedNames().insert(e.name);
    }
}

QStringList DigitizerPictureNames() {
    RegisterDigitizerPictures();
    return RegisteredNames();
}

PictureHandle DigitizerPicture(const QString& name) {
    RegisterDigitizerPictures();
    // Keeps the pictures altered below for the life of the program. Neither this table nor the
    // registration flag is locked, so calls have to come from one thread at a time.
    static QHash<QString, PictureHandle> made;
    if (const auto found = made.constFind(name); found != made.cend()) return *found;
    const bool masked = MaskedNames().contains(name);
    const bool whiteClear = name == QLatin1String("mxdigc9.bmp");
    if (!masked && !whiteClear) return WindowPicture(name);

    // A converted copy with an alpha channel; the registry's own picture stays as it is.
    QImage image = WindowPicture(name)->image().convertToFormat(QImage::Format_ARGB32);
    // Stays null for the picture cleared by its white, and the loop reads it only when masked is
    // true. Icon and mask are registered with the same size, so the same x and y fit both.
    const PictureHandle mask = masked ? WindowPicture(MaskPictureName(name)) : nullptr;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // In a mask 0 is the black shape to keep, and anything else is cleared. The white test
            // ignores the alpha byte and takes pure white only, so the pale yellow of the Show Me!
            // box stays.
            const bool clear = masked ? mask->rgb(x, y) != 0 : (row[x] & 0xFFFFFFu) == 0xFFFFFFu;
            if (clear) row[x] = 0;
        }
    }
    PictureHandle picture = std::make_shared<const Picture>(std::move(image), 24, name);
    made.insert(name, picture);
    return picture;
}

}  // namespace pq
