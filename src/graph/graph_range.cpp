// The plot range from the data, the identical-x warning, the sort offer and
// the unsorted note.
#include "common/text_signs.h"
#include "graph/engine/plot_range.h"
#include "graph/engine/plot_transform.h"
#include "graph/graph_view.h"

#include "common/globals_main.h"
#include "platform/services.h"

namespace pq {

namespace {

// Zero points pass, and so does a count equal to the arrays' upper bound, since points are
// numbered from 1. The check has to come before data() and NUM go to the range functions, which
// get just a bare pointer and a count.
void CheckPointCount() {
    if (NUM < 0 || NUM > XTT.Ubound() || NUM > YTT.Ubound()) throw OutOfBoundsError("point count");
}

}  // namespace

void GraphView::GDETMAX() {
    helpers_.Guarded([&] {
        helpers_.MousePointer(11);
        // Runs as long as IDXV is 0. A No in GDETSAME leaves IDXV at 1, which keeps the warning
        // quiet on later calls.
        if (IDXV == 0) GDETSAME();
        if (GT == 0) GT = 1;
        CheckPointCount();
        const PlotFrame frame = CurrentPlotFrame();
        const PlotLimits r = FitPlotLimits(XTT.data(), YTT.data(), NUM, GXD, GYD, frame.logX(), frame.logY());
        XMIN = r.xmin;
        XMAX = r.xmax;
        YMIN = r.ymin;
        YMAX = r.ymax;
        // Judged against the direction in GXD, so GXD must be settled before this call. GVIEW
        // reads GAR afterwards to decide on the sort offer.
        GAR = UnsortedFlag(XTT.data(), NUM, GXD);
        // One past the last point: 5 points give 6, none gives 1.
        I = std::max(NUM, 0) + 1;
        SetCheckMarks();
        helpers_.MousePointer(0);
    });
}

void GraphView::GDETSAME() {
    helpers_.Guarded([&] {
        CheckPointCount();
        IDXV = 0;
        int32_t from = 1;
        // An index of 0 means no further pair and ends the loop.
        while (const int32_t i = NextIdenticalPair(XTT.data(), NUM, from)) {
            IDXV = i;
            const QString text =
                QStringLiteral("Warning: 2 Adjacent Data Points Have Identical X Values...") + kCr +
                QStringLiteral("(Adjacent Identical X Values may Present Problems when Graphing or Modifying Data)") +
                kCr + kCr + QStringLiteral("X(") + helpers_.myCStr(i).trimmed() + QStringLiteral(") =") +
                helpers_.myCStr(XTT(i)) + QStringLiteral("   and   ") + QStringLiteral("X(") +
                helpers_.myCStr(i + 1).trimmed() + QStringLiteral(") =") + helpers_.myCStr(XTT(i + 1)) + kCr + kCr +
                QStringLiteral("Continue Warning when Adjacent Identical X Values are Encountered?");
            MBDUM = MsgBox(text, 52, QStringLiteral("Identical X Values"));
            if (MBDUM == MsgNo) {
                IDXV = 1;
                return;
            }
            IDXV = 0;
            // The search resumes at the second point of the pair, so equal values at 3, 4 and 5
            // are reported as 3 and 4, then as 4 and 5.
            from = i + 1;
        }
    });
}

void GraphView::GDETSORT() {
    CC = QStringLiteral("There is at least one data point that is not") + kCr +
         QStringLiteral("in ascending X array order. This may result") + kCr +
         QStringLiteral("in difficulties when using some of the") + kCr + QStringLiteral("graphing utilities.") + kCr +
         kCr + QStringLiteral("Sort Data?");
    MBDUM = MsgBox(CC, 36, QStringLiteral("Data Sorting"));
    if (MBDUM == MsgYes && hooks_.GSORT) hooks_.GSORT();
}

// Measures no limits; it refreshes GAR and, for unsorted data, adds a note to the text already in
// CC. Sorted data leave CC as it was.
void GraphView::GDETMAX2() {
    helpers_.Guarded([&] {
        CheckPointCount();
        GAR = UnsortedFlag(XTT.data(), NUM, GXD);
        if (GAR == 1)
            CC += QString(kCr) + kCr + QStringLiteral("Data are not currently sorted and may result in crosshair problems");
    });
}

}  // namespace pq
