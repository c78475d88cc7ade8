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
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "gel_window_settings.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/picture/picture.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <functional>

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

void RegionWalks(benchmark::State& state, int speed, bool rowTurns) {
    InGelWindow([&](pq::FORMDIG2& w) {
        pq::GBOXL(1) = 700, pq::GBOXT(1) = 500;
        pq::GBOXR(1) = 700 + kRegionSide, pq::GBOXB(1) = 500 + kRegionSide;
        pq::GCA = 2, pq::DUMCT5 = 1, pq::GDELAY = speed;
        for (auto _ : state) {
            pq::SEGAVGBACK = -1;
            w.DIGCALBACK();
            if (pq::SEGAVGBACK < 0) return state.SkipWithError("the region was not read");
            if (!rowTurns) continue;
            for (int r = 0; r < kRegionSide; ++r) {
                w.ImageControl1()->update();
                pq::DoEventsOnce();
            }
        }
        pq::GCA = 1, pq::DUMCT5 = 0, pq::GDELAY = 1;
    });
    state.SetItemsProcessed(state.iterations() * kRegionSide * kRegionSide);
}

void BM_GelRegionWalkSlow(benchmark::State& state) { RegionWalks(state, 3, false); }
BENCHMARK(BM_GelRegionWalkSlow)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GelRegionWalkSlow_Baseline(benchmark::State& state) { RegionWalks(state, 1, true); }
BENCHMARK(BM_GelRegionWalkSlow_Baseline)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
