#include "platform/picture/wide_pnm.h"

#include "platform/picture/pixel_memory.h"
#include "platform/picture/rgb_rows.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace pq {

namespace {

// A pixel's samples, a value at a time, into 32-bit pixels through the
// table of levels.
class WidePixels {
public:
    WidePixels(uint32_t* pixels, qint64 count, int channels, const std::vector<uint8_t>& levels)
        : pixels_(pixels), count_(count), channels_(channels), levels_(levels) {}
    qint64 filled() const { return filled_; }
    bool full() const { return filled_ == count_; }
    void add(qint64 value) {
        samples_[held_++] = levels_[size_t(std::min<qint64>(value, qint64(levels_.size()) - 1))];
        if (held_ < channels_) return;
        held_ = 0;
        pixels_[filled_++] = channels_ == 1 ? 0xFF000000u | samples_[0] * 0x010101u
                                            : 0xFF000000u | uint32_t(samples_[0]) << 16 | uint32_t(samples_[1]) << 8 | samples_[2];
    }

private:
    uint32_t* pixels_;
    qint64 count_;
    int channels_;
    const std::vector<uint8_t>& levels_;
    uint8_t samples_[3] = {};
    int held_ = 0;
    qint64 filled_ = 0;
};

}  // namespace

OwnPictureRead ReadWidePnm(const QString& path, const PnmHeader& h) {
    const int channels = h.kind == '3' || h.kind == '6' ? 3 : 1;
    // Level k of the largest value `top` is round(k * 255 / top).
    const qint64 top = std::clamp<qint64>(h.top, 1, 65535);
    std::vector<uint8_t> levels(size_t(top) + 1);
    for (qint64 v = 0; v <= top; ++v) levels[size_t(v)] = uint8_t((v * 510 + top) / (2 * top));
    return ReadMappedPixels(path, int(h.width), int(h.height), [&](std::span<const uchar> bytes, uint32_t* pixels, qint64 count) {
        const auto size = qint64(bytes.size());
        WidePixels out(pixels, count, channels, levels);
        const qint64 data = std::min(h.data, size);
        if (h.kind >= '4' && top <= 255) {
            // A byte a sample; a pixel's whole samples.
            const qint64 filled = std::min((size - data) / channels, count);
            const uchar* p = bytes.data() + data;
            for (qint64 i = 0; i < filled * channels; ++i) out.add(p[i]);
            return out.filled();
        }
        if (h.kind >= '4') {
            // Two bytes a sample, the high one first; a pixel's whole samples.
            const qint64 filled = std::min((size - data) / 2 / channels, count);
            const uchar* p = bytes.data() + data;
            if (top == 65535) {
                // Every level of 16 bits: narrowed on vectors, a run of pixels at a time.
                constexpr qint64 kRun = qint64{1} << 16;
                for (qint64 i = 0; i < filled; i += kRun)
                    NarrowStored16Row(p + i * 2 * channels, pixels + i, int(std::min(kRun, filled - i)), channels);
                return filled;
            }
            for (qint64 i = 0; i < filled * channels; ++i, p += 2) out.add(qint64(p[0]) << 8 | p[1]);
            return out.filled();
        }
        // Written out: each run of digits outside comments is a sample, as
        // the structure walk counts them.
        PlainNumbers numbers;
        const auto take = [&](qint64 value) {
            out.add(value);
            return !out.full();
        };
        if (data < size && numbers.feed(reinterpret_cast<const char*>(bytes.data()) + data, size - data, take))
            numbers.finish(take);
        return out.filled();
    });
}

}  // namespace pq
