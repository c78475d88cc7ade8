// The loops on the plain picture host call its hooks directly, skipping
// what cannot change; a host that watches its hooks gets every call. Both
// must trace the same: the same points in the same order, the same
// scan point, tile and flags, the same messages. Also the status line, named
// by the loops and built only when shown.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/line_follow.h"
#include "digitizer/engine/trace_host.h"
#include "platform/picture/picture.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"

#include <QImage>
#include <QStringList>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Watching a hook is enough to leave the direct path.
class WatchingHost : public PictureTraceHost {
public:
    using PictureTraceHost::PictureTraceHost;
    bool data() override {
        ++tests;
        return PictureTraceHost::data();
    }
    void status(const QString& text) override { statuses << text; }
    int tests = 0;
    QStringList statuses;
};

struct Trace {
    std::vector<float> values;  // x, y of points 1..NUM
    std::vector<int32_t> state;  // NUM, scan point, tile, flags
    std::vector<QString> messages;
    bool operator==(const Trace&) const = default;
};

struct FollowCase {
    const char* name;
    int32_t ld, ll, pa, rs, tile;
    float upper, lower;  // the limits
    std::function<void(QImage&)> paint;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class TraceHosts : public test::DigitizerStartTest, public ::testing::WithParamInterface<FollowCase> {
protected:
    Trace follow(PictureTraceHost& host) {
        const FollowCase& c = GetParam();
        iWidth = SSX = 300;
        iDepth = SSY = 200;
        CXF = RoundingOffsetX(SSX, iWidth);
        CYF = RoundingOffsetY(SSY, iDepth);
        SSW2 = SSH2 = c.tile;
        XX0 = YY0 = XV0 = YV2 = XV0T = YV2T = 0;
        THETA = STHE = TTHE = QCAL = 0;
        CTHE = XFACT = YFACT = 1;
        PS = 1;
        SM = 1, SM2 = 1, LD = c.ld, LL = c.ll, PA = c.pa, LA = 1, RS = c.rs, LW = 1, XDELAY = 1, MLM = 1, CRM = 1;
        YY6 = 100;
        NUM = 0, MNUM = 30000, EFLAG = 0, PBNUM = 0, DFL1 = 0, DFLAG = 0, DFLAG2 = 0, DUMCT9 = DUMCT13 = 0;
        MAXAX = MAXAX2 = c.upper;
        MINAX = MINAX2 = c.lower;
        XXAMAX1 = 5, XXAMAX2 = 294;
        const int32_t x = c.ld == 1 ? 8 : 291;
        XA = x, YA = 100, TXA = TYA = 0;
        XAB = static_cast<float>(x), YAB = 100;
        DUMCT5 = 0, PUP = 0;
        SLNUM = SLW1 = SLW2 = SLW3 = SLW4 = SLW5 = 0;
        LineFollower(host).Run();
        Trace t;
        for (int i = 1; i <= NUM; ++i) t.values.insert(t.values.end(), {XTT(i), YTT(i)});
        t.state = {NUM, XA, YA, TXA, TYA, DFLAG, DFLAG2, EFLAG, LD, LL, XAT, YAT, YATT, static_cast<int32_t>(YSM)};
        for (const PictureTraceHost::Message& m : host.messages) t.messages.push_back(m.title + m.text);
        return t;
    }
    test::ScriptedServices services;
};

TEST_P(TraceHosts, PlainAndWatchedHostsTraceTheSame) {
    QImage image = fixture::BlankImage({300, 200});
    GetParam().paint(image);
    const Picture picture(image);
    PictureTraceHost plain(picture, DataPixelSettings::BlackLineArt());
    ASSERT_EQ(plain.plain(), &plain);
    const Trace direct = follow(plain);
    WatchingHost watched(picture, DataPixelSettings::BlackLineArt());
    ASSERT_EQ(watched.plain(), nullptr);
    const Trace called = follow(watched);
    EXPECT_GT(direct.values.size(), 20u);
    EXPECT_GT(watched.tests, 0);
    EXPECT_EQ(direct, called);
}

// A wave with gaps, thick parts and a crossing, so the trace meets every
// kind of step: searches, limit steps, re-centring.
void Wave(QImage& image) {
    QPoint last(0, 100);
    for (int x = 4; x < 300; x += 4) {
        const QPoint next(x, 100 + static_cast<int>(std::lround(60 * std::sin(x / 23.0))));
        if (x % 60 >= 8) fixture::DrawLine(image, last, next, Qt::black, 1 + (x / 40) % 4);
        last = next;
    }
    fixture::DrawLine(image, {150, 20}, {170, 190}, Qt::black, 2);
}
void Steps(QImage& image) {
    for (int x = 0; x < 300; x += 30) fixture::DrawLine(image, {x, 40 + x / 3}, {x + 29, 40 + x / 3}, Qt::black, 9);
}

// A broken line along the top edge under a limit above the picture: the
// searches step off the image, where a test takes the colour read before.
void TopEdge(QImage& image) {
    for (int x = 0; x < 300; x += 50) fixture::DrawLine(image, {x, 1 + x / 60}, {x + 38, 4 - x / 100}, Qt::black, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TraceHosts,
    ::testing::Values(FollowCase{"WaveRight", 1, 1, 1, 1, 64, 0, 199, Wave},
                      FollowCase{"WaveLeftLower", 2, 2, 1, 1, 64, 0, 199, Wave},
                      FollowCase{"WaveMidLineSmallTile", 1, 1, 3, 1, 6, 0, 199, Wave},
                      FollowCase{"WaveNarrowLimits", 1, 1, 1, 1, 64, 70, 140, Wave},
                      FollowCase{"WaveDivider", 1, 2, 2, 2, 9, 0, 199, Wave},
                      FollowCase{"ThickStepsRight", 1, 1, 1, 1, 12, 0, 199, Steps},
                      FollowCase{"ThickStepsLower", 1, 2, 1, 1, 64, 45, 199, Steps},
                      FollowCase{"TopEdgeBroken", 1, 1, 1, 1, 64, -40, 199, TopEdge},
                      FollowCase{"TopEdgeBrokenLower", 2, 2, 1, 1, 8, -40, 199, TopEdge}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

// The status line: the loops name it; a host that takes its text gets each
// change as the line's words between the direction's arrows.
TEST(TraceStatusLine, TextIsBuiltFromItsNameAndArrows) {
    EXPECT_EQ((TraceStatus{"Automatic Line Follow", TraceStatus::Arrows::Right}.toString()),
              ">> Automatic Line Follow >>");
    EXPECT_EQ((TraceStatus{"Up Limit/No Data/Bypass/X Step", TraceStatus::Arrows::Left}.toString()),
              "<< Up Limit/No Data/Bypass/X Step <<");
    EXPECT_EQ(TraceStatus{"Symbol Raster Scan"}.toString(), "Symbol Raster Scan");
    QImage image = fixture::BlankImage({10, 10});
    const Picture picture(image);
    WatchingHost host(picture, DataPixelSettings::BlackLineArt());
    TraceHost& hooks = host;
    const char* follow = "Automatic Line Follow";
    for (int i = 0; i < 3; ++i) hooks.showStatus({follow, TraceStatus::Arrows::Right});
    hooks.showStatus({"Lower Limit Found... Moving Up", TraceStatus::Arrows::Right});
    hooks.showStatus({follow, TraceStatus::Arrows::Right});
    hooks.showStatus({follow, TraceStatus::Arrows::Left});
    EXPECT_EQ(host.statuses, (QStringList{">> Automatic Line Follow >>", ">> Lower Limit Found... Moving Up >>",
                                          ">> Automatic Line Follow >>", "<< Automatic Line Follow <<"}));
}

}  // namespace
}  // namespace pq
