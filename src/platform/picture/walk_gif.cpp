#include "platform/picture/walk.h"

#include <QRect>

#include <algorithm>
#include <array>

namespace pq::walk {

namespace {

const QString kNoPictureData = QStringLiteral("the file is damaged: it ends before its picture data begins.");

// The pixels the LZW codes of a picture's data give, from the sub-blocks
// at `at` on, at most `most`, and why they end there. Each code stands for
// the string of an earlier one and one pixel more: only the strings'
// lengths are kept, no pixel.
struct LzwReach {
    qint64 pixels = 0;
    enum Why {
        All,        // `most` reached
        Ended,      // an end code, or the data's end block, before it
        CutShort,   // the file ends inside the data (a code it cuts gives none)
        Undecodable,  // a code not yet in the table
        NoCodeSize    // a code size no decoder agrees on (above 11: the first codes would be 13 bits)
    } why = All;
};

// The LZW decoder's state between the blocks of data it is handed.
class LzwLengths {
public:
    LzwLengths(int codeSize, qint64 most)
        : codeSize_(codeSize), clear_(1 << codeSize), most_(most), width_(codeSize + 1), next_(clear_ + 2) {
        std::fill_n(lengths_.begin(), clear_, quint16(1));
    }
    // The codes of the bytes from `byte` up to `stop`; false once they end.
    bool take(const uchar* byte, const uchar* stop) {
        // Held in locals while the bytes last, so that they stay in registers.
        quint64 bits = bits_;
        int held = held_, width = width_, next = next_;
        int previousLength = previousLength_;  // of the previous code's string; 0: none since the clear
        quint64 mask = (quint64{1} << width) - 1;
        qint64 pixels = pixels_;
        const int clear = clear_, end = clear_ + 1;
        bool going = true;
        while (byte < stop && going) {
            // Bytes into the bits held while they fit, then every whole code
            // they hold.
            for (; held <= 56 && byte < stop; ++byte, held += 8) bits |= quint64(*byte) << held;
            while (held >= width) {
                const int c = int(bits & mask);
                bits >>= width;
                held -= width;
                if (c == clear) {
                    width = codeSize_ + 1;
                    mask = (quint64{1} << width) - 1;
                    next = clear + 2;
                    previousLength = 0;
                    continue;
                }
                if (c == end) {
                    why_ = LzwReach::Ended;
                } else if (previousLength == 0) {
                    if (c < clear) {
                        previousLength = 1;
                        if (++pixels < most_) continue;
                        why_ = LzwReach::All;
                    } else {
                        why_ = LzwReach::Undecodable;
                    }
                } else if (c < next || (c == next && next < 4096)) {
                    const int length = c < next ? lengths_[size_t(c)] : previousLength + 1;
                    if (next < 4096) {
                        lengths_[size_t(next++)] = quint16(previousLength + 1);
                        // The codes widen once the table has grown to
                        // their width (the first code after a clear adds
                        // no entry).
                        if (next >= 1 << width && width < 12) mask = (quint64{1} << ++width) - 1;
                    }
                    previousLength = length;
                    pixels += length;
                    if (pixels < most_) continue;
                    why_ = LzwReach::All;
                } else {
                    why_ = LzwReach::Undecodable;  // a code not yet in the table
                }
                going = false;
                break;
            }
        }
        bits_ = bits;
        held_ = held;
        width_ = width;
        next_ = next;
        previousLength_ = previousLength;
        pixels_ = std::min(pixels, most_);
        return going;
    }
    // What the codes gave, and why they ended: `otherwise` where the data
    // ran out before they did.
    LzwReach reach(LzwReach::Why otherwise) const {
        return {pixels_, why_ == LzwReach::All && pixels_ < most_ ? otherwise : why_};
    }

private:
    const int codeSize_, clear_;
    const qint64 most_;
    std::array<quint16, 4096> lengths_{};
    quint64 bits_ = 0;
    int held_ = 0, width_, next_, previousLength_ = 0;
    qint64 pixels_ = 0;
    LzwReach::Why why_ = LzwReach::All;
};

LzwReach LzwPixelsHeld(FileBytes& file, qint64 at, int codeSize, qint64 most) {
    if (codeSize < 1 || codeSize > 11) return {0, LzwReach::NoCodeSize};
    LzwLengths codes(codeSize, most);
    // The sub-blocks, each a count and as many bytes, up to the empty one;
    // the bytes left of the current one (0: its count comes next).
    qint64 left = 0;
    LzwReach::Why otherwise = LzwReach::CutShort;
    file.scan(at, file.size(), [&](const char* data, qint64 count, qint64) {
        const auto* byte = reinterpret_cast<const uchar*>(data);
        const uchar* const stop = byte + count;
        while (byte < stop) {
            if (left == 0) {
                left = *byte++;
                if (left > 0) continue;
                otherwise = LzwReach::Ended;
                return false;
            }
            const uchar* const blockEnd = byte + std::min<qint64>(left, stop - byte);
            left -= blockEnd - byte;
            if (!codes.take(byte, blockEnd)) return false;
            byte = blockEnd;
        }
        return true;
    });
    return codes.reach(otherwise);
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
            if (!whole && held == 0) {
                layout.fault = kNoPictureData;
                return;
            }
            // The first picture: the pixels its codes give, in the order
            // its rows are stored, are all Qt's reader writes of it. Its
            // codes may end before its last pixel, where the file is cut,
            // where an end code comes early or where they cannot be read
            // (a code size above 11 codes no picture a decoder agrees on):
            // the rest of it is white, and the file damaged.
            const bool interlaced = (quint8(descriptor[8]) & 0x40) != 0;
            const bool ownColours = (quint8(descriptor[8]) & 0x80) != 0;
            firstArea = qint64(part.width()) * part.height();
            qint64 decoded = firstArea;
            // What its data can fill, as the refusal of a picture whose data
            // falls short weighs it: where the data is cut, or holds a code
            // no table has, as much as the codes it holds could give at the
            // most (a code is 2 bits long at the least); where it ends of its
            // own or its code size takes no picture, what it gives.
            qint64 filled = std::min(firstArea, LzwPixels(held * 4));
            if (firstArea > 0) {
                const QByteArray codeSize = file.read(codeSizeAt, 1);
                const LzwReach codes = codeSize.isEmpty() ? LzwReach{0, LzwReach::CutShort}
                                                          : LzwPixelsHeld(file, codeSizeAt + 1, quint8(codeSize[0]), firstArea);
                decoded = codes.pixels;
                if (codes.why == LzwReach::Ended || codes.why == LzwReach::NoCodeSize)
                    filled = decoded;
            }
            if (decoded < firstArea || ownColours)
                layout.written = WrittenPart{part, decoded < firstArea ? decoded : -1,
                                             interlaced ? RowOrder::Interlaced : RowOrder::FromTop, ownColours};
            reach = reach.expandedTo(QSize(part.right() + 1, part.bottom() + 1));
            declare();
            firstFilled = filled;
            layout.damaged = !whole || decoded < firstArea;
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
