// The gel window's keys: Esc in the curve views and prompts, the crosshair
// snap to the grabbed part of the box under the pointer, the arrow steps of
// 1 or 10 pixels, and the box (standard drawing) or the whole clone grid
// (clone drawing) following the crosshair.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"

namespace pq {

namespace {

int GelKeyCode(int key, const QString& text) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Left: return 28;
        case Qt::Key_Right: return 29;
        case Qt::Key_Up: return 30;
        case Qt::Key_Down: return 31;
        default: return text.isEmpty() ? 0 : text.at(0).unicode();
    }
}

bool GrabsRight(int d) { return d == 2 || d == 7 || d == 8; }
bool GrabsLeft(int d) { return d == 3 || d == 6 || d == 9; }
bool GrabsBottom(int d) { return d == 4 || d == 8 || d == 9; }
bool GrabsTop(int d) { return d == 5 || d == 6 || d == 7; }

}  // namespace

bool FORMDIG2::EventKeyDown(int key, const QString& text) {
    // A modifier alone is no key.
    if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta) return false;
    return Event_KeyDown(GelKeyCode(key, text));
}

bool FORMDIG2::Event_KeyDown(int code) {
    bool consumed = false;
    helpers_.Guarded([&] {
        Keycode = code;
        if (GCOUNT == 3 && (GCOUNT2 == 1 || GCOUNT2 == 2) && Keycode == 27) {
            // Back to the results grid view as its curve button brings it
            // back: with every box's label, edge markers and Y-position line.
            GCOUNT2 = 0;
            ShowResultBoxMarks(true);
            PAN2CAP();
            REDRAW();
            consumed = true;
            return;
        }
        if ((Keycode == 30 || Keycode == 31) && MousePointerV != 11 && Grid2_StepRow(Keycode == 30 ? -1 : 1)) {
            consumed = true;
            return;
        }
        if (JJ == 1) Keycode = 0;
        consumed = true;
        if (Keycode == 0) return;
        if (DROI == 1 && Keycode < 20) return;
        if (Panel3D1()->Caption().endsWith(QLatin1String("(Esc to Cancel)")) && Keycode == 27) {
            KK = 27;
            return;
        }
        if (ControlKeyDown() && (Keycode == 65 || Keycode == 66)) return;
        if (MousePointerV == 11) return;
        consumed = false;
        const bool grabbed = MousePointerV >= 5 && MousePointerV <= 9;
        if (grabbed) {
            const int b = BINDEX;
            const int d = static_cast<int>(DDRAG);
            const int32_t row = ImagePixelAt(GDUM4, SSY, iDepth);
            const int32_t column = ImagePixelAt(GDUM3, SSX, iWidth);
            switch (d) {
                case 1: VX = GBOXL(b), VY = GBOXT(b); break;
                case -1: VX = GBOXR(b), VY = GBOXB(b); break;
                case 2: VX = GBOXR(b), VY = row; break;
                case 3: VX = GBOXL(b), VY = row; break;
                case 4: VX = column, VY = GBOXB(b); break;
                case 5: VX = column, VY = GBOXT(b); break;
                case 6: VX = GBOXL(b), VY = GBOXT(b); break;
                case 7: VX = GBOXR(b), VY = GBOXT(b); break;
                case 8: VX = GBOXR(b), VY = GBOXB(b); break;
                case 9: VX = GBOXL(b), VY = GBOXB(b); break;
                default: break;
            }
            DCMOVE2();
        }
        // The step table: whole steps only, never past the image's border.
        const bool ctrl = ControlKeyDown();
        struct Step {
            int key;
            bool ctrl;
            int32_t* axis;
            int delta;
            bool allowed;
        };
        const Step steps[] = {
            {28, false, &VX, -1, VX > 0},          {28, true, &VX, -10, VX > 10},
            {29, false, &VX, 1, VX < iWidth - 1},  {29, true, &VX, 10, VX < iWidth - 11},
            {30, false, &VY, -1, VY > 0},          {30, true, &VY, -10, VY > 10},
            {31, false, &VY, 1, VY < iDepth - 1},  {31, true, &VY, 10, VY < iDepth - 11},
        };
        for (const Step& s : steps)
            if (Keycode == s.key && ctrl == s.ctrl && s.allowed) {
                *s.axis += s.delta;
                DCMOVE2();
            }
        if (GLDM == 1) KeysStandard();
        if (GLDM == 2) KeysClone();
    });
    return consumed;
}

// ---- Box step limits (both drawing methods) ----

bool FORMDIG2::BoxLimitsUndo() {
    const int b = BINDEX;
    const int32_t w = GBOXR(b) - GBOXL(b), h = GBOXB(b) - GBOXT(b);
    const auto undo = [&](int32_t& axis, int32_t value) {
        axis = value;
        DCMOVE2();
    };
    // A move that takes the box past an edge is undone; a box already past
    // one may still step back toward the image, as the mouse can drag it.
    const int32_t l = GBOXL(b), t = GBOXT(b), r = GBOXR(b), bottom = GBOXB(b);
    if (DDRAG == 1 && ((VX < 0 && VX < l) || (VX + w >= iWidth && VX > l))) undo(VX, l);
    if (DDRAG == 1 && ((VY < 0 && VY < t) || (VY + h >= iDepth && VY > t))) undo(VY, t);
    if (DDRAG == -1 && ((VX - w < 0 && VX < r) || (VX >= iWidth && VX > r))) undo(VX, r);
    if (DDRAG == -1 && ((VY - h < 0 && VY < bottom) || (VY >= iDepth && VY > bottom))) undo(VY, bottom);
    const int d = static_cast<int>(DDRAG);
    if (GrabsRight(d) && VX <= GBOXL(b)) undo(VX, GBOXR(b));
    if (GrabsLeft(d) && VX >= GBOXR(b)) undo(VX, GBOXL(b));
    if (GrabsBottom(d) && VY <= GBOXT(b)) undo(VY, GBOXB(b));
    if (GrabsTop(d) && VY >= GBOXB(b)) undo(VY, GBOXT(b));
    return true;
}

// ---- Per-box display ----

void FORMDIG2::BoxCellsAndShape(int i, bool left, bool top, bool width, bool height) {
    // Cells first, then the shape, one axis at a time (horizontal, then
    // vertical); sizes come from the image extents, never from two positions.
    Record* s = Shape2(i);
    if (s == nullptr) throw OutOfBoundsError("Shape2: no such element");
    const double fx = static_cast<double>(SSX) / iWidth, fy = static_cast<double>(SSY) / iDepth;
    if (left) Grid1()->SetCell(i - 1, 1, myCStr(GBOXL(i)));
    if (width) Grid1()->SetCell(i - 1, 3, myCStr(GBOXR(i) - GBOXL(i)));
    if (left) s->SetLeft(WholePixels(fx * (GBOXL(i) + 0.5)));
    if (width) s->SetWidth(WholePixels(fx * (GBOXR(i) - GBOXL(i) + 0.5)));
    if (top) Grid1()->SetCell(i - 1, 2, myCStr(GBOXT(i)));
    if (height) Grid1()->SetCell(i - 1, 4, myCStr(GBOXB(i) - GBOXT(i)));
    if (top) s->SetTop(WholePixels(fy * (GBOXT(i) + 0.5)));
    if (height) s->SetHeight(WholePixels(fy * (GBOXB(i) - GBOXT(i) + 0.5)));
}

void FORMDIG2::BoxRedraw(int i) {
    SHAPE2D(i);
    GDRAWLABEL1(i);
    GDRAWBLOT(i, 0, 0);
}

// ---- Standard drawing: the box under the pointer ----

void FORMDIG2::KeysStandard() {
    if (!(GLDM == 1 && MousePointerV >= 5 && MousePointerV <= 9)) return;
    BoxLimitsUndo();
    const int b = BINDEX;
    const int d = static_cast<int>(DDRAG);
    if (d == 1 || d == -1) {
        // The box keeps its size; its grabbed corner goes to the crosshair.
        const int32_t dx = (d == 1 ? VX - GBOXL(b) : VX - GBOXR(b));
        const int32_t dy = (d == 1 ? VY - GBOXT(b) : VY - GBOXB(b));
        GBOXL(b) += dx;
        GBOXR(b) += dx;
        GBOXT(b) += dy;
        GBOXB(b) += dy;
        BoxCellsAndShape(b, true, true, false, false);
        BoxRedraw(b);
        return;
    }
    if (d < 2 || d > 9) return;
    const bool horizontal = GrabsRight(d) || GrabsLeft(d), vertical = GrabsBottom(d) || GrabsTop(d);
    if (GrabsRight(d)) GBOXR(b) = VX;
    if (GrabsLeft(d)) GBOXL(b) = VX;
    if (horizontal) BoxCellsAndShape(b, GrabsLeft(d), false, true, false);
    if (GrabsBottom(d)) GBOXB(b) = VY;
    if (GrabsTop(d)) GBOXT(b) = VY;
    if (vertical) BoxCellsAndShape(b, false, GrabsTop(d), false, true);
    BoxRedraw(b);
}

// ---- Clone drawing: every box follows the current one ----

void FORMDIG2::KeysClone() {
    if (!(GLDM == 2 && MousePointerV >= 5 && MousePointerV <= 9)) return;
    BoxLimitsUndo();
    const int b = BINDEX;
    const int d = static_cast<int>(DDRAG);
    if (d == 1 || d == -1) {
        // The step, with its sign reversed, is taken once from the current box.
        TEMP1 = d == 1 ? GBOXL(b) - VX : GBOXR(b) - VX;
        TEMP2 = d == 1 ? GBOXT(b) - VY : GBOXB(b) - VY;
        for (I = 1; I <= DINDEX - 1; ++I) {
            GBOXL(I) -= TEMP1;
            GBOXR(I) -= TEMP1;
            GBOXT(I) -= TEMP2;
            GBOXB(I) -= TEMP2;
            BoxCellsAndShape(I, true, true, false, false);
            BoxRedraw(I);
        }
        return;
    }
    if (d < 2 || d > 9) return;
    // The current box first; the old sizes it had before the key.
    const int32_t oldWidth = GBOXR(b) - GBOXL(b), oldHeight = GBOXB(b) - GBOXT(b);
    if (d == 3 || d == 6 || d == 9) TEMP1 = oldWidth;
    if (d == 5 || d == 7) TEMP1 = oldHeight;
    if (d == 6) TEMP2 = oldHeight;
    if (GrabsRight(d)) GBOXR(b) = VX;
    if (GrabsLeft(d)) GBOXL(b) = VX;
    if (GrabsBottom(d)) GBOXB(b) = VY;
    if (GrabsTop(d)) GBOXT(b) = VY;
    const int32_t newWidth = GBOXR(b) - GBOXL(b), newHeight = GBOXB(b) - GBOXT(b);
    const bool horizontal = GrabsRight(d) || GrabsLeft(d), vertical = GrabsBottom(d) || GrabsTop(d);
    for (I = 1; I <= DINDEX - 1; ++I) {
        if (horizontal) {
            if (I != b && GrabsRight(d)) GBOXR(I) = GBOXL(I) + newWidth;
            if (I != b && GrabsLeft(d)) {
                GBOXR(I) = GBOXL(I) + oldWidth;
                GBOXL(I) = GBOXR(I) - newWidth;
            }
            BoxCellsAndShape(I, GrabsLeft(d), false, true, false);
        }
        if (vertical) {
            if (I != b && GrabsBottom(d)) GBOXB(I) = GBOXT(I) + newHeight;
            if (I != b && GrabsTop(d)) {
                GBOXB(I) = GBOXT(I) + oldHeight;
                GBOXT(I) = GBOXB(I) - newHeight;
            }
            BoxCellsAndShape(I, false, GrabsTop(d), false, true);
        }
        BoxRedraw(I);
    }
}

}  // namespace pq
