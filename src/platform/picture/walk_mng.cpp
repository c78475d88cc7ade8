#include "platform/picture/walk.h"

#include <QPoint>

namespace pq::walk {

namespace {

// Sides stored as two 32-bit numbers, each at most INT_MAX.
QSize StoredSides(const QByteArray& data) {
    return QSize(int(std::min<quint32>(Be32(data, 0), INT_MAX)), int(std::min<quint32>(Be32(data, 4), INT_MAX)));
}

// The part of `length` pixels from `from` on that lies within 0 up to `side`.
qint64 Within(qint64 from, qint64 length, qint64 side) {
    return std::max<qint64>(0, std::min(from + length, side) - std::max<qint64>(from, 0));
}

}  // namespace

// MNG, and JNG: a walk over the chunk headers as for PNG. Qt's reader shows
// the frame the MNG header declares, its first image drawn at its place
// (DEFI) and the rest of the frame left transparent; an image reaching past
// the frame is cut to it. So the frame is the picture, the first image's
// part of it is filled at most as far as that image's data fills it (a PNG
// inside by its compressed data, 1032 bytes a byte; a JNG by its JPEG data,
// as JPEG files are bounded), and the rest is background, under the rule of
// an animation's screen (a basis object, BASI, is a colour and no data: it
// fills nothing that counts). A JNG file is a frame of its one image. An
// image whose data cannot fill a quarter of its own pixels is refused, as a
// PNG held in an icon file is (the reader decodes it whole, frame or not).
void WalkMng(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const qint64 end = file.size();
    const bool jng = file.read(0, 4) == "\x8BJNG";
    quint32 width = 0, height = 0;  // the largest sides declared
    QSize frame;
    QPoint place;                // where the next image is drawn
    QByteArray image;            // the first image's header (IHDR's or JHDR's first 13 bytes)
    bool ofJpeg = false, imageEnded = false;
    QPoint imagePlace;
    qint64 imageData = 0;
    qint64 at = 8;
    while (at + 8 <= end) {
        const QByteArray head = file.read(at, 8);
        if (head.size() < 8) break;
        const quint32 length = Be32(head, 0);
        const QByteArray type = head.mid(4);
        const qint64 held = end - (at + 8);
        if (length > 0x7FFFFFFFu || qint64(length) > held) {
            layout.fault = ClaimText(type, length, held);
            return;
        }
        const bool sides = type == "MHDR" || type == "IHDR" || type == "JHDR" || type == "BASI";
        const QByteArray data = sides && length >= 8 ? file.read(at + 8, std::min<qint64>(length, 13))
                                : type == "DEFI" && length >= 12 ? file.read(at + 8, 12)
                                                                 : QByteArray();
        if (sides && data.size() >= 8) {
            width = std::max(width, Be32(data, 0));
            height = std::max(height, Be32(data, 4));
            if (type == "MHDR" && !frame.isValid()) frame = StoredSides(data);
            if ((type == "IHDR" || type == "JHDR") && image.isEmpty()) {
                image = data;
                ofJpeg = type == "JHDR";
                imagePlace = place;
                if (jng && !frame.isValid()) frame = StoredSides(data);
            }
        } else if (type == "DEFI" && data.size() == 12 && image.isEmpty()) {
            place = QPoint(int(qint32(Be32(data, 4))), int(qint32(Be32(data, 8))));
        } else if (!image.isEmpty() && !imageEnded) {
            if (type == (ofJpeg ? "JDAT" : "IDAT")) imageData += length;
            if (type == "IEND") imageEnded = true;
        }
        if (type == (jng ? "IEND" : "MEND")) break;
        at += 8 + qint64(length) + 4;  // past the data and its check sum
    }
    if (width != 0 && height != 0)
        layout.declared = QSize(int(std::min<quint32>(width, INT_MAX)), int(std::min<quint32>(height, INT_MAX)));
    if (frame.isEmpty()) return;  // Qt's reader refuses a frame of no pixels
    qint64 shown = 0, filled = 0;
    if (image.size() >= 8) {
        const QSize sides = StoredSides(image);
        const qint64 across = Within(imagePlace.x(), sides.width(), frame.width());
        const qint64 down = Within(imagePlace.y(), sides.height(), frame.height());
        shown = across * down;
        // The image's rows its data can fill, from its top (a JNG's: as many
        // as its blocks' pixels make whole rows).
        qint64 rows = 0;
        if (ofJpeg) {
            rows = sides.width() > 0 ? JpegDataPixels(imageData) / sides.width() : 0;
        } else if (const qint64 rowBytes = image.size() == 13 ? PngRowBytes(image) : 0; rowBytes > 0) {
            rows = Times(imageData, 1032) / rowBytes;
        }
        rows = std::min<qint64>(rows, sides.height());
        if (rows * 4 < sides.height() && !sides.isEmpty()) {
            // Refused as the image's own shortfall (after its size is checked).
            layout.extent = sides;
            layout.fillable = Times(rows, sides.width());
            return;
        }
        filled = Within(imagePlace.y(), rows, frame.height()) * across;
    }
    CountFirstPicture(layout, frame, shown, filled);
}

}  // namespace pq::walk
