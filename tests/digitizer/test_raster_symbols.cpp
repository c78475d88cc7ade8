// The symbol raster scan among symbols whose rectangles overlap, hold other
// symbols or reach past the picture: the points, their order and where the
// scan point and its tile end, in every sweep direction, on grids of 1 and 2,
// with small tiles that re-centre often. The expected figures were taken
// from the search that tests one pixel at a time.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/raster_scan.h"
#include "platform/picture/picture.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "support/program_start_globals.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using RasterSymbols = test::ProgramStartTest;

class CountingHost : public PictureTraceHost {
public:
    explicit CountingHost(const Picture& p) : PictureTraceHost(p, DataPixelSettings::BlackLineArt()) {}
    void view() override { ++views; }
    int views = 0;
};

QImage Crowd() {
    QImage image = fixture::BlankImage({200, 150});
    const auto box = [&](int l, int t, int r, int b) {
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) image.setPixel(x, y, 0xFF000000u);
    };
    // An L whose rectangle holds a dot, and a ring holding a disc.
    box(20, 20, 22, 60), box(20, 58, 60, 60), box(40, 30, 42, 32);
    fixture::DrawDisc(image, {110, 50}, 18, Qt::black);
    fixture::DrawDisc(image, {110, 50}, 14, Qt::white);
    fixture::DrawDisc(image, {110, 50}, 5, Qt::black);
    // A diagonal bar whose rectangle overlaps its neighbours'.
    fixture::DrawLine(image, {30, 80}, {90, 130}, Qt::black, 3);
    fixture::DrawDisc(image, {80, 95}, 4, Qt::black);
    fixture::DrawDisc(image, {45, 125}, 4, Qt::black);
    // Symbols cut by the picture's right edge (the area reaches past it, where
    // each column repeats the last verdict: some are given up), and a scatter of dots.
    fixture::DrawDisc(image, {198, 70}, 5, Qt::black);
    box(196, 100, 199, 104);
    for (int i = 0; i < 40; ++i) image.setPixel(130 + (i * 37) % 60, 90 + (i * 23) % 50, 0xFF000000u);
    return image;
}

// FNV-1a over the text of the points and the final state.
uint64_t Fingerprint(const std::string& text) {
    uint64_t h = 1469598103934665603ULL;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

struct Case {
    int32_t ld, ll, rs;
    int32_t points;
    uint64_t fingerprint;
};

// The symbol scan of the area (left, bottom) .. (right, top) of a picture in
// one sweep direction, with tiles `tile` pixels a side: the points, where
// the scan point and its tile end and the symbols' rectangles, as text.
std::string SweepText(const Picture& picture, QRect area, const Case& c, int32_t tile) {
    test::ScriptedServices services;
    CountingHost host(picture);
    iWidth = picture.width(), iDepth = picture.height();
    SSW2 = SSH2 = tile;
    XX0 = YY0 = XV0 = YV2 = 0;
    THETA = STHE = TTHE = QCAL = 0;
    CTHE = XFACT = YFACT = 1;
    PS = 1;
    SM = 3, SM2 = 8, XDELAY = 0;
    LD = c.ld, LL = c.ll, RS = c.rs;
    NUM = 0, MNUM = 30000, EFLAG = 0, RST3 = 0, DUMCT9 = DUMCT13 = 0, DFLAG = 0;
    XARMIN = area.left(), YARMIN = area.bottom(), XARMAX = area.right(), YARMAX = area.top();
    RasterScan(host, picture).Run();
    std::string text;
    for (int i = 1; i <= NUM; ++i) text += std::to_string(XTT(i)) + "," + std::to_string(YTT(i)) + ";";
    text += std::to_string(XA) + " " + std::to_string(YA) + " " + std::to_string(TXA) + " " + std::to_string(TYA) +
            " " + std::to_string(DFLAG) + " " + std::to_string(DFLAG2) + " " + std::to_string(RST3) + " " +
            std::to_string(host.views) + " " + std::to_string(host.messages.size());
    for (int j = 1; j <= RST3; ++j)
        text += QStringLiteral(";%1 %2 %3 %4").arg(RSL1(j)).arg(RSL2(j)).arg(RSL3(j)).arg(RSL4(j)).toStdString();
    return text;
}

TEST_F(RasterSymbols, OverlappingRectanglesAsOnePixelAtATime) {
    const Picture picture(Crowd());
    const Case cases[] = {
        {1, 1, 1, 18, 2485281226991120334ULL},  {1, 2, 1, 18, 16650364703155743653ULL},
        {2, 1, 1, 19, 15672343208234087229ULL}, {2, 2, 1, 19, 8226903675467405342ULL},
        {1, 1, 2, 16, 13962793639066723735ULL}, {2, 2, 2, 5, 7190047530434908886ULL},
    };
    for (const Case& c : cases) {
        const std::string text = SweepText(picture, QRect(QPoint(5, 5), QPoint(210, 145)), c, 12);
        EXPECT_EQ(NUM, c.points) << c.ld << " " << c.ll << " " << c.rs;
        EXPECT_EQ(Fingerprint(text), c.fingerprint) << c.ld << " " << c.ll << " " << c.rs << ": " << text;
    }
}

// A symbol so large that its sums pass 2^24, where single precision rounds
// them: the centre is that of the rounded sums.
TEST_F(RasterSymbols, LargeSymbolCentreFromRoundedSums) {
    QImage image = fixture::BlankImage({1300, 1300});
    fixture::DrawDisc(image, {903.3, 911.7}, 330, Qt::black);
    const Picture picture(image);
    const float expected[][2] = {{903, 911}, {903, 912}};
    for (int ll = 1; ll <= 2; ++ll) {
        test::ScriptedServices services;
        CountingHost host(picture);
        iWidth = iDepth = 1300;
        SSW2 = SSH2 = 64;
        XX0 = YY0 = XV0 = YV2 = 0;
        THETA = STHE = TTHE = QCAL = 0;
        CTHE = XFACT = YFACT = 1;
        PS = 1;
        SM = 3, SM2 = 8, XDELAY = 0, LD = 1, LL = ll, RS = 1;
        NUM = 0, MNUM = 30000, EFLAG = 0, RST3 = 0, DUMCT9 = DUMCT13 = 0;
        XARMIN = 1, YARMIN = 1298, XARMAX = 1298, YARMAX = 1;
        RasterScan(host, picture).Run();
        ASSERT_EQ(NUM, 1);
        EXPECT_EQ(XTT(1), expected[ll - 1][0]);
        EXPECT_EQ(YTT(1), expected[ll - 1][1]);
    }
}

// Small shapes of every kind about the sizes where a column's reading takes
// its usual course or the general one: spans of up to some tens of rows,
// runs beyond their ends of some tens of rows, gaps within a span, shapes
// against the area's edges, tiles that re-centre often and seldom. The
// expected figures were taken from the scan that read every column through
// its general course.
QImage Shapes() {
    QImage image = fixture::BlankImage({320, 260});
    uint32_t seed = 12345;
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    const auto box = [&](int l, int t, int r, int b) {
        for (int y = std::max(t, 0); y <= std::min(b, 259); ++y)
            for (int x = std::max(l, 0); x <= std::min(r, 319); ++x) image.setPixel(x, y, 0xFF000000u);
    };
    for (int i = 0; i < 90; ++i) {
        const int x = next(320), y = next(260);
        switch (i % 5) {
        case 0: fixture::DrawDisc(image, {x + 0.5, y + 0.5}, 1 + next(9), Qt::black); break;
        case 1: box(x, y, x + next(12), y + next(42)); break;
        case 2:  // a wedge: each column taller than the last by up to 30 rows
            for (int k = 0, slope = 1 + next(30); k < 8; ++k) box(x + k, y - k * slope / 2, x + k, y + k * slope / 2);
            break;
        case 3: {
            const int r = 4 + next(8);
            fixture::DrawDisc(image, {x + 0.5, y + 0.5}, r, Qt::black);
            fixture::DrawDisc(image, {x + 0.5, y + 0.5}, r - 2, Qt::white);
            break;
        }
        default: fixture::DrawLine(image, {x, y}, {x + next(30), y + next(50) - 25}, Qt::black, 1 + next(3)); break;
        }
    }
    return image;
}

TEST_F(RasterSymbols, SmallShapesOfEveryKindAsTheGeneralReading) {
    const Picture picture(Shapes());
    struct Sweep {
        Case c;
        int32_t tile;
    };
    const Sweep sweeps[] = {
        {{1, 1, 1, 35, 16610771951829684434ULL}, 64}, {{1, 2, 1, 33, 9691647239939019448ULL}, 64},
        {{2, 1, 1, 33, 8504937896868571821ULL}, 64},  {{2, 2, 1, 31, 15164968508418812659ULL}, 64},
        {{1, 1, 1, 35, 8978575796155946392ULL}, 12},  {{2, 2, 1, 31, 4169345382977139275ULL}, 12},
    };
    for (const auto& [c, tile] : sweeps) {
        const std::string text = SweepText(picture, QRect(QPoint(0, 0), QPoint(319, 250)), c, tile);
        EXPECT_EQ(NUM, c.points) << c.ld << " " << c.ll << " " << tile;
        EXPECT_EQ(Fingerprint(text), c.fingerprint) << c.ld << " " << c.ll << " " << tile << ": " << text;
    }
}

}  // namespace
}  // namespace pq
