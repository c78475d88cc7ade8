// Feeds arbitrary bytes to the image loader as a picture file (see
// image_input.h) and, where one of our own readers opens it without a
// caution, checks the picture against an independent decoder of the same
// file (independent_decoders.h: Qt's GIF reader, libtiff's RGBA reading,
// Qt's readers of TGA, PBM/PGM/PPM, PNG, BMP and ICO) where that one opens
// it too: a difference of more than one level a channel, outside the forms
// the table of exceptions names, is a finding, as a crash is.
#include "image_input.h"
#include "independent_decoders.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString path = pq::fuzz::WrittenPicture(data, size);
    const pq::PictureLoad load = pq::fuzz::CheckedLoad(path);
    const pq::fuzz::Comparison comparison = pq::fuzz::CompareWithOthers(path, load);
    if (comparison.agreement == pq::fuzz::Agreement::Differ) {
        std::fprintf(stderr, "Our reader and an independent decoder differ: %s\n", qPrintable(comparison.why));
        std::abort();
    }
    return 0;
}
