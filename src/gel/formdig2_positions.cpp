// The positions table: a click picks the current box, a double-click on a
// number cell edits that coordinate of the box (of every box in clone
// drawing); the rows are never sorted.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

// True as soon as one of the four panels is visible; the table then refuses clicks.
bool FloatingPanelUp(const FORMDIG2& w) {
    for (const char* name : {"Panel3D4", "Panel3D5", "PANGELCOL", "Panel3D9"})
        if (ControlVisible(w.control(QString::fromLatin1(name)))) return true;
    return false;
}

}  // namespace

bool FORMDIG2::Grid1_CellClick(int row, int column) {
    // The result starts as refused and changes only at the very end, so each early return below
    // reports a refusal.
    bool refused = true;
    helpers_.Guarded([&] {
        if (FloatingPanelUp(*this)) {
            Beep();
            return;
        }
        if (ControlVisible(Grid2())) return;
        // Table rows count from 0 and boxes from 1. ROWV and COLUMNV are also what a following
        // double-click edits, so they are stored before the range test.
        ROWV = row + 1;
        COLUMNV = column;
        // With DINDEX 4 there are three finished boxes, so a click on row 3 gives ROWV 4 and is
        // refused with a beep.
        if (ROWV > DINDEX - 1) {
            Beep();
            return;
        }
        BINDEX = ROWV;
        GRIDCLEARS();
        Grid1()->SetSelected(BINDEX - 1, true);
        canvas(QStringLiteral("Picture5"))->setFocus();
        refused = false;
    });
    return refused;
}

// Takes its cell from the last click rather than from an argument, and checks the box number again
// because that click may have been refused.
void FORMDIG2::Grid1_DoubleClick() {
    helpers_.Guarded([&] {
        TFLAG = 0;
        if (ControlVisible(Grid2())) return;
        const int b = ROWV, c = COLUMNV;
        if (b > DINDEX - 1 || b < 1) {
            Beep();
            return;
        }
        // Columns 1 to 4 are left, top, width and height; this test also keeps the c - 1 lookups
        // below inside their arrays.
        if (c < 1 || c > 4) return;
        TFLAG = 1;
        // The destructor lowers TFLAG on every way out of the edit, including the many early
        // returns and an exception.
        struct Stop {
            ~Stop() { TFLAG = 0; }
        } stop;
        const char* notes[] = {"Movement Will be Applied to All ", "Movement Will be Applied to All ",
                               "New Width Will be Applied to All ", "New Height Will be Applied to All "};
        const QString clone = GLDM == 2 ? QString(kCr) + kCr + QStringLiteral("Clone Mode Active:") + kCr +
                                              QString::fromLatin1(notes[c - 1]) + GSML2
                                        : QString();
        const QString suffix = QString(kCr) + kCr + GSML + QStringLiteral(": ") + SLABEL2(b)->Caption() + clone;
        const char* prompts[] = {"Enter New Left Value...", "Enter New Top Value...", "Enter New Width Value...",
                                 "Enter New Height Value..."};
        AA = Inputbox(QString::fromLatin1(prompts[c - 1]) + suffix, QStringLiteral("Edit ") + GSML + QStringLiteral(" Value"),
                      Grid1()->Cell(b - 1, c));
        if (AA.isEmpty()) return;
        CVTESTA();
        if (AA == QLatin1String("EXIT")) return;
        const float typed = SVAR(AA);
        // A zero counts only when the text is exactly 0, so other text that converts to zero ends
        // the edit silently instead of moving the box to the edge.
        if (typed == 0 && AA != QLatin1String("0")) return;
        const double v = typed;
        if (std::floor(v) < 0) {
            MBDUM = MsgBox(QStringLiteral("Unacceptable Value..."), 64, QStringLiteral("Value Error"));
            return;
        }
        // Screen pixels per image pixel: a view 600 wide showing an image 300 wide gives fx = 2.
        // An edge at 10 is then placed at 2 * 10.5 = 21, the half aiming at the middle of the
        // image pixel.
        const double fx = static_cast<double>(SSX) / iWidth, fy = static_cast<double>(SSY) / iDepth;
        // Lays box i's controls and its table cell after an edge change.
        auto show = [&](int i, int column) {
            Record* box = Shape2(i);
            switch (column) {
                case 1:
                    box->SetLeft(WholePixels(fx * (GBOXL(i) + 0.5)));
                    break;
                case 2:
                    box->SetTop(WholePixels(fy * (GBOXT(i) + 0.5)));
                    break;
                case 3:
                    box->SetWidth(WholePixels(fx * ((GBOXR(i) - GBOXL(i)) + 0.5)));
                    break;
                default:
                    box->SetHeight(WholePixels(fy * ((GBOXB(i) - GBOXT(i)) + 0.5)));
                    break;
            }
            SHAPE2D(i);
            GDRAWLABEL1(i);
            GDRAWBLOT(i, 0, 0);
            // The leading 0 is a filler, so that the column number can index the array directly.
            const int32_t cells[] = {0, GBOXL(i), GBOXT(i), GBOXR(i) - GBOXL(i), GBOXB(i) - GBOXT(i)};
            if (i - 1 < Grid1()->ListCount()) Grid1()->SetCell(i - 1, column, myCStr(cells[column]));
        };
        if (c == 3 && GSM == 1) {
            // Lane width and lane width mode must agree. Typing 1 in variable mode offers to make
            // every lane one pixel wide; declining keeps the mode, and the edit goes on for the
            // chosen box.
            const double f = std::floor(v);
            if (GLW == 1 && f == 1) {
                MBDUM = MsgBox(QStringLiteral("The Current Lane Width Mode is Variable.  Do You Wish to Change to "
                                              "Single Pixel Lane Width Mode?"),
                               36, QStringLiteral("Lane Width Mode"));
                if (MBDUM == 6) {
                    GLW = 2;
                    for (int i = 1; i <= DINDEX - 1; ++i) {
                        GBOXR(i) = GBOXL(i) + 1;
                        show(i, 3);
                    }
                }
            }
            if (GLW == 2 && f > 1) {
                MBDUM = MsgBox(QStringLiteral("The Current Lane Width Mode is Single Pixel.  Do You Wish to Change to "
                                              "Variable Lane Width Mode?"),
                               36, QStringLiteral("Lane Width Mode"));
                // Declining here ends the edit with nothing changed, since a width above 1 cannot
                // exist in single pixel mode.
                if (MBDUM == 7) return;
                GLW = 1;
            }
        }
        struct Rule {
            bool refused;
            const char* text;
            const char* title;
        };
        // All four rules are worked out from box b, and the column picks one. In an image 640
        // wide, a box 30 wide may start at 609 but not at 610, because 610 + 30 reaches 640.
        const Rule rules[] = {
            {v < 0 || v + (GBOXR(b) - GBOXL(b)) >= iWidth, "Unacceptable Left Value...", "Left Value"},
            {v < 0 || v + (GBOXB(b) - GBOXT(b)) >= iDepth, "Unacceptable Top Value...", "Top Value"},
            {v < 1 || v + GBOXL(b) >= iWidth, "Unacceptable Width Value...", "Width Value"},
            {v < 2 || v + GBOXT(b) >= iDepth, "Unacceptable Height Value...", "Height Value"}};
        const Rule& rule = rules[c - 1];
        if (rule.refused) {
            MBDUM = MsgBox(QString::fromLatin1(rule.text), 64, QString::fromLatin1(rule.title));
            return;
        }
        // A move is turned into a distance so that a clone set keeps its spacing: with left 100
        // and 120 typed, each box shifts by 20. It must be taken before the loop changes box b.
        const int32_t shift = WholePixels(c == 1 ? v - GBOXL(b) : v - GBOXT(b));
        if (c <= 2) TEMP1 = shift;
        const int first = GLDM == 2 ? 1 : b, last = GLDM == 2 ? DINDEX - 1 : b;
        for (int i = first; i <= last; ++i) {
            switch (c) {
                case 1:
                    GBOXL(i) += shift;
                    GBOXR(i) += shift;
                    break;
                case 2:
                    GBOXT(i) += shift;
                    GBOXB(i) += shift;
                    break;
                case 3:
                    // A new size is measured from each box's own left edge, so all members get the
                    // same width and stay where they are.
                    GBOXR(i) = WholePixels(GBOXL(i) + v);
                    break;
                default:
                    GBOXB(i) = WholePixels(GBOXT(i) + v);
                    break;
            }
            show(i, c);
        }
    });
    TFLAG = 0;
}

}  // namespace pq
