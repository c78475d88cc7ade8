/*
 * Draws shapes, text and pictures either into an image or through a caller's painter, and shows
 * the image form as a widget. Most drawing goes through paint(), which picks the route and, for an
 * image, reports the changed area afterwards. The canvas hands its Graphics the function that
 * supplies the image, so each call gets one of the widget's current size. A reported area
 * schedules a repaint, and the repaint stacks back colour, backdrop and drawing. A cleared drawing
 * can be set aside and shown in place of the new one while the screen is held.
 */
#include "platform/canvas.h"

#include "platform/events.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

QColor Rgb(uint32_t rgb) { return QColor::fromRgb(rgb & 0xFFFFFFu); }

// Blends a premultiplied ARGB pixel over an opaque 0xRRGGBB one.
uint32_t Over(QRgb top, uint32_t below) {
    // The top colour is already multiplied by its alpha, so it is added as it is and only the
    // lower one is scaled. Half-transparent red (alpha 128, red 128) over white gives red 128 +
    // 127 = 255 and green 0 + 127 = 127.
    const int a = qAlpha(top);
    auto channel = [&](int src, int dst) { return src + dst * (255 - a) / 255; };
    return static_cast<uint32_t>(channel(qRed(top), (below >> 16) & 0xFF) << 16 |
                                 channel(qGreen(top), (below >> 8) & 0xFF) << 8 | channel(qBlue(top), below & 0xFF));
}

}  // namespace

// ---- Graphics ----

Graphics::Graphics(std::function<QImage*()> target, std::function<void(const QRect&)> changed,
                   std::function<uint32_t(int, int)> shown)
    : target_(std::move(target)), changed_(std::move(changed)), shown_(std::move(shown)) {}

// Leaves target_ empty: a set painter_ is what marks a page in the other methods. A scale of zero
// or less falls back to 1.
Graphics::Graphics(QPainter* painter, QSize size, double scaleX, double scaleY)
    : painter_(painter), pageSize_(size), scaleX_(scaleX > 0 ? scaleX : 1), scaleY_(scaleY > 0 ? scaleY : 1) {}

QSize Graphics::size() const { return target_ ? target_()->size() : pageSize_; }

// The smaller scale, so that a pen is not too thick in the tighter direction.
double Graphics::lineScale() const { return std::min(scaleX_, scaleY_); }

double Graphics::PointUnits() const {
    if (painter_ == nullptr || painter_->device() == nullptr) return 1;
    // The device's dots per inch, through what the page's own units are
    // scaled by on their way to the device.
    const QTransform& t = painter_->worldTransform();
    // The length of the page's vertical unit on the device, which stays right when the page is
    // rotated. At 600 dots per inch and a scale of 2, a point is 600 / 72 / 2, about 4.17 units.
    const double deviceUnits = std::hypot(t.m21(), t.m22());
    return painter_->device()->logicalDpiY() / 72.0 / (deviceUnits > 0 ? deviceUnits : 1);
}

// A pen of 0 is the thinnest the device draws; on a scaled page that would
// be a hair no printer shows, so there a pen is at least one window pixel,
// or one point where pens are set in points.
qreal Graphics::penWidth() const {
    if (painter_ != nullptr && PensInPoints) return std::max(PenWidth, 1) * PointUnits();
    if (painter_ == nullptr || lineScale() == 1) return PenWidth <= 1 ? 0 : PenWidth;
    // With scales 4 and 3 a pen of 2 is 2 * 3 = 6 units wide.
    return std::max(PenWidth, 1) * lineScale();
}

QFont Graphics::font() const {
    // Rounding a tiny positive size must not reach 0, which asks for the default size. Zero and
    // negative sizes go on unscaled.
    const int size = TextSize > 0 ? std::max(1, static_cast<int>(std::lround(TextSize * PointUnits()))) : TextSize;
    QFont f = ProgramFont(TextFont, size, Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    return f;
}

// On a page the caller's painter is saved and restored, so the pen, brush and mode set by one call
// do not leak into the next. On an image a painter is made for each call, and with no image
// nothing is drawn or reported.
template <class F>
void Graphics::paint(const QRect& area, F&& draw) {
    if (painter_ != nullptr) {
        painter_->save();
        draw(*painter_);
        painter_->restore();
        return;
    }
    QImage* image = target_ ? target_() : nullptr;
    if (image == nullptr || image->isNull()) return;
    {
        // This painter ends with its block, before changed_ runs, so no painter is still active on
        // the image when the change is reported.
        QPainter p(image);
        draw(p);
    }
    if (changed_) changed_(area);
}

void Graphics::PaintBatch(const QRect& area, const std::function<void(QPainter&)>& draw) { paint(area, draw); }

QImage* Graphics::Image() const {
    QImage* image = target_ ? target_() : nullptr;
    return image != nullptr && !image->isNull() ? image : nullptr;
}

void Graphics::ImageChanged(const QRect& area) {
    if (changed_) changed_(area);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    // The stroke spreads to both sides of the line, so the area grows by the pen and one pixel
    // more. A pen of 3 on a line from (10, 10) to (20, 10) reports x 6 to 24 and y 6 to 14.
    const int m = PenWidth + 1;
    const QRect area = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
                           .adjusted(-m, -m, m, m);
    paint(area, [&](QPainter& p) {
        p.setPen(QPen(Rgb(ForeColor), penWidth()));
        p.drawLine(x1, y1, x2, y2);
    });
}

void Graphics::DrawRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    paint(QRect(x, y, width, height), [&](QPainter& p) {
        // The border is four filled strips and not a stroke, which would straddle the edge. This
        // keeps it wholly inside the rectangle at whatever pen width.
        const QColor c = Rgb(ForeColor);
        if (painter_ != nullptr && PensInPoints) {
            // Sides of the pen's width in points, inside the rectangle.
            const qreal bx = std::min<qreal>(penWidth(), width), by = std::min<qreal>(penWidth(), height);
            p.fillRect(QRectF(x, y, width, by), c);
            p.fillRect(QRectF(x, y + height - by, width, by), c);
            p.fillRect(QRectF(x, y, bx, height), c);
            p.fillRect(QRectF(x + width - bx, y, bx, height), c);
            return;
        }
        // The borders' widths: across (left, right) and down (top, bottom).
        const int b = std::max(PenWidth, 1);
        // Each direction has its own scale, at least one unit and at most the rectangle's side. A
        // pen of 1 at scales 4.4 and 3 gives sides 4 wide and 3 high; in a rectangle 2 wide the
        // sides are cut to 2 and fill it.
        const int bx = std::min(std::max(1, static_cast<int>(std::lround(b * scaleX_))), width);
        const int by = std::min(std::max(1, static_cast<int>(std::lround(b * scaleY_))), height);
        p.fillRect(QRect(x, y, width, by), c);
        p.fillRect(QRect(x, y + height - by, width, by), c);
        p.fillRect(QRect(x, y, bx, height), c);
        p.fillRect(QRect(x + width - bx, y, bx, height), c);
    });
}

void Graphics::FillRect(int x, int y, int width, int height) {
    paint(QRect(x, y, width, height), [&](QPainter& p) { p.fillRect(QRect(x, y, width, height), Rgb(ForeColor)); });
}

void Graphics::DrawOval(int x, int y, int width, int height) {
    paint(QRect(x, y, width, height), [&](QPainter& p) {
        p.setPen(QPen(Rgb(ForeColor), penWidth()));
        p.setBrush(Qt::NoBrush);
        // Qt strokes a thin outline one pixel past the right and bottom of its rectangle. Taking 1
        // off keeps a one-pixel outline of width 10 at x = 0 on pixels 0 to 9, inside the reported
        // area.
        p.drawEllipse(QRect(x, y, width - 1, height - 1));
    });
}

void Graphics::FillOval(int x, int y, int width, int height) {
    paint(QRect(x, y, width, height), [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(ForeColor));
        p.drawEllipse(QRect(x, y, width, height));
    });
}

void Graphics::DrawRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight) {
    paint(QRect(x, y, width, height), [&](QPainter& p) {
        p.setPen(QPen(Rgb(ForeColor), penWidth()));
        p.setBrush(Qt::NoBrush);
        // The oval sizes are full corner diameters and Qt takes radii, so 16 becomes 8.
        p.drawRoundedRect(QRect(x, y, width - 1, height - 1), ovalWidth / 2.0, ovalHeight / 2.0);
    });
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int ovalWidth, int ovalHeight) {
    paint(QRect(x, y, width, height), [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(ForeColor));
        p.drawRoundedRect(QRect(x, y, width, height), ovalWidth / 2.0, ovalHeight / 2.0);
    });
}

void Graphics::DrawString(const QString& text, int x, int y) {
    const QFont f = font();
    const QFontMetrics metrics(f);
    // y is the baseline, so the area starts one ascent higher. The advance is not the exact extent
    // of the ink, hence the 2 extra pixels.
    const QRect area(x, y - metrics.ascent(), metrics.horizontalAdvance(text) + 2, metrics.height());
    paint(area, [&](QPainter& p) {
        p.setFont(f);
        p.setPen(Rgb(ForeColor));
        p.drawText(x, y, text);
    });
}

int Graphics::StringWidth(const QString& text) const { return QFontMetrics(font()).horizontalAdvance(text); }
int Graphics::TextHeight() const { return QFontMetrics(font()).height(); }
int Graphics::TextAscent() const { return QFontMetrics(font()).ascent(); }

void Graphics::SetPixel(int x, int y, uint32_t rgb) {
    if (painter_ != nullptr) {
        // On a page a pixel is a block one window pixel large, with its
        // top-left corner at (x, y), as the window pixel's own area.
        if (scaleX_ == 1 && scaleY_ == 1) {
            painter_->save();
            painter_->setPen(QPen(Rgb(rgb), 0));
            painter_->drawPoint(x, y);
            painter_->restore();
            return;
        }
        const int w = std::max(1, static_cast<int>(std::lround(scaleX_)));
        const int h = std::max(1, static_cast<int>(std::lround(scaleY_)));
        painter_->fillRect(QRect(x, y, w, h), Rgb(rgb));
        return;
    }
    QImage* image = target_ ? target_() : nullptr;
    // The write below goes straight to memory, so a point outside the image has to be dropped
    // here.
    if (image == nullptr || !image->rect().contains(x, y)) return;
    // With full alpha the premultiplied and plain values are the same, so the colour needs no
    // conversion.
    reinterpret_cast<QRgb*>(image->scanLine(y))[x] = 0xFF000000u | (rgb & 0xFFFFFFu);
    if (changed_) changed_(QRect(x, y, 1, 1));
}

uint32_t Graphics::Pixel(int x, int y) const {
    // A canvas answers with its backdrop and back colour included; without such a function the
    // image is read as if it lay on white.
    if (shown_) return shown_(x, y);
    const QImage* image = target_ ? target_() : nullptr;
    if (image == nullptr || !image->rect().contains(x, y)) return 0;
    return Over(reinterpret_cast<const QRgb*>(image->constScanLine(y))[x], 0xFFFFFF);
}

void Graphics::DrawPicture(const Picture& picture, int x, int y) {
    if (picture.isNull()) return;
    paint(QRect(QPoint(x, y), picture.image().size()), [&](QPainter& p) { p.drawImage(x, y, picture.image()); });
}

void Graphics::DrawPicture(const Picture& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
    if (picture.isNull() || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    // Keep only the part of the source inside the picture, and the matching
    // part of the destination.
    const QRect source = QRect(sx, sy, sw, sh) & picture.image().rect();
    if (source.isEmpty()) return;
    // The stretch comes from the requested source size, not the clipped one, so clipping does not
    // change the scale. With sx = -5, sw = 10 and dw = 20 the factor is 2: the source starts at 0,
    // and the target at dx + 10.
    const double kx = static_cast<double>(dw) / sw, ky = static_cast<double>(dh) / sh;
    const QRectF target(dx + (source.x() - sx) * kx, dy + (source.y() - sy) * ky, source.width() * kx,
                        source.height() * ky);
    paint(target.toAlignedRect(), [&](QPainter& p) { p.drawImage(target, picture.image(), source); });
}

void Graphics::ClearRect(int x, int y, int width, int height) {
    paint(QRect(x, y, width, height), [&](QPainter& p) {
        if (painter_ != nullptr) {
            p.fillRect(QRect(x, y, width, height), Qt::white);
            return;
        }
        // In the default mode a transparent fill would change nothing; Source mode replaces the
        // pixels. A page has no layer beneath to reveal, so it is painted white instead.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(x, y, width, height), Qt::transparent);
    });
}

// ---- Canvas ----

Canvas::Canvas(QWidget* parent)
    : QWidget(parent),
      graphics_(
          [this] { return picture(); },
          [this](const QRect& area) {
              // Drawing done by the Paint handler must not ask for another repaint, or each
              // repaint would cause the next.
              if (!painting_) update(area);
          },
          [this](int x, int y) { return Pixel(x, y); }) {
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends moves only while a button is down.
    setMouseTracking(true);
}

void Canvas::SetBackdrop(PictureHandle picture) {
    if (backdrop_ == picture) return;
    backdrop_ = std::move(picture);
    update();
}

void Canvas::SetBackColor(int rgb) {
    if (backColor_ == rgb) return;
    backColor_ = rgb;
    update();
}

void Canvas::Refresh(bool erase) {
    if (erase) {
        // A second clear before the screen was updated keeps the drawing first set aside, since
        // that is the one still on show. What was drawn in between is discarded.
        if (keepsCleared_ && !clearedUnshown_) {
            // The drawing moves aside as it is (the next picture() is a
            // fresh transparent one): no copy is made.
            cleared_ = std::move(image_);
            image_ = QImage();
            clearedUnshown_ = true;
        }
        picture()->fill(Qt::transparent);
    }
    update();
}

void Canvas::SetKeepsClearedDrawing(bool keep) {
    keepsCleared_ = keep;
    if (!keep) {
        cleared_ = QImage();
        clearedUnshown_ = false;
    }
}

void Canvas::HoldScreen() { ++screenHolds_; }

void Canvas::ReleaseScreen() {
    // A release without a hold is ignored, so the count stays at zero or above. Only the end of
    // the outermost hold repaints, and only if a cleared drawing is still standing in.
    if (screenHolds_ > 0 && --screenHolds_ == 0 && clearedUnshown_) update();
}

uint32_t Canvas::Pixel(int x, int y) const {
    uint32_t below = backColor_ >= 0 ? static_cast<uint32_t>(backColor_) : 0xFFFFFFu;
    if (backdrop_ != nullptr && !backdrop_->isNull() && backdrop_->image().rect().contains(x, y)) {
        const QRgb b = backdrop_->image().pixel(x, y);
        // QImage::pixel returns a colour that is not premultiplied, while Over expects one that
        // is.
        below = Over(qPremultiply(b), below);
    }
    const QImage& drawn = *picture();
    if (!drawn.rect().contains(x, y)) return below;
    return Over(reinterpret_cast<const QRgb*>(drawn.constScanLine(y))[x], below);
}

void Canvas::paintEvent(QPaintEvent* event) {
    if (Paint) {
        painting_ = true;
        // The destructor resets the flag even when Paint throws; left set, it would stop later
        // drawing from scheduling repaints.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{painting_};
        Paint(graphics_);
    }
    QPainter painter(this);
    const QRect area = event->rect();
    if (backColor_ >= 0) painter.fillRect(area, Rgb(static_cast<uint32_t>(backColor_)));
    if (backdrop_ != nullptr && !backdrop_->isNull()) painter.drawImage(0, 0, backdrop_->image());
    // Returning here keeps the old drawing, so further repaints during the hold can show it too.
    if (screenHolds_ > 0 && clearedUnshown_) {
        painter.drawImage(area, cleared_, area);
        return;
    }
    // The new drawing is about to be shown, so the old one is dropped and the next erasing Refresh
    // may set one aside again.
    cleared_ = QImage();
    clearedUnshown_ = false;
    painter.drawImage(area, *picture(), area);
}

// Resizing is done on demand, so a pointer from here should not be kept across a size change.
// Growing adds transparent space; shrinking cuts off the rest for good.
QImage* Canvas::picture() const {
    if (image_.size() == size()) return &image_;
    // Keep what was drawn, as far as it still fits.
    QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
    resized.fill(Qt::transparent);
    if (!image_.isNull()) {
        QPainter p(&resized);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
    return &image_;
}

// A canvas keeps every press to itself: a press it does not take raises no
// drag or release events and goes to nothing else.
// A right-button press is the secondary press, as a press with Control held;
// the press's own event tells which it is.
void Canvas::mousePressEvent(QMouseEvent* event) {
    const SecondaryPress secondary(event->button(), event->modifiers());
    routePress(event->position().toPoint());
}
void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const SecondaryPress secondary(event->button(), event->modifiers());
    // Qt delivers the second press of a quick pair as a double click, and it is routed like any
    // other press.
    routePress(event->position().toPoint());
}
void Canvas::mouseMoveEvent(QMouseEvent* event) { routeMove(event->position().toPoint(), event->buttons()); }
void Canvas::mouseReleaseEvent(QMouseEvent* event) { routeRelease(event->position().toPoint()); }

}  // namespace pq
