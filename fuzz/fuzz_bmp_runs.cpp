// Feeds arbitrary run-length codes to the image loader as the pixel data
// of an RLE8 or RLE4 BMP. Our reader decodes the codes (bmp_runs_reader.h)
// by the rule the walk counts by (bmp_runs.h); the rows the codes pass is
// what the loader keeps of the picture, the rest made white, with the
// damaged-image caution. Three checks, each failure a finding, as a crash
// is:
// - the file loaded twice under two fills of new memory (as
//   fuzz_image_two_fills loads every file) gives the same picture;
// - the rows past those the codes pass (counted here apart from the walk:
//   each end of a line and a delta's rows up, before the file ends) are
//   white, and the caution is told exactly where the codes end before the
//   picture does: a walk that counts a row too many shows the row the
//   codes end inside, and only this check sees it;
// - the rows the codes pass against gdk-pixbuf's BMP loader, the one
//   other decoder here of run-length codes (stb_image reads none, Qt's
//   carries a run past its row's end on into the next row and reads RLE4
//   and cut codes otherwise): every pixel the same within one level a
//   channel, white where the codes pass over it (gdk-pixbuf's leaves it
//   clear), RLE8 and RLE4, whole or cut, runs past a row's end and deltas
//   past the picture included (no colour of the palette is white, none
//   past it is used).
//
// The input: its first three bytes pick the coding and the picture's
// sides (up to 64 pixels, so that codes end rows, skip past them and past
// the picture's end), the rest is the codes, after a palette of distinct
// colours. Inputs of up to 64 kB (scripts/test): the largest picture's codes
// take 8 kB a run a pixel, its large seeds run to 64 kB with deltas that
// move nowhere, and an 8-second run tries inputs of up to 65518 bytes.
// Built without the address sanitizer, run with glibc's per-thread caches
// off (see fuzz_image_two_fills.cpp).
#include "code_stream_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray Le(quint32 v, int bytes) {
    QByteArray b;
    for (int k = 0; k < bytes; ++k) b += char((v >> (8 * k)) & 0xFF);
    return b;
}

// How far the codes reach, counted here apart from the walk: the rows they
// pass (each end of a line, and a delta's rows up) before the file ends,
// and whether they end the picture (its end code, or past its last row).
struct Reach {
    int rows = 0;
    bool whole = false;
};
Reach RowsTheCodesPass(const uint8_t* codes, size_t size, int height, bool rle8) {
    Reach reach;
    size_t at = 0;
    while (at + 2 <= size) {
        const int count = codes[at], value = codes[at + 1];
        at += 2;
        if (count > 0) continue;  // a run
        if (value == 1) {
            reach.whole = true;  // the picture's end
            return reach;
        } else if (value == 0) {
            ++reach.rows;
        } else if (value == 2) {
            if (at + 2 > size) break;  // a delta cut short
            reach.rows += codes[at + 1];
            at += 2;
        } else {
            const size_t bytes = rle8 ? size_t(value) : size_t(value + 1) / 2;  // an absolute run, padded to words
            at += bytes + (bytes & 1);
        }
        if (reach.rows >= height) {
            reach.rows = height;
            reach.whole = true;
            return reach;
        }
    }
    return reach;
}

void Finding(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "Run-length coded BMP: %s%s\n", what, qPrintable(detail));
    std::abort();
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
    const pq::PictureLoad load = pq::fuzz::CheckedLoad(path);
    if (load.picture == nullptr) return 0;
    const QImage ours = load.picture->image().convertToFormat(QImage::Format_RGB32);
    if (ours.size() != QSize(width, height)) Finding("its picture is not of the header's sides");
    // What the codes do not reach is white, and told (no colour of the
    // palette is white): the rows past those the codes pass, from the
    // bottom up.
    const Reach reach = RowsTheCodesPass(data + 3, size - 3, height, rle8);
    if (load.damaged == reach.whole) Finding(reach.whole ? "whole codes opened with the caution" : "cut codes opened without the caution");
    const int kept = reach.whole ? 0 : height - reach.rows;  // the top row of those the codes pass
    for (int y = 0; y < kept; ++y)
        for (int x = 0; x < width; ++x)
            if ((ours.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) Finding("a row past those the codes pass is not white");
    // The rows the codes pass against gdk-pixbuf's BMP loader, its picture
    // put over white.
    for (const pq::fuzz::oracle::Decoded& other : pq::fuzz::oracle::OtherDecoders::Instance().Ask("bmp", path, ours.size())) {
        if (other.name != QLatin1String("gdk-pixbuf") || other.picture.size() != ours.size()) continue;
        for (int y = kept; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb mine = ours.pixel(x, y) | 0xFF000000u, theirs = other.picture.pixel(x, y) | 0xFF000000u;
                const auto near = [](QRgb a, QRgb b) {
                    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) <= 1;
                };
                if (near(mine, theirs)) continue;
                Finding("ours and the other decoder's differ: ",
                        QStringLiteral("at (%1, %2) of a row the codes pass, ours #%3, %4's #%5")
                            .arg(x)
                            .arg(y)
                            .arg(mine & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                            .arg(other.name)
                            .arg(theirs & 0xFFFFFF, 6, 16, QLatin1Char('0')));
            }
    }
    return 0;
}
