#include "platform/picture/bmp_runs_reader.h"

#include "platform/picture/bmp_runs.h"
#include "platform/picture/pixel_memory.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace pq {

namespace {

// The pixels of the codes in their colours, rows from the bottom up, each
// pixel written once: the codes move only right and up, so the pixels they
// pass over are made white as the next written one is reached, and those
// past the last at the end. The indices they use, marked.
class RunPixels {
public:
    RunPixels(uint32_t* pixels, int64_t width, int64_t height, const std::array<uint32_t, 256>& colours)
        : pixels_(pixels), width_(width), height_(height), colours_(colours) {}
    void run(int64_t row, int64_t x, int64_t n, int a, int b) {
        used_[size_t(a)] = true;
        used_[size_t(b)] = true;
        uint32_t* to = reach(row, x, n);
        const uint32_t first = colours_[size_t(a)];
        if (a == b) {
            std::fill_n(to, n, first);
            return;
        }
        const uint32_t second = colours_[size_t(b)];
        for (int64_t i = 0; i + 1 < n; i += 2) {
            to[i] = first;
            to[i + 1] = second;
        }
        if (n & 1) to[n - 1] = first;
    }
    void one(int64_t row, int64_t x, int index) {
        used_[size_t(index)] = true;
        *reach(row, x, 1) = colours_[size_t(index)];
    }
    // Every pixel from the next unwritten one up to the pixel `upTo` (in the
    // order the rows are stored) white.
    void whiteUpTo(int64_t upTo) {
        while (next_ < upTo) {
            const int64_t row = next_ / width_, x = next_ % width_;
            const int64_t n = std::min(width_ - x, upTo - next_);
            std::fill_n(pixels_ + (height_ - 1 - row) * width_ + x, n, 0xFFFFFFFFu);
            next_ += n;
        }
    }
    const std::array<bool, 256>& used() const { return used_; }

private:
    // The place of `n` pixels from (x, row), those before it white.
    uint32_t* reach(int64_t row, int64_t x, int64_t n) {
        whiteUpTo(row * width_ + x);
        next_ = row * width_ + x + n;
        return pixels_ + (height_ - 1 - row) * width_ + x;
    }
    uint32_t* pixels_;
    int64_t width_, height_;
    const std::array<uint32_t, 256>& colours_;
    int64_t next_ = 0;
    std::array<bool, 256> used_{};
};

}  // namespace

OwnPictureRead ReadBmpRuns(const QString& path, const FileLayout& layout) {
    OwnPictureRead read;
    const BitmapRows& stored = *layout.bitmap;
    QFile file(path);
    const std::span<const uchar> whole = MappedWhole(file, read);
    if (whole.empty()) return read;
    const qint64 at = std::min<qint64>(stored.at, qint64(whole.size()));
    const qint64 end = std::clamp<qint64>(stored.end, at, qint64(whole.size()));
    const int width = layout.extent.width(), height = layout.extent.height();
    // An index past the palette shows no colour the file gives: white.
    std::array<uint32_t, 256> colours;
    colours.fill(0xFFFFFFFFu);
    for (size_t i = 0; i < std::min<size_t>(stored.colours.size(), 256); ++i)
        colours[i] = 0xFF000000u | stored.colours[i];
    const qint64 count = qint64(width) * height;
    uint32_t* pixels = PixelMemory(count);
    RunPixels drawn(pixels, width, height, colours);
    BmpCodeBytes codes(whole.subspan(size_t(at), size_t(end - at)));
    const BmpRunReach reach = WalkBmpRuns(codes, BmpRunForm{width, height, stored.bits == 8}, drawn);
    // The rows the codes do not pass before the file ends are white, the
    // row they end inside too, as the walk counted them.
    read.damaged = !reach.whole;
    drawn.whiteUpTo(count);
    if (!reach.whole) std::fill_n(pixels, (height - reach.rows) * qint64(width), 0xFFFFFFFFu);
    // A BMP tells its palette by the colours its pixels use (of a file cut
    // short, those of the rows kept), as the palette pictures of Qt's
    // readers do.
    const auto grey = [](uint32_t c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); };
    bool colour = false;
    if (reach.whole) {
        for (size_t i = 0; i < 256 && !colour; ++i) colour = drawn.used()[i] && !grey(colours[i]);
    } else {
        colour = !std::all_of(pixels, pixels + count, grey);
    }
    read.palette = colour ? PaletteColours::Colour : PaletteColours::Grey;
    read.image = PictureOf(pixels, width, height, QImage::Format_RGB32);
    return read;
}

}  // namespace pq
