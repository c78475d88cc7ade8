// Measuring the data line's thickness (and the grid line's, for the
// thickness grid filter) by walking the crosshair down from the flat spot.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/line_thickness.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <QChar>

namespace pq {

namespace {

// How one step of the walk ended: Stepped means VY is one row lower and still inside the image,
// Stopped means the user cancelled or left, PastBottom means no row is left.
enum class Walk { Stepped, Stopped, PastBottom };

// One step of the walk: events, Esc and leaving, one pixel down with the
// zoom box following, the 10 ms pause, the bottom of the image.
Walk StepDown(FORMDIG& w) {
    DoEventsOnce();
    // Esc is consumed here, so the key is not seen again by a later wait, and EFLAG becomes 2.
    // Leaving keeps its own EFLAG of 1, so after Stopped the two cases can still be told apart.
    if (KK == 27) {
        KK = 0;
        EFLAG = 2;
        return Walk::Stopped;
    }
    if (EFLAG == 1) return Walk::Stopped;
    ++VY;
    w.DCMOVE();
    TV1 = static_cast<float>(Microseconds() / 1000000);
    while (!(TV1 + 0.01 < Microseconds() / 1000000)) DoEvents(1);
    // Rows run from 0 to iDepth - 1, so VY equal to iDepth is already outside. Both walk loops
    // test this result before DGP(), which is therefore not asked about a row below the image.
    return VY >= iDepth ? Walk::PastBottom : Walk::Stepped;
}

void WriteFlatSpotRow(FORMDIG& w, const QString& value) {
    ListBox* grid = w.Grid1();
    // Without a valid row in DDGFL nothing is written; the measured values stay in the globals.
    if (DDGFL < 0 || DDGFL >= grid->ListCount()) return;
    grid->SetCell(DDGFL, 0, QStringLiteral("FlatW"));
    grid->SetCell(DDGFL, 1, w.myCStr(XX5));
    // Image rows count down from the top while the list counts up from the bottom: with iDepth
    // 600, row 599 is listed as 0 and row 0 as 599.
    grid->SetCell(DDGFL, 2, w.myCStr(iDepth - (YY5 + 1)));
    grid->SetCell(DDGFL, 3, value);
}

}  // namespace

void FORMDIG::DTHICK() {
    helpers_.Guarded([&] {
        // DUMCT4 is 1 during the grid pass and keeps that value when the pass is cancelled or
        // finds nothing, so each call has to start from 0.
        DUMCT4 = 0;
        if (SM2 == 4 || SM == 3 || SM == 4 || SM == 5 || SM == 6) {
            LW = 0;
            return;
        }
        const QString cr(QChar(13));
        for (;;) {
            const bool gridPass = DUMCT4 == 1;
            const auto toFlatSpot = [&] {
                VX = WholePixels(gridPass ? XX5A : XX5);
                VY = WholePixels(gridPass ? YY5A : YY5);
                DCMOVE2();
            };
            toFlatSpot();
            LINEOFF();
            DD2 = QStringLiteral("Please Wait") + cr + QStringLiteral("Measuring Line Thickness...") + cr +
                  QStringLiteral("(Esc to Cancel)");
            Panel3D1()->SetCaption(DD2);
            PANTEXT1();
            Command1()->setEnabled(false);
            Command3()->setEnabled(false);
            MousePointer(11);

            // Down to the first data pixel, then to the first pixel past the run.
            Walk walk = Walk::Stepped;
            // The step comes before the test, so the flat spot's own pixel is not examined. With
            // the flat spot at row 100 and a line on rows 120 to 125, this loop stops at 120 and
            // the next at 126, giving 126 - 120 = 6.
            while ((walk = StepDown(*this)) == Walk::Stepped && !DGP()) {
            }
            if (walk == Walk::Stopped) return;
            if (walk == Walk::Stepped) {
                YAHIGH = VY;
                while ((walk = StepDown(*this)) == Walk::Stepped && DGP()) {
                }
                if (walk == Walk::Stopped) return;
            }
            // A run that is still going at the bottom edge ends here too, not only a walk that met
            // no line.
            if (walk == Walk::PastBottom) {
                MousePointer(0);
                DCSHOW();
                MBDUM = MsgBox(gridPass ? QStringLiteral("Grid Line Not Found. Check Grid Color and Flat Spot Location... ")
                                        : QStringLiteral("Data Line Not Found. Check Data Color and Flat Spot Location... "),
                               48, QStringLiteral("Line Thickness"));
                Command1()->setEnabled(true);
                Command3()->setEnabled(true);
                toFlatSpot();
                EFLAG = 2;
                return;
            }

            LINEON();
            if (gridPass) {
                GW2 = VY - YAHIGH;
            } else {
                LW = HalfThickness(VY - YAHIGH);
                GW1 = VY - YAHIGH;
            }
            DCSHOW();
            Command1()->setEnabled(true);
            Command3()->setEnabled(true);
            MousePointer(0);
            if (GREM != 3) {
                WriteFlatSpotRow(*this, myCStr(LW));
                return;
            }
            // The second round starts again from the grid's flat spot, XX5A and YY5A; LW and GW1
            // from the first round are kept.
            if (!gridPass) {
                DUMCT4 = 1;
                continue;
            }
            DUMCT4 = 0;
            WriteFlatSpotRow(*this, myCStr(GW1).trimmed() + QStringLiteral("/") + myCStr(GW2).trimmed());
            const ThicknessJudgement judgement = JudgeThicknesses(GW1, GW2);
            if (!judgement.message.isEmpty())
                MBDUM = MsgBox(judgement.message, 48, QStringLiteral("Grid Line Filter"));
            // EFLAG 2 is the same result as Esc or a line not found. GW1, GW2 and the list row are
            // already written by then.
            if (judgement.refused) EFLAG = 2;
            return;
        }
    });
}

}  // namespace pq
