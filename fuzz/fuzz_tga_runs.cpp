// Feeds arbitrary run-length packets to the program's two readings of a
// TGA file's runs: the walk's count of the pixels they fill (WalkTga) and
// the reader's decoding (ReadTga). The two must agree pixel for pixel on
// how far the data reaches (a run that ends a row, one past the picture's
// end, data ending inside a packet or its value), and the loader's picture
// of the whole file must agree with the independent decoders' of TGA
// (code_stream_file.h) where ours opens it without a caution: a difference
// is a finding, as a crash is.
//
// The input: its first five bytes pick the header (one of our reader's
// run-length coded forms, its sides up to 64 pixels so that runs cross
// rows and end the picture, its corner and alpha bits), the rest follows
// the header as the file's colour map (4 entries for a colour-mapped one,
// or 256 where the second byte's third bit says) and pixel data. Inputs of
// up to 64 kB (scripts/test): the largest picture's data in its longest
// coding takes 20 kB (corpus_tga_runs' large seeds), one seed runs on past
// it to 64 kB, and an 8-second run tries inputs of up to 65536 bytes.
#include "code_stream_file.h"
#include "platform/picture/tga_reader.h"
#include "platform/picture/walk.h"

#include <QFile>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Finding(const char* what, qint64 walked, qint64 decoded) {
    std::fprintf(stderr, "TGA runs: %s (the walk counts %lld pixels, the reader decodes %lld)\n", what,
                 static_cast<long long>(walked), static_cast<long long>(decoded));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    static constexpr std::array<int, 4> kColourBits = {15, 16, 24, 32};
    const int kind = 1 + data[0] % 3;
    QByteArray head(18, '\0');
    head[2] = char(8 + kind);
    // A colour map of 4 entries, or of 256 where the second byte's third
    // bit is set (no index then lies past it).
    const bool fullMap = (data[1] & 4) != 0;
    if (kind == 1) {
        head[1] = 1;
        head[5] = char(fullMap ? 0 : 4);
        head[6] = char(fullMap ? 1 : 0);
        head[7] = char(kColourBits[data[1] % 4]);
        head[16] = 8;
    } else {
        head[16] = char(kind == 2 ? kColourBits[data[1] % 4] : 8 * (1 + data[1] % 2));
    }
    head[12] = char(1 + data[2] % 64);
    head[14] = char(1 + data[3] % 64);
    head[17] = char(data[4] & 0x3F);  // alpha bits, right to left, from the top
    const QByteArray file = head + QByteArray(reinterpret_cast<const char*>(data + 5), qsizetype(size - 5));
    const QString path = pq::fuzz::WrittenFile(file, QStringLiteral("runs.tga"));
    const std::optional<pq::TgaHeader> h = pq::ParseTgaHeader(head);
    if (!h || !pq::OwnTgaForm(*h)) std::abort();  // every header made here is one of our reader's forms
    const qint64 area = qint64(h->width) * h->height;
    pq::FileLayout layout;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) std::abort();
    pq::walk::FileBytes bytes(in);
    pq::walk::WalkTga(bytes, layout);
    const qint64 walked = layout.fillable < 0 ? area : layout.fillable;
    const qint64 decoded =
        pq::TgaPixelsDecoded(std::span(reinterpret_cast<const uchar*>(file.constData()), size_t(file.size())), *h);
    if (walked != decoded) Finding("the counts differ", walked, decoded);
    const pq::OwnPictureRead read = pq::ReadTga(path, *h);
    if (read.image.isNull() || read.damaged != (decoded < area)) Finding("the reader tells its damage otherwise", walked, decoded);
    pq::fuzz::CheckedAgainstOthers(path, "a run-length coded TGA");
    return 0;
}
