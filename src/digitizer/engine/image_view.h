// The digitizer's image view: the whole image stretched over the image area,
// each axis with its own scale, and the one rule that carries image pixels to
// window pixels and back.
#pragma once

#include "platform/picture.h"

#include <QSize>

#include <cstdint>
#include <memory>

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
// source's scan lines in one pass.
QImage StretchPicture(const Picture& source, QSize size);

// Keeps the last stretched view, so drawing the same picture at the same size
// again costs no rescaling.
class StretchedView {
public:
    PictureHandle view(const PictureHandle& source, QSize size);
    int rebuilds() const { return rebuilds_; }
    void clear();

private:
    std::weak_ptr<const Picture> source_;
    QSize size_;
    PictureHandle view_;
    int rebuilds_ = 0;
};

}  // namespace pq
