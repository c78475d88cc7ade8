// Benchmarks of the engines on large inputs.
//
// Convention: every engine benchmark BM_Name has a twin BM_Name_Baseline that
// makes a plain pass over the same pixels or points (summing the words), run
// in the same binary. The ratio of the two is the engine's cost relative to
// reading memory, which is what to watch; absolute times depend on the machine.
// Every benchmark sets the bytes it reads, so throughput shows.
#include "plain_pass.h"
#include "platform/application.h"
#include "platform/picture.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kMainSide = 8000;

// A picture of kMainSide × kMainSide pixels: a grey ramp crossed by dark bands.
const pq::Picture& LargePicture() {
    static const pq::Picture picture = [] {
        QImage image(kMainSide, kMainSide, QImage::Format_RGB32);
        for (int y = 0; y < kMainSide; ++y) {
            auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < kMainSide; ++x) {
                const uint32_t v = (y / 40) % 5 == 0 ? 30u : uint32_t(x * 255 / kMainSide);
                line[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
            }
        }
        return pq::Picture(image);
    }();
    return picture;
}

void BM_CountDarkPixels(benchmark::State& state) {
    const pq::Picture& picture = LargePicture();
    for (auto _ : state) {
        int64_t dark = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const uint32_t* line = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x) {
                const uint32_t p = line[x];
                dark += ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
            }
        }
        benchmark::DoNotOptimize(dark);
    }
    state.SetBytesProcessed(state.iterations() * PictureBytes(picture));
}
BENCHMARK(BM_CountDarkPixels)->Unit(benchmark::kMillisecond);

void BM_CountDarkPixels_Baseline(benchmark::State& state) {
    const pq::Picture& picture = LargePicture();
    PlainPass(state, picture);
}
BENCHMARK(BM_CountDarkPixels_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

// The window benchmarks need the application object; they run on the
// offscreen platform unless another is named.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    pq::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
