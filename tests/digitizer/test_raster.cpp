// The raster scan on pictures drawn here, without a window: symbols stored
// at their centres, shapes sampled on the raster grid, the raster limit,
// many symbols, and the re-centring arithmetic the scan uses over many moves.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/raster_scan.h"
#include "digitizer/engine/trace_host.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"

#include <QPointF>

#include <array>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace pq {
namespace {

DataPixelSettings RasterBlackLines() { return DataPixelSettings::BlackLineArt(); }

class RasterRecordingHost : public PictureTraceHost {
public:
    explicit RasterRecordingHost(const Picture& p) : PictureTraceHost(p, RasterBlackLines()) {}
    void pause() override {
        symbolStates.push_back(RST1);
        if (onPause) onPause();
    }
    void menuCode(int code) override { menuCodes.push_back(code); }
    std::vector<int32_t> symbolStates;  // RST1 at each pause
    std::vector<int> menuCodes;
    std::function<void()> onPause;
};

// ---- Re-centring over many moves ----

// The same centre and offset as moving one step at a time.
TEST(AdvanceOffset, MatchesOneMoveAtATime) {
    for (int32_t limit : {-1, 0, 1, 5, 61})
        for (int32_t step : {1, -1, 3, -4})
            for (int32_t start = -70; start <= 70; start += 7)
                for (int64_t moves = 0; moves <= 150; moves += 13) {
                    int32_t centre = 1000, offset = start, slowCentre = 1000, slowOffset = start;
                    bool slowFolded = false, slowLast = false;
                    for (int64_t i = 0; i < moves; ++i) {
                        slowOffset += step;
                        slowLast = std::abs(slowOffset) >= limit;
                        if (slowLast) {
                            slowCentre += slowOffset;
                            slowOffset = 0;
                            slowFolded = true;
                        }
                    }
                    bool last = false;
                    const bool folded = AdvanceOffset(centre, offset, step, moves, limit, last);
                    ASSERT_EQ(centre, slowCentre) << limit << " " << step << " " << start << " " << moves;
                    ASSERT_EQ(offset, slowOffset) << limit << " " << step << " " << start << " " << moves;
                    ASSERT_EQ(folded, slowFolded) << limit << " " << step << " " << start << " " << moves;
                    ASSERT_EQ(last, slowLast) << limit << " " << step << " " << start << " " << moves;
                }
}

// ---- Verdicts by column ----

// Bits worked out in groups of columns answer as the data pixel test does,
// position by position and over runs, in both directions and with strides;
// outside the picture the last verdict holds.
TEST(ColumnVerdicts, AnswerAsTheDataPixelTest) {
    QImage image = fixture::BlankImage({2300, 700});
    uint32_t seed = 12345;
    const auto random = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (random() % 7 == 0) image.setPixel(x, y, 0xFF000000u);
    const Picture picture(image);
    {
        // Verdicts worked out before leave their buffers, every bit set, to
        // the next: nothing of them may show through.
        QImage black = fixture::BlankImage({2300, 700});
        black.fill(Qt::black);
        const Picture dark(black);
        ColumnVerdicts earlier(dark, RasterBlackLines(), 5, 690, 2048);
        ASSERT_TRUE(earlier.at(5, 100) && earlier.at(2000, 100));
        earlier.hide(0, 2299, 5, 690);
    }
    DataPixelTest plain(picture, RasterBlackLines());
    ColumnVerdicts columns(picture, RasterBlackLines(), 5, 690, 2048);  // groups of 1024 columns
    for (int x = 0; x < 2300; x += 7)
        for (int y = 5; y <= 690; ++y) ASSERT_EQ(columns.at(x, y), plain(x, y)) << x << " " << y;
    for (int q = 0; q < 3000; ++q) {
        const int x = static_cast<int>(random() % 2300), y = 5 + static_cast<int>(random() % 686);
        const int step = std::array{1, -1, 2, -3}[random() % 4];
        const int room = step > 0 ? (690 - y) / step : (y - 5) / -step;
        const int count = static_cast<int>(random() % (room + 1));
        int first = 0, run = count;
        for (int k = 1; k <= count; ++k) {
            if (first == 0 && plain(x, y + k * step)) first = k;
            if (run == count && !plain(x, y + k * step)) run = k - 1;
        }
        ASSERT_EQ(columns.firstData(x, y, step, count), first) << x << " " << y << " " << step << " " << count;
        ASSERT_EQ(columns.dataRun(x, y, step, count), run) << x << " " << y << " " << step << " " << count;
        std::vector<int> expected, found;
        for (int k = 0; k < count; ++k)
            if (plain(x, y + k * step)) expected.push_back(y + k * step);
        columns.eachData(x, y, step, count, [&](int row) { found.push_back(row); });
        ASSERT_EQ(found, expected) << x << " " << y << " " << step << " " << count;
    }
    // Hidden rectangles: the search for new data passes over them, and
    // nothing else changes; showing all brings every pixel back.
    const std::array<std::array<int, 4>, 4> hidden = {{{10, 30, 0, 800}, {25, 1100, 300, 310}, {1020, 1030, 600, 700}, {2290, 2400, 5, 9}}};
    for (const auto& r : hidden) columns.hide(r[0], r[1], r[2], r[3]);
    const auto inside = [&](int x, int y) {
        for (const auto& r : hidden)
            if (r[0] <= x && x <= r[1] && r[2] <= y && y <= r[3]) return true;
        return false;
    };
    for (int q = 0; q < 3000; ++q) {
        const int x = static_cast<int>(random() % 2300), y = 5 + static_cast<int>(random() % 686);
        const int step = q % 2 == 0 ? 1 : -1;
        const int room = step > 0 ? 690 - y : y - 5;
        const int count = static_cast<int>(random() % (room + 1));
        int first = 0;
        for (int k = 1; k <= count && first == 0; ++k)
            if (plain(x, y + k * step) && !inside(x, y + k * step)) first = k;
        ASSERT_EQ(columns.firstSeen(x, y, step, count), first) << x << " " << y << " " << step << " " << count;
        ASSERT_EQ(columns.seen(x, y), plain(x, y) && !inside(x, y)) << x << " " << y;
        bool data = false;
        ASSERT_EQ(columns.atHidden(x, y, data), plain(x, y) && inside(x, y) ? 1 : 0) << x << " " << y;
        ASSERT_EQ(data, plain(x, y)) << x << " " << y;
    }
    columns.showAll();
    for (int x = 0; x < 2300; x += 5) ASSERT_EQ(columns.firstSeen(x, 5, 1, 685), columns.firstData(x, 5, 1, 685)) << x;
    // Beyond the picture's edge a column repeats the last verdict.
    image.setPixel(2299, 60, 0xFF000000u), image.setPixel(2299, 61, 0xFFFFFFFFu);
    const Picture edged(image);
    ColumnVerdicts edge(edged, RasterBlackLines(), 5, 140);
    EXPECT_TRUE(edge.at(2299, 60));
    EXPECT_TRUE(edge.at(2300, 61));
    EXPECT_FALSE(edge.at(2299, 61));
    EXPECT_FALSE(edge.at(2301, 60));
}

// ---- Scans ----

class Raster : public test::DigitizerStartTest {
protected:
    void draw(QSize size, const std::function<void(QImage&)>& paint) {
        QImage image = fixture::BlankImage(size);
        paint(image);
        picture = std::make_unique<Picture>(image);
        host = std::make_unique<RasterRecordingHost>(*picture);
        iWidth = size.width(), iDepth = size.height();
        SSW2 = SSH2 = 64;
        XX0 = YY0 = XV0 = YV2 = 0;
        THETA = STHE = TTHE = QCAL = 0;
        CTHE = XFACT = YFACT = 1;
        PS = 1;
        SM = 3, SM2 = 8, LD = 1, LL = 1, RS = 1, XDELAY = 0;
        NUM = 0, MNUM = 30000, EFLAG = 0, RST3 = 0, DUMCT9 = DUMCT13 = 0;
    }
    // Lower-left and upper-right corners.
    void area(int left, int bottom, int right, int top) {
        XARMIN = static_cast<float>(left), YARMIN = static_cast<float>(bottom);
        XARMAX = static_cast<float>(right), YARMAX = static_cast<float>(top);
    }
    void scan() { RasterScan(*host, *picture).Run(); }
    std::vector<QPointF> points() const {
        std::vector<QPointF> all;
        for (int i = 1; i <= NUM; ++i) all.emplace_back(XTT(i), YTT(i));
        return all;
    }

    test::ScriptedServices services;
    std::unique_ptr<Picture> picture;
    std::unique_ptr<RasterRecordingHost> host;
};

struct DiscCase {
    int32_t ld, ll, rs;
    std::vector<QPointF> expected;
};
void PrintTo(const DiscCase& c, std::ostream* os) { *os << "LD " << c.ld << " LL " << c.ll << " RS " << c.rs; }
class TwoDiscs : public Raster, public ::testing::WithParamInterface<DiscCase> {};

// Each disc gives one point at the mean of its pixels on the raster grid,
// in the order the columns are swept; its rectangle keeps the rest of it
// from being found again.
TEST_P(TwoDiscs, GiveTheirTwoCentroidsExactly) {
    const DiscCase c = GetParam();
    draw({160, 100}, [](QImage& image) {
        fixture::DrawDisc(image, {40, 30}, 6, Qt::black);
        fixture::DrawDisc(image, {100, 60}, 6.5, Qt::black);
    });
    area(10, 90, 150, 10);
    LD = c.ld, LL = c.ll, RS = c.rs;
    scan();
    EXPECT_EQ(points(), c.expected);
    ASSERT_EQ(RST3, 2);
    const int j = c.expected[0].x() == 40 ? 1 : 2;
    if (c.rs == 1) {
        EXPECT_EQ(QRect(QPoint(RSL1(j), RSL3(j)), QPoint(RSL2(j), RSL4(j))), QRect(QPoint(34, 24), QPoint(46, 36)));
    }
    EXPECT_EQ(NUMOLD, 0);
    EXPECT_EQ(host->menuCodes, std::vector<int>{16});
    EXPECT_TRUE(host->symbolStates.empty());
}

INSTANTIATE_TEST_SUITE_P(Directions, TwoDiscs,
                         ::testing::Values(DiscCase{1, 1, 1, {{40, 30}, {100, 60}}},
                                           DiscCase{1, 2, 1, {{40, 30}, {100, 60}}},
                                           DiscCase{2, 1, 1, {{100, 60}, {40, 30}}},
                                           DiscCase{2, 2, 1, {{100, 60}, {40, 30}}},
                                           DiscCase{1, 1, 2, {{40, 30}, {100, 60}}}));

// Shapes: every data pixel on the raster grid is a point, so a line across
// the raster gives one point per column visited, in raster order.
TEST_F(Raster, LineAcrossTheRasterGivesOnePointPerColumn) {
    for (const int32_t rs : {1, 2}) {
        draw({160, 100}, [](QImage& image) { fixture::DrawLine(image, {0, 50}, {159, 50}, Qt::black); });
        SM2 = 7, RS = rs;
        area(10, 90, 150, 10);
        scan();
        ASSERT_EQ(NUM, 140 / rs + 1) << rs;
        for (int i = 1; i <= NUM; ++i) ASSERT_EQ(QPointF(XTT(i), YTT(i)), QPointF(10 + (i - 1) * rs, 50)) << rs;
    }
}

TEST_F(Raster, AreaWithoutDataEndsSilently) {
    draw({160, 100}, [](QImage& image) { fixture::DrawDisc(image, {5, 5}, 3, Qt::black); });
    area(10, 90, 150, 10);
    scan();
    EXPECT_EQ(NUM, 0);
    EXPECT_TRUE(host->menuCodes.empty());
    EXPECT_TRUE(host->messages.isEmpty());
    EXPECT_GT(XA + TXA, 150);
}

// A symbol reaching the far row is given up with the "Raster Limit" message
// and the scan pauses; it goes on from where the pause leaves the scan point.
TEST_F(Raster, SymbolBeyondTheFarRowIsGivenUpAndPausesTheScan) {
    draw({160, 100}, [](QImage& image) {
        image.fill(Qt::white);
        for (int x = 56; x <= 60; ++x)
            for (int y = 10; y <= 14; ++y) image.setPixel(x, y, 0xFF000000u);
        fixture::DrawDisc(image, {100, 60}, 4, Qt::black);
    });
    area(10, 90, 150, 10);
    host->onPause = [] {  // the user moves the crosshair on
        XA = 70, YA = 90, TXA = TYA = 0;
    };
    scan();
    ASSERT_EQ(host->messages.size(), 1);
    EXPECT_EQ(host->messages[0].text,
              "Current Symbol Extends Beyond Upper/Lower Raster Scan Limit. Current Symbol Aborted...");
    EXPECT_EQ(host->messages[0].code, 48);
    EXPECT_EQ(host->messages[0].title, "Raster Limit");
    EXPECT_EQ(host->symbolStates, std::vector<int32_t>{2});
    EXPECT_EQ(DUMCT9, 1);
    EXPECT_EQ(points(), std::vector<QPointF>{QPointF(100, 60)});
}

// More symbols than the rectangle list first holds: the list grows.
TEST_F(Raster, TenThousandAndMoreSymbols) {
    draw({210, 210}, [](QImage& image) {
        for (int i = 0; i <= 100; ++i)
            for (int j = 0; j <= 100; ++j) image.setPixel(2 + 2 * i, 2 + 2 * j, 0xFF000000u);
    });
    area(1, 205, 205, 1);
    scan();
    ASSERT_EQ(NUM, 101 * 101);
    EXPECT_EQ(RST3, 101 * 101);
    EXPECT_EQ(QPointF(XTT(1), YTT(1)), QPointF(2, 202));
    EXPECT_EQ(QPointF(XTT(NUM), YTT(NUM)), QPointF(202, 2));
    EXPECT_EQ(RSL1(RST3), 202);
}

}  // namespace
}  // namespace pq
