/*
 * Converts positions between the canvas, the window and the printed page. A PageScale is made by
 * Of and may then be pressed once its scales are set; horizontal places and widths follow the
 * press, vertical ones do not.
 */
#include "graph/engine/view_marks.h"

#include "graph/engine/plot_transform.h"

namespace pq {

TickLine CursorTick(float xp, float yp, int32_t canvasLeft, int32_t canvasTop, int32_t canvasHeight) {
    TickLine t;
    t.x1 = t.x2 = DrawCoord(double(canvasLeft) + double(xp));
    t.y1 = DrawCoord(double(canvasTop) + double(yp));
    t.y2 = DrawCoord(double(canvasTop) + double(yp) - double(canvasHeight) / 30.0);
    return t;
}

QPoint ClickWaitPosition(int32_t x, int32_t y, int32_t width, int32_t height, int32_t gx1, int32_t gy1) {
    // With width 200 and gx1 20, x 21 gives 0 and x 181 gives 200.
    const double tx = (double(x) - 1 - gx1) / (double(width) - 2.0 * gx1) * width;
    const double ty = (double(y) - 1 - gy1) / (double(height) - 2.0 * gy1) * height;
    return QPoint(DrawCoord(tx), DrawCoord(ty));
}

PageScale PageScale::Of(int32_t pageWidth, int32_t pageHeight, int32_t windowWidth, int32_t windowHeight) {
    PageScale s;
    s.sx = float(double(pageWidth) / double(windowWidth));
    s.sy = float(double(pageHeight) / double(windowHeight));
    return s;
}

void PageScale::PressLeftEdge(double windowLeft, double windowRight, int32_t pageLeft) {
    const double left = double(sx) * windowLeft, right = double(sx) * windowRight;
    // The scale stays as it was unless pageLeft lies strictly between the two scaled edges, which
    // also keeps the divisor below above 0.
    if (!(right > left) || !(double(pageLeft) > left) || !(double(pageLeft) < right)) return;
    pressRight = right;
    // Scaled edges 0 and 100 with pageLeft 20 give 0.8, so a scaled 50 moves to 100 - 50 * 0.8 =
    // 60.
    press = (right - double(pageLeft)) / (right - left);
}

int32_t PageScale::X(double windowX) const {
    double x = double(sx) * windowX;
    if (press != 1 && x < pressRight) x = pressRight - (pressRight - x) * press;
    return DrawCoord(x);
}
int32_t PageScale::Y(double windowY) const { return DrawCoord(double(sy) * windowY); }
int32_t PageScale::Width(double windowWidth) const { return DrawCoord(double(sx) * windowWidth * press); }

QRect PageScale::DiscBox(double x, double y, int32_t n) const {
    return QRect(X(x - n + 1), Y(y - n + 1), Width(2.0 * n - 1), Y(2.0 * n - 1));
}

}  // namespace pq
