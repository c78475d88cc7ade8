/*
 * Runs the commands that sort the data set, resample it, fit a polynomial to it or measure the
 * area between the cursors. They share the global points XTT, YTT and NUM and keep menus and
 * buttons off while they work. Transform and Least Squares sort first, draw the data, then lay
 * their result over them and finish through EndPlotCommand. Sort goes straight to RedrawPlot,
 * while Area paints on the plot as it stands and puts it back itself. Waiting is done by polling
 * globals such as KK, TOTAR and EFLAG while events run.
 */
#include "graph/graph_resample.h"

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/engine/chord_area.h"
#include "graph/engine/least_squares.h"
#include "graph/engine/order_by_x.h"
#include "graph/formgraph.h"
#include "graph/graph_point_edit.h"
#include "graph/graph_view.h"
#include "graph/transform_panel.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace pq {

namespace {

void ResampleMessage(FORMGRAPH& w, const QString& text) {
    w.bevel(QStringLiteral("Panel3D4"))->SetCaption(text);
    w.PANTEXT4();
}

void CursorLines(FORMGRAPH& w, bool shown) {
    w.line(QStringLiteral("Line1"))->setVisible(shown);
    w.line(QStringLiteral("Line2"))->setVisible(shown);
}

// The sort that Transform and Least Squares run first; false when there is
// nothing to work on.
bool SortFirst(FORMGRAPH& w) {
    w.BUTOFF();
    w.MENUOFF();
    GSORT(w);
    w.view().GDETMAX();
    // GSORT ends in RedrawPlot, which turns the buttons and menus on again, so they go off a
    // second time before the command continues.
    w.BUTOFF();
    w.MENUOFF();
    return true;
}

void Plot2(GraphView& view, float x, float y) {
    // The result goes into the globals XP and YP because GPSET2 takes no arguments and plots
    // whatever they hold. Points outside the plot are skipped.
    GraphView::Transform(x, y, XP, YP);
    if (GraphView::Inside(XP, YP)) view.GPSET2();
}

// Waits on the options panel shown for its OK or Cancel and hides it; Cancel
// turns the menus and buttons back on: false.
bool PanelAccepted(FORMGRAPH& w, QWidget* panel) {
    w.GKEY();
    w.HidePanel(panel);
    // Only 2 counts as Cancel; any other value of KK left by the wait is taken as OK.
    if (KK != 2) return true;
    w.MENUON();
    w.BUTON();
    return false;
}

// The data drawn as they stand, under `caption`, with the cursor lines
// hidden: what Transform and Least Squares draw their result over.
void ShowOriginal(FORMGRAPH& w, const QString& caption) {
    GraphView& view = w.view();
    view.GSCREEN();
    ResampleMessage(w, caption);
    view.GDRAW();
    // Hidden after GDRAW, not before, because GDRAW also places both cursors.
    CursorLines(w, false);
}

// The plot's range measured again and the plot drawn anew, with the buttons
// and menus back on.
void RedrawPlot(FORMGRAPH& w) {
    GraphView& view = w.view();
    // The limits must be measured first: GSCREEN writes them as axis labels and GDRAW scales the
    // points by them.
    view.GDETMAX();
    view.GSCREEN();
    view.GDRAW();
    w.BUTON();
    w.MENUON();
}

}  // namespace

void EndPlotCommand(FORMGRAPH& w) {
    ResampleMessage(w, QStringLiteral("Messages:"));
    CursorLines(w, true);
    w.MousePointer(0);
    RedrawPlot(w);
}

void GSORT(FORMGRAPH& w) {
    try {
        w.BUTOFF();
        w.MENUOFF();
        // As a step of another command, the sort asks nothing and uses direction 1.
        if (GROPT == QLatin1String("T") || GROPT == QLatin1String("L")) {
            GXD = 1;
            GSD = 1;
        } else {
            QWidget* panel = w.panel(QStringLiteral("PANSORT"));
            w.ShowPanel(panel, w.push(QStringLiteral("SORTC1")), w.push(QStringLiteral("SORTC2")));
            DoEventsOnce();
            // The panel opens on the direction in use, and GSD is set to match so that a plain OK
            // sorts the way the panel shows.
            if (GXD == 1) {
                GSD = 1;
                w.radio(QStringLiteral("SORTB1"))->SetValue(true);
            } else if (GXD == 2) {
                GSD = 2;
                w.radio(QStringLiteral("SORTB2"))->SetValue(true);
            }
            // Cancel leaves the points and GXD untouched, since GXD takes the chosen direction
            // only after the sort.
            if (!PanelAccepted(w, panel)) return;
        }
        w.MousePointer(11);
        ResampleMessage(w, QStringLiteral("Sorting Data..."));
        // Any direction other than 2 is passed on as 1.
        OrderByX(XTT.data(), YTT.data(), NUM, GSD == 2 ? 2 : 1);
        // Must precede RedrawPlot: GDETMAX uses GXD for the limits and for the unsorted flag.
        GXD = GSD;
        w.MousePointer(0);
        ResampleMessage(w, QStringLiteral("Messages:"));
        PEXIT = QStringLiteral("Y");
        RedrawPlot(w);
    } catch (const std::exception&) {
        w.DERROR();
    }
}

// Sorts, lets the panel settle the options, previews the computed points over the original ones
// and replaces the data if the user agrees. The panel is looked up outside the try block so that
// the catch block can still hide it.
void GTRANS(FORMGRAPH& w) {
    QWidget* panel = w.panel(QStringLiteral("PANTRANS"));
    try {
        // Leaves before any button or menu is turned off, so there is nothing to restore.
        if (!TransformHasPoints()) return;
        SortFirst(w);
        TransformPanel transform({[&w](const QString& name) { return w.control(name); }, [&w] { w.CVTESTC(); }});
        transform.Open();
        w.ShowPanel(panel, w.push(QStringLiteral("TRANSC1")), w.push(QStringLiteral("TRANSC2")));
        TransformPanel::Ending ending = TransformPanel::Ending::Refused;
        // A refused ending keeps the panel open and waits for another button.
        while (ending == TransformPanel::Ending::Refused) {
            // Without this reset the code of the button just pressed would end the next wait at
            // once.
            KK = 0;
            while (KK != 1 && KK != 2 && EFLAG != 1) {
                DoEvents(10);
                transform.LiveUpdate();
            }
            // EFLAG at 1 gives up the command: the panel goes and nothing more is drawn.
            if (EFLAG == 1) {
                w.HidePanel(panel);
                return;
            }
            ending = transform.End();
        }
        w.HidePanel(panel);
        if (ending == TransformPanel::Ending::Cancelled) {
            w.MENUON();
            w.BUTON();
            return;
        }
        ShowOriginal(w, QStringLiteral("Original Data..."));
        GraphView& view = w.view();
        w.MousePointer(11);
        ResampleMessage(w, DFM == 2 ? QStringLiteral("Linear Data...") : QStringLiteral("Cubic Spline Data..."));
        // Computed points are read from behind the originals: with 100 points, result 1 is at
        // index 101. The originals therefore stay whole until the question is answered.
        const int32_t base = NUM;
        TransformPanel::Compute([&view, base](int32_t j) { Plot2(view, XTT(base + j), YTT(base + j)); });
        w.MousePointer(0);
        ResampleMessage(w, QStringLiteral("Messages:"));
        MBDUM = MsgBox(QStringLiteral("Replace Original Data With Transformed Data?"), 36,
                       QStringLiteral("Transform Data"));
        // Every answer but 7 replaces the data.
        if (MBDUM != 7) {
            ResampleMessage(w, QStringLiteral("Replacing Data..."));
            TransformPanel::Replace();
            ForgetDeletedPoint(w);
        }
        EndPlotCommand(w);
    } catch (const std::exception&) {
        w.DERROR();
        w.HidePanel(panel);
        w.MENUON();
        w.BUTON();
    }
}

// Fits a polynomial of order 0, 1 or 2, draws the curve over the data and reports the
// coefficients. The curve is never stored as data.
void GLEAST(FORMGRAPH& w) {
    try {
        SortFirst(w);
        const int order = LSOF == 1 ? 1 : LSOF == 2 ? 2 : 0;
        // Buttons count from 1 and orders from 0, so order 2 selects LEASTB3.
        w.radio(QStringLiteral("LEASTB%1").arg(order + 1))->SetValue(true);
        QWidget* panel = w.panel(QStringLiteral("PANLEAST"));
        w.ShowPanel(panel, w.push(QStringLiteral("LEASTC1")), w.push(QStringLiteral("LEASTC2")));
        if (!PanelAccepted(w, panel)) return;
        ShowOriginal(w, QStringLiteral("Original Data.."));
        GraphView& view = w.view();
        w.BUTOFF();
        w.MENUOFF();
        w.MousePointer(11);
        ResampleMessage(w, QStringLiteral("Least Squares Data.."));
        // LSOF is read again because the panel may have changed it since the first reading. The
        // result stays within 0 to 2, which also keeps the index into kModels in range.
        const int32_t chosen = LSOF == 1 ? 1 : LSOF == 2 ? 2 : 0;
        const PolynomialFit fit = FitPolynomial(XTT.data(), YTT.data(), NUM, chosen);
        // The curve, one point per pixel column of the canvas.
        const int width = w.Picture1()->width();
        // With limits 0 and 20 and a canvas 400 pixels wide the step is 0.05. The loop steps
        // before it plots, so the first point is at 0.05 and the last at about 20.
        XSTEP = float(double(XMAX - XMIN) / double(width));
        float x = XMIN;
        for (int j = 1; j <= width; ++j) {
            x = x + XSTEP;
            Plot2(view, x, float(fit.At(x)));
        }
        // AVGDEV keeps its former value when the fit has no deviation; the message below tests the
        // same flag and so never shows an old one.
        if (fit.hasDeviation) AVGDEV = fit.deviation;
        ResampleMessage(w, QStringLiteral("Messages.."));
        w.MousePointer(0);
        const QChar cr(13);
        static const char* const kModels[] = {"f(x) = a", "f(x) = a + b(x)", "f(x) = a + b(x) + c(x^2)"};
        CC = QString::fromLatin1(kModels[chosen]) + cr + cr + QStringLiteral("a = ") + w.myCStr(fit.a);
        if (chosen >= 1) CC += cr + QStringLiteral("b = ") + w.myCStr(fit.b);
        if (chosen >= 2) CC += cr + QStringLiteral("c = ") + w.myCStr(fit.c);
        if (fit.hasDeviation) CC += cr + QString(cr) + QStringLiteral("Standard Deviation = ") + w.myCStr(AVGDEV);
        MBDUM = MsgBox(CC, 64, QStringLiteral("Least Squares"));
        // The redraw starts from a refreshed canvas and the data set alone, so the fitted curve
        // disappears once the message is answered.
        EndPlotCommand(w);
    } catch (const std::exception&) {
        w.DERROR();
    }
}

namespace {

// The vertical lines from each point between the cursors to the chord, in
// `colour`, with the points inside the plot drawn again over them.
void Hatch(FORMGRAPH& w, int32_t left, int32_t right, int32_t colour) {
    GraphView& view = w.view();
    Graphics& g = w.Picture1()->graphics();
    // The cursors may stand in either order, so the loop runs from the smaller index to the
    // larger, both included.
    for (int32_t i = std::min(left, right); i <= std::max(left, right); ++i) {
        const float chord = ChordHeight(XTT.data(), YTT.data(), left, right, XTT(i));
        GraphView::Transform(XTT(i), YTT(i), XP, YP);
        float xp2 = 0.0f;
        GraphView::Transform(XTT(i), chord, xp2, YP2);
        const float top = float(GY1), bottom = float(GY2);
        // Keeps the line inside the plot's height: with edges 5 and 300, a YP of 340 becomes 300
        // and one of -20 becomes 5. Infinite values end on an edge too, but a NaN passes through
        // both calls, hence the finite test before the conversion to int.
        YP = std::max(std::min(YP, bottom), top);
        YP2 = std::max(std::min(YP2, bottom), top);
        g.ForeColor = GraphColour(colour);
        if (std::isfinite(XP) && std::isfinite(YP) && std::isfinite(YP2))
            g.DrawLine(int(XP), int(YP), int(XP), int(YP2));
        // Computed afresh because YP was clamped above; the clamped value would put an outlying
        // point on the edge.
        GraphView::Transform(XTT(i), YTT(i), XP, YP);
        if (GraphView::Inside(XP, YP)) view.GPSET();
    }
}

}  // namespace

// Hatches the area between the cursors, shows its size and waits, then paints the same lines again
// in GCOL1 and brings the controls back.
void GAREA(FORMGRAPH& w) {
    try {
        w.MENUOFF();
        w.BUTOFF();
        w.MousePointer(11);
        CursorLines(w, false);
        TOTAR = 0;
        const int32_t left = int32_t(LCP), right = int32_t(RCP);
        // Both cursors must name existing points, because the area functions index the bare arrays
        // with them.
        if (left < 1 || right < 1 || left > NUM || right > NUM) throw OutOfBoundsError("cursor point");
        TOTAR = ChordArea(XTT.data(), YTT.data(), left, right, GXD);
        // TOTAR is about to serve as the wait flag, so the area is kept in TOTAR2.
        TOTAR2 = TOTAR;
        ResampleMessage(w, QStringLiteral("Area: ") + w.myCStr(TOTAR) + QChar(13) + QChar(13) +
                       QStringLiteral("Secondary (Ctrl) mouse to add to temporary file."));
        Hatch(w, left, right, GCOL4);
        w.MousePointer(0);
        // Set to 1 whatever the area was, or an area of 0 would end the wait immediately. An event
        // handler that clears TOTAR ends it, and so does EFLAG.
        TOTAR = 1;
        while (TOTAR != 0 && EFLAG != 1) DoEvents(10);
        TOTAR = 0;
        w.MousePointer(0);
        Hatch(w, left, right, GCOL1);
        // Hatch puts back just the points. With draw type 2 or a point size above 1 that is not
        // enough, and the data set is drawn in full.
        if (GT == 2 || GCOL5 > 1) w.view().GDRAW();
        CursorLines(w, true);
        w.MousePointer(0);
        w.MENUON();
        w.BUTON();
        ResampleMessage(w, QStringLiteral("Messages: "));
    } catch (const std::exception&) {
        w.DERROR();
    }
}

}  // namespace pq
