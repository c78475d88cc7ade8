// The vector verdicts of runs of pixels, as bytes and as bits, against the
// one-pixel colour match: on every colour, and on random rows of random
// lengths at random offsets (so that every ragged end is met) for many
// references, odd ones included.
#include "digitizer/engine/pixel_test.h"
#include "digitizer/engine/run_verdicts.h"
#include "platform/picture/picture.h"
#include "support/program_start_globals.h"

#include <QImage>

#include <cstdlib>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <hwy/targets.h>

namespace pq {
namespace {

ColourReference VerdictReference(int ct, int ict) {
    ColourReference ref;
    ref.colourType = ct;
    ref.imageType = ict;
    return ref;
}

bool FullMatch(uint32_t rgb, const ColourReference& ref) {
    PixelReading reading;
    return ColourMatch(rgb, ref, reading);
}

// The references compared: each branch, with settings inside and far outside
// their usual ranges.
std::vector<ColourReference> References() {
    std::vector<ColourReference> refs;
    for (const int32_t colour : {0, 0xFFFFFF, 0x123456, -1, 0x1000000}) {
        ColourReference line = VerdictReference(1, 1);
        line.lineColour = colour;
        refs.push_back(line);
        ColourReference other = VerdictReference(4, 1);
        other.background = colour;
        refs.push_back(other);
    }
    const int32_t greys[][4] = {{100, 120, 140, 30}, {0, 255, 128, 0}, {300, -40, 20, 60}, {10, 10, 10, -5},
                                {2000000000, -2000000000, 5, 2000000000}};
    for (const auto& g : greys)
        for (const int ct : {2, 4}) {
            ColourReference grey = VerdictReference(ct, 2);
            grey.red = g[0], grey.green = g[1], grey.blue = g[2], grey.greyWidth = g[3];
            refs.push_back(grey);
        }
    const int32_t sums[][3] = {{10, 200, 90}, {255, 255, 255}, {-40, 128, 300}, {-1000000000, 0, 1000000000}};
    for (const auto& c : sums) {
        ColourReference all = VerdictReference(4, 3);
        all.red = c[0], all.green = c[1], all.blue = c[2];
        refs.push_back(all);
    }
    const Hsb hsbs[] = {{0, 100, 100}, {200, 40, 60}, {0, 0, 50},    {-40, 10, 95},  {300, 100, 0},
                        {19, 19, 19},  {-20, 0, 0},   {340, 50, 50}, {120, 120, 120}, {-2000000000, 5, 2000000000}};
    for (const Hsb& h : hsbs) {
        ColourReference colour = VerdictReference(3, 3);
        colour.hsb = h;
        refs.push_back(colour);
    }
    return refs;
}

// Compares the runs pixels[0..count) as bytes and bits with the one-pixel
// verdicts of `oracle`.
template <class Oracle>
int Mismatches(const Oracle& oracle, const RunRule& rule, const uint32_t* pixels, int32_t count) {
    std::vector<uint8_t> bytes(size_t(count) + 1, 7);
    std::vector<uint64_t> bits(size_t(count + 63) / 64 + 1, ~uint64_t{0});
    const int32_t byteCount = RunVerdicts(rule, pixels, count, bytes.data());
    const int32_t bitCount = RunVerdictBits(rule, pixels, count, bits.data());
    int mismatches = 0;
    int32_t expected = 0;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t full = oracle(pixels[i]) ? 1 : 0;
        expected += int32_t(full);
        mismatches += (bytes[size_t(i)] != full) + ((bits[size_t(i) / 64] >> (i % 64) & 1) != full);
    }
    // Nothing written past the run: no byte, no bit of the next word.
    mismatches += (bytes[size_t(count)] != 7) + (bits[size_t(count + 63) / 64] != ~uint64_t{0});
    if (count % 64 != 0) mismatches += (bits[size_t(count) / 64] >> (count % 64)) != 0;
    return mismatches + (byteCount != expected) + (bitCount != expected);
}

// Against the one-pixel verdicts, which agree with the full match on every
// colour themselves.
TEST(RunVerdicts, EveryColourAsSinglePixels) {
    std::vector<uint32_t> row(4096);
    for (const ColourReference& ref : References()) {
        // Every colour for the usual hue, saturation and brightness
        // references, every 16th row of colours for the others.
        const int step = ref.colourType == 3 && std::abs(ref.hsb.hue) <= 200 && ref.hsb.saturation <= 100 ? 1 : 16;
        const ColourMatcher matcher(ref);
        const RunRule rule = matcher.rule();
        int mismatches = 0;
        for (uint32_t y = 0; y < 4096; y += step) {
            for (uint32_t x = 0; x < 4096; ++x) row[x] = 0xFF000000u | (y * 4096 + x);
            mismatches += Mismatches(matcher, rule, row.data(), 4096);
        }
        EXPECT_EQ(mismatches, 0) << "type " << ref.colourType << "/" << ref.imageType << ", hue " << ref.hsb.hue
                                 << ", saturation " << ref.hsb.saturation << ", red " << ref.red;
    }
}

// On every instruction set this machine runs, not only the best one.
TEST(RunVerdicts, RandomRowsWithRaggedEnds) {
    std::vector<ColourReference> refs = References();
    std::mt19937 random(26);
    // Hue, saturation and brightness references all round the circle.
    for (int hue = -80; hue <= 320; hue += 3) {
        ColourReference colour = VerdictReference(3, 3);
        colour.hsb = {hue, int(random() % 101), int(random() % 101)};
        refs.push_back(colour);
    }
    std::vector<uint32_t> pixels(300);
    for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        for (const ColourReference& ref : refs) {
            const RunRule rule = ColourMatcher(ref).rule();
            int mismatches = 0;
            for (int round = 0; round < 200; ++round) {
                for (uint32_t& p : pixels) p = random();
                const auto offset = int32_t(random() % 17), count = int32_t(random() % 260);
                mismatches +=
                    Mismatches([&](uint32_t p) { return FullMatch(p, ref); }, rule, pixels.data() + offset, count);
            }
            EXPECT_EQ(mismatches, 0) << hwy::TargetName(target) << ", type " << ref.colourType << "/" << ref.imageType
                                     << ", hue " << ref.hsb.hue << ", red " << ref.red;
        }
    }
    hwy::SetSupportedTargetsForTest(0);
}

// The intensity filter's runs, at thresholds in and out of range, through
// the whole test: row verdicts as bytes and bits against single pixels.
TEST(RunVerdicts, IntensityRowsAsSinglePixels) {
    std::mt19937 random(7);
    QImage image(203, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 203; ++x) image.setPixel(x, y, random());
    const Picture picture(image);
    for (const int32_t threshold : {-5, 0, 1, 128, 255, 256, 2000000000, -2000000000}) {
        DataPixelSettings settings;
        settings.gridFilter = 2;
        settings.threshold = threshold;
        DataPixelTest rows(picture, settings), single(picture, settings);
        for (int y = 0; y < 4; ++y) {
            const int32_t x0 = y * 3, x1 = 203 - y * 5;
            std::vector<uint8_t> bytes(size_t(x1 - x0));
            std::vector<uint64_t> bits(size_t(x1 - x0 + 63) / 64);
            const int32_t count = rows.row(y, x0, x1, bytes.data());
            EXPECT_EQ(rows.rowBits(y, x0, x1, bits.data()), count);
            int32_t expected = 0;
            for (int32_t x = x0; x < x1; ++x) {
                const bool v = single(x, y);
                expected += v;
                const auto i = size_t(x - x0);
                ASSERT_EQ(bytes[i], v) << threshold << " at " << x << ", " << y;
                ASSERT_EQ(bits[i / 64] >> (i % 64) & 1, uint64_t{v}) << threshold << " at " << x << ", " << y;
            }
            EXPECT_EQ(count, expected);
        }
    }
}

}  // namespace
}  // namespace pq
