// The loader's steps between a reader's pixels and the picture the program
// holds: what the data of a file cut short does not reach is made white, a
// picture with transparent parts is put over white, and one stored turned
// or mirrored is turned to stand as it is meant to be seen.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/picture.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

namespace pq::decode {

// A colour of straight (not premultiplied) alpha over white: each channel
// c * a / 255 + 255 * (255 - a) / 255, rounded; opaque.
inline QRgb OverWhite(QRgb c) {
    const uint32_t a = c >> 24, clear = 255 - a;
    // Red and blue side by side in 16-bit lanes, green alone; each lane's
    // (x + 128 + (x + 128) / 256) / 256 is x / 255 rounded for x up to 255².
    uint32_t rb = (c & 0xFF00FFu) * a + 0xFF00FFu * clear + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((c >> 8) & 0xFFu) * a + 255u * clear + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return 0xFF000000u | rb | g << 8;
}

// What the data of `written` does not reach made white, for a reader that
// leaves it as its memory held it: the pixels of its place from the
// `pixels`-th on, in the order its rows are stored, and, where nothing is
// drawn around the place, the rest of the picture. Opaque white, or, in a
// picture with an alpha channel, clear white, so that the steps after
// take the picture's alpha from what its data holds (and putting it over
// white makes it white). A picture of fewer than 32 bits a pixel that has
// anything to whiten takes 32.
void WhitenUnwritten(QImage& image, const WrittenPart& written);
// Whether the colours that the pixels the data of `written` gives use are
// grey, for a palette picture (that of its colour table's entries for a
// picture of no palette indices): the pixels its data does not reach hold
// a reader's index 0, no colour of the file's.
PaletteColours PaletteOfWritten(const QImage& image, const WrittenPart& written);

// What a decoder that fills the part of a file cut short it does not
// reach with one grey `level` (a JPEG's decoder, 128) filled, made white:
// the rows at the foot of `image` (as stored) in which every pixel is of
// that level's luma (beside the data's last blocks the decoder blends
// their colour into the filler's, but not their luma), and, in the `band`
// rows above them (the row of blocks the data ends in), each row's last
// pixels that are. The rest is left as it is.
void WhitenFilledFoot(QImage& image, int level, int band);

// The picture put over white, once, as the file is loaded, so that the
// view, the zoom box, the pixel tests and the gel measurement all see the
// picture the user sees: transparent pixels become white (whatever colour
// they store: many writers store them black), partly transparent ones are
// blended with white. A picture without an alpha channel is left as it
// is, with no pass over its pixels; 32-bit pixels are put over white where
// they lie, and a palette picture by its palette. The picture is opaque
// afterwards (Format_RGB32 where it had 32-bit pixels).
void PutOverWhite(QImage& image);

// How a picture is stored relative to how it stands, as EXIF and TIFF
// number it: 1 as it stands, 2 mirrored left to right, 3 upside down, 4
// mirrored top to bottom, 5 mirrored about its main diagonal, 6 lying on
// its left side (it stands once turned a quarter clockwise), 7 mirrored
// about its other diagonal, 8 lying on its right side. Any other value
// counts as 1.
inline bool SwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }
// The sides of a picture of `size` as stored, once it stands (or back).
inline QSize TurnedSides(QSize size, int orientation) {
    return SwapsSides(orientation) ? size.transposed() : size;
}
// The picture turned from `orientation` to stand upright. Mirrors and the
// half turn work in place; a quarter turn needs a second picture while it
// runs, never a third.
void TurnUpright(QImage& image, int orientation);

}  // namespace pq::decode
