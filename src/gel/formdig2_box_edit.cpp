// Copy and delete of the current box, delete all, the removal of one box
// with the later boxes moving down one index, and the check for boxes
// reaching beyond the image before digitizing.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"

namespace pq {

namespace {

// Boxes are numbered 1 to DINDEX - 1, so DINDEX is the number the next box gets, and BINDEX is the
// current box or 0 for none. One number ties together a box's image coordinates, its records, its
// label and grid row number - 1, so copying and removing must change them together. Copying
// appends at DINDEX. The confirmed single delete and the check before digitizing both end in
// RemoveBox, which closes the gap in the numbering.
bool OutsideImage(int i) { return GBOXL(i) < 0 || GBOXR(i) > iWidth || GBOXT(i) < 0 || GBOXB(i) > iDepth; }

// Copy and delete act on the current box: without one they would read the
// hidden templates at index 0.
bool HasCurrentBox() { return BINDEX >= 1 && BINDEX <= DINDEX - 1; }

}  // namespace

bool FORMDIG2::_MNUCOPY_Action() {
    ZMNUCOPY_Click();
    return false;
}

// Returns true when the delete was refused; DINDEX 1 means there is no box. Focus goes to Picture5
// either way.
bool FORMDIG2::_MNUDELR_Action() {
    bool refused = false;
    if (DINDEX == 1 || DUMCT5 == 1) {
        Beep();
        refused = true;
    } else {
        ZMNUDELR_Click();
    }
    canvas(QStringLiteral("Picture5"))->setFocus();
    return refused;
}

bool FORMDIG2::_MNUDELA_Action() {
    helpers_.Guarded([&] {
        MBDUM = MsgBox(QStringLiteral("Delete All ") + GSML2 + QStringLiteral("..."), 33,
                       QStringLiteral("Delete ") + GSML2);
        if (MBDUM == 1) DIGDELALL();
    });
    return false;
}

void FORMDIG2::ZMNUCOPY_Click() {
    helpers_.Guarded([&] {
        if (DINDEX == 1) return;
        if (!HasCurrentBox()) {
            Beep();
            return;
        }
        // Answer 7 abandons the copy; any other answer switches GLDM to 1 and the copy carries on.
        if (GLDM == 2) {
            MBDUM = MsgBox(QStringLiteral("Individual ") + GSML2 +
                               QStringLiteral(" Cannot be Copied While in Clone Drawing Mode.  Do You Wish to Change "
                                              "to Standard Drawing Mode?"),
                           36, QStringLiteral("Drawing Method"));
            if (MBDUM == 7) return;
            GLDM = 1;
            MCHECKED();
            GDRAWTOOL();
        }
        struct Limit {
            bool holds;
            const char* text;
            const char* title;
        };
        // DINDEX is the number the copy would get, so each test refuses once the limit is already
        // filled. With 3 sequence lanes DINDEX is 4 and a fourth is allowed; with 4 it is 5 and
        // the copy stops.
        const Limit limits[] = {
            {GSM == 1 && GSQ == 1 && DINDEX > MAXSEGS, "Maximum Number of Lanes is", "Lane Limit"},
            {GSM == 1 && GSQ == 2 && DINDEX > 4, nullptr, "Sequence Lane Limit"},
            {GSM == 2 && DINDEX > MAXSEGS, "Maximum Number of Segments is", "Segment Limit"},
            {GSM == 3 && DINDEX > MAXSEGS, "Maximum Number of Dot Blots Segments is", "Dot Blot"}};
        for (const Limit& limit : limits)
            if (limit.holds) {
                const QString text = limit.text != nullptr ? QString::fromLatin1(limit.text) + myCStr(MAXSEGS)
                                                           : QStringLiteral("Maximum Number of Sequence Lanes is 4...");
                MBDUM = MsgBox(text, 64, QString::fromLatin1(limit.title));
                return;
            }
        const int b = BINDEX, n = DINDEX;
        MousePointer(0);
        // The order matters: SHAPE2DCOLOR reads the border colour of Shape2 and writes it to the
        // edges, and GDRAWLABEL1 throws unless both the box and its label exist.
        LOADSHAPE2(n);
        LOADSHAPE2L(n);
        Shape2(n)->SetBorderColor(GSM == 3 ? SCOLA : SCOL);
        SHAPE2DCOLOR(n);
        LOADSLABEL2(n);
        GDRAWLABEL1(n);
        DROI2 = 0;
        XFLAG = 1;
        // The copy is shifted by a twentieth of the image: at iWidth 1000, a box from 100 to 180
        // becomes 150 to 230. Nothing holds it inside the image here; SEGCHECK reports boxes that
        // reach beyond it.
        const double dx = iWidth / 20.0, dy = iDepth / 20.0;
        GBOXL(n) = WholePixels(GBOXL(b) + dx);
        GBOXR(n) = WholePixels(GBOXR(b) + dx);
        GBOXT(n) = WholePixels(GBOXT(b) + dy);
        GBOXB(n) = WholePixels(GBOXB(b) + dy);
        const double fx = static_cast<double>(SSX) / iWidth, fy = static_cast<double>(SSY) / iDepth;
        Record* box = Shape2(n);
        // Same conversion as BoxOnScreen, so a later redraw from the arrays puts the box in the
        // same place.
        box->SetLeft(WholePixels(fx * (GBOXL(n) + 0.5)));
        box->SetWidth(WholePixels(fx * (GBOXR(n) - GBOXL(n) + 0.5)));
        box->SetTop(WholePixels(fy * (GBOXT(n) + 0.5)));
        SHAPE2D(n);
        SLABEL2(n)->SetVisible(true);
        SLABEL2(n)->SetCaption(myCStr(n));
        GDRAWLABEL1(n);
        box->SetHeight(WholePixels(fy * (GBOXB(n) - GBOXT(n) + 0.5)));
        // SHAPE2D copies the bounds at the moment of the call, so the edges are laid out again now
        // that the height is set.
        SHAPE2D(n);
        BINDEX = n;
        // The row has to exist first, because GDRAWGRID1 throws when row n - 1 is missing.
        Grid1()->AddRow();
        GDRAWGRID1(n);
        GDRAWBLOT(1, 2, n);
        XFLAG = 0;
        DROI2 = 0;
        // Raised after the controls, coordinates and row are in place, so loops up to DINDEX - 1
        // do not meet a half-built box.
        DINDEX = n + 1;
        MCHECKED();
        if (GSM == 1 && GSQ == 2 && DINDEX > 1) GSEQSEL();
    });
}

void FORMDIG2::ZMNUDELR_Click() {
    helpers_.Guarded([&] {
        if (DINDEX < 2 || DROI != 1) return;
        if (!HasCurrentBox()) {
            Beep();
            return;
        }
        const int k = BINDEX;
        CC = QStringLiteral("Delete ") + GSML;
        const QString label = SLABEL2(k)->Caption();
        QString text;
        if (GSM == 1 && GSQ == 2)
            text = QStringLiteral("Delete Sequence Lane ");
        else if (GSM == 1)
            text = QStringLiteral("Delete Lane ");
        else if (GSM == 2)
            text = QStringLiteral("Delete Segment ");
        else
            text = QStringLiteral("Delete Dot Blot Segment ");
        MBDUM = MsgBox(text + label + QStringLiteral("..."), 33, CC);
        if (MBDUM == 1) {
            MBDUM = 0;
            // RemoveBox lets pending events run while the grid is empty; stopped timers cannot
            // tick at that point.
            Timer2()->setEnabled(false);
            Timer3()->setEnabled(false);
            RemoveBox(k);
        }
        // Reached after a declined question too, so both timers run again whatever the answer.
        Timer2()->SetPeriod(500);
        Timer2()->setEnabled(true);
        Timer3()->setEnabled(true);
    });
}

// Expects k from 1 to DINDEX - 1. With DINDEX 6 and k 2, boxes 3, 4 and 5 move to 2, 3 and 4,
// number 5 is closed and DINDEX becomes 5. For the last box the loop does not run and its controls
// are simply closed.
void FORMDIG2::RemoveBox(int k) {
    const int m = DINDEX - 1;
    const bool sequence = GSM == 1 && GSQ == 2;
    for (int i = k; i <= m - 1; ++i) {
        if (sequence) CC = SLABEL2(i + 1)->Caption();
        const Record* next = Shape2(i + 1);
        Shape2(i)->SetBounds(next->Left(), next->Top(), next->Width(), next->Height());
        SHAPE2D(i);
        GDRAWLABEL1(i);
        GDRAWBLOT(i, 0, 0);
        // Going upwards, each step reads box i + 1 before the next step overwrites it.
        for (Array<int32_t>* a : {&GBOXL, &GBOXR, &GBOXT, &GBOXB, &GBOXV1, &GBOXV2}) (*a)(i) = (*a)(i + 1);
        if (GSM == 2 || GSM == 3) {
            // GBOXV1 and GBOXV2 already hold the moved values here. A box with both set keeps its
            // caption; otherwise the caption is its new number, so box 4 moved to 3 reads 3.
            SLABEL2(i)->SetCaption(GBOXV1(i) >= 1 && GBOXV2(i) >= 1 ? SLABEL2(i + 1)->Caption() : myCStr(i));
            GDRAWLABEL1(i);
        } else if (sequence) {
            SLABEL2(i)->SetCaption(CC);
            if (i <= SEQLAB.Ubound() && i + 1 <= SEQLAB.Ubound()) SEQLAB(i) = SEQLAB(i + 1);
            GDRAWLABEL1(i);
        }
    }
    CloseControlElement(QStringLiteral("Shape2"), m);
    SHAPE2DCLOSE(m);
    CloseControlElement(QStringLiteral("SLABEL2"), m);
    // Cleared so that a later box with this number does not inherit the old pair in its caption.
    GBOXV1(m) = 0;
    GBOXV2(m) = 0;
    DINDEX = m;
    MCHECKED();
    // The last remaining box becomes current; removing the only box gives 0, meaning none.
    BINDEX = m - 1;
    if (BINDEXX > DINDEX - 1) BINDEXX = 0;
    Grid1()->DeleteAllRows();
    DoEventsOnce();
    for (int i = 1; i <= DINDEX - 1; ++i) {
        Grid1()->AddRow();
        GDRAWGRID1(i);
        // The label's caption replaces whatever GDRAWGRID1 chose for the first column, so grid and
        // image agree.
        Grid1()->SetCell(i - 1, 0, SLABEL2(i)->Caption());
    }
}

void FORMDIG2::SEGCHECK() {
    helpers_.Guarded([&] {
        CC.clear();
        for (int i = 1; i <= DINDEX - 1; ++i)
            if (OutsideImage(i)) CC += SLABEL2(i)->Caption() + QStringLiteral(" ,");
        if (CC.isEmpty()) return;
        // Drops the final comma of the list.
        CC.chop(1);
        MBDUM = MsgBox(QStringLiteral("The Following ") + GSML +
                           QStringLiteral("(s) Extend Beyond the Limits of the Image...") + kCr + kCr + CC + kCr +
                           kCr + QStringLiteral("These ") + GSML +
                           QStringLiteral("(s) Must be Moved or Deleted Before Digitizing can Proceed.  Delete these ") +
                           GSML + QStringLiteral("(s)..."),
                       36, QStringLiteral("Delete ") + GSML2);
        const bool remove = MBDUM == 6;
        MBDUM = 0;
        KK = 0;
        if (!remove) return;
        // Numbers shift after each removal, so the boxes are scanned afresh every time and the
        // highest one outside is taken. If 2 and 5 are outside, 5 goes first, then 2, and the
        // third scan ends the loop.
        for (;;) {
            BINDEX = 0;
            for (int i = 1; i <= DINDEX - 1; ++i)
                if (OutsideImage(i)) BINDEX = i;
            if (BINDEX == 0) break;
            Timer2()->setEnabled(false);
            RemoveBox(BINDEX);
            Timer2()->setEnabled(true);
        }
        BINDEX = DINDEX > 1 ? 1 : 0;
    });
}

}  // namespace pq
