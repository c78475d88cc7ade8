// Feeds arbitrary samples to the program's two readings of the PBM, PGM
// and PPM forms it decodes itself: a plain PBM's digits (which may run
// together) and the samples of more than 8 bits, written out or stored in
// two bytes. The structure walk (WalkPnm) counts what the data fills, the
// reader (ReadPlainPbm, ReadWidePnm) decodes it: the two must agree on
// whether the data falls short of the picture (the damaged-image caution
// and the refusal of a file that fills too little come from the walk,
// the white where the data ends from the reader); and the loader's picture
// of the whole file must agree with the independent decoders' of PBM, PGM
// and PPM (code_stream_file.h) where ours opens it without a caution. A
// difference is a finding, as a crash is.
//
// The input: its first four bytes pick the header (the kind, the sides up
// to 64 pixels, the largest value from 256 to 65535), the rest is the
// data after it. Inputs of up to 64 kB (scripts/test): a PPM of the largest
// sides written out runs past them (its large seed is cut there), and an
// 8-second run tries inputs of up to 65536 bytes.
#include "code_stream_file.h"
#include "platform/picture/plain_pbm.h"
#include "platform/picture/walk.h"
#include "platform/picture/wide_pnm.h"

#include <QFile>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    static constexpr std::array<char, 5> kKinds = {'1', '2', '3', '5', '6'};
    const char kind = kKinds[data[0] % kKinds.size()];
    const int width = 1 + data[1] % 64, height = 1 + data[2] % 64;
    const int top = data[3] == 255 ? 65535 : 256 + data[3] * 250;
    QByteArray head = QByteArray("P") + kind + '\n' + QByteArray::number(width) + ' ' + QByteArray::number(height) + '\n';
    if (kind != '1') head += QByteArray::number(top) + '\n';
    const QByteArray file = head + QByteArray(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
    const QString path = pq::fuzz::WrittenFile(file, QStringLiteral("samples.pnm"));
    pq::FileLayout layout;
    {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) std::abort();
        pq::walk::FileBytes bytes(in);
        pq::walk::WalkPnm(bytes, layout);
    }
    if (!layout.pnm || !layout.fault.isEmpty()) std::abort();  // every header made here is whole and honest
    const pq::OwnPictureRead read = kind == '1' ? pq::ReadPlainPbm(path, *layout.pnm) : pq::ReadWidePnm(path, *layout.pnm);
    const bool short_ = layout.fillable >= 0;
    if (read.image.isNull() || read.damaged != short_) {
        std::fprintf(stderr, "P%c of %d x %d, largest value %d: the walk %s, the reader %s\n", kind, width, height, top,
                     short_ ? "counts the data short" : "counts it whole", read.damaged ? "tells it damaged" : "does not");
        std::abort();
    }
    pq::fuzz::CheckedAgainstOthers(path, kind == '1' ? "a plain PBM" : "a PGM or PPM of samples wider than 8 bits");
    return 0;
}
