// The colour channels of an old ICNS picture of 24-bit colour (is32, il32,
// ih32, it32, and an icp4 or icp5 that holds no PNG or JPEG 2000), decoded
// from its element's data and nothing past it: the one rule the structure
// walk counts by and our reader decodes by, so the two agree on every pixel
// the data gives.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pq {

// How an element's data holds its channels.
struct IcnsChannelForm {
    int side = 0;       // the picture's width and height
    bool raw = false;   // 4 bytes a pixel (red, green, blue, one unused), not runs
    bool padded = false;  // runs after 4 bytes of 0 (an it32's), where its first byte is 0
};

// The data's length that is read as 4 bytes a pixel rather than as runs:
// that of the picture's pixels (or of them and as many again, a picture and
// its mask), as other readers of these icons take it.
bool IcnsRawLength(int side, int64_t length);

// How many values the data gives each channel, red, green and blue: the red
// of every pixel in runs, then the green, then the blue. A byte of 128 or
// more is a run of that byte less 125 pixels of the one value after it; a
// byte below 128 is followed by that byte plus 1 values. A run that reaches
// past its channel's last pixel ends there (the rest of a literal run are
// then read as the next run's bytes); data that ends inside a run gives the
// values before its end. With `pixels` (side x side of them, row order,
// white before the call) each value given is written into its pixel's
// channel; without, they are counted only.
std::array<int64_t, 3> DecodeIcnsChannels(std::span<const unsigned char> data, const IcnsChannelForm& form,
                                          uint32_t* pixels = nullptr);

}  // namespace pq
