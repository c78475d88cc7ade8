#include "digitizer/engine/line_follow.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/pause_bars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace pq {

namespace {

double FollowD(float v) { return static_cast<double>(v); }

void Flip(int32_t& code) { code = code == 1 ? 2 : 1; }

// a / b, with the quotient of the usual step of one column at once: a
// division by 1 or -1 is exact, and the next step waits for this one.
double Quotient(double a, double b) { return b == 1 ? a : b == -1 ? -a : a / b; }

// The limits of a trace as the tests compare with them: the x range of the
// trace left behind in the follow direction (XXAMAX1..XXAMAX2) and the upper
// and lower limits, each pair either side of the other (MAXAX and MAXAX2
// above, MINAX and MINAX2 below), with the one-row margins the tests add.
struct TraceLimits {
    double xLow, xHigh;
    double upper, upper2;  // MAXAX, MAXAX2
    double lower, lower2;  // MINAX, MINAX2
    // Rows above the upper limits plus their margin, below the lower ones.
    double upperIn, upper2In, lowerIn, lower2In;  // MAXAX + 1, ..., MINAX - 1, ...
    static TraceLimits Now() {
        TraceLimits l{};
        l.xLow = FollowD(XXAMAX1), l.xHigh = FollowD(XXAMAX2);
        l.upper = FollowD(MAXAX), l.upper2 = FollowD(MAXAX2);
        l.lower = FollowD(MINAX), l.lower2 = FollowD(MINAX2);
        l.upperIn = l.upper + 1, l.upper2In = l.upper2 + 1;
        l.lowerIn = l.lower - 1, l.lower2In = l.lower2 - 1;
        return l;
    }

    // Beyond the x range in the follow direction.
    bool beyond(int32_t x, bool rightwards) const { return rightwards ? x > xHigh : x < xLow; }
    // Rows at or above the upper limit (either of the pair), above both; at
    // or below the lower limit, below both.
    bool atUpper(int32_t row) const { return row < upperIn || row < upper2In; }
    bool aboveBothUpper(int32_t row) const { return row < upperIn && row < upper2In; }
    bool atLower(int32_t row) const { return row > lowerIn || row > lower2In; }
    bool belowBothLower(int32_t row) const { return row > lowerIn && row > lower2In; }
};

}  // namespace

JumpFactors JumpFactorsFor(float slope) {
    const double size = std::fabs(FollowD(slope));
    if (size >= 0.95) return {2, 1.0};
    if (size >= 0.3) return {4, 1.5};
    return {6, 3.0};
}

namespace {

// The hooks of the plain picture host called directly, so that the walk's
// pixel tests compile into it: the data pixel test on the picture's rows and
// nothing shown. Whatever is rare (messages, beeps, errors, the pause) still
// goes to the host.
class PlainHooks {
public:
    explicit PlainHooks(PictureTraceHost& host) : host_(host), test_(host.plainTest()) {}
    operator TraceHost&() { return host_; }  // NOLINT(google-explicit-constructor)
    // The data pixel test at (x, y): the walk passes its own scan point.
    bool test(int32_t x, int32_t y) { return test_(x, y); }
    void view() {}
    void yield() {}
    void delay() {}
    void pause() { host_.pause(); }
    void error() { host_.error(); }
    int32_t message(const QString& text, int32_t code, const QString& title) {
        return host_.message(text, code, title);
    }
    void beep() { host_.beep(); }
    void showStatus(const TraceStatus&) {}
    void showTurboBox(bool) {}
    void pointReadouts(bool) {}
    void markStoredPoint() {}
    void markScanPoint() {}
    void searchWindow() {}
    void menuCode(int) {}
    void checkMarks() {}
    void hideMessagePanel() {}

private:
    PictureTraceHost& host_;
    DataPixelTest::Walker test_;
};

// Whether no event runs and nothing is shown between the steps.
template <class Host>
constexpr bool Quiet = false;
template <>
constexpr bool Quiet<PlainHooks> = true;

// The shared state a trace reads and moves at every step. The window's
// steps work on the globals themselves (a window may look at them between
// any two steps); a quiet walk works on its own copies, taken when it
// starts and handed back when it ends and around every call that may look
// at them. Between those calls the walk then reads and writes only its own
// frame: on the globals its speed varied by up to 75% with where its stack
// happened to lie, as the processor held reads of the frame behind writes
// to globals whose addresses matched them in their low bits.
#define PQ_TRACE_STATE(V)                                                                                        \
    V(XA) V(YA) V(TXA) V(TYA) V(XAT) V(YAT) V(YATT) V(NUM) V(SLNUM) V(PUP) V(EFLAG) V(DFL1) V(DFLAG) V(DFLAG2)   \
    V(DUMCT2) V(DUMCT5) V(DUMCT10) V(DUMCTT) V(DUMCTN) V(DUMY) V(YSM) V(XAOLD) V(YAOLD) V(SLX2) V(SLY2) V(SLW1) \
    V(SLW2) V(SLW3) V(SLW4) V(SLW5) V(VSDUM2) V(LL) V(LD) V(RS) V(SM) V(SM2) V(MLM) V(PA) V(LA) V(LW) V(DLM)    \
    V(CRM) V(PBNUM) V(MNUM) V(XDELAY) V(VYT) V(iDepth) V(SSW2) V(SSH2)
#define PQ_STATE_MEMBER(name) Var<std::remove_cvref_t<decltype(pq::name)>> name = pq::name;
#define PQ_STATE_STORE(name) pq::name = name;
#define PQ_STATE_LOAD(name) name = pq::name;

// The steps of a trace over the hooks of `Host`: the window's (any
// TraceHost) or the plain picture host's.
template <class Host>
class Steps {
    template <class T>
    using Var = std::conditional_t<Quiet<Host>, T, T&>;

public:
    Steps(Host& host, bool& upright) : host_(host), upright_(upright) {}
    ~Steps() { Store(); }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    void Run();
    void DSEARCH1();
    void DDNSTEP1();
    void DUPSTEP1();
    void DSLTEST2();

private:
    int32_t X() const;
    int32_t Row() const;
    // The status line: `text` between the arrows of the follow direction.
    void Status(const char* text);
    template <class F>
    void Guarded(F&& body);

    bool SearchPasses(bool up);
    void DUP1();
    void DDOWN1();
    bool OpenLimitStep(bool upperMet);
    void Sweep(bool down);
    void DSLTEST();
    void DFMID();
    int32_t CrossLine();
    bool ClampToLimits();
    void StoreAndPredict();
    void PauseBars();
    void Jump();
    bool CyclicTurn();
    void AutomaticPause(int32_t reason);

    // The limits as they stand: read at every test while events run between
    // the steps (the window may move them), once for a quiet walk, where
    // nothing changes them.
    std::conditional_t<Quiet<Host>, const TraceLimits&, TraceLimits> Limits() const {
        if constexpr (Quiet<Host>) return limits_;
        else return TraceLimits::Now();
    }
    bool Upper() const { return LL != 2; }       // the upper surface is followed
    bool Rightwards() const { return LD != 2; }  // left to right
    int32_t XStep() const { return Rightwards() ? RS : -RS; }
    bool BeyondRange(int32_t x) const { return Limits().beyond(x, Rightwards()); }
    // Whether the limit steps and walks end the trace at the end of the x
    // range: in the automatic follow, and in the dashed or dotted line mode
    // too, whose gaps are bridged by the same sweeps from limit to limit;
    // without the test there a gap reaching End (or the picture's edge) was
    // swept column after column for ever. The contour mode turns round at
    // its limits instead and has no x bound.
    bool SweepBounded() const { return SM == 1 || SM2 == 5; }

    // The data pixel test at the scan point and the re-centring after a
    // move of it: the window's hooks, or the same on the walk's own copies.
    bool Data() {
        if constexpr (Quiet<Host>) return host_.test(X(), Row());
        else return host_.data();
    }
    void Range() {
        if constexpr (Quiet<Host>) RecentreOn(XA, TXA, YA, TYA, DFLAG, DFLAG2, SSW2 - RS - 1, SSH2 - RS - 1);
        else host_.range();
    }

    // The copies handed back to the globals, and taken again.
    void Store() {
        if constexpr (Quiet<Host>) {
            PQ_TRACE_STATE(PQ_STATE_STORE)
        }
    }
    void Load() {
        if constexpr (Quiet<Host>) {
            PQ_TRACE_STATE(PQ_STATE_LOAD)
        }
    }
    // A call that may look at or change the shared state: made on the
    // globals, with the copies handed over before and taken back after.
    template <class F>
    decltype(auto) Outside(F&& call) {
        Store();
        try {
            if constexpr (std::is_void_v<decltype(call())>) {
                call();
                Load();
            } else {
                auto answer = call();
                Load();
                return answer;
            }
        } catch (...) {
            Load();
            throw;
        }
    }

    Host& host_;
    bool& upright_;
    const TraceLimits limits_ = TraceLimits::Now();
    PQ_TRACE_STATE(PQ_STATE_MEMBER)
};

#undef PQ_STATE_MEMBER
#undef PQ_STATE_STORE
#undef PQ_STATE_LOAD
#undef PQ_TRACE_STATE

template <class Host>
int32_t Steps<Host>::X() const { return XA + TXA; }
template <class Host>
int32_t Steps<Host>::Row() const { return YA + TYA; }

template <class Host>
void Steps<Host>::Status(const char* text) {
    host_.showStatus({text, Rightwards() ? TraceStatus::Arrows::Right : TraceStatus::Arrows::Left});
}

template <class Host>
template <class F>
void Steps<Host>::Guarded(F&& body) {
    try {
        body();
    } catch (...) {
        Outside([&] { host_.error(); });
    }
}

// ---- The cycles of a trace ----

template <class Host>
void Steps<Host>::Run() {
    for (;;) {
        if (XDELAY <= 1) host_.yield();
        else host_.delay();
        if (SM2 == 2 && MLM == 1 && PBNUM > 0) PauseBars();
        if (SM2 == 2 && MLM == 2 && SLW3 == 1) {
            AutomaticPause(1);
            SLNUM = SLW1 = SLW2 = SLW3 = SLW5 = 0;
            host_.hideMessagePanel();
        }
        if (SM2 == 2 && MLM == 3 && SLW3 == 2) Jump();
        if (NUM >= MNUM) {
            Outside([&] { ShowMemoryFull(host_); });
            return;
        }
        if (EFLAG == 1) return;
        if (SM2 != 3 && SM2 != 6 && BeyondRange(X())) return;
        if (SM2 == 3 && CyclicTurn()) return;
        if (CRM == 2 && DUMCT5 == 1 && SLW5 == 0) {
            AutomaticPause(2);
            SLW5 = 99;
            host_.hideMessagePanel();
        }
        if (SM == 1 && BeyondRange(X())) return;
        DUMCTT = 0;
        DUMCTN = 5;
        DUMCT2 = 0;
        DUMY = 0;
        DSEARCH1();
        if (DFL1 == 1) {
            DFL1 = 0;
            DDNSTEP1();
        }
        if (DFL1 == 2) {
            DFL1 = 0;
            DUPSTEP1();
        }
    }
}

template <class Host>
void Steps<Host>::AutomaticPause(int32_t reason) {
    SLW5 = reason;
    TogglePause();
    Outside([&] {
        host_.beep();
        host_.pause();
    });
}

template <class Host>
void Steps<Host>::PauseBars() {
    if (RS != 1) {
        MBDUM = Outside([&] {
            return host_.message(QStringLiteral("Resolution Must be Set to 1 Scanner Unit to Recognize Pause Bars. "
                                                "Resolution Has Been Changed to 1 Scanner Unit."),
                                 48, QStringLiteral("Resolution"));
        });
        RS = 1;
        host_.checkMarks();
    }
    PBH = PauseBarHalfHeight(LW);
    for (int32_t i = 9; i >= 0; --i) {
        if (PauseBarCatches(i, X(), Row(), PBH)) {
            AutomaticPause(1);
            SLW5 = 0;
            host_.hideMessagePanel();
        }
    }
}

// After passing a crossing: jump beyond it along the line through the last
// stored point, aimed by the measured slope.
template <class Host>
void Steps<Host>::Jump() {
    DSLTEST2();
    const float slope = TEMP6;
    const JumpFactors f = JumpFactorsFor(slope);
    const int32_t jump = f.jump * (X() - SLX2);
    TXA += Rightwards() ? jump + LW : jump - LW;
    Range();
    const int32_t x = X();
    if (BeyondRange(x)) EFLAG = 1;
    TYA = WholePixels(static_cast<double>(SLY2 - YA) + (x - SLX2) * FollowD(slope) * f.rise);
    if (upright_) {
        // An upright line gives no row to aim at: stay between the limits.
        const auto& l = Limits();
        const double top = std::max(l.upper, l.upper2) + 1, bottom = std::min(l.lower, l.lower2) - 1;
        TYA = WholePixels(std::clamp(static_cast<double>(Row()), top, std::max(top, bottom))) - YA;
    }
    XA += TXA;
    YA += TYA;
    TXA = TYA = 0;
    VX = XA;
    VY = YA;
    Range();
    host_.view();
    SLNUM = SLW1 = SLW2 = SLW3 = 0;
}

// The cyclic graph turns round at the bound of its direction and ends when
// it comes back over its begin; true at the end.
template <class Host>
bool Steps<Host>::CyclicTurn() {
    const int32_t x = X();
    if (DUMCT5 == 1) {
        if (Rightwards() ? x > FollowD(XAB) : x < FollowD(XAB)) {
            Flip(LD);
            Flip(LL);
            host_.checkMarks();
            return true;
        }
    } else if (BeyondRange(x)) {
        Flip(LD);
        Flip(LL);
        host_.checkMarks();
        DUMCT5 = 1;
    }
    return false;
}

// ---- One step ----

template <class Host>
void Steps<Host>::DSEARCH1() {
    Guarded([&] {
        DUMCT10 = 0;
        host_.showTurboBox(true);
        Status(SM == 2 ? "Semi-Auto Line Follow" : "Automatic Line Follow");
        // Find the line; a pause taken while it was found sends the search on.
        bool up = Upper();
        for (;;) {
            if (!Data() && !SearchPasses(up)) return;
            host_.yield();
            // Without events in between, the test again could only agree.
            if (Quiet<Host> || Data()) break;
            up = !Upper();
        }
        // Find the surface: the first row outside the line on the followed side.
        do {
            if (Limits().atUpper(Row())) DDNSTEP1();
            if (Limits().atLower(Row())) DUPSTEP1();
            TYA += Upper() ? -1 : 1;
            Range();
            if (EFLAG == 1) return;
        } while (Data());
        DUMCT10 = 1;
        host_.yield();
        bool store = true;
        if (SM2 == 2 && (MLM == 2 || MLM == 3) && SLNUM > 4) DSLTEST();
        if (MLM == 2 && SLW3 == 1) store = false;
        else if (MLM == 3 && (SLW3 == 1 || SLW3 == 2)) return;
        if (DUMCT10 == 2 || SLW4 == 1) store = false;
        if (store) {
            if (PA == 2 || PA == 3) DFMID();
            else YAT = Row() + (Upper() ? LW : -LW);
            YATT = Row();
            XAT = X();
            PixelToValue(XAT, YAT);
            if (!ClampToLimits()) StoreAndPredict();
        }
        if (SLW4 == 1) {
            SLW4 = 0;
        } else {
            TXA = XAT - XA;
            TYA = YATT - YA;
        }
    });
}

// Passes of 5, 10, 15, 30, 60 ... rows, alternately up and down from the
// start row; true when the scan point stands on data, false when EFLAG
// ended the step.
template <class Host>
bool Steps<Host>::SearchPasses(bool up) {
    for (;;) {
        const float length = DUMCTN;
        for (int32_t i = 0; i < length; ++i) {
            host_.yield();
            DUMCTT += 1;
            TYA += up ? -1 : 1;
            DUMCT2 += up ? 1 : -1;
            Range();
            if (EFLAG == 1) return false;
            const int32_t row = Row();
            if (up) {
                if (Limits().atUpper(row)) DDOWN1();
            } else {
                const auto& l = Limits();
                if (row > l.lower + 1 || row > l.lower2 + 1) DUP1();
            }
            if (Data()) return true;
        }
        DUMCTN = DUMCTN == DUMCTT ? DUMCTN + DUMCTT : DUMCTT;
        const auto back = static_cast<int32_t>(DUMCTT);
        TYA += up ? back : -back;
        DUMCT2 = up ? -back : back;
        Range();
        if (EFLAG == 1) return false;
        if (Data()) return true;
        up = !up;
    }
}

// A downward pass met the lower limit: from the farthest row searched above,
// walk up to data.
template <class Host>
void Steps<Host>::DUP1() {
    Guarded([&] {
        Status("Lower Limit Found... Moving Up");
        TYA += DUMCT2;
        Range();
        TYA -= 1;
        Range();
        DUMCT2 = 0;
        Sweep(false);
    });
}

// An upward pass met the upper limit: from the farthest row searched below,
// walk down to data.
template <class Host>
void Steps<Host>::DDOWN1() {
    Guarded([&] {
        Status("Upper Limit Found... Moving Down");
        TYA += DUMCT2;
        Range();
        TYA += 1;
        Range();
        DUMCT2 = 0;
        Sweep(true);
    });
}

// ---- Limit steps ----

template <class Host>
void Steps<Host>::DDNSTEP1() {
    Guarded([&] {
        if (OpenLimitStep(true)) Sweep(true);
    });
}

template <class Host>
void Steps<Host>::DUPSTEP1() {
    Guarded([&] {
        if (OpenLimitStep(false)) Sweep(false);
    });
}

// The part of a limit step before its sweep: status, the contour reversal,
// the x step and, in the automatic follow, the end of the x range. False
// when the step ends there.
template <class Host>
bool Steps<Host>::OpenLimitStep(bool upperMet) {
    Status(upperMet ? "Up Limit/No Data/Bypass/X Step" : "Lower Limit/No Data/Bypass/X Step");
    if (SM2 == 6 && (VSDUM2 == 0 || DLM == 2)) {
        Flip(LD);
        Flip(LL);
        VSDUM2 = 1;
        Outside([&] { host_.beep(); });
        Status(upperMet ? "Contour Up Limit... Dir/Side Changed" : "Contour Lower Limit... Dir/Side Changed");
        host_.checkMarks();
        if (DLM == 2) {
            SLW5 = 3;
            XA = WholePixels(XAOLD);
            YA = WholePixels(YAOLD);
            TXA = TYA = 0;
            VX = XA;
            VY = YA;
            host_.view();
            TogglePause();
            Outside([&] { host_.pause(); });
            VSDUM = 0;
            SLW5 = 0;
            host_.hideMessagePanel();
        }
    }
    TXA += XStep();
    Range();
    if (SweepBounded() && BeyondRange(X())) {
        EFLAG = 1;
        return false;
    }
    if (SM == 1) host_.markScanPoint();
    return true;
}

// The sweeps of the limit steps and walks, one row per round, towards the
// other limit. A sweep that meets that limit opens the other step, whose
// sweep runs the other way; when it returns the opener goes on with its own
// round. The openers stand as a count, not as nested calls, so a long run of
// columns without data costs no stack.
template <class Host>
void Steps<Host>::Sweep(bool down) {
    int64_t open = 1;  // sweeps under way; the innermost runs `down`
    bool resumed = false;
    const auto finish = [&] {
        --open;
        down = !down;
        resumed = true;
    };
    while (open > 0) {
        if (!resumed) {
            host_.yield();
            if (EFLAG == 1) {
                finish();
                continue;
            }
            TYA += down ? 1 : -1;
            Range();
            if ((down ? Limits().atLower(Row()) : Limits().atUpper(Row())) && OpenLimitStep(!down)) {
                ++open;
                down = !down;
                continue;
            }
        }
        resumed = false;
        if (SweepBounded() && BeyondRange(X())) {
            EFLAG = 1;
            finish();
            continue;
        }
        if (Data() && !(down ? Limits().belowBothLower(Row()) : Limits().aboveBothUpper(Row()))) finish();
    }
}

// ---- Tests across the line ----

// Crosses the line away from the followed surface, at least one row, to the
// first row without data; returns that row. The image's edge ends the
// crossing too: beyond it every row would repeat the last reading.
template <class Host>
int32_t Steps<Host>::CrossLine() {
    const int32_t step = Upper() ? 1 : -1;
    do {
        TYA += step;
        Range();
    } while (Data() && Row() >= 0 && Row() < iDepth);
    return Row();
}

// The overlap test of intersecting lines: a crossing line changes the
// thickness met across the line.
template <class Host>
void Steps<Host>::DSLTEST() {
    Guarded([&] {
        YATEMP = YA;
        YATEMP2 = TYA;
        const int32_t far = CrossLine();
        if (SLW3 != 1) SLW1 = SLW2;
        SLW2 = std::abs(far - (YATEMP + YATEMP2));
        if (DFLAG == 0) {
            YA = YATEMP;
            TYA = YATEMP2;
        } else {
            YA = YATEMP + YATEMP2;
            TYA = 0;
            host_.view();
        }
        const auto ratio = [this] { return static_cast<double>(SLW2) / SLW1; };
        const bool changed = SLNUM >= 1 && SLW1 >= 1 && (ratio() > 1.5 || ratio() < 0.6666666666666666);
        if (MLM == 2 && changed) SLW3 = 1;
        if (MLM == 3) {
            if (changed) {
                SLW3 = 1;
                TXA += XStep();
                Range();
                if (BeyondRange(X())) {
                    EFLAG = 1;
                    return;
                }
            }
            if (SLW3 == 1 && SLW1 != 0 && ratio() <= 1.5) SLW3 = 2;
        }
    });
}

// The far surface: the line y by the divider (PA 2, which also chooses the
// side) or the mid-line (PA 3).
template <class Host>
void Steps<Host>::DFMID() {
    Guarded([&] {
        DFLAG = 0;
        YATEMP = YA;
        YATEMP2 = TYA;
        const int32_t near = Row();
        const int32_t far = CrossLine();
        if (PA == 2) {
            const int32_t edge = std::fabs(near - FollowD(YY6)) >= std::fabs(far - FollowD(YY6)) ? near : far;
            if (edge <= FollowD(YY6)) {
                LL = 1;
                YAT = edge + LW;
            } else {
                LL = 2;
                YAT = edge - LW;
            }
            host_.checkMarks();
        }
        if (PA == 3) YAT = static_cast<int32_t>(std::floor((near + far) / 2.0 + 0.5));
        if (DFLAG == 0) {
            YA = YATEMP;
            TYA = YATEMP2;
        } else {
            YA = near;
            TYA = 0;
            host_.view();
        }
    });
}

// ---- Storing ----

// A surface beyond a limit stores nothing: the scan row is moved just inside
// and DFL1 tells the driver which limit step to run.
template <class Host>
bool Steps<Host>::ClampToLimits() {
    const auto clampTo = [this](double row, float flag) {
        YATT += WholePixels(row - YATT);
        DFL1 = flag;
    };
    const auto& l = Limits();
    if (YATT < l.upperIn) clampTo(l.upperIn, 1);
    else if (YATT < l.upper2In) clampTo(l.upper2In, 1);
    else if (YATT > l.lowerIn) clampTo(l.lowerIn, 2);
    else if (YATT > l.lower2In) clampTo(l.lower2In, 2);
    else return false;
    Range();
    return true;
}

template <class Host>
void Steps<Host>::StoreAndPredict() {
    NUM += 1;
    SLNUM += 1;
    if (SM == 2 && DLM == 1) VSDUM2 = 0;
    if (NUM == 1) host_.menuCode(16);
    PEXIT = QStringLiteral("Y");
    SLX2 = XAT;
    SLY2 = YATT;
    if (NUM >= 0 && NUM <= XTT.Ubound() && NUM <= YTT.Ubound()) {
        XTT.data()[NUM] = XTTT;
        YTT.data()[NUM] = YTTT;
    } else {
        XTT(NUM) = XTTT;  // out of bounds: throws
        YTT(NUM) = YTTT;
    }
    host_.markStoredPoint();
    host_.pointReadouts(false);
    if (SM == 2 && DLM == 2) {
        TEMP1 = XAT;
        TEMP2 = YAT;
        host_.searchWindow();
    }
    // The slope between the last two points predicts the next row: a little
    // short of it towards the line, a little beyond it away from the line.
    PUP += 1;
    if (PUP > 1 && XAT != XAOLD) YSM = static_cast<float>(Quotient(YATT - FollowD(YAOLD), XAT - FollowD(XAOLD)));
    else if (PUP <= 1) YSM = 0;
    const bool intoLine = Upper() ? YSM > 0 : YSM < 0;
    YSM = static_cast<float>(std::floor(FollowD(YSM) * (intoLine ? 0.85 : 1.15) * RS));
    if (LA == 2) YSM = 0;
    XAOLD = static_cast<float>(XAT);
    YAOLD = static_cast<float>(YATT);
    if (YSM != 0) {
        const double p = YATT + FollowD(YSM);
        const auto& l = Limits();
        if ((p < l.lower + 1 || p < l.lower2 + 1) && (p > l.upper - 1 || p > l.upper2 - 1))
            YATT = static_cast<int32_t>(p);
    }
    XAT += XStep();
    YATT += Upper() ? 2 : -2;
    if (SM == 2 && DLM == 1) YATT = VYT;
}

// ---- Slope on the screen ----

template <class Host>
void Steps<Host>::DSLTEST2() {
    Guarded([&] {
        if (SLNUM < 5) return;
        upright_ = false;
        TEMP4 = TEMP5 = TEMP6 = 0;
        for (const int32_t k : {NUM - 4, NUM - 1}) {
            ValueToPixel(XTT(k), YTT(k));
            const auto wx = static_cast<float>(ImageToWindowX(A1));
            const auto wy = static_cast<float>(ImageToWindowY(B1));
            if (k == NUM - 4) {
                TEMP4 = wx;
                TEMP5 = wy;
            } else {
                A1 = wx;
                B1 = wy;
            }
        }
        if (A1 == TEMP4) {
            upright_ = B1 != TEMP5;
            TEMP6 = B1 - TEMP5;
        } else {
            TEMP6 = static_cast<float>((FollowD(B1) - FollowD(TEMP5)) / (FollowD(A1) - FollowD(TEMP4)));
        }
    });
}


}  // namespace

namespace {

// One call into a quiet walk, with every step it takes compiled into it: the
// hooks and the steps are its own, so that the walk's copies of the state
// live in its registers and frame.
template <class Step>
[[gnu::flatten]] void QuietWalk(PictureTraceHost& host, bool& upright, Step& step) {
    PlainHooks hooks(host);
    Steps<PlainHooks> steps(hooks, upright);
    step(steps);
}

}  // namespace

template <class Step>
void LineFollower::Dispatch(Step&& step) {
    if (PictureTraceHost* plain = host_.plain()) {
        QuietWalk(*plain, upright_, step);
    } else {
        Steps<TraceHost> steps(host_, upright_);
        step(steps);
    }
}

void LineFollower::Run() {
    Dispatch([](auto& steps) { steps.Run(); });
}
void LineFollower::DSEARCH1() {
    Dispatch([](auto& steps) { steps.DSEARCH1(); });
}
void LineFollower::DDNSTEP1() {
    Dispatch([](auto& steps) { steps.DDNSTEP1(); });
}
void LineFollower::DUPSTEP1() {
    Dispatch([](auto& steps) { steps.DUPSTEP1(); });
}
void LineFollower::DSLTEST2() {
    Dispatch([](auto& steps) { steps.DSLTEST2(); });
}

}  // namespace pq
