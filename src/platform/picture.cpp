#include "platform/picture.h"

#include "platform/picture_layout.h"
#include "platform/picture_readers.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QtEndian>

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <climits>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

namespace pq {

namespace {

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

// While a reader reads a file, no image larger than the largest picture
// accepted (`maxSide` pixels a side, `bytesPerPixel` bytes a pixel) may be
// allocated: 4 while it decodes a file whose size no header told, 16 (the
// widest pixels a reader decodes into) otherwise.
class AllocationBound {
public:
    AllocationBound(int maxSide, int bytesPerPixel) : previous_(QImageReader::allocationLimit()) {
        const qint64 bytes = qint64(maxSide) * maxSide * bytesPerPixel;
        QImageReader::setAllocationLimit(int(std::clamp<qint64>((bytes + (1 << 20) - 1) >> 20, 1, INT_MAX)));
    }
    ~AllocationBound() { QImageReader::setAllocationLimit(previous_); }
    AllocationBound(const AllocationBound&) = delete;
    AllocationBound& operator=(const AllocationBound&) = delete;

private:
    int previous_;
};

// Notices the warnings the image decoders give while they fill the part of
// a damaged file they could not read ("Corrupt JPEG data: premature end of
// data segment", "Premature end of JPEG file", a fax decoder's "Premature
// EOF" and "Premature EOL", PackBits codes that run past their rows), and
// libtiff's errors while it decodes. The decoders' warnings are switched on
// while it watches; every other message goes on as before. Qt's TIFF
// reader gives libtiff no handlers of its own: libtiff's warnings and
// errors come to the watch directly.
class DamageWatch {
public:
    DamageWatch() {
        static std::once_flag once;
        std::call_once(once, [] {
            previousTiffHandler_ = TIFFSetWarningHandler(&DamageWatch::HandleTiff);
            previousTiffErrorHandler_ = TIFFSetErrorHandler(&DamageWatch::HandleTiffError);
        });
        active_ = this;
        previousFilter_ = QLoggingCategory::installFilter(&DamageWatch::Filter);
        previousHandler_ = qInstallMessageHandler(&DamageWatch::Handle);
    }
    ~DamageWatch() {
        qInstallMessageHandler(previousHandler_);
        QLoggingCategory::installFilter(previousFilter_);
        active_ = nullptr;
    }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;
    bool damaged() const { return damaged_; }
    // libtiff could not decode part of the picture's data (a compression it
    // does not implement is not damage).
    bool undecodable() const { return undecodable_; }

private:
    static bool IsDamageText(const QString& text) {
        return text.startsWith(QLatin1String("Corrupt JPEG data")) ||
               text.startsWith(QLatin1String("Premature end of JPEG file")) ||
               text.startsWith(QLatin1String("Premature EOF")) || text.startsWith(QLatin1String("Premature EOL")) ||
               text.startsWith(QLatin1String("Discarding"));
    }
    static bool IsUnsupportedText(const QString& text) {
        return text.contains(QLatin1String("not implemented"), Qt::CaseInsensitive) ||
               text.contains(QLatin1String("not supported"), Qt::CaseInsensitive) ||
               text.contains(QLatin1String("unsupported"), Qt::CaseInsensitive) ||
               text.startsWith(QLatin1String("Sorry"));
    }
    static QString TiffText(const char* format, va_list arguments) {
        va_list copy;
        va_copy(copy, arguments);
        std::array<char, 512> text{};
        std::vsnprintf(text.data(), text.size(), format, copy);
        va_end(copy);
        return QString::fromLocal8Bit(text.data());
    }
    static void HandleTiff(const char* module, const char* format, va_list arguments) {
        if (active_ != nullptr && IsDamageText(TiffText(format, arguments))) {
            active_->damaged_ = true;
            return;
        }
        if (previousTiffHandler_ != nullptr) previousTiffHandler_(module, format, arguments);
    }
    static void HandleTiffError(const char* module, const char* format, va_list arguments) {
        if (active_ != nullptr && !IsUnsupportedText(TiffText(format, arguments))) {
            active_->undecodable_ = true;
            return;  // the user is told in words of their own
        }
        if (previousTiffErrorHandler_ != nullptr) previousTiffErrorHandler_(module, format, arguments);
    }
    static void Filter(QLoggingCategory* category) {
        if (previousFilter_ != nullptr) previousFilter_(category);
        if (qstrncmp(category->categoryName(), "qt.gui.imageio", 14) == 0)
            category->setEnabled(QtWarningMsg, true);
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (active_ != nullptr && type == QtWarningMsg && IsDamageText(text)) {
            active_->damaged_ = true;
            return;  // the user is told in words of their own
        }
        if (previousHandler_ != nullptr) previousHandler_(type, context, text);
    }
    static thread_local inline DamageWatch* active_ = nullptr;
    static inline QtMessageHandler previousHandler_ = nullptr;
    static inline QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
    static inline TIFFErrorHandler previousTiffHandler_ = nullptr;
    static inline TIFFErrorHandler previousTiffErrorHandler_ = nullptr;
    bool damaged_ = false;
    bool undecodable_ = false;
};

bool IsGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); }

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

// The pixel format the reader will decode into; read only once the reader
// could read the header (a reader that failed on it leaves the format
// undefined).
QImage::Format FormatOf(QImageReader& reader) {
    return reader.canRead() && reader.size().isValid() ? reader.imageFormat() : QImage::Format_Invalid;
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

// The depth written in the header of the formats whose readers do not tell
// it exactly (4-bit BMP, palette and 16-bit PNG, small-palette GIF); 0 when
// the header says nothing useful.
int DepthFromHeader(const QByteArray& h) {
    const auto u8 = [&](int at) { return static_cast<unsigned char>(h[at]); };
    if (h.size() >= 30 && h.startsWith("BM")) {
        const quint32 dibSize = qFromLittleEndian<quint32>(h.constData() + 14);
        const int bitsAt = dibSize == 12 ? 24 : 28;
        return qFromLittleEndian<quint16>(h.constData() + bitsAt);
    }
    if (h.size() >= 26 && h.startsWith("\x89PNG\r\n\x1a\n")) {
        const int bitDepth = u8(24);
        switch (u8(25)) {
        case 0: return bitDepth;      // grey
        case 2: return 3 * bitDepth;  // RGB
        case 3: return bitDepth;      // palette
        case 4: return 2 * bitDepth;  // grey and alpha
        case 6: return 4 * bitDepth;  // RGBA
        default: return 0;
        }
    }
    if (h.size() >= 11 && (h.startsWith("GIF87a") || h.startsWith("GIF89a"))) {
        const int packed = u8(10);
        return (packed & 0x80) ? (packed & 7) + 1 : 0;
    }
    return 0;
}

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

// A grey or palette picture of 8 or 16 bits decoded straight into the buffer
// of its 32-bit form and widened there, from its last pixel back, so that the
// decoded and the final picture never take memory side by side. A null image
// when the reader did not decode into the buffer given (`read` then tells
// whether it read at all, into `decoded`).
QImage ReadWidened(QImageReader& reader, QSize size, QImage::Format format, QImage& decoded, bool& read,
                   PaletteColours& palette) {
    const auto width = static_cast<size_t>(size.width()), height = static_cast<size_t>(size.height());
    auto* buffer = static_cast<uchar*>(std::malloc(width * height * 4));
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
        std::array<uint32_t, 256> colours{};
        bool alpha = false;
        if (format != QImage::Format_Indexed8) {
            for (uint32_t v = 0; v < 256; ++v) colours[v] = 0xFF000000u | v * 0x010101u;
        } else {
            const QList<QRgb> table = narrow.colorTable();
            for (int i = 0; i < std::min<int>(256, static_cast<int>(table.size())); ++i) {
                colours[static_cast<size_t>(i)] = table[i];
                alpha = alpha || qAlpha(table[i]) != 255;
            }
            if (!alpha)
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
            const QList<QRgb> table = narrow.colorTable();
            std::array<bool, 256> used{};
            for (size_t y = height; y-- > 0;) {
                const uchar* from = buffer + y * static_cast<size_t>(narrowLine);
                auto* to = reinterpret_cast<uint32_t*>(buffer + y * width * 4);
                for (size_t x = width; x-- > 0;) {
                    used[from[x]] = true;
                    to[x] = colours[from[x]];
                }
            }
            palette = PaletteOfUsed(table, used);
        } else {
            for (size_t y = height; y-- > 0;) {
                const uchar* from = buffer + y * static_cast<size_t>(narrowLine);
                auto* to = reinterpret_cast<uint32_t*>(buffer + y * width * 4);
                for (size_t x = width; x-- > 0;) to[x] = colours[from[x]];
            }
        }
        const QImage::Format wide = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        return QImage(buffer, size.width(), size.height(), static_cast<qsizetype>(width * 4), wide, release, buffer);
    }
}

// ---- 16-bit colour PNG, read a row at a time ----

// libpng's errors end the reading quietly (the caller then lets Qt's reader
// have the file and report it); warnings are ignored.
[[noreturn]] void QuietPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietPngWarning(png_structp, png_const_charp) {}

void ReadPngData(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<QFile*>(png_get_io_ptr(png));
    if (file->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length))
        png_error(png, "the file ends early");
}

// Rows of 16-bit colour (RGBA64 or RGBX64, in the machine's byte order)
// converted as Qt converts a whole picture, into 32-bit rows `stride`
// bytes apart. False when Qt could not convert them.
bool Narrow(const uchar* band, int width, int rows, bool alpha, uchar* to, size_t stride) {
    const QImage wide(band, width, rows, static_cast<qsizetype>(width) * 8,
                      alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    const QImage narrow = wide.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (narrow.isNull()) return false;
    for (int y = 0; y < rows; ++y)
        std::memcpy(to + static_cast<size_t>(y) * stride, narrow.constScanLine(y), static_cast<size_t>(width) * 4);
    return true;
}

// A PNG of 16-bit colour (RGB, RGBA, or grey with alpha; not interlaced, no
// transparent colour) decoded straight into its 32-bit pixels, the same
// pixels Qt's reader and conversion give (its own conversion, a band of rows
// at a time), so that no 64-bit copy of the whole picture is ever held. A
// null image for any other file and for any decoding fault: Qt's reader then
// takes the file as before.
QImage ReadDeepColourPng(const QString& path, QSize size, int maxSide) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const qint64 fileSize = file.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietPngError, QuietPngWarning);
    if (png == nullptr) return {};
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    // Freed on every way out, the jump from libpng's errors included. No
    // object with a destructor lives in this frame past the jump's set-up.
    png_bytep volatile row = nullptr;
    uchar* volatile buffer = nullptr;
    const auto release = [&] {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(row);
        std::free(buffer);
        row = nullptr;
        buffer = nullptr;
    };
    if (setjmp(png_jmpbuf(png)) != 0) {
        release();
        return {};
    }
    png_set_read_fn(png, &file, ReadPngData);
    // No chunk is given more memory than the whole file holds, nor a side
    // more pixels than a picture may have.
    png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(std::max<qint64>(fileSize, 1)));
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const bool alpha = colourType == PNG_COLOR_TYPE_RGB_ALPHA || colourType == PNG_COLOR_TYPE_GRAY_ALPHA;
    if (png_get_bit_depth(png, info) != 16 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        (colourType != PNG_COLOR_TYPE_RGB && !alpha) || png_get_valid(png, info, PNG_INFO_tRNS) != 0 ||
        QSize(static_cast<int>(width), static_cast<int>(height)) != size) {
        release();
        return {};
    }
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Rows read as Qt holds 16-bit colour: four channels in the machine's byte order.
    if (!alpha) png_set_filler(png, 0xFFFF, PNG_FILLER_AFTER);
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) png_set_swap(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // A band of rows: few enough to stay small beside the picture, enough
    // that Qt's conversion runs over long stretches.
    const png_uint_32 bandRows = std::clamp<png_uint_32>(png_uint_32((size_t{4} << 20) / (size_t{width} * 8)), 1, 64);
    row = static_cast<png_bytep>(std::malloc(size_t{width} * 8 * bandRows));
    buffer = static_cast<uchar*>(std::malloc(size_t{width} * height * 4));
    if (row == nullptr || buffer == nullptr || rowBytes != size_t{width} * 8) {
        const bool noMemory = row == nullptr || buffer == nullptr;
        release();
        if (noMemory) throw std::bad_alloc();
        return {};
    }
    for (png_uint_32 y = 0; y < height; y += bandRows) {
        const png_uint_32 rows = std::min(bandRows, height - y);
        for (png_uint_32 k = 0; k < rows; ++k) png_read_row(png, row + size_t{k} * rowBytes, nullptr);
        if (!Narrow(row, static_cast<int>(width), static_cast<int>(rows), alpha, buffer + size_t{y} * width * 4,
                    size_t{width} * 4)) {
            release();
            return {};
        }
    }
    png_read_end(png, nullptr);
    uchar* pixels = buffer;
    buffer = nullptr;
    release();
    return QImage(pixels, static_cast<int>(width), static_cast<int>(height), static_cast<qsizetype>(width) * 4,
                  alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, [](void* b) { std::free(b); }, pixels);
}

QString SizeText(QSize size) {
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

QString NoMemoryText(QSize size) {
    return QStringLiteral("There is not enough memory to open this image (%1 pixels).")
        .arg(SizeText(size));
}

}  // namespace

Picture::Picture(QImage image, int depth, QString name, PaletteColours palette)
    : depth_(depth), name_(std::move(name)), palette_(palette) {
    if (image.isNull()) return;
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
        image.format() == QImage::Format_MonoLSB)
        palette_ = PaletteOf(image);
    if (depth_ == 0) depth_ = DepthOfFormat(image.format(), image.colorCount());
    const QImage::Format target =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    image_ = image.format() == target ? std::move(image) : image.convertToFormat(target);
    bits_ = image_.constBits();
    bytesPerLine_ = image_.bytesPerLine();
    width_ = image_.width();
    height_ = image_.height();
}

namespace {

// The steps before decoding, shared by the probe and the load: the file is
// checked, its structure walked (a file that claims more than it holds is
// refused before a decoder sets memory aside for the claim), and `reader`
// reads its header. False, with the reason, when the file is refused.
bool InspectFile(const QString& path, PictureLoad& result, FileLayout& layout) {
    RaiseAllocationLimit();
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("The image file does not exist: %1").arg(path);
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        result.error = QStringLiteral("The image file could not be opened: %1").arg(path);
        return false;
    }
    layout = InspectLayout(path);
    result.recognised = layout.known;
    if (!layout.fault.isEmpty()) {
        result.error = QStringLiteral("The image file could not be read: %1").arg(layout.fault);
        return false;
    }
    result.storedSize = layout.declared;
    result.storedDepth = DepthFromHeader(layout.head);
    return true;
}

std::atomic<qint64> availableMemorySet{-1};

// The memory the system has available for a new picture, in bytes
// (MemAvailable: free memory and the caches it may take back), or the
// amount a test set; -1 where the system tells nothing.
qint64 AvailableMemory() {
    if (const qint64 set = availableMemorySet.load(); set >= 0) return set;
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    for (QByteArray line = meminfo.readLine(); !line.isEmpty(); line = meminfo.readLine()) {
        if (!line.startsWith("MemAvailable:")) continue;
        bool ok = false;
        const qint64 kilobytes = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok && kilobytes >= 0 ? std::min<qint64>(kilobytes, qint64{1} << 50) << 10 : -1;
    }
    return -1;
}

// What the file's structure tells of its data, before any reader sets
// memory aside for its picture: a picture its data cannot fill a quarter of
// is refused, naming the damage (the rest would be the decoder's filler,
// at the cost of the whole picture); one it fills in part opens marked
// damaged. A picture whose decoder keeps far more memory beside it than the
// picture itself takes is refused with the memory it needs. False, with the
// reason, when the file is refused.
bool AcceptedForItsData(FileLayout& layout, qint64 fileSize, int maxSide, PictureLoad& result) {
    const QSize extent = layout.extent;
    if (!extent.isValid() || extent.width() > maxSide || extent.height() > maxSide) return true;
    const qint64 pixels = qint64(extent.width()) * extent.height();
    const auto refuse = [&](const QString& text) {
        result.recognised = true;
        result.error = text;
        return false;
    };
    const auto unreadable = [&](const QString& why) {
        return refuse(QStringLiteral("The image file could not be read: %1").arg(why));
    };
    if (FallsShort(layout)) {
        if (layout.fillable * 4 < pixels) return unreadable(ShortfallText(layout));
        layout.damaged = true;
    } else if (layout.damaged && layout.fillable < 0 && pixels * 4 > std::max<qint64>(qint64{256} << 20, fileSize * 256)) {
        return unreadable(EndsEarlyText(extent));
    }
    if (layout.decoderBytes == 0) return true;
    // The picture and what its decoder keeps beside it must fit in the
    // memory there is, an eighth of it left for the rest of the program and
    // the system. Where the system tells nothing, the decoder may keep up
    // to 1 GB, or less than a third of the picture's own memory beside it.
    const qint64 pictureBytes = pixels * 4;
    const qint64 needed = pictureBytes + layout.decoderBytes;
    const qint64 available = AvailableMemory();
    if (available >= 0 ? needed <= available - available / 8
                       : layout.decoderBytes <= std::max<qint64>(pictureBytes * 3 / 10, qint64{1} << 30))
        return true;
    const auto megabytes = [](qint64 bytes) { return (bytes + (1 << 20) - 1) >> 20; };
    QString text = QStringLiteral("This image needs %1 MB of memory to open: %2 MB for its %3 pixels and %4 MB "
                                  "that its decoder keeps beside them while it reads the file's scans.")
                       .arg(megabytes(needed))
                       .arg(megabytes(pictureBytes))
                       .arg(SizeText(extent))
                       .arg(megabytes(layout.decoderBytes));
    if (available >= 0)
        text += QStringLiteral(" %1 MB are available, of which a picture may take %2 MB.")
                    .arg(available >> 20)
                    .arg((available - available / 8) >> 20);
    return refuse(text);
}

// A file one of our own readers reads (where Qt's fall short) is measured
// by that reader's header. True when it is.
bool TakeOwnHeader(const QString& path, const FileLayout& layout, PictureLoad& result) {
    const std::optional<OwnPictureHeader> own = OwnReaderHeader(path, layout.head);
    if (!own) return false;
    result.recognised = true;
    result.storedSize = own->size;
    result.storedDepth = own->depth;
    return true;
}

// Then `reader` reads the header.
bool ReadHeader(QImageReader& reader, PictureLoad& result) {
    if (!reader.canRead()) {
        result.recognised = false;  // whatever its first bytes look like
        result.error = QStringLiteral("The image file could not be read: %1").arg(reader.errorString());
        return false;
    }
    result.recognised = true;
    const QSize size = reader.size();
    if (size.isValid()) result.storedSize = size;
    if (result.storedDepth == 0) result.storedDepth = DepthOfFormat(FormatOf(reader), 0);
    return true;
}

}  // namespace

PictureLoad ProbePictureFile(const QString& path) {
    PictureLoad result;
    FileLayout layout;
    if (!InspectFile(path, result, layout) || TakeOwnHeader(path, layout, result)) return result;
    // A size the structure tells is enough: Qt's GIF reader sets the
    // picture's memory aside while it reads the header, and some readers
    // decode a file whose data falls short of its picture to tell its size.
    if (result.storedSize.isValid()) return result;
    if (FallsShort(layout)) {
        result.recognised = true;
        result.storedSize = layout.extent;
        return result;
    }
    QImageReader reader(path);
    ReadHeader(reader, result);
    return result;
}

namespace {
std::atomic<qint64> decodesStarted{0};
}  // namespace

qint64 PixelDecodesStarted() { return decodesStarted.load(); }

void SetAvailableMemory(qint64 bytes) { availableMemorySet = bytes; }

namespace {

// The pixels of a file one of our own readers reads, its size and its
// structure checked.
PictureLoad LoadOwnRead(const QString& path, const FileLayout& layout, PictureLoad result) {
    ++decodesStarted;
    try {
        OwnPictureRead read = ReadOwnPicture(path, layout.head);
        if (read.image.isNull()) {
            result.error = read.error.isEmpty() ? NoMemoryText(result.storedSize) : read.error;
            return result;
        }
        result.damaged = read.damaged || layout.damaged;
        result.picture = std::make_shared<Picture>(std::move(read.image), result.storedDepth,
                                                   QFileInfo(path).fileName(), read.palette);
    } catch (const std::bad_alloc&) {
        result.picture.reset();
        result.error = NoMemoryText(result.storedSize);
    }
    return result;
}

}  // namespace

PictureLoad LoadPictureFile(const QString& path, int maxSide, const SizeCheck& accept) {
    // The structure is walked first, then one reader reads the header and
    // the pixels: the file is parsed once.
    PictureLoad result;
    FileLayout layout;
    if (!InspectFile(path, result, layout)) return result;
    const bool own = TakeOwnHeader(path, layout, result);

    const auto tooLarge = [&](QSize size) {
        return size.width() > maxSide || size.height() > maxSide;
    };
    const auto refuseSize = [&](QSize size) {
        result.error = QStringLiteral("The image is too large: %1 pixels (at most %2 pixels a side).")
                           .arg(SizeText(size))
                           .arg(maxSide);
    };
    // The size, from the file's structure or else from the reader's header,
    // checked before any pixel is decoded.
    bool sizeChecked = false;
    const auto sizeRefused = [&] {
        if (sizeChecked || !result.storedSize.isValid()) return false;
        sizeChecked = true;
        if (accept && !accept(result.storedSize)) {
            result.refused = true;
            return true;
        }
        if (tooLarge(result.storedSize)) {
            refuseSize(result.storedSize);
            return true;
        }
        return false;
    };
    if (sizeRefused() || !AcceptedForItsData(layout, QFileInfo(path).size(), maxSide, result)) return result;
    if (own) return LoadOwnRead(path, layout, std::move(result));
    // No reader sets aside more than the largest picture accepted could need.
    const AllocationBound widest(maxSide, 16);
    QImageReader reader(path);
    if (!ReadHeader(reader, result) || sizeRefused()) return result;

    ++decodesStarted;
    QImage image;
    PaletteColours palette = PaletteColours::None;
    try {
        const bool sizeKnown = result.storedSize.isValid();
        const QImage::Format format = FormatOf(reader);
        std::optional<AllocationBound> bound;
        if (!sizeKnown) bound.emplace(maxSide, 4);  // within the wider bound, restored after
        const DamageWatch damage;
        bool read = false;
        if ((format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16 ||
             format == QImage::Format_Indexed8) &&
            sizeKnown && reader.size() == result.storedSize && !reader.autoTransform()) {
            QImage decoded;
            image = ReadWidened(reader, result.storedSize, format, decoded, read, palette);
            if (image.isNull() && read) image = std::move(decoded);
        } else if ((format == QImage::Format_RGBX64 || format == QImage::Format_RGBA64) && sizeKnown &&
                   reader.format() == "png" && !reader.autoTransform() &&
                   !(image = ReadDeepColourPng(path, result.storedSize, maxSide)).isNull()) {
            read = true;
        } else {
            read = reader.read(&image);
        }
        result.damaged = damage.damaged() || layout.damaged;
        if (!read) {
            if (sizeKnown && !CanAllocate(result.storedSize)) {
                result.error = NoMemoryText(result.storedSize);
            } else if (damage.undecodable()) {
                result.error = QStringLiteral(
                    "The image file could not be read: the file is damaged: part of its picture data cannot be decoded.");
            } else {
                result.error = QStringLiteral("The image file could not be read: %1")
                                   .arg(reader.errorString());
            }
            return result;
        }
        if (!sizeKnown) {
            result.storedSize = image.size();
            if (accept && !accept(result.storedSize)) {
                result.refused = true;
                return result;
            }
        }
        if (tooLarge(image.size())) {
            refuseSize(image.size());
            return result;
        }
        if (result.storedDepth == 0) result.storedDepth = DepthOfFormat(image.format(), image.colorCount());
        auto picture = std::make_shared<Picture>(std::move(image), result.storedDepth,
                                                 QFileInfo(path).fileName(), palette);
        if (picture->isNull()) {
            result.error = NoMemoryText(result.storedSize);
            return result;
        }
        result.picture = std::move(picture);
    } catch (const std::bad_alloc&) {
        result.picture.reset();
        result.error = NoMemoryText(result.storedSize);
    }
    return result;
}

}  // namespace pq
