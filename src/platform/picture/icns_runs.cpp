/*
 * Decodes, or only counts, the colour channels of an element. Both storage forms write through one
 * helper that does nothing without pixels, so counting and decoding take the same path and agree.
 */
#include "platform/picture/icns_runs.h"

#include <algorithm>

namespace pq {

bool IcnsRawLength(int side, int64_t length) {
    const int64_t pixels = int64_t(side) * side;
    // For a side of 16: 1024 or 2048 bytes.
    return side > 0 && (length == 4 * pixels || length == 8 * pixels);
}

std::array<int64_t, 3> DecodeIcnsChannels(std::span<const unsigned char> data, const IcnsChannelForm& form,
                                          uint32_t* pixels) {
    std::array<int64_t, 3> given{};
    if (form.side <= 0) return given;
    const int64_t count = int64_t(form.side) * form.side;
    const auto put = [&](int channel, int64_t pixel, unsigned char value) {
        if (pixels == nullptr) return;
        const int shift = 16 - 8 * channel;  // red, green, blue of a 0xAARRGGBB pixel
        pixels[pixel] = (pixels[pixel] & ~(uint32_t{0xFF} << shift)) | uint32_t(value) << shift;
    };
    const auto size = int64_t(data.size());
    if (form.raw) {
        // A last pixel of fewer than 4 bytes is dropped, and bytes past the picture's pixels are
        // not read.
        const int64_t whole = std::min(count, size / 4);
        for (int64_t p = 0; p < whole; ++p)
            for (int channel = 0; channel < 3; ++channel) put(channel, p, data[size_t(4 * p + channel)]);
        given.fill(whole);
        return given;
    }
    // Unskipped, the first 0 would be read as a literal run of one value.
    int64_t at = form.padded && size >= 4 && data[0] == 0 ? 4 : 0;
    for (int channel = 0; channel < 3; ++channel) {
        int64_t pixel = 0;
        while (pixel < count && at < size) {
            const unsigned char head = data[size_t(at++)];
            if (head >= 0x80) {
                if (at >= size) break;  // the run's value is not held
                const unsigned char value = data[size_t(at++)];
                // A head of 0x80 gives 3 pixels, 0xFF gives 130.
                const int64_t run = std::min<int64_t>(head - 125, count - pixel);
                for (int64_t i = 0; i < run; ++i) put(channel, pixel + i, value);
                pixel += run;
            } else {
                for (int i = 0; i <= head && pixel < count && at < size; ++i) put(channel, pixel++, data[size_t(at++)]);
            }
        }
        given[size_t(channel)] = pixel;
        // The channels after it keep a count of 0, so the blue count is also that of the whole
        // pixels.
        if (pixel < count) break;  // the data ended in this channel
    }
    return given;
}

}  // namespace pq
