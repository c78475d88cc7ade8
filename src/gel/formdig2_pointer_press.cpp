// A press on the gel image: its refusals, the Y-position line pick of the
// results, the box limits and the clone drawing question, and the start of
// a new box, clone set or region as shapes one window pixel square.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/engine/image_view.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>

#include <optional>

namespace pq {

namespace {

}  // namespace

// Makes shape i with its four edge elements and leaves it one pixel square at the pressed place;
// RubberBand then stretches it as the pointer moves.
void FORMDIG2::NewBoxShape(int i, int left, int top) {
    // A leftover shape of an earlier, broken-off box gives way.
    if (Shape2(i) != nullptr) {
        CloseControlElement(QStringLiteral("Shape2"), i);
        SHAPE2DCLOSE(i);
    }
    Record* box = NewControlElement(QStringLiteral("Shape2"), i);
    if (box == nullptr) throw OutOfBoundsError("Shape2: no element made");
    // JJ stays 1 while the edge elements are made, so a move arriving meanwhile starts no rubber
    // band or drag on a half-built box.
    JJ = 1;
    for (const char* name : {"ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4"}) {
        // Edge elements that already exist are reused. Each starts at top -100, above the view.
        if (element(QString::fromLatin1(name), i) == nullptr) NewControlElement(QString::fromLatin1(name), i);
        Record* edge = element(QString::fromLatin1(name), i);
        edge->SetTop(-100);
        edge->SetVisible(true);
    }
    JJ = 0;
    box->SetFillColor(-1);
    box->SetBorderColor(SCOL);
    SHAPE2DCOLOR(i);
    if (GSM == 3) {
        GDRAWBLOT(i, 0, 0);
        box->SetBorderColor(SCOLA);
        SHAPE2DCOLOR(i);
    }
    // With DROI2 at 2 the move handler still runs, as it stops at 1, but another press cannot
    // start a box, as that needs 0.
    DROI2 = 2;
    box->SetBounds(left, top, 1, 1);
    box->SetVisible(true);
    SHAPE2D(i);
}

bool FORMDIG2::EventMouseDown(int x, int y) {
    // Box labels lie over the image: a press on an enabled one is the
    // label's; a disabled one lets the press through to the image.
    if (RecordLayer* layer = layerOf(QStringLiteral("SLABEL2")))
        if (const std::optional<int> hit = layer->HitTestEnabled(QStringLiteral("SLABEL2"), x, y))
            return SLABEL2_MouseDown(*hit);
    // A press taken by a label returns above, so it leaves pointerAt_ unchanged.
    pointerAt_ = QPoint(x, y);
    return Event_MouseDown(x, y);
}

// Goes through the refusals, then the line pick, then the limits, and creates shapes only after
// these have passed. A press that starts a box leaves XFLAG, DX1 and DY1 set for RubberBand.
bool FORMDIG2::Event_MouseDown(int x, int y) {
    helpers_.Guarded([&] {
        if (MOUSEV3 == 0) return;
        if (MouseButtonDown()) MOUSEV2 = 1;
        // A refused press leaves MOUSEV1 at 1, while one stopped by a message further down leaves
        // it at 0.
        const auto refuse = [&] {
            MOUSEV1 = 1;
            MOUSEV2 = 0;
        };
        if (FloatingPanelOpen()) return refuse();
        // The far edges x = SSX and y = SSY are accepted, which is why the pixel is clamped below.
        // Refusing SSX 0 also keeps it from being a divisor.
        if (x < 0 || x > SSX || y < 0 || y > SSY || MousePointerV == 11 || SSX == 0) return refuse();
        if (!Command1()->isEnabled() && DTOTAL != -99 && Command1()->text() != QLatin1String("Done"))
            return refuse();
        EnableLabelButtons(true);
        if (ControlVisible(Grid2())) {
            // The Y-position line under the pointer, one pixel either side;
            // the highest-numbered of close lines wins.
            DUMCT18 = 0;
            for (int i = 1; i <= LDV4; ++i) {
                Record* line = Line1(i);
                if (line == nullptr) continue;
                // A line at 120 answers to presses from 119 to 121. The loop does not stop at a
                // match, so several close lines may be coloured though one is picked.
                if (line->X1() <= x && x <= line->X2() && std::abs(y - line->Y1()) <= 1) {
                    DUMCT18 = i;
                    line->SetBorderColor(LCOL2);
                }
            }
            // With the results grid showing, a press starts no box. The move handler drags the
            // picked line, or nothing while DUMCT18 is 0.
            return;
        }
        GDUM3 = x;
        GDUM4 = y;
        // The pressed pixel, kept on the image (x = SSX is the last column).
        VX = std::clamp(static_cast<int32_t>(std::floor(static_cast<double>(x) / SSX * iWidth)), 0,
                        std::max(0, iWidth - 1));
        // With SSY 500 and iDepth 1000, y = 500 works out as row 1000 and is brought back to 999.
        VY = std::clamp(static_cast<int32_t>(std::floor(static_cast<double>(y) / SSY * iDepth)), 0,
                        std::max(0, iDepth - 1));
        if (HSBV == 1) HSBV = -1;
        DCMOVE2();
        // A nonzero cursor means the pointer is on a part of an existing box; the press then
        // belongs to DragPass and no new box may start.
        if (!(MousePointerV == 0 && DROI == 1 && DROI2 == 0 && JJ == 0 && !ControlKeyDown())) return;

        const bool digitize = Command1()->text() == QLatin1String("Digitize");
        // The clone method counts only in \"Digitize\"; otherwise a single shape is drawn.
        const bool cloneSet = GLDM == 2 && digitize;
        // A message that stops the press: the release watch waits meanwhile.
        const auto stop = [&](const QString& text, int code, const QString& title) {
            // It returns true so that the limit chain below can show the message and record the
            // stop in one assignment.
            Timer3()->setEnabled(false);
            MBDUM = MsgBox(text, code, title);
            return true;
        };
        const QString limit = myCStr(MAXSEGS);
        bool stopped = false;
        // DINDEX is the number the new box would get, so the limit is reached when it exceeds the
        // maximum: with four sequence lanes drawn it is 5, and the press is stopped.
        if (GSM == 1 && GSQ == 1 && DINDEX > MAXSEGS)
            stopped = stop(QStringLiteral("Maximum Number of Lanes is") + limit, 64, QStringLiteral("Lane Limit"));
        else if (GSM == 1 && GSQ == 2 && DINDEX > 4)
            stopped = stop(QStringLiteral("Maximum Number of Sequence Lanes is 4 (A-C-G-T)..."), 64,
                           QStringLiteral("Sequence Lane Limit"));
        else if (GSM == 2 && DINDEX > MAXSEGS)
            stopped = stop(QStringLiteral("Maximum Number of Segments is") + limit, 64, QStringLiteral("Segment Limit"));
        else if (GSM == 3 && DINDEX > MAXSEGS)
            stopped = stop(QStringLiteral("Maximum Number of Dot Blot Segments is") + limit, 64,
                           QStringLiteral("Dot Blot Limit"));
        else if (GLDM == 2 && DINDEX > 1) {
            const QString n = GSML2;
            stop(QStringLiteral("The Current Drawing Method is Clone Drawing Mode.  Additional ") + n +
                     QStringLiteral(" Cannot be Drawn While in Clone Drawing Mode.  To Draw Additional ") + n +
                     QStringLiteral(", the Drawing Method Must be Switched to Standard Drawing Mode or All ") + n +
                     QStringLiteral(" Must be Deleted.") + kCr + kCr +
                     QStringLiteral("Do You Wish to Switch to Standard Drawing Mode?") + kCr + kCr +
                     QStringLiteral("Yes - Switch to Standard Drawing Mode") + kCr + QStringLiteral("No - Delete All ") +
                     n + kCr + QStringLiteral("Cancel - Cancel"),
                 35, QStringLiteral("Drawing Method"));
            // The press is stopped whatever the answer. Yes (6) switches to standard drawing and
            // No (7) deletes the boxes, but a new box needs another press.
            stopped = true;
            if (MBDUM == 6) {
                GLDM = 1;
                MCHECKED();
                GDRAWTOOL();
            } else if (MBDUM == 7) {
                DIGDELALL();
            }
        } else if (cloneSet && GSM == 1 && GCDLN > MAXSEGS) {
            // A clone set larger than the box arrays is refused whole.
            stopped = stop(QStringLiteral("Maximum Number of Lanes is") + limit, 64, QStringLiteral("Lane Limit"));
        } else if (cloneSet && (GSM == 2 || GSM == 3) && int64_t{GCDSN1} * GCDSN2 > MAXSEGS) {
            stopped = GSM == 2 ? stop(QStringLiteral("Maximum Number of Segments is") + limit, 64,
                                      QStringLiteral("Segment Limit"))
                               : stop(QStringLiteral("Maximum Number of Dot Blot Segments is") + limit, 64,
                                      QStringLiteral("Dot Blot Limit"));
        }
        // The product is taken in 64 bits because two large counts could overflow 32: 70000 by
        // 70000 is 4.9 billion.
        const int64_t members = !cloneSet ? 1 : GSM == 1 ? int64_t{GCDLN} : int64_t{GCDSN1} * GCDSN2;
        if (!stopped && members < 1) return;  // an empty clone set starts nothing
        if (stopped) {
            // The watch timer was switched off for the message and must be started again here, or
            // it would stay off.
            MOUSEV1 = 0;
            MOUSEV2 = 0;
            Timer3()->setEnabled(true);
            return;
        }

        // DROI2 is cleared before the shapes are made because NewBoxShape sets it to 2.
        DROI2 = 0;
        XFLAG = 1;
        DX1 = static_cast<float>(x);
        DY1 = static_cast<float>(y);
        // These are window pixels per image pixel, used to place clone members whose edges are
        // worked out in image pixels.
        const double fx = static_cast<double>(SSX) / iWidth, fy = static_cast<double>(SSY) / iDepth;
        if (GLDM == 1 || !digitize) {
            const int d = DINDEX;
            // The left and top edges are set here; the right and bottom ones are not known until
            // the box has been stretched.
            GBOXL(d) = VX;
            GBOXT(d) = VY;
            NewBoxShape(d, x, y);
            GDRAWBLOT(0, 1, d);
        } else if (GSM == 1) {
            for (int l = 1; l <= GCDLN; ++l) {
                // The spacing is applied in image pixels and the pixel's centre is then converted.
                // With VX 20, GCDLH 30 and fx 0.5, lane 3 gets edge 80 and window position 0.5 *
                // 80.5 = 40.25, so 40, which ImagePixelAt turns back into 80.
                GBOXL(l) = (l - 1) * GCDLH + VX;
                GBOXT(l) = VY;
                NewBoxShape(l, WholePixels(fx * (GBOXL(l) + 0.5)), y);
            }
            // DINDEX now names the last member, which is how far RubberBand's lane loop runs.
            DINDEX = GCDLN;
            GDRAWBLOT(0, 1, GCDLN);
        } else if (GSM == 2 || GSM == 3) {
            for (int r = 1; r <= GCDSN2; ++r)
                for (int c = 1; c <= GCDSN1; ++c) {
                    // The numbering must match the one in RubberBand, or members would be
                    // stretched from the wrong offsets.
                    const int k = GCDSN1 * (r - 1) + c;
                    GBOXL(k) = (c - 1) * GCDSH + VX;
                    GBOXT(k) = (r - 1) * GCDSV + VY;
                    NewBoxShape(k, WholePixels(fx * (GBOXL(k) + 0.5)), WholePixels(fy * (GBOXT(k) + 0.5)));
                }
            // The product fits here because a set larger than MAXSEGS was stopped above.
            DINDEX = GCDSN1 * GCDSN2;
            GDRAWBLOT(0, 1, DINDEX);
        }
    });
    return false;
}

}  // namespace pq
