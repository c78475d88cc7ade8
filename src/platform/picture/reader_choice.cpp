#include "platform/picture/reader_choice.h"

#include "platform/picture/gif_reader.h"
#include "platform/picture/icns_reader.h"
#include "platform/picture/over_white_upright.h"
#include "platform/picture/qt_reading.h"
#include "platform/picture/tiff_forms.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <climits>

namespace pq {

// The table's names, kept to it.
namespace reader_rows {

using enum FileFormat;
using R = Reader;
using L = SampleLayout;

// Qt's readers read every format the open dialog offers; ours read the
// forms theirs read wrong or not at all: TGA (but its rare forms), plain
// PBM, every XBM (Qt's reader reads X10's words as bytes),
// every GIF (decoded once, its codes straight into the picture), BMP fields wider than 8 bits (Qt's reader reads them as 0),
// run-length coded BMP (Qt's reader reads many of its codes wrong), the
// bitmaps of icon files (Qt's reader drops the colours of a 32-bit one
// whose alpha is all 0, reads no mask beside an alpha, and none beside
// 24-bit colour), every TIFF (Qt's reader cannot tell what it wrote), and every
// PNG cut short (Qt's reader gives none of its rows). A PBM, PGM or PPM
// cut short is Qt's reader's, the file read on past its end as white. 16-bit colour PNG, and 16-bit grey with a transparent grey
// (whose transparency Qt's reader drops), is ours: read a band of rows at a
// time, never as a whole 64-bit picture, but interlaced (its passes go over
// the whole picture).
// A row: the form, then the readers of the file whole and cut short, then
// the alpha, interlacing and written-out samples it asks for (any where
// not given).
constexpr ReaderRow Row(FileFormat format, SampleLayout samples, int leastDepth, int mostDepth, Reader whole, Reader cut,
                        std::optional<AlphaKind> alpha = {}, std::optional<bool> interlaced = {},
                        std::optional<bool> digits = {}, std::optional<bool> dataOverMasks = {},
                        std::optional<bool> shortPalette = {}, std::optional<bool> pastLargest = {},
                        std::optional<bool> runLength = {}) {
    ReaderRow row;
    row.format = format;
    row.samples = samples;
    row.leastDepth = leastDepth;
    row.mostDepth = mostDepth;
    row.alpha = alpha;
    row.interlaced = interlaced;
    row.digits = digits;
    row.dataOverMasks = dataOverMasks;
    row.shortPalette = shortPalette;
    row.pastLargest = pastLargest;
    row.runLength = runLength;
    row.whole = whole;
    row.cut = cut;
    return row;
}

constexpr std::array kRows{
    // PNG: the colour types and depths the standard pairs; any other pair
    // is no picture a decoder holds.
    Row(Png, L::Grey, 16, 16, R::DeepColourPng, R::CutPng, AlphaKind::Key),
    Row(Png, L::Grey, 1, 16, R::QtGreyOrPalette, R::CutPng),
    Row(Png, L::Palette, 1, 8, R::QtGreyOrPalette, R::CutPng),
    Row(Png, L::Rgb, 8, 8, R::QtReader, R::CutPng),
    Row(Png, L::Rgb, 16, 16, R::DeepColourPng, R::CutPng),
    Row(Png, L::GreyAlpha, 8, 8, R::QtReader, R::CutPng),
    Row(Png, L::GreyAlpha, 16, 16, R::DeepColourPng, R::CutPng),
    Row(Png, L::Rgba, 8, 8, R::QtReader, R::CutPng),
    Row(Png, L::Rgba, 16, 16, R::DeepColourPng, R::CutPng),
    // BMP: fields of up to 8 bits are Qt's (their levels spread after),
    // wider ones ours, and so are fields whose data begins where their
    // masks stand (Qt's reader reads it from past them), and an OS/2
    // palette of fewer than 2^bits colours (Qt's reader reads a whole
    // one, and the pixels from past it), and run-length coded indices
    // (Qt's reader carries a run past its row's end on into the next row,
    // reads RLE4 runs and codes cut short otherwise than their codes say).
    Row(Bmp, L::Palette, 1, 8, R::BmpRuns, R::BmpRuns, {}, {}, {}, {}, {}, {}, true),
    Row(Bmp, L::Palette, 1, 8, R::IconBitmap, R::IconBitmap, {}, {}, {}, {}, true),
    Row(Bmp, L::Palette, 1, 8, R::QtGreyOrPalette, R::QtGreyOrPalette),
    Row(Bmp, L::Rgb, 8, 8, R::QtReader, R::QtReader),
    Row(Bmp, L::Fields, 1, 32, R::BmpFields, R::BmpFields, {}, {}, {}, true),
    Row(Bmp, L::Fields, 1, 8, R::QtReader, R::QtReader),
    Row(Bmp, L::Fields, 9, 32, R::BmpFields, R::BmpFields),
    // ICO and CUR: a bitmap (a palette beside its mask, 24-bit colour
    // beside its mask, 32-bit colour) is ours, a PNG held Qt's.
    Row(Ico, L::Palette, 1, 8, R::IconBitmap, R::IconBitmap, AlphaKind::Mask),
    Row(Ico, L::Rgb, 8, 8, R::IconBitmap, R::IconBitmap, AlphaKind::Mask),
    Row(Ico, L::Rgba, 8, 8, R::IconBitmap, R::IconBitmap, AlphaKind::Channel),
    // PBM, PGM and PPM: plain PBM is ours, and so are samples wider than
    // 8 bits (Qt's reader narrows grey ones by dropping their low byte) and
    // 8-bit samples that may exceed the largest value (Qt's reader reads
    // such a sample on past white, as a level it wraps to); cut short, the
    // rest Qt's over the file padded.
    Row(Pnm, L::Bits, 0, 0, R::PlainPbm, R::PlainPbm, {}, {}, true),
    Row(Pnm, L::Grey, 16, 16, R::WidePnm, R::WidePnm),
    Row(Pnm, L::Rgb, 16, 16, R::WidePnm, R::WidePnm),
    Row(Pnm, L::Grey, 8, 8, R::WidePnm, R::WidePnm, {}, {}, {}, {}, {}, true),
    Row(Pnm, L::Rgb, 8, 8, R::WidePnm, R::WidePnm, {}, {}, {}, {}, {}, true),
    Row(Pnm, L::Grey, 8, 8, R::QtGreyOrPalette, R::PaddedPnm),
    Row(Pnm, L::Bits, 0, 0, R::QtReader, R::PaddedPnm),
    Row(Pnm, L::Rgb, 0, 0, R::QtReader, R::PaddedPnm),
    // TGA: the forms common tools write are ours (the walk names no
    // samples for the rest).
    Row(Tga, L::Palette, 8, 8, Reader::Tga, Reader::Tga),
    Row(Tga, L::Grey, 8, 8, Reader::Tga, Reader::Tga),
    Row(Tga, L::GreyAlpha, 8, 8, Reader::Tga, Reader::Tga),
    Row(Tga, L::Rgb, 15, 32, Reader::Tga, Reader::Tga),
    // TIFF: chosen from its tags by the TIFF reader's own table.
    Row(FileFormat::Tiff, L::Unknown, 0, 0, Reader::Tiff, Reader::Tiff),
    // GIF: ours, its first picture's codes decoded once into the screen's
    // 32-bit picture.
    Row(Gif, L::Palette, 0, 0, R::Gif, R::Gif),
    // XBM: ours, X11's bytes and X10's words.
    Row(Xbm, L::Bits, 0, 0, R::Xbm, R::Xbm),
    Row(Jpeg, L::Grey, 0, 0, R::QtGreyOrPalette, R::QtGreyOrPalette),
    Row(Jpeg, L::Rgb, 0, 0, R::QtReader, R::QtReader),
    // ICNS: a picture of 24-bit colour in runs or raw is ours, read from
    // its element alone (Qt's reader reads its runs on past the element, and
    // leaves as its memory held them the channels it does not reach); with
    // its mask, of 32-bit colour. Every other picture of an ICNS file (a
    // PNG, a palette) is Qt's, as the walk names no samples for it.
    Row(Icns, L::Rgb, 8, 8, R::Icns, R::Icns),
    Row(Icns, L::Rgba, 8, 8, R::Icns, R::Icns, AlphaKind::Channel),
};

// What the walk does not tell of a format's samples, and every format it
// names no samples for: Qt's reader, in the form its header tells.
constexpr ReaderRow kQtJudges = Row(FileFormat::Unknown, L::Unknown, 0, 0, R::QtGreyOrPalette, R::QtGreyOrPalette);

bool Matches(const ReaderRow& row, const SampleForm& form) {
    if (row.format != form.format) return false;
    if (row.samples != form.samples) return false;
    if (row.leastDepth != 0 && (form.depth < row.leastDepth || form.depth > row.mostDepth)) return false;
    if (row.alpha && *row.alpha != form.alpha) return false;
    if (row.interlaced && *row.interlaced != form.interlaced) return false;
    if (row.digits && *row.digits != form.digits) return false;
    if (row.dataOverMasks && *row.dataOverMasks != form.dataOverMasks) return false;
    if (row.shortPalette && *row.shortPalette != form.shortPalette) return false;
    if (row.pastLargest && *row.pastLargest != form.pastLargest) return false;
    if (row.runLength && *row.runLength != form.runLength) return false;
    return true;
}

// Whether the walk names the format's samples for the table to judge:
// where it does not, Qt's reader judges the file. A BMP's bit fields are
// named whole (masks that give no channel a bit hold no picture: Qt's
// reader shows them black, with its last row left as its memory held it),
// and so is a JPEG coded in a process its decoder does not take.
bool SamplesTold(const SampleForm& form) {
    switch (form.format) {
    case Png: return form.samples != L::Unknown;
    case FileFormat::Tiff: return true;
    case Bmp: return form.samples == L::Fields;
    case Jpeg: return form.samples == L::Other;
    case Icns: return form.samples == L::Other || form.samples == L::Rgb || form.samples == L::Rgba;
    default: return false;
    }
}

QString FormatName(FileFormat format) {
    switch (format) {
    case Png: return QStringLiteral("PNG");
    case Mng: return QStringLiteral("MNG");
    case Icns: return QStringLiteral("ICNS");
    case Gif: return QStringLiteral("GIF");
    case Bmp: return QStringLiteral("BMP");
    case Jpeg: return QStringLiteral("JPEG");
    case FileFormat::Tiff: return QStringLiteral("TIFF");
    case Webp: return QStringLiteral("WebP");
    case Pnm: return QStringLiteral("PBM, PGM or PPM");
    case Xbm: return QStringLiteral("XBM");
    case Xpm: return QStringLiteral("XPM");
    case FileFormat::Tga: return QStringLiteral("TGA");
    case Wbmp: return QStringLiteral("WBMP");
    case Ico: return QStringLiteral("ICO");
    case FileFormat::Unknown: break;
    }
    return QStringLiteral("picture");
}

QString Text(const SampleForm& form) {
    QString layout;
    switch (form.samples) {
    case L::Bits: layout = QStringLiteral("bilevel pixels"); break;
    case L::Grey: layout = QStringLiteral("grey"); break;
    case L::GreyAlpha: layout = QStringLiteral("grey with alpha"); break;
    case L::Palette: layout = QStringLiteral("palette indices"); break;
    case L::Rgb: layout = QStringLiteral("colour"); break;
    case L::Rgba: layout = QStringLiteral("colour with alpha"); break;
    case L::Cmyk: layout = QStringLiteral("CMYK colour"); break;
    case L::Fields:
        layout = form.depth > 0 ? QStringLiteral("bit fields") : QStringLiteral("bit fields with no mask for any channel");
        break;
    case L::Other:
        layout = form.format == Png ? QStringLiteral("colour type %1").arg(form.code)
                                    : QStringLiteral("samples of kind %1").arg(form.code);
        break;
    case L::Unknown: layout = QStringLiteral("samples of a kind not known"); break;
    }
    // A JPEG's process is named before the format: its frame's code less
    // 0xC0 (3 and 11 lossless; 5, 6, 7, 13, 14 and 15 hierarchical, as is
    // 30, a DHP segment's, which stands for the frame of a hierarchical
    // file).
    // The pictures of an ICNS file no reader here takes are JPEG 2000.
    QString text = form.format == Jpeg && form.samples == L::Other
                       ? (form.code == 3 || form.code == 11 ? QStringLiteral("lossless JPEG")
                                                             : QStringLiteral("hierarchical JPEG"))
                   : form.format == Icns && form.samples == L::Other ? QStringLiteral("JPEG 2000")
                                                                      : FormatName(form.format) + QLatin1Char(' ') + layout;
    if (form.depth > 0) text += QStringLiteral(" of %1-bit samples").arg(form.depth);
    return text;
}

ReaderChoice Choose(const FileLayout& layout) {
    ReaderChoice choice;
    const SampleForm& form = layout.form;
    // A file named .gif without a GIF's first bytes is no GIF: refused as a
    // file of any other name that holds no picture is, not as a damaged GIF.
    if (form.format == Gif && !layout.known) {
        choice.reader = R::Refused;
        choice.recognised = false;
        choice.refusal = ImageReadFault(QStringLiteral("Unsupported image format"));
        return choice;
    }
    const auto found = std::find_if(kRows.begin(), kRows.end(), [&](const ReaderRow& row) { return Matches(row, form); });
    if (found == kRows.end() && SamplesTold(form)) {
        choice.reader = R::Refused;
        choice.refusal =
            QStringLiteral("The image file could not be read: its picture is stored as %1, which this program does not read.")
                .arg(Text(form));
        return choice;
    }
    const ReaderRow& row = found != kRows.end() ? *found : kQtJudges;
    choice.row = found != kRows.end() ? &*found : nullptr;
    choice.reader = layout.damaged ? row.cut : row.whole;
    // Our readers' headers, as the walk read them: a form the walk names
    // for one of them is one its header suits.
    const auto header = [&](QSize stored, int depth) { choice.header = OwnPictureHeader{stored, depth, {}}; };
    const QSize stored = decode::TurnedSides(layout.extent, layout.orientation);
    const auto side = [](qint64 v) { return int(std::clamp<qint64>(v, 0, INT_MAX)); };
    switch (choice.reader) {
    case Reader::Tga:
        header(QSize(layout.tga->width, layout.tga->height),
               (layout.tga->imageType & ~8) == 1 ? 8 : layout.tga->pixelBytes() * 8);
        break;
    case R::PlainPbm: header(QSize(side(layout.pnm->width), side(layout.pnm->height)), 1); break;
    case R::Xbm: header(QSize(side(layout.xbm->width), side(layout.xbm->height)), 1); break;
    // Wide samples told as deep as a 16-bit PNG or TIFF of the same samples.
    case R::WidePnm:
        header(QSize(side(layout.pnm->width), side(layout.pnm->height)),
               (form.samples == L::Rgb ? 3 : 1) * (form.depth > 8 ? 16 : 8));
        break;
    case R::Gif:
        if (!layout.gif) {
            choice.reader = R::Refused;
            choice.refusal = ImageReadFault(QStringLiteral("the file holds no picture."));
            break;
        }
        header(layout.declared, GifStoredDepth(*layout.gif, layout.storedDepth));
        break;
    case R::BmpFields:
    case R::BmpRuns: header(stored, layout.bitmap->bits); break;
    case R::Icns: header(stored, IcnsStoredDepth(*layout.icns)); break;
    // An icon's depth is told as Qt's reader of icons tells it, by the
    // picture it decodes; a BMP's as its header gives it.
    case R::IconBitmap: header(stored, form.format == Ico ? 32 : layout.bitmap->bits); break;
    case R::CutPng:  // the sides its header gives, as the walk read it
    case R::DeepColourPng:
        header(QSize(layout.png->width, layout.png->height), layout.storedDepth);
        break;
    case Reader::Tiff:
        // The TIFF reader's own choice from the directory's tags: ours,
        // with the form it reads, or none.
        choice.row = nullptr;
        if (!layout.tiff) {
            choice.reader = R::Refused;
            choice.refusal = TiffUndescribedText();
            break;
        }
        choice.tiff = ChooseTiffReader(*layout.tiff);
        switch (choice.tiff->reader) {
        case TiffReaderKind::Refused:
            choice.reader = R::Refused;
            choice.refusal = choice.tiff->refusal;
            break;
        case TiffReaderKind::Own:
        case TiffReaderKind::Converted:
            header(choice.tiff->size, choice.tiff->depth);
            break;
        }
        break;
    default:
        break;
    }
    return choice;
}

}  // namespace reader_rows

std::span<const ReaderRow> ReaderTable() { return reader_rows::kRows; }
QString FormText(const SampleForm& form) { return reader_rows::Text(form); }
ReaderChoice ChooseReader(const FileLayout& layout) { return reader_rows::Choose(layout); }

}  // namespace pq
