// The gel image's pointer moves: the guards, the hover test that finds the
// box part under the free pointer, the rubber band of a new box or clone
// set, and the live move and resize of a grabbed box or clone set.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "gel/formdig2.h"
#include "gel/formdig2_pointer_hit.h"
#include "gel/record_layer.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

// Image edges of box i from its shape's window position; the width and
// height in image pixels are kept.
void EdgesFromShape(const FORMDIG2& w, int i, int32_t width, int32_t height) {
    // The edges come back from the shape's window position, not from adding the step to the old
    // edges, so repeated small moves cannot let the two drift apart. With SSX 500 and iWidth 1000,
    // a shape at left 30 gives edge 60. Callers must read the width and height before this call,
    // since it overwrites the edges they come from.
    Record* s = w.Shape2(i);
    GBOXL(i) = FORMDIG2::ImagePixelAt(s->Left(), SSX, iWidth);
    GBOXT(i) = FORMDIG2::ImagePixelAt(s->Top(), SSY, iDepth);
    GBOXR(i) = GBOXL(i) + width;
    GBOXB(i) = GBOXT(i) + height;
}

}  // namespace

// Both the press and the move handler ask this before doing their work, so an open panel blocks
// drawing and dragging on the image behind it.
bool FORMDIG2::FloatingPanelOpen() const {
    for (const char* name : {"Panel3D4", "Panel3D5", "PANGELCOL", "Panel3D9"})
        if (ControlVisible(control(QString::fromLatin1(name)))) return true;
    return false;
}

// The result is not limited to the image: at = viewSize gives imageSize, one past the last pixel.
// PointerToImage clamps it; EdgesFromShape takes it as it is.
int32_t FORMDIG2::ImagePixelAt(double at, int32_t viewSize, int32_t imageSize) {
    // The window-to-image formula, at / viewSize * imageSize - 0.5, is meant
    // to give the pressed pixel, Floor(at / viewSize * imageSize). The
    // window's one conversion (WholePixels) rounds halves away from zero,
    // which takes the view's first column or row, -0.5, to -1: a box moved
    // flush against the left or top side would get edge -1 and be reported
    // as reaching past the image. So here, and only here, halves round up,
    // which gives the pressed pixel exactly; every value that is not a
    // half, and every half above zero, converts as WholePixels converts it.
    const double v = at / viewSize * imageSize - 0.5;
    // A viewSize of 0 makes the division infinite or not a number, and both end here as pixel 0.
    if (!std::isfinite(v)) return 0;
    // The clamp comes before the cast because converting a double outside the int32 range is
    // undefined in C++.
    return static_cast<int32_t>(std::floor(std::clamp(v + 0.5, -2147483648.0, 2147483647.0)));
}

// VX and VY set here become the image edges of a box being resized, so this must run before
// ResizeSteps.
void FORMDIG2::PointerToImage(int32_t x, int32_t y) {
    // The crosshair is the measuring point: it stays on the image.
    VX = std::clamp(ImagePixelAt(x, SSX, iWidth), 0, std::max(0, iWidth - 1));
    VY = std::clamp(ImagePixelAt(y, SSY, iDepth), 0, std::max(0, iDepth - 1));
}

// The message appears while both flags are 0. Setting them to 1 afterwards keeps further presses
// from repeating it.
bool FORMDIG2::ImageControl1_MouseDown() {
    if (MousePointerV == 11) return true;
    if (M1 == 0 && M2 == 0) {
        MBDUM = MsgBox(QStringLiteral("This is the Zoom Box, not the main image... To identify ") + GSML2 +
                           QStringLiteral(" click the mouse on any part of the main graphical image, or use the "
                                          "arrow / Ctrl+arrow keys..."),
                       64, QStringLiteral("Zoom Window"));
        M1 = 1;
        M2 = 1;
    }
    return false;
}

void FORMDIG2::ResetDragCursor() {
    // Cursors 5 to 9 are the move and resize shapes that BoxHitRegion hands out. While the button
    // is down the cursor is also the drag's mode, read by DragPass and ResizeSteps, so it must not
    // be cleared then.
    if (!MouseButtonDown() && MousePointerV >= 5 && MousePointerV <= 9) MousePointer(0);
}

void FORMDIG2::EventMouseMove(int x, int y) {
    // The position is stored before the MOUSEV3 test, so pointerAt_ stays current even when the
    // move itself is ignored.
    pointerAt_ = QPoint(x, y);
    Event_MouseMove(x, y);
}

void FORMDIG2::Event_MouseMove(int x, int y) {
    if (MOUSEV3 == 0) return;
    // Control wins over the button: a drag with Control held gives 2, and neither RubberBand nor
    // DragPass runs, as both need 1.
    MDZ = ControlKeyDown() ? 2 : MouseButtonDown() ? 1 : 0;
    // A repeated position is dropped during a press but not while hovering, so the hover test can
    // still pick a new cursor under a resting pointer.
    if (MDZ > 0 && x == MDX && y == MDY) return;
    MDX = x;
    MDY = y;
    ZMOUSEMOVE_Click();
}

// The guards run from general to specific, and the work then splits four ways: moving a result
// line, stretching a new box, hovering, and dragging a grabbed box. MDX, MDY and MDZ must already
// hold the current move.
void FORMDIG2::ZMOUSEMOVE_Click() {
    helpers_.Guarded([&] {
        if (MDZ > 0) MOUSEV2 = 1;
        if (GCOUNT == 0 && MDZ == 1) Timer2()->setEnabled(false);
        if (FloatingPanelOpen()) return;
        // SSX is a divisor in the scaling below, so a view with no width ends the move here.
        if (MousePointerV == 11 || SSX == 0) return;
        if (MDZ == 0 && TWARN2 == 2) {
            // The flag drops before the message opens, so a move handled while it is showing
            // cannot raise it a second time.
            TWARN2 = 1;
            MBDUM = MsgBox(QStringLiteral(
                               "Optical Intensity Warning! Logarithmic Saturation Level of 254 (Measured Pixel Value) "
                               "has Been Detected. Any Measured Pixel Intensities Above 254 will not be Differentiated "
                               "Due to Exponential Changes in Concentration Resulting from Very Small Changes in "
                               "Optical Intensity. You may Wish Exit and Run this Sample in Linear Optical Intensity "
                               "Mode, Scan the Sample at a Lower Intensity Level, or Run a More Dilute Gel..."),
                           48, QStringLiteral("Logarithmic Optical Intensity"));
            return;
        }
        if (EFLAG == 1) return;
        if (!Command1()->isEnabled() && Command1()->text() != QLatin1String("Done")) return;
        if (ControlVisible(Grid2()) && MDZ == 1 && DUMCT18 > 0) {
            // The Y-position line of a band follows the pointer inside its box.
            Record* box = Shape2(DUMCT18);
            if (box == nullptr || Line1(DUMCT18) == nullptr) throw OutOfBoundsError("Line1: no such element");
            // The line stays where it was once the pointer leaves the box's height; the top and
            // bottom edges themselves still count as inside.
            if (MDY < box->Top() || MDY > box->Top() + box->Height()) return;
            Record* line = Line1(DUMCT18);
            line->SetEndPoints(line->X1(), MDY, line->X2(), MDY);
            // DUMCT18 counts the lines on show from 1 and LDV6 shifts that to the overall band
            // number. SEGCENT counts from 1 and the grid rows from 0, hence n - 1 below.
            const int n = LDV6 + DUMCT18;
            const double depth = static_cast<double>(MDY * iDepth);
            // GLL picks the end the position is counted from. With SSY 500, iDepth 1000 and MDY
            // 100, GLL 1 stores 200 from the top and GLL 2 stores 1000 - 200 + 1 = 801 from the
            // bottom.
            if (GLL == 1) SEGCENT(n) = static_cast<float>(std::floor(depth / SSY + 0.5));
            if (GLL == 2) SEGCENT(n) = static_cast<float>(std::floor(iDepth - depth / SSY + 1 + 0.5));
            Grid2()->SetCell(n - 1, 3, myCStr(SEGCENT(n)));
            return;
        }
        if (DROI != 1) return;
        if (DROI2 == 1) return;
        GDUM3 = MDX;
        GDUM4 = MDY;
        // A drag that leaves the view keeps the box as last drawn and also keeps its cursor, so it
        // resumes when the pointer comes back.
        if (MDX < 0 || MDX > SSX || MDY < 0 || MDY > SSY) {
            if (!MouseButtonDown() && MousePointerV != 0) MousePointer(0);
            return;
        }
        // XFLAG is set by the press that starts a box. The return below keeps the same move from
        // also reaching DragPass, which would act on an older box.
        if (XFLAG == 1 && MDZ == 1 && JJ == 0) {
            RubberBand();
            JJ = 0;
            return;
        }
        // HoverTest runs with the button up and DragPass needs it down, so one move does one or
        // the other.
        if (MDZ == 0 && JJ == 0 && (GLW == 1 || GLW == 2)) HoverTest();
        DragPass();
    });
}

// ---- Rubber band ----

void FORMDIG2::RubberBand() {
    // The new shapes are stretched between the pressed point (DX1, DY1) and the pointer. A clone
    // set is handled as one box repeated: the members share one size and differ by a fixed offset.
    if (XFLAG == 1 && JJ == 0) {
        PointerToImage(MDX, MDY);
        DCMOVE2();
    }
    const bool digitize = Command1()->text() == QLatin1String("Digitize");
    // Members: box index and clone offset in window pixels.
    struct Member {
        int index;
        double dx, dy;
    };
    std::vector<Member> members;
    // Outside \"Digitize\" a single shape is drawn, whatever the drawing method.
    if (GLDM == 1 || !digitize) {
        members.push_back({DINDEX, 0, 0});
    } else if (GLDM == 2 && GSM == 1) {
        // Clone spacing is in image pixels and is scaled to the window here. With GCDLH 30, SSX
        // 500 and iWidth 1000, lane 3 lies 2 * 30 * 500 / 1000 = 30 window pixels right of lane 1.
        for (int i = 1; i <= DINDEX; ++i)
            members.push_back({i, (i - 1.0) * GCDLH * SSX / iWidth, 0});
    } else if (GLDM == 2 && (GSM == 2 || GSM == 3)) {
        for (int r = 1; r <= GCDSN2; ++r)
            for (int c = 1; c <= GCDSN1; ++c) {
                // Members are numbered row by row, as the press numbered them: with GCDSN1 4, row
                // 2 column 3 is member 7.
                TMB = GCDSN1 * (r - 1) + c;
                members.push_back({TMB, (c - 1.0) * GCDSH * SSX / iWidth, (r - 1.0) * GCDSV * SSY / iDepth});
            }
    } else {
        return;
    }
    // While JJ is 1 the move handler starts no other rubber band, hover test or drag pass, so a
    // move arriving during the redraw cannot change the shapes half way.
    JJ = 1;
    // The signs tell which side of the pressed point the pointer is on. At exactly 0 no branch
    // below runs for that axis, and the shape keeps its last size instead of shrinking to nothing.
    const double ax = static_cast<double>(MDX) - DX1, ay = static_cast<double>(MDY) - DY1;
    for (const Member& m : members) {
        Record* s = Shape2(m.index);
        if (s == nullptr) throw OutOfBoundsError("Shape2: no such element");
        if (XFLAG == 1 && ax > 0) {
            s->SetBounds(WholePixels(DX1 + m.dx), s->Top(), WholePixels(ax), s->Height());
            SHAPE2D(m.index);
        }
        if (XFLAG == 1 && ay > 0) {
            s->SetBounds(s->Left(), WholePixels(DY1 + m.dy), s->Width(), WholePixels(ay));
            SHAPE2D(m.index);
        }
        // Left of the pressed point, the pointer becomes the left edge and the right edge stays
        // put: pressed at 100 and now at 70 gives left 70, width 30.
        if (XFLAG == 1 && ax < 0) {
            s->SetBounds(WholePixels(MDX + m.dx), s->Top(), WholePixels(-ax), s->Height());
            SHAPE2D(m.index);
        }
        if (XFLAG == 1 && ay < 0) {
            s->SetBounds(s->Left(), WholePixels(MDY + m.dy), s->Width(), WholePixels(-ay));
            SHAPE2D(m.index);
        }
    }
    GDRAWBLOT(members.size() == 1 && (GLDM == 1 || !digitize) ? 0 : -1, 1, DINDEX);
    JJ = 0;
}

// ---- Hover hit test ----

void FORMDIG2::HoverTest() {
    const bool lane = GLW == 2;
    // Number DINDEX belongs to the next box to be drawn, so the search ends one before it. Where
    // boxes overlap, the lowest number wins.
    for (KK2 = 1; KK2 <= DINDEX - 1; ++KK2) {
        Record* s = Shape2(KK2);
        if (s == nullptr) throw OutOfBoundsError("Shape2: no such element");
        if (auto hit = BoxHitRegion(MDX - s->Left(), MDY - s->Top(), s->Width(), s->Height(), lane)) {
            MousePointer(hit->cursor);
            // The pointer position is kept as the origin of a later drag. Cursor, BINDEX and DDRAG
            // together tell DragPass which box is grabbed and by which part.
            DX2 = static_cast<float>(MDX);
            DY2 = static_cast<float>(MDY);
            BINDEX = KK2;
            DDRAG = static_cast<float>(hit->region);
            return;
        }
    }
    // BINDEX and DDRAG keep their old values on a miss; the cursor going to 0 is what stops
    // DragPass from using them.
    if (!MouseButtonDown() && MousePointerV != 0) MousePointer(0);
}

// ---- Drag pass: the move and resize of a grabbed box ----

void FORMDIG2::DragPass() {
    if (JJ != 0 || MDZ != 1) return;
    PointerToImage(MDX, MDY);
    DCMOVE2();
    // A nonzero cursor and a positive BINDEX mean that hovering found a box part before the button
    // went down.
    if (!(MDZ == 1 && JJ == 0 && BINDEX > 0 && MousePointerV != 0)) return;
    const int b = BINDEX;
    Record* grabbed = Shape2(b);
    if (grabbed == nullptr) throw OutOfBoundsError("Shape2: no such element");
    // The step is measured from the last accepted position, not from the start of the drag. Each
    // axis is tested on its own, so a box held at one side can still slide along it.
    const double dX = static_cast<double>(MDX) - DX2, dY = static_cast<double>(MDY) - DY2;
    const bool stepX = grabbed->Left() + dX >= 0 && grabbed->Left() + grabbed->Width() + dX <= SSX;
    const bool stepY = grabbed->Top() + dY >= 0 && grabbed->Top() + grabbed->Height() + dY <= SSY;
    if (MousePointerV == 5 && GLDM == 1) {
        JJ = 1;
        // The image size is read before the move because EdgesFromShape rebuilds the far edges
        // from it.
        GDUM1 = GBOXR(b) - GBOXL(b);
        GDUM2 = GBOXB(b) - GBOXT(b);
        if (stepX) {
            grabbed->SetLeft(WholePixels(grabbed->Left() + dX));
            SHAPE2D(b);
            // The origin advances with an accepted step only. A box at left 3 refuses a step from
            // 50 to 45; if the pointer then returns to 48, the step counts from 50 and the box
            // goes to 1, still under the same point of the pointer.
            DX2 = static_cast<float>(MDX);
        }
        if (stepY) {
            grabbed->SetTop(WholePixels(grabbed->Top() + dY));
            SHAPE2D(b);
            DY2 = static_cast<float>(MDY);
        }
        GDRAWLABEL1(b);
        GDRAWBLOT(b, 1, DINDEX - 1);
        EdgesFromShape(*this, b, GDUM1, GDUM2);
        JJ = 0;
    } else if (MousePointerV == 5 && GLDM == 2) {
        // The grabbed box alone decides whether the set may step, and the members take the same
        // step, which keeps their spacing.
        GDUM5 = stepX ? 1 : 0;
        GDUM6 = stepY ? 1 : 0;
        for (int i = 1; i <= DINDEX - 1; ++i) {
            Record* s = Shape2(i);
            if (s == nullptr) throw OutOfBoundsError("Shape2: no such element");
            GDUM1 = GBOXR(i) - GBOXL(i);
            GDUM2 = GBOXB(i) - GBOXT(i);
            if (GDUM5 == 1) s->SetLeft(WholePixels(s->Left() + dX));
            if (GDUM6 == 1) s->SetTop(WholePixels(s->Top() + dY));
            if (GDUM5 == 1 || GDUM6 == 1) {
                SHAPE2D(i);
                GDRAWLABEL1(i);
            }
            EdgesFromShape(*this, i, GDUM1, GDUM2);
        }
        GDRAWBLOT(0, 1, DINDEX - 1);
        // The origin is advanced after the loop, once the whole set has taken the step.
        if (GDUM5 == 1) DX2 = static_cast<float>(MDX);
        if (GDUM6 == 1) DY2 = static_cast<float>(MDY);
    }
    // A plain move passes through ResizeSteps untouched, since cursor 5 is in none of its pairs.
    ResizeSteps();
    RefreshDraggedRows();
}

// Four blocks handle one side each. A corner matches two of them, so cursor 8 with region 8
// resizes right and then bottom in the same pass.
void FORMDIG2::ResizeSteps() {
    const int b = BINDEX;
    const int code = MousePointerV, part = static_cast<int>(DDRAG);
    // The cursor alone is not enough: opposite corners share one, such as 8 for regions 6 and 8,
    // so the region must match too.
    const auto is = [&](std::initializer_list<std::pair<int, int>> pairs) {
        for (const auto& [c, d] : pairs)
            if (code == c && part == d) return true;
        return false;
    };
    // In clone mode this carries the grabbed box's new size to the rest of the set. It must be
    // called after the grabbed box is updated, because the callbacks read its shape and edges.
    const auto others = [&](const std::function<void(int i, Record* s)>& each) {
        if (GLDM != 2) return;
        for (int i = 1; i <= DINDEX - 1; ++i) {
            if (i == b) continue;
            Record* s = Shape2(i);
            if (s == nullptr) throw OutOfBoundsError("Shape2: no such element");
            each(i, s);
            SHAPE2D(i);
            GDRAWLABEL1(i);
        }
        GDRAWBLOT(0, 1, DINDEX - 1);
    };
    Record* g = Shape2(b);
    // Right edge.
    if (is({{9, 2}, {6, 7}, {8, 8}}) && g->Left() < MDX) {
        // This block runs while the pointer is right of the left edge; past it the box keeps its
        // last width.
        JJ = 1;
        const double d = static_cast<double>(MDX) - DX2;
        if (g->Left() + g->Width() + d <= SSX) {
            g->SetWidth(WholePixels(g->Width() + d));
            SHAPE2D(b);
            DX2 = static_cast<float>(MDX);
            // The image edge takes the pixel under the pointer, and changes only together with the
            // shape.
            GBOXR(b) = VX;
        }
        GDRAWLABEL1(b);
        GDRAWBLOT(b, 1, DINDEX - 1);
        // Members keep their own left edge and take the grabbed box's image width: edges 100 and
        // 160 there turn a member starting at 300 into 300 to 360.
        others([&](int i, Record* s) {
            s->SetWidth(g->Width());
            GBOXR(i) = GBOXL(i) + (GBOXR(b) - GBOXL(b));
        });
        JJ = 0;
    }
    // Left edge.
    if (is({{9, 3}, {8, 6}, {6, 9}}) && MDX < g->Left() + g->Width()) {
        JJ = 1;
        // Here d is positive when the pointer moves left. From 50 to 45, d is 5: left 48 becomes
        // 43 and width 40 becomes 45, so the right edge stays at 88.
        const double d = DX2 - static_cast<double>(MDX);
        // The test is kept in a variable because the lines below change Left, and the other
        // members need the same answer afterwards.
        const bool accepted = g->Left() - d >= 0;
        if (accepted) {
            g->SetWidth(WholePixels(g->Width() + d));
            g->SetLeft(WholePixels(g->Left() - d));
            SHAPE2D(b);
            GBOXL(b) = VX;
        }
        GDRAWLABEL1(b);
        GDRAWBLOT(b, 1, DINDEX - 1);
        others([&](int i, Record* s) {
            s->SetWidth(g->Width());
            if (accepted) s->SetLeft(WholePixels(s->Left() - d));
            GBOXL(i) = GBOXR(i) - (GBOXR(b) - GBOXL(b));
        });
        // Unlike the right edge, the origin follows the pointer here even after a refused step.
        DX2 = static_cast<float>(MDX);
        JJ = 0;
    }
    // Bottom edge.
    if (is({{7, 4}, {8, 8}, {6, 9}}) && g->Top() < MDY) {
        // This works as the right edge does, on DY2 and VY. The separate origins let a corner drag
        // take one axis and refuse the other.
        JJ = 1;
        const double d = static_cast<double>(MDY) - DY2;
        if (g->Top() + g->Height() + d <= SSY) {
            g->SetHeight(WholePixels(g->Height() + d));
            SHAPE2D(b);
            DY2 = static_cast<float>(MDY);
            GBOXB(b) = VY;
        }
        GDRAWLABEL1(b);
        GDRAWBLOT(b, 1, DINDEX - 1);
        others([&](int i, Record* s) {
            s->SetHeight(g->Height());
            GBOXB(i) = GBOXT(i) + (GBOXB(b) - GBOXT(b));
        });
        JJ = 0;
    }
    // Top edge.
    if (is({{7, 5}, {8, 6}, {6, 7}}) && MDY < g->Top() + g->Height()) {
        // This works as the left edge does: the height grows by what the top gives up, so the
        // bottom edge stays in place.
        JJ = 1;
        const double d = DY2 - static_cast<double>(MDY);
        const bool accepted = g->Top() - d >= 0;
        if (accepted) {
            g->SetHeight(WholePixels(g->Height() + d));
            g->SetTop(WholePixels(g->Top() - d));
            SHAPE2D(b);
            GBOXT(b) = VY;
        }
        GDRAWLABEL1(b);
        GDRAWBLOT(b, 1, DINDEX - 1);
        others([&](int i, Record* s) {
            s->SetHeight(g->Height());
            if (accepted) s->SetTop(WholePixels(s->Top() - d));
            GBOXT(i) = GBOXB(i) - (GBOXB(b) - GBOXT(b));
        });
        DY2 = static_cast<float>(MDY);
        JJ = 0;
    }
}

// Box numbers start at 1 and grid rows at 0. Columns 3 and 4 show width and height, as differences
// of the stored edges.
void FORMDIG2::WriteBoxNumbers(int i) {
    Grid1()->SetCell(i - 1, 1, myCStr(GBOXL(i)));
    Grid1()->SetCell(i - 1, 2, myCStr(GBOXT(i)));
    Grid1()->SetCell(i - 1, 3, myCStr(GBOXR(i) - GBOXL(i)));
    Grid1()->SetCell(i - 1, 4, myCStr(GBOXB(i) - GBOXT(i)));
}

// In clone mode a drag changes the whole set, so the rows of all finished boxes are rewritten.
void FORMDIG2::RefreshDraggedRows() {
    if (GLDM == 1) WriteBoxNumbers(BINDEX);
    if (GLDM == 2)
        for (int i = 1; i <= DINDEX - 1; ++i) WriteBoxNumbers(i);
}

}  // namespace pq
