// The results stage: the lane results after the profile stage (band boxes,
// band labels, tables, display groups), the segment and dot-blot results,
// the results wait, and the stage's layout with its boxes and lines.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/text_signs.h"
#include "digitizer/engine/image_view.h"
#include "gel/formdig2_menu.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/painting_held.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include "platform/menus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pq {

namespace {

// Band k of lane L: the lane's number (or its letter with sequence lanes),
// the band dot and the band's number within its lane.
QString resultsStageBandLabel(const FORMDIG2& w, int32_t lane, int32_t band) {
    // Lane 2, band 3 gives 2, the dot and 3; with sequence lanes the letter of lane 2 stands in
    // front instead. Trimming keeps blanks around the numbers out of the label.
    const QString head = GSQ == 2 ? SEQLAB(lane) : w.myCStr(lane).trimmed();
    return head + BandDot + w.myCStr(band).trimmed();
}

}  // namespace

void FORMDIG2::ResultsWait() {
    // Waits can nest: Backup pressed during this loop runs DUN1DA inside the handler, and that can
    // lead to a second results wait before the first has ended. The counter tells how many are
    // active.
    ++ResultsWaitDepth;
    // Takes the count down again in its destructor, so it stays right on each way out of the
    // function, an exception included.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{ResultsWaitDepth};
    // A key value left from before would otherwise end the wait at once.
    KK = 0;
    while (EFLAG != 1 && KK != 27 && KK != 1 && !isClosed()) {
        DIGKEY2();
        // KK 1 also raises EFLAG, which ends outer waits too. KK 27 ends this wait without raising
        // it.
        if (KK == 1) EFLAG = 1;
        DoEvents(10);
    }
}

// Expects the profile stage to have filled NPEAK, PINDEX, RCPP and LCPP, with DINDEX still
// counting lanes. On the way DINDEX changes its meaning to bands plus one, and DINDEX2 keeps the
// lane count for DETLDV. An early return inside the block leaves wait false, so the function then
// ends without waiting.
void FORMDIG2::DUN1DAResults() {
    bool wait = false;
    helpers_.Guarded([&] {
        // The results layout over the tool strip.
        ShapeControl* frame = shape(QStringLiteral("Shape1"));
        ImageControl1()->setVisible(false);
        frame->setVisible(false);
        control(QStringLiteral("Image1"))->setVisible(false);
        BevelButton* help = Panel3D2();
        SetControlBounds(help, ControlLeft(frame), ControlTop(frame), DWIDTH - 3, DWIDTH - 3);
        GCOUNT2 = 0;
        help->setEnabled(true);
        help->setVisible(true);
        PAN2CAP();
        Grid1()->setVisible(true);
        Label* caption = label(QStringLiteral("GridLabel1"));
        caption->setVisible(true);
        canvas(QStringLiteral("ImageControl2"))->setVisible(false);
        frame->resize(frame->width(), DWIDTH - 3);
        MousePointer(11);

        // One box per band in place of the lane boxes, lane by lane.
        DINDEX2 = DINDEX;
        DIGDELALL();
        // The lane sides are copied away first because the band loop writes into the same arrays
        // it would read from. Three bands in lane 1 fill entries 1 to 3, which would overwrite the
        // sides of lanes 2 and 3 before their turn.
        for (int32_t i = 1; i <= DINDEX2 - 1; ++i) {
            GBOXDL(i) = GBOXL(i);
            GBOXDR(i) = GBOXR(i);
        }
        // Numbers the bands through all lanes, in step with RCPP and LCPP. With 2, 0 and 3 bands,
        // entries 1 and 2 get the sides of lane 1, and entries 3 to 5 those of lane 3.
        int32_t e = 0;
        for (int32_t i = 1; i <= DINDEX2 - 1; ++i)
            for (int32_t j = 1; j <= NPEAK(i); ++j) {
                ++e;
                GBOXL(e) = GBOXDL(i);
                GBOXR(e) = GBOXDR(i);
                GBOXT(e) = RCPP(e);
                GBOXB(e) = LCPP(e);
            }
        MENUON();
        DINDEX = PINDEX + 1;
        // No band at all: EFLAG ends the session, and the pointer is reset here because the normal
        // reset further down is not reached.
        if (DINDEX == 1) {
            MousePointer(0);
            MBDUM = MsgBox(QStringLiteral("No Segments/Bands Were Assigned..."), 48, QStringLiteral("Segments / Bands"));
            EFLAG = 1;
            return;
        }

        // The tables: band labels, skipping lanes without bands.
        CC.clear();
        Command1()->setText(QStringLiteral("Exit Digitizing"));
        Command1()->setEnabled(true);
        Grid1()->DeleteAllRows();
        DoEventsOnce();
        // The event call above can run other handlers, so an exit or a closed window has to be
        // noticed before the tables are filled.
        if (EFLAG == 1 || isClosed()) return;
        {
            // Holds the grid's painting for this block only, and lets go before FillResultsGrid
            // runs.
            const PaintingHeld held(Grid1());
            int32_t K = 0, L = 1;
            for (int32_t band = 1; band <= DINDEX - 1; ++band) {
                ++K;
                // Steps to the next lane that has bands. With counts 2, 0 and 3, band 3 arrives as
                // K 3 in lane 1, moves to lane 2 with K 1, finds none there, and becomes band 1 of
                // lane 3. The loop relies on PINDEX being the sum of the lane counts; a larger
                // total would carry L past the last lane.
                while (NPEAK(L) < K) {
                    ++L;
                    K = 1;
                }
                const QString name = resultsStageBandLabel(*this, L, K);
                Grid1()->AddRow();
                GDRAWGRID1(band);
                // Written after GDRAWGRID1, so the band name is what stays in column 0. Rows count
                // from 0 and bands from 1.
                Grid1()->SetCell(band - 1, 0, name);
                SEGNAME(band) = name;
            }
        }
        FillResultsGrid();
        MousePointer(0);
        canvas(QStringLiteral("Picture1"))->setVisible(false);
        caption->SetCaption(QStringLiteral("Segment Positions"));

        // The lane results replace the (x,y) data set.
        DCMOVE2();
        PEXIT = QStringLiteral("Y");
        NUM = 0;
        GSaveX.clear();
        GSaveY.clear();
        for (int32_t i = 1; i <= 30000; ++i) XTT(i) = YTT(i) = 0.0f;
        helpers_.MenuCommand(7);
        Grid1()->setEnabled(true);
        for (const char* name : {"Imagedens1", "Picture2"}) control(QString::fromLatin1(name))->setVisible(false);
        shape(QStringLiteral("Picture2R"))->setVisible(false);

        // The first display group on the image. Position lines left by an
        // earlier results view go first: the group makes its own.
        for (int index : elementIndices(QStringLiteral("Line1")))
            if (index > 0) CloseControlElement(QStringLiteral("Line1"), index);
        for (int g = 1; g <= LDV.Ubound(); ++g) LDV(g) = 0;
        // DETLDV adds to LDV1 and LDV2 without resetting them, so they must start at 0 and 1 here.
        LDV1 = 0, LDV2 = 1, LDV3 = 1, LDV4 = 0, LDV5 = 0, LDV6 = 0;
        DETLDV();
        DREDRAW2();

        ShowResultsStage();

        if (GSQ == 2) {
            ImageControl1()->setVisible(false);
            frame->setVisible(false);
            Canvas* ladder = canvas(QStringLiteral("Picture4"));
            // The ladder fills the space below the help panel and the caption. StageLayoutResults
            // uses the same sums, so a new layout leaves it in place.
            SetControlBounds(ladder, ControlLeft(frame), ControlTop(help) + help->height() + caption->height(),
                             frame->width(), Height() - DHEIGHT - help->height() - caption->height() - 3);
            ladder->setVisible(true);
            Grid1()->setVisible(false);
            // CC was emptied before the tables were built, so any text found in it after this call
            // comes from the present pass.
            GSEQDRAW();
            if (!CC.isEmpty())
                MBDUM = MsgBox(
                    QStringLiteral("The following sequence bands are located at the same vertical position...") +
                        kCr2 + CC + kCr +
                        QStringLiteral("These band labels are highlighted in white. They can be adjusted by dragging "
                                       "the dashed lines or double-clicking on the appropriate Y Position value in "
                                       "the lower grid. Unresolved position will later be identified in the "
                                       "sequence by lower case letters (acgt)."),
                    64, QStringLiteral("Sequence Conflict"));
        }
        wait = true;
    });
    // The wait starts after Guarded has returned, so the long event loop does not run inside the
    // guarded block.
    if (wait) ResultsWait();
}

// Splits the lanes into display groups: LDV(g) is the number of lanes in group g, LDV2 the group
// being filled and LDV1 its bands so far. With a limit of 10 and lanes of 6, 3, 4 and 12 bands,
// the groups hold 2, 1 and 1 lanes. The last lane is over the limit by itself and still gets a
// group, because a group is closed only once it has a lane.
void FORMDIG2::DETLDV() {
    helpers_.Guarded([&] {
        int32_t first = 1, before = 0;
        for (int32_t lane = 1; lane <= DINDEX2 - 1; ++lane) {
            // A lane is never split: the group closes before the lane whose
            // bands would take it past MAXSEGS.
            if (LDV1 + NPEAK(lane) > MAXSEGS && lane > first) {
                LDV(LDV2) = lane - first;
                before += lane - first;
                ++LDV2;
                LDV1 = 0;
                first = lane;
            }
            LDV1 += NPEAK(lane);
        }
        // The last group is not closed in the loop, so it takes the lanes not yet counted in
        // before. With a single group that is all of them.
        LDV(LDV2) = (DINDEX2 - 1) - before;
        if (LDV2 > 1) {
            MBDUM = MsgBox(QStringLiteral("Too Many Segments to Display at Once (Max Segements =") + myCStr(MAXSEGS) +
                               QStringLiteral(")") + kCr + QStringLiteral("Goto Options Menu to Show Additional Segments..."),
                           48, QStringLiteral("Segment Limit"));
            FORMDIG2_menu().item(QStringLiteral("MNUSHOW")).setVisible(true);
        }
    });
}

void FORMDIG2::DUN2DA() {
    bool wait = false;
    helpers_.Guarded([&] {
        ShapeControl* frame = shape(QStringLiteral("Shape1"));
        BevelButton* help = Panel3D2();
        SetControlBounds(help, ControlLeft(frame), ControlTop(frame), DWIDTH - 3, DWIDTH - 3);
        GCOUNT2 = 0;
        PAN2CAP();
        help->setEnabled(true);
        help->setVisible(true);
        PANTEXT2();

        DUMTOT = 0.0f;
        DUMTOT2 = 0.0f;
        LDV4 = DINDEX - 1;
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            // With GCA 3 or 4 the background already in SEGBACK is kept. Otherwise it is area
            // times average: an area of 50 at 2 per pixel gives 100, and a total of 400 is
            // corrected to 300.
            if (GCA != 3 && GCA != 4) SEGBACK(i) = SEGAREA(i) * SEGAVGBACK;
            SEGTOTA(i) = SEGTOT(i) - SEGBACK(i);
        }
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            DUMTOT += SEGTOTA(i);
            DUMTOT2 += SEGAREA(i);
        }
        // A loop of its own, because a share needs the finished sums. Corrected totals of 300 and
        // 100 become 75 and 25 percent.
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            // Shares of a sum that is not above 0 are 0, never those of an earlier pass.
            SEGTOTP(i) = DUMTOT > 0 ? static_cast<float>(double(SEGTOTA(i)) / double(DUMTOT) * 100.0) : 0.0f;
            SEGAREAP(i) = DUMTOT2 > 0 ? static_cast<float>(double(SEGAREA(i)) / double(DUMTOT2) * 100.0) : 0.0f;
            // The share goes through its formatted text and back, so the stored value matches the
            // shown digits. Rounded shares need not add up to 100: three equal ones with two
            // decimals make 99.99.
            SEGTOTP(i) = SVAR(Format(double(SEGTOTP(i)), NFIXED));
            SEGAREAP(i) = SVAR(Format(double(SEGAREAP(i)), NFIXED));
        }
        Command1()->setText(QStringLiteral("Exit Digitizing"));
        Command1()->setEnabled(true);
        // A segment without a label element keeps the name it had.
        for (int32_t i = 1; i <= DINDEX - 1; ++i)
            if (Record* l = SLABEL2(i)) SEGNAME(i) = l->Caption();
        FillResultsGrid();
        PEXIT = QStringLiteral("Y");
        helpers_.MenuCommand(7);
        Grid1()->setEnabled(true);
        Grid2()->setVisible(true);
        for (const char* name : {"Picture1", "Image4"}) control(QString::fromLatin1(name))->setVisible(false);
        Panel3D1()->setVisible(false);
        ShowResultsStage();
        wait = true;
    });
    if (wait) ResultsWait();
}

// ---- Layout ----

void FORMDIG2::StageLayoutResults() {
    GBORDER();
    const int W = Width(), H = Height();
    ImageControl1()->setVisible(false);
    BevelButton* status = Panel3D1();
    // Resized first, because its height is read below as T and sets the rows of several controls.
    status->resize(status->width(), DHEIGHT - 1 - DHEIGHT2);
    ShapeControl* frame = shape(QStringLiteral("Shape1"));
    const int R = frame->width(), S = frame->height();
    // The frame is moved before the rest, since the panel, grid, caption and button take their
    // left edge from it. With W 1000 and R 200 it starts at 799.
    MoveControl(frame, W - R - 1, 2);
    frame->setVisible(true);
    BevelButton* help = Panel3D2();
    MoveControl(help, ControlLeft(frame), ControlTop(frame));
    PANTEXT2();
    Label* caption = label(QStringLiteral("GridLabel1"));
    const int P = help->height(), Lh = caption->height();
    if (GSM == 1 && GSQ == 2) {
        Canvas* ladder = canvas(QStringLiteral("Picture4"));
        SetControlBounds(ladder, ControlLeft(frame), ControlTop(help) + P + Lh, R, (H - DHEIGHT - 3) - P - Lh);
        ladder->setVisible(true);
        Grid1()->setVisible(false);
        GSEQDRAW();
    }
    // The terms cancel so that the grid ends at H - DHEIGHT. With H 700, S 197, Lh 16 and DHEIGHT
    // 100 it starts at 216, is 384 high and ends at 600.
    SetControlBounds(Grid1(), ControlLeft(frame) + 2, ControlTop(frame) + S + 1 + Lh, R - 4, H - S - DHEIGHT - Lh - 3);
    SetControlBounds(caption, ControlLeft(frame), ControlTop(frame) + S + 1, R, Lh);

    const int T = status->height();
    SetControlBounds(status, 0, H - T, W - DWIDTH, T);
    status->setEnabled(true);
    SetControlBounds(Grid2(), ControlLeft(status), ControlTop(status), status->width(), T);
    ShapeControl* modes = shape(QStringLiteral("Panel3D7"));
    SetControlBounds(modes, ControlLeft(frame), H - T - DHEIGHT2, R, DHEIGHT2);
    SetControlBounds(Command1(), ControlLeft(frame) + 16, ControlTop(status) + 5, R - 33, T - 11);
    ShapeControl* strip = shape(QStringLiteral("Imagebkg"));
    SetControlBounds(strip, 0, H - T - DHEIGHT2, W - DWIDTH, DHEIGHT2);
    strip->setVisible(true);
    PlaceModeIcons(modes);

    DoEventsOnce();
    PCXFULL();
    // The old rows go before the layout, which adds one row per segment again.
    Grid1()->DeleteAllRows();
    DoEventsOnce();
    ResultsBoxesLayout();
}

void FORMDIG2::ResultsBoxesLayout() {
    // Without an image size the scales below would divide by zero.
    if (iWidth <= 0 || iDepth <= 0) return;
    const double sx = static_cast<double>(SSX) / iWidth, sy = static_cast<double>(SSY) / iDepth;
    // Window rows of an image row counted along the scan direction.
    auto rowOnScreen = [&](double y) {
        // The half moves the row to the middle of the image pixel. At scale 2 and depth 100, row
        // 10 lands at 21, or at 181 when GLL is 2 and rows count from the other end.
        return GLL == 2 ? WholePixels(sy * (iDepth - y + 0.5)) : WholePixels(sy * (y + 0.5));
    };
    LineControl* start = line(QStringLiteral("Line5"));
    LineControl* dye = line(QStringLiteral("Line6"));
    Canvas* graph = canvas(QStringLiteral("Picture2"));
    ShapeControl* graphFrame = shape(QStringLiteral("Picture2R"));
    const bool gridView = GCOUNT2 == 0;
    // The table gets its rows at once and is shown once complete, not laid
    // out and repainted at every yield.
    const PaintingHeld held(Grid1());
    while (Grid1()->ListCount() < DINDEX - 1) Grid1()->AddRow();
    // The bound is read again on every pass, and every index is checked: a
    // handler run from the event call may have changed the boxes. A row
    // already listed is written, not added again.
    for (int i = 1; i <= DINDEX - 1; ++i) {
        if (Record* y = Line1(i)) {
            const double left = sx * (GBOXL(i) + 0.5), right = sx * (GBOXR(i) + 0.5);
            // Leaves the middle 30 percent of the box for the position line. With scale 2 and
            // sides 10 and 30, the edges are 21 and 61, the inset is 14, and the line runs from 35
            // to 47. If 5 pixels or fewer remain, the full width is used instead.
            const double inset = 0.35 * sx * (GBOXR(i) - GBOXL(i));
            int x1 = WholePixels(left + inset), x2 = WholePixels(right - inset);
            if (std::abs(x2 - x1) <= 5) {
                x1 = WholePixels(left);
                x2 = WholePixels(right);
            }
            int y1 = y->Y1();
            // For other values of GLL the line keeps the row it already has.
            if (GLL == 1 || GLL == 2) y1 = rowOnScreen(SEGCENT(i));
            y->SetEndPoints(x1, y1, x2, y1);
        }
        if (RMV1 > 0) {
            const int y = rowOnScreen(RMV1);
            start->SetEndPoints(0, y, SSX, y);
            start->setVisible(true);
        }
        if (RMV2 > 0) {
            const int y = rowOnScreen(RMV2);
            dye->SetEndPoints(2, y, SSX + 2, y);
            dye->setVisible(true);
        }
        Record* box = Shape2(i);
        if (box != nullptr) PlaceShape2(i);
        if (gridView && box != nullptr) {
            graph->setVisible(false);
            graphFrame->setVisible(false);
            SHAPE2D(i);
            if (Record* l = SLABEL2(i)) {
                l->SetVisible(true);
                GDRAWLABEL1(i);
            }
            DoEventsOnce();
            // The event call may have removed this segment, so the box is looked up again and the
            // earlier pointer is not used any more.
            if (i > DINDEX - 1 || Shape2(i) == nullptr) continue;
            GDRAWBLOT(i, 0, 0);
        }
        while (Grid1()->ListCount() < i) Grid1()->AddRow();
        GDRAWGRID1(i);
    }
    while (Grid1()->ListCount() > std::max(DINDEX - 1, 0)) Grid1()->RemoveRow(Grid1()->ListCount() - 1);
    // The graph lies one pixel inside its frame on all sides. With a width of 1000 and DWIDTH 200
    // the frame is 800 wide and the graph 798, starting at 1.
    if (GCOUNT2 == 1 || GCOUNT2 == 2) {
        SetControlBounds(graph, 1, 1, Width() - DWIDTH - 2, Height() - DHEIGHT - 2);
        SetControlBounds(graphFrame, 0, 0, Width() - DWIDTH, Height() - DHEIGHT);
        graph->setVisible(true);
        graphFrame->setVisible(true);
    }
}

// The common last step of both results paths. The stage and view numbers are set before the
// caption and the redraw, so a curve view left open earlier does not carry over.
void FORMDIG2::ShowResultsStage() {
    GCOUNT = 3;
    GCOUNT2 = 0;
    GBACKV4 = 0;
    GFORMCAPTION();
    REDRAW();
    MCHECKED();
    Timer3()->setEnabled(true);
}

}  // namespace pq
