// The lane results of 1000 bands (20 lanes of 50) entered in the gel window
// over a 2000 x 1500 gel, in a window whose image area is 952 x 790 pixels
// (offscreen).
//
// BM_GelLaneResults runs the results step once the profile stage is over:
// 1000 band boxes with labels and position lines, the positions table and
// the results grid of 1000 rows, and the stage's layout with its event yield
// after every box, up to the start of the results wait. Limit: 1 s.
// Its baseline is the 1000 event yields alone, with the band boxes standing.
//
// BM_GelResultsGrid fills the results grid with the 1000 bands' 11 columns,
// as the stage and every change of a standard do. Its baseline writes the
// same cells as text, one list a row, without the grid.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "gel/formdig2.h"
#include "gel_window_settings.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/picture/picture.h"

#include <QImage>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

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

constexpr int kGridBands = kStageLanes * kStageBandsPerLane;

// The 1000 bands' values as the results leave them, a concentration
// standard among them.
void ResultsOfAThousandBands() {
    pq::DINDEX = kGridBands + 1;
    for (int i = 1; i <= kGridBands; ++i) {
        pq::SEGNAME(i) = QString::number((i - 1) / kStageBandsPerLane + 1) + QStringLiteral("·") +
                         QString::number((i - 1) % kStageBandsPerLane + 1);
        pq::SEGTOTA(i) = float(i) * 1.5f, pq::SEGCENT(i) = float(i % 280) + 0.5f;
        pq::SEGCONC(i) = pq::SEGMW(i) = pq::SEGRM(i) = 0.0f;
        pq::SEGCONCI(i) = pq::SEGMWI(i) = 0;
        pq::SEGTOTP(i) = 0.1f, pq::SEGAREA(i) = 2000, pq::SEGAREAP(i) = 0.1f, pq::SEGMAX(i) = 200,
        pq::SEGAVG(i) = 120.25f;
    }
    pq::SEGCONC(7) = 12.5f, pq::SEGCONCI(7) = 1;
}

void BM_GelResultsGrid(benchmark::State& state) {
    InStageWindow([&](pq::FORMDIG2& w) {
        ResultsOfAThousandBands();
        for (auto _ : state) w.FillResultsGrid();
        if (w.Grid2()->ListCount() != kGridBands + 1) state.SkipWithError("grid not filled");
    });
    state.SetItemsProcessed(state.iterations() * kGridBands);
}
BENCHMARK(BM_GelResultsGrid)->Unit(benchmark::kMillisecond);

void BM_GelResultsGrid_Baseline(benchmark::State& state) {
    ResultsOfAThousandBands();
    const pq::Array<float>* columns[] = {&pq::SEGTOTA, &pq::SEGCONC, &pq::SEGCENT, &pq::SEGRM,   &pq::SEGMW,
                                         &pq::SEGTOTP, &pq::SEGAREA, &pq::SEGAREAP, &pq::SEGMAX, &pq::SEGAVG};
    for (auto _ : state) {
        std::vector<QStringList> rows;
        rows.reserve(kGridBands);
        for (int i = 1; i <= kGridBands; ++i) {
            QStringList cells;
            cells.reserve(11);
            cells << pq::SEGNAME(i);
            for (const pq::Array<float>* column : columns) cells << pq::myCStr((*column)(i));
            rows.push_back(std::move(cells));
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kGridBands);
}
BENCHMARK(BM_GelResultsGrid_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
