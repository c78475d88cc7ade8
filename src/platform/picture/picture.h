// An image held as 32-bit pixels, with direct scan-line access for the pixel
// engines, and the colour depth of the file it came from.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace pq {

class Picture;

// The colours a palette picture's pixels take from its palette: all grey,
// or some coloured. None for a picture stored without a palette. The plain
// row view of the engines answers in the same order.
enum class PaletteColours { None, Grey, Colour };
// Pictures are shared: two controls showing the same picture hold the same
// object, so "is this the picture of ..." compares handles.
using PictureHandle = std::shared_ptr<const Picture>;

class Picture {
public:
    Picture() = default;
    // Takes `image` as it is, converted to 32-bit pixels; `depth` is the
    // colour depth the image had before conversion (0: the image's own).
    // `palette` tells what the palette of the file held when `image` was
    // already widened from it; a palette image given as it is tells that
    // itself.
    // `greySamples` tells that the file's samples are grey levels (one
    // channel, with or without alpha), whatever their depth; an image given
    // in a grey format tells that itself.
    explicit Picture(QImage image, int depth = 0, QString name = QString(),
                     PaletteColours palette = PaletteColours::None, bool greySamples = false);

    // Format_RGB32 for every picture loaded from a file (put over white as
    // it was loaded); ARGB32 only for a window picture drawn with clear parts.
    const QImage& image() const { return image_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }  // bits per pixel of the file as stored
    const QString& name() const { return name_; }
    PaletteColours palette() const { return palette_; }
    // The file's samples are grey levels: a picture typed grey by its
    // samples, however deep they are.
    bool greySamples() const { return greySamples_; }
    bool isNull() const { return image_.isNull(); }

    // Pixel rows for the hot loops; 0xAARRGGBB words.
    // Plain arithmetic, no call into the image: cheap inside pixel loops.
    const uint32_t* scanLine(int y) const {
        return reinterpret_cast<const uint32_t*>(bits_ + static_cast<ptrdiff_t>(y) * bytesPerLine_);
    }
    // 0xRRGGBB of one pixel; (x, y) must lie inside the picture.
    uint32_t rgb(int x, int y) const { return scanLine(y)[x] & 0xFFFFFFu; }

private:
    QImage image_;
    const uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;
    QString name_;
    PaletteColours palette_ = PaletteColours::None;
    bool greySamples_ = false;
};

}  // namespace pq
