// TIFF strip codings libtiff decodes but has no encoder for, written by our
// own code for the tests' fixtures and the image loader's fuzzing seeds:
// ThunderScan 4-bit, NeXT 2-bit, CCITT RLE (Modified Huffman rows, each
// byte-aligned), and whole old-style JPEG TIFFs around a JPEG stream.
// Pixels come one a byte, row by row. The coded strips are written with
// TIFFWriteRawStrip under their compression (32809, 32766, 2).
#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace pq::tiffcoding {

// ThunderScan rows of 4-bit levels (0-15). Each byte's top two bits name
// its code: 00 repeats the last level (the count in the low 6 bits), 01
// holds three 2-bit steps (0, +1, skip, -1), 10 two 3-bit steps (0 to 3,
// skip, -3 to -1), 11 a level as it is. Every row starts from level 0.
// libtiff writes nothing of a repeat that reaches a row's end, so a row's
// last pixel is never in one unless `runsEndRows`.
inline QByteArray ThunderScanRows(const QByteArray& levels, int width, int height, bool runsEndRows = false) {
    QByteArray out;
    for (int y = 0; y < height; ++y) {
        const char* row = levels.constData() + qsizetype(y) * width;
        const auto at = [&](int x) { return int(row[x]) & 0xF; };
        int last = 0, x = 0;
        while (x < width) {
            const int end = runsEndRows ? width : width - 1;
            int run = 0;
            while (x + run < end && run < 63 && at(x + run) == last) ++run;
            if (run > 0) {
                out += char(run);
                x += run;
                continue;
            }
            const auto step = [&](int k, int from) { return at(x + k) - from; };
            if (x + 3 <= width && std::abs(step(0, last)) <= 1 && std::abs(step(1, at(x))) <= 1 &&
                std::abs(step(2, at(x + 1))) <= 1) {
                const auto code = [](int d) { return d == -1 ? 3 : d; };
                out += char(0x40 | code(step(0, last)) << 4 | code(step(1, at(x))) << 2 | code(step(2, at(x + 1))));
                last = at(x + 2), x += 3;
            } else if (x + 2 <= width && std::abs(step(0, last)) <= 3 && std::abs(step(1, at(x))) <= 3) {
                const auto code = [](int d) { return d < 0 ? d + 8 : d; };
                out += char(0x80 | code(step(0, last)) << 3 | code(step(1, at(x))));
                last = at(x + 1), x += 2;
            } else {
                last = at(x);
                out += char(0xC0 | last);
                ++x;
            }
        }
    }
    return out;
}

// NeXT rows of 2-bit levels (0-3, 3 white): each row whole as bytes (a
// byte 0, then its packed bytes), as a span of packed bytes over white
// (0x40, the span's first byte and byte count, each 16 bits big-endian,
// then the bytes), or as runs of one level (the level in a byte's top two
// bits, the count, 1 to 63, in its low six), whichever is shortest.
inline QByteArray NeXTRows(const QByteArray& levels, int width, int height) {
    const int rowBytes = (width + 3) / 4;
    QByteArray out;
    for (int y = 0; y < height; ++y) {
        const char* row = levels.constData() + qsizetype(y) * width;
        QByteArray packed(rowBytes, '\xFF');
        for (int x = 0; x < width; ++x) {
            const int shift = 6 - 2 * (x % 4);
            packed[x / 4] = char((packed[x / 4] & ~(3 << shift)) | (row[x] & 3) << shift);
        }
        QByteArray runs;
        for (int x = 0; x < width;) {
            int n = 1;
            while (x + n < width && n < 63 && row[x + n] == row[x]) ++n;
            runs += char((row[x] & 3) << 6 | n);
            x += n;
        }
        qsizetype first = 0, past = rowBytes;
        while (first < rowBytes && packed[first] == '\xFF') ++first;
        while (past > first && packed[past - 1] == '\xFF') --past;
        QByteArray span("\x40", 1);
        for (const qsizetype v : {first, past - first}) span += char(v >> 8), span += char(v & 0xFF);
        span += packed.mid(first, past - first);
        const QByteArray whole = '\0' + packed;
        if (runs.size() <= span.size() && runs.size() <= whole.size()) out += runs;
        else out += span.size() <= whole.size() ? span : whole;
    }
    return out;
}

// CCITT RLE rows of bilevel pixels (non-zero black, photometric
// min-is-white): each row alternating white and black runs from a white
// one, in the T.4 terminating codes, a run over 63 split by runs of none
// of the other colour; each row begins on a byte.
inline QByteArray CcittRleRows(const QByteArray& black, int width, int height) {
    static const std::array<const char*, 64> kWhite = {
        "00110101", "000111",   "0111",     "1000",     "1011",     "1100",     "1110",     "1111",
        "10011",    "10100",    "00111",    "01000",    "001000",   "000011",   "110100",   "110101",
        "101010",   "101011",   "0100111",  "0001100",  "0001000",  "0010111",  "0000011",  "0000100",
        "0101000",  "0101011",  "0010011",  "0100100",  "0011000",  "00000010", "00000011", "00011010",
        "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000",
        "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010",
        "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
        "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011", "00110100"};
    static const std::array<const char*, 64> kBlack = {
        "0000110111",   "010",          "11",           "10",           "011",          "0011",
        "0010",         "00011",        "000101",       "000100",       "0000100",      "0000101",
        "0000111",      "00000100",     "00000111",     "000011000",    "0000010111",   "0000011000",
        "0000001000",   "00001100111",  "00001101000",  "00001101100",  "00000110111",  "00000101000",
        "00000010111",  "00000011000",  "000011001010", "000011001011", "000011001100", "000011001101",
        "000001101000", "000001101001", "000001101010", "000001101011", "000011010010", "000011010011",
        "000011010100", "000011010101", "000011010110", "000011010111", "000001101100", "000001101101",
        "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
        "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111",
        "000000111000", "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
        "000000101100", "000001011010", "000001100110", "000001100111"};
    QByteArray out;
    for (int y = 0; y < height; ++y) {
        const char* row = black.constData() + qsizetype(y) * width;
        QByteArray bits;  // one '0' or '1' a bit
        bool isBlack = false;
        for (int x = 0; x < width;) {
            int run = 0;
            while (x + run < width && (row[x + run] != 0) == isBlack) ++run;
            x += run;
            for (; run > 63; run -= 63) bits += QByteArray(isBlack ? kBlack[63] : kWhite[63]) + (isBlack ? kWhite[0] : kBlack[0]);
            bits += isBlack ? kBlack[size_t(run)] : kWhite[size_t(run)];
            isBlack = !isBlack;
        }
        QByteArray bytes((bits.size() + 7) / 8, '\0');
        for (qsizetype i = 0; i < bits.size(); ++i)
            if (bits[i] == '1') bytes[i / 8] = char(bytes[i / 8] | 0x80 >> (i % 8));
        out += bytes;
    }
    return out;
}

// A little-endian TIFF of old-style JPEG (compression 6) holding the JPEG
// interchange stream `jpeg` (baseline, one grey component or YCbCr),
// pointed at by JPEGInterchangeFormat and its length, its one strip the
// scan data after the stream's start of scan. `sides` are the directory's
// (a taller picture than the stream's holds fewer rows than it declares);
// `cut` keeps only that many bytes of the stream in the file.
inline QByteArray OldJpegTiff(const QByteArray& jpeg, QSize sides, qsizetype cut = -1) {
    const qsizetype frame = jpeg.indexOf("\xFF\xC0"), scan = jpeg.indexOf("\xFF\xDA");
    if (frame < 0 || scan < 0) return {};
    const int samples = jpeg[frame + 9] == 1 ? 1 : 3;
    const int sampling = samples == 3 ? jpeg[frame + 11] : 0x11;
    const qsizetype scanData = scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
    const QByteArray stream = cut >= 0 ? jpeg.left(cut) : jpeg;
    const auto le16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    const auto le32 = [&](quint32 v) { return le16(int(v & 0xFFFF)) + le16(int(v >> 16)); };
    // (tag, type, count, value): values of one SHORT, or two, kept in the entry.
    QList<std::array<quint32, 4>> fields = {
        {256, 4, 1, quint32(sides.width())}, {257, 4, 1, quint32(sides.height())}, {258, 3, quint32(samples), 8},
        {259, 3, 1, 6}, {262, 3, 1, samples == 3 ? 6u : 1u}, {273, 4, 1, 0}, {277, 3, 1, quint32(samples)},
        {278, 4, 1, quint32(sides.height())}, {279, 4, 1, 0}, {512, 3, 1, 1}, {513, 4, 1, 0},
        {514, 4, 1, quint32(jpeg.size())}};
    if (samples == 3) fields.append({530, 3, 2, quint32(sampling >> 4) | quint32(sampling & 0xF) << 16});
    const quint32 tail = quint32(8 + 2 + fields.size() * 12 + 4), bitsAt = tail, streamAt = tail + (samples == 3 ? 6 : 0);
    for (auto& field : fields) {
        if (field[0] == 258 && samples == 3) field[3] = bitsAt;
        if (field[0] == 513) field[3] = streamAt;
        if (field[0] == 273) field[3] = streamAt + quint32(scanData);
        if (field[0] == 279) field[3] = quint32(std::max<qsizetype>(0, stream.size() - scanData));
    }
    QByteArray file = QByteArray("II*\0", 4) + le32(8) + le16(int(fields.size()));
    for (const auto& [tag, type, count, value] : fields)
        file += le16(int(tag)) + le16(int(type)) + le32(count) +
                (type == 3 && count <= 2 ? le16(int(value & 0xFFFF)) + le16(int(value >> 16)) : le32(value));
    file += le32(0);
    if (samples == 3) file += le16(8) + le16(8) + le16(8);
    return file + stream;
}

// How an old-style JPEG TIFF lays out its JPEG stream, in the forms older
// writers used: the whole stream as one strip, or one strip for each of
// the stream's restart intervals (the stream's tables and frame then read
// from the stream named by JPEGInterchangeFormat or, without it, from the
// fields of quantisation and Huffman tables and the restart interval).
// `photometric` is the Photometric field (6, YCbCr, as the data is; 2, RGB,
// as some scanner software wrote it); `fieldSampling` is the
// YCbCrSubsampling field's (across << 4 | down), 0 for the stream's own.
struct OldJpegLayout {
    bool stripPerInterval = false;
    bool interchange = true;
    int photometric = 6;
    int fieldSampling = 0;
};

// A little-endian old-style JPEG TIFF of `jpeg` (baseline YCbCr, three
// components, Y sampled `across` x `down` and the others once a block;
// for a strip each interval, in restart intervals of one row of blocks).
inline QByteArray OldJpegTiffLaidOut(const QByteArray& jpeg, QSize sides, const OldJpegLayout& layout) {
    const auto u16 = [&](qsizetype at) { return int(quint8(jpeg[at])) << 8 | int(quint8(jpeg[at + 1])); };
    // The stream's markers up to its scan data.
    qsizetype frame = -1, scanData = -1;
    QList<QByteArray> qTables(4), dcTables(4), acTables(4);
    for (qsizetype at = 2; at + 4 <= jpeg.size() && scanData < 0;) {
        if (quint8(jpeg[at]) != 0xFF) return {};
        const int marker = quint8(jpeg[at + 1]), length = u16(at + 2);
        const qsizetype body = at + 4, end = at + 2 + length;
        if (marker == 0xC0) frame = at;
        if (marker == 0xDA) scanData = end;
        if (marker == 0xDB)
            for (qsizetype t = body; t + 65 <= end; t += 65) qTables[quint8(jpeg[t]) & 3] = jpeg.mid(t + 1, 64);
        if (marker == 0xC4)
            for (qsizetype t = body; t + 17 <= end;) {
                int count = 0;
                for (int k = 0; k < 16; ++k) count += quint8(jpeg[t + 1 + k]);
                (quint8(jpeg[t]) >> 4 != 0 ? acTables : dcTables)[quint8(jpeg[t]) & 3] = jpeg.mid(t + 1, 16 + count);
                t += 17 + count;
            }
        at = end;
    }
    if (frame < 0 || scanData < 0 || jpeg[frame + 9] != 3) return {};
    const int sampling = quint8(jpeg[frame + 11]), down = sampling & 0xF;
    // The scan's restart intervals: between restart markers (a 0xFF of the
    // coded data is followed by 0).
    QList<std::pair<qsizetype, qsizetype>> intervals;
    qsizetype from = scanData, stop = jpeg.lastIndexOf("\xFF\xD9");
    for (qsizetype at = scanData; at + 1 < stop; ++at)
        if (quint8(jpeg[at]) == 0xFF && (quint8(jpeg[at + 1]) & 0xF8) == 0xD0) {
            intervals.append({from, at - from});
            from = at + 2;
            ++at;
        }
    intervals.append({from, stop - from});
    // (tag, type, values): SHORT (3) or LONG (4) values, or, of type 0, LONG
    // places of the `blocks` laid after the directory.
    struct Field {
        int tag, type;
        std::vector<quint32> values;
        QList<QByteArray> blocks;
    };
    const quint32 stripRows = layout.stripPerInterval ? quint32(8 * down) : quint32(sides.height());
    const int fieldSampling = layout.fieldSampling != 0 ? layout.fieldSampling : sampling;
    std::vector<quint32> places, counts;
    if (layout.stripPerInterval)
        for (const auto& [at, length] : intervals) places.push_back(quint32(at)), counts.push_back(quint32(length));
    else
        places = {0}, counts = {quint32(jpeg.size())};
    std::vector<Field> fields = {{256, 4, {quint32(sides.width())}, {}}, {257, 4, {quint32(sides.height())}, {}},
                                 {258, 3, {8, 8, 8}, {}}, {259, 3, {6}, {}}, {262, 3, {quint32(layout.photometric)}, {}},
                                 {273, 4, places, {}}, {277, 3, {3}, {}}, {278, 4, {stripRows}, {}}, {279, 4, counts, {}},
                                 {512, 3, {1}, {}}};
    if (layout.interchange) {
        fields.push_back({513, 4, {0}, {}});
        fields.push_back({514, 4, {quint32(layout.stripPerInterval ? scanData : jpeg.size())}, {}});
    }
    if (layout.stripPerInterval && !layout.interchange) {
        const int across = sampling >> 4;
        const quint32 blocksARow = quint32((sides.width() + 8 * across - 1) / (8 * across));
        fields.push_back({515, 3, {blocksARow}, {}});
        fields.push_back({519, 0, {}, {qTables[0], qTables[1], qTables[1]}});
        fields.push_back({520, 0, {}, {dcTables[0], dcTables[1], dcTables[1]}});
        fields.push_back({521, 0, {}, {acTables[0], acTables[1], acTables[1]}});
    }
    fields.push_back({530, 3, {quint32(fieldSampling >> 4), quint32(fieldSampling & 0xF)}, {}});
    const auto le16 = [](quint32 v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    const auto le32 = [&](quint32 v) { return le16(v & 0xFFFF) + le16(v >> 16); };
    // The header, the stream (at 8: its places are moved by as much), then
    // the directory and the values that do not fit in their entries.
    constexpr quint32 kStreamAt = 8;
    const quint32 directory = kStreamAt + quint32(jpeg.size() + (jpeg.size() & 1));
    const quint32 tailAt = directory + 2 + quint32(fields.size()) * 12 + 4;
    QByteArray entries, tail;
    for (Field& field : fields) {
        if (field.tag == 273 || field.tag == 513)
            for (quint32& v : field.values) v += kStreamAt;
        int type = field.type;
        if (type == 0) {
            type = 4;
            for (const QByteArray& block : field.blocks) {
                field.values.push_back(tailAt + quint32(tail.size()));
                tail += block;
            }
        }
        QByteArray values;
        for (const quint32 v : field.values) values += type == 3 ? le16(v) : le32(v);
        entries += le16(quint32(field.tag)) + le16(quint32(type)) + le32(quint32(field.values.size()));
        if (values.size() <= 4) {
            entries += values + QByteArray(4 - values.size(), '\0');
        } else {
            entries += le32(tailAt + quint32(tail.size()));
            tail += values;
        }
    }
    QByteArray file = QByteArray("II*\0", 4) + le32(directory) + jpeg;
    if (jpeg.size() & 1) file += '\0';
    return file + le16(quint32(fields.size())) + entries + le32(0) + tail;
}

}  // namespace pq::tiffcoding
