// Opening large PNG pictures of 8000 x 8000 pixels, one with transparent
// parts (an RGBA plot: a clear background stored (0, 0, 0, 0), curves and
// bands of partly transparent colour) and one opaque. BM_RgbaPngOpened and
// BM_OpaquePngOpened run the whole load (the structure walk, the decode,
// putting the picture over white where it has alpha); each baseline reads
// every pixel of the same picture once (plain_pass.h). BM_RgbaPngQtRead
// and BM_OpaquePngQtRead are Qt's reader alone on the same files, the
// decode the load cannot be faster than. BM_PutOverWhite is the step by
// itself over the 8000² picture, beside a plain pass over it, and
// BM_WhitenAroundGifPicture the step that whitens the screen around a GIF's
// first picture (of 6000 x 6000 pixels in the middle of the 8000²).
// BM_GifOpened is the whole load of a GIF of 4000 x 4000 pixels coded a
// pixel a code (the most codes its structure walk counts the pixels of),
// beside a plain pass over it and Qt's reader alone, BM_GifQtRead;
// BM_GifOfStringsOpened the same picture as encoders code it.
#include "gif_writer.h"
#include "plain_pass.h"
#include "qt_read.h"
#include "platform/picture/over_white_upright.h"
#include "platform/picture/layout.h"
#include "platform/picture/loader.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kStepsSide = 8000;

// Bands of colour with a light texture, so that the file stays small but
// every row differs; with `alpha`, a clear background, curves and bands
// of every alpha.
QImage StepsPicture(bool alpha) {
    QImage image(kStepsSide, kStepsSide, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < kStepsSide; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < kStepsSide; ++x) {
            const uint32_t r = uint32_t(x / 97 * 37 + y / 3) & 0xFF, g = uint32_t(y / 89 * 53 + x / 7) & 0xFF;
            uint32_t c = 0xFF000000u | r << 16 | g << 8 | uint32_t((x ^ y) & 0x0F);
            if (alpha) {
                const bool curve = (x + y / 3) % 400 < 3 || y % 1000 < 2;
                const bool band = x % 2000 < 300;
                c = curve ? 0xFF000000u : band ? (c & 0xFFFFFFu) | uint32_t((x + y) & 0xFF) << 24 : 0u;
            }
            line[x] = c;
        }
    }
    return image;
}

QString StepsFile(bool alpha) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(alpha ? QStringLiteral("rgba.png") : QStringLiteral("opaque.png"));
    if (QFile::exists(path)) return path;
    QImageWriter writer(path, "png");
    writer.setCompression(1);
    return writer.write(StepsPicture(alpha)) ? path : QString();
}

// The GIF of the steps picture's top left 4000 x 4000 pixels, in 64 colours,
// coded a pixel a code or, with `strings`, as encoders code it.
QString GifFile(bool strings = false) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(strings ? QStringLiteral("strings.gif") : QStringLiteral("steps.gif"));
    if (QFile::exists(path)) return path;
    QImage picture = StepsPicture(false).copy(0, 0, 4000, 4000);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) line[x] &= 0xFFC0C0C0u;  // 2 bits a channel
    }
    QFile file(path);
    const pq::gif::Coding coding{8, -1, strings};
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(pq::gif::File(picture.size(), {{QPoint(), picture}}, 8, pq::gif::Colours::Screen, coding)) <= 0)
        return {};
    return path;
}

// The picture files the loads are timed on: 0 the opaque PNG, 1 the RGBA
// PNG, 2 the GIF a pixel a code, 3 the GIF as encoders code it.
QString PictureFile(int form) { return form >= 2 ? GifFile(form == 3) : StepsFile(form == 1); }

void Opened(benchmark::State& state, int form) {
    const QString path = PictureFile(form);
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    int64_t bytes = 0;
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        if (!load.picture || load.damaged) return state.SkipWithError("the picture did not open whole");
        benchmark::DoNotOptimize(load.picture->rgb(3999, 7));
        bytes = PictureBytes(*load.picture);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void QtRead(benchmark::State& state, int form) { QtReadAlone(state, PictureFile(form)); }

void PlainPassOver(benchmark::State& state, int form) {
    const QString path = PictureFile(form);
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    const pq::PictureHandle picture = pq::LoadPictureFile(path).picture;
    if (!picture) return state.SkipWithError("the picture did not open");
    PlainPass(state, *picture);
}

void BM_RgbaPngOpened(benchmark::State& state) { Opened(state, 1); }
BENCHMARK(BM_RgbaPngOpened)->Unit(benchmark::kMillisecond);
void BM_RgbaPngOpened_Baseline(benchmark::State& state) { PlainPassOver(state, 1); }
BENCHMARK(BM_RgbaPngOpened_Baseline)->Unit(benchmark::kMillisecond);
void BM_RgbaPngQtRead(benchmark::State& state) { QtRead(state, 1); }
BENCHMARK(BM_RgbaPngQtRead)->Unit(benchmark::kMillisecond);

void BM_OpaquePngOpened(benchmark::State& state) { Opened(state, 0); }
BENCHMARK(BM_OpaquePngOpened)->Unit(benchmark::kMillisecond);
void BM_OpaquePngOpened_Baseline(benchmark::State& state) { PlainPassOver(state, 0); }
BENCHMARK(BM_OpaquePngOpened_Baseline)->Unit(benchmark::kMillisecond);
void BM_OpaquePngQtRead(benchmark::State& state) { QtRead(state, 0); }
BENCHMARK(BM_OpaquePngQtRead)->Unit(benchmark::kMillisecond);

void BM_GifOpened(benchmark::State& state) { Opened(state, 2); }
BENCHMARK(BM_GifOpened)->Unit(benchmark::kMillisecond);
void BM_GifOpened_Baseline(benchmark::State& state) { PlainPassOver(state, 2); }
BENCHMARK(BM_GifOpened_Baseline)->Unit(benchmark::kMillisecond);
void BM_GifQtRead(benchmark::State& state) { QtRead(state, 2); }
BENCHMARK(BM_GifQtRead)->Unit(benchmark::kMillisecond);
void BM_GifOfStringsOpened(benchmark::State& state) { Opened(state, 3); }
BENCHMARK(BM_GifOfStringsOpened)->Unit(benchmark::kMillisecond);
void BM_GifOfStringsOpened_Baseline(benchmark::State& state) { PlainPassOver(state, 3); }
BENCHMARK(BM_GifOfStringsOpened_Baseline)->Unit(benchmark::kMillisecond);
void BM_GifOfStringsQtRead(benchmark::State& state) { QtRead(state, 3); }
BENCHMARK(BM_GifOfStringsQtRead)->Unit(benchmark::kMillisecond);
// The GIF's structure walk alone: it counts the pixels its codes give.
void BM_GifStructureWalk(benchmark::State& state) {
    const QString path = GifFile();
    for (auto _ : state) {
        const pq::FileLayout layout = pq::InspectLayout(path);
        if (layout.damaged || layout.written) return state.SkipWithError("the walk did not measure the picture");
        benchmark::DoNotOptimize(layout.fillable);
    }
}
BENCHMARK(BM_GifStructureWalk)->Unit(benchmark::kMillisecond);

// One finishing step alone over the steps picture each time, beside a plain
// pass over the same picture.
template <typename Step>
void FinishingStep(benchmark::State& state, bool alpha, Step step) {
    QImage image = StepsPicture(alpha);
    for (auto _ : state) {
        step(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kStepsSide) * kStepsSide * 4);
}
void FinishingStepBaseline(benchmark::State& state, bool alpha) {
    pq::Picture picture(StepsPicture(alpha));
    PlainPass(state, picture);
}

// The same straight-alpha pixels put over white each time (the blend takes
// the same work whatever the alpha).
void BM_PutOverWhite(benchmark::State& state) {
    FinishingStep(state, true, [](QImage& image) {
        image.reinterpretAsFormat(QImage::Format_ARGB32);
        pq::decode::PutOverWhite(image);
    });
}
BENCHMARK(BM_PutOverWhite)->Unit(benchmark::kMillisecond);
void BM_PutOverWhite_Baseline(benchmark::State& state) { FinishingStepBaseline(state, true); }
BENCHMARK(BM_PutOverWhite_Baseline)->Unit(benchmark::kMillisecond);

void BM_WhitenAroundGifPicture(benchmark::State& state) {
    FinishingStep(state, false,
                  [](QImage& image) { pq::decode::WhitenUnwritten(image, {QRect(1000, 1000, 6000, 6000), -1, pq::RowOrder::FromTop, true}); });
}
BENCHMARK(BM_WhitenAroundGifPicture)->Unit(benchmark::kMillisecond);
void BM_WhitenAroundGifPicture_Baseline(benchmark::State& state) { FinishingStepBaseline(state, false); }
BENCHMARK(BM_WhitenAroundGifPicture_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
