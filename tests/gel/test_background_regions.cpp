// Background regions, edge and corner samples, the corner caution and the
// intensity calibration fit.
#include "gel/engine/background_regions.h"
#include "platform/picture/picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pq {
namespace {

// Draws each pixel as grey 255 - v, so that a kernel with default settings measures v again.
Picture RegionValues(int width, int height, const std::function<int(int, int)>& v) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = 255 - v(x, y);
            image.setPixel(x, y, qRgb(r, r, r));
        }
    return Picture(image);
}

TEST(GelBackground, RegionAverageReadsInsideTheDrawnEdges) {
    // Further down the picture the formula passes 255, where qRgb keeps only the low eight bits;
    // the boxes below stay within rows 0 to 4, far from that.
    const Picture picture = RegionValues(40, 40, [](int x, int y) { return x + 10 * y; });
    const GelKernel kernel(GelKernelSettings{});
    // One pixel wide: column 6 only; two rows high: rows 4 and 3, the
    // bottom one first.
    std::vector<int> rows;
    const auto rowRead = [&rows](int y) {
        rows.push_back(y);
        return true;
    };
    // The left edge column is left out and the right one included, while for rows the top edge is
    // included and the bottom one left out: {5, 3, 6, 5} reads column 6 of rows 3 and 4.
    EXPECT_EQ(RegionAverage(picture, kernel, {5, 3, 6, 5}, rowRead), (6 + 30 + 6 + 40) / 2.0);
    EXPECT_EQ(rows, (std::vector<int>{4, 3}));
    // Columns 1 to 3 of row 0 hold 1, 2 and 3, which average 2.
    EXPECT_EQ(RegionAverage(picture, kernel, {0, 0, 3, 1}), 2.0);
    // A box without width holds no pixel, so there is nothing to divide by and no average is
    // returned.
    EXPECT_EQ(RegionAverage(picture, kernel, {0, 0, 0, 1}), std::nullopt);
    // Stopped after its first row: no average.
    EXPECT_EQ(RegionAverage(picture, kernel, {5, 3, 6, 5}, [](int) { return false; }), std::nullopt);
}

TEST(GelBackground, EdgesAndCorners) {
    // Only the two edge rows carry a ramp; the 99 elsewhere would show up at once if a
    // neighbouring row were read.
    const Picture picture = RegionValues(40, 40, [](int x, int y) { return y == 5 ? x : y == 15 ? 2 * x : 99; });
    GelKernelSettings s;
    s.background = BackgroundEdges;
    s.edgesKnown = true;  // the samples are taken without the box's own correction
    s.topEdge = s.bottomEdge = 50;
    const EdgeBackground edges = SampleBoxEdges(picture, s, {10, 5, 20, 15});
    EXPECT_EQ(edges.top, 15);     // 10..19 average 14.5, rounded
    EXPECT_EQ(edges.bottom, 29);  // 20..38
    s.background = BackgroundCorners;
    // Corners are read at the exact box coordinates, column 20 included, unlike the edge averages:
    // row 5 gives 10 and 20, row 15 gives the doubled 20 and 40.
    EXPECT_EQ(SampleBoxCorners(picture, s, {10, 5, 20, 15}), (std::array<float, 4>{10, 20, 20, 40}));
}

TEST(GelBackground, OnlyInteractiveSetUpsEndTheStage) {
    const struct {
        int code;
        bool ends;
    } cases[] = {{2, true}, {3, false}, {4, false}, {5, true}, {6, true}, {7, false}, {1, false}};
    for (const auto& c : cases) EXPECT_EQ(BackgroundSetupEndsStage(c.code), c.ends) << c.code;
}

TEST(GelBackground, CornerCaution) {
    const Picture picture = RegionValues(40, 40, [](int x, int y) { return x == 0 && y == 0 ? 12 : 2; });
    const GelKernel kernel(GelKernelSettings{});
    EXPECT_FALSE(BoxesDifferInSize({{0, 0, 5, 5}, {10, 0, 15, 5}}));
    EXPECT_TRUE(BoxesDifferInSize({{0, 0, 5, 5}, {10, 0, 16, 5}}));
    // A single box has no second one to match, and it counts as differing.
    EXPECT_TRUE(BoxesDifferInSize({{0, 0, 5, 5}}));
    // Two boxes have eight corners: one of 12 and seven of 2 make 26, and 26 / 8 = 3.25 is rounded
    // to 3.
    EXPECT_EQ(CornerAverage(picture, kernel, {{0, 0, 5, 5}, {10, 0, 16, 5}}), 3);  // 26 / 8
    EXPECT_EQ(CornerAverage(picture, kernel, {{10, 0, 16, 5}}), 2);
}

TEST(GelCalibration, Fits) {
    const CalibrationFit background = FitCalibration({51, 255}, {0, 255});
    ASSERT_TRUE(background.ok);
    EXPECT_EQ(background.order, 1);
    // The line runs through (51, 0) and (255, 255): slope 255 / 204 = 1.25, intercept -1.25 * 51 =
    // -63.75.
    EXPECT_FLOAT_EQ(background.b, 1.25f);
    EXPECT_FLOAT_EQ(background.a, -63.75f);
    EXPECT_EQ(background.c, 0);

    const CalibrationFit quadratic = FitCalibration({0, 100, 200}, {0, 50, 200});
    ASSERT_TRUE(quadratic.ok);
    EXPECT_EQ(quadratic.order, 2);
    // The three points lie on y = 0.005 x², so the fitted curve must pass through each of them,
    // apart from rounding.
    for (float x : {0.0f, 100.0f, 200.0f})
        EXPECT_NEAR(quadratic.a + quadratic.b * x + quadratic.c * x * x, 0.005 * x * x, 0.01) << x;

    const CalibrationFit twoRegions = FitCalibration({0, 200}, {0, 100});
    // Two points determine only a straight line, so the order drops to 1 and the slope is 100 /
    // 200.
    EXPECT_EQ(twoRegions.order, 1);
    EXPECT_FLOAT_EQ(twoRegions.b, 0.5f);
}

TEST(GelCalibration, FitsThatHaveNoSolution) {
    // Three regions at two averages: a straight line through them.
    const CalibrationFit line = FitCalibration({50, 50, 150}, {0, 20, 110});
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(line.order, 1);
    // The two regions at 50 count with their mean, 10. From (50, 10) to (150, 110) the slope is 1,
    // and the intercept is 10 - 50 = -40.
    EXPECT_FLOAT_EQ(line.b, 1.0f);
    EXPECT_FLOAT_EQ(line.a, -40.0f);
    // All averages equal, or a background of 255 against (255, 255): refused.
    EXPECT_FALSE(FitCalibration({80, 80, 80}, {0, 100, 200}).ok);
    EXPECT_FALSE(FitCalibration({255, 255}, {0, 255}).ok);
    // Empty lists must come back as a refused fit too, since there is no point to average.
    EXPECT_FALSE(FitCalibration({}, {}).ok);
    // The code selects text, icon and title together, so the two refusals are compared in all
    // three.
    const SetupMessage background = CalibrationRefusal(5);
    EXPECT_EQ(background.text, "Background Error... Background Calibration Cancelled");
    EXPECT_EQ(background.icon, 16);
    EXPECT_EQ(background.title, "Background Calibration");
    const SetupMessage overall = CalibrationRefusal(6);
    EXPECT_EQ(overall.text, "There Must be at Least 2 Pixel Calibration Regions Defined...");
    EXPECT_EQ(overall.icon, 48);
    EXPECT_EQ(overall.title, "Pixel Calibration");
}

}  // namespace
}  // namespace pq
