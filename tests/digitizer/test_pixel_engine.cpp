// The data pixel test as plain functions: the colour conversion, the colour
// match by colour type, the grid filters on drawn lines, reads at the image
// edge, the stored-symbol test; and the colour sampling and thickness
// judgements that feed it.
#include "digitizer/engine/colour_sampling.h"
#include "digitizer/engine/line_thickness.h"
#include "digitizer/engine/pixel_test.h"
#include "support/fixtures.h"
#include "support/program_start_globals.h"

#include <QImage>

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using PixelEngine = test::ProgramStartTest;

// Packs the channels as 0xRRGGBB with the top byte zero. Nothing is masked, so each argument must
// lie in 0 to 255 or it spills into its neighbour.
uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// Hues run from the red sector both ways: when red is largest and blue exceeds green the hue is
// negative, not wrapped to 330 or 350. For 255, 0, 128 it is 60 * (0 - 128) / 255, about -30. The
// greys and black pin hue and saturation to 0, where the channel spread gives nothing to divide
// by.
TEST_F(PixelEngine, HueSaturationBrightness) {
    const struct {
        int r, g, b;
        Hsb hsb;
    } cases[] = {
        {255, 0, 0, {0, 100, 100}},    {0, 0, 255, {240, 100, 100}},  {255, 0, 128, {-30, 100, 100}},
        {0, 255, 0, {120, 100, 100}},  {255, 255, 255, {0, 0, 100}},  {128, 128, 128, {0, 0, 50}},
        {0, 0, 0, {0, 0, 0}},          {255, 0, 43, {-10, 100, 100}}, {212, 0, 255, {290, 100, 100}},
        {100, 50, 25, {20, 75, 39}},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHsb(c.r, c.g, c.b), c.hsb) << c.r << "," << c.g << "," << c.b;
}

// Sets the two types alone and leaves the other fields at their defaults, so each test has to fill
// in the values that its branch compares.
ColourReference Reference(int ct, int ict) {
    ColourReference ref;
    ref.colourType = ct;
    ref.imageType = ict;
    return ref;
}

// The cases sit on both sides of each limit. Line art wants the exact colour, grey accepts a
// channel difference up to and including the width, and colour wants hue, saturation and
// brightness differences below 20.
TEST_F(PixelEngine, ColourMatchByColourType) {
    ColourReference lineArt = Reference(1, 1);
    lineArt.lineColour = 0x102030;
    ColourReference grey = Reference(2, 2);
    grey.greyWidth = 10;
    grey.red = grey.green = grey.blue = 200;  // inverted: the pixel 55, 55, 55
    // The same reference now describes the background, so the verdicts turn round: a pixel within
    // the width of 10 is background, and data begins at a difference of 11.
    ColourReference notBackgroundGrey = grey;
    notBackgroundGrey.colourType = 4;
    ColourReference colour = Reference(3, 3);
    colour.hsb = {5, 100, 100};
    // On a colour image the background channels are compared as they are, not inverted, and their
    // differences are added up: 10 + 10 + 10 = 30 is still background, 31 is data.
    ColourReference notBackgroundColour = Reference(4, 3);
    notBackgroundColour.red = 100, notBackgroundColour.green = 100, notBackgroundColour.blue = 100;
    ColourReference notBackgroundLineArt = Reference(4, 1);
    notBackgroundLineArt.background = 0xFFFFFF;

    const struct {
        const char* what;
        ColourReference ref;
        uint32_t pixel;
        bool data;
    } cases[] = {
        {"line art, the colour", lineArt, 0x102030, true},
        {"line art, another colour", lineArt, 0x102031, false},
        {"grey, a channel exactly the width off", grey, Rgb(45, 55, 65), true},
        {"grey, one beyond the width", grey, Rgb(44, 55, 55), false},
        {"all but background, grey, largest difference exactly the width", notBackgroundGrey, Rgb(45, 55, 55), false},
        {"all but background, grey, beyond the width", notBackgroundGrey, Rgb(44, 55, 55), true},
        {"colour, hue 15 apart across red", colour, Rgb(255, 0, 43), true},  // hue -10
        {"colour, hue 290 against -50 is 340 apart", [] {
             // The plain difference is 290 + 50 = 340. The shorter way round the circle would be
             // 20, which is no match either, since the limit itself is excluded.
             ColourReference r = Reference(3, 3);
             r.hsb = {-50, 100, 100};
             return r;
         }(), Rgb(212, 0, 255), false},
        {"colour, brightness exactly 20 apart", [] {
             // Hue and saturation equal those of pure red, so brightness alone decides: 100 - 80 =
             // 20 reaches the limit and fails.
             ColourReference r = Reference(3, 3);
             r.hsb = {0, 100, 80};
             return r;
         }(), Rgb(255, 0, 0), false},
        {"colour, saturation 19 apart", [] {
             // The counterpart just inside the limit: 100 - 81 = 19 in saturation still matches.
             ColourReference r = Reference(3, 3);
             r.hsb = {0, 81, 100};
             return r;
         }(), Rgb(255, 0, 0), true},
        {"all but background, colour, sum 30", notBackgroundColour, Rgb(110, 110, 110), false},
        {"all but background, colour, sum 31", notBackgroundColour, Rgb(110, 110, 111), true},
        {"all but background, line art, the background", notBackgroundLineArt, 0xFFFFFF, false},
        {"all but background, line art, anything else", notBackgroundLineArt, 0xFFFFFE, true},
        {"all but background on a few-colour image", Reference(4, 0), 0x123456, false},
        {"an unknown colour type", Reference(5, 3), 0x123456, false},
    };
    for (const auto& c : cases) {
        // A new reading for each case, so no values from an earlier colour can carry over.
        PixelReading reading;
        EXPECT_EQ(ColourMatch(c.pixel, c.ref, reading), c.data) << c.what;
        // The matcher is built from the reference and gives only the verdict, without a reading.
        // It has to agree with the full match in every branch, including the unknown types.
        EXPECT_EQ(ColourMatcher(c.ref)(c.pixel), c.data) << c.what;
    }
}

TEST_F(PixelEngine, ColourHueDifferenceOfExactlyTwentyIsNoMatch) {
    ColourReference ref = Reference(3, 3);
    const Hsb pixel = ToHsb(255, 85, 0);  // hue 20
    // The two checks below only mean something if this pixel has hue 20 exactly: 60 * 85 / 255.
    ASSERT_EQ(pixel.hue, 20);
    // Saturation and brightness are copied from the pixel, so the hue difference alone decides: 20
    // against 0 fails, 19 against 1 matches.
    ref.hsb = {0, pixel.saturation, pixel.brightness};
    PixelReading reading;
    EXPECT_FALSE(ColourMatch(Rgb(255, 85, 0), ref, reading));
    ref.hsb.hue = 1;
    EXPECT_TRUE(ColourMatch(Rgb(255, 85, 0), ref, reading));
}

// Channels are left inverted, as 255 minus the pixel: 55 gives 200 and 65 gives 190. The verdict
// is not looked at here, only what the call leaves in the reading.
TEST_F(PixelEngine, GreyBranchLeavesInvertedChannelsAndIntensity) {
    ColourReference grey = Reference(2, 2);
    PixelReading reading;
    ColourMatch(Rgb(55, 60, 65), grey, reading);
    EXPECT_TRUE(reading.hasGrey);
    EXPECT_FALSE(reading.hasHsb);
    EXPECT_EQ(reading.red, 200);
    EXPECT_EQ(reading.blue, 190);
    // The intensity is the inverted red channel; the mean of the three inverted channels would be
    // 195.
    EXPECT_EQ(reading.grey, 200.0f);
}

// The fast verdicts, one by one and row by row, agree with the full match
// for every colour (every 16th row for the comparisons without hue).
TEST_F(PixelEngine, FastVerdictsAgreeWithTheFullMatchOnEveryColour) {
    // 4096 * 4096 is 2 to the power 24, one pixel for each 24-bit colour.
    QImage image(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < 4096; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        // The position encodes the colour, so the loops below can recompute it from x and y
        // without reading the image. The top byte makes the pixel opaque.
        for (int x = 0; x < 4096; ++x) line[x] = 0xFF000000u | uint32_t(y * 4096 + x);
    }
    const Picture everyColour(image);
    std::vector<ColourReference> references(7, Reference(3, 3));
    references[0].hsb = {0, 100, 100};
    references[1].hsb = {200, 40, 60};
    references[2].hsb = {0, 0, 50};
    references[3].hsb = {-40, 10, 95};
    references[4] = Reference(2, 2);
    references[4].greyWidth = 30, references[4].red = 100, references[4].green = 120, references[4].blue = 140;
    references[5] = references[4];
    references[5].colourType = 4;
    references[6] = Reference(4, 3);
    references[6].red = 10, references[6].green = 200, references[6].blue = 90;
    std::vector<uint8_t> verdicts(4096);
    for (const ColourReference& ref : references) {
        DataPixelSettings settings;
        settings.reference = ref;
        DataPixelTest test(everyColour, settings);
        const ColourMatcher matcher(ref);
        // Row 16k begins at colour k * 65536, so the stepped rows take in each red and blue value
        // with greens 0 to 15. The hue comparison walks through all the rows.
        const int step = ref.colourType == 3 ? 1 : 16;
        int mismatches = 0;
        PixelReading reading;
        for (int y = 0; y < 4096; y += step) {
            // The verdicts go into the buffer and the return value is the number of matches in the
            // row.
            int32_t count = test.row(y, 0, 4096, verdicts.data());
            for (int x = 0; x < 4096; ++x) {
                const auto rgb = uint32_t(y * 4096 + x);
                const bool full = ColourMatch(rgb, ref, reading);
                mismatches += (verdicts[size_t(x)] != full) + (matcher(rgb) != full);
                // Counts the returned total down by the full match's verdicts; anything other than
                // zero after the row means the total was wrong.
                count -= full;
            }
            mismatches += count != 0;
        }
        // Mismatches are summed and checked once for each reference, because an expectation for
        // each of millions of pixels would be slow and could flood the output.
        EXPECT_EQ(mismatches, 0) << "type " << ref.colourType << ", hue " << ref.hsb.hue;
    }
}

// A row may start left of the picture, run past its right edge or lie wholly above or below it.
// Pixels out there take the colour read before them, so the row version must carry that colour
// along just as single reads from left to right do.
TEST_F(PixelEngine, RowVerdictsAtTheEdgesAreThoseOfSinglePixels) {
    QImage image = fixture::BlankImage({40, 3});
    for (int x = 0; x < 40; x += 3) image.setPixel(x, 1, qRgb(100, 100, 100));
    const Picture picture(image);
    DataPixelSettings settings;
    settings.gridFilter = 2;
    settings.threshold = 150;
    for (const auto& [y, x0, x1] : {std::tuple{1, -5, 45}, {1, 3, 17}, {-1, -2, 10}, {3, 0, 40}, {1, 39, 60}}) {
        DataPixelTest rows(picture, settings), single(picture, settings);
        // The end of the range is exclusive: from -5 to 45 there are 50 verdicts, and the one for
        // x is at index x - x0.
        std::vector<uint8_t> verdicts(size_t(x1 - x0));
        // Both tests read the same pixel first, so they enter the range with the same previous
        // colour; without this the verdicts for x below 0 would have no defined picture colour to
        // compare.
        rows(0, 1);  // the colour read before: grey
        single(0, 1);
        const int32_t count = rows.row(y, x0, x1, verdicts.data());
        int32_t expected = 0;
        for (int x = x0; x < x1; ++x) {
            const bool v = single(x, y);
            expected += v;
            EXPECT_EQ(verdicts[size_t(x - x0)], v) << y << ": " << x;
        }
        EXPECT_EQ(count, expected);
        // The state left behind must agree too, since a later read outside the picture would reuse
        // it.
        EXPECT_EQ(rows.last(), single.last());
    }
}

// ---- The whole test on pictures ----

struct Drawn {
    const char* what;
    QPoint from, to;
    int thickness;
};

QImage LineImage(const Drawn& d) {
    QImage image = fixture::BlankImage({200, 200});
    fixture::DrawLine(image, d.from, d.to, Qt::black, d.thickness);
    return image;
}

// Matches pure black exactly and lets the filters act. Range and probe length stay at their
// defaults, so a test that depends on them sets them itself.
DataPixelSettings BlackLine(int gridFilter) {
    DataPixelSettings s;
    s.reference = Reference(1, 1);
    s.reference.lineColour = 0;
    s.gridFilter = gridFilter;
    s.filtersApply = true;
    return s;
}

// The tested point 100, 100 lies on each of the lines, so the colour match succeeds throughout and
// the grid filter alone decides.
TEST_F(PixelEngine, GridFiltersOnLines) {
    const Drawn horizontal{"horizontal line", {0, 100}, {199, 100}, 1};
    const Drawn vertical{"vertical line", {100, 0}, {100, 199}, 1};
    const Drawn diagonal{"45-degree line", {0, 0}, {199, 199}, 1};
    const Drawn thick{"horizontal line 7 thick", {0, 97}, {199, 97}, 7};
    // Reaches only 5 pixels to either side of x = 100, far short of the range of 50, so it counts
    // as data although it is as thick as the long line.
    const Drawn shortThick{"short bar 7 thick", {95, 97}, {105, 97}, 7};
    const struct {
        Drawn line;
        int gridFilter;
        // With length 0 the thickness filter rejects nothing: the 1-pixel line passes with 0 and
        // is grid with 2.
        int thicknessProbe;  // GW3
        bool data;
    } cases[] = {
        // Horizontal/vertical filter, range 50: long straight lines are grid.
        {horizontal, 4, 0, false},
        {vertical, 4, 0, false},
        {diagonal, 4, 0, true},
        {thick, 4, 0, false},
        {shortThick, 4, 0, true},
        // Thickness filter: a line thinner than the probe length is grid.
        {horizontal, 3, 2, false},
        {thick, 3, 2, true},
        {diagonal, 3, 2, true},
        {thick, 3, 4, false},
        {horizontal, 3, 0, true},
    };
    for (const auto& c : cases) {
        const Picture picture(LineImage(c.line));
        DataPixelSettings settings = BlackLine(c.gridFilter);
        settings.range = 50;
        settings.probeLength = c.thicknessProbe;
        DataPixelTest test(picture, settings);
        EXPECT_EQ(test(100, 100), c.data) << c.line.what << ", filter " << c.gridFilter << ", probe " << c.thicknessProbe;
    }
}

// The line is one that the filters reject when they apply; with filtersApply off, its colour is
// enough.
TEST_F(PixelEngine, FiltersActAsTheColourMatchWhereTheyDoNotApply) {
    const Picture picture(LineImage({"", {0, 100}, {199, 100}, 1}));
    for (int filter : {3, 4}) {
        DataPixelSettings settings = BlackLine(filter);
        settings.range = 50;
        settings.probeLength = 5;
        settings.filtersApply = false;
        EXPECT_TRUE(DataPixelTest(picture, settings)(100, 100));
    }
    EXPECT_FALSE(GridFilterApplies(3, 12));
    EXPECT_FALSE(GridFilterApplies(1, 10));
    EXPECT_TRUE(GridFilterApplies(2, 12));
}

// The same bar passes with range 50. A range of 0 does not switch this filter off, unlike a probe
// length of 0 in the thickness filter.
TEST_F(PixelEngine, HorizontalVerticalFilterWithNoRangePassesNothing) {
    const Picture picture(LineImage({"", {95, 97}, {105, 97}, 7}));
    DataPixelSettings settings = BlackLine(4);
    settings.range = 0;
    EXPECT_FALSE(DataPixelTest(picture, settings)(100, 100));
}

TEST_F(PixelEngine, HorizontalVerticalFilterScratch) {
    // Range 14: step 2, seven distances a side; every probe matches.
    FilterScratch scratch;
    int probes = 0, homes = 0;
    const bool passes = HorizontalVerticalFilter(
        14, [&](int, int) { return ++probes, true; }, [&] { ++homes; }, scratch);
    EXPECT_FALSE(passes);
    // Seven distances on two sides, along two axes: 7 * 2 * 2 = 28.
    EXPECT_EQ(probes, 28);
    EXPECT_EQ(homes, 2);
    EXPECT_EQ(scratch.step, 2);
    EXPECT_EQ(scratch.count, 112);
    EXPECT_EQ(scratch.total, 112.0f);
    EXPECT_EQ(scratch.passes, 0.0f);
}

// Intensity is the inverted red channel, 255 - 155 = 100. A threshold equal to it passes, one
// higher does not.
TEST_F(PixelEngine, IntensityFilterTakesTheThresholdItself) {
    const Picture picture(fixture::BlankImage({20, 20}, QColor(155, 0, 0)));  // intensity 100
    DataPixelSettings settings;
    settings.gridFilter = 2;
    settings.threshold = 100;
    EXPECT_TRUE(DataPixelTest(picture, settings)(5, 5));
    settings.threshold = 101;
    EXPECT_FALSE(DataPixelTest(picture, settings)(5, 5));
}

TEST_F(PixelEngine, PointsOutsideThePictureReuseThePreviousRead) {
    QImage image = fixture::BlankImage({20, 20});
    image.setPixel(19, 19, 0xFF000000);
    const Picture picture(image);
    DataPixelTest test(picture, BlackLine(1));
    EXPECT_TRUE(test(19, 19));
    // The black pixel read just before stays in force for negative, just outside and far outside
    // positions alike, so the order of these calls matters.
    for (QPoint p : {QPoint(20, 19), QPoint(19, 20), QPoint(-1, 0), QPoint(0, -1), QPoint(100000, 3)})
        EXPECT_TRUE(test(p.x(), p.y())) << p.x() << "," << p.y();
    // A read inside the picture replaces the kept colour, so black no longer counts.
    EXPECT_FALSE(test(0, 0));

    // A marker value: the refused reads below must leave it untouched.
    int32_t rgb = 7;
    // Both the size passed in and the picture's own size limit a read, and the limits are
    // exclusive: x = 19 needs a width of at least 20.
    EXPECT_FALSE(ReadPixel(&picture, 19, 19, 19, 20, rgb));  // beyond the width the window knows
    EXPECT_FALSE(ReadPixel(&picture, 19, 19, 40, 19, rgb));
    EXPECT_FALSE(ReadPixel(&picture, 20, 0, 40, 40, rgb));   // beyond the picture itself
    EXPECT_FALSE(ReadPixel(nullptr, 0, 0, 40, 40, rgb));
    EXPECT_EQ(rgb, 7);
    EXPECT_TRUE(ReadPixel(&picture, 19, 19, 20, 20, rgb));
    // The stored pixel is 0xFF000000; the opaque top byte is dropped from the result.
    EXPECT_EQ(rgb, 0);
}

// Symbols are stored from index 1, and the third argument tells how many count: with 0 the filled
// entry is ignored. The box edges belong to the symbol, so 20, 40 is inside and 21, 40 outside.
TEST_F(PixelEngine, StoredSymbols) {
    Array<int32_t> left(3), right(3), top(3), bottom(3);
    left(1) = 10, right(1) = 20, top(1) = 30, bottom(1) = 40;
    EXPECT_TRUE(OutsideSymbols(15, 35, 0, left, right, top, bottom));
    EXPECT_FALSE(OutsideSymbols(15, 35, 1, left, right, top, bottom));
    EXPECT_FALSE(OutsideSymbols(20, 40, 1, left, right, top, bottom));
    EXPECT_TRUE(OutsideSymbols(21, 40, 1, left, right, top, bottom));
}

// ---- Colour sampling ----

TEST_F(PixelEngine, SamplingTheReferenceColour) {
    // The colour type decides where a sample goes: type 1 sets the line colour and type 4 the
    // background. Only the former reports a white line, since a white background is ordinary.
    const ColourSample whiteLineArt = SampleColour(0xFFFFFF, 1, 1, 0xFFFFFF);
    EXPECT_TRUE(whiteLineArt.setsLineColour);
    EXPECT_TRUE(whiteLineArt.whiteLine);
    EXPECT_TRUE(SampleColour(0xFFFFFF, 4, 1, 0xFFFFFF).setsBackground);
    EXPECT_FALSE(SampleColour(0xFFFFFF, 4, 1, 0xFFFFFF).whiteLine);

    const ColourSample whiteGrey = SampleColour(0xFFFFFF, 2, 2, 0xFFFFFF);
    EXPECT_EQ(whiteGrey.grey, 0.0f);
    EXPECT_TRUE(whiteGrey.whiteLine);
    EXPECT_FALSE(SampleColour(0xFFFFFF, 4, 2, 0xFFFFFF).whiteLine);
    // The flag depends on the spread of the channels: 200 - 189 = 11 raises it, while 55, 55, 65
    // with a spread of 10 does not.
    const ColourSample tinted = SampleColour(int32_t(Rgb(55, 55, 66)), 2, 2, 0xFFFFFF);  // inverted 200, 200, 189
    EXPECT_TRUE(tinted.possiblyNotGrey);
    EXPECT_EQ(tinted.blue, 189);
    EXPECT_FALSE(SampleColour(int32_t(Rgb(55, 55, 65)), 2, 2, 0xFFFFFF).possiblyNotGrey);

    const ColourSample red = SampleColour(0xFF0000, 3, 3, 0xFFFFFF);
    EXPECT_EQ(red.hsb, (Hsb{0, 100, 100}));
    EXPECT_FALSE(red.whiteLine);
    EXPECT_TRUE(SampleColour(0xFFFFFF, 3, 3, 0xFFFFFF).whiteLine);
    const ColourSample fewColours = SampleColour(0x123456, 4, 0, 0xFFFFFF);
    EXPECT_FALSE(fewColours.hasGrey || fewColours.hasHsb || fewColours.setsBackground);
    // Even when no branch applies, the raw channels are filled in, and here they are not inverted.
    EXPECT_EQ(fewColours.red, 0x12);
}

// The order of the checks shows in the cases: 0 and 0 report equal intensities before the zero
// grid line is considered, and 120 against 110 reports the ratio although the difference is small
// too. At 100 against 80 the ratio of 1.25 is accepted and the difference of 20 gives the message.
TEST_F(PixelEngine, GridIntensityMessages) {
    const QString cr(QChar(13));
    const struct {
        int data, grid;
        QString message;
    } cases[] = {
        {120, 110,
         "The Intensity Ratio Between the Data Line and the Grid Line is 1.0909091." + cr + cr +
             "This Intensity Ratio May Not be Sufficient for the Intensity Grid Filter to Work Properly..."},
        {100, 80,
         "The Intensity Difference Between the Data Line and the Grid Line is 20." + cr + cr +
             "This Intensity Difference May Not be Sufficient for the Intensity Grid Filter to Work Properly..."},
        {200, 100, ""},
        {0, 0, "The Data Line and Grid Line Have the Same Intensity." + cr + "The Intensity Grid Filter Will Not Work Properly..."},
        {80, 100,
         "The Data Line Intensity is Less than the Grid Line Intensity." + cr +
             "The Intensity Grid Filter Will Not Work Properly..."},
        {50, 0, "The Grid Line Intensity Cannot be Zero." + cr + "The Intensity Grid Filter Will Not Work Properly..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridIntensityMessage(c.data, c.grid).toStdString(), c.message.toStdString()) << c.data << "/" << c.grid;
}

TEST_F(PixelEngine, Swatches) {
    // With the intensity filter the swatch is split between the data and grid intensities,
    // inverted back to screen greys: 255 - 200 = 55 is 0x37 and 255 - 100 = 155 is 0x9B. The three
    // channel arguments have no part in it.
    const Swatches split = SwatchColours(2, 2, 2, 0, 0, 0, 200, 100);
    EXPECT_TRUE(split.split);
    EXPECT_EQ(split.main, 0x373737);
    EXPECT_EQ(split.half, 0x9B9B9B);
    EXPECT_EQ(SwatchColours(2, 2, 1, 200, 190, 180, 0, 0).main, int32_t(Rgb(55, 65, 75)));
    // Background channels on a colour image go into the swatch as they are, whereas the grey
    // reference above is inverted back.
    const Swatches back = SwatchColours(4, 3, 1, 1, 2, 3, 0, 0);
    EXPECT_TRUE(back.background);
    EXPECT_EQ(back.main, 0x010203);
    EXPECT_FALSE(SwatchColours(4, 0, 1, 1, 2, 3, 0, 0).paint);
}

// ---- Line thickness ----

TEST_F(PixelEngine, HalfThicknessAndJudgements) {
    // Half the thickness is rounded up, so a 1-pixel line still gives 1 and 5 gives 3.
    const int half[] = {0, 1, 1, 2, 2, 3};
    for (int t = 0; t <= 5; ++t) EXPECT_EQ(HalfThickness(t), half[t]) << t;

    const QString cr(QChar(13));
    // A ratio of 3 / 2 = 1.5 is accepted silently, while 4 / 3 below draws a warning without being
    // refused. Refusal is for a data line no thicker than the grid line.
    EXPECT_TRUE(JudgeThicknesses(3, 2).message.isEmpty());
    const ThicknessJudgement low = JudgeThicknesses(4, 3);
    EXPECT_FALSE(low.refused);
    EXPECT_EQ(low.message.toStdString(), ("The Thickness Ratio Between the Data Line and the Grid Line is 1.3333334." + cr + cr +
                               "This Thickness Ratio May Not be Sufficient for the Thickness Grid Filter to Work "
                               "Properly...").toStdString());
    const ThicknessJudgement same = JudgeThicknesses(2, 2);
    EXPECT_TRUE(same.refused);
    EXPECT_EQ(same.message, "The Data Line and Grid Line Have the Same Thickness." + cr +
                                "The Thickness Grid Filter Will Not Work Properly...");
    EXPECT_TRUE(JudgeThicknesses(1, 2).refused);
    // A grid thickness of 0 gives no message, so no ratio is reported for it.
    EXPECT_TRUE(JudgeThicknesses(3, 0).message.isEmpty());
}

}  // namespace
}  // namespace pq
