// Data pixel verdicts of runs of pixels, several pixels to an instruction on
// the best instruction set of the machine the program runs on. Every test is
// put in whole numbers, so a verdict is exactly that of the one-pixel test.
#pragma once

#include <cstdint>

namespace pq {

// num / den, den > 0.
struct Fraction {
    int32_t num = 0;
    int32_t den = 1;
};

// One pixel test over 0xAARRGGBB words (the alpha byte is ignored).
struct RunRule {
    enum class Kind {
        Never,
        Always,
        SameColour,      // 0xRRGGBB equals `colour`
        OtherColour,     // differs from `colour`
        ChannelsWithin,  // red, green and blue each within `low`..`high`
        ChannelsBeyond,  // any of them outside
        SumBeyond,       // |r - red| + |g - green| + |b - blue| > `most`
        RedAtMost,       // red at most `high[0]`
        HsbWithin,       // hue, saturation and brightness near the reference's
    };
    Kind kind = Kind::Never;
    uint32_t colour = 0;
    int32_t low[3] = {}, high[3] = {};  // red, green, blue; within -1..256
    int32_t red = 0, green = 0, blue = 0, most = 0;

    // HsbWithin. Brightness agrees for the largest channels brightFrom..
    // brightTo; saturation for spread / largest within saturationLow..
    // saturationHigh; hue, by the largest channel (red, green, blue first
    // on ties), for difference / spread within hueLow..hueHigh, where the
    // difference is green - blue, blue - red or red - green. A grey (spread
    // 0) has the hue 0 and black (largest 0) the saturation 0: whether those
    // agree is given apart.
    int32_t brightFrom = 0, brightTo = -1;
    Fraction saturationLow, saturationHigh;
    Fraction hueLow[3], hueHigh[3];
    bool greyHueAgrees = false;
    bool noSaturationAgrees = false;
};

// The verdicts of `count` pixels, one byte each (1 a match); returns how
// many match.
int32_t RunVerdicts(const RunRule& rule, const uint32_t* pixels, int32_t count, uint8_t* verdicts);

// The same as bits: bit i % 64 of word i / 64 for pixel i; the bits past
// `count` in the last word are 0. Returns how many match.
int32_t RunVerdictBits(const RunRule& rule, const uint32_t* pixels, int32_t count, uint64_t* bits);

}  // namespace pq
