/*
 * Turns an image into 32-bit pixels and keeps the pointer, stride and size that scanLine() and its
 * callers use. Depth, palette kind and grey samples are taken from the image before the
 * conversion, which would lose them.
 */
#include "platform/picture/picture.h"

#include "platform/picture/qt_reading.h"

namespace pq {

Picture::Picture(QImage image, int depth, QString name, PaletteColours palette, bool greySamples)
    : depth_(depth), name_(std::move(name)), palette_(palette),
      greySamples_(greySamples || image.format() == QImage::Format_Grayscale8 ||
                   image.format() == QImage::Format_Grayscale16) {
    // A null image leaves the pointer null and both sides 0, while depth and name stay as given.
    if (image.isNull()) return;
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
        image.format() == QImage::Format_MonoLSB)
        palette_ = decode::PaletteOf(image);
    if (depth_ == 0) depth_ = decode::DepthOfFormat(image.format(), image.colorCount());
    const QImage::Format target =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    image_ = image.format() == target ? std::move(image) : image.convertToFormat(target);
    bits_ = image_.constBits();
    bytesPerLine_ = image_.bytesPerLine();
    width_ = image_.width();
    height_ = image_.height();
}

}  // namespace pq
