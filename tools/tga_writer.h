// TGA files written by our own code in the forms common tools write them:
// the tests' fixtures, the image loader's fuzzing seeds and the benchmark's
// large picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <cstring>

namespace pq::tga {

enum class Kind { ColourMapped = 1, TrueColour = 2, Grey = 3 };

struct Form {
    Kind kind = Kind::TrueColour;
    bool runs = false;  // run-length coded
    // A true-colour pixel's bits, or a colour map entry's: 15, 16, 24 or
    // 32; a grey pixel's: 16 for grey and alpha, 8 for any other value.
    int bits = 24;
    // The descriptor's alpha bits; -1: 8 for 32 bits, 1 for 16, else none.
    int alphaBits = -1;
    bool fromTop = false;  // rows stored from the top; most tools store them from the bottom
    bool rightToLeft = false;
    int mapFirst = 0;  // the index of the colour map's first entry
    QByteArray id;     // the ID field
    bool footer = false;  // the footer of the format's second version
    // Packets run on from one row into the next (the first version allowed it).
    bool packetsCrossRows = false;

    bool greyAlpha() const { return kind == Kind::Grey && bits == 16; }
    int pixelBytes() const { return kind == Kind::TrueColour ? (bits + 7) / 8 : greyAlpha() ? 2 : 1; }
    int alpha() const {
        return alphaBits >= 0 ? alphaBits : bits == 32 || greyAlpha() ? 8 : bits == 16 && kind != Kind::Grey ? 1 : 0;
    }
};

// A colour as `bits` bits store it: blue, green, red (and alpha), or 5 bits
// of each with the top bit set for an alpha of 128 or more.
inline QByteArray ColourBytes(QRgb c, int bits) {
    if (bits == 15 || bits == 16) {
        const int v = (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3 | (qAlpha(c) >= 128 ? 0x8000 : 0);
        return QByteArray(1, char(v & 0xFF)) + char(v >> 8);
    }
    QByteArray b;
    b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
    if (bits == 32) b.append(char(qAlpha(c)));
    return b;
}

inline QByteArray Le16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }

// The header of a `width` x `height` picture, its ID field and its colour
// map of `colours` (colour-mapped only).
inline QByteArray Header(int width, int height, const Form& form, const QList<QRgb>& colours) {
    const bool mapped = form.kind == Kind::ColourMapped;
    const int type = int(form.kind) + (form.runs ? 8 : 0);
    const int pixelBits = form.kind == Kind::TrueColour ? form.bits : form.pixelBytes() * 8;
    QByteArray h;
    h.append(char(form.id.size())).append(char(mapped ? 1 : 0)).append(char(type));
    h += Le16(mapped ? form.mapFirst : 0) + Le16(mapped ? int(colours.size()) : 0);
    h.append(char(mapped ? form.bits : 0));
    h += Le16(0) + Le16(0) + Le16(width) + Le16(height);
    h.append(char(pixelBits));
    h.append(char(form.alpha() | (form.rightToLeft ? 0x10 : 0) | (form.fromTop ? 0x20 : 0)));
    h += form.id;
    if (mapped)
        for (const QRgb c : colours) h += ColourBytes(c, form.bits);
    return h;
}

// Pixel values of `pixelBytes` bytes each in packets: runs of two or more
// equal values as run packets, the rest as raw packets, 128 values a
// packet at most.
inline QByteArray Packets(const QByteArray& values, int pixelBytes) {
    const qsizetype count = values.size() / pixelBytes;
    const char* v = values.constData();
    const auto same = [&](qsizetype a, qsizetype b) {
        return std::memcmp(v + a * pixelBytes, v + b * pixelBytes, size_t(pixelBytes)) == 0;
    };
    QByteArray out;
    for (qsizetype i = 0; i < count;) {
        qsizetype run = 1;
        while (i + run < count && run < 128 && same(i, i + run)) ++run;
        if (run >= 2) {
            out.append(char(0x80 | (run - 1))).append(values.mid(i * pixelBytes, pixelBytes));
            i += run;
            continue;
        }
        qsizetype raw = 1;
        while (i + raw < count && raw < 128 && !(i + raw + 1 < count && same(i + raw, i + raw + 1))) ++raw;
        out.append(char(raw - 1)).append(values.mid(i * pixelBytes, raw * pixelBytes));
        i += raw;
    }
    return out;
}

// The pixel values of one row of `image` (its row `y`), stored in `form`;
// colour-mapped, each is its colour's index in `colours` (appended there on
// first use).
inline QByteArray RowValues(const QImage& image, int y, const Form& form, QList<QRgb>& colours) {
    QByteArray values;
    for (int k = 0; k < image.width(); ++k) {
        const int x = form.rightToLeft ? image.width() - 1 - k : k;
        const QRgb c = image.pixel(x, y);
        if (form.kind == Kind::ColourMapped) {
            qsizetype i = colours.indexOf(c);
            if (i < 0) {
                i = colours.size();
                colours.append(c);
            }
            values.append(char(form.mapFirst + i));
        } else if (form.kind == Kind::Grey) {
            values.append(char(qGray(c)));
            if (form.greyAlpha()) values.append(char(qAlpha(c)));
        } else {
            values += ColourBytes(c, form.bits);
        }
    }
    return values;
}

// The whole file of `image` (at most 256 - mapFirst colours when colour-mapped).
inline QByteArray File(const QImage& image, const Form& form) {
    QList<QRgb> colours;
    QList<QByteArray> rows;
    for (int r = 0; r < image.height(); ++r)
        rows.append(RowValues(image, form.fromTop ? r : image.height() - 1 - r, form, colours));
    QByteArray data;
    if (form.runs && form.packetsCrossRows) {
        data = Packets(rows.join(), form.pixelBytes());
    } else {
        for (const QByteArray& row : rows) data += form.runs ? Packets(row, form.pixelBytes()) : row;
    }
    QByteArray file = Header(image.width(), image.height(), form, colours) + data;
    if (form.footer) file += QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);
    return file;
}

}  // namespace pq::tga
