#include "platform/picture/walk.h"

#include "platform/picture/bmp_runs.h"

#include <bit>
#include <cstdlib>

namespace pq::walk {

namespace {

// The bits of a channel stored under `mask`, where they are a run of
// fewer than 8; 0 otherwise (8 bits are read as they are, and Qt's reader
// reads no run of more or gapped masks as levels).
int LowChannelBits(quint32 mask) {
    if (mask == 0) return 0;
    const quint32 levels = mask >> std::countr_zero(mask);
    const int bits = std::popcount(levels);
    return (levels & (levels + 1)) == 0 && bits < 8 ? bits : 0;
}

// The fields of a 16- or 32-bit BMP's pixels that hold fewer than 8 bits,
// as Qt's reader takes them: without compression a 16-bit pixel holds 5
// bits of each colour; with bit fields the masks follow a 40-byte header,
// or lie inside a larger one with the alpha mask after them.
void CountChannelBits(const QByteArray& h, quint32 dibSize, quint32 bits, quint32 compression, FileLayout& layout) {
    if (dibSize < 40 || (bits != 16 && bits != 32)) return;
    std::array<int, 4> channels{};
    if (compression == 0) {
        if (bits == 16) channels = {5, 5, 5, 0};
    } else if (compression == 3) {
        for (int c = 0; c < (dibSize >= 108 ? 4 : 3); ++c) channels[size_t(c)] = LowChannelBits(Le32(h, 54 + 4 * c));
    }
    if (std::any_of(channels.begin(), channels.end(), [](int b) { return b != 0; })) layout.channelBits = channels;
}

// The bits of a field stored under `mask`, where they are one run; 0 for
// no mask or a gapped one.
int FieldBits(quint32 mask) {
    if (mask == 0) return 0;
    const quint32 levels = mask >> std::countr_zero(mask);
    return (levels & (levels + 1)) == 0 ? std::popcount(levels) : 0;
}

// The samples a BMP's header declares: palette indices of up to 8 bits
// (run-length coded or not), 24 or 32-bit colour, 16-bit pixels of 5-bit
// fields, or bit fields under masks (after a 40-byte header, or inside a
// larger one with the alpha mask after them, as Qt's reader reads them).
void SetBmpForm(const QByteArray& h, quint32 dibSize, quint32 bits, quint32 compression, SampleForm& form) {
    form.depth = int(std::min<quint32>(bits, 64));
    if ((compression == 0 || compression == 1 || compression == 2) && bits >= 1 && bits <= 8 &&
        (compression == 0 || bits == (compression == 1 ? 8u : 4u))) {
        form.samples = SampleLayout::Palette;
        form.runLength = compression != 0;
    } else if (compression == 0 && (bits == 24 || bits == 32)) {
        form.samples = SampleLayout::Rgb;
        form.depth = 8;
    } else if (compression == 0 && bits == 16) {
        form.samples = SampleLayout::Fields;
        form.depth = 5;
    } else if (compression == 3 && (bits == 16 || bits == 32) && dibSize >= 40) {
        form.samples = SampleLayout::Fields;
        form.depth = 0;
        const int fields = dibSize >= 108 ? 4 : 3;
        for (int c = 0; c < fields; ++c) {
            const quint32 mask = Le32(h, 54 + 4 * c);
            const int b = FieldBits(mask);
            if (mask != 0 && b == 0) form.samples = SampleLayout::Other;  // a gapped mask
            form.depth = std::max(form.depth, b);
            if (c == 3 && b > 0) form.alpha = AlphaKind::Channel;
        }
    } else {
        form.samples = SampleLayout::Other;
    }
    if (form.samples == SampleLayout::Other) form.code = int(compression);
}

// The rows of a picture of `width` x `height` pixels as the walk read them;
// of a file that ends before its data does, the pixels they fill, in the
// order they are stored, are all Qt's reader writes.
void SetBitmap(FileLayout& layout, const BitmapRows& rows, qint64 width, qint64 height) {
    if (layout.damaged)
        layout.written = WrittenPart{QRect(0, 0, int(width), int(height)), rows.filled,
                                     rows.fromTop ? RowOrder::FromTop : RowOrder::FromBottom};
    layout.bitmap = rows;
}

}  // namespace

// BMP: the pixel data must lie inside the file, and, stored without
// compression, all of it; a file whose data would begin past its end holds
// none of its picture. The rows are read from the header once, for our
// reader and for what the loader makes white of a file cut short.
void WalkBmp(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const QByteArray h = file.read(0, 70);
    if (h.size() >= 30) layout.storedDepth = Le16(h, Le32(h, 14) == 12 ? 24 : 28);
    if (h.size() < 26) return;
    const qint64 size = file.size();
    const qint64 offset = Le32(h, 10);
    const quint32 dibSize = Le32(h, 14);
    qint64 width = 0, height = 0;
    quint32 bits = 0, compression = 0;
    bool fromTop = false;
    if (dibSize == 12) {
        width = Le16(h, 18);
        height = Le16(h, 20);
        bits = Le16(h, 24);
    } else if (h.size() >= 34) {
        width = qint32(Le32(h, 18));
        const qint64 stored = qint32(Le32(h, 22));
        height = std::abs(stored);
        fromTop = stored < 0;
        bits = Le16(h, 28);
        compression = Le32(h, 30);
    } else {
        if (offset >= size) layout.damaged = true;
        return;
    }
    const bool sides = width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX;
    // A header that gives its picture no width or no height holds none: Qt's
    // reader would still make a row of it, left as its memory held it.
    if (width <= 0 || height == 0) {
        layout.fault = QStringLiteral("the file is damaged: its header gives its picture a size of %1 × %2 pixels.")
                           .arg(width)
                           .arg(dibSize == 12 ? height : qint64(qint32(Le32(h, 22))));
        return;
    }
    // Run-length codes run from the bottom row up: the format stores no
    // picture so coded with its rows from the top (Qt's reader would leave
    // the rows its codes do not reach as its memory held them).
    if ((compression == 1 || compression == 2) && fromTop) {
        layout.fault = QStringLiteral("its picture is stored run-length coded with its rows from the top, which the "
                                      "BMP format does not allow.");
        return;
    }
    // Samples are named only for a picture of sides the readers can take.
    if (sides) SetBmpForm(h, dibSize, bits, compression, layout.form);
    if (offset >= size) layout.damaged = true;
    // Qt's reader reads the header, the masks after a header of 40 to 107
    // bytes and the palette before it goes to the pixel data, and takes
    // data whose place the header gives before their end from past them:
    // the rows it reads begin there, and what it does not reach of the last
    // is left as the memory was. Bit fields so stored are read by our
    // reader from the place the header gives, the masks' bytes also the
    // first pixels' (as other decoders read them); in any other form the
    // rows count from where Qt's reader reads them, and what they do not
    // reach is white.
    const bool masksAfter = compression == 3 && (bits == 16 || bits == 32) && dibSize >= 40 && dibSize < 108;
    qint64 colours = bits > 8 ? 0 : dibSize != 12 && Le32(h, 46) != 0 ? Le32(h, 46) : qint64{1} << bits;
    // The OS/2 header tells no count of colours: where the pixel data
    // begins, by the place the file header gives, after the header but
    // before 2^bits colours would end, the palette holds the colours up to
    // it (as other decoders read it), and our reader reads the pixels from
    // there (Qt's reader reads a whole palette, then the pixels past it).
    const bool shortPalette = dibSize == 12 && layout.form.samples == SampleLayout::Palette && offset >= 26 &&
                              offset < 26 + 3 * colours;
    if (shortPalette) colours = (offset - 26) / 3;
    const qint64 palette = colours <= 256 ? colours * (dibSize == 12 ? 3 : 4) : 0;
    const qint64 readFrom = std::max<qint64>(14 + qint64(dibSize) + palette, masksAfter ? 66 : 0);
    qint64 dataAt = offset;
    if (offset < readFrom && layout.form.samples == SampleLayout::Fields && compression == 3)
        layout.form.dataOverMasks = true;
    else
        dataAt = shortPalette ? offset : std::max(offset, readFrom);
    const qint64 held = std::max<qint64>(size - dataAt, 0);
    BitmapRows rows;
    rows.at = dataAt;
    rows.end = size;
    rows.bits = int(bits);
    rows.fromTop = fromTop;
    if (shortPalette) {
        layout.form.shortPalette = true;
        const QByteArray table = file.read(26, 3 * colours);
        for (qsizetype k = 0; k + 2 < table.size(); k += 3)
            rows.colours.push_back(qRgb(quint8(table[k + 2]), quint8(table[k + 1]), quint8(table[k])));
    }
    if ((compression == 1 || compression == 2) && sides) {
        // Run-length coded rows: the rows the codes pass before the file
        // ends, by the rule our reader writes them by; a file whose codes
        // end the picture is whole. The palette goes to the reader.
        if (!shortPalette) {
            const QByteArray table = file.read(14 + qint64(dibSize), 4 * std::min<qint64>(colours, 256));
            for (qsizetype k = 0; k + 2 < table.size(); k += 4)
                rows.colours.push_back(qRgb(quint8(table[k + 2]), quint8(table[k + 1]), quint8(table[k])));
        }
        ByteStream codes(file, dataAt);
        const BmpRunReach reach =
            WalkBmpRuns(codes, BmpRunForm{width, height, compression == 1}, BmpRunsCounted{});
        layout.extent = QSize(int(width), int(height));
        if (!reach.whole) {
            layout.fillable = Times(reach.rows, width);
            layout.damaged = true;
            rows.filled = layout.fillable;
        } else {
            rows.filled = Times(width, height);
        }
        SetBitmap(layout, rows, width, height);
        return;
    }
    // Plain rows (or rows of bit fields): each padded to whole 32-bit words.
    if ((compression != 0 && compression != 3 && compression != 6) || width <= 0 || bits == 0 || bits > 64) return;
    CountChannelBits(h, dibSize, bits, compression, layout);
    rows.rowBytes = (width * bits + 31) / 32 * 4;
    if (held / rows.rowBytes < height) layout.damaged = true;
    CountRows(layout, width, height, rows.rowBytes, held);
    if (!sides) return;
    rows.filled = Times(std::min(held / rows.rowBytes, height), width);
    if (compression != 0 && dibSize >= 40)
        for (int c = 0; c < (dibSize >= 108 ? 4 : 3); ++c) rows.masks[size_t(c)] = Le32(h, 54 + 4 * c);
    SetBitmap(layout, rows, width, height);
}

}  // namespace pq::walk
