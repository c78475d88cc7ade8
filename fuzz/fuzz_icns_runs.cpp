// Feeds arbitrary bytes to the decoding of an old ICNS picture's channels
// (platform/picture/icns_runs.h), the rule the structure walk counts by and
// our reader decodes by. The first byte picks the form: its two low bits
// the side (16, 32, 48 or 128), the next the raw form, the next the 4 bytes
// of 0 an it32's runs may begin with; the rest is the element's data. A
// crash, a sanitizer report (a value written outside the picture, a byte
// read past the data) or a broken count is a finding: a channel gives at
// most the picture's pixels, a channel in runs is begun only once the one
// before it is whole (raw, a pixel's three come together), counting gives
// what decoding gives, and no pixel changes in a channel its data does not
// give. Inputs up to 64 KB (-max_len=65536): an it32's three channels take
// 49.5 KB in literal runs of the most values (128), so every end (a run
// that ends a channel, a literal run that reaches past it, data ending
// inside a run or before its value) is within reach at every side. Its
// seeds (corpus_icns_runs) hold each of those ends.
#include "platform/picture/icns_runs.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static constexpr int kSides[] = {16, 32, 48, 128};
    pq::IcnsChannelForm form;
    form.side = kSides[data[0] & 3];
    form.raw = (data[0] & 4) != 0;
    form.padded = (data[0] & 8) != 0;
    const std::span<const unsigned char> bytes(data + 1, size - 1);
    const int64_t count = int64_t(form.side) * form.side;
    // Exactly the picture's pixels, so that a write past them is reported.
    std::vector<uint32_t> pixels(size_t(count), 0xFFFFFFFFu);
    const std::array<int64_t, 3> given = pq::DecodeIcnsChannels(bytes, form, pixels.data());
    for (int c = 0; c < 3; ++c) {
        if (given[size_t(c)] < 0 || given[size_t(c)] > count) std::abort();
        // Raw, a pixel's channels come together; in runs, one after another.
        if (c > 0 && (form.raw ? given[size_t(c)] != given[0] : given[size_t(c)] > 0 && given[size_t(c - 1)] < count))
            std::abort();
    }
    if (pq::DecodeIcnsChannels(bytes, form) != given) std::abort();
    for (int64_t p = 0; p < count; ++p) {
        const uint32_t pixel = pixels[size_t(p)];
        if ((pixel >> 24) != 0xFF) std::abort();
        for (int c = 0; c < 3; ++c)
            if (p >= given[size_t(c)] && ((pixel >> (16 - 8 * c)) & 0xFF) != 0xFF) std::abort();
    }
    return 0;
}
