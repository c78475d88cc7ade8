/*
 * Fills the transform fields, keeps step and point count in agreement while the user types, tests
 * the entries and resamples the data set. Open, LiveUpdate and End work on the host's controls,
 * found by name; Compute and Replace use the shared globals alone. The order matters: End stores
 * XMINT, XMAXT, XSTEP and NEWNUM, Compute reads them and writes the new points above the NUM old
 * ones, and Replace copies them down and changes NUM. Until Replace runs, the old points stay
 * intact.
 */
#include "graph/transform_panel.h"

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "graph/engine/resample.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"

#include <QLineEdit>

#include <cmath>

namespace pq {

namespace {

const char kTitle[] = "Transform";

// Width of the exponent's sign and digits in an exponent text.
int ExponentWidth(const QString& s) {
    const int at = s.size() - 3;  // the character at Len - 2, counting from 1
    return at >= 0 && s[at].toUpper() == QLatin1Char('E') ? 2 : 3;
}

// A zero value passes only from the exact text "0". Text such as "0.", on its way to 0.5, makes
// the live update wait.
bool CountsAsNumber(const QString& text) { return SVAR(text) != 0.0f || text == QLatin1String("0"); }

}  // namespace

// Scales the mantissa by the difference of the two exponents, floors it and scales back. With
// mantissa 1.23457 and exponents 1 and -2, f is 1000, the floor of 1234.57 is 1234, and 1.234 with
// exponent 1 gives 12.34. The floor goes downwards for negative values too, so the result can lie
// below v.
float DefaultLimit(float v, double r) {
    const QString vs = Format(v, NSCI);
    const QString rs = Format(r, NSCI);
    const int ev = ExponentWidth(vs), er = ExponentWidth(rs);
    const float m = SVAR(vs.left(7));
    const float pv = SVAR(vs.right(ev));
    const float pr = SVAR(rs.right(er));
    const float d = pv - pr;
    const float f = SVAR(QStringLiteral("1E") + myCStr(d));
    const float product = m * f;
    const double k = std::floor(double(product));
    const float q = float(k / double(f));
    return SVAR(myCStr(q) + vs.right(ev + 1));
}

bool TransformHasPoints() {
    if (NUM >= 2) return true;
    MBDUM = MsgBox(QStringLiteral("At least two data points are needed to transform the data..."), 48,
                   QString::fromLatin1(kTitle));
    return false;
}

// The cast is unchecked, so `name` must belong to a control that really is a QLineEdit.
QString TransformPanel::text(const char* name) const {
    return static_cast<QLineEdit*>(host_.control(QString::fromLatin1(name)))->text();
}

void TransformPanel::setText(const char* name, const QString& value) const {
    static_cast<QLineEdit*>(host_.control(QString::fromLatin1(name)))->setText(value);
}

void TransformPanel::Open() {
    if (DFM == 0) DFM = 1;
    static_cast<RadioButton*>(host_.control(DFM == 1 ? QStringLiteral("TRANSB1") : QStringLiteral("TRANSB2")))
        ->SetValue(true);
    if (DFM2 == 0) DFM2 = 1;
    static_cast<RadioButton*>(host_.control(DFM2 == 1 ? QStringLiteral("TRANSB3") : QStringLiteral("TRANSB4")))
        ->SetValue(true);
    // Just one of the two fields can be typed in: the step (TRANST3) when DFM2 is 1, otherwise the
    // count (TRANST4). LiveUpdate fills the other.
    host_.control(QStringLiteral("TRANST4"))->setEnabled(DFM2 != 1);
    host_.control(QStringLiteral("TRANST3"))->setEnabled(DFM2 == 1);
    const float range = XMAX - XMIN;
    const double r = double(range) / 1000.0;
    const float lower = DefaultLimit(XMIN, r);
    // Flooring can push a default below XMIN, which End would refuse, so both defaults are held
    // inside the data range.
    XMINT = lower < XMIN ? XMIN : lower;
    const float upper = DefaultLimit(XMAX, r);
    XMAXT = XMAX < upper ? XMAX : upper;
    NEWNUM = 1000;
    const float span = XMAXT - XMINT;
    // 1000 points have 999 gaps between them.
    XSTEP = float(double(span) / 999.0);
    static_cast<Label*>(host_.control(QStringLiteral("TRANSL1")))->SetCaption(QStringLiteral("X min >= ") + myCStr(XMIN));
    static_cast<Label*>(host_.control(QStringLiteral("TRANSL2")))->SetCaption(QStringLiteral("X max <= ") + myCStr(XMAX));
    setText("TRANST1", myCStr(XMINT));
    setText("TRANST2", myCStr(XMAXT));
    setText("TRANST3", myCStr(XSTEP));
    setText("TRANST4", myCStr(NEWNUM));
}

void TransformPanel::LiveUpdate() {
    const QString t1 = text("TRANST1"), t2 = text("TRANST2");
    if (!CountsAsNumber(t1) || !CountsAsNumber(t2)) return;
    const float lower = SVAR(t1), upper = SVAR(t2);
    if (DFM2 == 1) {
        const QString t3 = text("TRANST3");
        if (!CountsAsNumber(t3)) return;
        const float step = SVAR(t3);
        // TEMP4 to TEMP6 remember the last values worked on, so an unchanged pass does not rewrite
        // the dependent field. TEMP6 holds the step here and the count in the other branch.
        if (lower == TEMP4 && upper == TEMP5 && step == TEMP6) return;
        TEMP4 = lower, TEMP5 = upper, TEMP6 = step;
        if (step != 0.0f) {
            const float span = upper - lower;
            // The 0.1 absorbs rounding in the division: 0 to 10 with a float step of 0.1 gives
            // slightly less than 100, which would floor to 99. With it the result is 100 gaps, so
            // 101 points.
            TEMP10 = float(std::floor(double(span) / double(step) + 0.1) + 1.0);
            setText("TRANST4", myCStr(TEMP10));
        }
    } else {
        const float count = SVAR(text("TRANST4"));
        // Written as a negated test so that NaN is turned away too; a count of 1 would divide by
        // zero below.
        if (!(count > 1.0f)) return;
        if (lower == TEMP4 && upper == TEMP5 && count == TEMP6) return;
        TEMP4 = lower, TEMP5 = upper, TEMP6 = count;
        const float span = upper - lower;
        TEMP10 = float(double(span) / (double(count) - 1.0));
        setText("TRANST3", myCStr(TEMP10));
    }
}

void TransformPanel::refuse(const QString& message, const char* field1, float value1, const char* field2,
                            float value2) const {
    Beep();
    MBDUM = MsgBox(message, 48, QString::fromLatin1(kTitle));
    if (field1 != nullptr) setText(field1, myCStr(value1));
    if (field2 != nullptr) setText(field2, myCStr(value2));
    KK = 0;
}

TransformPanel::Ending TransformPanel::End() {
    if ((SLOG == 3 || SLOG == 4) && !(SVAR(text("TRANST1")) > 0.0f && SVAR(text("TRANST2")) > 0.0f)) {
        MBDUM = MsgBox(QStringLiteral("Log Error: Xmin and Xmax Must be Greater than Zero..."), 48,
                       QStringLiteral("Log Error"));
        KK = 0;
        return Ending::Refused;
    }
    if (KK == 2) return Ending::Cancelled;
    // The host's check takes its input from CC and answers through it: "EXIT" means a bad number.
    // CC must be filled just before the call.
    CC = text("TRANST1") + text("TRANST2") + text("TRANST3");
    host_.numberCheck();
    if (CC == QLatin1String("EXIT")) {
        Beep();
        MBDUM = MsgBox(QStringLiteral("Number Format Error"), 48, QStringLiteral("Number Error"));
        KK = 0;
        return Ending::Refused;
    }
    const float lower = SVAR(text("TRANST1")), upper = SVAR(text("TRANST2"));
    if (lower < XMIN) {
        // XMINT still holds the last stored limit, because the typed values are not stored until
        // later; that is what goes back into the field.
        refuse(QStringLiteral("The lower X limit must be greater than X min..."), "TRANST1", XMINT);
        return Ending::Refused;
    }
    if (upper > XMAX) {
        refuse(QStringLiteral("The upper X limit must be less than X max..."), "TRANST2", XMAXT);
        return Ending::Refused;
    }
    if (upper == lower) {
        refuse(QStringLiteral("The lower X limit must not equal the upper x limit..."), "TRANST1", XMINT, "TRANST2",
               XMAXT);
        return Ending::Refused;
    }
    if (!(SVAR(text("TRANST3")) > 0.0f)) {
        refuse(QStringLiteral("The X Increment must be greater than 0..."), "TRANST3", XSTEP);
        return Ending::Refused;
    }
    const QString tooFew = QStringLiteral("The New Number of Data Points must be greater than 1...");
    if (!(SVAR(text("TRANST4")) > 1.0f)) {
        refuse(tooFew, "TRANST3", XSTEP);
        return Ending::Refused;
    }
    const float step = SVAR(text("TRANST3"));
    // The grid is judged in double before any count is stored: a reversed
    // range or a stale field never reaches the data set.
    switch (CheckGrid(lower, upper, step, MNUM - NUM)) {
    case GridVerdict::TooFew:
        refuse(tooFew, nullptr, 0.0f);
        return Ending::Refused;
    case GridVerdict::TooMany:
        // Here the typed values are stored despite the refusal, so a later refusal restores these
        // and not the earlier ones.
        XMINT = lower, XMAXT = upper, XSTEP = step;
        CC = QStringLiteral("Too many data points in the transformed file:") + QChar(13) +
             QStringLiteral("Choose a larger X increment or smaller X range...");
        MBDUM = MsgBox(CC, 48, QStringLiteral("Transform Resolution"));
        KK = 0;
        return Ending::Refused;
    case GridVerdict::Ok:
        break;
    }
    // A cubic spline divides by the gap between neighbouring X values, so a gap of zero has no
    // solution. DFM 2, linear, skips the test.
    if (DFM != 2 && HasEqualNeighbours(XTT.data(), NUM)) {
        MBDUM = MsgBox(QStringLiteral("Neighbouring points share the same X value, so no cubic spline passes through "
                                      "them. Choose Linear interpolation, or remove the repeated points..."),
                       48, QString::fromLatin1(kTitle));
        KK = 0;
        return Ending::Refused;
    }
    XMINT = lower, XMAXT = upper, XSTEP = step;
    NEWNUM = int32_t(GridCount(lower, upper, step));
    return Ending::Accepted;
}

void TransformPanel::Compute(const std::function<void(int32_t)>& staged) {
    float* x = XTT.data();
    float* y = YTT.data();
    // The new points go directly above the old ones, so both sets together must fit the array;
    // this is tested before anything is written.
    if (NUM < 0 || NEWNUM < 0 || NUM + NEWNUM > XTT.Ubound()) throw OutOfBoundsError("transform grid");
    Resample(x, y, NUM, XMINT, XSTEP, NEWNUM, DFM, x + NUM, y + NUM, staged);
    if (NEWNUM >= 1) XGOAL = XTT(NUM + NEWNUM);
}

void TransformPanel::Replace() {
    bool round = false;
    const double step = XSTEP;
    if (step > 0.000001 && step < 1.0) {
        MBDUM = MsgBox(QStringLiteral("Round X values?"), 36, QStringLiteral("Transform Data"));
        round = MBDUM == 6;
    }
    // Copying upwards is right even when the ranges overlap: with NUM 2 and NEWNUM 5, XTT(3) is
    // read at j = 1 and overwritten at j = 3. NUM must keep its old value until the loop ends,
    // since it locates the source.
    for (int32_t j = 1; j <= NEWNUM; ++j) {
        XTT(j) = XTT(NUM + j);
        YTT(j) = YTT(NUM + j);
    }
    NUM = NEWNUM;
    PEXIT = QStringLiteral("Y");
    if (!round) return;
    const int32_t decimals = RoundingDecimals(XSTEP);
    for (int32_t j = 1; j <= NUM; ++j) XTT(j) = RoundToDecimals(XTT(j), decimals);
}

}  // namespace pq
