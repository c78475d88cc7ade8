// Opening a picture file whose header declares more than the program takes:
// an MNG animation whose frame, and the PNG image inside it, declare
// 17 x 33554445 pixels over a few bytes of data. BM_PictureRefusedByHeader
// runs the whole load, which refuses the file from its headers before any
// decoder sets memory aside; its baseline reads the same file's bytes once
// (plain_pass.h).
#include "plain_pass.h"
#include "platform/picture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <zlib.h>

namespace {

QByteArray BigEndian(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// A chunk: length, type, data and the CRC-32 of type and data.
QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size()));
    return BigEndian(quint32(data.size())) + body + BigEndian(quint32(crc));
}

QByteArray HugeAnimation() {
    constexpr quint32 kFrameWidth = 17, kFrameHeight = 33554445;
    const QByteArray ihdr = BigEndian(kFrameWidth) + BigEndian(kFrameHeight) + QByteArray("\x08\x00\x00\x00\x00", 5);
    const QByteArray image = Chunk("IHDR", ihdr) + Chunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) +
                             Chunk("IEND", {});
    QByteArray header = BigEndian(kFrameWidth) + BigEndian(kFrameHeight) + BigEndian(1);
    for (int i = 0; i < 4; ++i) header += BigEndian(0);
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + Chunk("MHDR", header) + image + Chunk("MEND", {});
}

// The file, written once per run.
QString HugeAnimationFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("huge.mng"));
        QFile file(p);
        const QByteArray bytes = HugeAnimation();
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? p : QString();
    }();
    return path;
}

void BM_PictureRefusedByHeader(benchmark::State& state) {
    const QString path = HugeAnimationFile();
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        if (load.picture) return state.SkipWithError("the picture was not refused");
        benchmark::DoNotOptimize(load.storedSize);
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_PictureRefusedByHeader)->Unit(benchmark::kMicrosecond);

void BM_PictureRefusedByHeader_Baseline(benchmark::State& state) {
    const QString path = HugeAnimationFile();
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) benchmark::DoNotOptimize(PlainFileSum(path));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_PictureRefusedByHeader_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
