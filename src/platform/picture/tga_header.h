// A TGA file's header, as the structure walk (walk_tga.cpp) reads it once
// and our TGA reader (tga_reader.h) decodes by it, and the rules of its
// run-length packets both follow.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace pq {

// A TGA file's 18-byte header.
struct TgaHeader {
    int idLength = 0;      // bytes of the ID field after the header
    int mapType = 0;       // 1: a colour map follows the ID field
    int imageType = 0;     // 1 colour-mapped, 2 true colour, 3 grey; 9, 10, 11 the same run-length coded
    int mapFirst = 0;      // the index of the colour map's first entry
    int mapLength = 0;     // entries in the colour map
    int mapEntryBits = 0;  // 15, 16, 24 or 32
    int width = 0;
    int height = 0;
    int pixelBits = 0;
    int descriptor = 0;  // bits 0-3: alpha bits a pixel holds; bit 4: right to left; bit 5: from the top

    bool runCoded() const { return imageType >= 9; }
    int pixelBytes() const { return (pixelBits + 7) / 8; }
    int mapEntryBytes() const { return (mapEntryBits + 7) / 8; }
    qint64 mapBytes() const { return mapType == 1 ? qint64(mapLength) * mapEntryBytes() : 0; }
    // Where the pixel data begins: after the header, the ID field and the colour map.
    qint64 dataOffset() const { return 18 + idLength + mapBytes(); }
};

// The header of a TGA file of a kind that holds pixels (types 1, 2, 3, 9,
// 10 and 11), from its first bytes; none for anything else.
std::optional<TgaHeader> ParseTgaHeader(const QByteArray& head);

// A run-length coded packet starts with one byte: its low 7 bits + 1 are the
// pixels it fills; with the high bit set one pixel value follows, repeated,
// otherwise one value for each pixel.
inline qint64 TgaPacketPixels(quint8 first) { return (first & 0x7F) + 1; }
inline bool TgaPacketIsRun(quint8 first) { return (first & 0x80) != 0; }

// The forms our reader decodes: 8-bit indices into a colour map of 15, 16,
// 24 or 32-bit entries, 8-bit grey, 8-bit grey with a byte of alpha (read
// where the descriptor gives any alpha bits), true colour of 15, 16, 24 or
// 32 bits.
bool OwnTgaForm(const TgaHeader& h);

}  // namespace pq
