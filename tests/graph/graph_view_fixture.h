// A bare graph view: a window with the canvas, its frame, the labels, the
// cursor ticks and panels at the graph window's layout positions, a menu
// model with the six check-marked items, and fresh view globals.
#pragma once

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "common/window_helpers.h"
#include "graph/graph_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menus.h"
#include "platform/shapes.h"
#include "support/scripted_services.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace pq::test {

// These must stay equal to entries 1, 14 and 12 of the colours table in the constructor, because
// the pixel checks compare exact values.
constexpr uint32_t kBackground = 0x000080;  // colour 1
constexpr uint32_t kData = 0xFFFF00;        // colour 14 (the canvas reads white where undrawn)
constexpr uint32_t kCursor = 0xFF0000;      // colour 12

// Wires a GraphView to hand-made controls instead of a whole graph window. A test sets points and
// limits, draws through view, then reads the result back from canvas pixels, control states and
// the two hook counters.
class GraphViewFixture : public ::testing::Test {
protected:
    GraphViewFixture() : window(QStringLiteral("FORMGRAPH")), helpers(window, Traits()) {
        static const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                          0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                          0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int i = 0; i < 16; ++i) QBColor(i) = colours[i];
        window.SetBounds(50, 50, 545, 356);
        QWidget* client = window.client();
        // Created before the canvas, so the canvas, a later sibling, stacks on top of it. The
        // frame shows as a border of 4 pixels: 103 - 99 on the left, and 432 - 424 = 8 shared by
        // left and right.
        frame = new ShapeControl(ShapeKind::Rectangle, client);
        SetControlBounds(frame, 99, 71, 432, 259);
        frame->SetFillColor(int(kBackground));
        canvas = new Canvas(client);
        SetControlBounds(canvas, 103, 75, 424, 251);
        auto label = [&](int left, int top) {
            auto* l = new Label(client);
            SetControlBounds(l, left, top, 90, 14);
            return l;
        };
        auto panel = [&](int left, int top, int w, int h) {
            auto* b = new BevelButton(client);
            SetControlBounds(b, left, top, w, h);
            return b;
        };
        // Cursor ticks start hidden, so a test that finds one visible knows the view showed it.
        auto line = [&](int x1, int x2) {
            auto* l = new LineControl(client);
            l->SetEndPoints(x1, 8, x2, 23);
            l->SetLineColor(kCursor);
            l->setVisible(false);
            return l;
        };
        GraphControls c;
        c.window = &window;
        c.Picture1 = canvas;
        c.Panel3D6 = frame;
        c.Label1 = label(107, 335);
        c.Label2 = label(423, 335);
        c.Label3 = label(4, 314);
        c.Label4 = label(4, 71);
        c.Line1 = line(47, 47);
        c.Line2 = line(52, 52);
        c.Panel3D1 = panel(102, 3, 160, 21);
        c.Panel3D2 = panel(102, 25, 160, 21);
        c.Panel3D3 = panel(102, 47, 160, 21);
        c.Panel3D5 = panel(303, 332, 26, 21);
        c.Panel3D5->SetCaption(QStringLiteral("LC"));
        c.Command6 = panel(6, 192, 90, 19);
        c.Command6->SetCaption(QStringLiteral("E&rase Data"));
        c.menus = &menus;
        // Each row gives name, caption and parent, with a parent listed before its children. The
        // six items without children are the check-marked ones.
        menus.addRows({{"MNUGOPT", "&Options"},
                       {"MNUGDP", "Draw P&oints", "MNUGOPT"},
                       {"MNUGDL", "Draw Li&nes", "MNUGOPT"},
                       {"MNUXDIR", "&X Direction", "MNUGOPT"},
                       {"MNUXLH", "&Low to High", "MNUXDIR"},
                       {"MNUXHL", "&High to Low", "MNUXDIR"},
                       {"MNUYDIR", "&Y Direction", "MNUGOPT"},
                       {"MNUYLH", "&Low to High", "MNUYDIR"},
                       {"MNUYHL", "&High to Low", "MNUYDIR"}});
        // The hooks only count their calls. GSORT does not reorder anything here, so points stay
        // in the order a test gave them.
        GraphHooks hooks;
        hooks.GSORT = [this] { ++sorts; };
        hooks.GERASE = [this] { ++erases; };
        view = std::make_unique<GraphView>(c, helpers, hooks);
        view->Connect();
        window.show();

        // Globals outlive a test, so everything listed here is set again for each one; otherwise
        // points or modes from an earlier test would leak in.
        NUM = 0;
        SLOG = 1, GT = 1, CURS = 1, GXD = 0, GYD = 0;
        // Colour numbers, used as indexes into the QBColor table filled above: 1 is kBackground,
        // 14 kData and 12 kCursor.
        GCOL1 = 1, GCOL2 = 14, GCOL3 = 12, GCOL4 = 12, GCOL5 = 1;
        IDXV = 0, TOTAR = 0, TNUM = 0, DUMCT17 = 0, EFLAG = 0, KK = 0;
        // The plot area lies 5 pixels inside the canvas on every side: with a canvas of 424 x 251
        // it runs from (5, 5) to (419, 246).
        GX1 = GY1 = 5;
        GX2 = canvas->width() - 5;
        GY2 = canvas->height() - 5;
    }

    // Static because the constructor's initializer list calls it before the members are all built.
    static WindowTraits Traits() {
        WindowTraits t;
        t.className = QStringLiteral("FORMGRAPH");
        t.errorTitle = QStringLiteral("PLOTQUARRY Graphing Error...");
        t.workWindow = true;
        return t;
    }

    // Points 1..n of the data set.
    static void SetData(std::initializer_list<std::pair<float, float>> points) {
        // The data arrays count from 1, so NUM is raised before each store: the first pair goes to
        // XTT(1), and NUM ends as the number of points.
        NUM = 0;
        for (const auto& [x, y] : points) {
            ++NUM;
            XTT(NUM) = x;
            YTT(NUM) = y;
        }
    }
    // Changes the globals only; nothing is redrawn until a test asks the view for it.
    static void SetLimits(float xmin, float xmax, float ymin, float ymax) {
        XMIN = xmin, XMAX = xmax, YMIN = ymin, YMAX = ymax;
    }

    bool Checked(const char* item) const { return menus.item(QString::fromLatin1(item)).Checked(); }
    // The colour the canvas shows at a canvas pixel (its drawing over white).
    uint32_t At(int x, int y) const { return canvas->Pixel(x, y) & 0xFFFFFFu; }
    // Counts the exact data colour only, so background and cursor pixels do not pass as drawn
    // data.
    bool Drawn(int x, int y) const { return At(x, y) == kData; }
    // Scans every canvas pixel, 424 x 251 = 106,424 reads per call.
    int DrawnCount() const {
        int n = 0;
        for (int y = 0; y < canvas->height(); ++y)
            for (int x = 0; x < canvas->width(); ++x) n += Drawn(x, y);
        return n;
    }

    // Members are built in this order and destroyed in reverse. The services therefore exist
    // before the window and outlast it, and the view goes before the window, helpers and menus it
    // was given.
    ScriptedServices services;
    Form window;
    WindowHelpers helpers;
    MenuModel menus;
    // Children of the window's client area, which owns them; these pointers must not be deleted
    // here.
    ShapeControl* frame = nullptr;
    Canvas* canvas = nullptr;
    std::unique_ptr<GraphView> view;
    int sorts = 0;
    int erases = 0;
};

}  // namespace pq::test
