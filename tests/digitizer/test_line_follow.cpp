// The line follow on pictures drawn here, without a window: points along a
// line by surface and mid-line, the order of the search passes, the slope
// prediction, long gaps on a wide image, the cyclic turn-around, the contour
// reversal, the screen slope and the jump factors, pause bars and the point
// limit.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/line_follow.h"
#include "digitizer/engine/trace_host.h"
#include "platform/events.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"

#include <QStringList>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace pq {
namespace {

DataPixelSettings BlackLines() { return DataPixelSettings::BlackLineArt(); }

// A trace host that records what the loops ask of it.
class RecordingHost : public PictureTraceHost {
public:
    RecordingHost(const Picture& p) : PictureTraceHost(p, BlackLines()) {}
    bool data() override {
        if (logProbes) probes.push_back(XA + TXA + 100000LL * (YA + TYA));
        return PictureTraceHost::data();
    }
    void pause() override {
        reasons.push_back(SLW5);
        if (onPause) onPause();
    }
    void status(const QString& text) override { statuses << text; }
    bool logProbes = false;
    std::vector<long long> probes;  // x + 100000 y of each test
    std::vector<int32_t> reasons;   // SLW5 at each pause
    std::function<void()> onPause;
    QStringList statuses;
};

std::vector<int32_t> RowsOf(const std::vector<long long>& probes) {
    std::vector<int32_t> rows;
    for (long long p : probes) rows.push_back(static_cast<int32_t>(p / 100000));
    return rows;
}

// Image pixels are the user's values: x to the right, y down.
void IdentityCalibration() {
    XX0 = YY0 = 0;
    XV0 = YV2 = XV0T = YV2T = 0;
    THETA = STHE = TTHE = QCAL = 0;
    CTHE = XFACT = YFACT = 1;
    PS = 1;
}

class LineFollow : public test::DigitizerStartTest {
protected:
    // A picture of `size`, the window showing it 1:1, an automatic
    // left-to-right trace on the upper surface with RS 1.
    void draw(QSize size, const std::function<void(QImage&)>& paint) {
        QImage image = fixture::BlankImage(size);
        paint(image);
        picture = std::make_unique<Picture>(image);
        host = std::make_unique<RecordingHost>(*picture);
        iWidth = SSX = size.width();
        iDepth = SSY = size.height();
        CXF = RoundingOffsetX(SSX, iWidth);
        CYF = RoundingOffsetY(SSY, iDepth);
        SSW2 = SSH2 = 64;
        IdentityCalibration();
        SM = 1, SM2 = 1, LD = 1, LL = 1, PA = 1, LA = 1, RS = 1, LW = 1, XDELAY = 1, MLM = 1, CRM = 1;
        NUM = 0, MNUM = 30000, EFLAG = 0, PBNUM = 0, DFL1 = 0, DFLAG = 0, DUMCT9 = DUMCT13 = 0;
        limits(0, size.height() - 1);
        XXAMAX1 = 0, XXAMAX2 = static_cast<float>(size.width() - 1);
    }
    void limits(float upper, float lower) {
        MAXAX = MAXAX2 = upper;
        MINAX = MINAX2 = lower;
    }
    void at(int x, int y) {
        XA = x, YA = y, TXA = TYA = 0;
    }
    // The driver's start of a trace, then its cycles.
    void trace(int x, int y) {
        XAB = static_cast<float>(x), YAB = static_cast<float>(y);
        at(x, y);
        DUMCT5 = 0, PUP = 0;
        SLNUM = SLW1 = SLW2 = SLW3 = SLW4 = SLW5 = 0;
        LineFollower(*host).Run();
    }
    void step() {
        DUMCTT = 0, DUMCTN = 5, DUMCT2 = 0;
        LineFollower(*host).DSEARCH1();
    }
    QPointF point(int i) const { return {XTT(i), YTT(i)}; }

    test::ScriptedServices services;
    std::unique_ptr<Picture> picture;
    std::unique_ptr<RecordingHost> host;
};

// ---- Points along a line ----

struct SurfaceCase {
    int32_t pa, ll;
    float divider;  // YY6 for the variable surface
    int32_t y;      // y of every point
    int32_t sideAfter;
};
void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << "PA " << c.pa << " LL " << c.ll << " YY6 " << c.divider; }

class LineSurface : public LineFollow, public ::testing::WithParamInterface<SurfaceCase> {};

// A line of rows 40..44 traced with RS 2: a point every 2 pixels, at the
// followed surface's row moved LW into the line, or at the mid-line.
TEST_P(LineSurface, HorizontalLineGivesAPointEveryStepAtItsSurfaceOrCentre) {
    const SurfaceCase c = GetParam();
    draw({200, 100}, [](QImage& image) { fixture::DrawLine(image, {10, 40}, {189, 40}, Qt::black, 5); });
    RS = 2, PA = c.pa, LL = c.ll, YY6 = c.divider;
    XXAMAX2 = 180;
    trace(20, 42);
    ASSERT_EQ(NUM, 81);  // x = 20, 22, ... 180; the scan point at 182 is beyond the end
    for (int i = 1; i <= NUM; ++i) ASSERT_EQ(point(i), QPointF(18 + 2 * i, c.y)) << "point " << i;
    EXPECT_EQ(LL, c.sideAfter);
    EXPECT_EQ(PEXIT, "Y");
}

INSTANTIATE_TEST_SUITE_P(ByPointAssignment, LineSurface,
                         ::testing::Values(SurfaceCase{1, 1, 0, 40, 1},   // upper surface
                                           SurfaceCase{1, 2, 0, 44, 2},   // lower surface
                                           SurfaceCase{3, 1, 0, 42, 1},   // mid-line
                                           SurfaceCase{3, 2, 0, 42, 2},
                                           SurfaceCase{2, 1, 10, 44, 2},  // divider above: lower surface
                                           SurfaceCase{2, 1, 90, 40, 1},  // divider below: upper surface
                                           SurfaceCase{2, 1, 42, 40, 1})); // cut in the middle counts as above

// ---- Search passes ----

TEST_F(LineFollow, UpperSurfaceSearchesUpFirstThenFindsTheLineBelow) {
    draw({100, 100}, [](QImage& image) { fixture::DrawLine(image, {0, 40}, {99, 40}, Qt::black, 5); });
    at(50, 37);
    host->logProbes = true;
    step();
    const std::vector<int32_t> rows = RowsOf(host->probes);
    const std::vector<int32_t> expected = {37, 36, 35, 34, 33, 32, 37, 38, 39, 40, 40};
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(std::vector<int32_t>(rows.begin(), rows.begin() + expected.size()), expected);
    EXPECT_EQ(NUM, 1);
    EXPECT_EQ(point(1), QPointF(50, 40));
}

// From row s the passes reach 5, 20, 80 rows one way and 10, 40 the other,
// jumping back to the farthest row searched on the other side in between.
TEST_F(LineFollow, LowerSurfacePassesWidenAlternately) {
    draw({100, 300}, [](QImage& image) { fixture::DrawLine(image, {0, 230}, {99, 230}, Qt::black, 3); });
    LL = 2;
    at(50, 150);
    host->logProbes = true;
    step();
    std::vector<int32_t> expected = {150};
    const auto run = [&](int from, int to) {
        for (int r = from; from <= to ? r <= to : r >= to; r += from <= to ? 1 : -1) expected.push_back(r);
    };
    run(151, 155), expected.push_back(150), run(149, 140), expected.push_back(155), run(156, 170);
    expected.push_back(140), run(139, 110), expected.push_back(170), run(171, 230);
    const std::vector<int32_t> rows = RowsOf(host->probes);
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(std::vector<int32_t>(rows.begin(), rows.begin() + expected.size()), expected);
}

// ---- Slope prediction ----

struct SlopeCase {
    int32_t la;
    QPoint next;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << "LA " << c.la; }
class SlopePrediction : public LineFollow, public ::testing::WithParamInterface<SlopeCase> {};

// Stored scan rows 50 at x 100 and 54 at x 102: slope 2, floor(2 x 0.85 x 2)
// = 3 rows ahead, then two rows into the line.
TEST_P(SlopePrediction, NextScanPointFollowsTheSlope) {
    draw({200, 100}, [](QImage& image) { fixture::DrawLine(image, {100, 55}, {103, 55}, Qt::black, 6); });
    RS = 2, LA = GetParam().la;
    PUP = 1, XAOLD = 100, YAOLD = 50;
    at(102, 57);
    step();
    EXPECT_EQ(point(1), QPointF(102, 55));
    EXPECT_EQ(QPoint(XAT, YATT), GetParam().next);
    EXPECT_EQ(QPoint(XA + TXA, YA + TYA), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(SlopedAndNot, SlopePrediction,
                         ::testing::Values(SlopeCase{1, {104, 59}}, SlopeCase{2, {104, 56}}));

// ---- Jump over a crossing ----

TEST(JumpFactors, BySlopeSizeComparedInDouble) {
    struct Case {
        float slope;
        int32_t jump;
        double rise;
    };
    for (const Case c : {Case{19.0f / 20.0f, 4, 1.5},  // the single nearest 0.95 lies below it
                         Case{3.0f / 10.0f, 4, 1.5},   // the single nearest 0.3 lies above it
                         Case{-1.0f, 2, 1.0}, Case{0.96f, 2, 1.0}, Case{0.1f, 6, 3.0}, Case{-0.29f, 6, 3.0}}) {
        const JumpFactors f = JumpFactorsFor(c.slope);
        EXPECT_EQ(f.jump, c.jump) << c.slope;
        EXPECT_EQ(f.rise, c.rise) << c.slope;
    }
}

// ---- Gaps ----

// Thousands of columns without data between two pieces of a line: the limit
// steps carry the scan column by column (no nesting per column) and the
// trace picks the line up again where it resumes.
TEST_F(LineFollow, LongGapOnAWideImageIsBridgedColumnByColumn) {
    draw({20000, 60}, [](QImage& image) {
        fixture::DrawLine(image, {0, 29}, {99, 29}, Qt::black, 3);
        fixture::DrawLine(image, {19900, 29}, {19999, 29}, Qt::black, 3);
    });
    limits(10, 50);
    XXAMAX2 = 19990;
    trace(10, 30);
    ASSERT_EQ(NUM, 90 + 91);
    EXPECT_EQ(point(90), QPointF(99, 29));
    EXPECT_EQ(point(91), QPointF(19900, 29));
    EXPECT_EQ(point(NUM), QPointF(19990, 29));
    EXPECT_TRUE(host->statuses.contains(">> Up Limit/No Data/Bypass/X Step >>"));
    EXPECT_EQ(EFLAG, 0);
}

// No data up to the end of the x range: the limit steps end the trace.
TEST_F(LineFollow, GapUpToTheEndOfTheRangeEndsTheTrace) {
    draw({3000, 60}, [](QImage& image) { fixture::DrawLine(image, {0, 29}, {49, 29}, Qt::black, 3); });
    limits(10, 50);
    XXAMAX2 = 2500;
    trace(10, 30);
    EXPECT_EQ(NUM, 40);
    EXPECT_EQ(EFLAG, 1);
    EXPECT_GT(XA + TXA, 2500);
}

// ---- Cyclic graph ----

struct CyclicCase {
    int32_t ld, ll;      // at the start
    float begin, bound;  // XAB and the bound of the start direction
    int32_t firstY, secondY;
};
void PrintTo(const CyclicCase& c, std::ostream* os) { *os << "LD " << c.ld << " LL " << c.ll; }
class CyclicTurn : public LineFollow, public ::testing::WithParamInterface<CyclicCase> {};

// The trace turns round past the bound of its direction (LD and LL both
// change) and ends when it comes back over its begin, with the direction
// and side it began with.
TEST_P(CyclicTurn, TurnsAtTheBoundAndEndsBackOverTheBegin) {
    const CyclicCase c = GetParam();
    draw({200, 80}, [](QImage& image) { fixture::DrawLine(image, {5, 40}, {194, 40}, Qt::black, 3); });
    SM2 = 3, LD = c.ld, LL = c.ll;
    if (c.ld == 1) XXAMAX2 = c.bound;
    else XXAMAX1 = c.bound;
    trace(static_cast<int>(c.begin), 41);
    const int legOne = static_cast<int>(std::abs(c.bound - c.begin)) + 1;
    ASSERT_EQ(NUM, legOne + legOne + 1);
    EXPECT_EQ(point(1), QPointF(c.begin, c.firstY));
    EXPECT_EQ(point(legOne), QPointF(c.bound, c.firstY));
    EXPECT_EQ(point(legOne + 1), QPointF(c.bound + (c.ld == 1 ? 1 : -1), c.secondY));
    EXPECT_EQ(point(NUM), QPointF(c.begin, c.secondY));
    EXPECT_EQ(LD, c.ld);
    EXPECT_EQ(LL, c.ll);
    EXPECT_EQ(DUMCT5, 1);
    EXPECT_TRUE(host->reasons.empty());
}

INSTANTIATE_TEST_SUITE_P(StartDirectionAndSide, CyclicTurn,
                         ::testing::Values(CyclicCase{1, 1, 60, 150, 40, 42}, CyclicCase{1, 2, 60, 150, 42, 40},
                                           CyclicCase{2, 1, 140, 50, 40, 42}, CyclicCase{2, 2, 140, 50, 42, 40}));

TEST_F(LineFollow, CyclicPauseIsTakenOnceRightAfterTheTurn) {
    draw({200, 80}, [](QImage& image) { fixture::DrawLine(image, {5, 40}, {194, 40}, Qt::black, 3); });
    SM2 = 3, CRM = 2, XXAMAX2 = 100;
    int pointsAtPause = -1;
    host->onPause = [&] { pointsAtPause = NUM; };
    trace(60, 41);
    EXPECT_EQ(host->reasons, std::vector<int32_t>{2});
    EXPECT_EQ(pointsAtPause, 41);  // 60..100, none yet in the new direction
    EXPECT_EQ(SLW5, 99);
    EXPECT_EQ(DUMCT9, 1);  // the pause toggle; the window's pause hands it back
}

// ---- Contour reversal ----

TEST_F(LineFollow, ContourReversesOnceAtALimitUntilAPointIsStored) {
    draw({100, 100}, [](QImage& image) {
        fixture::DrawLine(image, {49, 20}, {49, 80}, Qt::black);
        fixture::DrawLine(image, {48, 30}, {48, 80}, Qt::black);
    });
    SM = 2, SM2 = 6, DLM = 1, VSDUM2 = 0;
    limits(10, 90);
    at(50, 10);
    LineFollower(*host).DDNSTEP1();
    EXPECT_EQ(host->beeps, 1);
    EXPECT_EQ(LD, 2);
    EXPECT_EQ(LL, 2);
    EXPECT_TRUE(host->statuses.contains("<< Contour Up Limit... Dir/Side Changed <<"));
    EXPECT_EQ(QPoint(XA + TXA, YA + TYA), QPoint(49, 20));
    // Back at the limit before a point is stored: no second reversal.
    at(49, 10);
    LineFollower(*host).DDNSTEP1();
    EXPECT_EQ(host->beeps, 1);
    EXPECT_EQ(LD, 2);
    EXPECT_EQ(QPoint(XA + TXA, YA + TYA), QPoint(48, 30));
}

// ---- Screen slope ----

TEST_F(LineFollow, ScreenSlopeFromTheThirdLastStepAndTheOneBefore) {
    draw({200, 200}, [](QImage&) {});
    NUM = 6, SLNUM = 5;
    XTT(2) = 100, YTT(2) = 50;
    XTT(5) = 103, YTT(5) = 44;
    LineFollower follower(*host);
    follower.DSLTEST2();
    EXPECT_FLOAT_EQ(TEMP6, -2.0f);  // rising on the screen: negative
    EXPECT_FALSE(follower.slopeUpright());
    // With fewer than five points since the reset nothing changes.
    SLNUM = 4;
    YTT(5) = 80;
    follower.DSLTEST2();
    EXPECT_FLOAT_EQ(TEMP6, -2.0f);
}

// Both points in one window column: a steep slope (jump factors 2 and 1)
// instead of a division by zero.
TEST_F(LineFollow, BothSlopePointsInOneColumnGiveASteepSlope) {
    draw({200, 200}, [](QImage&) {});
    NUM = 6, SLNUM = 5;
    XTT(2) = 100, YTT(2) = 50;
    XTT(5) = 100, YTT(5) = 80;
    LineFollower follower(*host);
    follower.DSLTEST2();
    EXPECT_TRUE(std::isfinite(TEMP6));
    EXPECT_TRUE(follower.slopeUpright());
    EXPECT_EQ(JumpFactorsFor(TEMP6).jump, 2);
}

// ---- Pause bars and limits of the driver ----

TEST_F(LineFollow, PauseBarCatchesTheTraceAndResolutionIsSetToOne) {
    draw({200, 80}, [](QImage& image) { fixture::DrawLine(image, {5, 40}, {194, 40}, Qt::black, 3); });
    SM2 = 2, MLM = 1, RS = 3, LW = 1, PBNUM = 1;
    PBX(0) = 60, PBY(0) = 45;  // 4 rows below the scan row 41: inside the band of 5
    XXAMAX2 = 100;
    int xAtPause = -1;
    host->onPause = [&] { xAtPause = XA + TXA; };
    trace(20, 41);
    ASSERT_FALSE(host->messages.isEmpty());
    EXPECT_EQ(host->messages[0].title, "Resolution");
    EXPECT_EQ(host->messages[0].text, "Resolution Must be Set to 1 Scanner Unit to Recognize Pause Bars. "
                                         "Resolution Has Been Changed to 1 Scanner Unit.");
    EXPECT_EQ(RS, 1);
    EXPECT_EQ(PBH, 5);
    EXPECT_EQ(host->reasons, std::vector<int32_t>{1});
    EXPECT_EQ(xAtPause, 60);
    EXPECT_EQ(SLW5, 0);
}

TEST_F(LineFollow, FullDataSetEndsTheTraceBeforeTheFirstStep) {
    draw({200, 80}, [](QImage& image) { fixture::DrawLine(image, {5, 40}, {194, 40}, Qt::black, 3); });
    NUM = MNUM = 30000;
    trace(20, 41);
    EXPECT_EQ(NUM, 30000);
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].title, "Memory Full");
    EXPECT_EQ(host->messages[0].code, 48);
    const QChar cr(13);
    EXPECT_EQ(host->messages[0].text, QString(" Data Memory Full: ") + cr +
                                             " Maximum Number of Data Points = 30000" + cr +
                                             " Save and Clear data from the File menu... ");
}

// A surface above the upper limit stores nothing: the scan row goes just
// inside and the driver is told to run the upper limit step.
TEST_F(LineFollow, SurfaceBeyondALimitIsClampedWithoutAPoint) {
    draw({100, 100}, [](QImage& image) { fixture::DrawLine(image, {0, 40}, {99, 40}, Qt::black, 5); });
    limits(30, 90);
    MAXAX2 = 39;  // the surface row 39 lies on the moving upper limit
    at(50, 42);
    step();
    EXPECT_EQ(NUM, 0);
    EXPECT_EQ(DFL1, 1.0f);
    EXPECT_EQ(QPoint(XA + TXA, YA + TYA), QPoint(50, 40));
}

// ---- Dashed lines: the end of the x range ----

// Two dashed lines three rows thick (rows 59-61 and 139-141) on a picture
// 300 wide, dashes of 20 columns and gaps of 8, the dash k over columns
// 28k..28k+19: dashes 1..8 stop short of either edge (28..243), dashes
// 0..10 run from the picture's first column to its last (0..299).
constexpr int kDashWidth = 300, kDashDepth = 200;
int DashStart(int k) { return 28 * k; }
int DashEnd(int k) { return 28 * k + 19; }
bool InDash(int x, int firstDash, int lastDash) {
    return x >= DashStart(firstDash) && x <= DashEnd(lastDash) && x % 28 < 20;
}

// The picture host with the rest of what the window gives a dashed trace:
// the search window moved around each stored point (automatic limits), and
// the mouse held at one place (manual limits), ahead of the trace or not.
// A trace that would run on for ever fails: after a bound of pixel tests far
// beyond what the picture can cost, or when it would wait for a mouse that
// is held still behind it, EFLAG ends it and the test sees why.
class DashedTraceHost : public PictureTraceHost {
public:
    explicit DashedTraceHost(const Picture& p) : PictureTraceHost(p, BlackLines()) {}
    bool data() override {
        if (++probes > kProbeBound) runaway = true, EFLAG = 1;
        return PictureTraceHost::data();
    }
    void range() override {
        PictureTraceHost::range();
        if (SM != 2 || DLM != 1) return;
        const int32_t x = XA + TXA;
        if (VSDUM == 0 || (LD == 1 ? VXT < x : VXT > x)) waitsForTheMouse = true, EFLAG = 1;
    }
    void searchWindow() override {
        MINAX = MINAX2 = static_cast<float>(TEMP2 + VSW);
        MAXAX = MAXAX2 = static_cast<float>(TEMP2 - VSW);
    }
    static constexpr long long kProbeBound = 40LL * kDashWidth * kDashDepth;
    long long probes = 0;
    bool runaway = false, waitsForTheMouse = false;
};

struct DashedEndCase {
    const char* name;
    int firstDash, lastDash;  // the dashes drawn
    int32_t ld;
    int begin;    // the begin column, on the upper line
    float end;    // End's x: XXAMAX2 left to right, XXAMAX1 right to left
    int lastX;    // the last dash column before End
    int32_t eflag;  // 1 when a sweep ends the trace, 0 when the driver's own test between steps does
};
void PrintTo(const DashedEndCase& c, std::ostream* os) { *os << c.name; }
struct DashedSurface {
    const char* name;
    int32_t pa, ll;
    float divider;
    int32_t y;  // y of every point
};
void PrintTo(const DashedSurface& c, std::ostream* os) { *os << c.name; }
struct DashedLimits {
    const char* name;
    int32_t dlm;
};
void PrintTo(const DashedLimits& c, std::ostream* os) { *os << c.name; }
using DashedParam = std::tuple<DashedEndCase, DashedSurface, DashedLimits>;

class DashedEnd : public LineFollow, public ::testing::WithParamInterface<DashedParam> {};

// A dashed trace bridges each gap by sweeping column after column from limit
// to limit; where End lies in a gap, past the line's last dash or past the
// picture, the sweep ends the trace at End (EFLAG 1, the scan point one
// column beyond it) with a point in every dash column from Begin on. A line
// that reaches End itself ends between two steps, as every trace does.
TEST_P(DashedEnd, EndsAtEndWithAPointInEveryDashColumn) {
    const DashedEndCase c = std::get<0>(GetParam());
    const DashedSurface surface = std::get<1>(GetParam());
    const DashedLimits limit = std::get<2>(GetParam());
    draw({kDashWidth, kDashDepth}, [&](QImage& image) {
        for (int k = c.firstDash; k <= c.lastDash; ++k) {
            fixture::DrawLine(image, {DashStart(k), 59}, {DashEnd(k), 59}, Qt::black, 3);
            fixture::DrawLine(image, {DashStart(k), 139}, {DashEnd(k), 139}, Qt::black, 3);
        }
    });
    host.reset();
    DashedTraceHost dashed(*picture);
    SM = 2, SM2 = 5, DLM = limit.dlm, VSW = 25, LD = c.ld;
    PA = surface.pa, LL = surface.ll, YY6 = surface.divider;
    if (c.ld == 1) XXAMAX1 = static_cast<float>(c.begin), XXAMAX2 = c.end;
    else XXAMAX1 = c.end, XXAMAX2 = static_cast<float>(c.begin);
    const int beyond = c.ld == 1 ? 1 : -1;
    if (DLM == 1) {
        // The window's set-up: the limits the whole picture's height, the
        // search window around the mouse, held on the line well past End.
        MINAX = kDashDepth - 1, MAXAX = -1;
        VSDUM = 1, VXT = static_cast<int32_t>(c.end) + 40 * beyond, VYT = 60;
        MINAX2 = static_cast<float>(VYT + VSW), MAXAX2 = static_cast<float>(VYT - VSW);
    } else {
        TEMP1 = c.begin, TEMP2 = 60;
        dashed.searchWindow();
    }
    XAB = static_cast<float>(c.begin), YAB = 60;
    at(c.begin, 60);
    DUMCT5 = 0, PUP = 0;
    SLNUM = SLW1 = SLW2 = SLW3 = SLW4 = SLW5 = 0;
    LineFollower(dashed).Run();
    EXPECT_FALSE(dashed.runaway);
    EXPECT_FALSE(dashed.waitsForTheMouse);
    EXPECT_EQ(EFLAG, c.eflag);
    EXPECT_EQ(XA + TXA, static_cast<int32_t>(c.end) + beyond);
    std::vector<QPointF> expected;
    for (int x = c.begin; x != c.lastX + beyond; x += beyond)
        if (InDash(x, c.firstDash, c.lastDash)) expected.emplace_back(x, surface.y);
    std::vector<QPointF> points;
    for (int i = 1; i <= NUM; ++i) points.push_back(point(i));
    EXPECT_EQ(points, expected);
}

INSTANTIATE_TEST_SUITE_P(
    EndInAGapPastTheLineOrPastThePicture, DashedEnd,
    ::testing::Combine(
        ::testing::Values(DashedEndCase{"RightEndInAGap", 1, 8, 1, 30, 248, 243, 1},
                          DashedEndCase{"RightLineStopsShort", 1, 8, 1, 30, 290, 243, 1},
                          DashedEndCase{"RightEndPastThePicture", 1, 8, 1, 30, kDashWidth, 243, 1},
                          DashedEndCase{"RightLineToTheEdgeEndPastThePicture", 0, 10, 1, 2, kDashWidth, 299, 1},
                          DashedEndCase{"LeftEndInAGap", 1, 8, 2, 240, 51, 56, 1},
                          DashedEndCase{"LeftLineStopsShort", 1, 8, 2, 240, 0, 28, 1},
                          DashedEndCase{"LeftLineToTheEdge", 0, 10, 2, 297, 0, 0, 0}),
        ::testing::Values(DashedSurface{"Upper", 1, 1, 0, 59}, DashedSurface{"Lower", 1, 2, 0, 61},
                          DashedSurface{"MidLine", 3, 1, 0, 60}, DashedSurface{"VariableBelow", 2, 1, 20, 61}),
        ::testing::Values(DashedLimits{"AutomaticLimits", 2}, DashedLimits{"ManualLimits", 1})),
    [](const ::testing::TestParamInfo<DashedParam>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name +
               std::get<2>(info.param).name;
    });

// The contour mode keeps no x bound: with End behind it, a contour limit
// step still reverses and sweeps on.
TEST_F(LineFollow, ContourLimitStepMakesNoXRangeTest) {
    draw({100, 100}, [](QImage& image) { fixture::DrawLine(image, {0, 40}, {99, 40}, Qt::black, 3); });
    SM = 2, SM2 = 6, DLM = 1, VSDUM2 = 1;
    limits(10, 90);
    XXAMAX1 = 0, XXAMAX2 = 20;  // the scan point is already past End
    at(50, 10);
    LineFollower(*host).DDNSTEP1();
    EXPECT_EQ(EFLAG, 0);
    EXPECT_EQ(QPoint(XA + TXA, YA + TYA), QPoint(51, 40));
}

}  // namespace
}  // namespace pq
