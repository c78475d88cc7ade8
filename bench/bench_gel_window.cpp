// Benchmarks of the gel window with 1000 boxes over a 2000 x 1500 gel, in a
// window whose image area is 952 x 790 pixels (offscreen).
//
// BM_GelBoxHighlight makes the controls of 1000 boxes (shape, four edge
// markers, label, table row), then makes each box the current one in turn
// with an event yield after each (1000 passes). Limit: 1 s in all; measured
// in Release on one core: about 0.3 s (0.22 to 0.35 s between runs on a
// shared machine). The window's redraw after it is activated (every box
// placed again, the table refilled) comes at a timer tick within the timed
// passes. Its baseline is the 1000 event yields alone, with the boxes
// standing: about 2 to 3 ms.
//
// BM_GelGridSelect deselects the positions table and selects one row, 1000
// times over a table of 1000 rows. Limit: 0.2 s in all. Baseline: the same
// passes over a table of one row.
//
// BM_GelRepaint repaints the whole image area at once: the stretched gel and
// the 1000 boxes over it. Limit: 20 ms. Its baseline repaints the same area
// with the boxes hidden.
//
// BM_GelRegionWalkSlow reads a background region of 280 x 280 pixels as the
// region finishing does (the average of the values inside it), at speed
// setting 3: the zoom box follows the measuring point and events run once a
// row. Its baseline is the same region read at speed setting 1, then one
// turn of events for each of its rows with the zoom box changed before each,
// so that each turn paints it: the slower setting may cost that and no more.
//
// BM_GelRegionWalk reads the same region at speed setting 1, the zoom box
// following the measuring point at the screen's pace, each walk begun with
// the pace restarted, as after a pause. Limit: 12 ms, a tenth over the
// 11 ms it measures in Release on one core (taskset) of a shared machine
// (10.8 to 11.1 ms, medians of five repetitions). Its baseline is a plain
// read of the region's pixels: about 0.03 ms.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/pixel_kernel.h"
#include "gel/formdig2.h"
#include "gel/formdig2_pace.h"
#include "gel/record_layer.h"
#include "gel_window_settings.h"
#include "plain_pass.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/picture/picture.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

constexpr int kWindowBoxes = 1000;

pq::PictureHandle GelPicture() {
    static const pq::PictureHandle picture = [] {
        QImage image(2000, 1500, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const bool lane = (x % 40) >= 6 && (x % 40) < 34;
                const bool band = ((y + (x / 40) * 11) % 75) < 8;
                const int v = lane && band ? 70 : 228;
                line[x] = qRgb(v, v, v - 4);
            }
        }
        return std::make_shared<const pq::Picture>(std::move(image));
    }();
    return picture;
}

// Boxes in 50 columns and 20 rows, one lane-sized box per band.
void PlaceBoxArrays() {
    for (int i = 1; i <= kWindowBoxes; ++i) {
        const int column = (i - 1) % 50, row = (i - 1) / 50;
        pq::GBOXL(i) = column * 40 + 6;
        pq::GBOXR(i) = column * 40 + 33;
        pq::GBOXT(i) = row * 75 + 2;
        pq::GBOXB(i) = row * 75 + 60;
    }
}

void AddBoxes(pq::FORMDIG2& w) {
    for (int i = 1; i <= kWindowBoxes; ++i) w.AddBoxControls(i);
    pq::DINDEX = kWindowBoxes + 1;
}

void CloseBoxes(pq::FORMDIG2& w) {
    w.CloseAllBoxControls();
    pq::DINDEX = 1;
    w.BINDEXX = 0;
}

// Runs `body` as the gel window's session, the window open on the gel.
void InGelWindow(const std::function<void(pq::FORMDIG2&)>& body) {
    GelWindowSettings();
    pq::FORMDIG2& w = pq::FORMDIG2::instance();
    w.OpenOnPicture(GelPicture(), QStringLiteral("gel.png"), [&] {
        PlaceBoxArrays();
        body(w);
        pq::EFLAG = 1;
    });
    pq::DoEvents(0);
}

void BM_GelBoxHighlight(benchmark::State& state) {
    InGelWindow([&](pq::FORMDIG2& w) {
        for (auto _ : state) {
            AddBoxes(w);
            for (int i = 1; i <= kWindowBoxes; ++i) {
                w.ShowCurrentBox(i);
                pq::DoEventsOnce();
            }
            state.PauseTiming();
            CloseBoxes(w);
            state.ResumeTiming();
        }
    });
    state.SetItemsProcessed(state.iterations() * kWindowBoxes);
}
BENCHMARK(BM_GelBoxHighlight)->Unit(benchmark::kMillisecond);

void BM_GelBoxHighlight_Baseline(benchmark::State& state) {
    InGelWindow([&](pq::FORMDIG2& w) {
        AddBoxes(w);
        for (auto _ : state)
            for (int i = 1; i <= kWindowBoxes; ++i) pq::DoEventsOnce();
        CloseBoxes(w);
    });
    state.SetItemsProcessed(state.iterations() * kWindowBoxes);
}
BENCHMARK(BM_GelBoxHighlight_Baseline)->Unit(benchmark::kMillisecond);

void GridPasses(benchmark::State& state, int rows) {
    InGelWindow([&](pq::FORMDIG2& w) {
        pq::ListBox* grid = w.Grid1();
        for (int r = 0; r < rows; ++r) grid->AddRow({QString::number(r + 1), "1", "2", "3", "4"});
        for (auto _ : state)
            for (int i = 0; i < kWindowBoxes; ++i) {
                w.GRIDCLEARS();
                grid->SetSelected(i % rows, true);
            }
        grid->DeleteAllRows();
    });
    state.SetItemsProcessed(state.iterations() * kWindowBoxes);
}

void BM_GelGridSelect(benchmark::State& state) { GridPasses(state, kWindowBoxes); }
BENCHMARK(BM_GelGridSelect)->Unit(benchmark::kMillisecond);

void BM_GelGridSelect_Baseline(benchmark::State& state) { GridPasses(state, 1); }
BENCHMARK(BM_GelGridSelect_Baseline)->Unit(benchmark::kMillisecond);

void Repaints(benchmark::State& state, bool boxesShown) {
    InGelWindow([&](pq::FORMDIG2& w) {
        AddBoxes(w);
        w.layerOf(QStringLiteral("Shape2"))->setVisible(boxesShown);
        const QRect area(0, 0, pq::SSX, pq::SSY);
        for (auto _ : state) w.client()->repaint(area);
        w.layerOf(QStringLiteral("Shape2"))->setVisible(true);
        CloseBoxes(w);
    });
}

void BM_GelRepaint(benchmark::State& state) { Repaints(state, true); }
BENCHMARK(BM_GelRepaint)->Unit(benchmark::kMillisecond);

void BM_GelRepaint_Baseline(benchmark::State& state) { Repaints(state, false); }
BENCHMARK(BM_GelRepaint_Baseline)->Unit(benchmark::kMillisecond);

constexpr int kRegionSide = 280;

// Runs `pass` once an iteration in the gel window, a background region of
// kRegionSide x kRegionSide drawn as box 1 and the speed setting `speed`;
// `pass` returns false when the region was not read.
template <class Pass>
void RegionPasses(benchmark::State& state, int speed, Pass&& pass) {
    InGelWindow([&](pq::FORMDIG2& w) {
        pq::GBOXL(1) = 700, pq::GBOXT(1) = 500;
        pq::GBOXR(1) = 700 + kRegionSide, pq::GBOXB(1) = 500 + kRegionSide;
        pq::GCA = 2, pq::DUMCT5 = 1, pq::GDELAY = speed;
        for (auto _ : state)
            if (!pass(w)) return state.SkipWithError("the region was not read");
        pq::GCA = 1, pq::DUMCT5 = 0, pq::GDELAY = 1;
    });
    state.SetItemsProcessed(state.iterations() * kRegionSide * kRegionSide);
}

// The region finishing's read of the region: its average.
bool WalkRegion(pq::FORMDIG2& w) {
    pq::SEGAVGBACK = -1;
    w.DIGCALBACK();
    return pq::SEGAVGBACK >= 0;
}

void BM_GelRegionWalkSlow(benchmark::State& state) { RegionPasses(state, 3, WalkRegion); }
BENCHMARK(BM_GelRegionWalkSlow)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GelRegionWalkSlow_Baseline(benchmark::State& state) {
    RegionPasses(state, 1, [](pq::FORMDIG2& w) {
        if (!WalkRegion(w)) return false;
        for (int r = 0; r < kRegionSide; ++r) {
            w.ImageControl1()->update();
            pq::DoEventsOnce();
        }
        return true;
    });
}
BENCHMARK(BM_GelRegionWalkSlow_Baseline)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GelRegionWalk(benchmark::State& state) {
    RegionPasses(state, 1, [](pq::FORMDIG2& w) {
        // Each walk begins as one after a pause does, its first view shown.
        pq::MeasuringPace().restart();
        return WalkRegion(w);
    });
}
BENCHMARK(BM_GelRegionWalk)->Unit(benchmark::kMillisecond);

// The pixels the walk reads: columns left + 1 .. right, rows top .. bottom - 1.
void BM_GelRegionWalk_Baseline(benchmark::State& state) {
    const std::vector<pq::GelBox> region{{701, 500, 700 + kRegionSide, 499 + kRegionSide}};
    RegionPasses(state, 1, [&](pq::FORMDIG2&) {
        benchmark::DoNotOptimize(PlainBoxesSum(*GelPicture(), region));
        return true;
    });
}
BENCHMARK(BM_GelRegionWalk_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
