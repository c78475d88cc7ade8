#include "platform/picture/walk.h"

#include <QRect>

namespace pq::walk {

// GIF: a walk over the blocks of every picture; the file is damaged when it
// ends before the data of the first picture (the one Qt's reader decodes)
// does. The screen is the picture the user sees: the first picture's part
// of it holds no more than its LZW codes can give, the rest is background.
void WalkGif(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    layout.form.samples = SampleLayout::Palette;
    layout.form.depth = 8;
    const QByteArray screen = file.read(0, 13);
    if (screen.size() < 13) return;  // no picture to speak of: the reader refuses it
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
    // the file ends first. `held` counts their data.
    qint64 held = 0;
    const auto skipSubBlocks = [&]() {
        for (;;) {
            const QByteArray count = file.read(at, 1);
            if (count.isEmpty()) return false;
            at += 1 + quint8(count[0]);
            held += quint8(count[0]);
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
            at += 1 + 9 + colourTable(quint8(descriptor[8])) + 1;  // and the code size
            held = 0;
            whole = skipSubBlocks();
            if (firstArea >= 0) continue;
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
        return;
    }
    CountFirstPicture(layout, reach, firstArea, firstFilled);
}

}  // namespace pq::walk
