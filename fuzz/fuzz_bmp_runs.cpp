// Feeds arbitrary run-length codes to the image loader as the pixel data
// of an RLE8 or RLE4 BMP, loaded twice under two fills of new memory (as
// fuzz_image_two_fills loads every file): Qt's reader decodes the codes
// and leaves the rows they do not reach as its memory held them, and the
// walk's count of the rows the codes reach (WalkBmp) is what the loader
// keeps of the picture, the rest made white. A count past where the codes
// end shows memory no one wrote, and the two loads differ: a finding, as
// a crash is. Qt's reader may fill the rows it does not reach itself, and
// the two loads then agree whatever the count: so the picture is checked
// too against the independent decoders' of the same file
// (code_stream_file.h), which must agree with it where it opens without a
// caution.
//
// The input: its first three bytes pick the coding and the picture's
// sides (up to 64 pixels, so that codes end rows, skip past them and past
// the picture's end), the rest is the codes, after a palette of distinct
// colours. Inputs of up to 64 kB (scripts/test). Built without the address
// sanitizer, run with glibc's per-thread caches off (see
// fuzz_image_two_fills.cpp).
#include "code_stream_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Le(quint32 v, int bytes) {
    QByteArray b;
    for (int k = 0; k < bytes; ++k) b += char((v >> (8 * k)) & 0xFF);
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const bool rle8 = (data[0] & 1) == 0;
    const int width = 1 + data[1] % 64, height = 1 + data[2] % 64;
    const int colours = rle8 ? 256 : 16;
    QByteArray palette;
    for (int i = 0; i < colours; ++i) palette += Le(quint32(i * 0x010307u) & 0x7F7F7Fu, 4);  // none white
    const quint32 dataAt = 14 + 40 + quint32(palette.size());
    const QByteArray codes(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const QByteArray file = QByteArray("BM") + Le(dataAt + quint32(codes.size()), 4) + Le(0, 4) + Le(dataAt, 4) + Le(40, 4) +
                            Le(quint32(width), 4) + Le(quint32(height), 4) + Le(1, 2) + Le(rle8 ? 8 : 4, 2) +
                            Le(rle8 ? 1 : 2, 4) + Le(quint32(codes.size()), 4) + Le(2835, 4) + Le(2835, 4) +
                            Le(quint32(colours), 4) + Le(0, 4) + palette + codes;
    const QString path = pq::fuzz::WrittenFile(file, QStringLiteral("runs.bmp"));
    pq::fuzz::CheckedTwoFillLoads(path, "a run-length coded BMP");
    pq::fuzz::CheckedAgainstOthers(path, "a run-length coded BMP");
    return 0;
}
