// A large gel as users scan them: 4000 x 3000 pixels, 8-bit grey, 24 lanes
// 100 pixels wide, stored as an uncompressed 8-bit TIFF and as a PNG.
//
// BM_GelOpenLarge reads the file into a picture and runs the open
// sequence's pixel work on it (the grey test and the negative guess); its
// baseline reads the same file's bytes once. BM_GelMeasureLarge measures the
// 24 lane profiles; its baseline reads the pixels of the same boxes once.
//
// BM_GelWindowOpenLarge and BM_GelWindowMeasureLarge time the same through
// the gel window (offscreen), on the wall clock: from the file to the mode
// dialog, and from Digitize with 24 lanes drawn (speed setting 1) to the
// first lane's profile. The open sequence waits 320 ms on its way to the
// dialog (BM_GelWindowOpenLarge_Baseline times those waits alone); the file
// is read and its view made while they run, so the open's limit is its
// baseline + 0.1 s. The measure's limit: 1 s.
//
// BM_GelWindowSegmentsLarge measures the same lanes cut into 8 segments
// each (192 boxes) through the window at speed setting 1, from Digitize to
// the end of the measuring stage. Its baseline is what any such stage costs
// at the least: the half second's pause before the boxes are measured and
// one plain read of the pixels of the same boxes.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/gel_image.h"
#include "gel/engine/lane_profile.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "gel_samples.h"
#include "gel_window_settings.h"
#include "platform/events.h"
#include "platform/picture/loader.h"
#include "plain_pass.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

constexpr int kWidth = 4000, kHeight = 3000, kLanes = 24, kLaneWidth = 100;

const QTemporaryDir& Folder() {
    static const QTemporaryDir folder;
    return folder;
}

// The gel written once as `format` ("tiff" or "png"), into a temporary
// folder or the one PQ_LARGE_GEL_DIR names (to open it in the program).
QString GelFile(const char* format) {
    const QString folder = qEnvironmentVariable("PQ_LARGE_GEL_DIR", Folder().path());
    const QString path = folder + QStringLiteral("/large_gel.") + QLatin1String(format);
    if (!QFileInfo::exists(path)) {
        static const QImage image = pq::samples::DrawLargeGel(kWidth, kHeight, kLanes, kLaneWidth);
        QImageWriter writer(path, format);
        if (!writer.write(image)) qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

const pq::Picture& LargeGel() {
    static const pq::PictureHandle picture = pq::LoadPictureFile(GelFile("tiff")).picture;
    return *picture;
}

std::vector<pq::GelBox> LaneBoxes() {
    std::vector<pq::GelBox> boxes;
    for (const QRect& r : pq::samples::LargeGelLanes(kWidth, kHeight, kLanes, kLaneWidth))
        boxes.push_back({r.left(), r.top(), r.right(), r.bottom()});
    return boxes;
}

void OpenLarge(benchmark::State& state, const char* format) {
    const QString path = GelFile(format);
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        const pq::GelImageType type = pq::TestGelImage(*load.picture);
        benchmark::DoNotOptimize(type.colourType);
        benchmark::DoNotOptimize(pq::GuessNegative(*load.picture, pq::GelKernelSettings{}));
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
// The limit: the same file's bytes read once.
void FileReadOnce(benchmark::State& state, const char* format) {
    const QString path = GelFile(format);
    for (auto _ : state) benchmark::DoNotOptimize(PlainFileSum(path));
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
void BM_GelOpenLarge(benchmark::State& state) { OpenLarge(state, "tiff"); }
BENCHMARK(BM_GelOpenLarge)->Unit(benchmark::kMillisecond);
void BM_GelOpenLarge_Baseline(benchmark::State& state) { FileReadOnce(state, "tiff"); }
BENCHMARK(BM_GelOpenLarge_Baseline)->Unit(benchmark::kMillisecond);
void BM_GelOpenLargePng(benchmark::State& state) { OpenLarge(state, "png"); }
BENCHMARK(BM_GelOpenLargePng)->Unit(benchmark::kMillisecond);
void BM_GelOpenLargePng_Baseline(benchmark::State& state) { FileReadOnce(state, "png"); }
BENCHMARK(BM_GelOpenLargePng_Baseline)->Unit(benchmark::kMillisecond);

int64_t LaneBytes() {
    int64_t bytes = 0;
    for (const pq::GelBox& b : LaneBoxes()) bytes += int64_t(b.width() + 1) * (b.height() + 1) * 4;
    return bytes;
}

void BM_GelMeasureLarge(benchmark::State& state) {
    const pq::GelKernel kernel(pq::GelKernelSettings{});
    const auto lanes = LaneBoxes();
    LargeGel();
    for (auto _ : state) {
        pq::BoxPassHooks hooks;
        hooks.yield = [](int, int) { return true; };
        for (const pq::GelBox& lane : lanes)
            benchmark::DoNotOptimize(pq::MeasureLane(LargeGel(), kernel, lane, 1, false, kHeight, hooks).value.data());
    }
    state.SetBytesProcessed(state.iterations() * LaneBytes());
}
BENCHMARK(BM_GelMeasureLarge)->Unit(benchmark::kMillisecond);

void BM_GelMeasureLarge_Baseline(benchmark::State& state) {
    const auto lanes = LaneBoxes();
    LargeGel();
    for (auto _ : state) benchmark::DoNotOptimize(PlainBoxesSum(LargeGel(), lanes));
    state.SetBytesProcessed(state.iterations() * LaneBytes());
}
BENCHMARK(BM_GelMeasureLarge_Baseline)->Unit(benchmark::kMillisecond);

// ---- Through the window ----

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Calls `act` once `ready` holds, polling every millisecond.
void When(std::function<bool()> ready, std::function<void()> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, ready = std::move(ready), act = std::move(act)] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(1);
}

// Waits until the session's window has gone, so that the next one starts
// from a new window as a new session does.
void UntilWindowGone() {
    const auto start = Clock::now();
    while (pq::Instance<pq::FORMDIG2>::exists() && SecondsSince(start) < 30) pq::DoEvents(1);
}

// From the file to the mode dialog: the window opened on the file as if it
// had been picked in the open dialog, its open sequence up to the dialog,
// which cancels.
void BM_GelWindowOpenLarge(benchmark::State& state) {
    const QString path = GelFile(state.range(0) == 0 ? "tiff" : "png");
    for (auto _ : state) {
        GelWindowSettings();
        pq::FORMDIG2& w = pq::FORMDIG2::instance();
        const auto start = Clock::now();
        double seconds = 0;
        w.ChooseGelMode = [&] {
            seconds = SecondsSince(start);
            pq::DUMCT4 = 1;
            pq::DHV2 = 0;
        };
        w.OpenOnFile(path);
        pq::DoEvents(0);
        UntilWindowGone();
        if (seconds == 0) return state.SkipWithError("the mode dialog was not reached");
        if (qEnvironmentVariableIsSet("PQ_BENCH_VERBOSE")) qInfo("open %.3f s", seconds);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_GelWindowOpenLarge)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The fixed waits of the same open sequence up to the mode dialog, alone:
// the display test (50, 10, 50 and 10 ms), the loader after the file is
// chosen and after it is read (50 and 50 ms) and the negative guess
// (100 ms), each a wait of the event loop with nothing else to do.
void BM_GelWindowOpenLarge_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const int ms : {50, 10, 50, 10, 50, 50, 100}) pq::DoEvents(ms);
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_GelWindowOpenLarge_Baseline)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// From Digitize with the 24 lanes drawn to lane 1's profile on show.
void BM_GelWindowMeasureLarge(benchmark::State& state) {
    const pq::PictureHandle picture = pq::LoadPictureFile(GelFile("tiff")).picture;
    const auto lanes = LaneBoxes();
    for (auto _ : state) {
        GelWindowSettings();
        pq::FORMDIG2& w = pq::FORMDIG2::instance();
        double seconds = 0;
        w.ChooseGelMode = [] {
            pq::DUMCT4 = 2;
            pq::DHV2 = 0;
        };
        w.OpenOnPicture(picture, QStringLiteral("large_gel.tiff"), [&] {
            for (int i = 1; i <= kLanes; ++i) {
                const pq::GelBox& b = lanes[static_cast<size_t>(i - 1)];
                pq::GBOXL(i) = b.left, pq::GBOXT(i) = b.top, pq::GBOXR(i) = b.right, pq::GBOXB(i) = b.bottom;
                w.AddBoxControls(i);
            }
            pq::DINDEX = kLanes + 1;
            pq::DoEvents(50);
            const auto start = Clock::now();
            When([&] { return pq::GCOUNT == 2 && pq::BINDEX == 1 && w.PCOUNT > 0; },
                 [&] {
                     seconds = SecondsSince(start);
                     w._MNUEX_Action();
                 });
            w.DigitizeBoxes();
            pq::EFLAG = 1;
        });
        pq::DoEvents(0);
        UntilWindowGone();
        if (qEnvironmentVariableIsSet("PQ_BENCH_VERBOSE")) qInfo("measure %.3f s", seconds);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_GelWindowMeasureLarge)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Every lane cut into 8 segments one above the other.
constexpr int kSegmentsPerLane = 8;
std::vector<pq::GelBox> SegmentBoxes() {
    std::vector<pq::GelBox> boxes;
    for (const pq::GelBox& lane : LaneBoxes()) {
        const int height = (lane.bottom - lane.top) / kSegmentsPerLane;
        for (int s = 0; s < kSegmentsPerLane; ++s)
            boxes.push_back({lane.left, lane.top + s * height, lane.right, lane.top + (s + 1) * height});
    }
    return boxes;
}

// From Digitize with the segments drawn to the end of their measuring.
void BM_GelWindowSegmentsLarge(benchmark::State& state) {
    const pq::PictureHandle picture = pq::LoadPictureFile(GelFile("tiff")).picture;
    const auto boxes = SegmentBoxes();
    for (auto _ : state) {
        GelWindowSettings();
        pq::GSM = 2;
        pq::FORMDIG2& w = pq::FORMDIG2::instance();
        double seconds = 0;
        w.ChooseGelMode = [] {
            pq::GSM = 2;
            pq::DUMCT4 = 2;
            pq::DHV2 = 0;
        };
        w.SegmentResults = nullptr;  // the stage ends with the totals
        w.OpenOnPicture(picture, QStringLiteral("large_gel.tiff"), [&] {
            const int count = static_cast<int>(boxes.size());
            for (int i = 1; i <= count; ++i) {
                const pq::GelBox& b = boxes[static_cast<size_t>(i - 1)];
                pq::GBOXL(i) = b.left, pq::GBOXT(i) = b.top, pq::GBOXR(i) = b.right, pq::GBOXB(i) = b.bottom;
                w.AddBoxControls(i);
            }
            pq::DINDEX = count + 1;
            pq::SEGAREA(count) = 0;
            pq::DoEvents(50);
            const auto start = Clock::now();
            w.DigitizeBoxes();
            seconds = SecondsSince(start);
            if (pq::SEGAREA(count) == 0) seconds = 0;
            pq::EFLAG = 1;
        });
        pq::DoEvents(0);
        UntilWindowGone();
        if (seconds == 0) return state.SkipWithError("the segments were not measured");
        if (qEnvironmentVariableIsSet("PQ_BENCH_VERBOSE")) qInfo("segments %.3f s", seconds);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_GelWindowSegmentsLarge)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The stage's half-second pause, pumped a millisecond at a time as the
// window does, and one plain read of the same boxes.
void BM_GelWindowSegmentsLarge_Baseline(benchmark::State& state) {
    const auto boxes = SegmentBoxes();
    LargeGel();
    for (auto _ : state) {
        const auto start = Clock::now();
        while (SecondsSince(start) < 0.5) pq::DoEvents(1);
        benchmark::DoNotOptimize(PlainBoxesSum(LargeGel(), boxes));
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_GelWindowSegmentsLarge_Baseline)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
