// Operations on all boxes at once: removing every box, rebuilding the box
// controls from the box arrays, placing every label again, and the pages of
// the lane results (one box, label and position line per band).
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/record_layer.h"
#include "platform/events.h"
#include "platform/listbox.h"

namespace pq {

void FORMDIG2::DIGDELALL() {
    helpers_.Guarded([&] {
        for (int i = DINDEX - 1; i >= 1; --i) {
            CloseControlElement(QStringLiteral("Shape2"), i);
            SHAPE2DCLOSE(i);
            GBOXV1(i) = 0;
            GBOXV2(i) = 0;
            CloseControlElement(QStringLiteral("SLABEL2"), i);
        }
        DINDEX = 1;
        MCHECKED();
        BINDEX = 0;
        BINDEXX = 0;
        Grid1()->DeleteAllRows();
    });
}

void FORMDIG2::DREDRAW() {
    helpers_.Guarded([&] {
        for (int i = 1; i <= DINDEX - 1; ++i) {
            LoadBoxControls(i);
            LABW(31, i);
            ShowBoxControls(i);
            Grid1()->AddRow();
            GDRAWGRID1(i);
        }
    });
}

void FORMDIG2::DREDRAW3() {
    helpers_.Guarded([&] {
        // LDV4 counts the shown elements only while a results view is up;
        // elsewhere the boxes 1..DINDEX - 1 are the elements.
        const int last = LDV4 > 0 && GCOUNT == 3 ? LDV4 : DINDEX - 1;
        for (int i = 1; i <= last; ++i)
            if (Shape2(i) != nullptr && SLABEL2(i) != nullptr) GDRAWLABEL1(i);
        REDRAW();
    });
}

void FORMDIG2::DREDRAW2() {
    helpers_.Guarded([&] {
        if (LDV3 > 1)
            for (int i = LDV4; i >= 1; --i) {
                CloseControlElement(QStringLiteral("Shape2"), i);
                SHAPE2DCLOSE(i);
                CloseControlElement(QStringLiteral("SLABEL2"), i);
                CloseControlElement(QStringLiteral("Line1"), i);
            }
        if (LDV2 < LDV3) {
            LDV3 = 1;
            LDV5 = 0;
            LDV6 = 0;
        }
        if (LDV3 > 1) {
            LDV5 += LDV(LDV3 - 1);
            LDV6 += LDV4;
        }
        if (LDV2 >= LDV3) {
            LDV4 = 0;
            for (int g = 1; g <= LDV(LDV3); ++g) LDV4 += NPEAK(LDV5 + g);
        }
        int i = 0, K = 0, L = LDV5 + 1;
        const double s = static_cast<double>(SSX) / iWidth, t = static_cast<double>(SSY) / iDepth;
        for (int j = LDV6 + 1; j <= LDV6 + LDV4; ++j) {
            ++i;
            ++K;
            if (NPEAK(L) < K) {
                K = 1;
                ++L;
            }
            // Every lane without bands is stepped over, however many follow
            // each other.
            while (NPEAK(L) == 0) {
                K = 1;
                ++L;
            }
            Record* line = NewControlElement(QStringLiteral("Line1"), i);
            if (line == nullptr) throw OutOfBoundsError("Line1: element exists");
            line->SetBorderColor(LCOL);
            const double a = s * (GBOXL(j) + 0.5), b = s * (GBOXR(j) + 0.5), w = s * (GBOXR(j) - GBOXL(j));
            int x1 = WholePixels(a + w * 0.35), x2 = WholePixels(b - w * 0.35);
            if (std::abs(x2 - x1) <= 5) {
                x1 = WholePixels(a);
                x2 = WholePixels(b);
            }
            const int y = GLL == 2 ? WholePixels(t * ((iDepth - SEGCENT(j)) + 0.5)) : WholePixels(t * (SEGCENT(j) + 0.5));
            line->SetEndPoints(x1, y, x2, y);
            line->SetVisible(true);
            LOADSHAPE2(i);
            LOADSHAPE2L(i);
            Shape2(i)->SetBorderColor(SCOL);
            SHAPE2DCOLOR(i);
            LOADSLABEL2(i);
            const QString lane = GSQ == 2 ? SEQLAB(L) : myCStr(L).trimmed();
            SLABEL2(i)->SetCaption(lane + BandDot + myCStr(K).trimmed());
            LABW(31, i);
            const QRect r(WholePixels(s * (GBOXL(j) + 0.5)), WholePixels(t * (GBOXT(j) + 0.5)),
                          WholePixels(s * ((GBOXR(j) - GBOXL(j)) + 0.5)),
                          WholePixels(t * ((GBOXB(j) - GBOXT(j)) + 0.5)));
            Shape2(i)->SetBounds(r.x(), r.y(), r.width(), r.height());
            SHAPE2D(i);
            SLABEL2(i)->SetVisible(true);
            GDRAWLABEL1(i);
            GDRAWBLOT(i, 0, 0);
        }
        ++LDV3;
    });
}

}  // namespace pq

namespace pq {

// ---- Label commands of the Options menu ----

void FORMDIG2::_MNUSEGP_Action(int position) {
    PGLP = position;
    MCHECKED();
    DREDRAW3();
}

void FORMDIG2::_MNUHIDE_Action() {
    helpers_.Guarded([&] {
        const int last = GCOUNT == 3 && LDV4 > 0 ? LDV4 : DINDEX - 1;
        if (last < 1) return;
        Record* first = SLABEL2(1);
        if (first == nullptr) throw OutOfBoundsError("SLABEL2: no such element");
        // The first label decides for all of them.
        const bool show = !first->Visible();
        for (int i = 1; i <= last; ++i) {
            Record* label = SLABEL2(i);
            if (label == nullptr) throw OutOfBoundsError("SLABEL2: no such element");
            label->SetVisible(show);
        }
        DoEventsOnce();
    });
}

void FORMDIG2::_MNUSHOW_Action() {
    // Only a results page has a next group; the boxes of the other stages
    // stay as they are.
    if (GCOUNT == 3) DREDRAW2();
}

}  // namespace pq
