// The graph window over a small sorted data set, with scripted dialogs and a
// way to act inside its session once the first view is drawn.
#pragma once

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/formgraph.h"
#include "graph/graph_view.h"
#include "main_window/formmain.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "support/scripted_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace pq::test {

class FormGraphTest : public ::testing::Test {
protected:
    // Each test starts from the defaults: no colours or window place saved,
    // and a window built afresh.
    FormGraphTest() {
        GCOL1 = GCOL2 = GCOL3 = GCOL4 = GCOL5 = 0;
        FV13 = FV14 = FV15 = FV16 = 0;
        FV13A = 0;
        SetData(50);
    }
    ~FormGraphTest() override {
        if (Instance<FORMGRAPH>::exists()) FORMGRAPH::instance().Close();
    }

    // Points 1..n along a rising sine.
    static void SetData(int n) {
        NUM = n;
        for (int i = 1; i <= n; ++i) {
            XTT(i) = float(i);
            YTT(i) = float(i) * 0.1f + std::sin(float(i) * 0.3f);
        }
    }

    // The first view is drawn and the opening steps are over: the window
    // waits for commands. (Events are handled inside the open sequence too,
    // and the first view may be drawn there, before the saved window state
    // is put back.) No redraw is on its way either: an activation or a
    // resize refreshes the canvas and draws the data again only after an
    // event turn, and a step run in that turn would find the canvas bare.
    static bool FirstViewDrawn() {
        return Instance<FORMGRAPH>::exists() && FORMGRAPH::instance().SessionOpen() &&
               !FORMGRAPH::instance().bevel("Panel3D1")->Caption().isEmpty() &&
               !FORMGRAPH::instance().view().CanvasAwaitsRedraw();
    }

    // Opens the window; `during` runs inside the session once the first view
    // is drawn, then Exit ends it unless `exit` is false. Returns when the
    // window has closed. `timeoutMs` bounds the wait for the first view.
    static void RunSession(const std::function<void(FORMGRAPH&)>& during, bool exit = true, int timeoutMs = 5000) {
        ActWhen(FirstViewDrawn, [during, exit] {
            FORMGRAPH& w = FORMGRAPH::instance();
            during(w);
            if (exit && Instance<FORMGRAPH>::exists()) FORMGRAPH::instance().RunCommand("MNUGEX_Action");
        }, timeoutMs);
        FORMGRAPH::instance().Show();
    }

    // A control's place and size in window pixels.
    static QRect Bounds(const QWidget* w) { return QRect(ControlWindowPos(w), w->size()); }

    ScriptedServices services;
};

}  // namespace pq::test
