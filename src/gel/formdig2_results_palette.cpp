// The results palette: the grid size canvas, the copy button, the two curve
// buttons that switch between the grid and a standard curve, and Backup for
// segment and dot-blot sessions.
#include "gel/formdig2.h"

#include <algorithm>

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"
#include "platform/shapes.h"

namespace pq {

// Turns clicks on the results palette into changes of view or stage. The curve buttons flip the
// shared GCOUNT2 between the grid and a curve, then refresh marks, help text and drawing. Backup
// splits on GSM: segment and dot-blot sessions go straight back to drawing, while lane sessions go
// through LaneBackup, which needs the lane boxes that SaveBoxCopy stored earlier, since the band
// boxes have replaced them. LaneBackup then enters DUN1DA again from inside the handler. The two
// functions at the end connect control and menu names to these methods.
bool FORMDIG2::ImageTool36_MouseDown(int /*x*/, int y) {
    // Two bands of the tool image react, with both ends included: rows 0 to 14 and rows 28 to 42.
    // A press at row 20 falls between them and does nothing, and the column is not looked at.
    if (y >= 0 && y <= 14)
        ZMNUGR1_Click();
    else if (y >= 28 && y <= 42)
        ZMNUGR2_Click();
    return false;
}

void FORMDIG2::GTool3C1_Action() {
    // The same guard opens CurveButton_Action and GTool3C5_Action. While a floating panel is open
    // the press only beeps, before any shared state has been changed.
    if (FloatingPanelOpen()) {
        Beep();
        return;
    }
    ZMNUSAVEPC_Click();
}

// The view is 1 for concentration and 2 for molecular weight, the same numbers that PAN2CAP and
// ResultsBoxesLayout expect in GCOUNT2.
void FORMDIG2::CurveButton_Action(int view) {
    if (FloatingPanelOpen()) {
        Beep();
        return;
    }
    const bool mw = view == 2;
    // DINDEX is one more than the number of segments. With DINDEX 2 there is one segment and the
    // button stops here; with 3 there are two and it goes on.
    if (DINDEX <= 2) {
        MBDUM = MsgBox(mw ? QStringLiteral("There Must be at Least 2 Defined Segments in Order to Create or Display "
                                           "Molecular Weight Values...")
                          : QStringLiteral("There Must be at Least 2 Defined Segments in Order to Create or Display "
                                           "Concentration Values..."),
                       64, QStringLiteral("Insufficient Segments"));
        return;
    }
    DTOTAL = float(mw ? CountMwStandards() : CountConcStandards());
    // Tested only on the way from the grid to a curve. The message is a hint and not a stop: the
    // view changes below all the same, and PAN2CAP then shows how to enter the values.
    if (GCOUNT2 == 0 && DTOTAL < 2) {
        const QString text =
            mw ? QStringLiteral("Molecular Weight Calibration Values Must be Entered for at Least 2 Segments in Order "
                                "to Properly Create the Calibration Curve. The Molecular Weight Values will Displayed "
                                "as Zero Until these Calibration Values are Entered.") +
                     kCr2 +
                     QStringLiteral("To Enter Molecular Weight Calibration Values, Simply Double Click in the Mol "
                                    "Weight Column for the Segment of Known MW, and Enter that Value. Entered Values "
                                    "will be Indicated by an Asterisk...")
               : QStringLiteral("Concentration Calibration Values Must be Entered for at Least 2 Segments in Order to "
                                "Properly Create the Calibration Curve. The Concentration Values will Displayed as Zero "
                                "Until these Calibration Values are Entered.") +
                     kCr2 +
                     QStringLiteral("To Enter Concentration Calibration Values, Simply Double Click in the "
                                    "Concentration Column for the Segment of Known Concentration, and Enter that "
                                    "Value. Entered Values will be Indicated by an Asterisk...");
        MBDUM = MsgBox(text, mw ? 0 : 64,
                       mw ? QStringLiteral("Insufficient MW Calibration Points")
                          : QStringLiteral("Insufficient Conc. Calibration Points"));
    }
    // Either button leaves a curve for the grid. With GCOUNT2 at 1, pressing the molecular weight
    // button gives 0 and not 2; a second press then gives 2. The new value has to be in place
    // before the three calls below, which depend on it.
    GCOUNT2 = GCOUNT2 == 0 ? view : 0;
    ShowResultBoxMarks(GCOUNT2 == 0);
    PAN2CAP();
    REDRAW();
}

// Covers segments 1 to DINDEX - 1. Each element is looked up and tested first, because a segment
// need not have all of its marks: the position lines, for one, are closed on Backup.
void FORMDIG2::ShowResultBoxMarks(bool shown) {
    for (int32_t i = 1; i <= DINDEX - 1; ++i) {
        if (Record* r = SLABEL2(i)) r->SetVisible(shown);
        for (const char* edge : {"ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4"})
            if (Record* r = element(QString::fromLatin1(edge), i)) r->SetVisible(shown);
        if (Record* r = Line1(i)) r->SetVisible(shown);
    }
    // Going back to the grid also means hiding the graph controls below. When the marks are being
    // hidden, those controls are left to the drawing that follows.
    if (!shown) return;
    for (const char* name : {"Picture2", "Picture2R", "GLAB1", "GLAB2", "GLAB3", "GLAB4", "GLAB5", "GLAB6", "GLAB7",
                             "Imagedens1", "Imagedens2", "Imagedens3", "Imagedens4"})
        control(QString::fromLatin1(name))->setVisible(false);
}

void FORMDIG2::GTool3C5_Action() {
    if (FloatingPanelOpen()) {
        Beep();
        return;
    }
    if (GSM == 1) {
        LaneBackup();
        return;
    }
    helpers_.Guarded([&] {
        // The stage number is set before the caption call: 0 here for drawing, 2 in LaneBackup for
        // the profile, 3 in ShowResultsStage for the results.
        GCOUNT = 0;
        GFORMCAPTION();
        Panel3D2()->setVisible(false);
        PANTEXT2();
        Grid2()->setVisible(false);
        ShowDrawingControls();
        // The zoom box shows the image again from its view origin.
        DPVIEW();
        // Calibration values belong to the results being left. Kept, they would come back for
        // whatever segments are drawn next under the same numbers.
        ClearCurveResults();
        for (int32_t i = DINDEX - 1; i >= 1; --i)
            if (Line1(i) != nullptr) CloseControlElement(QStringLiteral("Line1"), i);
        ResumeDrawing();
    });
}

void FORMDIG2::ShowDrawingControls() {
    ImageControl1()->setVisible(true);
    control(QStringLiteral("Image1"))->setVisible(false);
    TXA = 0;
    TYA = 0;
    Grid1()->setVisible(true);
    Grid1()->setEnabled(true);
    Grid1()->SetHasHeading(true);
    label(QStringLiteral("GridLabel1"))->setVisible(true);
    canvas(QStringLiteral("ImageControl2"))->setVisible(false);
    ShapeControl* frame = shape(QStringLiteral("Shape1"));
    frame->resize(frame->width(), DWIDTH - 3);
    Command1()->setText(QStringLiteral("Digitize"));
    Command1()->setEnabled(true);
    for (const char* name : {"Picture1", "Picture2", "Picture2R"}) control(QString::fromLatin1(name))->setVisible(false);
    Panel3D1()->setVisible(true);
}

// Runs after ShowDrawingControls, since it selects in Grid1 and sets the focus for drawing.
void FORMDIG2::ResumeDrawing() {
    MENUON();
    MCHECKED();
    // The period is set before the timer is enabled, so the timer starts with the new value.
    Timer2()->SetPeriod(500);
    Timer2()->setEnabled(true);
    Timer3()->setEnabled(true);
    DROI = 1;
    REDRAW();
    BINDEX = 1;
    GRIDCLEARS();
    // An empty grid has no row 0 to select.
    if (Grid1()->ListCount() > 0) Grid1()->SetSelected(0, true);
    canvas(QStringLiteral("Picture5"))->setFocus();
    // A raised EFLAG means the session is ending, so no further pass is asked for.
    if (EFLAG == 0) RequestNewPass();
}

}  // namespace pq

namespace pq {

// Stores the boxes with their count, in the same form as DINDEX: a TDINDEX of 4 stands for three
// boxes. LaneBackup reads a value of 1 or less as nothing to go back to.
void FORMDIG2::SaveBoxCopy() {
    TDINDEX = DINDEX;
    TGSM = GSM;
    for (int32_t i = 1; i <= DINDEX - 1; ++i) {
        // Sequence letters exist for lanes 1 to 4 only. With six boxes, the borders of all six are
        // copied but just four letters.
        if (GSM == 1 && GSQ == 2 && i <= 4) TSEQLAB(i) = SEQLAB(i);
        TGBOXL(i) = GBOXL(i);
        TGBOXR(i) = GBOXR(i);
        TGBOXT(i) = GBOXT(i);
        TGBOXB(i) = GBOXB(i);
        TGBOXV1(i) = GBOXV1(i);
        TGBOXV2(i) = GBOXV2(i);
    }
}

void FORMDIG2::RestoreBoxCopy() {
    // Limits the count to what the copy can hold. If TGBOXL ends at 100, DINDEX is at most 101 and
    // the loop reads no further than entry 100.
    DINDEX = std::min(TDINDEX, TGBOXL.Ubound() + 1);
    for (int32_t i = 1; i <= DINDEX - 1; ++i) {
        if (GSM == 1 && GSQ == 2 && i <= 4) SEQLAB(i) = TSEQLAB(i);
        GBOXL(i) = TGBOXL(i);
        GBOXR(i) = TGBOXR(i);
        GBOXT(i) = TGBOXT(i);
        GBOXB(i) = TGBOXB(i);
        GBOXV1(i) = TGBOXV1(i);
        GBOXV2(i) = TGBOXV2(i);
    }
}

// Setting the count to 0 is what makes LaneBackup refuse. The entries are then cleared up to each
// array's own bound, not just up to the old count.
void FORMDIG2::DiscardBoxCopy() {
    TDINDEX = 0;
    TGSM = 0;
    for (Array<int32_t>* a : {&TGBOXL, &TGBOXR, &TGBOXT, &TGBOXB, &TGBOXV1, &TGBOXV2})
        for (int32_t i = 1; i <= a->Ubound(); ++i) (*a)(i) = 0;
    // TSEQLAB is left as it is: the next copy taken writes the letters it
    // holds.
}

// Clears all 1000 entries and not only the present segments, so a later session with more segments
// finds no old values above the current count. RMV1 and RMV2 at 0 mean that no start or dye
// position is set, and ResultsBoxesLayout draws those lines only for values above 0.
void FORMDIG2::ClearCurveResults() {
    for (int32_t i = 1; i <= 1000; ++i) {
        SEGMW(i) = 0.0f;
        SEGMWI(i) = 0;
        SEGCONC(i) = 0.0f;
        SEGCONCI(i) = 0;
    }
    RMV1 = 0;
    RMV2 = 0;
}

// Back from the lane results to the profile of the last lane, with the lane
// boxes kept when digitizing started; the profile stage then runs on inside
// this handler until its results are built and left again.
void FORMDIG2::LaneBackup() {
    // Without a kept copy there are no lanes to go back to.
    if (TDINDEX <= 1) {
        Beep();
        return;
    }
    helpers_.Guarded([&] {
        GCOUNT = 2;
        GFORMCAPTION();
        if (EFLAG == 1) {
            MousePointer(0);
            // Leaves only the guarded block. The test on EFLAG after the block then keeps DUN1DA
            // from starting.
            return;
        }
        ImageControl1()->setVisible(false);
        Panel3D2()->setVisible(false);
        PANTEXT2();
        ShapeControl* frame = shape(QStringLiteral("Shape1"));
        frame->setVisible(true);
        control(QStringLiteral("Image1"))->setVisible(true);
        Grid2()->setVisible(false);
        control(QStringLiteral("Picture4"))->setVisible(false);
        Grid1()->setVisible(false);
        Label* caption = label(QStringLiteral("GridLabel1"));
        caption->setVisible(false);
        canvas(QStringLiteral("ImageControl2"))->setVisible(true);
        line(QStringLiteral("Line5"))->setVisible(false);
        line(QStringLiteral("Line6"))->setVisible(false);
        frame->resize(frame->width(), Height() - DHEIGHT - 3);
        ClearCurveResults();
        // DINDEX still counts bands here, so this must come before RestoreBoxCopy. With 12 bands
        // on 3 lanes it closes elements 12 down to 1; the restore then sets DINDEX to 4 and three
        // lane boxes are made. The other way round, the elements of bands 4 to 12 would stay
        // behind.
        for (int32_t i = DINDEX - 1; i >= 1; --i) {
            CloseControlElement(QStringLiteral("Line1"), i);
            CloseControlElement(QStringLiteral("Shape2"), i);
            SHAPE2DCLOSE(i);
            CloseControlElement(QStringLiteral("SLABEL2"), i);
        }
        RestoreBoxCopy();
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            LOADSHAPE2(i);
            LOADSHAPE2L(i);
            LOADSLABEL2(i);
            SLABEL2(i)->SetCaption(BoxCaption(i));
        }
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            JJ = 1;
            for (const char* name : {"ISHAPEL1", "ISHAPEL2", "ISHAPEL3", "ISHAPEL4"})
                if (element(QString::fromLatin1(name), i) == nullptr) NewControlElement(QString::fromLatin1(name), i);
            JJ = 0;
        }
        TESTMIN();
        // Goes to the last lane and takes its bands off the running total, since that lane is
        // about to be worked on again. Lanes with 4, 3 and 5 bands have PINDEX 12; BINDEX becomes
        // 3 and PINDEX 7.
        BINDEX = DINDEX - 1;
        PINDEX -= NPEAK(BINDEX);
        // Lanes the band bound left unmeasured are passed over: Backup goes
        // to the last lane measured, not to one that would stop the pass again.
        while (BINDEX > 1 && NPEAK(BINDEX) == 0 && BandRoomLeft() <= 0) {
            // The lane being passed over had no bands, so only the count of the lane now reached
            // has to come off the total. The loop ends at lane 1 at the latest.
            --BINDEX;
            PINDEX -= NPEAK(BINDEX);
        }
        canvas(QStringLiteral("Picture2"))->Refresh(true);
        if (BINDEX > 0) {
            // PCOUNT is 0 only while the profile is measured and drawn. It is put back before the
            // peaks are handled.
            const int32_t count = PCOUNT;
            PCOUNT = 0;
            GMINMAX();
            GDRAWDATA();
            PCOUNT = count;
            // With 0 the peaks are searched for, with 1 the kept ones are restored, and with
            // another value neither is done.
            if (NPEAK2(BINDEX) == 0)
                GFINDPEAK();
            else if (NPEAK2(BINDEX) == 1)
                GRESTOREPEAKS();
        }
        caption->SetCaption(QStringLiteral("Lane Positions"));
        GDRAWTOOL();
        REDRAW();
        control(QStringLiteral("GTool2C1"))->setFocus();
    });
    // Goes on only if the block above reached the profile stage and nothing in the meantime
    // changed the stage or asked for the exit.
    if (GCOUNT != 2 || EFLAG == 1) return;
    // Set before the call, because DUN1DA takes no arguments and can learn of this way in only
    // from shared state.
    ProfileResume = true;
    DUN1DA();
}

}  // namespace pq

namespace pq {

void FORMDIG2::AddResultsToolHandlers(HandlerTable& h) {
    // The lambdas hold a bare pointer to the form, here and in the menu table below, so neither
    // table may be used after the form is gone.
    h.insert("Grid2_CellClick", [this](const EventArgs& e) { return Grid2_CellClick(e.row, e.column); });
    h.insert("Grid2_MouseMove", [this](const EventArgs& e) { Grid2_MouseMove(e.x, e.y); });
    h.insert("ImageTool36_MouseDown", [this](const EventArgs& e) { return ImageTool36_MouseDown(e.x, e.y); });
    h.insert("GTool3C1_Action", [this] { GTool3C1_Action(); });
    h.insert("GTool3C3_Action", [this] { CurveButton_Action(1); });
    h.insert("GTool3C4_Action", [this] { CurveButton_Action(2); });
    h.insert("GTool3C5_Action", [this] { GTool3C5_Action(); });
    // The number is captured by value. By reference, all 14 handlers would refer to a loop
    // variable that no longer exists when a button is pressed.
    for (int k = 1; k <= 14; ++k)
        h.insert(QStringLiteral("Option3D%1_Action").arg(k), [this, k] { ColourOption_Action(k); });
    h.insert("Command5_Action", [this] { Command5_Action(); });
    h.insert("Command4_Action", [this] { Command4_Action(); });
}

void FORMDIG2::AddResultsToolMenuCommands(QHash<QString, std::function<void()>>& commands) {
    commands.insert(QStringLiteral("MNUSAVEPC"), [this] { ZMNUSAVEPC_Click(); });
    commands.insert(QStringLiteral("MNUSCREEN"), [this] { _MNUSCREEN_Action(); });
}

}  // namespace pq
