// The release of the button on the gel image, found by the 10 ms watch:
// a new box or clone set gets its edges, label and table row (or is
// discarded when too small), a drag ends with its edges in order, a
// position line gets its colour back, and a background or calibration
// region is measured and confirmed.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/engine/image_view.h"
#include "gel/engine/background_regions.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pq {

namespace {

// Edges from the anchor (left0, top0) and the release point (x, y).
void EdgesFromRelease(int i, int32_t x, int32_t y, bool singlePixelLane) {
    // The anchor is copied first because GBOXL and GBOXT are overwritten below while the old
    // corner is still needed. Anchor (50, 80) with release (30, 60) gives left 30, right 50, top
    // 60, bottom 80, so the edges come out ordered whichever way the box was pulled.
    const int32_t left0 = GBOXL(i), top0 = GBOXT(i);
    if (top0 <= y) {
        GBOXB(i) = y;
    } else {
        GBOXB(i) = top0;
        GBOXT(i) = y;
    }
    // With a single pixel lane only the side of the release counts, not its distance: from anchor
    // 50, a release at 70 gives 50 to 51 and one at 30 gives 49 to 50.
    if (singlePixelLane) {
        if (left0 <= x) {
            GBOXR(i) = left0 + 1;
        } else {
            GBOXL(i) = left0 - 1;
            GBOXR(i) = left0;
        }
    } else if (left0 <= x) {
        GBOXR(i) = x;
    } else {
        GBOXR(i) = left0;
        GBOXL(i) = x;
    }
}

}  // namespace

void FORMDIG2::Timer3_Action() {
    if (isClosed() || leaving_) return;
    // MOUSEV2 is lowered before the handler runs. The handler can open message boxes, and a tick
    // arriving during one must not handle the same release again.
    if (MOUSEV2 == 1 && !MouseButtonDown()) {
        MOUSEV2 = 0;
        ZMOUSEUP_Click();
    }
}

// Swaps crossed edges first and only then forces a size of at least 1, so the size test never sees
// a negative span. Left 60 and right 40 become 40 and 60; left and right both 40 become 40 and 41.
// A box already in order keeps its edges, so a second call is harmless.
void FORMDIG2::OrderBoxEdges(int i) {
    if (GBOXR(i) < GBOXL(i)) std::swap(GBOXL(i), GBOXR(i));
    if (GBOXR(i) - GBOXL(i) < 1) GBOXR(i) = GBOXL(i) + 1;
    if (GBOXB(i) < GBOXT(i)) std::swap(GBOXT(i), GBOXB(i));
    if (GBOXB(i) - GBOXT(i) < 1) GBOXB(i) = GBOXT(i) + 1;
    WriteBoxNumbers(i);
}

void FORMDIG2::ZMOUSEUP_Click() {
    // The work sits in a lambda so that its many early returns and whatever its callees throw all
    // end at the one try block below.
    const auto body = [&] {
        MDX = pointerAt_.x();
        MDY = pointerAt_.y();
        if (GCOUNT == 0) Timer2()->setEnabled(true);
        // The catch block reads RNVAR: 1 means that a box was being discarded, and anything else
        // goes to DERROR. It is cleared here so that a discard from an earlier release cannot be
        // mistaken for this one.
        RNVAR = 0;
        // Either flag swallows exactly one release; both are cleared, so the next one is handled
        // normally.
        if (JJ == 2 || MOUSEV1 == 1) {
            JJ = 0;
            MOUSEV1 = 0;
            return;
        }
        if (FloatingPanelOpen()) return;
        // RegionStep asks for pointer 11 while it measures, and a release seen under that pointer
        // is ignored. An SSX of 0 must stop here, because the finishes clamp to the view size.
        if (MousePointerV == 11 || SSX == 0 || MDZ == 2) return;
        // A disabled Command1 blocks the release, except while its text reads Done.
        if (!Command1()->isEnabled() && Command1()->text() != QLatin1String("Done")) return;
        if (ControlVisible(Grid2()) && DUMCT18 > 0) {
            // The band moved: its sequence place, relative mobility and the
            // molecular weights of the other bands follow.
            if (Record* line = Line1(DUMCT18)) line->SetBorderColor(LCOL);
            // GSEQDRAW runs while DUMCT18 still holds the band's number; the number is cleared
            // only afterwards, before the fits are worked out again.
            if (GSM == 1 && GSQ == 2) GSEQDRAW();
            DUMCT18 = 0;
            DIGLSQ3();
            // A line needs two points, so DIGLSQ is left out with fewer than two standards.
            if (CountMwStandards() >= 2) DIGLSQ();
        }
        if (DROI == 1) {
            const bool digitize = Command1()->text() == QLatin1String("Digitize");
            // Only a box that a press started is finished.
            if (XFLAG == 1 && MousePointerV == 0) {
                // In clone drawing the single-box finish is still used whenever the button reads
                // something other than Digitize. The two conditions exclude each other, so one
                // release never runs both finishes. A false result means that the box was
                // discarded and nothing more is to be done.
                if ((GLDM == 1 || !digitize) && !FinishNewBox()) return;
                if (GLDM == 2 && digitize && !FinishCloneSet()) return;
            }
            // This must follow the finish above, since RegionStep reads the edges of box 1 that
            // the finish has just stored.
            if (DUMCT5 == 1 && (GCA == 2 || GCA == 5 || GCA == 6)) {
                RegionStep();
                return;
            }
        }
        if (MousePointerV != 0) {
            // A drag can leave the stored edges crossed: put them in order.
            if (BINDEX >= 1 && BINDEX <= DINDEX - 1) OrderBoxEdges(BINDEX);
            // A drag in clone drawing can move the whole set, so each finished box is put in
            // order, not just the current one. Finished boxes are 1 to DINDEX - 1.
            if (GLDM == 2)
                for (int i = 1; i <= DINDEX - 1; ++i) OrderBoxEdges(i);
            GDRAWBLOT(0, 2, DINDEX - 1);
        }
        MousePointer(0);
    };
    try {
        body();
    } catch (...) {
        if (RNVAR == 1) {
            // A discarded box whose shape could not be closed.
            XFLAG = 0;
            DROI2 = 0;
        } else {
            DERROR();
        }
    }
}

// Both finishes start alike: drawing stays on, the release point is kept on
// the view, and the arrow comes back.
void FORMDIG2::BeginFinish() {
    DROI2 = 1;
    // The button may come up outside the view: a release at x = -5 counts as 0, and one past the
    // right edge as SSX. The clamping has to come before the finishes convert the point to image
    // coordinates.
    MDX = std::clamp(MDX, 0, SSX);
    MDY = std::clamp(MDY, 0, SSY);
    GDUM3 = MDX;
    GDUM4 = MDY;
    MousePointer(0);
}

bool FORMDIG2::FinishNewBox() {
    // DINDEX is the number of the box being drawn; it moves on only when the box is kept, so a
    // discarded box leaves its number free for the next one.
    const int d = DINDEX;
    BeginFinish();
    Record* box = Shape2(d);
    if (box == nullptr) throw OutOfBoundsError("Shape2: no such element");
    // A box is too small when it spans less than 1 across or less than 2 down. With the anchor at
    // (50, 80), a VX of 50 or a VY of 81 is enough to discard it, as is an anchor of exactly (0,
    // 0).
    if (std::abs(GBOXL(d) - VX) < 1 || std::abs(GBOXT(d) - VY) < 2 || (box->Width() < 1 && box->Height() < 2) ||
        (GBOXL(d) == 0 && GBOXT(d) == 0)) {
        // RNVAR is raised before the closing calls, which may throw; the caller's catch then
        // clears the drawing flags instead of reporting an error.
        RNVAR = 1;
        CloseControlElement(QStringLiteral("Shape2"), d);
        SHAPE2DCLOSE(d);
        XFLAG = 0;
        DROI2 = 0;
        return false;
    }
    RNVAR = 0;
    PointerToImage(MDX, MDY);
    DCMOVE2();
    EdgesFromRelease(d, VX, VY, GLW == 2 && GSM == 1);
    // The screen bounds are derived from the stored image edges, so this must come after the edges
    // are final.
    const QRect r = BoxOnScreen(d);
    box->SetBounds(r.x(), r.y(), r.width(), r.height());
    SHAPE2D(d);
    BINDEX = d;
    XFLAG = 0;
    DROI2 = 0;
    // A label left under this number is closed first, so that the new one does not meet an
    // existing element.
    if (SLABEL2(d) != nullptr) CloseControlElement(QStringLiteral("SLABEL2"), d);
    Record* label = NewControlElement(QStringLiteral("SLABEL2"), d);
    if (label == nullptr) throw OutOfBoundsError("SLABEL2: no element made");
    label->SetCaption(myCStr(d).trimmed());
    GDRAWLABEL1(d);
    GDRAWBLOT(1, 2, d);
    while (Grid1()->ListCount() < d) Grid1()->AddRow();
    GDRAWGRID1(d);
    // A region's label stays hidden and DINDEX does not advance, so the region never counts among
    // the finished boxes.
    if (DUMCT5 != 1) {
        label->SetVisible(true);
        DINDEX = d + 1;
    }
    MCHECKED();
    // A new sequence lane is named at once; a region is no lane.
    if (GSM == 1 && GSQ == 2 && DINDEX > 1 && DUMCT5 != 1) GSEQSEL();
    return true;
}

bool FORMDIG2::FinishCloneSet() {
    // During clone drawing DINDEX is the size of the set, members 1 to n; it becomes n + 1 only
    // when the set is kept.
    const int n = DINDEX;
    BeginFinish();
    RNVAR = 2;
    // Only the first member is tested, since the others are given the same release point plus a
    // fixed offset.
    Record* first = Shape2(1);
    if (first == nullptr || std::abs(GBOXL(1) - VX) < 1 || std::abs(GBOXT(1) - VY) < 2 ||
        (first->Width() < 1 && first->Height() < 2)) {
        // One member that cannot be closed does not keep the others.
        for (int i = n; i >= 1; --i) {
            try {
                CloseControlElement(QStringLiteral("Shape2"), i);
                SHAPE2DCLOSE(i);
            } catch (...) {
            }
        }
        // A DINDEX of 1 means no finished boxes, so the next drawing starts at number 1.
        DINDEX = 1;
        MCHECKED();
        XFLAG = 0;
        DROI2 = 0;
        return false;
    }
    RNVAR = 0;
    PointerToImage(MDX, MDY);
    DCMOVE2();
    const auto place = [&](int k) {
        Record* s = Shape2(k);
        if (s == nullptr) throw OutOfBoundsError("Shape2: no such element");
        const QRect r = BoxOnScreen(k);
        s->SetBounds(r.x(), r.y(), r.width(), r.height());
        SHAPE2D(k);
    };
    if (GSM == 1) {
        for (int i = 1; i <= n; ++i) {
            // Every lane has its own anchor already; only the release point is shifted. With GCDLH
            // 40 and VX 30 the lanes are released at 30, 70 and 110.
            EdgesFromRelease(i, (i - 1) * GCDLH + VX, VY, GLW == 2);
            place(i);
            GBOXV1(i) = i;
            GBOXV2(i) = 1;
        }
    } else {
        for (int r = 1; r <= GCDSN2; ++r)
            for (int c = 1; c <= GCDSN1; ++c) {
                // Members are numbered row by row: with GCDSN1 = 4, column 3 of row 2 is number 3
                // + 4 = 7. A number without a shape makes place throw.
                const int k = c + (r - 1) * GCDSN1;
                EdgesFromRelease(k, (c - 1) * GCDSH + VX, (r - 1) * GCDSV + VY, false);
                place(k);
                GBOXV1(k) = c;
                GBOXV2(k) = r;
            }
    }
    GDRAWBLOT(-1, 2, n);
    BINDEX = n;
    for (int i = 1; i <= n; ++i) {
        XFLAG = 0;
        DROI2 = 0;
        if (SLABEL2(i) != nullptr) CloseControlElement(QStringLiteral("SLABEL2"), i);
        Record* label = NewControlElement(QStringLiteral("SLABEL2"), i);
        if (label == nullptr) throw OutOfBoundsError("SLABEL2: no element made");
        // A lane is labelled with its number, a grid member with its column, BandDot and its row,
        // so member 7 of the example shows 3 and 2.
        label->SetCaption(GSM == 1 ? myCStr(i).trimmed()
                                   : myCStr(GBOXV1(i)).trimmed() + BandDot + myCStr(GBOXV2(i)).trimmed());
        GDRAWLABEL1(i);
        while (Grid1()->ListCount() < i) Grid1()->AddRow();
        GDRAWGRID1(i);
        if (DUMCT5 != 1) label->SetVisible(true);
    }
    if (DUMCT5 != 1) DINDEX = n + 1;
    MCHECKED();
    if (GSM == 1 && GSQ == 2 && DINDEX > 1 && DUMCT5 != 1) GSEQSEL();
    return true;
}

// ---- Background and calibration regions ----

void FORMDIG2::RegionStep() {
    // A region without area has no pixels to average, so it is dropped without a message.
    if (GBOXR(1) - GBOXL(1) <= 0 || GBOXB(1) - GBOXT(1) <= 0) {
        DIGDELALL2();
        return;
    }
    // GCA 2 is exempt because its result goes to GBACKV1 and takes no place in the calibration
    // table.
    if (GCA != 2 && GCALN >= kMaxCalibrationRegions) {
        // The calibration table is full: no region past it is measured.
        DIGDELALL2();
        MBDUM = MsgBox(QStringLiteral("At Most ") + myCStr(kMaxCalibrationRegions).trimmed() +
                           QStringLiteral(" Calibration Regions can be Defined..."),
                       64, QStringLiteral("Calibration Limit"));
        return;
    }
    Label* status = label(QStringLiteral("GTool1aL1"));
    const QString kept = status->Caption();
    status->SetCaption(QStringLiteral("Measuring Region..."));
    MousePointer(11);
    DIGCALBACK();
    status->SetCaption(kept);
    MousePointer(0);

    const QString v = myCStr(std::floor(SEGAVGBACK + 0.5));
    // The product is scaled to 255, with 10000 standing in for a zero HSBV2 to avoid a division by
    // zero: a product of 5000 then gives 127.5, shown as 127.
    const QString h = myCStr(std::floor(static_cast<double>(HSB5A * HSB6A) / (HSBV2 == 0 ? 10000 : HSBV2) * 255));
    if (GCA == 2 || GCA == 5) {
        QString text = QStringLiteral("The Average Measured Background Value for this Region is ") + v +
                       QStringLiteral(" ") + kCr;
        if (GCT == 2) text += QStringLiteral("Range: 0 - 255") + kCr + kCr;
        if (GCT == 3) text += QStringLiteral("HSB Range: 0 - ") + h + kCr + kCr;
        if (SEGAVGBACK > 128)
            text += QStringLiteral("Warning: Measured Background Value Appears to be Very Large. Positive/Negative "
                                   "Image Mode may be Incorrect, or Background Region Improperly Selected...") +
                    kCr + kCr;
        text += QStringLiteral("OK - Accept Background Region") + kCr + QStringLiteral("Cancel - Redefine Background Region");
        MBDUM = MsgBox(text, 33,
                       GCA == 2 ? QStringLiteral("Background Subtraction") : QStringLiteral("Background Calibration"));
        // The region is removed whatever the answer was; after Cancel neither the table nor
        // GBACKV1 has changed.
        DIGDELALL2();
        if (MBDUM == 1) {
            if (GCA == 2) {
                // The background is stored rounded to the nearest whole number, 127.5 becoming
                // 128, while the calibration table below keeps the unrounded average.
                GBACKV1 = static_cast<int32_t>(std::floor(SEGAVGBACK + 0.5));
            } else {
                ++GCALN;
                GCALX(GCALN) = SEGAVGBACK;
                GCALY(GCALN) = 0;
            }
            KK = 1;
        }
        return;
    }
    QString prompt = QStringLiteral("The Average Measured Pixel Value for this Region is ") + v + QStringLiteral(" ") + kCr;
    if (GCT == 2 && GNEG == 0) prompt += QStringLiteral("Range: 0 - 255  (0=White / 255=Black)") + kCr + kCr;
    if (GCT == 2 && GNEG == 1) prompt += QStringLiteral("Range: 0 - 255  (0=Black / 255=White)") + kCr + kCr;
    if (GCT == 3) prompt += QStringLiteral("HSB Range: 0 - ") + h + kCr + kCr;
    prompt += QStringLiteral("Enter Pixel Calibration Value for this Region...") + kCr + kCr +
              QStringLiteral("OK - Accept Calibration Region") + kCr +
              QStringLiteral("Cancel - Redefine Calibration Region") + kCr;
    TEMP7 = Inputbox(prompt, QStringLiteral("Image Calibration"), v.trimmed());
    // CVTESTC takes no argument and works on CC, so the answer is passed through it and read back
    // from there.
    CC = TEMP7;
    CVTESTC();
    if (CC == QLatin1String("EXIT") || CC.isEmpty()) {
        DIGDELALL2();
        return;
    }
    const float value = SVAR(CC);
    if (value > 255 || value < 0) {
        DIGDELALL2();
        MBDUM = MsgBox(QStringLiteral("Image Calibration Pixel Value Must be 0 to 255"), 64,
                       QStringLiteral("Calibration Value"));
        return;
    }
    // The count grows only after every check has passed, and before the writes because the table
    // starts at 1. A refused value therefore leaves no half-filled entry.
    ++GCALN;
    GCALX(GCALN) = SEGAVGBACK;
    GCALY(GCALN) = value;
    DIGDELALL2();
}

}  // namespace pq
