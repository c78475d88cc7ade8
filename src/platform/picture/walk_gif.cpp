#include "platform/picture/walk.h"

#include <QRect>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace pq::walk {

namespace {

const QString kNoPictureData = QStringLiteral("the file is damaged: it ends before its picture data begins.");

// The pixels the LZW codes of a picture's data give, at most `most`, and
// why they end there. Each code stands for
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

// Where a run of codes read the quick way stands: the bit of the next
// code, the table's first free entry, the length of the last code's string
// and the pixels counted.
struct CodeRun {
    quint64 at;
    int next;
    unsigned previousLength;
    qint64 pixels;
};

// The codes of `kWidth` bits from `run.at` on, four from each 8 bytes read
// (so the width a constant: its shifts and mask are), while each is one of
// the table and all four start before `stop`; each adds its entry, one
// pixel longer than the string before it. Four that are all single pixels
// (no bit of `aboveFour` set: below the clear code) add entries known at
// once: one pixel more than the code before them, then 2 each.
template <int kWidth>
void GrowingRun(const uchar* data, quint16* lengths, quint64 aboveFour, quint64 stop, CodeRun& run) {
    constexpr quint64 kMask = (quint64{1} << kWidth) - 1, kFour = 4 * kWidth;
    constexpr quint64 kThreeTwos = 0x0002'0002'0002;  // three entries of 2 pixels, as 16-bit words
    quint64 at = run.at;
    quint16* entry = lengths + run.next;
    unsigned previous = run.previousLength;
    qint64 pixels = run.pixels;
    const auto wordAt = [data](quint64 bit) {
        quint64 word;
        std::memcpy(&word, data + (bit >> 3), 8);
        return word >> (bit & 7);
    };
    while (at + kFour <= stop) {
        quint64 word = wordAt(at);
        if ((word & aboveFour) == 0) {
            // Fours of single pixels go on in a loop of their own, as a
            // file coded a pixel a code holds nothing else.
            const quint64 first = std::endian::native == std::endian::little ? kThreeTwos << 16 | quint64(previous + 1)
                                                                             : kThreeTwos | quint64(previous + 1) << 48;
            const quint64 later = std::endian::native == std::endian::little ? kThreeTwos << 16 | 2 : kThreeTwos | quint64{2} << 48;
            std::memcpy(entry, &first, sizeof first);
            entry += 4;
            pixels += 4;
            previous = 1;
            at += kFour;
            while (at + kFour <= stop && ((word = wordAt(at)) & aboveFour) == 0) {
                std::memcpy(entry, &later, sizeof later);
                entry += 4;
                pixels += 4;
                at += kFour;
            }
            continue;
        }
        // The four entries are made before it is known whether all four
        // codes are of the table (a length of 0 among theirs): each is made
        // before the next code is looked up, which may be that entry's.
        // Where one is not, they are unmade, and the codes go one at a
        // time.
        const quint32 first = lengths[word & kMask];
        entry[0] = quint16(previous + 1);
        const quint32 second = lengths[(word >> kWidth) & kMask];
        entry[1] = quint16(first + 1);
        const quint32 third = lengths[(word >> 2 * kWidth) & kMask];
        entry[2] = quint16(second + 1);
        const quint32 fourth = lengths[(word >> 3 * kWidth) & kMask];
        entry[3] = quint16(third + 1);
        // No overflow: each is 4096 at the most.
        if (quint64(first * second) * (third * fourth) == 0) {
            std::memset(entry, 0, 4 * sizeof *entry);
            break;
        }
        entry += 4;
        pixels += (first + second) + (third + fourth);
        previous = fourth;
        at += kFour;
    }
    run = {at, int(entry - lengths), previous, pixels};
}

// The same once the table is full (its codes 12 bits, adding no entry):
// every code but the clear and end codes is one of it.
void FullTableRun(const uchar* data, const quint16* lengths, quint64 stop, CodeRun& run) {
    constexpr int kWidth = 12;
    constexpr quint64 kMask = (quint64{1} << kWidth) - 1, kFour = 4 * kWidth;
    quint64 at = run.at;
    qint64 pixels = run.pixels;
    while (at + kFour <= stop) {
        quint64 word;
        std::memcpy(&word, data + (at >> 3), 8);
        word >>= at & 7;
        const quint32 first = lengths[word & kMask], second = lengths[(word >> kWidth) & kMask],
                      third = lengths[(word >> 2 * kWidth) & kMask], fourth = lengths[(word >> 3 * kWidth) & kMask];
        if (quint64(first * second) * (third * fourth) == 0) break;
        pixels += (first + second) + (third + fourth);
        at += kFour;
    }
    run.at = at;
    run.pixels = pixels;
}

// The LZW decoder's state between the blocks of data it is handed. The
// data of the sub-blocks is gathered into one buffer, so that a code is
// read from the 8 bytes at its first byte whatever blocks it spans. A
// length of 0 marks the clear and end codes and every code not yet in the
// table, so that the common codes (of the table, after another) cost one
// test for four of them; the others go the long way, as the first code
// after a clear does.
class LzwLengths {
public:
    LzwLengths(int codeSize, qint64 most) : codeSize_(codeSize), clear_(1 << codeSize), most_(most) {
        std::fill_n(lengths_.begin(), clear_, quint16(1));
        zero(clear_, kTable);
        restart(clear_);
    }
    // Adds the codes of the bytes from `byte` up to `stop`; false once they
    // have ended.
    bool take(const uchar* byte, const uchar* stop) {
        while (going_ && byte < stop) {
            const size_t count = std::min(size_t(stop - byte), kBuffer - filled_);
            std::memcpy(buffer_.data() + filled_, byte, count);
            filled_ += count;
            byte += count;
            if (filled_ == kBuffer) decode();
        }
        return going_;
    }
    // What the codes gave, and why they ended: `otherwise` where the data
    // ran out before they did.
    LzwReach reach(LzwReach::Why otherwise) {
        if (going_) decode();
        return {std::min(pixels_, most_), pixels_ >= most_ ? LzwReach::All : going_ ? otherwise : why_};
    }

private:
    static constexpr size_t kBuffer = size_t{32} << 10;
    static constexpr int kTable = 4096;
    // The entries from `from` up to `to` zeroed 1024 at a time: memset
    // writes pieces of up to 2 kB with vector stores, larger ones with a
    // string instruction that instruction counts (the measure of the load's
    // cost) count a byte at a time.
    void zero(int from, int to) {
        for (; from < to; from += 1024)
            std::memset(lengths_.data() + from, 0, size_t(std::min(to - from, 1024)) * sizeof(quint16));
    }
    // The table after a clear code (`next` was the first entry still free).
    void restart(int next) {
        zero(clear_ + 2, next);
        width_ = codeSize_ + 1;
        widenAt_ = LzwWidenAt(width_);
        next_ = clear_ + 2;
        previousLength_ = 0;
    }

    // Every code wholly in the buffer; the bytes of the last one that is
    // not are kept for the next.
    void decode() {
        // The bytes read past the data's end, whose bits no code takes, are
        // never memory no one wrote.
        std::memset(buffer_.data() + filled_, 0, 8);
        const uchar* const data = buffer_.data();
        quint16* const lengths = lengths_.data();
        // Codes whose 8 bytes from their first lie in the data are read the
        // quick way.
        const quint64 quickEnd = filled_ >= 8 ? quint64(filled_ - 7) * 8 : 0, end = quint64(filled_) * 8;
        quint64 at = at_;
        int width = width_, widenAt = widenAt_, next = next_, previousLength = previousLength_;
        quint64 mask = (quint64{1} << width) - 1;
        qint64 pixels = pixels_;
        const auto codeAt = [&](quint64 bit) {
            quint64 word;
            std::memcpy(&word, data + (bit >> 3), 8);
            return size_t((word >> (bit & 7)) & mask);
        };
        for (;;) {
            if (previousLength != 0 && at < quickEnd) {
                // The codes up to where the table widens them or is full,
                // or the data read the quick way ends, while each is one of
                // the table; once the table is full, they add no entry.
                quint64 stop = quickEnd;
                CodeRun run{at, next, unsigned(previousLength), pixels};
                // One of the table after another: its entry made, its
                // string's length counted.
                const auto step = [&](bool growing) {
                    const unsigned length = lengths[codeAt(run.at)];
                    if (length == 0) return false;
                    run.at += width;
                    if (growing) lengths[run.next++] = quint16(run.previousLength + 1);
                    run.previousLength = length;
                    run.pixels += length;
                    return true;
                };
                if (next < kTable) {
                    stop = std::min(stop, at + quint64(std::max(std::min(widenAt, kTable) - next, 1)) * width);
                    const quint64 slot = ((quint64{1} << width) - 1) & ~((quint64{1} << codeSize_) - 1);
                    const quint64 aboveFour = slot | slot << width | slot << 2 * width | slot << 3 * width;
                    switch (width) {
                    case 2: GrowingRun<2>(data, lengths, aboveFour, stop, run); break;
                    case 3: GrowingRun<3>(data, lengths, aboveFour, stop, run); break;
                    case 4: GrowingRun<4>(data, lengths, aboveFour, stop, run); break;
                    case 5: GrowingRun<5>(data, lengths, aboveFour, stop, run); break;
                    case 6: GrowingRun<6>(data, lengths, aboveFour, stop, run); break;
                    case 7: GrowingRun<7>(data, lengths, aboveFour, stop, run); break;
                    case 8: GrowingRun<8>(data, lengths, aboveFour, stop, run); break;
                    case 9: GrowingRun<9>(data, lengths, aboveFour, stop, run); break;
                    case 10: GrowingRun<10>(data, lengths, aboveFour, stop, run); break;
                    case 11: GrowingRun<11>(data, lengths, aboveFour, stop, run); break;
                    default: GrowingRun<12>(data, lengths, aboveFour, stop, run); break;
                    }
                    // The codes the runs of four leave before `stop`.
                    bool taking = true;
                    while (taking && run.at < stop) taking = step(true);
                    // They widen once an entry has been added: for a code
                    // size of 1 the table stands at the width already
                    // before its first entry.
                    if (run.next != next && run.next >= widenAt) {
                        widenAt = LzwWidenAt(++width);
                        mask = (quint64{1} << width) - 1;
                    }
                } else {
                    FullTableRun(data, lengths, stop, run);
                    bool taking = true;
                    while (taking && run.at < stop) taking = step(false);
                }
                at = run.at;
                next = run.next;
                previousLength = int(run.previousLength);
                pixels = run.pixels;
                if (at >= stop && at < quickEnd) continue;
            }
            // The code the quick way does not take, if the data holds it whole.
            if (at + quint64(width) > end) break;
            const int c = int(codeAt(at));
            at += width;
            if (c == clear_) {
                restart(next);
                width = width_;
                widenAt = widenAt_;
                next = next_;
                previousLength = 0;
                mask = (quint64{1} << width) - 1;
                continue;
            }
            if (c == clear_ + 1) {
                why_ = LzwReach::Ended;
            } else if (previousLength == 0) {
                if (c < clear_) {
                    previousLength = 1;
                    ++pixels;
                    continue;
                }
                why_ = LzwReach::Undecodable;
            } else if (c < next || (c == next && next < kTable)) {
                const int length = c < next ? lengths[c] : previousLength + 1;
                if (next < kTable) {
                    lengths[next++] = quint16(previousLength + 1);
                    if (next >= widenAt) {
                        widenAt = LzwWidenAt(++width);
                        mask = (quint64{1} << width) - 1;
                    }
                }
                previousLength = length;
                pixels += length;
                continue;
            } else {
                why_ = LzwReach::Undecodable;  // a code not yet in the table
            }
            going_ = false;
            break;
        }
        // The codes read past the picture's last pixel do not count, nor
        // does why they ended.
        if (pixels >= most_) going_ = false;
        width_ = width;
        widenAt_ = widenAt;
        next_ = next;
        previousLength_ = previousLength;
        pixels_ = pixels;
        const size_t kept = size_t(at >> 3);
        std::memmove(buffer_.data(), buffer_.data() + kept, filled_ - kept);
        filled_ -= kept;
        at_ = at & 7;
    }

    const int codeSize_, clear_;
    const qint64 most_;
    // The string lengths of the table's codes (0: none).
    std::array<quint16, kTable> lengths_;
    // The data not yet decoded (and 8 bytes past it, read but not used),
    // from bit `at_` of its first byte.
    std::array<uchar, kBuffer + 8> buffer_;
    size_t filled_ = 0;
    quint64 at_ = 0;
    int width_ = 0, widenAt_ = 0, next_ = 0, previousLength_ = 0;  // previousLength_ 0: no code since the clear
    qint64 pixels_ = 0;
    bool going_ = true;
    LzwReach::Why why_ = LzwReach::All;
};

// The sub-blocks from `at` on, each a count and as many bytes, up to the
// empty one that ends them: true where the file holds it, `at` then just
// past it. `held` counts the bytes of their data the file holds; `codes`,
// where given, is handed them while it takes them.
bool WalkSubBlocks(FileBytes& file, qint64& at, qint64& held, LzwLengths* codes = nullptr) {
    qint64 left = 0;  // of the current sub-block's bytes (0: its count comes next)
    bool ended = false;
    file.scan(at, file.size(), [&](const char* data, qint64 count, qint64 dataAt) {
        const auto* const first = reinterpret_cast<const uchar*>(data);
        const uchar* byte = first;
        const uchar* const stop = first + count;
        while (byte < stop) {
            if (left == 0) {
                left = *byte++;
                if (left > 0) continue;
                at = dataAt + (byte - first);
                ended = true;
                return false;
            }
            const uchar* const blockEnd = byte + std::min<qint64>(left, stop - byte);
            left -= blockEnd - byte;
            held += blockEnd - byte;
            if (codes && !codes->take(byte, blockEnd)) codes = nullptr;
            byte = blockEnd;
        }
        return true;
    });
    return ended;
}

}  // namespace

// GIF: a walk over the blocks of every picture; the file is damaged when it
// ends before the data of the first picture (the one shown)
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
    // past it, as far as that picture reaches: the picture is weighed so
    // (the reader shows the screen, the first picture cut to it).
    QSize reach(Le16(screen, 6), Le16(screen, 8));
    const auto declare = [&] {
        if (!reach.isEmpty()) layout.declared = reach;
    };
    declare();
    qint64 at = 13 + colourTable(quint8(screen[10]));
    // `held` counts the data of the sub-blocks walked last that the file
    // holds.
    qint64 held = 0;
    const auto skipSubBlocks = [&]() {
        held = 0;
        return WalkSubBlocks(file, at, held);
    };
    // The first picture's pixels, and how many of them its codes can fill
    // (codes are 2 bits wide at the least). Later pictures are walked for
    // their structure only: the reader shows the first.
    qint64 firstArea = -1, firstFilled = 0;
    int transparent = -1;
    bool whole = true;
    while (whole) {
        const QByteArray introducer = file.read(at, 1);
        if (introducer.isEmpty()) {
            whole = false;
        } else if (introducer[0] == 0x21) {  // an extension: its label, then its sub-blocks
            // A graphic control extension before the first picture tells
            // the index that stands for clear in it (the last one so, as
            // each sets it anew).
            const QByteArray control = firstArea < 0 ? file.read(at + 1, 6) : QByteArray();
            if (control.size() >= 3 && quint8(control[0]) == 0xF9)
                transparent = control.size() == 6 && quint8(control[1]) >= 4 && (quint8(control[2]) & 1) ? quint8(control[5]) : -1;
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
            if (firstArea >= 0) {
                whole = skipSubBlocks();
                continue;
            }
            // The first picture's codes are counted as its sub-blocks are
            // walked, as far as the picture needs to open: the reader
            // decodes them all, and tells where they end past that.
            const qint64 area = qint64(part.width()) * part.height();
            const QSize screenOfIt = reach.expandedTo(QSize(part.right() + 1, part.bottom() + 1));
            const qint64 needed = std::min(area, PixelsToOpen(screenOfIt, area));
            const QByteArray codeSize = file.read(codeSizeAt, 1);
            const int codeBits = codeSize.isEmpty() ? -1 : quint8(codeSize[0]);
            // The decoder is made whatever the code size, and left unused
            // for one no decoder takes: held in an optional, its whole state
            // would be zeroed as it is made.
            LzwLengths decoder(std::clamp(codeBits, 1, 11), needed);
            LzwLengths* const codes = needed > 0 && codeBits >= 1 && codeBits <= 11 ? &decoder : nullptr;
            GifFirstPicture& shown = layout.gif.emplace();
            shown.screen = QSize(Le16(screen, 6) > 0 ? Le16(screen, 6) : part.right() + 1,
                                 Le16(screen, 8) > 0 ? Le16(screen, 8) : part.bottom() + 1);
            shown.place = part;
            shown.codeSizeAt = codeSizeAt;
            shown.interlaced = (quint8(descriptor[8]) & 0x40) != 0;
            shown.ownColours = (quint8(descriptor[8]) & 0x80) != 0;
            const quint8 tableOf = shown.ownColours ? quint8(descriptor[8]) : quint8(screen[10]);
            shown.colours = 2 << (tableOf & 7);
            if (shown.ownColours) {
                shown.coloursAt = at - 1 - colourTable(quint8(descriptor[8]));
            } else if (quint8(screen[10]) & 0x80) {
                shown.coloursAt = 13;
            }
            if (quint8(screen[10]) & 0x80) shown.background = quint8(screen[11]);
            shown.transparent = transparent;
            held = 0;
            whole = WalkSubBlocks(file, at, held, codes);
            if (!whole && held == 0) {
                layout.fault = kNoPictureData;
                return;
            }
            // The first picture: the pixels its codes give, in the order
            // its rows are stored, are all the reader writes of it. Its
            // codes may end before its last pixel, where the file is cut,
            // where an end code comes early or where they cannot be read
            // (a code size above 11 codes no picture a decoder agrees on):
            // the rest of it is white, and the file damaged.
            const bool interlaced = (quint8(descriptor[8]) & 0x40) != 0;
            const bool ownColours = (quint8(descriptor[8]) & 0x80) != 0;
            firstArea = area;
            qint64 decoded = firstArea;
            // What its data can fill, as the refusal of a picture whose data
            // falls short weighs it: what its codes give, where the file is
            // cut inside them (as a cut file of any other format is weighed
            // by the rows its data gives), ends them of its own or its code
            // size takes no picture; where they hold a code no table has,
            // as much as the codes it holds could give at the most (a code
            // is 2 bits long at the least).
            qint64 filled = std::min(firstArea, LzwPixels(held * 4));
            if (firstArea > 0) {
                const LzwReach given = codeSize.isEmpty()                      ? LzwReach{0, LzwReach::CutShort}
                                       : codeBits < 1 || codeBits > 11       ? LzwReach{0, LzwReach::NoCodeSize}
                                       : codes ? codes->reach(whole ? LzwReach::Ended : LzwReach::CutShort)
                                               : LzwReach{needed, LzwReach::All};
                // Codes enough for the picture to open: the reader tells
                // where they end.
                decoded = given.why == LzwReach::All ? firstArea : given.pixels;
                if (given.why != LzwReach::Undecodable) filled = decoded;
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
