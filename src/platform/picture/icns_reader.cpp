#include "platform/picture/icns_reader.h"

#include "platform/picture/pixel_memory.h"

#include <QFile>

#include <algorithm>

namespace pq {

OwnPictureRead ReadIcnsPicture(const QString& path, const IcnsPicture& icns) {
    OwnPictureRead read;
    QFile file(path);
    const std::span<const uchar> whole = MappedWhole(file, read);
    if (whole.empty()) return read;
    const auto inside = [&](qint64 at, qint64 length) {
        at = std::clamp<qint64>(at, 0, qint64(whole.size()));
        return whole.subspan(size_t(at), size_t(std::clamp<qint64>(length, 0, qint64(whole.size()) - at)));
    };
    const int side = icns.form.side;
    const qint64 count = qint64(side) * side;
    uint32_t* pixels = PixelMemory(count);
    std::fill(pixels, pixels + count, 0xFFFFFFFFu);
    const std::array<int64_t, 3> given = DecodeIcnsChannels(inside(icns.at, icns.length), icns.form, pixels);
    // A pixel is whole where its blue is given (the channels come one after
    // another); from the first that is not, the picture is white, as the
    // walk counted it.
    read.damaged = given[2] < count;
    std::fill(pixels + given[2], pixels + count, 0xFFFFFFFFu);
    if (icns.maskAt >= 0) {
        const std::span<const uchar> mask = inside(icns.maskAt, count);
        for (size_t p = 0; p < mask.size(); ++p) pixels[p] = (pixels[p] & 0xFFFFFFu) | uint32_t(mask[p]) << 24;
    }
    read.image = PictureOf(pixels, side, side, icns.maskAt >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return read;
}

}  // namespace pq
