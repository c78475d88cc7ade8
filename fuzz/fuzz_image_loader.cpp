// Feeds arbitrary bytes to the image loader as a picture file: the first
// byte picks the file name's extension (see image_formats.h), the rest is
// the file. Pictures are accepted up to 2000 pixels a side, so that only a
// claim the file cannot back, never a declared size, can reach the memory
// limit. A crash, a sanitizer report, a block beyond the memory limit or a
// broken result is a finding.
#include "image_formats.h"
#include "platform/picture/loader.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMaxSide = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static QTemporaryDir dir;
    const char* extension = pq::fuzz::kImageExtensions[data[0] % pq::fuzz::kImageExtensions.size()];
    const QString path = dir.filePath(QStringLiteral("image.") + QLatin1String(extension));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    }
    const pq::PictureLoad probe = pq::ProbePictureFile(path);
    const pq::PictureLoad load = pq::LoadPictureFile(path, kMaxSide);
    if (load.picture != nullptr && !(probe.recognised && load.recognised)) std::abort();
    if (load.picture == nullptr) {
        if (load.error.isEmpty()) std::abort();  // every refusal gives its reason
        return 0;
    }
    const pq::Picture& picture = *load.picture;
    if (!load.error.isEmpty() || picture.isNull() || picture.width() < 1 || picture.height() < 1 ||
        picture.width() > kMaxSide || picture.height() > kMaxSide || picture.depth() < 1)
        std::abort();
    // Every row is whole: read its first and last pixel.
    static volatile uint32_t sink = 0;
    for (int y = 0; y < picture.height(); ++y) sink = sink + (picture.rgb(0, y) ^ picture.rgb(picture.width() - 1, y));
    return 0;
}
