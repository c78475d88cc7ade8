// The image-to-window rule and its inverse, the rounding offsets, and the
// stretched view that a redraw reuses.
#include "digitizer/engine/image_view.h"
#include "support/program_start_globals.h"

#include <QImage>

#include <limits>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using ImageView = test::ProgramStartTest;

struct View {
    int iw, ih, ssx, ssy;
    float cxf() const { return RoundingOffsetX(ssx, iw); }
    float cyf() const { return RoundingOffsetY(ssy, ih); }
};

struct MapCase {
    const char* what;
    View view;
    bool xAxis;
    bool toWindow;
    double from;
    int expected;
};

// 800 x 600 shrunk into 400 x 361; 200 x 150 enlarged into the same area.
const View kShrunk{800, 600, 400, 361};
const View kEnlarged{200, 150, 400, 361};

const MapCase kCases[] = {
    {"shrunk x 3 to window", kShrunk, true, true, 3, 2},
    {"shrunk y 3 to window", kShrunk, false, true, 3, 1},
    {"shrunk window X 0", kShrunk, true, false, 0, -1},
    {"shrunk x 799 past the area", kShrunk, true, true, 799, 400},
    {"shrunk window Y 0", kShrunk, false, false, 0, 1},
    {"shrunk window Y 361", kShrunk, false, false, 361, 601},
    {"enlarged x 1 to window", kEnlarged, true, true, 1, 2},
    {"enlarged window X 3", kEnlarged, true, false, 3, 2},
    {"enlarged last column", kEnlarged, true, false, 399, 200},
    {"enlarged y 1 to window", kEnlarged, false, true, 1, 3},
    {"enlarged window Y 2", kEnlarged, false, false, 2, 1},
    {"enlarged window Y 3", kEnlarged, false, false, 3, 1},
    {"enlarged window Y 4", kEnlarged, false, false, 4, 1},
};

TEST_F(ImageView, MapsPixelsByTheRuleOfTheView) {
    for (const MapCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const int image = c.xAxis ? c.view.iw : c.view.ih;
        const int area = c.xAxis ? c.view.ssx : c.view.ssy;
        const float offset = c.xAxis ? c.view.cxf() : c.view.cyf();
        const int got = c.toWindow ? ImageToWindow(c.from, image, area, offset) : WindowToImage(c.from, image, area, offset);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(ImageView, OffsetsFollowWhetherEachAxisIsShrunk) {
    EXPECT_FLOAT_EQ(kShrunk.cxf(), 0.49999f);
    EXPECT_FLOAT_EQ(kShrunk.cyf(), -0.49999f);
    EXPECT_FLOAT_EQ(kEnlarged.cxf(), -0.49999f);
    EXPECT_FLOAT_EQ(kEnlarged.cyf(), 0.49999f);
    // Equal sizes count as not shrunk, and map straight through both ways.
    EXPECT_FLOAT_EQ(RoundingOffsetX(400, 400), -0.49999f);
    EXPECT_FLOAT_EQ(RoundingOffsetY(361, 361), 0.49999f);
    for (int x = 0; x < 400; ++x) {
        ASSERT_EQ(ImageToWindow(x, 400, 400, RoundingOffsetX(400, 400)), x);
        ASSERT_EQ(WindowToImage(x, 400, 400, RoundingOffsetX(400, 400)), x);
    }
    // Growing the window past the image flips the sign, axis by axis.
    EXPECT_FLOAT_EQ(RoundingOffsetX(399, 400), 0.49999f);
    EXPECT_FLOAT_EQ(RoundingOffsetX(401, 400), -0.49999f);
    EXPECT_FLOAT_EQ(RoundingOffsetY(360, 361), -0.49999f);
}

TEST_F(ImageView, RoundTripsKeepTheFinerSide) {
    // Enlarged: every image pixel comes back from its window pixel.
    for (const View v : {View{200, 150, 400, 361}, View{97, 61, 1000, 700}, View{300, 300, 301, 900}}) {
        for (int x = 0; x < v.iw; ++x)
            ASSERT_EQ(WindowToImage(ImageToWindow(x, v.iw, v.ssx, v.cxf()), v.iw, v.ssx, v.cxf()), x);
        for (int y = 0; y < v.ih; ++y)
            ASSERT_EQ(WindowToImage(ImageToWindow(y, v.ih, v.ssy, v.cyf()), v.ih, v.ssy, v.cyf()), y);
    }
    // Shrunk: every window pixel comes back from its image pixel.
    for (const View v : {View{800, 600, 400, 361}, View{32000, 32000, 1262, 902}, View{1001, 999, 1000, 998}}) {
        for (int x = 0; x < v.ssx; ++x)
            ASSERT_EQ(ImageToWindow(WindowToImage(x, v.iw, v.ssx, v.cxf()), v.iw, v.ssx, v.cxf()), x);
        for (int y = 0; y < v.ssy; ++y)
            ASSERT_EQ(ImageToWindow(WindowToImage(y, v.ih, v.ssy, v.cyf()), v.ih, v.ssy, v.cyf()), y);
    }
}

TEST_F(ImageView, LengthsScaleWithoutOffsets) {
    // A 10-pixel search half-width on a 1000-pixel image drawn 400 wide.
    EXPECT_EQ(ImageLengthToWindow(10, 1000, 400), 4);
    EXPECT_EQ(ImageLengthToWindow(10, 100, 45), 5);
    EXPECT_EQ(WholePixels(17.85), 18);
    EXPECT_EQ(WholePixels(-0.5), -1);
    EXPECT_EQ(WholePixels(std::numeric_limits<double>::infinity()), 0);
}

PictureHandle Checkerboard(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x + y) % 2 ? 255 : 0));
    return std::make_shared<const Picture>(image);
}

TEST_F(ImageView, StretchEnlargesByPixelsAndShrinksByAverages) {
    const PictureHandle source = Checkerboard(4, 2);
    const QImage up = StretchPicture(*source, QSize(8, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(up.pixel(x, y) & 0xFFFFFF, source->rgb(x / 2, y / 2)) << x << "," << y;
    // Shrunk, each pixel is the average of the 3 x 3 block it covers, so a
    // one-pixel line shows as a third of its darkness.
    QImage lines(9, 6, QImage::Format_RGB32);
    lines.fill(Qt::white);
    for (int y = 0; y < 6; ++y) lines.setPixel(4, y, qRgb(0, 0, 0));
    for (int x = 0; x < 9; ++x) lines.setPixel(x, 0, qRgb(255, 0, 0));
    const QImage down = StretchPicture(Picture(lines), QSize(3, 2));
    EXPECT_EQ(down.pixel(0, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(down.pixel(1, 1) & 0xFFFFFF, 0xAAAAAAu);
    EXPECT_EQ(down.pixel(0, 0) & 0xFFFFFF, 0xFFAAAAu);
    // Shrunk one way and enlarged the other.
    const QImage mixed = StretchPicture(Picture(lines), QSize(3, 12));
    EXPECT_EQ(mixed.pixel(1, 5) & 0xFFFFFF, 0xAAAAAAu);
    EXPECT_EQ(mixed.pixel(0, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(mixed.pixel(0, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(StretchPicture(*source, QSize(0, 5)).isNull());
}

TEST_F(ImageView, RedrawReusesTheStretchedViewUntilSizeOrPictureChange) {
    StretchedView view;
    PictureHandle source = Checkerboard(3000, 2000);
    const PictureHandle first = view.view(source, QSize(400, 300));
    EXPECT_EQ(view.view(source, QSize(400, 300)), first);
    EXPECT_EQ(view.rebuilds(), 1);
    EXPECT_NE(view.view(source, QSize(401, 300)), first);
    EXPECT_EQ(view.rebuilds(), 2);
    // Another picture, even one of the same size, is drawn afresh.
    source = Checkerboard(3000, 2000);
    view.view(source, QSize(401, 300));
    EXPECT_EQ(view.rebuilds(), 3);
    EXPECT_EQ(view.view(nullptr, QSize(401, 300)), nullptr);
}

}  // namespace
}  // namespace pq
