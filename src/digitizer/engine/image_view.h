// The digitizer's image view: the whole image stretched over the image area,
// each axis with its own scale, and the one rule that carries image pixels to
// window pixels and back.
#pragma once

#include "common/image_rows.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <type_traits>

namespace pq {

// The digitizer's one conversion of a real pixel position or size to whole
// pixels: the nearest whole number, halves away from zero; 0 for a value that
// is no number.
int32_t WholePixels(double v);

// Rounding offsets: +0.49999 (x) or -0.49999 (y) when the image is shrunk
// along that axis, the opposite sign otherwise.
float RoundingOffsetX(int32_t areaWidth, int32_t imageWidth);
float RoundingOffsetY(int32_t areaHeight, int32_t imageHeight);

// Round(p / imageSize * areaSize + offset): an image pixel to a window pixel.
int32_t ImageToWindow(double p, int32_t imageSize, int32_t areaSize, float offset);
// Round((p - offset) / areaSize * imageSize): a window pixel to an image
// pixel; not clamped to the image.
int32_t WindowToImage(double p, int32_t imageSize, int32_t areaSize, float offset);
// Floor(d / imageSize * areaSize + 0.5): a length in image pixels on screen.
int32_t ImageLengthToWindow(double d, int32_t imageSize, int32_t areaSize);

// The same rules with the current view (iWidth, iDepth, SSX, SSY, CXF, CYF).
int32_t ImageToWindowX(double x);
int32_t ImageToWindowY(double y);
int32_t WindowToImageX(double x);
int32_t WindowToImageY(double y);

// The picture stretched to `size`. Along an enlarged axis each target pixel
// shows the source pixel under its centre; along a shrunk axis the average
// of the pixels it covers, so that thin lines do not vanish. Reads the
// source's rows in one pass.
QImage StretchPicture(const ImageRows& source, QSize size);

class Picture;

// Keeps the last stretched view of a shared picture, so drawing the same
// picture at the same size again costs no rescaling. The view is a picture
// of the source's own type, made where that type is known.
class StretchedView {
public:
    template <class PictureType = Picture>
    std::shared_ptr<const PictureType> view(const std::type_identity_t<std::shared_ptr<const PictureType>>& source,
                                            QSize size) {
        if (source == nullptr || source->isNull() || size.isEmpty()) return nullptr;
        if (view_ != nullptr && size_ == size && source_.lock() == source) return view_;
        view_ = std::make_shared<const PictureType>(StretchPicture(*source, size), source->depth());
        source_ = source;
        size_ = size;
        ++rebuilds_;
        return view_;
    }
    int rebuilds() const { return rebuilds_; }
    void clear();
    // Takes a view of `source` at `size` made elsewhere (on the thread that
    // read the picture) as if view() had made it.
    void adopt(const std::shared_ptr<const Picture>& source, QSize size, std::shared_ptr<const Picture> made) {
        view_ = std::move(made);
        source_ = source;
        size_ = size;
        ++rebuilds_;
    }

private:
    std::weak_ptr<const Picture> source_;
    QSize size_;
    std::shared_ptr<const Picture> view_;
    int rebuilds_ = 0;
};

}  // namespace pq
