// Animated WebP files written by our own code: the image loader's fuzzing
// seeds. A frame's pictures are the bitstreams Qt's writer makes.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QtEndian>

namespace pq::webp {

inline QByteArray Le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray Le24(quint32 v) { return Le32(v).left(3); }

// A RIFF chunk: type, length, data, and a byte to an even length.
inline QByteArray Chunk(const char* type, const QByteArray& data) {
    return QByteArray(type, 4) + Le32(quint32(data.size())) + data + QByteArray(data.size() % 2, '\0');
}

// `image` as Qt's writer codes it at `quality` (100: lossless), a WebP of
// the simple form (or, lossy with alpha, of the extended one).
inline QByteArray Coded(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

// The chunks of a coded picture that make a frame of an animation: the file
// past its RIFF header, less the extended form's VP8X chunk (a frame has no
// header of its own): its bitstream, a lossy one's ALPH chunk before it.
inline QByteArray FrameChunks(const QByteArray& coded) {
    const QByteArray chunks = coded.mid(12);
    return chunks.startsWith("VP8X") ? chunks.mid(8 + 10) : chunks;
}

// `image` as the bitstream chunk Qt's writer makes of it: lossless (VP8L)
// at quality 100, lossy (VP8) below; of an opaque image, one without alpha.
inline QByteArray Bitstream(const QImage& image, int quality) { return FrameChunks(Coded(image, quality)); }

// The sides a bitstream chunk declares: 14 bits each after a lossless
// one's signature byte, 16-bit words (14 bits of the side) after a lossy
// one's frame tag and start code.
inline QSize BitstreamSides(const QByteArray& bitstream) {
    if (bitstream.startsWith("VP8L")) {
        const quint32 sides = qFromLittleEndian<quint32>(bitstream.constData() + 9);
        return {int(sides & 0x3FFF) + 1, int(sides >> 14 & 0x3FFF) + 1};
    }
    return {qFromLittleEndian<quint16>(bitstream.constData() + 14) & 0x3FFF,
            qFromLittleEndian<quint16>(bitstream.constData() + 16) & 0x3FFF};
}

// One frame: its bitstream chunk at its place on the canvas (even numbers),
// blended over what the canvas shows or, when not, put in its place; of
// `sides` (none given: its bitstream's, which a lossy bitstream with alpha
// does not tell in its first bytes).
struct Frame {
    QPoint place;
    QByteArray bitstream;
    bool blend = true;
    QSize sides = {};
};

// An animated WebP of a `canvas`, flagged with alpha or without, of the
// `background` colour (0xAARRGGBB), looping for ever over `frames` of
// 100 ms each, none disposed of.
inline QByteArray Animated(QSize canvas, const QList<Frame>& frames, bool alpha = false, quint32 background = 0) {
    QByteArray body = Chunk("VP8X", QByteArray(1, char(alpha ? 0x12 : 0x02)) + QByteArray(3, '\0') +
                                        Le24(quint32(canvas.width() - 1)) + Le24(quint32(canvas.height() - 1)));
    body += Chunk("ANIM", Le32(background) + QByteArray(2, '\0'));
    for (const Frame& frame : frames) {
        const QSize sides = frame.sides.isEmpty() ? BitstreamSides(frame.bitstream) : frame.sides;
        body += Chunk("ANMF", Le24(quint32(frame.place.x() / 2)) + Le24(quint32(frame.place.y() / 2)) +
                                  Le24(quint32(sides.width() - 1)) + Le24(quint32(sides.height() - 1)) + Le24(100) +
                                  char(frame.blend ? 0 : 2) + frame.bitstream);
    }
    return "RIFF" + Le32(quint32(body.size() + 4)) + "WEBP" + body;
}

}  // namespace pq::webp
