/*
 * Draws lines and simple shapes as widgets that can lie among other controls. A line keeps its
 * ends relative to its own widget, which SetEndPoints() fits around them, and converts them back
 * to window pixels when asked. A shape fills its whole widget, and its setters store a value and
 * ask for a repaint. Whether a shape lets the mouse through is worked out again when its children
 * or its mouse setting change.
 */
#include "platform/shapes.h"

#include "platform/control_geometry.h"

#include <QChildEvent>
#include <QPainter>

namespace pq {

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
    // The widget covers the whole box around the line, so without this a slanted line would block
    // clicks far from its ink.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QPoint LineControl::windowPoint(QPoint local) const { return ControlWindowPos(this) + local; }

void LineControl::SetEndPoints(int x1, int y1, int x2, int y2) {
    // Both ends null means none were set yet: the margin below keeps stored ends at (1, 1) or
    // beyond. The first call therefore always sizes the widget.
    if (!a_.isNull() || !b_.isNull())
        if (windowPoint(a_) == QPoint(x1, y1) && windowPoint(b_) == QPoint(x2, y2)) return;
    // Room for the pen around the ends. A line from (10, 20) to (50, 20) of width 1 gets a box at
    // (9, 19), 43 by 3 pixels, and the ends are stored as (1, 1) and (41, 1).
    const int margin = std::max(width_, 1);
    const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
                          .adjusted(-margin, -margin, margin, margin);
    a_ = QPoint(x1, y1) - box.topLeft();
    b_ = QPoint(x2, y2) - box.topLeft();
    SetControlBounds(this, box.left(), box.top(), box.width(), box.height());
    update();
}

void LineControl::SetLineColor(uint32_t rgb) {
    if (color_ == rgb) return;
    color_ = rgb;
    update();
}

void LineControl::SetBorderWidth(int width) {
    if (width_ == width) return;
    const QPoint a = windowPoint(a_), b = windowPoint(b_);
    width_ = width;
    SetEndPoints(a.x(), a.y(), b.x(), b.y());
}

void LineControl::paintEvent(QPaintEvent*) {
    if (width_ <= 0) return;
    QPainter painter(this);
    // Pen width 0 is Qt's cosmetic pen, one pixel wide under any transform. QColor::fromRgb
    // ignores the alpha byte, so a plain 0xRRGGBB value draws opaque.
    painter.setPen(QPen(QColor::fromRgb(color_), width_ == 1 ? 0 : width_));
    painter.drawLine(a_, b_);
}

ShapeControl::ShapeControl(ShapeKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setFocusPolicy(Qt::NoFocus);
    updateMouseTransparency();
}

void ShapeControl::SetFillColor(int rgb) {
    if (fill_ == rgb) return;
    fill_ = rgb;
    update();
}

void ShapeControl::SetBorderColors(uint32_t topLeft, uint32_t bottomRight) {
    if (topLeft_ == topLeft && bottomRight_ == bottomRight) return;
    topLeft_ = topLeft;
    bottomRight_ = bottomRight;
    update();
}

void ShapeControl::SetBorderWidth(int width) {
    // Compared after clamping, so a negative width counts as 0 and repeating it causes no repaint.
    if (border_ == std::max(width, 0)) return;
    border_ = std::max(width, 0);
    update();
}

void ShapeControl::SetCornerSize(int ovalWidth, int ovalHeight) {
    ovalWidth_ = ovalWidth;
    ovalHeight_ = ovalHeight;
    update();
}

void ShapeControl::SetTakesMouse(bool takes) {
    takesMouse_ = takes;
    updateMouseTransparency();
}

void ShapeControl::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (event->added() || event->removed()) updateMouseTransparency();
}

void ShapeControl::updateMouseTransparency() {
    // Qt's transparency also hides the children from the mouse, so a shape
    // that holds controls stays solid (and passes its own clicks up).
    const bool holdsControls = !findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    setAttribute(Qt::WA_TransparentForMouseEvents, !takesMouse_ && !holdsControls);
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    if (kind_ == ShapeKind::Rectangle) {
        if (fill_ >= 0) painter.fillRect(r, QColor::fromRgb(static_cast<QRgb>(fill_)));
        // Limits the border to the widget: a border of 6 on a 10 by 4 shape is drawn 4 thick.
        const int b = std::min({border_, r.width(), r.height()});
        if (b <= 0) return;
        const QColor br = QColor::fromRgb(bottomRight_), tl = QColor::fromRgb(topLeft_);
        painter.fillRect(QRect(0, r.height() - b, r.width(), b), br);
        painter.fillRect(QRect(r.width() - b, 0, b, r.height()), br);
        // Drawn after the bottom and right bands, so the top right and bottom left corners take
        // the top-left colour.
        painter.fillRect(QRect(0, 0, r.width(), b), tl);
        painter.fillRect(QRect(0, 0, b, r.height()), tl);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill_ >= 0 ? QBrush(QColor::fromRgb(static_cast<QRgb>(fill_))) : QBrush(Qt::NoBrush));
    painter.setPen(border_ > 0 ? QPen(QColor::fromRgb(topLeft_), border_) : QPen(Qt::NoPen));
    // A pen is centred on its outline, so the outline moves in by half the border to keep the
    // stroke inside: a border of 3 on 100 by 50 leaves 97 by 47.
    const qreal half = border_ / 2.0;
    const QRectF inner = QRectF(r).adjusted(half, half, -half, -half);
    if (kind_ == ShapeKind::Oval) painter.drawEllipse(inner);
    else painter.drawRoundedRect(inner, ovalWidth_ / 2.0, ovalHeight_ / 2.0);
}

}  // namespace pq
