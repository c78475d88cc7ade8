#include "platform/picture/walk.h"
#include "platform/picture/pnm_header.h"

#include <bit>
#include <cctype>

namespace pq::walk {

// WBMP: its header, then rows of bits.
void WalkWbmp(FileBytes& file, FileLayout& layout) {
    const QByteArray h = file.read(0, 12);
    if (h.size() < 4 || h[0] != 0 || h[1] != 0) return;
    qsizetype at = 2;
    const auto number = [&]() -> qint64 {
        qint64 n = 0;
        for (int k = 0; k < 5 && at < h.size(); ++k) {
            const quint8 b = quint8(h[at++]);
            n = (n << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return n;
        }
        return -1;
    };
    const qint64 width = number(), height = number();
    if (width <= 0 || height <= 0) return;
    CountRows(layout, width, height, (width + 7) / 8, file.size() - at);
}

// PBM, PGM and PPM: the header's numbers, then the samples, as bytes or as
// numbers written out (each of at least one digit; a plain PBM's pixels
// are single digits, counted as its reader reads them).
void WalkPnm(FileBytes& file, FileLayout& layout) {
    // The header read whole, however long its comments run.
    ByteStream bytes(file, 0);
    layout.pnm = ParsePnmHeaderFrom([&] { return bytes.next(); });
    const std::optional<PnmHeader>& h = layout.pnm;
    if (!h) return;
    layout.known = true;
    // The sides the header declares, checked before a reader sees the
    // file; and a header Qt's reader would read otherwise than this walk
    // (it reads a comment on past a carriage return alone, through the
    // rest of the file, or the filler after a file cut short) is refused.
    layout.declared = QSize(int(std::min<qint64>(h->width, INT_MAX)), int(std::min<qint64>(h->height, INT_MAX)));
    if (h->loneReturn && h->kind != '1') {
        layout.fault = QStringLiteral(
            "the header of its picture cannot be read: a comment in it ends with a carriage return alone.");
        return;
    }
    // A side beyond what a picture's sides hold here is told as written
    // (held to a count, it would read as a side the file never gave).
    if (h->width > INT_MAX || h->height > INT_MAX) {
        const bool width = h->width > INT_MAX;
        const qint64 count = width ? h->widthDigitCount : h->heightDigitCount;
        const QByteArray& digits = width ? h->widthDigits : h->heightDigits;
        if (h->widthDigitCount <= h->widthDigits.size() && h->heightDigitCount <= h->heightDigits.size()) {
            layout.widthWritten = QString::fromLatin1(h->widthDigits);
            layout.heightWritten = QString::fromLatin1(h->heightDigits);
        }
        layout.fault = QStringLiteral("its header gives its picture a %1 of %2, beyond any side this program takes.")
                           .arg(width ? QStringLiteral("width") : QStringLiteral("height"))
                           .arg(count <= digits.size() ? QString::fromLatin1(digits) + QStringLiteral(" pixels")
                                                       : QStringLiteral("%1 digits").arg(count));
        return;
    }
    layout.form.samples = h->bits() ? SampleLayout::Bits : h->kind == '3' || h->kind == '6' ? SampleLayout::Rgb : SampleLayout::Grey;
    // Bits a sample: 8 or 16 for the values the format takes, the bits of
    // the largest value beyond them.
    layout.form.depth = h->bits() ? 1 : h->top > 65535 ? int(std::bit_width(quint64(h->top))) : h->top > 255 ? 16 : 8;
    layout.form.digits = h->kind <= '3';
    layout.form.pastLargest = !h->bits() && h->top <= 255 && (layout.form.digits || h->top < 255);
    const char kind = h->kind;
    const qint64 width = h->width, height = h->height;
    const qint64 needed = Times(width, height);
    if (kind == '1') {
        qint64 pixels = 0;
        PlainBits bits;
        file.scan(h->end, file.size(), [&](const char* data, qint64 count, qint64) {
            return bits.feed(data, count, [&](bool) { return ++pixels < needed; });
        });
        CountValues(layout, width, height, pixels);
        return;
    }
    const qint64 data = h->data;
    const qint64 channels = kind == '3' || kind == '6' ? 3 : 1;
    if (kind >= '4') {
        const bool wide = !h->bits() && h->top > 255;
        const qint64 rowBytes = h->bits() ? (width + 7) / 8 : width * channels * (wide ? 2 : 1);
        CountRows(layout, width, height, rowBytes, file.size() - data);
        if (layout.fillable >= 0) {
            layout.damaged = true;
            // The missing samples read as the largest value (white); a
            // bitmap's missing bits as 0 (white too).
            const char top = char(h->top & 0xFF);
            layout.filler = h->bits() ? QByteArray(1, '\0') : wide ? QByteArray(1, char(h->top >> 8)) + top : QByteArray(1, top);
            layout.fillerFrom = data;
            layout.wholeBytes = data + Times(rowBytes, height);
        }
        return;
    }
    // Written out: count the samples up to as many as the picture needs.
    const qint64 neededSamples = Times(needed, channels);
    qint64 samples = 0;
    PlainNumbers numbers;
    const auto count = [&](qint64) { return ++samples < neededSamples; };
    bool more = samples < neededSamples;
    file.scan(data, file.size(), [&](const char* p, qint64 size, qint64) { return more = more && numbers.feed(p, size, count); });
    if (more) numbers.finish(count);
    CountValues(layout, width, height, samples / channels);
    if (layout.fillable >= 0) {
        layout.damaged = true;
        // The missing samples written out as the largest value (white),
        // after a space that ends a number cut short.
        layout.filler = ' ' + QByteArray::number(h->top);
        layout.fillerFrom = file.size();
        layout.wholeBytes = file.size() + Times(neededSamples - samples, layout.filler.size()) + 1;
    }
}

}  // namespace pq::walk
