#include "platform/picture/picture.h"

#include "platform/picture/channel_levels.h"
#include "platform/picture/qt_reading.h"
#include "platform/picture/over_white_upright.h"
#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"
#include "platform/picture/padded_file.h"
#include "platform/picture/tiff_reader.h"
#include "platform/picture/png_deep.h"
#include "platform/picture/reader_choice.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <new>
#include <optional>

namespace pq {

using namespace decode;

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
    if (result.storedDepth == 0) result.storedDepth = WideTiffDepth(layout);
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

QString TooLargeText(QSize size, int maxSide) {
    return QStringLiteral("The image is too large: %1 pixels (at most %2 pixels a side).").arg(SizeText(size)).arg(maxSide);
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

// The reader chosen for the file: a file of a form no reader here holds is
// refused, naming it; one of our own readers measures the file by its own
// header. False when the file is refused.
bool TakeChoice(const ReaderChoice& choice, const FileLayout& layout, PictureLoad& result) {
    if (choice.reader == Reader::Refused) {
        result.recognised = true;
        result.error = choice.refusal;
        return false;
    }
    if (!choice.header) return true;
    result.recognised = true;
    result.storedSize = TurnedSides(choice.header->size, layout.orientation);
    result.storedDepth = choice.header->depth;
    return true;
}

// Qt's reader set to read the picture the file opens at: never turned by
// Qt itself (the loader turns it, once, for every reader: Qt's readers
// turn only some formats, and some plugins do by default), and, in a file
// of icons, the largest picture, as the structure walk found it.
void ChoosePicture(QImageReader& reader, const FileLayout& layout) {
    reader.setAutoTransform(false);
    if (layout.iconIndex > 0) {
        reader.jumpToImage(layout.iconIndex);
    } else if (!layout.iconType.isEmpty()) {
        for (int i = 0, count = reader.imageCount(); i < count; ++i)
            if (reader.jumpToImage(i) && reader.subType() == layout.iconType) break;
    }
    // Counting the pictures moved the reader past the file's header, where
    // its next look for the header would start: back to the file's start.
    if ((layout.iconIndex > 0 || !layout.iconType.isEmpty()) && reader.device() != nullptr) reader.device()->seek(0);
}

// Then `reader` reads the header: the sides it tells are the sides as
// stored, the picture's as it stands once turned.
bool ReadHeader(QImageReader& reader, const FileLayout& layout, PictureLoad& result) {
    ChoosePicture(reader, layout);
    if (!reader.canRead()) {
        result.recognised = false;  // whatever its first bytes look like
        result.error = QStringLiteral("The image file could not be read: %1").arg(reader.errorString());
        return false;
    }
    result.recognised = true;
    const QSize size = reader.size();
    if (size.isValid()) result.storedSize = TurnedSides(size, layout.orientation);
    if (result.storedDepth == 0) result.storedDepth = DepthOfFormat(FormatOf(reader), 0);
    return true;
}

}  // namespace

PictureLoad ProbePictureFile(const QString& path) {
    PictureLoad result;
    FileLayout layout;
    if (!InspectFile(path, result, layout)) return result;
    const ReaderChoice choice = ChooseReader(layout);
    if (!TakeChoice(choice, layout, result) || choice.header) return result;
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
    ReadHeader(reader, layout, result);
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
template <class Read>
PictureLoad LoadOwnRead(const QString& path, const FileLayout& layout, bool damaged, PictureLoad result,
                        Read readPicture) {
    ++decodesStarted;
    try {
        OwnPictureRead read = readPicture();
        if (read.image.isNull()) {
            result.error = read.error.isEmpty() ? NoMemoryText(result.storedSize) : read.error;
            return result;
        }
        result.damaged = read.damaged || damaged;
        PutOverWhite(read.image);
        TurnUpright(read.image, layout.orientation);
        result.picture = std::make_shared<Picture>(std::move(read.image), result.storedDepth,
                                                   QFileInfo(path).fileName(), read.palette);
    } catch (const std::bad_alloc&) {
        result.picture.reset();
        result.error = NoMemoryText(result.storedSize);
    }
    return result;
}

}  // namespace

namespace {

// The picture of a file that Qt's reader decodes (or, for a PNG cut short,
// whose header it reads), once the structure and the size the walk told
// are checked.
PictureLoad LoadQtRead(const QString& path, const FileLayout& layout, const ReaderChoice& choice, int maxSide,
                       const SizeCheck& accept, PictureLoad result) {
    const auto tooLarge = [&](QSize size) {
        return size.width() > maxSide || size.height() > maxSide;
    };
    // The size from the reader's header, where the structure told none,
    // checked before any pixel is decoded.
    const bool toldBefore = result.storedSize.isValid();
    const auto sizeRefused = [&] {
        if (toldBefore || !result.storedSize.isValid()) return false;
        if (accept && !accept(result.storedSize)) {
            result.refused = true;
            return true;
        }
        if (tooLarge(result.storedSize)) {
            result.error = TooLargeText(result.storedSize, maxSide);
            return true;
        }
        return false;
    };
    // No reader sets aside more than the largest picture accepted could need.
    const AllocationBound widest(maxSide, 16);
    // A PBM, PGM or PPM cut short is read on past its end as white.
    PaddedFile padded(path, layout.wholeBytes, layout.filler, layout.fillerFrom);
    QImageReader reader;
    if (layout.damaged && !layout.filler.isEmpty() && padded.open(QIODevice::ReadOnly))
        reader.setDevice(&padded);
    else
        reader.setFileName(path);
    if (!ReadHeader(reader, layout, result) || sizeRefused()) return result;
    if (choice.reader == Reader::CutPng)
        return LoadOwnRead(path, layout, false, std::move(result), [&] { return ReadOwnPicture(path, layout, choice, maxSide); });

    ++decodesStarted;
    QImage image;
    PaletteColours palette = PaletteColours::None;
    try {
        const bool sizeKnown = result.storedSize.isValid();
        // The sides the reader decodes: the stored ones, before the turn.
        const QSize decodedSize = TurnedSides(result.storedSize, layout.orientation);
        const QImage::Format format = FormatOf(reader);
        // The reader's header must tell the form and sides the choice was
        // made for; otherwise its pixels are taken as it decodes them.
        const bool asTold = sizeKnown && reader.size() == decodedSize && !reader.autoTransform();
        std::optional<AllocationBound> bound;
        if (!sizeKnown) bound.emplace(maxSide, 4);  // within the wider bound, restored after
        const DamageWatch damage;
        bool read = false;
        switch (choice.reader) {
        case Reader::QtGreyOrPalette:
            if (asTold && (format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16 ||
                           format == QImage::Format_Indexed8)) {
                QImage decoded;
                image = ReadWidened(reader, decodedSize, format, decoded, read, palette);
                if (image.isNull() && read) image = std::move(decoded);
            } else {
                read = reader.read(&image);
            }
            break;
        case Reader::DeepColourPng:
            if (asTold && !(image = ReadDeepColourPng(path, decodedSize, maxSide)).isNull())
                read = true;
            else
                read = reader.read(&image);
            break;
        default:
            read = reader.read(&image);
            break;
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
        const QSize standing = TurnedSides(image.size(), layout.orientation);
        if (!sizeKnown) {
            result.storedSize = standing;
            if (accept && !accept(result.storedSize)) {
                result.refused = true;
                return result;
            }
        }
        if (tooLarge(standing)) {
            result.error = TooLargeText(standing, maxSide);
            return result;
        }
        if (result.storedDepth == 0) result.storedDepth = DepthOfFormat(image.format(), image.colorCount());
        // A BMP's fields: levels of fewer than 8 bits spread over the whole
        // range, an alpha left 0 in every pixel read as unused.
        if (layout.channelBits != std::array<int, 4>{}) SpreadChannelLevels(image, layout.channelBits);
        if (layout.form.format == FileFormat::Bmp && layout.form.alpha == AlphaKind::Channel) OpaqueWhereAlphaUnused(image);
        // The steps after decoding: the picture put over white, turned to
        // stand upright, then narrowed to the picture's 32-bit pixels.
        PutOverWhite(image);
        TurnUpright(image, layout.orientation);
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

}  // namespace

PictureLoad LoadPictureFile(const QString& path, int maxSide, const SizeCheck& accept) {
    // The loader's order: the file's structure is walked (and a file it
    // refuses ends here), the reader chosen from what the walk tells of its
    // samples (one of our own, or Qt's set to the picture the file opens
    // at), the size checked, the pixels decoded; the picture is then put
    // over white, turned to stand upright, and narrowed to the 32-bit
    // picture the program holds. The file is parsed once.
    PictureLoad result;
    FileLayout layout;
    if (!InspectFile(path, result, layout)) return result;
    const ReaderChoice choice = ChooseReader(layout);
    if (!TakeChoice(choice, layout, result)) return result;
    // The size, from the file's structure or our reader's header, checked
    // before any pixel is decoded.
    if (result.storedSize.isValid()) {
        if (accept && !accept(result.storedSize)) {
            result.refused = true;
            return result;
        }
        if (result.storedSize.width() > maxSide || result.storedSize.height() > maxSide) {
            result.error = TooLargeText(result.storedSize, maxSide);
            return result;
        }
    }
    if (!AcceptedForItsData(layout, QFileInfo(path).size(), maxSide, result)) return result;
    switch (choice.reader) {
    case Reader::Tga:
    case Reader::PlainPbm:
    case Reader::BmpFields:
    case Reader::IconBitmap:
    case Reader::Tiff:
        return LoadOwnRead(path, layout, layout.damaged, std::move(result),
                           [&] { return ReadOwnPicture(path, layout, choice, maxSide); });
    case Reader::Refused:  // told above
    case Reader::CutPng:
    case Reader::QtReader:
    case Reader::QtGreyOrPalette:
    case Reader::DeepColourPng:
        break;
    }
    return LoadQtRead(path, layout, choice, maxSide, accept, std::move(result));
}

}  // namespace pq
