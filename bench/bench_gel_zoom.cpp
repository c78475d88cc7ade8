// The gel window's crosshair move on a gel 32000 pixels wide: the zoom box
// copies its 138 x 138 block around the crosshair, draws its lines and
// measures the readout pixel. Limit: well under a millisecond a move,
// whatever the image's width.
//
// BM_GelZoomMove moves the crosshair across the image, one DCMOVE2 per
// position. Its baseline is a plain read of the same 138 x 138 block of the
// picture by scan lines.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel_window_settings.h"
#include "platform/events.h"
#include "platform/picture/picture.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kZoomBenchWidth = 32000, kZoomBenchHeight = 600, kZoomBlock = 138;

pq::PictureHandle ZoomBenchGel() {
    static const pq::PictureHandle picture = [] {
        QImage image(kZoomBenchWidth, kZoomBenchHeight, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int v = (x % 40) >= 6 && (x % 40) < 34 && ((y + x / 40) % 75) < 8 ? 70 : 228;
                line[x] = qRgb(v, v, v);
            }
        }
        return std::make_shared<const pq::Picture>(std::move(image));
    }();
    return picture;
}

void InZoomBenchWindow(const std::function<void(pq::FORMDIG2&)>& body) {
    GelWindowSettings();
    pq::FORMDIG2& w = pq::FORMDIG2::instance();
    w.OpenOnPicture(ZoomBenchGel(), QStringLiteral("gel.png"), [&] {
        body(w);
        pq::EFLAG = 1;
    });
    pq::DoEvents(0);
}

void BM_GelZoomMove(benchmark::State& state) {
    InZoomBenchWindow([&](pq::FORMDIG2& w) {
        pq::TWARN1 = 1;
        int32_t x = 0;
        for (auto _ : state) {
            pq::VX = x;
            pq::VY = kZoomBenchHeight / 2;
            w.DCMOVE2();
            x = (x + 997) % kZoomBenchWidth;
        }
    });
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GelZoomMove)->Unit(benchmark::kMicrosecond);

void BM_GelZoomMove_Baseline(benchmark::State& state) {
    const pq::PictureHandle picture = ZoomBenchGel();
    int32_t x = 0;
    for (auto _ : state) {
        uint64_t sum = 0;
        const int left = std::min(x, kZoomBenchWidth - kZoomBlock);
        for (int y = 0; y < kZoomBlock; ++y) {
            const uint32_t* line = picture->scanLine(200 + y) + left;
            for (int i = 0; i < kZoomBlock; ++i) sum += line[i];
        }
        benchmark::DoNotOptimize(sum);
        x = (x + 997) % kZoomBenchWidth;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GelZoomMove_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
