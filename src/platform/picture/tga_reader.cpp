#include "platform/picture/tga_reader.h"

#include "platform/picture/pixel_memory.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <vector>

namespace pq {

std::optional<TgaHeader> ParseTgaHeader(const QByteArray& head) {
    if (head.size() < 18) return std::nullopt;
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    TgaHeader h;
    h.idLength = b[0];
    h.mapType = b[1];
    h.imageType = b[2];
    h.mapFirst = qFromLittleEndian<quint16>(b + 3);
    h.mapLength = qFromLittleEndian<quint16>(b + 5);
    h.mapEntryBits = b[7];
    h.width = qFromLittleEndian<quint16>(b + 12);
    h.height = qFromLittleEndian<quint16>(b + 14);
    h.pixelBits = b[16];
    h.descriptor = b[17];
    const int kind = h.imageType & ~8;
    if (h.mapType > 1 || (h.imageType & ~0xB) != 0 || kind < 1 || kind > 3 || h.pixelBits == 0) return std::nullopt;
    return h;
}

bool OwnTgaForm(const TgaHeader& h) {
    if (h.width == 0 || h.height == 0) return false;
    const auto colourBits = [](int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; };
    switch (h.imageType & ~8) {
    case 1: return h.mapType == 1 && h.pixelBits == 8 && h.mapLength > 0 && colourBits(h.mapEntryBits);
    case 2: return colourBits(h.pixelBits);
    // Grey, or grey and a byte of alpha (in that order), whatever alpha
    // bits the descriptor gives: with none the byte is not read (the pixel
    // opaque, as a 32-bit pixel's fourth byte is not).
    default: return h.pixelBits == 8 || h.pixelBits == 16;
    }
}

namespace {

// A 15 or 16-bit colour (5 bits each of red, green and blue, from the top;
// the highest bit the attribute) as 0xAARRGGBB; the attribute bit is the
// alpha when `alpha`.
uint32_t TgaColour16(const uchar* p, bool alpha) {
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
    const auto widen = [](uint32_t five) { return (five << 3) | (five >> 2); };
    const uint32_t a = !alpha || (v & 0x8000u) ? 0xFF000000u : 0u;
    return a | widen((v >> 10) & 31) << 16 | widen((v >> 5) & 31) << 8 | widen(v & 31);
}

// A colour of `bytes` bytes as stored (blue, green, red, then alpha).
uint32_t TgaColour(const uchar* p, int bytes, bool alpha) {
    switch (bytes) {
    case 2: return TgaColour16(p, alpha);
    case 3: return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    default: return (alpha ? uint32_t(p[3]) << 24 : 0xFF000000u) | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

// The picture's rows, filled in the file's order of pixels: rows from the
// bottom unless the file says from the top, each row from its left (a
// file stored right to left is turned round row by row at the end).
class TgaRows {
public:
    TgaRows(uint32_t* pixels, const TgaHeader& h)
        : pixels_(pixels), width_(h.width), height_(h.height), fromTop_((h.descriptor & 0x20) != 0) {
        row_ = rowAt(0);
    }
    qint64 left() const { return qint64(width_) * height_ - filled_; }
    // `count` pixels (at most left()) of one value.
    void run(uint32_t value, qint64 count) {
        while (count > 0) {
            const int n = int(std::min<qint64>(count, width_ - x_));
            std::fill_n(row_ + x_, n, value);
            advance(n);
            count -= n;
        }
    }
    // `count` pixels (at most left()) of `bytes` bytes each, from `p` on.
    template <class Pixel>
    void raw(const uchar* p, qint64 count, int bytes, Pixel pixel) {
        while (count > 0) {
            const int n = int(std::min<qint64>(count, width_ - x_));
            uint32_t* to = row_ + x_;
            for (int i = 0; i < n; ++i, p += bytes) to[i] = pixel(p);
            advance(n);
            count -= n;
        }
    }

private:
    uint32_t* rowAt(int fileRow) const {
        const int y = fromTop_ ? fileRow : height_ - 1 - fileRow;
        return pixels_ + qint64(y) * width_;
    }
    void advance(int n) {
        x_ += n;
        filled_ += n;
        if (x_ == width_ && filled_ < qint64(width_) * height_) {
            x_ = 0;
            row_ = rowAt(++fileRow_);
        }
    }

    uint32_t* pixels_;
    int width_;
    int height_;
    bool fromTop_;
    uint32_t* row_ = nullptr;
    int fileRow_ = 0;
    int x_ = 0;
    qint64 filled_ = 0;
};

// The pixel data from `p` up to `end` decoded into `rows`: the packets of a
// run-length coded file (a packet cut short gives the whole pixels it holds,
// a run none), or the pixels stored one after another.
template <class Pixel>
void DecodeTgaData(const uchar* p, const uchar* end, bool runCoded, int bytes, TgaRows& rows, Pixel pixel) {
    if (!runCoded) {
        rows.raw(p, std::min<qint64>(rows.left(), (end - p) / bytes), bytes, pixel);
        return;
    }
    while (rows.left() > 0 && p < end) {
        const quint8 first = *p++;
        const qint64 count = std::min(TgaPacketPixels(first), rows.left());
        if (TgaPacketIsRun(first)) {
            if (end - p < bytes) return;
            rows.run(pixel(p), count);
            p += bytes;
        } else {
            const qint64 held = std::min<qint64>(count, (end - p) / bytes);
            rows.raw(p, held, bytes, pixel);
            if (held < count || rows.left() == 0) return;
            p += count * bytes;
        }
    }
}

OwnPictureRead ReadTgaFile(QFile& file, const TgaHeader& h) {
    OwnPictureRead read;
    const qint64 size = file.size();
    const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    if (bytes == nullptr) {
        read.error = ImageReadFault(file.errorString());
        return read;
    }
    const uchar* end = bytes + size;
    const int kind = h.imageType & ~8;
    // A pixel's alpha bits count only where its colour has room for them
    // (a grey pixel of 16 bits is grey and alpha).
    const int colourBits = kind == 1 ? h.mapEntryBits : h.pixelBits;
    const bool alpha = (h.descriptor & 0x0F) != 0 && (colourBits == 16 || colourBits == 32);

    const qint64 count = qint64(h.width) * h.height;
    uint32_t* pixels = PixelMemory(count);
    TgaRows rows(pixels, h);
    const uchar* data = bytes + std::min(size, h.dataOffset());
    if (kind == 1) {
        // Indices outside the colour map are black.
        std::array<uint32_t, 256> colours;
        colours.fill(0xFF000000u);
        const int entryBytes = h.mapEntryBytes();
        for (int i = 0; i < h.mapLength && h.mapFirst + i < 256; ++i) {
            const qint64 at = 18 + h.idLength + qint64(i) * entryBytes;
            if (at + entryBytes > size) break;
            colours[size_t(h.mapFirst + i)] = TgaColour(bytes + at, entryBytes, alpha);
        }
        std::array<bool, 256> used{};
        DecodeTgaData(data, end, h.runCoded(), 1, rows, [&](const uchar* p) {
            used[*p] = true;
            return colours[*p];
        });
        read.palette = PaletteColours::Grey;
        for (size_t i = 0; i < used.size(); ++i) {
            const QRgb c = colours[i];
            if (used[i] && (qRed(c) != qBlue(c) || qGreen(c) != qBlue(c))) read.palette = PaletteColours::Colour;
        }
    } else if (kind == 3 && h.pixelBytes() == 2) {
        DecodeTgaData(data, end, h.runCoded(), 2, rows,
                      [=](const uchar* p) { return (alpha ? uint32_t(p[1]) << 24 : 0xFF000000u) | p[0] * 0x010101u; });
    } else if (kind == 3) {
        DecodeTgaData(data, end, h.runCoded(), 1, rows, [](const uchar* p) { return 0xFF000000u | *p * 0x010101u; });
    } else if (h.pixelBytes() == 3) {
        DecodeTgaData(data, end, h.runCoded(), 3, rows, [](const uchar* p) { return TgaColour(p, 3, false); });
    } else {
        const int pixelBytes = h.pixelBytes();
        DecodeTgaData(data, end, h.runCoded(), pixelBytes, rows,
                      [=](const uchar* p) { return TgaColour(p, pixelBytes, alpha); });
    }
    // What the data did not reach is white.
    read.damaged = rows.left() > 0;
    rows.run(0xFFFFFFFFu, rows.left());
    if (h.descriptor & 0x10)
        for (int y = 0; y < h.height; ++y) std::reverse(pixels + qint64(y) * h.width, pixels + qint64(y + 1) * h.width);
    // Alpha bits that are nought everywhere were never set: the picture is opaque.
    bool clear = alpha;
    for (qint64 i = 0; clear && i < count; ++i) clear = (pixels[i] >> 24) == 0;
    for (qint64 i = 0; clear && i < count; ++i) pixels[i] |= 0xFF000000u;
    read.image = PictureOf(pixels, h.width, h.height, alpha && !clear ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return read;
}

}  // namespace

qint64 TgaPixelsDecoded(std::span<const uchar> file, const TgaHeader& h) {
    const qint64 count = qint64(h.width) * h.height;
    std::vector<uint32_t> pixels(size_t(std::max<qint64>(count, 0)));
    TgaRows rows(pixels.data(), h);
    const uchar* const end = file.data() + file.size();
    const uchar* const data = file.data() + std::min<qint64>(qint64(file.size()), h.dataOffset());
    // How the pixels' values are read tells nothing of how many there are.
    DecodeTgaData(data, end, h.runCoded(), h.pixelBytes(), rows, [](const uchar*) { return 0u; });
    return count - rows.left();
}

OwnPictureRead ReadTga(const QString& path, const TgaHeader& h) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        OwnPictureRead read;
        read.error = ImageReadFault(file.errorString());
        return read;
    }
    return ReadTgaFile(file, h);
}

}  // namespace pq
