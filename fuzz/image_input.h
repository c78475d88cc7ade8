// What the image loader's fuzz targets share: the input written as a
// picture file (its first byte picks the file name's extension, see
// image_formats.h, the rest is the file) and the load every input must
// give, and the bounds an input's cost is held to (scripts/test passes
// them to libFuzzer). Inputs are of up to 64 kB (kMaxInputBytes), a bound
// every state of a picture's codes lies within, where 2560 bytes left many
// out: a GIF's code table fills at the widest root size only after 3070
// bytes of codes, and one whose clear is deferred goes on at 12 bits for
// as many codes again (6 kB) before its next table; an old-style JPEG TIFF
// of one strip shows its faults from 160 x 120 pixels (some 5 kB), and a
// TIFF of many strips or tiles, or an icon of several elements, takes a few
// kB more. The runs reach that bound: libFuzzer's length control, which
// lets a run of seconds try no input longer than its longest seed (15 kB
// before the large ones), is off (scripts/test), and the seeds hold
// pictures of noise as GIF, PNG, BMP, TIFF and JPEG of 59 to 62 kB
// (make_image_seeds), so that a 12-second run of each image target tries
// inputs of up to 64 kB (the longest 62550 to 65203 bytes in the runs
// measured, some 20 to 50 of them past 60 kB; the code-stream targets'
// 8-second runs, from their own large seeds, up to 64594 to 65536 bytes).
// The bounds below do not grow with the input: what a file may
// honestly open is bounded by the side limit, not by its bytes. Pictures
// are accepted up to 8000 pixels a side. A
// small file may honestly open the largest such picture: the bytes a
// coding gives for a byte are not bounded for every coding libtiff reads
// (a TIFF of LERC, PixarLog or JBIG data, or one whose strips share their
// bytes), so the bounds are those of the picture, not of the input. No
// honest load asks for a block larger than the picture at 8 bytes a pixel,
// as 16-bit colour is held before it is narrowed (8000 x 8000 x 8 bytes,
// 489 MB): a block of more than 512 MB is a finding. Beside that picture a
// load holds at the most the 32-bit picture it is narrowed to (245 MB), a
// reader's pieces (a TIFF tile of up to 64 MB) or a progressive JPEG's
// coefficients (366 MB for 8000 x 8000 colour, beside its 32-bit picture
// alone), the first load's picture where the two-fills target loads twice,
// and the sanitizer's own memory (its quarantine of freed blocks, 256 MB):
// 2 GB in all is a finding. A load of seconds is one too (10 seconds under
// the address sanitizer; 5 seconds, two loads, without it, where the largest
// honest picture takes 2).
#pragma once

#include "image_formats.h"
#include "platform/picture/loader.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <malloc.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace pq::fuzz {

inline constexpr int kMaxSide = 8000;
inline constexpr int kLargestBlockMb = 512;
inline constexpr int kMostMemoryMb = 2048;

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

// The file at `path` loaded twice, as CheckedLoad loads it: new memory
// filled with 0x00 for the first load, with 0xA5 for the second (glibc's
// perturb byte, see fuzz_image_two_fills.cpp). Aborts, naming `what` was
// loaded, where the two differ: a picture and none, another reason,
// damage told once, other pixels.
inline void CheckedTwoFillLoads(const QString& path, const char* what) {
    constexpr std::array<int, 2> kPerturb = {0x00 ^ 0xFF, 0xA5 ^ 0xFF};
    std::array<PictureLoad, 2> loads;
    for (size_t k = 0; k < loads.size(); ++k) {
        mallopt(M_PERTURB, kPerturb[k]);
        loads[k] = CheckedLoad(path);
        mallopt(M_PERTURB, 0);
    }
    const auto& [first, second] = loads;
    const char* differ = bool(first.picture) != bool(second.picture) ? "one gives a picture, the other none"
                         : first.error != second.error              ? "their reasons"
                         : first.damaged != second.damaged          ? "damage told"
                         : first.picture && first.picture->image() != second.picture->image() ? "their pixels"
                                                                                               : nullptr;
    if (differ == nullptr) return;
    std::fprintf(stderr, "The two loads of %s under two fills of new memory differ: %s\n", what, differ);
    std::abort();
}

}  // namespace pq::fuzz
