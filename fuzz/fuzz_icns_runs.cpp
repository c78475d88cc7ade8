// Feeds arbitrary bytes to the decoding of an old ICNS picture's channels
// (platform/picture/icns_runs.h), the rule the structure walk counts by and
// our reader decodes by. The first byte picks the form: its two low bits
// the side (16, 32, 48 or 128), the next the raw form, the next the 4 bytes
// of 0 an it32's runs may begin with, the next whether the file below holds
// a mask; the rest is the element's data. A crash, a sanitizer report (a
// value written outside the picture, a byte read past the data) or a
// broken count is a finding: a channel gives at most the picture's pixels,
// a channel in runs is begun only once the one before it is whole (raw, a
// pixel's three come together), counting gives what decoding gives, and no
// pixel changes in a channel its data does not give. Those checks hold
// whatever the rule decodes; so the data is also written as the one picture
// of an ICNS file (an is32, il32, ih32 or it32 element by the side, read
// raw or in runs by its length as the walk reads it, with an opaque 8-bit
// mask of its side after it where the form's bit says so), and the
// loader's picture of that file must agree with the independent decoders'
// of ICNS (code_stream_file.h) where ours opens it without a caution.
// Inputs up to 64 KB (-max_len=65536): an it32's three channels take 49.5
// KB in literal runs of the most values (128), so every end (a run that
// ends a channel, a literal run that reaches past it, data ending inside a
// run or before its value) is within reach at every side. Its seeds
// (corpus_icns_runs) hold each of those ends, the it32's at its largest,
// and an 8-second run tries inputs of up to 65536 bytes.
#include "code_stream_file.h"
#include "platform/picture/icns_runs.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

QByteArray Be32(qint64 v) {
    QByteArray b;
    for (int k = 3; k >= 0; --k) b += char((v >> (8 * k)) & 0xFF);
    return b;
}

// The element's data as the one picture of an ICNS file, with an opaque
// mask of its side where `masked`.
QByteArray IcnsFile(int side, std::span<const unsigned char> data, bool masked) {
    const char* type = side == 16 ? "is32" : side == 32 ? "il32" : side == 48 ? "ih32" : "it32";
    const char* maskType = side == 16 ? "s8mk" : side == 32 ? "l8mk" : side == 48 ? "h8mk" : "t8mk";
    QByteArray elements = QByteArray(type, 4) + Be32(8 + qint64(data.size())) +
                          QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    if (masked) elements += QByteArray(maskType, 4) + Be32(8 + qint64(side) * side) + QByteArray(side * side, char(0xFF));
    return QByteArray("icns", 4) + Be32(8 + elements.size()) + elements;
}

}  // namespace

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
    const QString path = pq::fuzz::WrittenFile(IcnsFile(form.side, bytes, (data[0] & 16) != 0), QStringLiteral("runs.icns"));
    pq::fuzz::CheckedAgainstOthers(path, "an ICNS picture of 24-bit colour");
    return 0;
}
