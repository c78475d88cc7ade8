// Opening the GIFs of ordinary encoders' layouts (encoder_gifs.h: photos
// and line art, 8-bit and small palettes, interlaced or not, the table
// cleared the three ways encoders clear it, a photo a pixel a code, and
// the code layouts of three common kinds of encoder), one benchmark a
// file, its name the label. BM_EncoderGifOpened is the whole load (the
// walk, then our reader's one pass over the codes); its baseline reads
// every pixel of the same picture once (plain_pass.h);
// BM_EncoderGifQtRead is Qt's reader alone on the same file, the decoder
// GIFs were handed to before ours, and BM_EncoderGifStructureWalk the walk
// that counts the pixels the codes give as far as the picture needs.
#include "encoder_gifs.h"
#include "plain_pass.h"
#include "qt_read.h"
#include "platform/picture/layout.h"
#include "platform/picture/loader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int kFiles = int(pq::encoder_gifs::All().size());

// The file of the benchmark's argument, written once.
QString EncoderGifFile(benchmark::State& state) {
    static QTemporaryDir dir;
    const pq::encoder_gifs::EncoderGif& g = pq::encoder_gifs::All()[size_t(state.range(0))];
    state.SetLabel(g.name);
    const QString path = dir.filePath(QString::fromLatin1(g.name) + QStringLiteral(".gif"));
    if (QFile::exists(path)) return path;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pq::encoder_gifs::Bytes(g)) > 0 ? path : QString();
}

void BM_EncoderGifOpened(benchmark::State& state) {
    const QString path = EncoderGifFile(state);
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    int64_t bytes = 0;
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        if (!load.picture || load.damaged) return state.SkipWithError("the picture did not open whole");
        benchmark::DoNotOptimize(load.picture->rgb(7, 7));
        bytes = PictureBytes(*load.picture);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_EncoderGifOpened)->DenseRange(0, kFiles - 1)->Unit(benchmark::kMillisecond);

void BM_EncoderGifOpened_Baseline(benchmark::State& state) {
    const QString path = EncoderGifFile(state);
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    const pq::PictureHandle picture = pq::LoadPictureFile(path).picture;
    if (!picture) return state.SkipWithError("the picture did not open");
    PlainPass(state, *picture);
}
BENCHMARK(BM_EncoderGifOpened_Baseline)->DenseRange(0, kFiles - 1)->Unit(benchmark::kMillisecond);

void BM_EncoderGifQtRead(benchmark::State& state) { QtReadAlone(state, EncoderGifFile(state)); }
BENCHMARK(BM_EncoderGifQtRead)->DenseRange(0, kFiles - 1)->Unit(benchmark::kMillisecond);

void BM_EncoderGifStructureWalk(benchmark::State& state) {
    const QString path = EncoderGifFile(state);
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) {
        const pq::FileLayout layout = pq::InspectLayout(path);
        if (layout.damaged || layout.written) return state.SkipWithError("the walk did not measure the picture");
        benchmark::DoNotOptimize(layout.fillable);
    }
}
BENCHMARK(BM_EncoderGifStructureWalk)->DenseRange(0, kFiles - 1)->Unit(benchmark::kMillisecond);

}  // namespace
