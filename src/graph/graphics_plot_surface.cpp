#include "graph/graphics_plot_surface.h"

#include "platform/canvas.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pq {

namespace {

// One colour written straight into an image's 32-bit scan lines; a pixel
// outside the image is passed over.
class ScanLinePen {
public:
    ScanLinePen(QImage& image, uint32_t rgb)
        : word_(0xFF000000u | (rgb & 0xFFFFFFu)), width_(image.width()), height_(image.height()),
          bits_(image.bits()), stride_(image.bytesPerLine()) {}
    void Set(int x, int y) const {
        if (unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_))
            reinterpret_cast<uint32_t*>(bits_ + y * stride_)[x] = word_;
    }

private:
    uint32_t word_;
    int width_, height_;
    uchar* bits_;
    qsizetype stride_;
};

QRect Bounds(const QPoint* points, int count) {
    int x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x());
        x1 = std::max(x1, points[i].x());
        y0 = std::min(y0, points[i].y());
        y1 = std::max(y1, points[i].y());
    }
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

}  // namespace

void GraphicsPlotSurface::Pixels(const QPoint* points, int count, uint32_t rgb) {
    if (count <= 0) return;
    QImage* image = graphics_.Image();
    if (image == nullptr) {
        for (int i = 0; i < count; ++i) graphics_.SetPixel(points[i].x(), points[i].y(), rgb);
        return;
    }
    const ScanLinePen pen(*image, rgb);
    for (int i = 0; i < count; ++i) pen.Set(points[i].x(), points[i].y());
    graphics_.ImageChanged(Bounds(points, count));
}

void GraphicsPlotSurface::Discs(const QPoint* points, int count, int size, uint32_t rgb) {
    if (count <= 0 || size < 2) return;
    graphics_.ForeColor = rgb;
    const QRect area = Bounds(points, count).adjusted(-size, -size, size, size);
    QImage* image = graphics_.Image();
    if (image == nullptr) {
        graphics_.PaintBatch(area, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(rgb & 0xFFFFFFu));
            for (int i = 0; i < count; ++i)
                p.drawEllipse(QRect(points[i].x() - size + 1, points[i].y() - size + 1, 2 * size - 1, 2 * size - 1));
        });
        return;
    }
    // A disc of diameter 2 size - 1 around the pixel, the same on every side:
    // the pixels whose centres lie within size - 0.5 of the point's centre.
    const int r = size - 1;
    int half[2 * 9 + 1];
    const int reach = std::min(r, 9);
    for (int dy = -reach; dy <= reach; ++dy) {
        int h = 0;
        while ((h + 1) * (h + 1) + dy * dy <= size * size - size) ++h;
        half[dy + reach] = h;
    }
    const uint32_t word = 0xFF000000u | (rgb & 0xFFFFFFu);
    const int w = image->width(), height = image->height();
    for (int i = 0; i < count; ++i) {
        const int cx = points[i].x(), cy = points[i].y();
        for (int dy = -reach; dy <= reach; ++dy) {
            const int y = cy + dy;
            if (y < 0 || y >= height) continue;
            auto* line = reinterpret_cast<uint32_t*>(image->scanLine(y));
            const int x0 = std::max(cx - half[dy + reach], 0), x1 = std::min(cx + half[dy + reach], w - 1);
            for (int x = x0; x <= x1; ++x) line[x] = word;
        }
    }
    graphics_.ImageChanged(area);
}

void GraphicsPlotSurface::Lines(const QPoint* ends, int count, uint32_t rgb) {
    if (count < 1) return;
    graphics_.ForeColor = rgb;
    const QRect area = Bounds(ends, 2 * count);
    QImage* image = graphics_.Image();
    if (image == nullptr) {
        graphics_.PaintBatch(area.adjusted(-2, -2, 2, 2), [&](QPainter& p) {
            p.setPen(QPen(QColor::fromRgb(rgb & 0xFFFFFFu), 0));
            p.drawLines(ends, count);
        });
        return;
    }
    // Each segment straight into the scan lines (a painter takes about twice
    // as long over its many short lines): in every column from one end to
    // the other (every row, where the segment is steep) the pixel nearest
    // the line, a tie going to the larger coordinate; both ends drawn, and
    // the same pixels whichever end comes first.
    const ScanLinePen pen(*image, rgb);
    for (int k = 0; k < count; ++k) {
        QPoint a = ends[2 * k], b = ends[2 * k + 1];
        const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
        if (steep ? b.y() < a.y() : b.x() < a.x()) std::swap(a, b);
        const int major = steep ? b.y() - a.y() : b.x() - a.x();  // 0 or more
        const int minor = steep ? b.x() - a.x() : b.y() - a.y();  // at most major either way
        // Step j's offset across is floor((2 j minor + major) / (2 major)):
        // `across` and the remainder `rest` (0 to 2 major - 1) kept as j grows.
        int across = 0, rest = major;
        for (int j = 0; j <= major; ++j) {
            if (steep) pen.Set(a.x() + across, a.y() + j);
            else pen.Set(a.x() + j, a.y() + across);
            rest += 2 * minor;
            if (rest >= 2 * major) rest -= 2 * major, ++across;
            else if (rest < 0) rest += 2 * major, --across;
        }
    }
    graphics_.ImageChanged(area);
}

}  // namespace pq
