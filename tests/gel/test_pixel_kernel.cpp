// The gel pixel kernel: grey and colour intensities, optical density, the
// background codes, the clamp, and the saturation run.
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/box_pass.h"
#include "gel/engine/pixel_kernel.h"
#include "support/fixtures.h"
#include "platform/picture/picture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pq {
namespace {

// One pixel of the given colour at (x, y) of an otherwise white picture.
float Measure(const GelKernelSettings& s, QColor colour, int x = 5, int y = 5) {
    // Reads the pixel through both paths, so each case using this helper also checks that row()
    // agrees with measure(). The comparison is exact, so the single value has to be a whole number
    // that fits a byte.
    QImage image = fixture::BlankImage({40, 40});
    image.setPixel(x, y, colour.rgb());
    const Picture picture(image);
    const GelKernel kernel(s);
    const float single = kernel.measure(picture, x, y).value;
    uint8_t fromRow = 0;
    kernel.row(picture, y, x, 1, &fromRow);
    EXPECT_EQ(single, fromRow) << "row and single pixel agree";
    return single;
}

// Fields not set here keep the struct's own defaults. In the cases below, optical 1 measures
// linearly and 2 logarithmically.
GelKernelSettings Grey(int negative = 0, int optical = 1) {
    GelKernelSettings s;
    s.negative = negative;
    s.optical = optical;
    return s;
}

GelKernelSettings Hsb(int referenceHue, int tolerance) {
    GelKernelSettings s;
    s.colourMode = 3;
    s.referenceHue = referenceHue;
    s.hueTolerance = tolerance;
    return s;
}

TEST(GelKernel, IntensityCases) {
    // With negative set, the measured value is the red channel itself, and a lsqB of 1 maps 77 to
    // 77. The two copies change that coefficient alone: 2 x 200 = 400 is held at 255, and a NaN
    // has to become a definite 0, since converting it to an integer is undefined in C++.
    GelKernelSettings calibrated = Grey(1);
    calibrated.background = CalibrationLoaded;
    calibrated.lsqB = 1;
    GelKernelSettings overflowing = calibrated;
    overflowing.lsqB = 2;
    GelKernelSettings notFinite = calibrated;
    notFinite.lsqB = std::numeric_limits<float>::quiet_NaN();
    // The region value comes off after the inversion: 255 - 200 = 55, less 25, is 30. For 240 the
    // result would be 15 - 25, which is held at 0. With correct cleared, the 55 stays as measured.
    GelKernelSettings region = Grey();
    region.background = BackgroundRegion;
    region.regionValue = 25;
    GelKernelSettings settingUp = region;
    settingUp.correct = false;
    // The divisor sets which product of saturation and brightness counts as full scale.
    // QColor(128, 0, 0) has 100 x 50, exactly the 5000 given here, and so measures 255;
    // QColor(255, 0, 0) reaches twice that and is held at 255.
    GelKernelSettings normalised = Hsb(0, 25);
    normalised.hsbDivisor = 100 * 50;  // the reference was fully saturated at half brightness
    GelKernelSettings picking = Hsb(0, 25);
    picking.pick = 1;
    // The logarithmic values fit 255 x log(255 / (255 - v)) / log(255), rounded: v = 200 gives 255
    // / 55 = 4.64 and so 71. At v = 255 that quotient would divide by zero, and the top of the
    // scale is expected. In the wrap-around cases, QColor(255, 0, 230) has hue -54, or 306, which
    // is 16 from 290, and QColor(212, 0, 255) has hue 290, which is 10 from -60. Both lie within
    // the tolerance of 25.
    const struct {
        const char* what;
        GelKernelSettings s;
        QColor colour;
        float value;
    } cases[] = {
        {"positive grey", Grey(), QColor(200, 200, 200), 55},
        {"negative grey", Grey(1), QColor(200, 200, 200), 200},
        {"grey from red alone", Grey(), QColor(10, 200, 200), 245},
        {"log 0", Grey(1, 2), QColor(0, 0, 0), 0},
        {"log 128", Grey(1, 2), QColor(128, 128, 128), 32},
        {"log 200", Grey(1, 2), QColor(200, 200, 200), 71},
        {"log 250", Grey(1, 2), QColor(250, 250, 250), 181},
        {"log 253", Grey(1, 2), QColor(253, 253, 253), 223},
        {"log 254", Grey(1, 2), QColor(254, 254, 254), 255},
        {"log 255", Grey(1, 2), QColor(255, 255, 255), 255},
        {"log of a positive image", Grey(0, 2), QColor(127, 127, 127), 32},
        {"region background", region, QColor(200, 200, 200), 30},
        {"region background above the value", region, QColor(240, 240, 240), 0},
        {"no correction while a region is set up", settingUp, QColor(200, 200, 200), 55},
        {"identity calibration", calibrated, QColor(77, 77, 77), 77},
        {"calibration past 255", overflowing, QColor(200, 200, 200), 255},
        {"non-finite calibration", notFinite, QColor(200, 200, 200), 0},
        {"HSB red on a red reference", Hsb(0, 25), QColor(255, 0, 0), 255},
        {"HSB green on a red reference", Hsb(0, 25), QColor(0, 255, 0), 0},
        {"HSB grey", Hsb(0, 25), QColor(128, 128, 128), 0},
        {"HSB black", Hsb(0, 25), QColor(0, 0, 0), 0},
        {"HSB normalised to its reference", normalised, QColor(128, 0, 0), 255},
        {"HSB brighter than the reference", normalised, QColor(255, 0, 0), 255},
        {"HSB while the reference is picked", picking, QColor(255, 0, 0), 0},
        // Hues wrap around: a magenta reference measures its purple-red bands.
        {"HSB purple reference, magenta-red band", Hsb(290, 25), QColor(255, 0, 230), 255},
        {"HSB magenta reference, purple band", Hsb(-60, 25), QColor(212, 0, 255), 255},
        {"HSB log", [] { GelKernelSettings s = Hsb(0, 25); s.optical = 2; return s; }(), QColor(255, 0, 0), 255},
    };
    for (const auto& c : cases) EXPECT_EQ(Measure(c.s, c.colour), c.value) << c.what;
}

TEST(GelKernel, SettingsFromTheGlobals) {
    // The globals as the program starts: unset codes stand for the defaults.
    GCT = 0, GNEG = 0, GBEER = 0, HSBV2 = 0, DUMCT5 = 0, GCA = 0, GBACKV1 = 0;
    const GelKernelSettings defaults = GelKernelSettings::FromGlobals();
    EXPECT_EQ(defaults.colourMode, 2);
    EXPECT_EQ(defaults.optical, 1);
    // Full saturation times full brightness, 100 x 100.
    EXPECT_EQ(defaults.hsbDivisor, 10000);
    EXPECT_TRUE(defaults.correct);
    // While this flag is set, correction stays off even though a background code and value are
    // present.
    DUMCT5 = 1;
    GCA = 2;
    GBACKV1 = 40;
    EXPECT_FALSE(GelKernelSettings::FromGlobals().correct) << "a region being set up is not corrected";
    DUMCT5 = 0;
    // With the flag cleared the background comes off again: 255 - 100 = 155, less 40, is 115.
    EXPECT_EQ(Measure(GelKernelSettings::FromGlobals(), QColor(100, 100, 100)), 115);
    // Put back to 0 so that a later reader of the globals does not inherit this background.
    GCA = 0, GBACKV1 = 0;
}

TEST(GelKernel, HueSaturationBrightnessOfThePixel) {
    QImage image = fixture::BlankImage({10, 10}, QColor(255, 0, 0));
    image.setPixel(1, 0, qRgb(255, 0, 128));
    image.setPixel(2, 0, qRgb(90, 90, 90));
    image.setPixel(3, 0, qRgb(0, 0, 0));
    image.setPixel(4, 0, qRgb(1, 1, 1));
    image.setPixel(5, 0, qRgb(2, 2, 2));
    const Picture picture(image);
    const GelKernel kernel(Hsb(0, 25));
    const GelReading red = kernel.measure(picture, 0, 0);
    // The qualified name is needed because the helper function Hsb above hides the type of the
    // same name. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(red.hsb, (pq::Hsb{0, 100, 100}));
    // The hue is 60 x (0 - 128) / 255, about -30: a red with more blue than green gets a negative
    // hue, not 330. This reading is then handed on as the previous one for the pixels without a
    // hue of their own.
    const GelReading pink = kernel.measure(picture, 1, 0, red);
    EXPECT_EQ(pink.hsb.hue, -30);
    const GelReading grey = kernel.measure(picture, 2, 0, pink);
    EXPECT_EQ(grey.hsb, (pq::Hsb{-30, 0, 35})) << "a grey keeps the previous hue";
    // Black is the exception among the greys: its hue goes to 0 although the previous reading had
    // -30.
    EXPECT_EQ(kernel.measure(picture, 3, 0, pink).hsb, (pq::Hsb{0, 0, 0}));
    // Greys too dark for a brightness of 1 are greys all the same.
    for (int x : {4, 5}) EXPECT_EQ(kernel.measure(picture, x, 0, pink).hsb.hue, -30) << "channel " << x - 3;
    EXPECT_TRUE(pink.notTrueGrey);
    EXPECT_FALSE(grey.notTrueGrey);
    // The distance takes the shorter way round the circle: -54 is the same hue as 306, 16 from
    // 290, and 300 is 60 from 0. No two hues are more than 180 apart.
    EXPECT_EQ(HueDistance(-54, 290), 16);
    EXPECT_EQ(HueDistance(300, 0), 60);
    EXPECT_EQ(HueDistance(0, 180), 180);
}

TEST(GelKernel, LogarithmicModeNotesHighDensity) {
    QImage image = fixture::BlankImage({20, 10}, QColor(100, 100, 100));
    image.setPixel(7, 3, qRgb(254, 254, 254));
    const Picture picture(image);
    const GelKernel kernel(Grey(1, 2));
    uint8_t row[20];
    // The return value of row() tells whether a pixel of high density was read. Row 2 is 100
    // throughout, row 3 holds the single 254, and the linear kernel reads that same row without
    // reporting it.
    EXPECT_FALSE(kernel.row(picture, 2, 0, 20, row));
    EXPECT_TRUE(kernel.row(picture, 3, 0, 20, row));
    EXPECT_TRUE(kernel.measure(picture, 7, 3).highDensity);
    EXPECT_FALSE(GelKernel(Grey(1, 1)).row(picture, 3, 0, 20, row));
}

// A picture whose red channel is 255 - v: a positive image measures v.
Picture KernelValues(int width, int height, const std::function<int(int, int)>& v) {
    // The function v takes the column first, then the row. Its result must lie in 0 to 255,
    // because qRgb keeps only the low eight bits of each channel.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int r = 255 - v(x, y);
            image.setPixel(x, y, qRgb(r, r, r));
        }
    return Picture(image);
}

TEST(GelKernel, PerBoxBackgrounds) {
    // Every pixel measures 100, so each expected value is 100 less the background interpolated at
    // that point.
    const Picture picture = KernelValues(30, 30, [](int, int) { return 100; });
    GelKernelSettings edges;
    edges.background = BackgroundEdges;
    edges.edgesKnown = true;
    // The background runs from 10 at the box's top row to 30 at its bottom row, 2 per row, so row
    // 5 loses 20 and measures 80.
    edges.topEdge = 10;
    edges.bottomEdge = 30;
    edges.box = {0, 0, 10, 10};
    GelKernelSettings corners = edges;
    corners.background = BackgroundCorners;
    // The order is top left, top right, bottom left, bottom right: halfway down, the left side
    // lies between 0 and 20 and the right side between 40 and 60.
    corners.corners = {0, 40, 20, 60};
    GelKernelSettings fractional = edges;
    fractional.bottomEdge = 17;
    GelKernelSettings uneven = corners;
    // At column 3, row 7 the sides are 14.7 and 55.7, each cut to a whole number first. Then 14 +
    // 0.3 x 41 + 0.5 = 26.8 is cut to 26, leaving 74. Rounding the sides to 15 and 56 would give
    // 73 instead.
    uneven.corners = {0, 41, 21, 62};
    GelKernelSettings unknown = edges;
    unknown.edgesKnown = false;
    const struct {
        const char* what;
        GelKernelSettings s;
        int x, y;
        float value;
    } cases[] = {
        {"edges at the top row", edges, 4, 0, 90},
        {"edges at the bottom row", edges, 4, 10, 70},
        {"edges halfway", edges, 4, 5, 80},
        {"edges not yet sampled", unknown, 4, 5, 100},
        {"edges with a fractional step", fractional, 4, 3, 88},  // 3 x 0.7 + 10 + 0.5 = 12.6
        {"corners with fractional steps", uneven, 3, 7, 74},    // edges 14 and 55, then 26.8
        {"corners top left", corners, 0, 0, 100},
        {"corners bottom right", corners, 10, 10, 40},
        {"corners in the middle", corners, 5, 5, 70},  // edges 10 and 50 at the row, 30 between
    };
    for (const auto& c : cases) {
        const GelKernel kernel(c.s);
        EXPECT_EQ(kernel.measure(picture, c.x, c.y).value, c.value) << c.what;
        // Box columns 0 to 10 are inclusive, which makes eleven values, and starting at column 0
        // lets c.x index the row directly.
        uint8_t row[11];
        kernel.row(picture, c.y, 0, 11, row);
        EXPECT_EQ(row[c.x], c.value) << c.what << " (row)";
    }
}

// A single point off the picture measures the colour read before it; a
// plain row measures 0 there (a box read keeps the colour, rowKeeping).
TEST(GelKernel, OutsideTheImageASinglePointMeasuresTheColourBeforeIt) {
    const Picture picture = KernelValues(10, 10, [](int, int) { return 200; });
    const GelKernel kernel(Grey());
    GelReading previous;
    // The red part is 0x12 = 18, which a positive image measures as 237. The three channels
    // differ, so the reading is also marked as not a true grey.
    previous.rgb = 0x123456;
    const GelReading outside = kernel.measure(picture, 10, 3, previous);
    EXPECT_FALSE(outside.inside);
    EXPECT_EQ(outside.value, 255 - 0x12);
    EXPECT_EQ(outside.rgb, 0x123456u);
    EXPECT_TRUE(outside.notTrueGrey);
    uint8_t row[6];
    // Columns 7 to 9 are inside and 10 to 12 are past the edge. In the next read, from -4, only
    // the last two columns, 0 and 1, are inside.
    kernel.row(picture, 3, 7, 6, row);
    EXPECT_EQ((std::vector<int>(row, row + 6)), (std::vector<int>{200, 200, 200, 0, 0, 0}));
    kernel.row(picture, 3, -4, 6, row);
    EXPECT_EQ((std::vector<int>(row, row + 6)), (std::vector<int>{0, 0, 0, 0, 200, 200}));
    for (const auto& [x0, y] : {std::pair{0, -1}, {0, 10}, {10, 3}, {40, 3}, {-6, 3}}) {
        // The buffer is filled with 9 beforehand, so zeros prove that row() wrote every element
        // even where nothing lies inside the picture.
        std::fill(std::begin(row), std::end(row), uint8_t{9});
        kernel.row(picture, y, x0, 6, row);
        EXPECT_EQ((std::vector<int>(row, row + 6)), (std::vector<int>(6, 0))) << x0 << "," << y;
    }
    // Right and bottom are inclusive, so 9 is the last column and row of a 10 x 10 image.
    EXPECT_FALSE(BoxOutsideImage({0, 0, 9, 9}, 10, 10));
    EXPECT_TRUE(BoxOutsideImage({0, 0, 10, 9}, 10, 10)) << "a box ending one pixel past the image";
    EXPECT_TRUE(BoxOutsideImage({0, 0, 9, 10}, 10, 10));
    EXPECT_TRUE(BoxOutsideImage({-1, 0, 5, 5}, 10, 10));
}

TEST(GelKernel, SaturationRun) {
    // The thresholds fit a third of the box width with a floor of 10: 45 / 3 = 15, while 12 / 3 =
    // 4 is raised to 10.
    EXPECT_EQ(SaturationRun::Threshold({0, 0, 45, 5}), 15);
    EXPECT_EQ(SaturationRun::Threshold({0, 0, 12, 5}), 10);
    SaturationRun run;
    const uint8_t low[12] = {128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128};
    // Values of 128 do not count as saturated, however often they repeat.
    EXPECT_EQ(run.feed(low, 12, 10), -1);
    EXPECT_EQ(run.repeats, 0);
    const uint8_t high[5] = {200, 200, 200, 200, 200};
    EXPECT_EQ(run.feed(high, 5, 10), -1);
    // Five equal values make four repeats, because the first has no equal before it.
    EXPECT_EQ(run.repeats, 4);
    // The result is the index of the value that reaches the threshold, or -1. The next 200 is the
    // fifth repeat, so the hit comes at index 0.
    EXPECT_EQ(run.feed(high, 5, 5), 0) << "the run goes on across calls";
}

TEST(GelKernel, SaturationRunFollowsTheZoomBoxTiles) {
    // Two rows: 200 in columns 0-3, 150 in 4-7. Tiles 4 columns wide read
    // eight 200s, then eight 150s; rows alone would never repeat more than 3.
    const Picture picture = KernelValues(10, 10, [](int x, int) { return x < 4 ? 200 : 150; });
    const GelKernel kernel(Grey());
    SaturationRun run;
    BoxPassHooks hooks;
    hooks.saturation = &run;
    hooks.saturationThreshold = 7;
    hooks.tileWidth = 5;
    hooks.tileHeight = 5;
    std::vector<int> warnings;
    hooks.saturated = [&](int threshold, int value) {
        EXPECT_EQ(threshold, 7);
        warnings.push_back(value);
    };
    BoxPass(picture, kernel, {0, 0, 7, 1}, hooks, [](int, const uint8_t*) {});
    // Eight 200s make seven repeats and give the warning. The eight 150s are above 128 and would
    // reach seven as well, but the check ends at its first hit.
    EXPECT_EQ(warnings, std::vector<int>{200});

    SaturationRun rows;
    hooks.saturation = &rows;
    // A tile wider than the box makes the check read whole rows: four 200s, four 150s, and the
    // same again, so the count never passes 3.
    hooks.tileWidth = 100;
    warnings.clear();
    BoxPass(picture, kernel, {0, 0, 7, 1}, hooks, [](int, const uint8_t*) {});
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(rows.repeats, 3);
}

// A clipped run as read, under a corner background that rises across the
// row: the corrected values step every few columns, the values as read do
// not, and the check compares those. The caller still gets the corrected ones.
TEST(GelKernel, SaturationRunComparesTheValuesAsRead) {
    const Picture picture = KernelValues(40, 4, [](int, int) { return 255; });
    GelKernelSettings corrected = Grey();
    corrected.background = BackgroundCorners;
    corrected.edgesKnown = true;
    corrected.box = {0, 0, 39, 3};
    // The background rises by 1 per column, so the corrected values fall from 255 to 216 with no
    // two neighbours equal.
    corrected.corners = {0, 39, 0, 39};
    GelKernelSettings asRead = corrected;
    asRead.correct = false;
    const GelKernel kernel(corrected), reading(asRead);
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart);
        SaturationRun run;
        BoxPassHooks hooks;
        hooks.saturation = &run;
        hooks.saturationThreshold = 13;
        // Without the second kernel the check sees the corrected values and finds no repeat. With
        // it, the check sees 255 throughout, and the fourteenth value makes the thirteenth repeat.
        if (apart) hooks.saturationKernel = &reading;
        std::vector<int> warnings;
        hooks.saturated = [&](int, int value) { warnings.push_back(value); };
        std::vector<int> first;
        BoxPass(picture, kernel, corrected.box, hooks, [&](int y, const uint8_t* values) {
            if (y == 0) first.assign(values, values + 40);
        });
        EXPECT_EQ(first[0], 255);
        EXPECT_EQ(first[39], 255 - 39);
        EXPECT_EQ(warnings, apart ? std::vector<int>{255} : std::vector<int>{});
    }
}

TEST(GelKernel, NegativeGuess) {
    // Five points on the diagonal at 1/6 .. 5/6 of 60 x 60: 10, 20, ..., 50.
    const auto guess = [](int darkPoints, int optical, int darkRed) {
        QImage image = fixture::BlankImage({60, 60});
        // Points not darkened stay white and measure 0 as a positive image. Three of the five must
        // count for the guess to be 1.
        for (int i = 1; i <= darkPoints; ++i) image.setPixel(10 * i, 10 * i, qRgb(darkRed, darkRed, darkRed));
        // If this negative setting were obeyed, a red of 0 would measure 0 and never count.
        GelKernelSettings s = Grey(1, optical);  // the guess measures as a positive image
        return GuessNegative(Picture(image), s);
    };
    EXPECT_EQ(GuessNegative(Picture(fixture::BlankImage({60, 60}, Qt::black)), Grey()), 1);
    EXPECT_EQ(GuessNegative(Picture(fixture::BlankImage({60, 60}, Qt::white)), Grey()), 0);
    EXPECT_EQ(guess(2, 1, 0), 0);
    EXPECT_EQ(guess(3, 1, 0), 1);
    EXPECT_EQ(guess(3, 1, 255 - 175), 0) << "linear counts from 176";
    EXPECT_EQ(guess(3, 1, 255 - 176), 1);
    // Logarithmic: counts from 129.
    EXPECT_EQ(guess(3, 2, 255 - 246), 1);  // log(246) = 154
    EXPECT_EQ(guess(3, 2, 255 - 230), 0);  // log(230) = 107
}

}  // namespace
}  // namespace pq

namespace pq {
namespace {

TEST(GelKernel, SaturationRunOverLongSequencesMatchesOneValueAtATime) {
    // Runs of random lengths and values around 128, fed in uneven pieces.
    std::vector<uint8_t> values;
    // A fixed seed and wrapping 32-bit arithmetic give the same sequence in every run. Bits 16 to
    // 30 are used, so next() lies in 0 to 32767.
    uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    while (values.size() < 20000) {
        // Values run from 100 to 159, on both sides of 128, so runs that count are mixed with runs
        // that do not.
        const uint8_t v = static_cast<uint8_t>(100 + next() % 60);
        values.insert(values.end(), 1 + next() % 40, v);
    }
    // Single runs are at most 40 long, so a threshold of 100 can be reached only where three or
    // more neighbouring runs draw the same value.
    for (int threshold : {10, 13, 16, 17, 30, 100}) {
        SaturationRun fast, slow;
        size_t at = 0;
        while (at < values.size()) {
            const int32_t piece = static_cast<int32_t>(std::min<size_t>(values.size() - at, 1 + next() % 300));
            const int32_t hit = fast.feed(values.data() + at, piece, threshold);
            int32_t expected = -1;
            // One value at a time, stopping at the first hit, so that both objects are compared in
            // their state at that value and not at the end of the piece.
            for (int32_t k = 0; k < piece && expected < 0; ++k)
                if (slow.feed(values.data() + at + k, 1, threshold) == 0) expected = k;
            ASSERT_EQ(hit, expected) << threshold << " at " << at;
            ASSERT_EQ(fast.repeats, slow.repeats);
            ASSERT_EQ(fast.previous, slow.previous);
            // After a hit the caller stops feeding; start a fresh run there.
            at += hit >= 0 ? static_cast<size_t>(hit) + 1 : static_cast<size_t>(piece);
            if (hit >= 0) fast = slow = SaturationRun{};
        }
    }
}

}  // namespace
}  // namespace pq
