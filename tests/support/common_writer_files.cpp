#include "support/common_writer_files.h"

#include "gif_writer.h"
#include "png_writer.h"
#include "pnm_writer.h"
#include "tga_writer.h"
#include "webp_writer.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace pq::forms {

namespace {

// ---- The drawing every file holds --------------------------------------

// A colour for every pixel: ramps of red across and green down, blue in
// squares, so that a shifted, mirrored or cut picture shows.
QRgb DrawnColour(int x, int y, int width, int height) {
    const int r = width > 1 ? x * 255 / (width - 1) : 0;
    const int g = height > 1 ? y * 255 / (height - 1) : 0;
    const int b = ((x / 4 + y / 4) % 2) != 0 ? 220 : 40;
    return qRgb(r, g, b);
}

QImage Drawing(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, DrawnColour(x, y, width, height));
    return image;
}

// A grey level for every pixel, with a 16-bit twin whose low byte varies too.
int Grey8(int x, int y) { return (x * 7 + y * 13) % 256; }
int Grey16(int x, int y) { return (Grey8(x, y) << 8) | ((x * 31 + y * 17) % 256); }
// Sixteen palette colours and the index of every pixel.
QRgb PaletteColour(int i) { return qRgb((i * 53) % 256, (i * 97 + 40) % 256, (255 - i * 16) % 256); }
int PaletteIndex(int x, int y, int colours) { return (x / 3 + y / 2 * 5) % colours; }
// A bilevel picture: a ring and a bar.
bool Ink(int x, int y, int width, int height) {
    const int dx = 2 * x - width, dy = 2 * y - height;
    const int d = dx * dx + dy * dy, r = std::min(width, height);
    return (d < r * r * 2 / 3 && d > r * r / 4) || (y == height / 5 && x > width / 6);
}

// ---- Bytes -----------------------------------------------------------

QByteArray Le16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }
QByteArray Le32(quint32 v) { return Le16(int(v & 0xFFFF)) + Le16(int(v >> 16)); }
QByteArray Be16(int v) { return QByteArray(1, char((v >> 8) & 0xFF)) + char(v & 0xFF); }
QByteArray Be32(quint32 v) { return Be16(int(v >> 16)) + Be16(int(v & 0xFFFF)); }

// The zlib stream of `data` (Qt's compression, less the length it puts first).
QByteArray Zlib(const QByteArray& data) { return qCompress(data, 9).mid(4); }

QByteArray Saved(const QImage& image, const char* format, const std::function<void(QImageWriter&)>& set = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (set) set(writer);
    return writer.write(image) ? bytes : QByteArray();
}

// ---- PNG and MNG -------------------------------------------------------

// A PNG of `colourType` and `bits` holding the drawing (grey: Grey8 or
// Grey16; palette: PaletteIndex of 16 colours, the first three partly
// clear; alpha: a ramp down the rows), Adam7 interlaced where asked.
QByteArray Png(int width, int height, int colourType, int bits, bool interlaced = false) {
    const auto sample = [&](int x, int y, int k) -> int {
        if (colourType == 3) return PaletteIndex(x, y, 1 << std::min(bits, 4));
        const bool alpha = (colourType == 4 && k == 1) || (colourType == 6 && k == 3);
        if (alpha) return bits == 16 ? (y * 65535 / std::max(height - 1, 1)) : (y * 255 / std::max(height - 1, 1));
        if (colourType == 0 || colourType == 4) {
            if (bits == 16) return Grey16(x, y);
            if (bits == 8) return Grey8(x, y);
            return Grey8(x, y) >> (8 - bits);
        }
        const QRgb c = DrawnColour(x, y, width, height);
        const int v = k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c);
        return bits == 16 ? (v << 8 | (x * 5 + k) % 256) : v;
    };
    QByteArray before;
    if (colourType == 3) {
        QByteArray colours, clear;
        for (int i = 0; i < 1 << std::min(bits, 4); ++i) {
            const QRgb c = PaletteColour(i);
            colours.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        }
        clear.append(char(0)).append(char(128)).append(char(200));
        before = png::Chunk("PLTE", colours) + png::Chunk("tRNS", clear);
    }
    // Encoders split the data into chunks of 8 kB; a small picture has one.
    return png::File(width, height, colourType, bits, sample, before, interlaced, 8192);
}

// An MNG of one frame of the sides of the PNG it holds (the PNG's chunks
// after its signature).
QByteArray Mng(int width, int height, const QByteArray& png, bool simplicity) {
    const QByteArray header = Be32(quint32(width)) + Be32(quint32(height)) + Be32(1000) + Be32(0) + Be32(1) +
                              Be32(0) + Be32(simplicity ? 0x41 : 0);
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + png::Chunk("MHDR", header) + png.mid(8) + png::Chunk("MEND", {});
}

// ---- TIFF --------------------------------------------------------------

// LZW codes as the TIFF library's encoder writes them: most significant bit
// first, a clear code first and when the table fills, the code width grown
// one code early, the end code after the table's last entry.
QByteArray TiffLzw(const QByteArray& data) {
    constexpr int kClear = 256, kEnd = 257;
    int next = 258, width = 9;
    QByteArray out;
    quint64 bits = 0;
    int held = 0;
    const auto put = [&](int code) {
        bits = bits << width | quint64(code);
        for (held += width; held >= 8; held -= 8) out.append(char((bits >> (held - 8)) & 0xFF));
    };
    // A new entry; false where the table filled and starts afresh.
    const auto grow = [&] {
        if (++next == 4094) {
            put(kClear);
            next = 258;
            width = 9;
            return false;
        }
        if (next > (1 << width) - 1 && width < 12) ++width;
        return true;
    };
    put(kClear);
    lzw::Strings(data, put, [&] {
        const int entry = next;
        return grow() ? entry : -1;
    });
    if (!data.isEmpty()) grow();  // the decoder's entry after the last code
    put(kEnd);
    if (held > 0) out.append(char((bits << (8 - held)) & 0xFF));
    return out;
}

// Bytes in runs as PackBits and the old ICNS icons code them: repeats of
// three or more as a run (of at most `longestRun`, its count byte
// `runCount(run)`), the rest literally after a count byte of their number
// less one, 128 bytes a packet at most.
QByteArray ByteRuns(const QByteArray& bytes, qsizetype longestRun, const std::function<char(qsizetype)>& runCount) {
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype run = 1;
        while (i + run < bytes.size() && run < longestRun && bytes[i + run] == bytes[i]) ++run;
        if (run >= 3) {
            out.append(runCount(run)).append(bytes[i]);
            i += run;
            continue;
        }
        qsizetype literal = 0;
        while (i + literal < bytes.size() && literal < 128) {
            const qsizetype at = i + literal;
            if (at + 2 < bytes.size() && bytes[at] == bytes[at + 1] && bytes[at] == bytes[at + 2]) break;
            ++literal;
        }
        out.append(char(literal - 1)).append(bytes.mid(i, literal));
        i += literal;
    }
    return out;
}

// PackBits runs of one row: a run's count byte 1 - its length.
QByteArray PackBitsRow(const QByteArray& row) {
    return ByteRuns(row, 128, [](qsizetype run) { return char(1 - run); });
}

enum Compression { kNone = 1, kLzw = 5, kDeflate = 8, kOldDeflate = 32946, kPackBits = 32773 };

// One TIFF directory's fields, its pieces (strips or tiles, each coded) and
// their places: written in either byte order, the pieces first, then the
// values that do not fit their fields, then the directory. A piece may be
// placed by `shared`: the index of an earlier piece whose bytes it names.
struct TiffField {
    int tag;
    int type;  // 3 SHORT, 4 LONG, 5 RATIONAL
    QList<quint32> values;
};

class TiffFile {
public:
    explicit TiffFile(bool bigEndian = false) : big_(bigEndian) {}
    void add(int tag, int type, QList<quint32> values) { fields_.append({tag, type, std::move(values)}); }
    void addShort(int tag, quint32 v) { add(tag, 3, {v}); }
    void addLong(int tag, quint32 v) { add(tag, 4, {v}); }
    // The pieces' offsets and byte counts fields; `places` and `counts` as
    // given, relative to the start of the data block `data`.
    QByteArray write(const QByteArray& data, int offsetsTag, const QList<quint32>& places,
                     const QList<quint32>& counts) const {
        QByteArray file = QByteArray(big_ ? "MM" : "II") + u16(42) + u32(0);
        const quint32 dataAt = quint32(file.size());
        file += data;
        if (file.size() % 2 != 0) file.append('\0');
        QList<TiffField> fields = fields_;
        QList<quint32> offsets;
        for (const quint32 p : places) offsets.append(dataAt + p);
        fields.append({offsetsTag, 4, offsets});
        fields.append({offsetsTag == 273 ? 279 : 325, 4, counts});
        std::sort(fields.begin(), fields.end(), [](const TiffField& a, const TiffField& b) { return a.tag < b.tag; });
        // Values longer than four bytes go before the directory.
        QList<quint32> valueAt(fields.size(), 0);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QByteArray values = valueBytes(fields[i]);
            if (values.size() <= 4) continue;
            valueAt[i] = quint32(file.size());
            file += values;
            if (file.size() % 2 != 0) file.append('\0');
        }
        const quint32 directoryAt = quint32(file.size());
        file += u16(int(fields.size()));
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const TiffField& f = fields[i];
            file += u16(f.tag) + u16(f.type) + u32(quint32(f.type == 5 ? f.values.size() / 2 : f.values.size()));
            const QByteArray values = valueBytes(f);
            file += values.size() <= 4 ? values + QByteArray(4 - values.size(), '\0') : u32(valueAt[i]);
        }
        file += u32(0);
        const QByteArray at = u32(directoryAt);
        file.replace(4, 4, at);
        return file;
    }
    QByteArray u16(int v) const { return big_ ? Be16(v) : Le16(v); }
    QByteArray u32(quint32 v) const { return big_ ? Be32(v) : Le32(v); }

private:
    QByteArray valueBytes(const TiffField& f) const {
        QByteArray b;
        for (const quint32 v : f.values) b += f.type == 3 ? u16(int(v)) : u32(v);
        return b;
    }
    bool big_;
    QList<TiffField> fields_;
};

// A TIFF of the drawing in a common form.
struct TiffForm {
    int width = 40, height = 30;
    int samples = 3;      // 1 grey or palette, 2 grey and alpha, 3 RGB, 4 RGBA
    int bits = 8;         // 1, 8 or 16
    int photometric = 2;  // 0 white is zero, 1 black is zero, 2 RGB, 3 palette, 8 CIELab
    int compression = kNone;
    bool predictor = false;
    bool planar = false;
    int rowsPerStrip = 8;  // strips, when tileSide is 0
    int tileSide = 0;
    bool bigEndian = false;
    bool unassociatedAlpha = true;
};

// Sample k of the pixel (x, y) in the form's width.
quint32 TiffSample(const TiffForm& f, int x, int y, int k) {
    if (f.bits == 1) return Ink(x, y, f.width, f.height) == (f.photometric == 0) ? 1 : 0;
    if (f.photometric == 3) return quint32(PaletteIndex(x, y, 16));
    const bool alpha = (f.samples == 2 && k == 1) || (f.samples == 4 && k == 3);
    if (alpha) return quint32(y * (f.bits == 16 ? 65535 : 255) / std::max(f.height - 1, 1));
    if (f.samples <= 2) return quint32(f.bits == 16 ? Grey16(x, y) : Grey8(x, y));
    const QRgb c = DrawnColour(x, y, f.width, f.height);
    const int v = k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c);
    return quint32(f.bits == 16 ? (v << 8 | (x * 3 + y + k) % 256) : v);
}

// The rows `top` to `top + rows` of columns `left` to `left + columns`
// of the planes `plane` (-1: all samples, interleaved), the horizontal
// predictor applied where the form asks, in the file's byte order.
QByteArray TiffPieceBytes(const TiffForm& f, int left, int columns, int top, int rows, int plane) {
    const int samples = plane < 0 ? f.samples : 1;
    QByteArray out;
    for (int y = top; y < top + rows; ++y) {
        QList<quint32> values;
        for (int x = left; x < left + columns; ++x)
            for (int k = 0; k < samples; ++k) {
                const bool inside = x < f.width && y < f.height;
                values.append(inside ? TiffSample(f, x, y, plane < 0 ? k : plane) : 0);
            }
        if (f.predictor) {
            const quint32 mask = f.bits == 16 ? 0xFFFF : 0xFF;
            for (qsizetype i = values.size() - 1; i >= samples; --i)
                values[i] = (values[i] - values[i - samples]) & mask;
        }
        if (f.bits == 1) {
            QByteArray row((columns + 7) / 8, '\0');
            for (int x = 0; x < columns; ++x)
                if (values[x] != 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            out += row;
        } else {
            for (const quint32 v : values)
                out += f.bits == 16 ? (f.bigEndian ? Be16(int(v)) : Le16(int(v))) : QByteArray(1, char(v));
        }
    }
    return out;
}

QByteArray TiffCoded(const TiffForm& f, const QByteArray& raw, int rowBytes) {
    switch (f.compression) {
    case kLzw: return TiffLzw(raw);
    case kDeflate:
    case kOldDeflate: return Zlib(raw);
    case kPackBits: {
        QByteArray out;
        for (qsizetype at = 0; at < raw.size(); at += rowBytes) out += PackBitsRow(raw.mid(at, rowBytes));
        return out;
    }
    default: return raw;
    }
}

// The fields every form names.
void TiffFormFields(TiffFile& t, const TiffForm& f) {
    t.addLong(256, quint32(f.width));
    t.addLong(257, quint32(f.height));
    QList<quint32> bits(f.samples, quint32(f.bits));
    t.add(258, 3, bits);
    t.addShort(259, quint32(f.compression));
    t.addShort(262, quint32(f.photometric));
    t.addShort(277, quint32(f.samples));
    t.add(282, 5, {72, 1});
    t.add(283, 5, {72, 1});
    t.addShort(284, f.planar ? 2 : 1);
    t.addShort(296, 2);
    if (f.predictor) t.addShort(317, 2);
    if (f.photometric == 3) {
        QList<quint32> map;
        const int entries = 1 << f.bits;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < entries; ++i) {
                const QRgb c = PaletteColour(i % 16);
                const int v = k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c);
                map.append(quint32(v * 257));
            }
        t.add(320, 3, map);
    }
    if (f.samples == 2 || f.samples == 4) t.addShort(338, f.unassociatedAlpha ? 2 : 1);
}

QByteArray Tiff(const TiffForm& f) {
    TiffFile t(f.bigEndian);
    TiffFormFields(t, f);
    const int planes = f.planar ? f.samples : 1;
    const int pixelSamples = f.planar ? 1 : f.samples;
    QByteArray data;
    QList<quint32> places, counts;
    const auto place = [&](const QByteArray& raw, int columns) {
        const int rowBytes = f.bits == 1 ? (columns + 7) / 8 : columns * pixelSamples * f.bits / 8;
        const QByteArray coded = TiffCoded(f, raw, rowBytes);
        places.append(quint32(data.size()));
        counts.append(quint32(coded.size()));
        data += coded;
        if (data.size() % 2 != 0) data.append('\0');  // writers keep pieces on word boundaries
    };
    if (f.tileSide > 0) {
        t.addLong(322, quint32(f.tileSide));
        t.addLong(323, quint32(f.tileSide));
        for (int plane = 0; plane < planes; ++plane)
            for (int top = 0; top < f.height; top += f.tileSide)
                for (int left = 0; left < f.width; left += f.tileSide)
                    place(TiffPieceBytes(f, left, f.tileSide, top, f.tileSide, f.planar ? plane : -1), f.tileSide);
        return t.write(data, 324, places, counts);
    }
    t.addLong(278, quint32(f.rowsPerStrip));
    for (int plane = 0; plane < planes; ++plane)
        for (int top = 0; top < f.height; top += f.rowsPerStrip)
            place(TiffPieceBytes(f, 0, f.width, top, std::min(f.rowsPerStrip, f.height - top), f.planar ? plane : -1),
                  f.width);
    return t.write(data, 273, places, counts);
}

// An 8-bit grey TIFF of one level whose strips are the given places and
// counts inside `data` (shared or overlapping bytes).
QByteArray TiffOfPlacedStrips(int width, int height, int rowsPerStrip, int compression, const QByteArray& data,
                              const QList<quint32>& places, const QList<quint32>& counts) {
    TiffForm f;
    f.width = width;
    f.height = height;
    f.samples = 1;
    f.photometric = 1;
    f.compression = compression;
    TiffFile t;
    TiffFormFields(t, f);
    t.addLong(278, quint32(rowsPerStrip));
    return t.write(data, 273, places, counts);
}

// A Deflate TIFF of mid grey (0x80 in every sample; of palette index 0x80)
// whose strips each hold `codedRows` rows of data where the strip has
// `rowsPerStrip` (or fewer, the last), or whose tiles of `tileSide` each
// hold twice their rows: the data past the piece is there, as some writers
// code it. Planes apart where asked, each plane's strips after the last's.
QByteArray TiffDeflatePastRows(int width, int height, int samples, int bits, int rowsPerStrip, int codedRows,
                               int photometric = -1, bool planar = false, int tileSide = 0) {
    TiffForm f;
    f.width = width;
    f.height = height;
    f.samples = samples;
    f.bits = bits;
    f.photometric = photometric >= 0 ? photometric : samples >= 3 ? 2 : 1;
    f.compression = kDeflate;
    f.planar = planar;
    TiffFile t;
    TiffFormFields(t, f);
    const int pieceSamples = planar ? 1 : samples;
    QByteArray data;
    QList<quint32> places, counts;
    const auto place = [&](qsizetype bytes) {
        const QByteArray coded = Zlib(QByteArray(bytes, char(0x80)));
        places.append(quint32(data.size()));
        counts.append(quint32(coded.size()));
        data += coded;
        if (data.size() % 2 != 0) data.append('\0');
    };
    if (tileSide > 0) {
        t.addLong(322, quint32(tileSide));
        t.addLong(323, quint32(tileSide));
        for (int top = 0; top < height; top += tileSide)
            for (int left = 0; left < width; left += tileSide)
                place(qsizetype(2) * tileSide * tileSide * pieceSamples * bits / 8);
        return t.write(data, 324, places, counts);
    }
    t.addLong(278, quint32(rowsPerStrip));
    const int rowBytes = width * pieceSamples * bits / 8;
    for (int plane = 0; plane < (planar ? samples : 1); ++plane)
        for (int top = 0; top < height; top += rowsPerStrip)
            place(qsizetype(std::max(codedRows, std::min(rowsPerStrip, height - top))) * rowBytes);
    return t.write(data, 273, places, counts);
}

// An 8-bit CIELab TIFF of one colour: L in 0-255 for 0-100, a and b signed.
QByteArray TiffCieLab(int width, int height, int lightness, int a, int b) {
    TiffForm f;
    f.width = width;
    f.height = height;
    f.photometric = 8;
    f.rowsPerStrip = height;
    TiffFile t;
    TiffFormFields(t, f);
    t.addLong(278, quint32(height));
    QByteArray data;
    for (int i = 0; i < width * height; ++i)
        data.append(char(lightness * 255 / 100)).append(char(qint8(a))).append(char(qint8(b)));
    return t.write(data, 273, {0}, {quint32(data.size())});
}

// ---- BMP ---------------------------------------------------------------

// A BMP of the drawing: `bits` 1, 4 or 8 (a palette of `colours` entries,
// four bytes each, or three under the OS/2 1.x header of 12 bytes), 24 or
// 32; `headerSize` 12, 40, 108 or 124; stored from the bottom unless
// `topDown`; run-length coded (8 or 4 bits) where asked.
QByteArray Bmp(int width, int height, int bits, int headerSize, int colours = 0, bool topDown = false,
               bool runs = false) {
    const bool os2 = headerSize == 12;
    const int entryBytes = os2 ? 3 : 4;
    if (bits <= 8 && colours == 0) colours = 1 << bits;
    const auto index = [&](int x, int y) {
        if (bits == 1) return Ink(x, y, width, height) ? 1 : 0;
        return PaletteIndex(x, y, std::min(colours, 16));
    };
    QByteArray pixels;
    const int rowBytes = (width * bits + 31) / 32 * 4;
    for (int r = 0; r < height; ++r) {
        const int y = topDown ? r : height - 1 - r;
        QByteArray row;
        if (runs) {
            // Runs of equal indices, up to 255 pixels a run, an end of line after each row.
            for (int x = 0; x < width;) {
                int run = 1;
                while (x + run < width && run < 255 && index(x + run, y) == index(x, y)) ++run;
                const int v = index(x, y);
                row.append(char(run)).append(char(bits == 4 ? (v << 4 | v) : v));
                x += run;
            }
            row.append(char(0)).append(char(r == height - 1 ? 1 : 0));
            pixels += row;
            continue;
        }
        quint32 held = 0;
        int heldBits = 0;
        for (int x = 0; x < width; ++x) {
            if (bits >= 24) {
                const QRgb c = DrawnColour(x, y, width, height);
                row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
                if (bits == 32) row.append(char(255));
                continue;
            }
            held = held << bits | quint32(index(x, y));
            heldBits += bits;
            if (heldBits == 8) {
                row.append(char(held));
                held = 0;
                heldBits = 0;
            }
        }
        if (heldBits > 0) row.append(char(held << (8 - heldBits)));
        row.append(QByteArray(rowBytes - row.size(), '\0'));
        pixels += row;
    }
    QByteArray palette;
    for (int i = 0; i < (bits <= 8 ? colours : 0); ++i) {
        const QRgb c = bits == 1 ? (i == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) : PaletteColour(i % 16);
        palette.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        if (entryBytes == 4) palette.append('\0');
    }
    QByteArray info;
    const int compression = runs ? (bits == 8 ? 1 : 2) : (bits == 32 && headerSize >= 108 ? 3 : 0);
    if (os2) {
        info = Le32(12) + Le16(width) + Le16(height) + Le16(1) + Le16(bits);
    } else {
        info = Le32(quint32(headerSize)) + Le32(quint32(width)) + Le32(quint32(topDown ? -height : height)) + Le16(1) +
               Le16(bits) + Le32(quint32(compression)) + Le32(quint32(pixels.size())) + Le32(2835) + Le32(2835) +
               Le32(quint32(bits <= 8 ? colours : 0)) + Le32(0);
        if (headerSize >= 108) {
            info += Le32(0x00FF0000) + Le32(0x0000FF00) + Le32(0x000000FF) + Le32(0xFF000000);
            info += QByteArray("BGRs", 4);   // the sRGB colour space, as written little-endian
            info += QByteArray(36 + 12, '\0');  // end points and gamma, unused for sRGB
            if (headerSize == 124) info += Le32(4) + Le32(0) + Le32(0) + Le32(0);  // rendering intent: perceptual
        }
    }
    const quint32 offset = quint32(14 + info.size() + palette.size());
    return QByteArray("BM") + Le32(offset + quint32(pixels.size())) + Le32(0) + Le32(offset) + info + palette + pixels;
}

// ---- Icons -------------------------------------------------------------

// The bitmap of an icon entry: a 40-byte header of twice the height, the
// colours (32-bit with alpha, or 8-bit through a palette of 16) and the
// mask (set, transparent, on a corner square).
QByteArray IconBitmap(int side, int bits) {
    QByteArray b = Le32(40) + Le32(quint32(side)) + Le32(quint32(2 * side)) + Le16(1) + Le16(bits) + Le32(0) +
                   Le32(0) + Le32(0) + Le32(0) + Le32(bits == 8 ? 16 : 0) + Le32(0);
    if (bits == 8)
        for (int i = 0; i < 16; ++i) {
            const QRgb c = PaletteColour(i);
            b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
        }
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x) {
            if (bits == 8) {
                b.append(char(PaletteIndex(x, y, 16)));
                continue;
            }
            const QRgb c = DrawnColour(x, y, side, side);
            const bool corner = x < side / 4 && y < side / 4;
            b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(corner ? 0 : 255));
        }
    const int maskRow = (side + 31) / 32 * 4;
    for (int y = side - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < side / 4; ++x)
            if (y < side / 4) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        b += row;
    }
    return b;
}

// An ICO (or a CUR, its hot spot at the centre) of entries of `sides`,
// each a bitmap of `bits` or, where `png` is set, a PNG of the drawing.
QByteArray Icon(const QList<int>& sides, int bits, bool png, bool cursor) {
    QList<QByteArray> images;
    for (const int side : sides) images.append(png ? Png(side, side, 6, 8) : IconBitmap(side, bits));
    QByteArray file = Le16(0) + Le16(cursor ? 2 : 1) + Le16(int(images.size()));
    quint32 at = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int side = sides[i];
        file.append(char(side >= 256 ? 0 : side)).append(char(side >= 256 ? 0 : side));
        file.append(char(!png && bits == 8 ? 16 : 0)).append('\0');
        file += cursor ? Le16(side / 2) + Le16(side / 2) : Le16(1) + Le16(png ? 32 : bits);
        file += Le32(quint32(images[i].size())) + Le32(at);
        at += quint32(images[i].size());
    }
    for (const QByteArray& image : images) file += image;
    return file;
}

// A channel of the 16 x 16 RGB icon of an ICNS file as its old form codes
// it: a run's count byte 0x80 + its length less three.
QByteArray IcnsRuns(const QByteArray& channel) {
    return ByteRuns(channel, 130, [](qsizetype run) { return char(0x80 + run - 3); });
}

QByteArray IcnsElement(const char* type, const QByteArray& data) {
    return QByteArray(type, 4) + Be32(quint32(8 + data.size())) + data;
}

QByteArray Icns(bool old) {
    QByteArray body;
    if (old) {
        QByteArray rgb, mask;
        for (int k = 0; k < 3; ++k) {
            QByteArray channel;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const QRgb c = DrawnColour(x, y, 16, 16);
                    channel.append(char(k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c)));
                }
            rgb += IcnsRuns(channel);
        }
        for (int i = 0; i < 256; ++i) mask.append(char(255));
        body = IcnsElement("is32", rgb) + IcnsElement("s8mk", mask);
    } else {
        body = IcnsElement("icp4", Png(16, 16, 6, 8)) + IcnsElement("icp5", Png(32, 32, 6, 8));
    }
    return QByteArray("icns") + Be32(quint32(8 + body.size())) + body;
}

// ---- Text formats ------------------------------------------------------

// A WBMP (type 0): its sides as multi-byte numbers, rows of bits, white 1.
QByteArray MultiByte(int v) {
    QByteArray out(1, char(v & 0x7F));
    for (v >>= 7; v > 0; v >>= 7) out.prepend(char(0x80 | (v & 0x7F)));
    return out;
}

QByteArray Wbmp(int width, int height) {
    QByteArray file = QByteArray(2, '\0') + MultiByte(width) + MultiByte(height);
    for (int y = 0; y < height; ++y) {
        QByteArray row((width + 7) / 8, '\0');
        for (int x = 0; x < width; ++x)
            if (!Ink(x, y, width, height)) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        file += row;
    }
    return file;
}

// An XBM: `before` the defines (a comment, a blank line), the bits as
// `unsignedChar` "static unsigned char" or "static char" hex bytes, least
// significant bit first, twelve a line.
QByteArray Xbm(int width, int height, const QByteArray& before, bool unsignedChar, bool hotSpot = false) {
    QByteArray file = before + "#define pq_width " + QByteArray::number(width) + "\n#define pq_height " +
                      QByteArray::number(height) + "\n";
    if (hotSpot) file += "#define pq_x_hot 3\n#define pq_y_hot 4\n";
    file += unsignedChar ? "static unsigned char pq_bits[] = {\n" : "static char pq_bits[] = {\n";
    int n = 0;
    const int rowBytes = (width + 7) / 8;
    const int total = rowBytes * height;
    for (int y = 0; y < height; ++y)
        for (int b = 0; b < rowBytes; ++b) {
            int v = 0;
            for (int k = 0; k < 8; ++k)
                if (b * 8 + k < width && Ink(b * 8 + k, y, width, height)) v |= 1 << k;
            file += (n % 12 == 0 ? "   " : " ") + QByteArray("0x") + QByteArray::number(v, 16).rightJustified(2, '0');
            ++n;
            if (n < total) file += ",";
            if (n % 12 == 0 || n == total) file += "\n";
        }
    return file + "};\n";
}

// An XPM 3 file of `colours` palette colours (the first "None" where asked),
// `charsPerPixel` characters a pixel, colours as #RRGGBB or by name.
QByteArray Xpm(int width, int height, int colours, int charsPerPixel, bool none, bool names) {
    static const char* kNames[] = {"black", "white", "red", "green", "blue", "yellow", "cyan", "magenta"};
    const auto code = [&](int i) {
        QByteArray c;
        for (int k = 0; k < charsPerPixel; ++k) {
            c.append(char(k == 0 ? 'a' + i % 26 : '.' + (i / 26) % 10));
        }
        return c;
    };
    QByteArray file = "/* XPM */\nstatic char *pq[] = {\n/* columns rows colors chars-per-pixel */\n\"" +
                      QByteArray::number(width) + " " + QByteArray::number(height) + " " + QByteArray::number(colours) +
                      " " + QByteArray::number(charsPerPixel) + " \",\n";
    for (int i = 0; i < colours; ++i) {
        QByteArray value;
        if (none && i == 0) {
            value = "None";
        } else if (names) {
            value = kNames[i % 8];
        } else {
            const QRgb c = PaletteColour(i);
            value = "#" + QByteArray::number(qRgb(qRed(c), qGreen(c), qBlue(c)) & 0xFFFFFF, 16).rightJustified(6, '0')
                              .toUpper();
        }
        file += "\"" + code(i) + " c " + value + "\",\n";
    }
    file += "/* pixels */\n";
    for (int y = 0; y < height; ++y) {
        file += "\"";
        for (int x = 0; x < width; ++x) file += code(PaletteIndex(x, y, colours));
        file += y + 1 < height ? "\",\n" : "\"\n";
    }
    return file + "};\n";
}

// A PNM of `kind` ('1' to '6') with `maxValue` (two bytes a sample past
// 255), its header lines ended by `eol`, a comment line after the magic
// number where `comment` is given, ended by `commentEol` (none: `eol`).
QByteArray Pnm(char kind, int width, int height, int maxValue, const QByteArray& eol = "\n",
               const QByteArray& comment = {}, const QByteArray& commentEol = {}) {
    const bool colour = kind == '3' || kind == '6';
    const bool bilevel = kind == '1' || kind == '4';
    const auto sample = [&](int x, int y, int k) -> int {
        if (bilevel) return Ink(x, y, width, height) ? 1 : 0;
        const auto scaled = [maxValue](qint64 v, qint64 top) { return int(v * maxValue / top); };
        if (!colour) return maxValue > 255 ? scaled(Grey16(x, y), 65535) : scaled(Grey8(x, y), 255);
        const QRgb c = DrawnColour(x, y, width, height);
        const int v = k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c);
        return maxValue > 255 ? scaled(v << 8 | (x + k) % 256, 65535) : scaled(v, 255);
    };
    pnm::Layout layout;
    layout.eol = eol;
    layout.comment = comment;
    layout.commentEol = commentEol;
    layout.plainRowEnds = true;
    // Plain samples as the common PNM tools write them: lines of at most 70
    // characters, a bitmap's digits run together.
    auto onLine = std::make_shared<int>(0);
    layout.plainSample = [onLine, eol, bilevel](QByteArray& out, int v, int x, int k) {
        if (x == 0 && k == 0) *onLine = 0;
        const QByteArray digits = QByteArray::number(v);
        if (bilevel) {
            out += digits;
            if (++*onLine == 70) {
                out += eol;
                *onLine = 0;
            }
            return;
        }
        if (*onLine + digits.size() + 1 > 70) {
            out += eol;
            *onLine = 0;
        }
        out += (*onLine > 0 ? " " : "") + digits;
        *onLine += int(digits.size()) + 1;
    };
    return pnm::File(kind, width, height, maxValue, sample, layout);
}

// A TGA of grey and alpha, 16 bits a pixel of which 8 alpha (type 3, or
// 11 run-length coded), rows from the bottom, as scripting modules write
// a grey picture with alpha.
QByteArray GreyAlphaTga(int width, int height, bool runs) {
    QByteArray file;
    file.append('\0').append('\0').append(char(runs ? 11 : 3));
    file += Le16(0) + Le16(0) + QByteArray(1, '\0') + Le16(0) + Le16(0) + Le16(width) + Le16(height);
    file.append(char(16)).append(char(8));
    for (int r = height - 1; r >= 0; --r) {
        QByteArray row;
        for (int x = 0; x < width; ++x)
            row.append(char(Grey8(x / 4 * 4, r))).append(char(r * 255 / std::max(height - 1, 1)));
        file += runs ? tga::Packets(row, 2) : row;
    }
    return file;
}

// A JPEG of the drawing with EXIF data after its first marker telling an
// orientation.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation) {
    QByteArray tiff = QByteArray("MM") + Be16(42) + Be32(8) + Be16(1) + Be16(274) + Be16(3) + Be32(1) +
                      Be16(orientation) + Be16(0) + Be32(0);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + Be16(int(exif.size() + 2)) + exif;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

}  // namespace

QList<WrittenFile> CommonWriterFiles() {
    QList<WrittenFile> files;
    const auto add = [&](const QString& name, const QByteArray& bytes) { files.append({name, bytes}); };

    // WBMP of the sides common converters were asked for, one of a width
    // that is no multiple of 8.
    for (const auto& [w, h] : {std::pair{64, 48}, {256, 64}, {48, 36}, {40, 30}, {45, 20}})
        add(QStringLiteral("wbmp-%1x%2.wbmp").arg(w).arg(h), Wbmp(w, h));

    // XBM: as the X bitmap tools write it, with a leading comment, a blank
    // first line, "static char" bits and a hot spot.
    add(QStringLiteral("xbm-plain.xbm"), Xbm(37, 21, {}, false));
    add(QStringLiteral("xbm-comment-first.xbm"), Xbm(37, 21, "/* Created with an image editor */\n", true));
    add(QStringLiteral("xbm-blank-first.xbm"), Xbm(37, 21, "\n", false));
    add(QStringLiteral("xbm-hot-spot.xbm"), Xbm(16, 16, {}, true, true));

    // XPM: one and two characters a pixel, named colours, a clear colour.
    add(QStringLiteral("xpm-hex-colours.xpm"), Xpm(30, 20, 16, 1, false, false));
    add(QStringLiteral("xpm-two-chars-none.xpm"), Xpm(30, 20, 40, 2, true, false));
    add(QStringLiteral("xpm-colour-names.xpm"), Xpm(24, 16, 8, 1, false, true));

    // PNM: plain and raw of each kind, 16-bit raw and plain, odd widths.
    add(QStringLiteral("pnm-p1-plain.pbm"), Pnm('1', 37, 21, 1));
    add(QStringLiteral("pnm-p4-raw.pbm"), Pnm('4', 37, 21, 1));
    add(QStringLiteral("pnm-p2-plain.pgm"), Pnm('2', 30, 20, 255));
    add(QStringLiteral("pnm-p5-raw.pgm"), Pnm('5', 30, 20, 255));
    add(QStringLiteral("pnm-p5-raw-16bit.pgm"), Pnm('5', 30, 20, 65535));
    add(QStringLiteral("pnm-p2-plain-16bit.pgm"), Pnm('2', 30, 20, 65535));
    add(QStringLiteral("pnm-p5-raw-max1000.pgm"), Pnm('5', 30, 20, 1000));
    add(QStringLiteral("pnm-p3-plain.ppm"), Pnm('3', 30, 20, 255));
    add(QStringLiteral("pnm-p6-raw.ppm"), Pnm('6', 30, 20, 255));
    add(QStringLiteral("pnm-p6-raw-16bit.ppm"), Pnm('6', 30, 20, 65535));
    add(QStringLiteral("pnm-p3-plain-16bit.ppm"), Pnm('3', 30, 20, 65535));
    add(QStringLiteral("pnm-p6-comment.ppm"), Pnm('6', 30, 20, 255, "\n", "CREATOR: an image editor"));
    // The same with CR LF line ends, and with CR CR LF (a CR LF file
    // converted once more), a comment in each header: every header line
    // so ended (the single byte after a raw file's last number then its CR,
    // the rest of the line end its first data), or only the comment's.
    for (const char kind : {'1', '2', '3', '4', '5', '6'}) {
        const char* extension = kind == '1' || kind == '4' ? "pbm" : kind == '2' || kind == '5' ? "pgm" : "ppm";
        const int top = kind == '1' || kind == '4' ? 1 : 255;
        for (const auto& [eol, label] : {std::pair{QByteArray("\r\n"), "crlf"}, {QByteArray("\r\r\n"), "crcrlf"}}) {
            const QString named = QStringLiteral("pnm-p%1-%2").arg(QChar(kind)).arg(QLatin1String(label));
            add(named + QStringLiteral("-comment.") + QLatin1String(extension),
                Pnm(kind, 30, 20, top, eol, "written on another system"));
            add(named + QStringLiteral("-comment-line-only.") + QLatin1String(extension),
                Pnm(kind, 30, 20, top, "\n", "written on another system", eol));
        }
    }

    // BMP: the Windows headers of 40, 108 and 124 bytes, OS/2 1.x's of 12,
    // full and short palettes, run-length coding, top-down rows.
    add(QStringLiteral("bmp-win-1bit.bmp"), Bmp(37, 21, 1, 40));
    add(QStringLiteral("bmp-win-4bit.bmp"), Bmp(37, 21, 4, 40));
    add(QStringLiteral("bmp-win-8bit.bmp"), Bmp(37, 21, 8, 40));
    add(QStringLiteral("bmp-win-8bit-short-palette.bmp"), Bmp(37, 21, 8, 40, 16));
    add(QStringLiteral("bmp-win-4bit-short-palette.bmp"), Bmp(37, 21, 4, 40, 12));
    add(QStringLiteral("bmp-win-24bit.bmp"), Bmp(37, 21, 24, 40));
    add(QStringLiteral("bmp-win-24bit-top-down.bmp"), Bmp(37, 21, 24, 40, 0, true));
    add(QStringLiteral("bmp-win-32bit.bmp"), Bmp(37, 21, 32, 40));
    add(QStringLiteral("bmp-v4-32bit-fields.bmp"), Bmp(37, 21, 32, 108));
    add(QStringLiteral("bmp-v5-24bit.bmp"), Bmp(37, 21, 24, 124));
    add(QStringLiteral("bmp-win-rle8.bmp"), Bmp(37, 21, 8, 40, 0, false, true));
    add(QStringLiteral("bmp-win-rle4.bmp"), Bmp(37, 21, 4, 40, 0, false, true));
    add(QStringLiteral("bmp-os2-1bit.bmp"), Bmp(37, 21, 1, 12));
    add(QStringLiteral("bmp-os2-8bit.bmp"), Bmp(37, 21, 8, 12));
    add(QStringLiteral("bmp-os2-8bit-252-colours-127x64.bmp"), Bmp(127, 64, 8, 12, 252));
    add(QStringLiteral("bmp-os2-4bit-short-palette.bmp"), Bmp(37, 21, 4, 12, 10));
    add(QStringLiteral("bmp-os2-24bit.bmp"), Bmp(37, 21, 24, 12));

    // TGA: true colour (24 and 32 bits, 16 of 5-5-5), grey, colour-mapped,
    // raw and run-length coded, from the bottom and from the top, with the
    // second version's footer; grey with alpha as scripting modules write it.
    const QImage drawing = Drawing(40, 30);
    QImage withAlpha = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < withAlpha.height(); ++y)
        for (int x = 0; x < withAlpha.width(); ++x) {
            const QRgb c = withAlpha.pixel(x, y);
            withAlpha.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), y * 255 / 29));
        }
    QImage grey = drawing;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) grey.setPixel(x, y, qRgb(Grey8(x, y), Grey8(x, y), Grey8(x, y)));
    QImage sixteen(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) sixteen.setPixel(x, y, PaletteColour(PaletteIndex(x, y, 16)));
    const auto tgaFile = [&](const char* name, const QImage& image, tga::Kind kind, bool runs, int bits,
                             bool fromTop, bool footer) {
        tga::Form f;
        f.kind = kind;
        f.runs = runs;
        f.bits = bits;
        f.fromTop = fromTop;
        f.footer = footer;
        add(QLatin1String(name), tga::File(image, f));
    };
    using tga::Kind;
    tgaFile("tga-true-colour-24.tga", drawing, Kind::TrueColour, false, 24, false, true);
    tgaFile("tga-true-colour-24-rle.tga", drawing, Kind::TrueColour, true, 24, false, true);
    tgaFile("tga-true-colour-24-top.tga", drawing, Kind::TrueColour, false, 24, true, false);
    tgaFile("tga-true-colour-32-alpha.tga", withAlpha, Kind::TrueColour, false, 32, false, true);
    tgaFile("tga-true-colour-32-alpha-rle.tga", withAlpha, Kind::TrueColour, true, 32, true, false);
    tgaFile("tga-true-colour-16.tga", drawing, Kind::TrueColour, false, 16, false, true);
    tgaFile("tga-grey.tga", grey, Kind::Grey, false, 8, false, true);
    tgaFile("tga-grey-rle.tga", grey, Kind::Grey, true, 8, false, false);
    tgaFile("tga-colour-mapped.tga", sixteen, Kind::ColourMapped, false, 24, false, true);
    tgaFile("tga-colour-mapped-rle.tga", sixteen, Kind::ColourMapped, true, 24, false, false);
    add(QStringLiteral("tga-grey-alpha-120x80.tga"), GreyAlphaTga(120, 80, false));
    add(QStringLiteral("tga-grey-alpha-120x80-rle.tga"), GreyAlphaTga(120, 80, true));

    // Icons and cursors: 32-bit bitmaps with their masks, a palette
    // bitmap, PNG entries of several sizes; ICNS of PNG icons and of the
    // old run-coded RGB icon with its mask.
    add(QStringLiteral("ico-32bit-16-32.ico"), Icon({16, 32}, 32, false, false));
    add(QStringLiteral("ico-8bit-32.ico"), Icon({32}, 8, false, false));
    add(QStringLiteral("ico-png-16-48-256.ico"), Icon({16, 48, 256}, 32, true, false));
    add(QStringLiteral("cur-32bit-32.cur"), Icon({32}, 32, false, true));
    add(QStringLiteral("cur-png-48.cur"), Icon({48}, 32, true, true));
    add(QStringLiteral("icns-png.icns"), Icns(false));
    add(QStringLiteral("icns-rgb-runs-mask.icns"), Icns(true));

    // GIF: codes as encoders write them, a small table, two frames.
    const gif::Coding strings{8, -1, true};
    add(QStringLiteral("gif-lzw.gif"), gif::File({40, 30}, {{{0, 0}, sixteen}}, 8, gif::Colours::Screen, strings));
    add(QStringLiteral("gif-lzw-4bit-table.gif"),
        gif::File({40, 30}, {{{0, 0}, sixteen}}, 4, gif::Colours::Screen, {4, -1, true}));
    add(QStringLiteral("gif-two-frames-own-tables.gif"),
        gif::File({40, 30}, {{{0, 0}, sixteen}, {{5, 5}, sixteen.copy(0, 0, 20, 10)}}, 8, gif::Colours::Own, strings));

    // PNG: each colour type and common depth, interlaced, and MNG of one frame.
    add(QStringLiteral("png-rgb8.png"), Png(40, 30, 2, 8));
    add(QStringLiteral("png-rgba8.png"), Png(40, 30, 6, 8));
    add(QStringLiteral("png-rgb16.png"), Png(40, 30, 2, 16));
    add(QStringLiteral("png-rgba16.png"), Png(40, 30, 6, 16));
    add(QStringLiteral("png-grey8.png"), Png(40, 30, 0, 8));
    add(QStringLiteral("png-grey16.png"), Png(40, 30, 0, 16));
    add(QStringLiteral("png-grey1.png"), Png(37, 21, 0, 1));
    add(QStringLiteral("png-grey-alpha8.png"), Png(40, 30, 4, 8));
    add(QStringLiteral("png-palette4-trns.png"), Png(40, 30, 3, 4));
    add(QStringLiteral("png-palette8-trns.png"), Png(40, 30, 3, 8));
    add(QStringLiteral("png-rgb8-interlaced.png"), Png(40, 30, 2, 8, true));
    add(QStringLiteral("mng-one-frame.mng"), Mng(40, 30, Png(40, 30, 2, 8), true));
    add(QStringLiteral("mng-one-frame-rgba.mng"), Mng(40, 30, Png(40, 30, 6, 8), false));

    // JPEG and WebP through Qt's writers: baseline, progressive, grey,
    // optimised tables, an EXIF orientation; lossy, lossless, with alpha,
    // animated.
    const QImage photo = Drawing(48, 32);
    add(QStringLiteral("jpeg-baseline-q75.jpg"), Saved(photo, "jpeg", [](QImageWriter& w) { w.setQuality(75); }));
    add(QStringLiteral("jpeg-baseline-q95.jpg"), Saved(photo, "jpeg", [](QImageWriter& w) { w.setQuality(95); }));
    add(QStringLiteral("jpeg-progressive.jpg"), Saved(photo, "jpeg", [](QImageWriter& w) {
            w.setQuality(85);
            w.setProgressiveScanWrite(true);
        }));
    add(QStringLiteral("jpeg-optimised.jpg"), Saved(photo, "jpeg", [](QImageWriter& w) {
            w.setQuality(85);
            w.setOptimizedWrite(true);
        }));
    add(QStringLiteral("jpeg-grey.jpg"), Saved(grey.convertToFormat(QImage::Format_Grayscale8), "jpeg"));
    add(QStringLiteral("jpeg-exif-orientation-6.jpg"), WithExifOrientation(Saved(photo, "jpeg"), 6));
    // The other names the dialog offers for JPEG files.
    add(QStringLiteral("jpeg-baseline-q90.jpeg"), Saved(photo, "jpeg", [](QImageWriter& w) { w.setQuality(90); }));
    add(QStringLiteral("jpeg-baseline-q85.jfif"), Saved(photo, "jpeg", [](QImageWriter& w) { w.setQuality(85); }));
    add(QStringLiteral("webp-lossy.webp"), webp::Coded(photo, 80));
    add(QStringLiteral("webp-lossless.webp"), webp::Coded(photo, 100));
    add(QStringLiteral("webp-lossless-alpha.webp"), webp::Coded(withAlpha, 100));
    add(QStringLiteral("webp-lossy-alpha.webp"), webp::Coded(withAlpha, 80));
    add(QStringLiteral("webp-animated.webp"),
        webp::Animated({48, 32},
                       {{{0, 0}, webp::Bitstream(photo, 100)}, {{8, 8}, webp::Bitstream(Drawing(16, 16), 100)}}));

    // TIFF: strips and tiles of the common codings, predictors, 16-bit,
    // planes apart, both byte orders, grey, palette, bilevel and alpha.
    const auto tiff = [&](const QString& name, TiffForm form, int compression) {
        form.compression = compression;
        add(name, Tiff(form));
    };
    struct Shaped {
        const char* name;
        TiffForm form;
    };
    const Shaped everyCoding[] = {
        {"rgb8", {}},
        {"grey8", {.samples = 1, .photometric = 1}},
        {"rgb16", {.bits = 16}},
        {"rgb8-tiles", {.tileSide = 16}},
        {"rgb8-planar", {.planar = true}},
    };
    const Shaped predicted[] = {
        {"predictor-rgb8", {.predictor = true}},
        {"predictor-rgb16", {.bits = 16, .predictor = true}},
        {"predictor-grey16", {.samples = 1, .bits = 16, .photometric = 1, .predictor = true}},
        {"predictor-grey16-tiles", {.samples = 1, .bits = 16, .photometric = 1, .predictor = true, .tileSide = 16}},
        {"predictor-rgb16-planar", {.bits = 16, .predictor = true, .planar = true}},
    };
    for (const auto& [compression, label] : {std::pair{int(kNone), "none"}, {int(kLzw), "lzw"},
                                             {int(kDeflate), "deflate"}, {int(kPackBits), "packbits"}}) {
        for (const Shaped& s : everyCoding)
            tiff(QStringLiteral("tiff-%1-%2.tif").arg(QLatin1String(label), QLatin1String(s.name)), s.form, compression);
        if (compression == kLzw || compression == kDeflate)
            for (const Shaped& s : predicted)
                tiff(QStringLiteral("tiff-%1-%2.tif").arg(QLatin1String(label), QLatin1String(s.name)), s.form,
                     compression);
    }
    const std::pair<Shaped, int> others[] = {
        {{"tiff-old-deflate-rgb8.tif", {}}, kOldDeflate},
        {{"tiff-one-strip-rgb8.tif", {.rowsPerStrip = 30}}, kNone},
        {{"tiff-lzw-rgb8-big-endian.tif", {.bigEndian = true}}, kLzw},
        {{"tiff-none-rgb16-big-endian.tif", {.bits = 16, .bigEndian = true}}, kNone},
        {{"tiff-none-grey16.tif", {.samples = 1, .bits = 16, .photometric = 1}}, kNone},
        {{"tiff-none-grey8-white-is-zero.tif", {.samples = 1, .photometric = 0}}, kNone},
        {{"tiff-lzw-palette8.tif", {.samples = 1, .photometric = 3}}, kLzw},
        {{"tiff-packbits-bilevel.tif", {.samples = 1, .bits = 1, .photometric = 0}}, kPackBits},
        {{"tiff-none-bilevel-black-is-zero.tif", {.samples = 1, .bits = 1, .photometric = 1}}, kNone},
        {{"tiff-lzw-rgba8.tif", {.samples = 4}}, kLzw},
        {{"tiff-lzw-rgba8-associated.tif", {.samples = 4, .unassociatedAlpha = false}}, kLzw},
        {{"tiff-deflate-rgba16.tif", {.samples = 4, .bits = 16}}, kDeflate},
        {{"tiff-none-grey-alpha8.tif", {.samples = 2, .photometric = 1}}, kNone},
        // Another name the dialog offers.
        {{"tiff-lzw-predictor-rgb8-16-rows.tiff", {.predictor = true, .rowsPerStrip = 16}}, kLzw},
    };
    for (const auto& [shaped, compression] : others) tiff(QLatin1String(shaped.name), shaped.form, compression);

    // Strips that share their bytes: 16 strips of a white 160 x 160
    // picture naming one blank strip's bytes, uncoded and Deflate coded;
    // the strips of a white 30 x 30 picture overlapping by half.
    {
        const QByteArray blank(1600, char(0xFF));
        const QList<quint32> atZero(16, 0);
        add(QStringLiteral("tiff-shared-blank-strip.tif"),
            TiffOfPlacedStrips(160, 160, 10, kNone, blank, atZero, QList<quint32>(16, 1600)));
        const QByteArray coded = Zlib(blank);
        add(QStringLiteral("tiff-shared-blank-strip-deflate.tif"),
            TiffOfPlacedStrips(160, 160, 10, kDeflate, coded, atZero, QList<quint32>(16, quint32(coded.size()))));
        QList<quint32> halfway;
        for (int k = 0; k < 15; ++k) halfway.append(quint32(30 * k));
        add(QStringLiteral("tiff-strips-overlapping-by-half.tif"),
            TiffOfPlacedStrips(30, 30, 2, kNone, QByteArray(15 * 30 + 30, char(0xFF)), halfway,
                               QList<quint32>(15, 60)));
    }

    // Deflate strips holding more than their rows: one row a strip coded
    // with two rows' data, and a short last strip coded whole, in 8- and
    // 16-bit grey and colour.
    for (const auto& [samples, bits, label] :
         {std::tuple{1, 8, "grey8"}, {1, 16, "grey16"}, {3, 8, "rgb8"}, {3, 16, "rgb16"}}) {
        add(QStringLiteral("tiff-deflate-strips-past-rows-%1.tif").arg(QLatin1String(label)),
            TiffDeflatePastRows(100, 12, samples, bits, 1, 2));
        add(QStringLiteral("tiff-deflate-short-last-strip-coded-whole-%1.tif").arg(QLatin1String(label)),
            TiffDeflatePastRows(100, 13, samples, bits, 4, 4));
    }

    add(QStringLiteral("tiff-deflate-strips-past-rows-palette8.tif"), TiffDeflatePastRows(100, 12, 1, 8, 1, 2, 3));
    add(QStringLiteral("tiff-deflate-strips-past-rows-rgb8-planar.tif"),
        TiffDeflatePastRows(100, 12, 3, 8, 1, 2, -1, true));
    add(QStringLiteral("tiff-deflate-strips-past-rows-rgb16-planar.tif"),
        TiffDeflatePastRows(100, 12, 3, 16, 1, 2, -1, true));
    add(QStringLiteral("tiff-deflate-tiles-past-rows-rgb8.tif"),
        TiffDeflatePastRows(32, 32, 3, 8, 0, 0, -1, false, 16));
    add(QStringLiteral("tiff-deflate-tiles-past-rows-grey8.tif"),
        TiffDeflatePastRows(32, 32, 1, 8, 0, 0, -1, false, 16));

    // CIELab: white (L 100) and a red (L 50, a 100).
    add(QStringLiteral("tiff-cielab-white.tif"), TiffCieLab(16, 16, 100, 0, 0));
    add(QStringLiteral("tiff-cielab-red.tif"), TiffCieLab(16, 16, 50, 100, 0));
    return files;
}

}  // namespace pq::forms
