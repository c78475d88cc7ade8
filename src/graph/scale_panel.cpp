/*
 * Runs the panel in which the user sets the axis limits and the linear or log scale type of the
 * graph. GSCALE shows the panel, then loops in KeyWait while the button handlers report back
 * through globals: KK ends the wait, with 2 for Cancel, and GS tells typed limits (1) from
 * recomputed ones (2). The scale buttons write SLOG at once, so GSCALE remembers the opening value
 * for Cancel. Limits reach XMIN, XMAX, YMIN and YMAX after the checks have passed, followed by a
 * full redraw.
 */
#include "graph/scale_panel.h"

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "common/key_wait.h"
#include "graph/graph_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

const QString kLogTitle = QStringLiteral("Log Error");
const QString kBothFields = QStringLiteral("Log Error: X Axis and Y Axis Scales Must be Greater than Zero...");

// A text that reads as zero, a negative number or NaN counts as not positive.
bool Positive(const TextField* field) { return SVAR(field->text()) > 0; }

}  // namespace

ScalePanel::ScalePanel(GraphView& view, ScalePanelControls controls) : view_(view), c_(controls) {}

void ScalePanel::Connect() {
    MouseRouter& mouse = MouseEventsOf(c_.PANSCALE);
    mouse.MouseDown = [this](int x, int y) { return PANSCALE_MouseDown(x, y); };
    mouse.MouseDrag = [this](int x, int y) { PANSCALE_MouseDrag(x, y); };
    mouse.MouseUp = [this](int x, int y) { PANSCALE_MouseUp(x, y); };
    c_.SLOG1->Action = [this] { SLOG1_Action(); };
    c_.SLOG2->Action = [this] { SLOG2_Action(); };
    c_.SLOG3->Action = [this] { SLOG3_Action(); };
    c_.SLOG4->Action = [this] { SLOG4_Action(); };
    c_.SCALEC1->Action = [this] { SCALEC1_Action(); };
    c_.SCALEC2->Action = [this] { SCALEC2_Action(); };
    c_.SCALEC3->Action = [this] { SCALEC3_Action(); };
}

RadioButton* ScalePanel::Button(int type) const {
    switch (type) {
    case 1: return c_.SLOG1;
    case 2: return c_.SLOG2;
    case 3: return c_.SLOG3;
    case 4: return c_.SLOG4;
    default: return nullptr;
    }
}

// The window's buttons and menus are off while the panel is open, and both ways out, Cancel and
// the normal end, must switch them on again.
void ScalePanel::GSCALE() {
    const WindowHelpers& h = view_.helpers();
    h.Guarded([&] {
        view_.BUTOFF();
        h.MENUOFF();
        // The scale type in force when the panel opened: Cancel goes back to it.
        const float openedWith = SLOG;
        // Marking the button runs none of its checks; another value marks none.
        if (RadioButton* b = Button(int(SLOG)); b != nullptr && float(int(SLOG)) == SLOG) {
            b->QRadioButton::setChecked(true);
        } else {
            for (int t = 1; t <= 4; ++t) Button(t)->SetValue(false);
        }
        c_.SCALET1->setText(h.myCStr(XMIN));
        c_.SCALET2->setText(h.myCStr(XMAX));
        c_.SCALET3->setText(h.myCStr(YMIN));
        c_.SCALET4->setText(h.myCStr(YMAX));
        Canvas* canvas = view_.controls().Picture1;
        // Centres the panel on the canvas, cutting a half pixel off: a canvas at 10 that is 201
        // wider than the panel gives 10 + 100.5, so 110.
        const int left = int(ControlLeft(canvas) + (canvas->width() - c_.PANSCALE->width()) / 2.0);
        const int top = int(ControlTop(canvas) + (canvas->height() - c_.PANSCALE->height()) / 2.0);
        MoveControl(c_.PANSCALE, left, top);
        c_.PANSCALE->setVisible(true);
        c_.PANSCALE->raise();
        Form* window = view_.controls().window;
        window->setDefaultButton(c_.SCALEC1);
        window->setCancelButton(c_.SCALEC3);
        for (;;) {
            KeyWait({KK_OK, KK_CANCEL});
            if (KK == 2) {
                c_.PANSCALE->setVisible(false);
                // The scale buttons have already changed SLOG while the panel was open, so it is
                // put back before GDRAW2 draws with it.
                SLOG = openedWith;
                if (RadioButton* b = Button(int(SLOG))) b->QRadioButton::setChecked(true);
                h.MENUON();
                view_.BUTON();
                view_.GDRAW2();
                return;
            }
            // GS = 2 leaves the loop without looking at the fields, since their contents are not
            // used when GDETMAX finds the limits.
            if (GS != 1) break;
            const float t1 = SVAR(c_.SCALET1->text()), t2 = SVAR(c_.SCALET2->text());
            const float t3 = SVAR(c_.SCALET3->text()), t4 = SVAR(c_.SCALET4->text());
            // A limit beyond the single's range reads as infinite: refused like
            // limits in the wrong order.
            const bool xFinite = std::isfinite(t1) && std::isfinite(t2);
            const bool yFinite = std::isfinite(t3) && std::isfinite(t4);
            // Direction 1 needs the first limit below the second, direction 2 the reverse, and
            // equal limits fail in both. With GXD = 2, 10 and 0 pass but 0 and 10 are refused.
            // Another direction value skips the order test but still needs finite limits.
            const bool xOk = xFinite && ((GXD == 1 && t1 < t2) || (GXD == 2 && t2 < t1) || (GXD != 1 && GXD != 2));
            const bool yOk = yFinite && ((GYD == 1 && t3 < t4) || (GYD == 2 && t4 < t3) || (GYD != 1 && GYD != 2));
            // A refusal restores the two fields of this axis from the limits in force and waits
            // again. The Y fields are not judged until X passes, so a user with both wrong is
            // stopped twice.
            if (!xOk) {
                Beep();
                c_.SCALET1->setText(h.myCStr(XMIN));
                c_.SCALET2->setText(h.myCStr(XMAX));
                continue;
            }
            if (!yOk) {
                Beep();
                c_.SCALET3->setText(h.myCStr(YMIN));
                c_.SCALET4->setText(h.myCStr(YMAX));
                continue;
            }
            break;
        }
        c_.PANSCALE->setVisible(false);
        if (GS == 1) {
            XMIN = SVAR(c_.SCALET1->text());
            XMAX = SVAR(c_.SCALET2->text());
            YMIN = SVAR(c_.SCALET3->text());
            YMAX = SVAR(c_.SCALET4->text());
        } else if (GS == 2) {
            view_.GDETMAX();
        }
        h.MousePointer(0);
        view_.GSCREEN();
        view_.GDRAW();
        view_.BUTON();
        h.MENUON();
    });
}

// Keeps the point where the panel was gripped, which the drag handler measures from.
bool ScalePanel::PANSCALE_MouseDown(int x, int y) {
    DDX1 = x;
    DDY1 = y;
    return true;
}

// Moves the panel by the distance from the grip point: pressed at x = 30 and dragged to x = 45, it
// goes 15 to the right. DDX1 and DDY1 stay unchanged during the drag, which fits positions counted
// from the panel's own corner.
void ScalePanel::PANSCALE_MouseDrag(int x, int y) {
    MoveControl(c_.PANSCALE, ControlLeft(c_.PANSCALE) + x - DDX1, ControlTop(c_.PANSCALE) + y - DDY1);
}

void ScalePanel::PANSCALE_MouseUp(int, int) { view_.GDRAW2(); }

void ScalePanel::SLOG1_Action() { SLOG = 1; }

// Shared check for the log types: 2 tests Y, 3 tests X and 4 tests both. SLOG takes the new type
// after all data points and the fields of the tested axes prove positive.
void ScalePanel::LogScaleAction(int type) {
    view_.helpers().Guarded([&] {
        const bool testX = type == 3 || type == 4, testY = type == 2 || type == 4;
        for (int32_t i = 1; i <= NUM; ++i) {
            // Written as not greater than zero, so that a NaN is refused along with zero and
            // negative values.
            if ((testX && !(XTT(i) > 0)) || (testY && !(YTT(i) > 0))) {
                const QString text =
                    type == 2 ? QStringLiteral("Log Error: Unable to Determine the Log of a Number Less Than or Equal to Zero...")
                              : QStringLiteral("Error: Unable to Determine the Log of a Number Less Than or Equal to Zero...");
                MBDUM = MsgBox(text, 48, kLogTitle);
                // Data that cannot be shown on a log axis put the type back to linear. The button
                // is marked through the base class so that the mark matches SLOG without running a
                // handler.
                SLOG = 1;
                c_.SLOG1->QRadioButton::setChecked(true);
                return;
            }
        }
        const bool xFields = !testX || (Positive(c_.SCALET1) && Positive(c_.SCALET2));
        const bool yFields = !testY || (Positive(c_.SCALET3) && Positive(c_.SCALET4));
        if (!xFields || !yFields) {
            const QString text = type == 2   ? QStringLiteral("Log Error: Y Axis Scale Must be Greater than Zero...")
                                 : type == 3 ? QStringLiteral("Log Error: X Axis Scale Must be Greater than Zero...")
                                             : kBothFields;
            MBDUM = MsgBox(text, 48, kLogTitle);
            return;
        }
        SLOG = float(type);
    });
}

// Tests the fields again because they can be edited after a log type was chosen. On failure KK is
// left alone, so GSCALE keeps waiting with the panel open.
void ScalePanel::SCALEC1_Action() {
    bool ok = true;
    if (SLOG == 2) ok = Positive(c_.SCALET3) && Positive(c_.SCALET4);
    else if (SLOG == 3) ok = Positive(c_.SCALET1) && Positive(c_.SCALET2);
    else if (SLOG == 4) ok = Positive(c_.SCALET1) && Positive(c_.SCALET2) && Positive(c_.SCALET3) && Positive(c_.SCALET4);
    if (!ok) {
        MBDUM = MsgBox(kBothFields, 48, kLogTitle);
        return;
    }
    GS = 1;
    KK = 1;
}

// Ends the wait with the same KK as OK; GS alone makes GSCALE recompute the limits instead of
// reading the fields.
void ScalePanel::SCALEC2_Action() {
    GS = 2;
    KK = 1;
}

void ScalePanel::SCALEC3_Action() { KK = 2; }

}  // namespace pq
