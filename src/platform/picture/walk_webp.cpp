#include "platform/picture/walk.h"
#include "platform/picture/qt_reading.h"

#include <QPoint>
#include <QRect>

namespace pq::walk {

namespace {

// The sides a WebP bitstream (the data of a VP8 or VP8L chunk) codes, from
// its first bytes; an empty size where they are neither's.
QSize BitstreamSides(const QByteArray& type, const QByteArray& data) {
    if (type == "VP8L" && data.size() >= 5 && quint8(data[0]) == 0x2F) {
        const quint32 bits = Le32(data, 1);
        return QSize(int(bits & 0x3FFF) + 1, int((bits >> 14) & 0x3FFF) + 1);
    }
    if (type == "VP8 " && data.size() >= 10 && data.mid(3, 3) == "\x9D\x01\x2A")
        return QSize(Le16(data, 6) & 0x3FFF, Le16(data, 8) & 0x3FFF);
    return {};
}

// The chunks of a RIFF file from `from` up to `to`, each handed to
// `each(type, at, length)` with the place and length of its data; false,
// with the fault, where a chunk claims more than the bytes up to `to`.
template <class Each>
bool WalkRiffChunks(FileBytes& file, qint64 from, qint64 to, FileLayout& layout, Each each) {
    for (qint64 at = from; at + 8 <= to;) {
        const QByteArray chunk = file.read(at, 8);
        const quint32 length = Le32(chunk, 4);
        if (qint64(length) > to - at - 8) {
            layout.fault = ClaimText(chunk.left(4), length, to - at - 8);
            return false;
        }
        each(chunk.left(4), at + 8, qint64(length));
        at += 8 + qint64(length) + (length & 1);
    }
    return true;
}

}  // namespace

// WebP: a walk over the chunks up to the end the RIFF header gives; bytes
// after it (as download tools leave them) are no part of the picture, and
// Qt's reader ignores them too. An animation shows its first frame on its
// canvas.
void WalkWebp(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const qint64 size = file.size();
    const QByteArray head = file.read(0, 12);
    if (qint64(Le32(head, 4)) > size - 8) {
        layout.fault = ClaimText("RIFF", Le32(head, 4), size - 8);
        return;
    }
    const qint64 end = 8 + qint64(Le32(head, 4));
    QSize canvas;
    bool extended = false, animated = false, exif = false;
    qint64 first = -1;
    int frames = 0;
    QRect firstFrame;
    // A frame at `place` on the canvas, coded by the bitstream at `at`.
    const auto paint = [&](QPoint place, const QByteArray& type, qint64 at) {
        const QSize sides = BitstreamSides(type, file.read(at, 10));
        if (sides.isEmpty()) return;
        if (!canvas.isValid()) canvas = sides;  // the plain form: the picture is the bitstream's
        const qint64 across = std::clamp<qint64>(canvas.width() - place.x(), 0, sides.width());
        const qint64 down = std::clamp<qint64>(canvas.height() - place.y(), 0, sides.height());
        if (first < 0) {
            first = across * down;
            firstFrame = QRect(place, sides);
        }
    };
    const bool whole = WalkRiffChunks(file, 12, end, layout, [&](const QByteArray& type, qint64 at, qint64 length) {
        if (type == "VP8X" && length >= 10 && !canvas.isValid()) {
            const QByteArray header = file.read(at, 10);
            extended = true;
            animated = (quint8(header[0]) & 0x02) != 0;
            canvas = QSize(int(Le32(header, 4) & 0xFFFFFF) + 1, int(Le32(header, 6) >> 8) + 1);
        } else if (type == "ANMF" && length >= 16 && layout.fault.isEmpty()) {
            const QByteArray frame = file.read(at, 12);
            const QPoint place(2 * int(Le32(frame, 0) & 0xFFFFFF), 2 * int(Le32(frame, 2) >> 8));
            const QSize sides(int(Le32(frame, 6) & 0xFFFFFF) + 1, int(Le32(frame, 8) >> 8) + 1);
            ++frames;
            // The decoder takes no animation any of whose frames reaches
            // past its canvas.
            if (canvas.isValid() && !QRect(QPoint(), canvas).contains(QRect(place, sides))) {
                layout.fault = QStringLiteral("the file is damaged: its frame %1, of %2 pixels at (%3, %4), reaches "
                                              "past its canvas of %5 pixels.")
                                   .arg(frames)
                                   .arg(decode::SizeText(sides))
                                   .arg(place.x())
                                   .arg(place.y())
                                   .arg(decode::SizeText(canvas));
                return;
            }
            WalkRiffChunks(file, at + 16, at + length, layout, [&](const QByteArray& inner, qint64 innerAt, qint64) {
                paint(place, inner, innerAt);
            });
        } else if (type == "VP8 " || type == "VP8L") {
            paint(QPoint(), type, at);
        } else if (type == "EXIF" && !exif) {
            exif = true;
            layout.orientation = ExifOrientation(file.read(at, length));
        }
    });
    if (!whole || !layout.fault.isEmpty() || !canvas.isValid()) return;
    layout.extent = canvas;
    if (!extended) return;  // Qt's reader tells the plain form's size from its header
    layout.declared = canvas;
    if (animated) {
        const qint64 shown = std::max<qint64>(first, 0);
        CountFirstPicture(layout, canvas, shown, shown);
        // Qt's reader draws the first frame on a canvas it leaves as its
        // memory held it (but where the file says it has transparent
        // parts): all around the frame is white, as for a GIF's first
        // picture of its own colours.
        layout.written = WrittenPart{firstFrame, -1, RowOrder::FromTop, true};
    }
}

}  // namespace pq::walk
