#include "platform/picture/walk.h"

#include <QRect>

#include <algorithm>
#include <array>

namespace pq::walk {

namespace {

const QString kNoPictureData = QStringLiteral("the file is damaged: it ends before its picture data begins.");

// The pixels the LZW codes of a picture's data give, from the sub-blocks
// at `at` on up to where the file ends (a code it cuts gives none), at
// most `most`; -1 for a code size no decoder takes. Each code stands for
// the string of an earlier one and one pixel more: only the strings'
// lengths are kept, no pixel.
qint64 LzwPixelsHeld(FileBytes& file, qint64 at, int codeSize, qint64 most) {
    if (codeSize < 1 || codeSize > 11) return -1;
    const int clear = 1 << codeSize, end = clear + 1;
    std::array<quint16, 4096> lengths{};
    std::fill_n(lengths.begin(), clear, quint16(1));
    int width = codeSize + 1, next = clear + 2, previous = -1;
    qint64 pixels = 0;
    quint32 bits = 0;
    int held = 0;
    for (;;) {
        const QByteArray count = file.read(at, 1);
        if (count.isEmpty() || count[0] == 0) return pixels;
        const QByteArray data = file.read(at + 1, quint8(count[0]));
        at += 1 + quint8(count[0]);
        for (const char byte : data) {
            bits |= quint32(quint8(byte)) << held;
            held += 8;
            while (held >= width) {
                const int code = int(bits & ((1u << width) - 1));
                bits >>= width;
                held -= width;
                if (code == clear) {
                    width = codeSize + 1;
                    next = clear + 2;
                    previous = -1;
                    continue;
                }
                if (code == end) return pixels;
                int length = 0;
                if (previous < 0) {
                    if (code >= clear) return pixels;
                    length = 1;
                } else if (code < next || (code == next && next < 4096)) {
                    length = code < next ? lengths[size_t(code)] : lengths[size_t(previous)] + 1;
                    if (next < 4096) lengths[size_t(next++)] = quint16(lengths[size_t(previous)] + 1);
                } else {
                    return pixels;  // a code not yet in the table: the decoding ends
                }
                pixels += length;
                if (pixels >= most) return most;
                previous = code;
                if (next == 1 << width && width < 12) ++width;
            }
        }
        if (data.size() < quint8(count[0])) return pixels;  // the file ends inside the block
    }
}

}  // namespace

// GIF: a walk over the blocks of every picture; the file is damaged when it
// ends before the data of the first picture (the one Qt's reader decodes)
// does, and refused, naming it, when it ends before that data begins. The
// screen is the picture the user sees: the first picture's part of it
// holds no more than its LZW codes can give, the rest is background.
void WalkGif(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    layout.form.samples = SampleLayout::Palette;
    layout.form.depth = 8;
    const QByteArray screen = file.read(0, 13);
    // A file named so whatever its first bytes is left to the reader to
    // judge; one of a GIF's own that ends before its first picture's data
    // holds nothing a reader could show.
    const bool gif = screen.startsWith("GIF87a") || screen.startsWith("GIF89a");
    if (screen.size() < 13) {
        if (gif) layout.fault = kNoPictureData;
        return;
    }
    // The depth of the screen's palette, where the file has one.
    if (gif && (quint8(screen[10]) & 0x80)) layout.storedDepth = (quint8(screen[10]) & 7) + 1;
    const auto colourTable = [](quint8 packed) { return (packed & 0x80) ? 3 * (2 << (packed & 7)) : 0; };
    // The screen is the picture's size, or, where the first picture reaches
    // past it, as far as that picture reaches (Qt's reader sets that much
    // aside as soon as it has read the picture's header).
    QSize reach(Le16(screen, 6), Le16(screen, 8));
    const auto declare = [&] {
        if (!reach.isEmpty()) layout.declared = reach;
    };
    declare();
    qint64 at = 13 + colourTable(quint8(screen[10]));
    const qint64 size = file.size();
    // The sub-blocks from `at` on, up to their empty end block; false when
    // the file ends first. `held` counts their data the file holds.
    qint64 held = 0;
    const auto skipSubBlocks = [&]() {
        for (;;) {
            const QByteArray count = file.read(at, 1);
            if (count.isEmpty()) return false;
            held += std::clamp<qint64>(size - (at + 1), 0, quint8(count[0]));
            at += 1 + quint8(count[0]);
            if (count[0] == 0) return at <= size;
        }
    };
    // The first picture's pixels, and how many of them its codes can fill
    // (codes are 2 bits wide at the least). Later pictures are walked for
    // their structure only: Qt's reader shows the first.
    qint64 firstArea = -1, firstFilled = 0;
    bool whole = true;
    while (whole) {
        const QByteArray introducer = file.read(at, 1);
        if (introducer.isEmpty()) {
            whole = false;
        } else if (introducer[0] == 0x21) {  // an extension: its label, then its sub-blocks
            at += 2;
            whole = skipSubBlocks();
        } else if (introducer[0] == 0x2C) {  // a picture
            const QByteArray descriptor = file.read(at + 1, 9);
            if (descriptor.size() < 9) {
                whole = false;
                continue;
            }
            const QRect part(Le16(descriptor, 0), Le16(descriptor, 2), Le16(descriptor, 4), Le16(descriptor, 6));
            const qint64 codeSizeAt = at + 1 + 9 + colourTable(quint8(descriptor[8]));
            at = codeSizeAt + 1;
            held = 0;
            whole = skipSubBlocks();
            if (firstArea >= 0) continue;
            // The first picture: interlaced and cut short, its rows the
            // data reaches are told by the pixels its codes give (Qt's
            // reader fills the rows of each pass below it with copies).
            GifPicture& first = layout.gif.emplace();
            first.place = part;
            first.interlaced = (quint8(descriptor[8]) & 0x40) != 0;
            first.ownColours = (quint8(descriptor[8]) & 0x80) != 0;
            if (!whole && held == 0) {
                layout.fault = kNoPictureData;
                return;
            }
            if (!whole && first.interlaced && !part.isEmpty()) {
                const QByteArray codeSize = file.read(codeSizeAt, 1);
                if (!codeSize.isEmpty())
                    first.decoded = LzwPixelsHeld(file, codeSizeAt + 1, quint8(codeSize[0]), qint64(part.width()) * part.height());
            }
            reach = reach.expandedTo(QSize(part.right() + 1, part.bottom() + 1));
            declare();
            firstArea = qint64(part.width()) * part.height();
            firstFilled = std::min(firstArea, LzwPixels(held * 4));
            layout.damaged = !whole;
        } else {
            break;  // the trailer, or bytes the reader judges
        }
    }
    if (firstArea < 0) {
        layout.damaged = !whole;
        if (!whole && gif) layout.fault = kNoPictureData;
        return;
    }
    CountFirstPicture(layout, reach, firstArea, firstFilled);
}

}  // namespace pq::walk
