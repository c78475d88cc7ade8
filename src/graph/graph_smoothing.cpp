/*
 * Replaces the data set with a smoothed curve or a derivative, after a preview and a question. The
 * two commands set GROPT to S or D and call GSMOOTH, which takes the method SMT2 and window SMN
 * from the panel, reads the coefficient file and picks one of three computations. Each describes
 * its work as a Results record, and PreviewAndReplace runs that record in up to three passes.
 * DUMSC and SMSAVE tell the passes apart and are reset in GSMOOTH, so the computations depend on
 * being called from there.
 */
#include "graph/graph_smoothing.h"

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/engine/convolution.h"
#include "graph/engine/smoothing_table.h"
#include "graph/formgraph.h"
#include "graph/graph_point_edit.h"
#include "graph/graph_resample.h"
#include "graph/graph_view.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/resets.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <cmath>
#include <exception>
#include <functional>
#include <memory>

namespace pq {

namespace {

// This file alone reads the coefficient file into the table.
const bool kResetSmoothingCoefficients = RegisterReset([] { SmoothingCoefficients = SmoothingTable{}; });

void SmoothingMessage(FORMGRAPH& w, const QString& text) {
    w.bevel(QStringLiteral("Panel3D4"))->SetCaption(text);
    w.PANTEXT4();
}

QString SmoothingTitle() { return GROPT == QLatin1String("S") ? QStringLiteral("Smooth Data") : QStringLiteral("Derivative Data"); }

// The results of one computation: centres first..last, result j stored at
// index j - shift, `drop` points fewer afterwards.
struct Results {
    // The defaults, first 1 and last 0, describe an empty run.
    int32_t first = 1;
    int32_t last = 0;
    int32_t shift = 0;
    // Points lost at the ends of the data, subtracted from NUM once the results are stored.
    int32_t drop = 0;
    std::function<void()> beginPass;                 // resets any staging state
    std::function<SlopePoint(int32_t j)> result;     // x and y of centre j
};

// Gives equal limits a span, so that the scale does not divide by zero: two limits of 20 become 20
// and 22.
void WidenEqualLimits() {
    if (XMAX == XMIN) XMAX = static_cast<float>(XMIN * 1.1);
    if (YMAX == YMIN) YMAX = static_cast<float>(YMIN * 1.1);
}

// The preview-and-replace step. Returns without change when a result is not
// finite (refused with a caution before anything is drawn).
void PreviewAndReplace(FORMGRAPH& w, const Results& r) {
    GraphView& view = w.view();
    MBDUM = 0;
    // The first pass, with DUMSC 0, checks the results and finds their Y range. The second, with
    // DUMSC 1, draws them over the original data and asks. The third, with SMSAVE at Y, stores
    // them. Each pass computes the results anew, so nothing is held in between.
    for (;;) {
        w.MousePointer(11);
        if (DUMSC == 1 && SMSAVE == QLatin1String("N"))
            SmoothingMessage(w, GROPT == QLatin1String("S") ? QStringLiteral("Smoothed Data...") : QStringLiteral("Derivative Data..."));
        else
            w.PANTEXT4();
        // Runs before every pass, so that a computation with state of its own gives the same
        // results each time.
        if (r.beginPass) r.beginPass();
        for (int32_t j = r.first; j <= r.last; ++j) {
            const SlopePoint p = r.result(j);
            if (DUMSC == 0) {
                // Tested in the first pass alone; the later passes repeat the same computation on
                // the same data.
                if (!std::isfinite(p.y) || !std::isfinite(p.x)) {
                    w.MousePointer(0);
                    MBDUM = MsgBox(QStringLiteral("Unable to Compute: a Zero X Step or Zero Divisor Gives No "
                                                  "Finite Result. The Data Are Unchanged..."),
                                   48, SmoothingTitle());
                    // YMIN and YMAX may already hold values from the results. EndPlotCommand,
                    // called by GSMOOTH afterwards, measures the data again.
                    return;
                }
                // The first result seeds both limits, so the range of the original data plays no
                // part. XMIN and XMAX are not measured here.
                if (j == r.first) YMIN = YMAX = p.y;
                if (YMAX < p.y) YMAX = p.y;
                if (p.y < YMIN) YMIN = p.y;
            }
            WidenEqualLimits();
            if (SMSAVE == QLatin1String("Y")) {
                // Storing in place works because results trail the reads. With a shift of 2,
                // centre 3 goes to index 1, and the window of centre 4 starts at index 2. A larger
                // shift would overwrite points still needed.
                YTT(j - r.shift) = p.y;
                XTT(j - r.shift) = p.x;
            } else if (DUMSC != 0) {
                GraphView::Transform(p.x, p.y, XP, YP);
                if (GraphView::Inside(XP, YP)) view.GPSET2();
            }
        }
        if (SMSAVE == QLatin1String("Y")) {
            // Must follow the loop, as the results are computed from the full set of points.
            NUM -= r.drop;
            PEXIT = QStringLiteral("Y");
            ForgetDeletedPoint(w);
            return;
        }
        if (DUMSC == 1) {
            SmoothingMessage(w, QStringLiteral("Messages:"));
            w.MousePointer(0);
            const bool smooth = GROPT == QLatin1String("S");
            MBDUM = MsgBox(smooth ? QStringLiteral("Replace Original Data With Smoothed Data?")
                                  : QStringLiteral("Replace Original Data With Derivative Data?"),
                           36, SmoothingTitle());
            // Every answer but 6 leaves the data as they are.
            if (MBDUM != 6) return;
            SMSAVE = QStringLiteral("Y");
            // DUMSC is still 1 here, so the third pass skips the range search and only stores.
            continue;
        }
        // After the range pass: the unchanged data on the results' range.
        DUMSC = 1;
        // The labels now show the results' range. Original points that fall outside it are left
        // out by the Inside test below.
        view.GSCREEN();
        w.MousePointer(11);
        SmoothingMessage(w, QStringLiteral("Original Data..."));
        for (int32_t i = 1; i <= NUM; ++i) {
            GraphView::Transform(XTT(i), YTT(i), XP, YP);
            if (GraphView::Inside(XP, YP)) view.GPSET();
        }
        BOXX = QStringLiteral("Y");
        BOXX = QStringLiteral("N");
    }
}

// Too few points for any result: said with why, the data kept.
void RefuseTooFew(FORMGRAPH& w, const QString& text) {
    w.MousePointer(0);
    MBDUM = MsgBox(text, 48, SmoothingTitle());
}

void RunConvolution(FORMGRAPH& w, const ConvolutionWindow& win) {
    // Checked first because a short data set would leave no centre with a full window.
    if (!EnoughPointsFor(win, NUM)) {
        RefuseTooFew(w, QStringLiteral("Too Few Data Points for the Chosen Window. The Data Are Unchanged..."));
        return;
    }
    Results r;
    // With 10 points and npd 2, the centres run from 3 to 8, the results go to 1 to 6 and NUM
    // becomes 6.
    r.first = win.npd + 1;
    r.last = NUM - win.npd;
    r.shift = win.npd;
    r.drop = 2 * win.npd;
    // Captured by reference, so the record must not outlive this call. The temporary window passed
    // in lives until the call returns.
    r.result = [&win](int32_t j) {
        return SlopePoint{XTT(j), ConvolutionResult(win, XTT.data(), YTT.data(), j)};
    };
    PreviewAndReplace(w, r);
}

}  // namespace

void Command8_Action(FORMGRAPH& w) {
    w.Picture1()->setFocus();
    GROPT = QStringLiteral("S");
    GSMOOTH(w);
    GROPT = QString();
}

void Command9_Action(FORMGRAPH& w) {
    w.Picture1()->setFocus();
    // Scales 2 and 4 are the ones with a logarithmic Y axis, as the titles in GDRAW show.
    if (SLOG == 2 || SLOG == 4) {
        MBDUM = MsgBox(QStringLiteral("Log Error: Unable to Take Derivative on Log Y Scale..."), 48,
                       QStringLiteral("Log Error"));
        w.Command(9)->setEnabled(false);
        w.Command(9)->setEnabled(true);
        return;
    }
    GROPT = QStringLiteral("D");
    GSMOOTH(w);
    GROPT = QString();
}

// Prepares the panel, waits for it, resets the pass flags and dispatches. A Cancel returns early,
// while every other normal outcome ends in EndPlotCommand.
void GSMOOTH(FORMGRAPH& w) {
    try {
        w.BUTOFF();
        w.MENUOFF();
        if (SMT2 == 0) SMT2 = 2;
        // Windows are numbered 1 to 11, matching the buttons SMOOTHB1 to SMOOTHB11; anything else
        // falls back to 1.
        if (SMN < 1 || SMN > 11) SMN = 1;
        const bool smooth = GROPT == QLatin1String("S");
        // A method left from the other command: Smooth takes its default.
        if (smooth && (SMT2 < 1 || SMT2 > 3)) SMT2 = 2;
        // Buttons 12 to 14 are the smoothing methods 1 to 3, and 15 to 18 the derivative methods 1
        // to 4. Derivative method 2 is therefore button 16. The other command's buttons are
        // disabled and cleared.
        for (int b = 12; b <= 18; ++b) {
            RadioButton* button = w.radio(QStringLiteral("SMOOTHB%1").arg(b));
            const bool ours = smooth ? b <= 14 : b >= 15;
            button->setEnabled(ours);
            const int code = smooth ? b - 11 : b - 14;
            button->SetValue(ours && code == int(SMT2));
        }
        // The window in use is the one shown.
        w.radio(QStringLiteral("SMOOTHB%1").arg(int(SMN)))->SetValue(true);
        QWidget* panel = w.panel(QStringLiteral("PANSMOOTH"));
        w.ShowPanel(panel, w.push(QStringLiteral("Command18")), w.push(QStringLiteral("Command19")));
        w.GKEY();
        w.HidePanel(panel);
        if (KK == 2) {
            w.MENUON();
            w.BUTON();
            w.view().GDRAW2();
            return;
        }
        w.line(QStringLiteral("Line1"))->setVisible(false);
        w.line(QStringLiteral("Line2"))->setVisible(false);
        BOXX = QStringLiteral("N");
        // A finished run leaves DUMSC at 1, which would make the next one skip its range and
        // finiteness pass.
        DUMSC = 0;
        SMSAVE = QStringLiteral("N");
        // Y leads to GSMOOTA and N to GSMOOTB. Derivative method 1 is dispatched before SYM is
        // looked at.
        if (smooth || SMT2 == 4) SYM = QStringLiteral("Y");
        else if (SMT2 == 2 || SMT2 == 3) SYM = QStringLiteral("N");
        const SmoothingFileRead read =
            ReadSmoothingFile(fileroot + QLatin1String(kSmoothingFileName), SmoothingCoefficients);
        // A file that cannot be read stops every method, including those that take their weights
        // from elsewhere.
        if (read.status != SmoothingFileRead::Read) {
            const SmoothingFileNotice notice = SmoothingFileProblem(read);
            MBDUM = MsgBox(notice.text, 16, notice.title);
        } else {
            w.MousePointer(11);
            if (!smooth && SMT2 == 1) {
                GSMOOTD(w);
                w.view().GDETMAX();
            } else if (SYM == QLatin1String("Y")) {
                GSMOOTA(w);
            } else if (SYM == QLatin1String("N")) {
                GSMOOTB(w);
            }
        }
        // Reached after a refusal, a No or a file problem as well, because the cursor lines are
        // hidden and the limits may have been overwritten by then.
        EndPlotCommand(w);
    } catch (const std::exception&) {
        w.DERROR();
    }
}

void GSMOOTA(FORMGRAPH& w) {
    // Of the derivative methods, GSMOOTH sends only 4 here, since 2 and 3 set SYM to N. Smoothing
    // uses the table read from the file, the second derivative its own.
    const bool second = GROPT == QLatin1String("D") && SMT2 > 1;
    const int32_t smn = int32_t(SMN);
    RunConvolution(w, second ? WindowOf(DerivativeTable(DerivativeWeights::SecondQuadratic), smn,
                                        ConvolutionKind::SecondDerivative)
                             : WindowOf(SmoothingCoefficients, smn, ConvolutionKind::Smooth));
}

void GSMOOTB(FORMGRAPH& w) {
    const DerivativeWeights kind = SMT2 == 3 ? DerivativeWeights::FirstQuartic : DerivativeWeights::FirstQuadratic;
    RunConvolution(w, WindowOf(DerivativeTable(kind), int32_t(SMN), ConvolutionKind::FirstDerivative));
}

void GSMOOTD(FORMGRAPH& w) {
    SYM = QStringLiteral("Y");
    // One point has no pair and so no slope: asked to replace the data, a Yes
    // would leave no point at all. Refused as the windows refuse too few
    // points, with the data kept; this derivative has no window to name.
    if (NUM < 2) {
        RefuseTooFew(w, QStringLiteral("Too Few Data Points: a Derivative Needs at Least Two Points. The Data Are "
                                       "Unchanged..."));
        return;
    }
    // An index of 0 means that no neighbouring points differ in X, so no slope exists.
    const int32_t firstPair = FirstDistinctPair(XTT.data(), NUM);
    if (firstPair == 0) {
        w.MousePointer(0);
        MBDUM = MsgBox(QStringLiteral("Unable to Compute: Every X Value Is the Same. The Data Are Unchanged..."), 48,
                       SmoothingTitle());
        return;
    }
    // The staging pair: pairs of equal x repeat the last result before them;
    // those before the first distinct pair take its result.
    auto staged = std::make_shared<SlopePoint>();
    Results r;
    r.first = 1;
    // Each result belongs to a pair of neighbours, so 4 points give 3 slopes.
    r.last = NUM - 1;
    r.shift = 0;
    r.drop = 1;
    // Seeded again for every pass, because the pair still holds the last slope of the pass before.
    // For X values 1, 1, 2, 4 the first distinct pair is 2; result 1 repeats its slope and result
    // 3 has its own.
    r.beginPass = [staged, firstPair] {
        if (firstPair > 0) SlopeAt(XTT.data(), YTT.data(), firstPair, *staged);
    };
    r.result = [staged](int32_t j) {
        SlopeAt(XTT.data(), YTT.data(), j, *staged);
        return *staged;
    };
    PreviewAndReplace(w, r);
}

}  // namespace pq
