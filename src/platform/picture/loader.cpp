#include "platform/picture/loader.h"

#include "platform/picture/channel_levels.h"
#include "platform/picture/end_watch_file.h"
#include "platform/picture/qt_reading.h"
#include "platform/picture/over_white_upright.h"
#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"
#include "platform/picture/padded_file.h"
#include "platform/picture/pixel_memory.h"
#include "platform/picture/tiff_reader.h"
#include "platform/picture/reader_choice.h"
#include "platform/resets.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cstring>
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
    result.storedWidthText = layout.widthWritten;
    result.storedHeightText = layout.heightWritten;
    if (!layout.fault.isEmpty()) {
        result.error = ImageReadFault(layout.fault);
        return false;
    }
    result.storedSize = layout.declared;
    result.storedDepth = layout.storedDepth;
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
        return refuse(ImageReadFault(why));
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
// refused, naming it; one of our own readers measures the file by the
// header the walk read for it. False when the file is refused.
bool TakeChoice(const ReaderChoice& choice, const FileLayout& layout, PictureLoad& result) {
    if (choice.reader == Reader::Refused) {
        result.recognised = choice.recognised;
        result.error = choice.refusal;
        return false;
    }
    if (!choice.header) return true;
    result.recognised = true;
    result.storedSize = TurnedSides(choice.header->size, layout.orientation);
    result.storedDepth = choice.header->depth;
    return true;
}

// The name Qt's readers go by for a format walked by its file's name.
QByteArray QtFormatName(FileFormat format) {
    switch (format) {
    case FileFormat::Xbm: return QByteArrayLiteral("xbm");
    case FileFormat::Xpm: return QByteArrayLiteral("xpm");
    case FileFormat::Tga: return QByteArrayLiteral("tga");
    case FileFormat::Wbmp: return QByteArrayLiteral("wbmp");
    default: return {};
    }
}

// Qt's reader set to read the picture the file opens at: never turned by
// Qt itself (the loader turns it, once, for every reader: Qt's readers
// turn only some formats, and some plugins do by default), and, in a file
// of icons, the largest picture, as the structure walk found it.
void ChoosePicture(QImageReader& reader, const FileLayout& layout) {
    reader.setAutoTransform(false);
    // A file is read as what its first bytes say it is, where they say, as
    // the walk took it, whatever its name: the reader its name chooses would
    // take it as a file of its own format, or pass it to the reader of its
    // content, by what its bytes happen to hold.
    if (FormatOfFirstBytes(layout)) reader.setDecideFormatFromContent(true);
    // One walked as its name says is read by that format's
    // reader alone, named here (with content detection off and no format
    // named, no reader takes the file at all): Qt's readers would pass a
    // file their reader of its name does not take to whichever reader its
    // bytes happen to suit (that of icons takes a TGA whose first bytes
    // begin as an icon file's).
    else if (const QByteArray name = QtFormatName(layout.form.format); !name.isEmpty()) {
        reader.setFormat(name);
        reader.setAutoDetectImageFormat(false);
    }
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

// What Qt's reader's header tells: the sides as stored, and the pixel
// format it decodes into (none where it tells no sides), asked once.
struct QtHeader {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
};

// Then `reader` reads the header: the sides it tells are the sides as
// stored, the picture's as it stands once turned.
bool ReadHeader(QImageReader& reader, const FileLayout& layout, PictureLoad& result, QtHeader& header) {
    ChoosePicture(reader, layout);
    if (!reader.canRead()) {
        result.recognised = false;  // whatever its first bytes look like
        // A reader named for the file (by its name) that does not take it
        // tells no reason of its own: it is no file of that format.
        const QString why = reader.error() == QImageReader::UnknownError ? QStringLiteral("Unsupported image format")
                                                                         : reader.errorString();
        result.error = ImageReadFault(why);
        return false;
    }
    result.recognised = true;
    header.size = reader.size();
    if (header.size.isValid()) {
        header.format = reader.imageFormat();
        result.storedSize = TurnedSides(header.size, layout.orientation);
    }
    if (result.storedDepth == 0) result.storedDepth = DepthOfFormat(header.format, 0);
    return true;
}

}  // namespace

PictureLoad ProbePictureFile(const QString& path) {
    PictureLoad result;
    FileLayout layout;
    if (!InspectFile(path, result, layout)) return result;
    const ReaderChoice choice = ChooseReader(layout);
    if (!TakeChoice(choice, layout, result) || choice.header) return result;
    // A size the structure tells is enough: some readers decode a file
    // whose data falls short of its picture to tell its size.
    if (result.storedSize.isValid()) return result;
    if (FallsShort(layout)) {
        result.recognised = true;
        result.storedSize = layout.extent;
        return result;
    }
    QImageReader reader(path);
    QtHeader header;
    ReadHeader(reader, layout, result, header);
    return result;
}

namespace {
std::atomic<qint64> decodesStarted{0};
}  // namespace

qint64 PixelDecodesStarted() { return decodesStarted.load(); }

void SetAvailableMemory(qint64 bytes) { availableMemorySet = bytes; }
const bool kResetAvailableMemory = RegisterReset([] { SetAvailableMemory(-1); });

namespace {

// The rows of `image` from the top up to the last that holds a byte
// other than 0.
qint64 RowsWritten(const QImage& image) {
    const auto bytes = size_t(image.width()) * size_t(image.depth() / 8);
    for (int y = image.height(); y > 0; --y) {
        const uchar* line = image.constScanLine(y - 1);
        if (std::any_of(line, line + bytes, [](uchar b) { return b != 0; })) return y;
    }
    return 0;
}

// The pixels of a file one of Qt's readers decodes (over the file padded
// past its end, for a PBM, PGM or PPM cut short), once the structure and
// the size the walk told are checked; the size its header tells checked
// before any pixel is decoded where the structure told none. A null image
// where the file is refused (`result` tells the caller's refusal, `error`
// any other).
OwnPictureRead ReadWithQt(const QString& path, const FileLayout& layout, const ReaderChoice& choice, int maxSide,
                          const SizeCheck& accept, PictureLoad& result) {
    OwnPictureRead read;
    const auto tooLarge = [&](QSize size) {
        return size.width() > maxSide || size.height() > maxSide;
    };
    const bool toldBefore = result.storedSize.isValid();
    const auto sizeRefused = [&] {
        if (toldBefore || !result.storedSize.isValid()) return false;
        if (accept && !accept(result.storedSize)) {
            result.refused = true;
            return true;
        }
        if (tooLarge(result.storedSize)) {
            read.error = TooLargeText(result.storedSize, maxSide);
            return true;
        }
        return false;
    };
    // No reader sets aside more than the largest picture accepted could need.
    const AllocationBound widest(maxSide, 16);
    PaddedFile padded(path, layout.wholeBytes, layout.filler, layout.fillerFrom);
    EndWatchFile watched(path);
    QImageReader reader;
    if (choice.reader == Reader::PaddedPnm && padded.open(QIODevice::ReadOnly))
        reader.setDevice(&padded);
    else if (layout.arithmeticCut && watched.openToRead())
        reader.setDevice(&watched);
    else
        reader.setFileName(path);
    QtHeader header;
    if (!ReadHeader(reader, layout, result, header)) {
        read.error = result.error;
        return read;
    }
    if (sizeRefused()) return read;
    ++decodesStarted;
    QImage image;
    const bool sizeKnown = result.storedSize.isValid();
    // The sides the reader decodes: the stored ones, before the turn.
    const QSize decodedSize = TurnedSides(result.storedSize, layout.orientation);
    const QImage::Format format = header.format;
    // The reader's header must tell the form and sides the choice was
    // made for; otherwise its pixels are taken as it decodes them.
    const bool asTold = sizeKnown && header.size == decodedSize && !reader.autoTransform();
    std::optional<AllocationBound> bound;
    if (!sizeKnown) bound.emplace(maxSide, 4);  // within the wider bound, restored after
    const DamageWatch damage;
    bool decoded = false;
    // Qt's readers whose header tells the form they decode into (those of
    // JPEG and TIFF, and of some BMP) decode into the picture they are
    // handed where it has their sides and form: handed one of white (clear
    // white where it has alpha), what such a reader leaves unwritten (the
    // rows of a strip libtiff could not read) is white, never memory it did
    // not write. A picture of palette indices, whose palette comes with the
    // pixels, is handed with its indices 0. For a reader that tells no form
    // (PNG's) or decodes into a picture of its own (GIF's, WebP's, icons'),
    // what the walk tells of its data is made white after.
    // Where white is all zeros (indices 0, premultiplied clear white) or
    // reads as white once the picture is put over white (clear black: a
    // BMP's alpha may yet be read as unused, so not a BMP's), the picture is
    // handed as zeroed memory the system maps only as the reader writes it:
    // a TIFF whose second strip does not decode costs its first strip's
    // rows, not a picture filled before its data is tried.
    const bool zeroIsWhite = [&] {
        switch (format) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
        case QImage::Format_Indexed8:
        case QImage::Format_ARGB32_Premultiplied:
        case QImage::Format_RGBA64_Premultiplied:
            return true;
        case QImage::Format_ARGB32:
        case QImage::Format_RGBA64:
            return layout.form.format != FileFormat::Bmp;
        default:
            return false;
        }
    }();
    const auto readOverWhite = [&] {
        if (asTold && zeroIsWhite) {
            image = ZeroedPicture(decodedSize, format);
        } else if (asTold && format != QImage::Format_Invalid) {
            image = QImage(decodedSize, format);
            if (image.isNull()) throw std::bad_alloc();
            if (QImage::toPixelFormat(format).bitsPerPixel() >= 16)
                image.fill(QColor(255, 255, 255, image.hasAlphaChannel() ? 0 : 255));
            else
                image.fill(0);
        }
        return reader.read(&image);
    };
    const bool watchingTheEnd =
        layout.arithmeticCut && asTold && (format == QImage::Format_RGB32 || format == QImage::Format_Grayscale8);
    if (watchingTheEnd) {
        // Decoded into zeroed rows of the form the reader decodes into (it
        // writes into them): once the decoder has asked for bytes past the
        // file's end, the rows it has written hold what the data gives, and
        // every row after them is made white. The rows it writes are
        // opaque colour or grey: the last row holding a byte that is not 0
        // is the last it wrote (an all-black grey row at the end counts as
        // not written).
        image = QImage(decodedSize, format);
        if (image.isNull()) throw std::bad_alloc();
        std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
        const uchar* rows = image.constBits();
        qint64 written = -1;
        watched.onEnd([&] { written = RowsWritten(image); });
        decoded = reader.read(&image);
        if (decoded && written >= 0 && image.constBits() == rows)
            WhitenUnwritten(image, WrittenPart{image.rect(), written * image.width()});
    } else {
        switch (choice.reader) {
        case Reader::QtGreyOrPalette:
        case Reader::PaddedPnm:
            if (asTold && (format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16 ||
                           format == QImage::Format_Indexed8)) {
                QImage own;
                image = ReadWidened(reader, decodedSize, format, own, decoded, read.palette,
                                    layout.written ? &*layout.written : nullptr);
                if (image.isNull() && decoded) image = std::move(own);
            } else {
                decoded = readOverWhite();
            }
            break;
        default:
            decoded = readOverWhite();
            break;
        }
    }
    read.damaged = damage.damaged() || layout.damaged;
    if (!decoded) {
        if (sizeKnown && !CanAllocate(result.storedSize)) {
            read.error = NoMemoryText(result.storedSize);
        } else {
            read.error = ImageReadFault(reader.errorString());
        }
        return read;
    }
    // Some of Qt's readers (that of MNG, where a chunk's check sum does
    // not match) tell they read the file, and give no picture: its data
    // does not decode, where a picture of its size would fit in memory.
    if (image.isNull()) {
        read.error = sizeKnown && !CanAllocate(result.storedSize)
                         ? NoMemoryText(result.storedSize)
                         : ImageReadFault(UndecodableText());
        return read;
    }
    const QSize standing = TurnedSides(image.size(), layout.orientation);
    if (!sizeKnown) {
        result.storedSize = standing;
        if (accept && !accept(result.storedSize)) {
            result.refused = true;
            return read;
        }
    }
    if (tooLarge(standing)) {
        read.error = TooLargeText(standing, maxSide);
        return read;
    }
    if (result.storedDepth == 0) result.storedDepth = DepthOfFormat(image.format(), image.colorCount());
    read.image = std::move(image);
    return read;
}

// The decoded pixels as the picture the program holds, the same steps for
// every reader: a BMP's fields spread to 8-bit levels (Qt's reader leaves
// those under 8 bits unspread); what the data of a picture one of Qt's
// readers decodes does not reach, as the walk told it, made white (those
// readers leave it as it was, or in a colour their memory gave: the rows of
// a BMP cut short; the canvas around an animated WebP's first frame); the part of a JPEG whose file ends before its data does past it
// (its decoder fills it mid-grey; what that of an arithmetic-coded one does
// not reach, which its decoder fills with colours it makes up, is made
// white as it is read); a BMP's alpha that is 0 everywhere read as unused;
// the picture put over white and turned to stand upright.
// Our readers write every pixel of their pictures (our reader of BMP fields
// gives 8-bit levels, white where its data does not reach, and an alpha
// left 0 everywhere already opaque): none of the BMP steps is for them.
void FinishPicture(QImage& image, PaletteColours& palette, const FileLayout& layout, bool ours) {
    // A JPEG's rows of blocks are 16 pixels high at the most.
    if (layout.damaged && layout.form.format == FileFormat::Jpeg && !layout.arithmeticCut) WhitenFilledFoot(image, 128, 16);
    const bool bmp = layout.form.format == FileFormat::Bmp && !ours;
    if (bmp && layout.channelBits != std::array<int, 4>{}) SpreadChannelLevels(image, layout.channelBits);
    if (layout.written && !ours) {
        // A palette picture whitened takes 32-bit pixels: its palette is
        // told before, from the colours of the pixels its data gives.
        if (palette == PaletteColours::None) palette = PaletteOfWritten(image, *layout.written);
        WhitenUnwritten(image, *layout.written);
    }
    if (bmp && layout.form.alpha == AlphaKind::Channel) OpaqueWhereAlphaUnused(image);
    PutOverWhite(image);
    TurnUpright(image, layout.orientation);
}

// Whether the file's samples are grey levels (one channel, with or without
// alpha), as the walk or the TIFF reader's choice took them.
bool GreySamples(const FileLayout& layout, const ReaderChoice& choice) {
    if (choice.tiff) {
        if (!choice.tiff->form) return false;
        const TiffColour colour = choice.tiff->form->colour;
        return colour == TiffColour::Grey || colour == TiffColour::WhiteIsZero || colour == TiffColour::LogL;
    }
    return layout.form.samples == SampleLayout::Grey || layout.form.samples == SampleLayout::GreyAlpha;
}

bool OurReader(Reader reader) {
    switch (reader) {
    case Reader::Gif:
    case Reader::Tga:
    case Reader::PlainPbm:
    case Reader::Xbm:
    case Reader::WidePnm:
    case Reader::BmpFields:
    case Reader::BmpRuns:
    case Reader::IconBitmap:
    case Reader::Icns:
    case Reader::Tiff:
    case Reader::CutPng:
    case Reader::DeepColourPng:
        return true;
    case Reader::Refused:
    case Reader::QtReader:
    case Reader::QtGreyOrPalette:
    case Reader::PaddedPnm:
        break;
    }
    return false;
}

}  // namespace

PictureLoad LoadPictureFile(const QString& path, int maxSide, const SizeCheck& accept) {
    // The loader's order: the file's structure is walked (and a file it
    // refuses ends here), the reader chosen from what the walk tells of its
    // samples (one of our own, or Qt's set to the picture the file opens
    // at), the size checked, the pixels decoded by the reader chosen; the
    // picture is then finished (made white where a file cut short does not
    // reach, put over white, turned to stand upright) and narrowed to the
    // 32-bit picture the program holds. The file is parsed once.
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
    try {
        OwnPictureRead read;
        if (OurReader(choice.reader)) {
            // A TIFF's compression libtiff lacks is named before any decoding.
            if (choice.reader == Reader::Tiff) {
                result.error = TiffCodecFault(path);
                if (!result.error.isEmpty()) return result;
            }
            ++decodesStarted;
            read = ReadOwnPicture(path, layout, choice, maxSide);
            // The cut PNG reader tells from the rows it decodes whether the
            // file's end cost any; our other readers count as the walk did.
            if (choice.reader != Reader::CutPng) read.damaged = read.damaged || layout.damaged;
        } else {
            read = ReadWithQt(path, layout, choice, maxSide, accept, result);
        }
        if (read.image.isNull()) {
            if (!result.refused) result.error = read.error.isEmpty() ? NoMemoryText(result.storedSize) : read.error;
            return result;
        }
        result.damaged = read.damaged;
        FinishPicture(read.image, read.palette, layout, OurReader(choice.reader));
        auto picture = std::make_shared<Picture>(std::move(read.image), result.storedDepth, QFileInfo(path).fileName(),
                                                 read.palette, GreySamples(layout, choice));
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
