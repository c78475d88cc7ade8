#include "platform/picture/qt_reading.h"

#include "platform/picture/over_white_upright.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace pq::decode {

// Qt refuses images above 256 MB by default; sides up to 32000 pixels need
// several GB, so the only limit left is the memory there is.
void RaiseAllocationLimit() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(0); });
}

// Whether a picture of `size` would fit in memory at all (the pages are only
// reserved, not touched).
bool CanAllocate(QSize size) {
    try {
        return !QImage(size, QImage::Format_ARGB32).isNull();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

namespace {
bool IsGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); }

}  // namespace

// What the colours of `table` that the pixels use hold.
PaletteColours PaletteOfUsed(const QList<QRgb>& table, const std::array<bool, 256>& used) {
    for (int i = 0; i < std::min<int>(256, static_cast<int>(table.size())); ++i)
        if (used[static_cast<size_t>(i)] && !IsGrey(table[i])) return PaletteColours::Colour;
    return PaletteColours::Grey;
}

// The palette of an image held with one, by the colours its pixels use.
PaletteColours PaletteOf(const QImage& image) {
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        const QList<QRgb> table = image.colorTable();
        return std::all_of(table.begin(), table.end(), IsGrey) ? PaletteColours::Grey : PaletteColours::Colour;
    }
    if (image.format() != QImage::Format_Indexed8) return PaletteColours::None;
    std::array<bool, 256> used{};
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) used[line[x]] = true;
    }
    return PaletteOfUsed(image.colorTable(), used);
}

// Bits per pixel that an in-memory format stands for, as a file depth.
int DepthOfFormat(QImage::Format format, int colorCount) {
    switch (format) {
    case QImage::Format_Invalid:
        return 0;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        return colorCount > 0 && colorCount <= 16 ? 4 : 8;
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
        return 8;
    case QImage::Format_Grayscale16:
        return 16;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_ARGB8565_Premultiplied:
    case QImage::Format_ARGB6666_Premultiplied:
    case QImage::Format_ARGB8555_Premultiplied:
    case QImage::Format_ARGB4444_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return 32;
    default:
        return 24;
    }
}

namespace {

// Qt's own 16-bit grey to 8-bit grey mapping.
const std::vector<uint8_t>& Grey16Levels() {
    static const std::vector<uint8_t> levels = [] {
        QImage ramp(65536, 1, QImage::Format_Grayscale16);
        auto* line = reinterpret_cast<uint16_t*>(ramp.scanLine(0));
        for (int v = 0; v < 65536; ++v) line[v] = static_cast<uint16_t>(v);
        const QImage wide = ramp.convertToFormat(QImage::Format_RGB32);
        std::vector<uint8_t> l(65536);
        const auto* w = reinterpret_cast<const uint32_t*>(wide.constScanLine(0));
        for (int v = 0; v < 65536; ++v) l[static_cast<size_t>(v)] = static_cast<uint8_t>(w[v]);
        return l;
    }();
    return levels;
}

}  // namespace

// A grey or palette picture of 8 or 16 bits decoded straight into the buffer
// of its 32-bit form and widened there, from its last pixel back, so that the
// decoded and the final picture never take memory side by side. A null image
// when the reader did not decode into the buffer given (`read` then tells
// whether it read at all, into `decoded`).
QImage ReadWidened(QImageReader& reader, QSize size, QImage::Format format, QImage& decoded, bool& read,
                   PaletteColours& palette, const WrittenPart* written) {
    const auto width = static_cast<size_t>(size.width()), height = static_cast<size_t>(size.height());
    // Zeroed (fresh pages for a large picture, at no cost), so that what a
    // reader leaves unwritten is never memory it did not write.
    auto* buffer = static_cast<uchar*>(std::calloc(width * height, 4));
    if (buffer == nullptr) throw std::bad_alloc();
    const auto release = [](void* b) { std::free(b); };
    const size_t bytes = format == QImage::Format_Grayscale16 ? 2 : 1;
    const qsizetype narrowLine = static_cast<qsizetype>((width * bytes + 3) / 4 * 4);
    {
        QImage narrow(buffer, size.width(), size.height(), narrowLine, format);
        read = reader.read(&narrow);
        if (!read || narrow.constBits() != buffer || narrow.format() != format || narrow.size() != size) {
            if (read) decoded = narrow.constBits() == buffer ? narrow.copy() : std::move(narrow);
            std::free(buffer);
            return {};
        }
        decoded = QImage();
        // A palette's transparent colours are put over white here, in the
        // palette: the widened picture is opaque with no pass of its own.
        std::array<uint32_t, 256> colours{};
        QList<QRgb> table;
        if (format != QImage::Format_Indexed8) {
            for (uint32_t v = 0; v < 256; ++v) colours[v] = 0xFF000000u | v * 0x010101u;
        } else {
            table = narrow.colorTable();
            if (table.size() > 256) table.resize(256);
            for (QRgb& c : table) c = OverWhite(c);
            for (int i = 0; i < static_cast<int>(table.size()); ++i) colours[static_cast<size_t>(i)] = table[i];
            for (uint32_t& c : colours) c |= 0xFF000000u;
        }
        // Each pixel's 4 bytes lie at or after its 1 or 2: from the end back,
        // no byte is overwritten before it is read.
        if (bytes == 2) {
            const std::vector<uint8_t>& levels = Grey16Levels();
            for (size_t y = height; y-- > 0;) {
                const auto* from = reinterpret_cast<const uint16_t*>(buffer + y * static_cast<size_t>(narrowLine));
                auto* to = reinterpret_cast<uint32_t*>(buffer + y * width * 4);
                for (size_t x = width; x-- > 0;) to[x] = colours[levels[from[x]]];
            }
        } else if (format == QImage::Format_Indexed8) {
            // Where the data writes less than the picture, the palette is
            // told from the pixels it gives (the rest hold index 0).
            if (written != nullptr) palette = PaletteOfWritten(narrow, *written);
            std::array<bool, 256> used{};
            for (size_t y = height; y-- > 0;) {
                const uchar* from = buffer + y * static_cast<size_t>(narrowLine);
                auto* to = reinterpret_cast<uint32_t*>(buffer + y * width * 4);
                for (size_t x = width; x-- > 0;) {
                    used[from[x]] = true;
                    to[x] = colours[from[x]];
                }
            }
            if (written == nullptr) palette = PaletteOfUsed(table, used);
        } else {
            for (size_t y = height; y-- > 0;) {
                const uchar* from = buffer + y * static_cast<size_t>(narrowLine);
                auto* to = reinterpret_cast<uint32_t*>(buffer + y * width * 4);
                for (size_t x = width; x-- > 0;) to[x] = colours[from[x]];
            }
        }
        return QImage(buffer, size.width(), size.height(), static_cast<qsizetype>(width * 4), QImage::Format_RGB32,
                      release, buffer);
    }
}

QString SizeText(QSize size) {
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

QString NoMemoryText(QSize size) {
    return QStringLiteral("There is not enough memory to open this image (%1 pixels).")
        .arg(SizeText(size));
}

}  // namespace pq::decode
