// The table of forms a TIFF's samples take, and the choice of its reader
// from the tags of its first directory.
#include "platform/picture/tiff_forms.h"
#include "platform/picture/walk.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace pq {

namespace {

constexpr unsigned kUnsigned = 1u << int(TiffSampleKind::Unsigned);
constexpr unsigned kSigned = 1u << int(TiffSampleKind::Signed);
constexpr unsigned kFloat = 1u << int(TiffSampleKind::Float);
constexpr uint64_t Bits(int n) { return uint64_t{1} << n; }

using C = TiffColour;
using E = TiffExtras;
using P = TiffPlanes;
using R = TiffReaderKind;

constexpr unsigned Of(TiffColour colour) { return 1u << int(colour); }
constexpr unsigned kGrey = Of(C::Grey) | Of(C::WhiteIsZero);

// What our reader reads, and how. Every form is read a strip or tile at a
// time into the picture: its samples by our own rules (grey, palettes, RGB
// and CMYK of any width this program reads, with or without an extra
// sample, chunky and in planes, and CIELab, converted with its white point
// adapted to the screen's), or, for the forms whose decoding libtiff sets
// up for its own conversion to 8-bit RGBA, by that conversion: grey and
// palettes under 8 bits, 8-bit RGB in planes with two extra samples or
// more, YCbCr (interleaved or, in planes of the full size, apart; its JPEG
// data decoded to RGB), and LogL and LogLuv (from the linear light they
// hold, each of red, green and blue 256 * sqrt(c) up to 1 as white); so is
// old-style JPEG data in any form (tiff_reader.cpp). The rest no reader here reads right: libtiff converts no
// RGB and no grey with alpha under 8 bits, no YCbCr but of 8 bits, no
// CIELab in planes or with alpha, no ICC or ITU Lab and no mask.
constexpr TiffFormRow kTiffForms[] = {
    {kGrey, kUnsigned, Bits(1) | Bits(2) | Bits(4), E::None, P::Either, R::Converted},
    {kGrey, kUnsigned, Bits(8) | Bits(16), E::None, P::Either, R::Own},
    {kGrey, kUnsigned, Bits(8) | Bits(16), E::Alpha, P::Either, R::Own},
    {kGrey, kUnsigned, Bits(32), E::NoneOrAlpha, P::Either, R::Own},
    {kGrey, kSigned, Bits(8) | Bits(16) | Bits(32), E::NoneOrAlpha, P::Either, R::Own},
    {kGrey, kFloat, Bits(16) | Bits(32), E::NoneOrAlpha, P::Either, R::Own},
    {Of(C::Rgb), kUnsigned, Bits(8), E::Any, P::Chunky, R::Own},
    {Of(C::Rgb), kUnsigned, Bits(8), E::NoneOrAlpha, P::Planar, R::Own},
    {Of(C::Rgb), kUnsigned, Bits(8), E::Several, P::Planar, R::Converted},
    {Of(C::Rgb), kUnsigned, Bits(16), E::Any, P::Chunky, R::Own},
    {Of(C::Rgb), kUnsigned, Bits(16), E::NoneOrAlpha, P::Planar, R::Own},
    {Of(C::Rgb), kUnsigned, Bits(32), E::NoneOrAlpha, P::Either, R::Own},
    {Of(C::Rgb), kSigned, Bits(8) | Bits(16) | Bits(32), E::NoneOrAlpha, P::Either, R::Own},
    {Of(C::Rgb), kFloat, Bits(16) | Bits(32), E::NoneOrAlpha, P::Either, R::Own},
    {Of(C::Palette), kUnsigned, Bits(8) | Bits(16), E::None, P::Either, R::Own},
    {Of(C::Palette), kUnsigned, Bits(1) | Bits(2) | Bits(4), E::None, P::Either, R::Converted},
    {Of(C::Palette), kUnsigned, Bits(8) | Bits(16), E::Some, P::Chunky, R::Own},
    {Of(C::Cmyk), kUnsigned, Bits(8) | Bits(16), E::NoneOrAlpha, P::Either, R::Own},
    {Of(C::YCbCr), kUnsigned, Bits(8), E::None, P::Either, R::Converted},
    {Of(C::Lab), kUnsigned, Bits(8) | Bits(16), E::None, P::Chunky, R::Own},
    // As libtiff writes them, signed; as some other writers do, unsigned.
    {Of(C::LogL) | Of(C::LogLuv), kUnsigned | kSigned, Bits(16), E::None, P::Chunky, R::Converted},
};

bool ExtrasFit(TiffExtras extras, int count) {
    switch (extras) {
    case E::None: return count == 0;
    case E::Alpha: return count == 1;
    case E::NoneOrAlpha: return count == 0 || count == 1;
    case E::Any: return count >= 0;
    case E::Some: return count >= 1;
    case E::Several: return count >= 2;
    }
    return false;
}

bool PlanesFit(TiffPlanes planes, bool separate) {
    return planes == P::Either || (planes == P::Planar) == separate;
}

// The colour a Photometric field names, and how many samples hold it.
TiffColour ColourOf(int photometric, int inkSet) {
    switch (photometric) {
    case 0: return C::WhiteIsZero;
    case 1: return C::Grey;
    case 2: return C::Rgb;
    case 3: return C::Palette;
    case 5: return inkSet == 1 ? C::Cmyk : C::Other;
    case 6: return C::YCbCr;
    case 8: return C::Lab;
    case 32844: return C::LogL;
    case 32845: return C::LogLuv;
    default: return C::Other;
    }
}
int ColoursOf(TiffColour colour) {
    switch (colour) {
    case C::Rgb: case C::YCbCr: case C::Lab: case C::LogLuv: return 3;
    case C::Cmyk: return 4;
    default: return 1;
    }
}
QString ColourName(TiffColour colour) {
    switch (colour) {
    case C::Grey: case C::WhiteIsZero: return QStringLiteral("grey");
    case C::Rgb: return QStringLiteral("RGB");
    case C::Palette: return QStringLiteral("palette");
    case C::Cmyk: return QStringLiteral("CMYK");
    case C::YCbCr: return QStringLiteral("YCbCr");
    case C::Lab: return QStringLiteral("CIELab");
    case C::LogL: return QStringLiteral("LogL");
    case C::LogLuv: return QStringLiteral("LogLuv");
    default: return {};
    }
}

QString SampleText(const TiffTags& t) {
    const QString bits = QStringLiteral("%1-bit").arg(t.bits);
    switch (t.sampleFormat) {
    case 2: return bits + QStringLiteral(" signed integer");
    case 3: return bits + QStringLiteral(" floating-point");
    case 5: return bits + QStringLiteral(" complex integer");
    case 6: return bits + QStringLiteral(" complex floating-point");
    default: return bits + QStringLiteral(" integer");
    }
}

QString RefusalText(const QString& holds) {
    return QStringLiteral("The image file could not be read: its picture is stored as %1, which this program does not read.")
        .arg(holds);
}

TiffReaderChoice Refused(const QString& holds) {
    TiffReaderChoice choice;
    choice.reader = R::Refused;
    choice.refusal = RefusalText(holds);
    return choice;
}

// The extra samples after the colours, in a user's words: " with alpha",
// " with 2 extra samples, the first alpha"; none where there are none.
QString ExtrasText(int extras) {
    if (extras <= 0) return {};
    if (extras == 1) return QStringLiteral(" with alpha");
    return QStringLiteral(" with %1 extra samples, the first alpha").arg(extras);
}

TiffReaderChoice Choose(const TiffTags& t) {
    if (t.width <= 0 || t.height <= 0 || t.width > INT_MAX || t.height > INT_MAX) {
        TiffReaderChoice choice;
        choice.reader = R::Refused;
        choice.refusal = TiffUndescribedText();
        return choice;
    }
    // SampleFormat 4 is "untyped": read as unsigned, as libtiff does.
    const int format = t.sampleFormat == 4 ? 1 : t.sampleFormat;
    if (format == 5 || format == 6) return Refused(SampleText(t) + QStringLiteral(" samples"));
    if (format < 1 || format > 3)
        return Refused(QStringLiteral("samples of a kind not known (SampleFormat %1)").arg(t.sampleFormat));
    const TiffSampleKind kind = format == 3 ? TiffSampleKind::Float : format == 2 ? TiffSampleKind::Signed : TiffSampleKind::Unsigned;
    if (t.bits < 1 || t.bits > 32 || (Bits(t.bits) & (Bits(1) | Bits(2) | Bits(4) | Bits(8) | Bits(16) | Bits(32))) == 0 ||
        (kind == TiffSampleKind::Float && t.bits != 16 && t.bits != 32))
        return Refused(SampleText(t) + QStringLiteral(" samples"));
    const bool separate = t.planar == 2 && t.samples > 1;
    // A file that names no colour: the samples but the extra ones it names
    // are grey where there is one, RGB where there are three. Any other
    // count names no colour (four samples with no extra one named may be
    // colour and opacity, or CMYK's inks), other viewers refuse such a file
    // or show its first sample alone, so it is refused, naming what it holds.
    const int named = t.samples - t.extraCount;
    if (t.photometric < 0 && named != 1 && named != 3)
        return Refused(SampleText(t) + QStringLiteral(" samples, %1 a pixel, of a colour the file does not name (no Photometric field)")
                                           .arg(t.samples));
    const int photometric = t.photometric >= 0 ? t.photometric : (named == 3 ? 2 : 1);
    if (photometric == 3 && separate)
        return Refused(QStringLiteral("palette indices with %1 samples a pixel in separate planes").arg(t.samples));
    const TiffColour colour = ColourOf(photometric, t.inkSet);
    const QString holds = SampleText(t) + QStringLiteral(" samples");
    if (colour == C::Other) {
        if (photometric == 5) return Refused(holds + QStringLiteral(" of inks other than cyan, magenta, yellow and black"));
        return Refused(holds + QStringLiteral(" of a colour kind not read here (Photometric %1)").arg(photometric));
    }
    const int colours = ColoursOf(colour), extras = t.samples - colours;
    const auto fits = [&](const TiffFormRow& row) {
        return (row.colours & Of(colour)) != 0 && (row.kinds & (1u << int(kind))) != 0 && (row.bits & Bits(t.bits)) != 0 &&
               PlanesFit(row.planes, separate);
    };
    const TiffFormRow* found = nullptr;
    for (const TiffFormRow& row : kTiffForms) {
        if (fits(row) && extras >= 0 && ExtrasFit(row.extras, extras)) {
            found = &row;
            break;
        }
    }
    if (found == nullptr) {
        // What the file holds: its samples, the colour they hold and the
        // extra samples beside it (or, where there are fewer samples than
        // its colour takes, how many a pixel holds).
        QString what = SampleText(t) + QLatin1Char(' ') + ColourName(colour) + QStringLiteral(" samples");
        what += extras < 0 ? QStringLiteral(", %1 a pixel").arg(t.samples) : ExtrasText(extras);
        if (separate) what += QStringLiteral(" in separate planes");
        return Refused(what);
    }
    TiffReaderChoice choice;
    choice.reader = found->reader;
    TiffForm form;
    form.width = int(t.width);
    form.height = int(t.height);
    form.bits = t.bits;
    form.kind = kind;
    form.colour = colour == C::WhiteIsZero ? C::Grey : colour;
    form.samples = t.samples;
    form.colours = colours;
    form.planar = separate;
    form.whiteIsZero = photometric == 0;
    form.photometricGiven = t.photometric >= 0;
    // An extra sample of no stated kind is read as opacity; the samples after it are passed over.
    form.alpha = extras >= 1;
    form.converted = found->reader == R::Converted;
    form.premultiplied = form.alpha && t.firstExtra == 1 && !form.converted;
    choice.size = QSize(form.width, form.height);
    // The depth told: wide samples as stored, colour of 8 bits (but CMYK)
    // as the 24 or 32 bits it decodes into; grey and palettes as stored.
    const bool toldAsDecoded = form.bits == 8 && (form.converted || colour == C::Rgb) && form.samples > 1;
    choice.depth = !toldAsDecoded ? t.depth : form.samples < 4 ? 24 : 32;
    choice.form = form;
    return choice;
}

}  // namespace

QString TiffUndescribedText() {
    return QStringLiteral("The image file could not be read: the description of its picture cannot be read.");
}

std::span<const TiffFormRow> TiffFormTable() { return kTiffForms; }

qint64 TiffCodingGives(qint64 compression, qint64 held, const TiffRowsGiven& rows) {
    using walk::Times;
    const qint64 rowBytes = rows.rowBytes, pixelBytes = rows.pixelBytes;
    switch (compression) {
    case 1: return held;
    case 32773: return Times(held, 64);                 // PackBits: 128 bytes from 2
    case 5: return walk::LzwPixels(held * 8 / 9);       // LZW: codes of 9 bits at the least
    case 8: case 32946: return Times(held, 1032);       // Deflate
    // PixarLog: Deflate data of 16-bit values, one a sample, each handed
    // over as a sample of 1, 2 or 4 bytes (8-bit, 16-bit, floating-point).
    case 32909: return Times(Times(held, 1032 / 2), std::clamp((rows.sampleBits + 7) / 8, 1, 4));
    // Zstandard: a block of one byte repeated, 128 kB from 4; LZMA: a
    // repeated match of 273 bytes costs a quarter of a bit at the least.
    case 50000: case 34925: return Times(held, 32768);
    // Fax codes: every row takes one code at the least (in two-dimensional
    // coding a row the same as the one above is one bit), so a byte holds
    // 8 rows at the most.
    case 2: case 3: case 4: case 32771: return Times(Times(held, 8), rowBytes);
    // JPEG's Huffman codes; old-style JPEG's are the same baseline codes.
    case 7: case 6: return Times(Times(held, 512 * 16), pixelBytes);
    // ThunderScan: a byte's run repeats the last pixel 63 times at the
    // most, and every row takes a byte at the least (so rounds up to a
    // whole byte once for each byte at the most).
    case 32809: return std::min(Times(held, rowBytes), std::min(walk::kMany, (Times(Times(held, 63), rows.pixelBits) + 7) / 8 + held));
    // NeXT: every row takes a byte at the least (a run of its first pixels,
    // a span of the packed bytes that differ from white, or the row as it is).
    case 32766: return Times(held, rowBytes);
    // SGI's log coding: runs of one byte of one of a pixel's byte planes,
    // 129 pixels from 2 bytes, each pixel in 2 planes at the least (LogL),
    // so 33 pixels a byte at the most; its 24-bit form stores 3 bytes a
    // pixel as they are.
    case 34676: return Times(Times(held, 33), pixelBytes);
    case 34677: return Times(held, pixelBytes);
    default: return walk::kMany;
    }
}

TiffReaderChoice ChooseTiffReader(const TiffTags& tags) { return Choose(tags); }

}  // namespace pq
