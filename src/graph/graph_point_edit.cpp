#include "graph/graph_point_edit.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/engine/click_values.h"
#include "graph/formgraph.h"
#include "graph/graph_view.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace pq {

namespace {

// The point about to be inserted (a window property).
float XTTDUM = 0.0f;
float YTTDUM = 0.0f;

int32_t ActiveIndex() { return CURS == 1 ? int32_t(LCP) : int32_t(RCP); }

void PointEditMessage(FORMGRAPH& w, const QString& text) {
    w.bevel(QStringLiteral("Panel3D4"))->SetCaption(text);
    w.PANTEXT4();
}

void CursorDisplay(FORMGRAPH& w) {
    if (CURS == 1) w.view().GLCON();
    else w.view().GRCON();
}

// Erases (background colour) or plots the point i where it lies inside.
void PlotPoint(FORMGRAPH& w, int32_t i, bool erase) {
    GraphView::Transform(XTT(i), YTT(i), XP, YP);
    if (!GraphView::Inside(XP, YP)) return;
    if (erase) w.view().GPSET3();
    else w.view().GPSET();
}

void EndCommand(FORMGRAPH& w) {
    w.MENUON();
    w.BUTON();
    w.view().GDRAW2();
}

// The end of an edit or insert that went through: buttons and menus back
// on, the active cursor's readout, the plot drawn again.
void EndPointChange(FORMGRAPH& w) {
    w.BUTON();
    w.MENUON();
    CursorDisplay(w);
    w.view().GDRAW2();
}

TextField* EditX(FORMGRAPH& w) { return w.field(QStringLiteral("EDITT1")); }
TextField* EditY(FORMGRAPH& w) { return w.field(QStringLiteral("EDITT2")); }

// The point edit panel with its title; returns KK (1 OK, 2 Cancel or Mouse)
// with the panel hidden.
int RunEditPanel(FORMGRAPH& w, const QString& title) {
    QWidget* panel = w.panel(QStringLiteral("PANEDIT"));
    const int code = w.WaitCheckedPanel(panel, w.push(QStringLiteral("EDITC1")), w.push(QStringLiteral("EDITC2")),
                                        {EditX(w), EditY(w)}, [&w, &title] {
                                            const int32_t k = ActiveIndex();
                                            const bool point = k >= 1 && k <= NUM;
                                            FORMGRAPH::FillField(EditX(w), w.myCStr(point ? XTT(k) : 0.0f));
                                            FORMGRAPH::FillField(EditY(w), w.myCStr(point ? YTT(k) : 0.0f));
                                            w.label(QStringLiteral("PANEDITRt"))->SetCaption(title);
                                            w.radio(QStringLiteral("OPTIONC1"))->SetValue(true);
                                        });
    w.HidePanel(panel);
    return code;
}

// The log-axis part of the typed-value check; false after its message.
bool LogAxesAccept(float x, float y) {
    QString text;
    if (SLOG == 2 && !(y > 0)) text = QStringLiteral("Log Error: Y Value Must be Greater than Zero...");
    if (SLOG == 3 && !(x > 0)) text = QStringLiteral("Log Error: X Value Must be Greater than Zero...");
    if (SLOG == 4 && (!(x > 0) || !(y > 0)))
        text = QStringLiteral("Log Error: X and Y Values Must be Greater than Zero...");
    if (text.isEmpty()) return true;
    MBDUM = MsgBox(text, 48, QStringLiteral("Log Error"));
    return false;
}

// The start of the keyboard Edit and Insert: the point edit panel under
// `title`, its values read and checked. False, with the command ended, when
// the panel is cancelled or the values do not suit the log axes.
bool TypedPoint(FORMGRAPH& w, const QString& title, float& x, float& y) {
    w.BUTOFF();
    w.MENUOFF();
    if (RunEditPanel(w, title) == 2) {
        EndCommand(w);
        return false;
    }
    x = w.SVAR(EditX(w)->text());
    y = w.SVAR(EditY(w)->text());
    if (!LogAxesAccept(x, y)) {
        EndCommand(w);
        return false;
    }
    return true;
}

// Moves the point under the active cursor to (x, y).
void StoreEdit(FORMGRAPH& w, float x, float y) {
    const int32_t i = ActiveIndex();
    PlotPoint(w, i, true);
    XTT(i) = x;
    YTT(i) = y;
    PlotPoint(w, i, false);
    PEXIT = QStringLiteral("Y");
    w.view().GCSHOW();
    CursorDisplay(w);
}

// The insertion step: (XTTDUM, YTTDUM) right after the active cursor's
// point; into an empty data set as its first point.
void InsertPoint(FORMGRAPH& w) {
    const int32_t k = NUM == 0 ? 0 : ActiveIndex();
    NUM = NUM + 1;
    PEXIT = QStringLiteral("Y");
    for (int32_t i = NUM - 1; i >= k + 1; --i) {
        XTT(i + 1) = XTT(i);
        YTT(i + 1) = YTT(i);
    }
    if (k == 0) {
        LCP = RCP = LCPP = RCPP = 1;
    } else if (CURS == 1) {
        LCP = float(k + 1);
        RCP = RCP + 1;
        RCPP = RCPP + 1;
    } else {
        RCP = float(k + 1);
        RCPP = RCPP + 1;
    }
    XTT(k + 1) = XTTDUM;
    YTT(k + 1) = YTTDUM;
    PlotPoint(w, k + 1, false);
    w.view().GCSHOW();
    CursorDisplay(w);
}

// The canvas-click placement with its prompt; false when cancelled.
bool ClickPlacement(FORMGRAPH& w, const QString& prompt, float& x, float& y) {
    w.BUTOFF();
    w.MENUOFF();
    PointEditMessage(w, prompt);
    if (!w.view().ClickWait()) return false;
    const Canvas* canvas = w.Picture1();
    const ClickedValues v = ClickValues(SLOG, XMIN, XMAX, YMIN, YMAX, TXA, TYA, canvas->width(), canvas->height());
    x = v.x;
    y = v.y;
    return true;
}

}  // namespace

void Command3_Action(FORMGRAPH& w) {
    w.Picture1()->setFocus();
    // Edit Point would fill the panel from a point that does not exist and
    // store the typed values beside an empty data set, marking it changed.
    // It is refused as Erase Data refuses an empty data set, with the same
    // caution.
    if (NUM < 1) {
        MBDUM = MsgBox(QStringLiteral("No Digitized Data Points in Memory..."), 48, QStringLiteral("No Data"));
        return;
    }
    if (GIM == 1) GEDITK(w);
    if (GIM == 2 && EFLAG == 0) GEDITM(w);
}

void GEDITK(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        float x = 0, y = 0;
        if (!TypedPoint(w, QStringLiteral("Edit Data Point"), x, y)) return;
        StoreEdit(w, x, y);
        EndPointChange(w);
    });
}

void GEDITM(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        float x = 0, y = 0;
        if (ClickPlacement(w, QStringLiteral("Click on graph where you wish to locate the edited point... (Then data "
                                             "may be sorted if necessary)"),
                           x, y))
            StoreEdit(w, x, y);
        PointEditMessage(w, QStringLiteral("Messages:"));
        EndPointChange(w);
    });
}

void Command4_Action(FORMGRAPH& w) {
    w.Picture1()->setFocus();
    if (NUM < MNUM && GIM == 1) GINSERTK(w);
    if (NUM < MNUM && GIM == 2 && EFLAG == 0) GINSERTM(w);
}

void GINSERTK(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        float x = 0, y = 0;
        if (!TypedPoint(w, QStringLiteral("Insert Data Point"), x, y)) return;
        XTTDUM = x;
        YTTDUM = y;
        w.MousePointer(11);
        InsertPoint(w);
        w.MousePointer(0);
        EndPointChange(w);
    });
}

void MNUUNDEL_Action(FORMGRAPH& w) {
    DUMCT17 = 1;
    GINSERTM(w);
}

void GINSERTM(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        bool insert = true;
        if (DUMCT17 == 1) {
            DUMCT17 = 0;
            // Only a point that was deleted comes back, and only into room.
            insert = UNDOHELD && NUM < MNUM;
            if (insert) {
                XTTDUM = XP3;
                YTTDUM = YP3;
                ForgetDeletedPoint(w);
            }
        } else {
            insert = ClickPlacement(
                w,
                QStringLiteral("Click on graph where you wish to insert the point... (Then data may be sorted if necessary)"),
                XTTDUM, YTTDUM);
            w.MousePointer(11);
        }
        if (insert) InsertPoint(w);
        w.MousePointer(0);
        PointEditMessage(w, QStringLiteral("Messages:"));
        EndPointChange(w);
    });
}

void ForgetDeletedPoint(FORMGRAPH& w) {
    UNDOHELD = false;
    MENUVAR = 6;
    w.RefreshMenus();
}

void Command5_Action(FORMGRAPH& w) {
    w.Picture1()->setFocus();
    if (NUM >= 2 && LCP + 1 <= RCP) GDEL(w);
}

void GDEL(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        w.MousePointer(11);
        const int32_t k = ActiveIndex();
        PlotPoint(w, k, true);
        NUM = NUM - 1;
        XP3 = XTT(k);
        YP3 = YTT(k);
        UNDOHELD = true;
        MENUVAR = 7;
        w.RefreshMenus();
        PEXIT = QStringLiteral("Y");
        for (int32_t i = k + 1; i <= NUM + 1; ++i) {
            XTT(i - 1) = XTT(i);
            YTT(i - 1) = YTT(i);
        }
        RCP = RCP - 1;
        RCPP = RCPP - 1;
        w.view().GCSHOW();
        CursorDisplay(w);
        w.MousePointer(0);
        w.view().GDRAW2();
    });
}

}  // namespace pq
