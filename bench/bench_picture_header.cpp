// Opening a picture file whose header declares more than the program takes:
// an MNG animation whose frame, and the PNG image inside it, declare
// 17 x 33554445 pixels over a few bytes of data. BM_PictureRefusedByHeader
// runs the whole load, which refuses the file from its headers before any
// decoder sets memory aside; its baseline reads the same file's bytes once
// (plain_pass.h).
// The walk over a large PNG's structure before any decoder sees it: 256 MB of
// picture data in chunks of 8 KB, as libpng writes them. BM_PngStructureWalk
// walks every chunk header; its baseline reads the same file's bytes once.
// The walk over a large JPEG's markers and coded data, which bounds the
// pixels its data can fill: BM_JpegStructureWalk/0 over a baseline file,
// /1 over a progressive one, each beside its baseline reading the file once.
#include "plain_pass.h"
#include "platform/picture/loader.h"
#include "platform/picture/layout.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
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

// The baseline of a benchmark over the file at `path`: its bytes read once.
void ReadPlainly(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) benchmark::DoNotOptimize(PlainFileSum(path));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_PictureRefusedByHeader_Baseline(benchmark::State& state) { ReadPlainly(state, HugeAnimationFile()); }
BENCHMARK(BM_PictureRefusedByHeader_Baseline)->Unit(benchmark::kMicrosecond);

// A grey PNG of 16000 x 16000 pixels, its rows stored without compression
// in chunks of 8 KB, written once per run.
QString LargePngFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        constexpr quint32 kSide = 16000;
        constexpr int kChunk = 8192;
        const QString p = dir.filePath(QStringLiteral("large.png"));
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly)) return QString();
        const QByteArray ihdr = BigEndian(kSide) + BigEndian(kSide) + QByteArray("\x08\x00\x00\x00\x00", 5);
        bool written = file.write(QByteArray("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", ihdr)) > 0;
        z_stream stream{};
        deflateInit(&stream, Z_NO_COMPRESSION);
        QByteArray row(kSide + 1, '\0');
        QByteArray out(kChunk, '\0');
        const auto flush = [&](int mode) {
            do {
                stream.next_out = reinterpret_cast<Bytef*>(out.data());
                stream.avail_out = kChunk;
                deflate(&stream, mode);
                const int produced = kChunk - int(stream.avail_out);
                if (produced > 0) written = written && file.write(Chunk("IDAT", out.left(produced))) > 0;
            } while (stream.avail_out == 0);
        };
        for (quint32 y = 0; y < kSide && written; ++y) {
            for (quint32 x = 1; x <= kSide; ++x) row[x] = char((x * 7 + y * 13) & 0xFF);
            stream.next_in = reinterpret_cast<Bytef*>(row.data());
            stream.avail_in = kSide + 1;
            flush(Z_NO_FLUSH);
        }
        flush(Z_FINISH);
        deflateEnd(&stream);
        written = written && file.write(Chunk("IEND", {})) > 0;
        return written ? p : QString();
    }();
    return path;
}

void BM_PngStructureWalk(benchmark::State& state) {
    const QString path = LargePngFile();
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) {
        const pq::FileLayout layout = pq::InspectLayout(path);
        if (!layout.fault.isEmpty() || layout.extent != QSize(16000, 16000))
            return state.SkipWithError("the walk did not measure the picture");
        benchmark::DoNotOptimize(layout.fillable);
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_PngStructureWalk)->Unit(benchmark::kMillisecond);

void BM_PngStructureWalk_Baseline(benchmark::State& state) { ReadPlainly(state, LargePngFile()); }
BENCHMARK(BM_PngStructureWalk_Baseline)->Unit(benchmark::kMillisecond);

// A textured colour picture of 8000 x 8000 pixels as Qt's JPEG writer
// writes it at quality 90, baseline or progressive, written once per run.
constexpr int kJpegSide = 8000;
QString LargeJpegFile(bool progressive) {
    static QTemporaryDir dir;
    const auto write = [](bool inScans) {
        QImage image(kJpegSide, kJpegSide, QImage::Format_RGB32);
        for (int y = 0; y < kJpegSide; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kJpegSide; ++x) {
                const int grain = int((quint32(x) * 2654435761u ^ quint32(y) * 40503u) >> 28);
                line[x] = qRgb((x / 7 + grain) & 0xFF, (y / 5 + x / 11) & 0xFF, (x * y / 997 + grain * 3) & 0xFF);
            }
        }
        const QString p = dir.filePath(inScans ? QStringLiteral("progressive.jpg") : QStringLiteral("baseline.jpg"));
        QImageWriter writer(p, "jpg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(inScans);
        return writer.write(image) ? p : QString();
    };
    static const QString baseline = write(false), inScans = write(true);
    return progressive ? inScans : baseline;
}

void BM_JpegStructureWalk(benchmark::State& state) {
    const QString path = LargeJpegFile(state.range(0) != 0);
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) {
        const pq::FileLayout layout = pq::InspectLayout(path);
        if (!layout.fault.isEmpty() || layout.extent != QSize(kJpegSide, kJpegSide) || layout.fillable >= 0)
            return state.SkipWithError("the walk did not measure the picture");
        benchmark::DoNotOptimize(layout.decoderBytes);
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_JpegStructureWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JpegStructureWalk_Baseline(benchmark::State& state) { ReadPlainly(state, LargeJpegFile(state.range(0) != 0)); }
BENCHMARK(BM_JpegStructureWalk_Baseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
