// The zoom box's edge test, tile moves, progress percentages and readout.
#include "common/globals.h"
#include "gel/engine/zoom_box.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(GelZoomBox, NearTheImageEdge) {
    const ZoomBox zoom;  // 138 x 138, half 69
    EXPECT_TRUE(NearImageEdge(zoom, 0, 300, 1000, 800));
    EXPECT_FALSE(NearImageEdge(zoom, 1000 - 69, 300, 1000, 800));
    EXPECT_TRUE(NearImageEdge(zoom, 1000 - 68, 300, 1000, 800));
    EXPECT_TRUE(NearImageEdge(zoom, 50, 40, 100, 80)) << "an image smaller than the box";
}

TEST(GelZoomBox, TileFollowsTheMeasuringPoint) {
    const ZoomBox zoom;
    ScanTile tile{100, 200, 68, 5};
    EXPECT_TRUE(FollowMeasuringPoint(tile, zoom));
    EXPECT_EQ(tile.xa, 168);
    EXPECT_EQ(tile.txa, 0);
    EXPECT_EQ(tile.ya, 200);
    EXPECT_EQ(tile.tya, 5);
    ScanTile inside{100, 200, 67, -67};
    EXPECT_FALSE(FollowMeasuringPoint(inside, zoom));
    ScanTile up{100, 200, 0, -68};
    EXPECT_TRUE(FollowMeasuringPoint(up, zoom));
    EXPECT_EQ(up.ya, 132);
}

TEST(GelZoomBox, Percentages) {
    const ZoomBox zoom;
    // Of the tiles paged, 137 columns and rows each: 691 x 139 pixels take
    // 6 x 2 tiles, 275 x 101 take 3 x 1, 138 x 138 take 2 x 2, 137 x 137 one.
    const struct {
        int tile, width, height, percent;
    } cases[] = {{1, 690, 138, 4}, {12, 690, 138, 96}, {1, 274, 100, 17}, {3, 274, 100, 83},
                 {4, 137, 137, 88}, {1, 136, 136, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(PreparedPercent(c.tile, c.width, c.height, zoom), c.percent) << c.tile << " of " << c.width;
    // A box 100 rows high: rows T+1, T+2 give 0, T+3 gives 5, T+98 gives 100.
    EXPECT_EQ(CompletePercent(1 / 100.0), 0);
    EXPECT_EQ(CompletePercent(2 / 100.0), 0);
    EXPECT_EQ(CompletePercent(3 / 100.0), 5);
    EXPECT_EQ(CompletePercent(8 / 100.0), 10);
    EXPECT_EQ(CompletePercent(98 / 100.0), 100);
}

TEST(GelZoomBox, ReadoutCaption) {
    EXPECT_EQ(ReadoutCaption(120, 45, 37, 1, 2), "X:120  Y:45  Grayscale Pixel Intensity: 37");
    EXPECT_EQ(ReadoutCaption(1, 2, 3, 2, 3), "X:1  Y:2  Adj. HSB Color Pixel Intensity: 3");
    EXPECT_EQ(ReadoutCaption(1, 2, 3, 2, 2), "X:1  Y:2  Adj. Grayscale Pixel Intensity: 3");
    EXPECT_EQ(ReadoutCaption(1, 2, 3, 1, 3), "X:1  Y:2  HSB Color Pixel Intensity: 3");
    EXPECT_EQ(ReadoutCaption(1, 2, 3, 1, 4), std::nullopt);
    NUMFOR = 1;
    EXPECT_EQ(ReadoutCaption(1, 2, 2.5f, 1, 2), "X:1  Y:2  Grayscale Pixel Intensity: 2,5");
    NUMFOR = 0;
}

}  // namespace
}  // namespace pq
