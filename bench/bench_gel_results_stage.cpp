// The lane results of 1000 bands (20 lanes of 50) entered in the gel window
// over a 2000 x 1500 gel, in a window whose image area is 952 x 790 pixels
// (offscreen).
//
// BM_GelLaneResults runs the results step once the profile stage is over:
// 1000 band boxes with labels and position lines, the positions table and
// the results grid of 1000 rows, and the stage's layout with its event yield
// after every box, up to the start of the results wait. Limit: 1 s.
// Its baseline is the 1000 event yields alone, with the band boxes standing.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel_window_settings.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/picture.h"

#include <QImage>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int kStageLanes = 20, kStageBandsPerLane = 50;

pq::PictureHandle StageGel() {
    static const pq::PictureHandle picture = [] {
        QImage image(2000, 1500, QImage::Format_RGB32);
        image.fill(qRgb(228, 228, 224));
        return std::make_shared<const pq::Picture>(std::move(image));
    }();
    return picture;
}

// The arrays as the profile stage leaves them for 20 lanes of 50 bands.
void ProfileStageOver(pq::FORMDIG2& w) {
    if (pq::DINDEX > 1) w.CloseAllBoxControls();
    for (int lane = 1; lane <= kStageLanes; ++lane) {
        pq::GBOXL(lane) = 100 * (lane - 1) + 10;
        pq::GBOXR(lane) = pq::GBOXL(lane) + 80;
        pq::GBOXT(lane) = 10;
        pq::GBOXB(lane) = 1490;
        pq::NPEAK(lane) = kStageBandsPerLane;
    }
    for (int e = 1; e <= kStageLanes * kStageBandsPerLane; ++e) {
        const int k = (e - 1) % kStageBandsPerLane;
        w.RCPP(e) = 12 + 29 * k;
        w.LCPP(e) = 36 + 29 * k;
        pq::SEGCENT(e) = float(24 + 29 * k);
        pq::SEGTOTA(e) = float(e);
        pq::SEGAREA(e) = 2000;
        pq::SEGCONCI(e) = pq::SEGMWI(e) = 0;
    }
    pq::DINDEX = kStageLanes + 1;
    pq::PINDEX = kStageLanes * kStageBandsPerLane;
    pq::GCOUNT = 2;
}

// Enters the results and returns from their wait as soon as it starts.
void EnterResults(pq::FORMDIG2& w) {
    QTimer back;
    QObject::connect(&back, &QTimer::timeout, [&] {
        if (w.ResultsWaitDepth == 1) pq::KK = 27;
    });
    back.start(1);
    w.DUN1DAResults();
}

void InStageWindow(const std::function<void(pq::FORMDIG2&)>& body) {
    GelWindowSettings();
    pq::FORMDIG2& w = pq::FORMDIG2::instance();
    w.OpenOnPicture(StageGel(), QStringLiteral("gel.png"), [&] {
        body(w);
        pq::EFLAG = 1;
    });
    pq::DoEvents(0);
}

void BM_GelLaneResults(benchmark::State& state) {
    InStageWindow([&](pq::FORMDIG2& w) {
        for (auto _ : state) {
            state.PauseTiming();
            ProfileStageOver(w);
            state.ResumeTiming();
            EnterResults(w);
        }
        if (w.Grid2()->ListCount() != kStageLanes * kStageBandsPerLane + 1) state.SkipWithError("grid not filled");
    });
    state.SetItemsProcessed(state.iterations() * kStageLanes * kStageBandsPerLane);
}
BENCHMARK(BM_GelLaneResults)->Unit(benchmark::kMillisecond);

void BM_GelLaneResults_Baseline(benchmark::State& state) {
    InStageWindow([&](pq::FORMDIG2& w) {
        ProfileStageOver(w);
        EnterResults(w);
        for (auto _ : state)
            for (int i = 1; i <= kStageLanes * kStageBandsPerLane; ++i) pq::DoEventsOnce();
    });
    state.SetItemsProcessed(state.iterations() * kStageLanes * kStageBandsPerLane);
}
BENCHMARK(BM_GelLaneResults_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
