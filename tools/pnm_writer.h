// PBM, PGM and PPM files written by our own code, every sample from a
// function of the pixel: the tests' fixtures and the picture outcome
// table's files.
#pragma once

#include <QByteArray>

#include <functional>

namespace pq::pnm {

// Sample `k` of the pixel (x, y): 0 or 1 for a bitmap (1 black), else a
// level up to the file's maximum value.
using Samples = std::function<int(int x, int y, int k)>;

struct Layout {
    QByteArray eol = "\n";  // what ends each header line (and each plain row)
    QByteArray comment;     // a comment line after the magic number, when not empty
    QByteArray commentEol;  // what ends it; empty: `eol`
    // A plain file's sample `v` of the pixel at `x` (sample `k`), with what
    // parts it from the samples before it, appended to `out`; none given: a
    // space after each sample and nothing at a row's end.
    std::function<void(QByteArray& out, int v, int x, int k)> plainSample;
    bool plainRowEnds = false;  // `eol` after each plain row
};

// A PNM of `kind` ('1' to '6'), its samples two bytes each past 255.
inline QByteArray File(char kind, int width, int height, int maxValue, const Samples& sample,
                       const Layout& layout = {}) {
    const int samples = kind == '3' || kind == '6' ? 3 : 1;
    const bool bilevel = kind == '1' || kind == '4';
    QByteArray file = QByteArray("P") + kind + layout.eol;
    if (!layout.comment.isEmpty())
        file += "# " + layout.comment + (layout.commentEol.isEmpty() ? layout.eol : layout.commentEol);
    file += QByteArray::number(width) + " " + QByteArray::number(height) + layout.eol;
    if (!bilevel) file += QByteArray::number(maxValue) + layout.eol;
    for (int y = 0; y < height; ++y) {
        quint32 held = 0;
        int heldBits = 0;
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < samples; ++k) {
                const int v = sample(x, y, k);
                if (kind <= '3') {
                    if (layout.plainSample) layout.plainSample(file, v, x, k);
                    else file += QByteArray::number(v) + " ";
                } else if (kind == '4') {
                    held = held << 1 | quint32(v);
                    if (++heldBits == 8) {
                        file.append(char(held));
                        held = 0;
                        heldBits = 0;
                    }
                } else if (maxValue > 255) {
                    file.append(char(v >> 8)).append(char(v & 0xFF));
                } else {
                    file.append(char(v));
                }
            }
        if (heldBits > 0) file.append(char(held << (8 - heldBits)));
        if (kind <= '3' && layout.plainRowEnds) file += layout.eol;
    }
    return file;
}

}  // namespace pq::pnm
