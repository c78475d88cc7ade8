// What the image loader's fuzz targets share: the input written as a
// picture file (its first byte picks the file name's extension, see
// image_formats.h, the rest is the file) and the load every input must
// give. Pictures are accepted up to 8000 pixels a side, so that a file of
// the targets' largest input (scripts/test: 2560 bytes) that holds the
// densest data a reader takes can honestly cost at most a block of 447 MB
// (Zstandard's 32768 bytes of 16-bit colour for a byte, for a picture it
// fills a quarter of, in the 8 bytes a pixel Qt's TIFF reader holds it in)
// and the 256 MB of the 32-bit picture: the targets' bounds (no block over
// 480 MB, 2 GB in all, 10 seconds an input) make a small file that costs
// more than its data can fill, or seconds, a finding, as a crash is.
#pragma once

#include "image_formats.h"
#include "platform/picture/loader.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace pq::fuzz {

inline constexpr int kMaxSide = 8000;

// The input (not empty) as a picture file in a folder of this process's
// own, named with the extension its first byte picks.
inline QString WrittenPicture(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const char* extension = kImageExtensions[data[0] % kImageExtensions.size()];
    const QString path = dir.filePath(QStringLiteral("image.") + QLatin1String(extension));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    return path;
}

// The file at `path` probed and loaded; aborts where the load breaks what
// every load keeps to: a refusal gives its reason, a picture comes only
// from a file its probe and its reader recognised, and it is whole, at a
// size the limit allows.
inline PictureLoad CheckedLoad(const QString& path) {
    const PictureLoad probe = ProbePictureFile(path);
    PictureLoad load = LoadPictureFile(path, kMaxSide);
    if (load.picture != nullptr && !(probe.recognised && load.recognised)) std::abort();
    if (load.picture == nullptr) {
        if (load.error.isEmpty()) std::abort();
        return load;
    }
    const Picture& picture = *load.picture;
    if (!load.error.isEmpty() || picture.isNull() || picture.width() < 1 || picture.height() < 1 ||
        picture.width() > kMaxSide || picture.height() > kMaxSide || picture.depth() < 1)
        std::abort();
    // Every row is whole: read its first and last pixel.
    static volatile uint32_t sink = 0;
    for (int y = 0; y < picture.height(); ++y) sink = sink + (picture.rgb(0, y) ^ picture.rgb(picture.width() - 1, y));
    return load;
}

}  // namespace pq::fuzz
