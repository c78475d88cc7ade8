// The standard curve graph of the results stage: the concentration curve
// against the Pixel Total, or the molecular-weight curve in the model's
// transform against the Y position, with the bands as dots, the fitted line,
// the values at the axis ends, the axis titles and the equation.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/engine/image_view.h"
#include "gel/engine/standard_curve.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/shapes.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

constexpr double kLn10 = 2.302585092994046;

// The plotted y of a molecular weight in `model`; false when it has none
// (the log models and 1/MW take positive weights only) or it is not finite.
bool curveMwY(int32_t model, float mw, float* y) {
    double t = 0.0;
    switch (model) {
        case 1:
            if (!(mw > 0.0f)) return false;
            t = std::log(double(mw));
            break;
        case 2:
            t = mw;
            break;
        case 3:
            if (!(mw > 0.0f)) return false;
            t = 1.0 / std::log(double(mw));
            break;
        case 4:
            if (!(mw > 0.0f)) return false;
            t = 1.0 / double(mw);
            break;
        default:
            return false;
    }
    *y = float(t);
    return std::isfinite(*y);
}

}  // namespace

bool FORMDIG2::CurveBand(int32_t i, float* x, float* y) const {
    if (GCOUNT2 == 1) {
        *x = SEGTOTA(i);
        *y = SEGCONC(i);
    } else {
        *x = SEGCENT(i);
        // The log models draw a band without a weight on the axis at 0.
        if ((MWC == 1 || MWC == 3) && SEGMW(i) == 0.0f)
            *y = 0.0f;
        else if (!curveMwY(MWC, SEGMW(i), y))
            return false;
    }
    return std::isfinite(*x) && std::isfinite(*y);
}

bool FORMDIG2::CurveRefused() const {
    const int32_t n = DINDEX - 1;
    if (GCOUNT2 == 1) {
        if (CountConcStandards() < 2) return false;
        return ConcentrationCurve(OneBasedCopy(SEGTOTA, n), OneBasedCopy(SEGCONC, n), OneBasedCopy(SEGCONCI, n)).refusal !=
               CurveRefusal::None;
    }
    if (CountMwStandards() < 2) return false;
    return MolWeightCurve(MWC, OneBasedCopy(SEGCENT, n), OneBasedCopy(SEGMW, n), OneBasedCopy(SEGMWI, n)).refusal !=
           CurveRefusal::None;
}

QString FORMDIG2::CurveEquation() const {
    const bool conc = GCOUNT2 == 1;
    const QString a = myCStr(conc ? SEGCONCM : SEGMWM).trimmed();
    const QString b = myCStr(conc ? SEGCONCB : SEGMWB).trimmed();
    if (conc) return QStringLiteral("Conc. = (") + a + QStringLiteral(" * Pixel Total) + (") + b + QStringLiteral(")");
    switch (MWC) {
        case 1:
            return QStringLiteral("MW = Exp((") + a + QStringLiteral(" * Y Position) + (") + b + QStringLiteral("))");
        case 3:
            return QStringLiteral("MW = Exp(1/((") + a + QStringLiteral(" * Y Position) + (") + b +
                   QStringLiteral(")))");
        case 4:
            return QStringLiteral("MW = 1/((") + a + QStringLiteral(" * Y Position) + (") + b + QStringLiteral("))");
        default:
            return QStringLiteral("MW = (") + a + QStringLiteral(" * Y Position) + (") + b + QStringLiteral(")");
    }
}

QString FORMDIG2::CurveEndCaption(float v) const {
    if (GCOUNT2 == 1 || MWC == 2 || MWC < 1 || MWC > 4) return myCStr(v);
    double shown = v, mw = 0.0;
    if (MWC == 1) {
        shown = RoundedTo(float(v / kLn10), 2);
        mw = std::floor(std::exp(double(v)) + 0.5);
    } else if (MWC == 3) {
        shown = RoundedTo(float(v * kLn10), 2);
        mw = std::floor(std::exp(1.0 / double(v)) + 0.5);
    } else {
        mw = std::floor(1.0 / double(v) + 0.5);
    }
    QString text = myCStr(float(shown));
    // An end without a finite weight (1/0, or beyond the single range) shows
    // its axis value alone.
    if (std::isfinite(float(mw))) text += kCr + QStringLiteral("(") + myCStr(float(mw)).trimmed() + QStringLiteral(")");
    return text;
}

void FORMDIG2::GMINMAX2() {
    helpers_.Guarded([&] {
        const bool conc = GCOUNT2 == 1;
        const int32_t n = DINDEX - 1;
        // The ranges start from band 1; in the models without a value for a
        // weight of 0 a band 1 without one starts the y range at 0.
        auto plottedY = [&](int32_t i, float* y) {
            if (!conc) return curveMwY(MWC, SEGMW(i), y);
            *y = SEGCONC(i);
            return bool(std::isfinite(*y));
        };
        float first = conc ? SEGTOTA(1) : SEGCENT(1);
        XMIN = XMAX = std::isfinite(first) ? first : 0.0f;
        if (!plottedY(1, &first)) first = 0.0f;
        YMIN = YMAX = first;
        for (int32_t i = 1; i <= n; ++i) {
            const float x = conc ? SEGTOTA(i) : SEGCENT(i);
            if (std::isfinite(x)) {
                if (x <= XMIN) XMIN = x;
                if (x >= XMAX) XMAX = x;
            }
            float y = 0.0f;
            if (plottedY(i, &y)) {
                if (y <= YMIN) YMIN = y;
                if (y >= YMAX) YMAX = y;
            }
        }
        XDIF = XMAX - XMIN;
        YDIF = YMAX - YMIN;

        Canvas* graph = canvas(QStringLiteral("Picture2"));
        const int W = graph->width(), H = graph->height();
        const int gx = ControlLeft(graph) - 1, gy = ControlTop(graph) - 1;  // the window origin of the table
        auto set = [&](const char* name, const QString& caption, int kind) {
            Label* l = label(QString::fromLatin1(name));
            l->SetCaption(caption);
            if (kind != 6) LABW(kind, 0);
            // A two-line end value gets room for its second line.
            const int lines = caption.count(kCr) + 1;
            l->resize(l->width(), 15 * lines);
            return l;
        };
        Label* x1 = set("GLAB1", myCStr(XMIN), 1);
        Label* x2 = set("GLAB2", myCStr(XMAX), 2);
        Label* y1 = set("GLAB3", CurveEndCaption(YMIN), 3);
        Label* y2 = set("GLAB4", CurveEndCaption(YMAX), 4);
        static const char* const yTitles[] = {"Log MW", "MW", "1/LOG MW", "1/MW"};
        Label* xt = label(QStringLiteral("GLAB5"));
        xt->SetCaption(conc ? QStringLiteral("Pixel Total") : QStringLiteral("Y Position"));
        LABW(5, 0);
        Label* yt = label(QStringLiteral("GLAB6"));
        yt->SetCaption(conc ? QStringLiteral("Conc.") : QString::fromLatin1(yTitles[std::clamp(MWC, 1, 4) - 1]));
        // The y title keeps its width of 45 unless its text needs more.
        yt->resize(std::max(45, yt->fontMetrics().horizontalAdvance(yt->text()) + 2), yt->height());
        Label* eq = label(QStringLiteral("GLAB7"));
        eq->SetCaption(CurveEquation());
        LABW(7, 0);

        MoveControl(x1, gx + 50, gy + H - 32);
        MoveControl(x2, gx + W - 20 - x2->width(), gy + H - 32);
        MoveControl(y1, gx + 3, gy + H - 40 - y1->height());
        MoveControl(y2, gx + 3, gy + 30);
        MoveControl(xt, gx + WholePixels((PSW2 - xt->width()) / 2.0 + 50), ControlTop(x1));
        MoveControl(yt, gx + 1, gy + WholePixels((PSH2 - yt->height()) / 2.0 + 30));
        MoveControl(eq, gx + 3, gy + 1);
        for (Label* l : {x1, x2, y1, y2, xt, yt}) {
            l->setEnabled(true);
            l->setVisible(true);
            l->raise();
        }
        const bool refused = CurveRefused();
        const bool anyCoefficient = conc ? (SEGCONCM != 0.0f || SEGCONCB != 0.0f) : (SEGMWM != 0.0f || SEGMWB != 0.0f);
        eq->setVisible(anyCoefficient && !refused);
        eq->raise();

        control(QStringLiteral("Imagedens1"))->setVisible(false);
        QWidget* strip = control(conc ? QStringLiteral("Imagedens2") : QStringLiteral("Imagedens3"));
        control(conc ? QStringLiteral("Imagedens3") : QStringLiteral("Imagedens2"))->setVisible(false);
        MoveControl(strip, WholePixels((SSX - strip->width()) / 2.0), SSY - strip->height() - 1);
        strip->setVisible(true);
        QWidget* top = control(QStringLiteral("Imagedens4"));
        MoveControl(top, WholePixels((SSX - top->width()) / 2.0), 24 - top->height());
        top->setVisible(true);

        if (XDIF == 0.0f) XDIF = 1.0f;
        if (YDIF == 0.0f) YDIF = 1.0f;
    });
}

void FORMDIG2::GDRAWDATA2() {
    helpers_.Guarded([&] {
        TESTMIN();
        Canvas* graph = canvas(QStringLiteral("Picture2"));
        graph->Refresh(true);
        DoEvents(50);
        PAN2CAP();
        const bool conc = GCOUNT2 == 1;
        const int W = graph->width(), H = graph->height();
        Graphics& g = graph->graphics();
        auto plotted = [&](double x, double y) {
            XP = float((x - XMIN) / XDIF * PSW2);
            YP = float(PSH2 - (y - YMIN) / YDIF * PSH2);
        };

        // The fitted line, one pixel a column, inside the plot area only. A
        // refused fit has no line.
        if (!CurveRefused()) {
            const double a = conc ? SEGCONCM : SEGMWM, b = conc ? SEGCONCB : SEGMWB;
            const uint32_t lineColour = static_cast<uint32_t>(QBColor(1));
            for (int32_t k = 1; k <= int32_t(PSW2); ++k) {
                XP2 = float(double(k) * XDIF / PSW2 + XMIN);
                const double y = a * XP2 + b;
                plotted(XP2, y);
                if (!std::isfinite(XP) || !std::isfinite(YP)) continue;
                if (XP >= 0.0f && XP <= PSW2 && YP >= 0.0f && YP <= PSH2)
                    g.SetPixel(WholePixels(XP + 50.0), WholePixels(YP + 30.0), lineColour);
            }
        }

        // The bands: entered standards red, computed bands blue; a band with
        // no finite place is left out.
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            float x = 0.0f, y = 0.0f;
            if (!CurveBand(i, &x, &y)) continue;
            plotted(x, y);
            if (!std::isfinite(XP) || !std::isfinite(YP)) continue;
            const bool entered = (conc ? SEGCONCI(i) : SEGMWI(i)) == 1;
            g.ForeColor = static_cast<uint32_t>(QBColor(entered ? 12 : 9));
            g.FillOval(WholePixels(XP + 50.0), WholePixels(YP + 30.0), 4, 4);
        }
        g.ForeColor = static_cast<uint32_t>(QBColor(7));
        g.DrawLine(45, H - 35, W - 15, H - 35);
        g.DrawLine(45, 25, W - 15, 25);
        g.DrawLine(45, H - 35, 45, 25);
        g.DrawLine(W - 15, H - 35, W - 15, 25);
        g.ForeColor = static_cast<uint32_t>(QBColor(0));
    });
}

void FORMDIG2::DrawStandardCurve() {
    // The graph canvas over the image area, with its white backing one pixel
    // larger on every side, and the plot size inside its margins.
    Canvas* graph = canvas(QStringLiteral("Picture2"));
    ShapeControl* backing = shape(QStringLiteral("Picture2R"));
    const int w = Width() - DWIDTH - 2, h = Height() - DHEIGHT - 2;
    SetControlBounds(graph, 1, 1, w, h);
    SetControlBounds(backing, 0, 0, w + 2, h + 2);
    backing->setVisible(true);
    graph->setVisible(true);
    PSW2 = float(graph->width() - 70);
    PSH2 = float(graph->height() - 70);
    GMINMAX2();
    GDRAWDATA2();
}

}  // namespace pq
