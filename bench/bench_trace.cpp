// Benchmarks of the tracing engines on large pictures, without a window.
//
// BM_LineFollow traces a wavy line across pictures 4000, 16000 and 32000
// pixels wide (and one 4000 wide but eight times as high): its cost follows
// the line's length, not the picture's area. Its baseline reads the pixels
// near the line, 17 rows around it in every column.
//
// BM_RasterScan sweeps a large picture of symbols, 10000 or 2500 of them,
// and stores each symbol's centre; its baseline is a plain pass over the
// same pixels.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/line_follow.h"
#include "digitizer/engine/raster_scan.h"
#include "digitizer/engine/trace_host.h"
#include "plain_pass.h"
#include "platform/picture/picture.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <memory>
#include <utility>

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

pq::DataPixelSettings BlackLines() { return pq::DataPixelSettings::BlackLineArt(); }

void IdentityCalibration() {
    pq::XX0 = pq::YY0 = pq::XV0 = pq::YV2 = 0;
    pq::THETA = pq::STHE = pq::TTHE = pq::QCAL = 0;
    pq::CTHE = pq::XFACT = pq::YFACT = 1;
    pq::PS = 1;
    pq::SSW2 = pq::SSH2 = 64;
}

// ---- Line follow ----

// The line's top row in column x: a slow wave through the middle.
int WaveRow(int x, int height) {
    return height / 2 + static_cast<int>(std::lround(100.0 * std::sin(x * 2.0 * M_PI / 900.0)));
}

// White with a wave three pixels thick, joined from column to column.
const pq::Picture& Wave(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<pq::Picture>> made;
    auto& picture = made[{width, height}];
    if (picture == nullptr) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(kWhite);
        for (int x = 0; x < width; ++x) {
            const int a = WaveRow(x, height), b = WaveRow(x + 1, height);
            for (int y = std::min(a, b); y <= std::max(a, b) + 2; ++y)
                reinterpret_cast<uint32_t*>(image.scanLine(y))[x] = kBlack;
        }
        picture = std::make_unique<pq::Picture>(image);
    }
    return *picture;
}

void BM_LineFollow(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const pq::Picture& picture = Wave(width, height);
    IdentityCalibration();
    pq::iWidth = pq::SSX = width;
    pq::iDepth = pq::SSY = height;
    pq::MNUM = width;
    pq::XTT.Redim(width);
    pq::YTT.Redim(width);
    pq::SM = 1, pq::SM2 = 1, pq::LD = 1, pq::LL = 1, pq::PA = 1, pq::LA = 1, pq::RS = 1, pq::LW = 2;
    pq::XDELAY = 1, pq::MLM = 1, pq::CRM = 1, pq::PBNUM = 0;
    pq::MAXAX = pq::MAXAX2 = 0;
    pq::MINAX = pq::MINAX2 = static_cast<float>(height - 1);
    pq::XXAMAX1 = 0;
    pq::XXAMAX2 = static_cast<float>(width - 10);
    int64_t points = 0;
    for (auto _ : state) {
        pq::PictureTraceHost host(picture, BlackLines());
        pq::NUM = 0, pq::EFLAG = 0, pq::PUP = 0, pq::DUMCT5 = 0, pq::DFL1 = 0;
        pq::SLNUM = pq::SLW1 = pq::SLW2 = pq::SLW3 = pq::SLW4 = pq::SLW5 = 0;
        pq::XA = 5, pq::YA = WaveRow(5, height) + 1, pq::TXA = pq::TYA = 0;
        pq::LineFollower(host).Run();
        points = pq::NUM;
    }
    // The arrays back at the program's size for whatever runs next.
    pq::MNUM = 30000;
    pq::XTT.Redim(30000);
    pq::YTT.Redim(30000);
    if (points != width - 14) state.SkipWithError("the trace did not reach the end");
    state.counters["points"] = static_cast<double>(points);
    state.counters["ns_per_point"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineFollow)
    ->Args({4000, 300})
    ->Args({16000, 300})
    ->Args({32000, 300})
    ->Args({4000, 2400})
    ->Unit(benchmark::kMillisecond);

void BM_LineFollow_Baseline(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const pq::Picture& picture = Wave(width, height);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int x = 5; x < width - 10; ++x) {
            const int row = WaveRow(x, height);
            for (int y = row - 8; y <= row + 8; ++y) sum += picture.scanLine(y)[x];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LineFollow_Baseline)
    ->Args({4000, 300})
    ->Args({16000, 300})
    ->Args({32000, 300})
    ->Args({4000, 2400})
    ->Unit(benchmark::kMillisecond);

// ---- Raster scan ----

constexpr int kSymbolsSide = 4000;

// Discs of radius 5 every `spacing` pixels: 10000 symbols at 40, 2500 at 80.
const pq::Picture& Symbols(int spacing) {
    static std::map<int, std::unique_ptr<pq::Picture>> made;
    auto& picture = made[spacing];
    if (picture == nullptr) {
        QImage image(kSymbolsSide, kSymbolsSide, QImage::Format_RGB32);
        image.fill(kWhite);
        for (int cy = spacing / 2; cy < kSymbolsSide; cy += spacing)
            for (int cx = spacing / 2; cx < kSymbolsSide; cx += spacing)
                for (int y = cy - 5; y <= cy + 5; ++y)
                    for (int x = cx - 5; x <= cx + 5; ++x)
                        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 25)
                            reinterpret_cast<uint32_t*>(image.scanLine(y))[x] = kBlack;
        picture = std::make_unique<pq::Picture>(image);
    }
    return *picture;
}

int64_t SymbolBytes() { return int64_t{kSymbolsSide} * kSymbolsSide * 4; }

void BM_RasterScan(benchmark::State& state) {
    const int spacing = static_cast<int>(state.range(0));
    const pq::Picture& picture = Symbols(spacing);
    IdentityCalibration();
    pq::iWidth = pq::iDepth = kSymbolsSide;
    pq::SM = 3, pq::SM2 = 8, pq::LD = 1, pq::LL = 1, pq::RS = 1, pq::XDELAY = 0;
    pq::XARMIN = 0, pq::YARMIN = kSymbolsSide - 1, pq::XARMAX = kSymbolsSide - 1, pq::YARMAX = 0;
    pq::MNUM = 30000;
    pq::XTT.Redim(30000);
    pq::YTT.Redim(30000);
    int64_t symbols = 0;
    for (auto _ : state) {
        pq::PictureTraceHost host(picture, BlackLines());
        pq::NUM = 0, pq::EFLAG = 0;
        pq::RasterScan(host, picture).Run();
        symbols = pq::NUM;
    }
    const int64_t expected = int64_t{kSymbolsSide / spacing} * (kSymbolsSide / spacing);
    if (symbols != expected) state.SkipWithError(("not every symbol was found: " + std::to_string(symbols)).c_str());
    state.counters["symbols"] = static_cast<double>(symbols);
    state.SetBytesProcessed(state.iterations() * SymbolBytes());
}
BENCHMARK(BM_RasterScan)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_RasterScan_Baseline(benchmark::State& state) {
    const pq::Picture& picture = Symbols(static_cast<int>(state.range(0)));
    PlainPass(state, picture);
}
BENCHMARK(BM_RasterScan_Baseline)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace
