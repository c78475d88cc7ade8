#include "platform/picture/over_white_upright.h"

#include "platform/picture/qt_reading.h"

#include <QTransform>

#include <new>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace pq::decode {

namespace {

// A premultiplied colour over white: each channel c + 255 - a (which is
// the straight rule's rounded value when c is c' * a / 255 rounded).
inline QRgb PremultipliedOverWhite(QRgb c) {
    const uint32_t clear = 255 - (c >> 24);
    const auto channel = [clear](uint32_t v) { return std::min<uint32_t>(v + clear, 255); };
    return 0xFF000000u | channel((c >> 16) & 0xFFu) << 16 | channel((c >> 8) & 0xFFu) << 8 | channel(c & 0xFFu);
}

template <class Blend>
void BlendRows(QImage& image, Blend blend) {
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = blend(row[x]);
    }
}

// 32-bit pixels mirrored where they lie: left to right, top to bottom, or both.
void MirrorInPlace(QImage& image, bool across, bool down) {
    const int width = image.width(), height = image.height();
    const auto row = [&](int y) { return reinterpret_cast<uint32_t*>(image.scanLine(y)); };
    if (down) {
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            uint32_t* a = row(top);
            uint32_t* b = row(bottom);
            if (across) {
                std::reverse(a, a + width);
                std::reverse(b, b + width);
            }
            std::swap_ranges(a, a + width, b);
        }
        if (across && height % 2 == 1) std::reverse(row(height / 2), row(height / 2) + width);
    } else if (across) {
        for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
    }
}

void Mirror(QImage& image, bool across, bool down) {
    if (!across && !down) return;
    if (image.depth() == 32) {
        MirrorInPlace(image, across, down);
    } else {
        image = std::move(image).mirrored(across, down);
    }
}

// `image` in 32-bit pixels, with or without alpha as it has it, so that
// white can be written into its rows a pixel at a time.
void ToThirtyTwoBits(QImage& image) {
    if (image.depth() != 32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
}

}  // namespace

namespace {

// Each row of the place of `written` in the order its rows are stored, as
// `row(y, given)`: its `y`-th row from the place's top, and how many of its
// pixels, from its left, its data gives (all of them where `written` tells
// no count).
template <class Row>
void ForEachStoredRow(const WrittenPart& written, Row row) {
    const qint64 width = written.place.width(), height = written.place.height();
    qint64 stored = 0;
    const auto next = [&](qint64 y) {
        row(int(y), written.pixels < 0 ? width : std::clamp<qint64>(written.pixels - stored++ * width, 0, width));
    };
    if (written.order == RowOrder::Interlaced) {
        static constexpr int kPasses[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};  // first row, step
        for (const auto& [first, step] : kPasses)
            for (qint64 y = first; y < height; y += step) next(y);
    } else {
        for (qint64 y = 0; y < height; ++y) next(written.order == RowOrder::FromTop ? y : height - 1 - y);
    }
}

}  // namespace

void WhitenUnwritten(QImage& image, const WrittenPart& written) {
    const QRect place = written.place;
    const QRect shown = place & image.rect();
    const qint64 width = place.width(), height = place.height();
    const bool inside = written.pixels >= 0 && !shown.isEmpty() && written.pixels < width * height;
    const bool around = written.around && shown != image.rect();
    if (image.isNull() || (!inside && !around)) return;
    ToThirtyTwoBits(image);
    const uint32_t white = image.hasAlphaChannel() ? 0x00FFFFFFu : 0xFFFFFFFFu;
    const auto line = [&](int y) { return reinterpret_cast<uint32_t*>(image.scanLine(y)); };
    if (around) {
        const int all = image.width();
        for (int y = 0; y < image.height(); ++y) {
            if (shown.isEmpty() || y < shown.top() || y > shown.bottom()) {
                std::fill(line(y), line(y) + all, white);
                continue;
            }
            std::fill(line(y), line(y) + shown.left(), white);
            std::fill(line(y) + shown.right() + 1, line(y) + all, white);
        }
    }
    if (!inside) return;
    // Each row of the place white from the first pixel its data does not reach.
    ForEachStoredRow(written, [&](int y, qint64 given) {
        const int row = place.top() + y;
        if (given >= width || row < shown.top() || row > shown.bottom()) return;
        const int left = int(std::max<qint64>(shown.left(), place.left() + given));
        if (left <= shown.right()) std::fill(line(row) + left, line(row) + shown.right() + 1, white);
    });
}

PaletteColours PaletteOfWritten(const QImage& image, const WrittenPart& written) {
    if (image.format() != QImage::Format_Indexed8) return PaletteOf(image);
    const QRect place = written.place, shown = place & image.rect();
    std::array<bool, 256> used{};
    const auto use = [&](int y, int from, int to) {
        const uchar* row = image.constScanLine(y);
        for (int x = from; x < to; ++x) used[row[x]] = true;
    };
    // Where nothing is drawn around the place, what lies around it is the
    // reader's own.
    if (!written.around)
        for (int y = 0; y < image.height(); ++y) {
            if (shown.isEmpty() || y < shown.top() || y > shown.bottom()) {
                use(y, 0, image.width());
                continue;
            }
            use(y, 0, shown.left());
            use(y, shown.right() + 1, image.width());
        }
    ForEachStoredRow(written, [&](int y, qint64 given) {
        const int row = place.top() + y;
        if (row >= shown.top() && row <= shown.bottom())
            use(row, shown.left(), int(std::min<qint64>(shown.right() + 1, place.left() + given)));
    });
    return PaletteOfUsed(image.colorTable(), used);
}

namespace {

// The foot of a picture `width` wide: the rows from the last that holds a
// pixel not `filled` on, then, in the `band` rows above them, each row's
// last pixels that are, set to `white`.
template <class Pixel, class Row, class Filled>
void WhitenFoot(int width, int height, int band, Row row, Filled filled, Pixel white) {
    const auto all = [&](int y) { return std::all_of(row(y), row(y) + width, filled); };
    int foot = height;
    while (foot > 0 && all(foot - 1)) --foot;
    for (int y = foot; y < height; ++y) std::fill(row(y), row(y) + width, white);
    for (int y = std::max(0, foot - band); y < foot; ++y) {
        Pixel* line = row(y);
        int x = width;
        while (x > 0 && filled(line[x - 1])) --x;
        std::fill(line + x, line + width, white);
    }
}

}  // namespace

void WhitenFilledFoot(QImage& image, int level, int band) {
    if (image.isNull()) return;
    const int width = image.width(), height = image.height();
    if (image.format() == QImage::Format_Grayscale8) {
        WhitenFoot<uchar>(width, height, band, [&](int y) { return image.scanLine(y); },
                          [&](uchar v) { return std::abs(int(v) - level) <= 1; }, uchar(255));
    } else if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) {
        // The luma of red, green and blue as the decoder weighs them.
        const auto filled = [&](uint32_t v) {
            const int luma = int((299 * ((v >> 16) & 0xFFu) + 587 * ((v >> 8) & 0xFFu) + 114 * (v & 0xFFu) + 500) / 1000);
            return v >= 0xFF000000u && std::abs(luma - level) <= 1;
        };
        WhitenFoot<uint32_t>(width, height, band, [&](int y) { return reinterpret_cast<uint32_t*>(image.scanLine(y)); },
                             filled, 0xFFFFFFFFu);
    }
}

void PutOverWhite(QImage& image) {
    if (image.isNull() || !image.hasAlphaChannel()) return;
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: {
        QList<QRgb> table = image.colorTable();
        for (QRgb& c : table) c = OverWhite(c);
        image.setColorTable(table);
        return;
    }
    case QImage::Format_ARGB32:
        break;
    case QImage::Format_ARGB32_Premultiplied:
        BlendRows(image, PremultipliedOverWhite);
        image.reinterpretAsFormat(QImage::Format_RGB32);
        return;
    case QImage::Format_RGBA8888:
        image.convertTo(QImage::Format_ARGB32);  // in place: the same bytes a pixel
        break;
    case QImage::Format_RGBA8888_Premultiplied:
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        BlendRows(image, PremultipliedOverWhite);
        image.reinterpretAsFormat(QImage::Format_RGB32);
        return;
    default:
        // Wider or packed alpha (16-bit channels, 10-bit colour): the
        // picture takes 32-bit pixels here, as it would have to anyway.
        image = image.convertToFormat(QImage::Format_ARGB32);
        break;
    }
    if (image.format() != QImage::Format_ARGB32) return;  // no memory for the conversion
    BlendRows(image, OverWhite);
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

void TurnUpright(QImage& image, int orientation) {
    if (image.isNull()) return;
    switch (orientation) {
    case 2: return Mirror(image, true, false);
    case 3: return Mirror(image, true, true);
    case 4: return Mirror(image, false, true);
    case 5: case 6: case 7: case 8: break;
    default: return;
    }
    // A quarter turn, clockwise for 5, 6 and 7, the other way for 8; then
    // 5 is mirrored left to right and 7 top to bottom. The stored picture is
    // let go of as soon as the turned one is made.
    QImage turned = image.transformed(QTransform().rotate(orientation == 8 ? 270 : 90));
    if (turned.isNull()) throw std::bad_alloc();
    image = std::move(turned);
    if (orientation == 5) Mirror(image, true, false);
    if (orientation == 7) Mirror(image, false, true);
}

}  // namespace pq::decode
