// Writes the seed corpora of the code-stream fuzz targets, each seed
// holding one of the end states its codes can reach:
//   make_code_seeds <folder>   (writes corpus_gif_codes, corpus_tga_runs,
//                               corpus_bmp_runs, corpus_pnm_samples and the
//                               large seeds of corpus_icns_runs in it)
// GIF codes (fuzz_gif_codes.cpp's input: the code size less one, the most
// pixels less one in 3 bytes (up to 2^20), the codes): at every code size 1 to 11,
// coded by the tests' encoder (tools/gif_writer.h), a table that fills
// and is cleared a code before, as it fills, or only after as many codes
// again (a deferred clear), or never (the codes end at 12 bits with the
// table full); one index repeated, so that every code after the first is
// the code of the entry not yet made (and such a code every 61 pixels
// of the others, at each width step); each of them also cut inside a code, and one whose picture ends
// inside a code's string. TGA runs and BMP codes (fuzz_tga_runs.cpp's and
// fuzz_bmp_runs.cpp's inputs): runs and raw packets that end a row, cross
// it, run past the picture's end, and data ending inside a packet, for
// each form. PBM, PGM and PPM samples (fuzz_pnm_samples.cpp's input): a
// plain PBM's digits run together, spaced and cut; samples of more than 8
// bits written out and stored, whole, above the largest value, cut inside
// a number, a row or a sample. Beside those small ones, for each target
// but the GIF codes' (whose seeds are large already), large seeds of its
// largest picture in its longest coding, whole, cut at its end, and with
// bytes past it up to the inputs' 64 kB, so that a short run's inputs
// reach that bound: a TGA of 64 x 64 pixels each its own raw packet (and
// one of a colour map of 256 entries, where no index lies past it), BMP
// codes of one pixel a run with deltas that move nowhere, PBM, PGM and PPM
// samples written out past 64 kB or between comments and stored, and an
// it32's channels in literal runs of 128 values (49.5 kB) or raw.
#include "gif_writer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

int failures = 0;

void Write(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile out(folder.filePath(name));
    // Every seed within the targets' 64 kB inputs.
    if (bytes.size() > 65536 || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "could not write the seed %s\n", qPrintable(name));
        ++failures;
    }
}

// Indices of `count` pixels below 2^bits (8 at the most), of a small
// generator's: strings of every length, so that the table fills.
QByteArray Indices(qsizetype count, int bits) {
    QByteArray indices(count, '\0');
    quint32 state = 12345;
    for (qsizetype i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        // Every 61st pixel begins three of one index: the code of its two
        // is the entry the decoder has not made yet, at every width.
        indices[i] = i % 61 == 1 || i % 61 == 2 ? indices[i - 1] : char((state >> 16) & ((1u << std::min(bits, 8)) - 1));
    }
    return indices;
}

QByteArray GifSeed(int codeSize, qint64 most, const QByteArray& codes) {
    const quint32 m = quint32(std::clamp<qint64>(most, 1, 1 << 20) - 1);
    return QByteArray(1, char(codeSize - 1)) + char(m & 0xFF) + char((m >> 8) & 0xFF) + char((m >> 16) & 0xFF) +
           codes.left(65536 - 4);
}

void GifCodes(const QDir& folder) {
    using pq::gif::FullTable;
    for (int codeSize = 1; codeSize <= 11; ++codeSize) {
        const QString size = QString::number(codeSize);
        // Enough pixels for the table to fill twice over, in 64 kB of codes.
        const QByteArray indices = Indices(codeSize <= 4 ? 90000 : 16000, codeSize);
        const QByteArray before = pq::gif::LzwCodes(indices, codeSize, FullTable::ClearBefore);
        const QByteArray full = pq::gif::LzwCodes(indices, codeSize, FullTable::ClearWhenFull);
        const QByteArray deferred = pq::gif::LzwCodes(indices, codeSize, FullTable::Defer);
        // Coded with the table full and no clear after it: the deferred
        // coding's picture ended before its clear.
        const QByteArray never = pq::gif::LzwCodes(indices.left(indices.size() / 2), codeSize, FullTable::Defer);
        const qint64 all = 1 << 20;
        Write(folder, "root-" + size + "-clear-before", GifSeed(codeSize, all, before));
        Write(folder, "root-" + size + "-clear-when-full", GifSeed(codeSize, all, full));
        Write(folder, "root-" + size + "-clear-deferred", GifSeed(codeSize, all, deferred));
        Write(folder, "root-" + size + "-no-clear", GifSeed(codeSize, all, never));
        // Cut inside a code (codes of 3 to 12 bits end on a byte at most
        // one time in eight: a byte and a half short of the end code).
        Write(folder, "root-" + size + "-cut", GifSeed(codeSize, all, full.left(full.size() * 2 / 3)));
        Write(folder, "root-" + size + "-deferred-cut", GifSeed(codeSize, all, deferred.left(deferred.size() - 3)));
        // The picture ends inside a code's string.
        Write(folder, "root-" + size + "-picture-ends", GifSeed(codeSize, indices.size() / 3 + 1, full));
        // One index repeated: each code after the first is the entry not yet
        // made (through the first widths: the 4094 codes to a full table
        // would take 8 million pixels, a slow input).
        const QByteArray same(200000, '\1');
        const QByteArray kwkwk = pq::gif::LzwCodes(same, codeSize, FullTable::Defer);
        Write(folder, "root-" + size + "-same-index", GifSeed(codeSize, all, kwkwk));
    }
}

// TGA: the input's header bytes (kind, bits, width less one, height less
// one, descriptor), then the colour map (4 entries for a colour-mapped
// one) and the packets.
void TgaRuns(const QDir& folder) {
    struct Form {
        const char* name;
        int kind;  // 0 colour-mapped, 1 true colour, 2 grey (as the target picks them)
        int bits;  // the target's choice of bits
        int pixelBytes;
        int mapBytes;
    };
    static constexpr Form kForms[] = {{"mapped", 0, 2, 1, 4 * 3}, {"rgb15", 1, 0, 2, 0}, {"rgb24", 1, 2, 3, 0},
                                      {"rgba32", 1, 3, 4, 0},      {"grey", 2, 0, 1, 0},  {"grey-alpha", 2, 1, 2, 0}};
    const auto value = [](int bytes, int v) { return QByteArray(bytes, char(v)); };
    for (const Form& form : kForms) {
        // Pictures 8 x 4 from the top, and 8 x 4 from the bottom with 8 alpha bits, right to left.
        for (const int descriptor : {0x20, 0x18}) {
            const QByteArray head = QByteArray(1, char(form.kind)) + char(form.bits) + char(7) + char(3) + char(descriptor);
            const QByteArray map(form.mapBytes, char(0x40));
            const QByteArray p = value(form.pixelBytes, 0x21);
            const QString name = QString::fromLatin1(form.name) + (descriptor == 0x20 ? "" : "-turned");
            // A run that ends each row, then the picture's end.
            QByteArray rows;
            for (int y = 0; y < 4; ++y) rows += char(0x80 | 7) + value(form.pixelBytes, 0x10 * y + 1);
            Write(folder, name + "-runs-end-rows", head + map + rows);
            // Runs across rows, a raw packet across rows, and a run past the end.
            QByteArray across = char(0x80 | 11) + p + char(9) + value(form.pixelBytes * 10, 0x33) + char(0x80 | 127) + p;
            Write(folder, name + "-runs-past-the-end", head + map + across);
            // A raw packet past the end.
            Write(folder, name + "-raw-past-the-end", head + map + char(127) + value(form.pixelBytes * 128, 0x44));
            // Data ending inside a run's value, and inside a raw packet.
            Write(folder, name + "-cut-in-a-run", head + map + char(0x80 | 9) + p + char(0x80 | 3) + p.left(form.pixelBytes - 1));
            Write(folder, name + "-cut-in-raw", head + map + char(0x80 | 9) + p + char(20) + value(form.pixelBytes * 7 + form.pixelBytes / 2, 0x55));
            Write(folder, name + "-cut-after-a-header", head + map + char(0x80 | 9) + p + char(3));
        }
        // The largest picture (64 x 64) in its longest coding, each pixel a
        // raw packet of its own, of values that differ from pixel to pixel;
        // then cut inside its last pixel's value.
        const QByteArray head = QByteArray(1, char(form.kind)) + char(form.bits) + char(63) + char(63) + char(0x20);
        QByteArray single;
        for (int i = 0; i < 64 * 64; ++i) {
            single += char(0);
            // A colour-mapped pixel's index within the map's 4 entries.
            for (int b = 0; b < form.pixelBytes; ++b) single += char((i * 37 + b * 101 + i / 64 * 13) & (form.mapBytes > 0 ? 3 : 0xFF));
        }
        const QString name = QStringLiteral("large-") + QString::fromLatin1(form.name);
        const QByteArray map(form.mapBytes, char(0x40));
        Write(folder, name + "-raw-pixels", head + map + single);
        Write(folder, name + "-cut-in-the-last-pixel", head + map + single.left(single.size() - 1));
        // And whole with bytes past its end, up to the inputs' 64 kB.
        if (form.pixelBytes == 4) Write(folder, name + "-bytes-past-the-end", (head + map + single).leftJustified(65536, char(0x5A)));
    }
    // Colour-mapped with a map of 256 entries (the second byte's third
    // bit), each index of the largest picture's pixels its own raw packet.
    {
        const QByteArray head = QByteArray(1, char(0)) + char(2 | 4) + char(63) + char(63) + char(0x20);
        QByteArray map, single;
        for (int i = 0; i < 256; ++i) map += char(i), map += char((i * 7 + 40) & 0xFF), map += char(255 - i);
        for (int i = 0; i < 64 * 64; ++i) single += char(0), single += char((i * 37 + i / 64 * 13) & 0xFF);
        Write(folder, "large-mapped-of-256-raw-pixels", head + map + single);
    }
}

// BMP: the input's bytes (the coding: even RLE8, odd RLE4; width less one;
// height less one), then the codes.
void BmpRuns(const QDir& folder) {
    for (const bool rle8 : {true, false}) {
        const QString coding = rle8 ? "rle8" : "rle4";
        const QByteArray head = QByteArray(1, char(rle8 ? 0 : 1)) + char(7) + char(3);  // 8 x 4
        const QByteArray absolute = rle8 ? QByteArray("\x00\x03\x01\x02\x03\x00", 6) : QByteArray("\x00\x05\x12\x34\x50\x00", 6);
        // Runs that end each row (an end of line after each), then the end of the picture.
        QByteArray rows;
        for (int y = 0; y < 4; ++y) rows += QByteArray("\x08", 1) + char(y + 1) + QByteArray("\x00\x00", 2);
        Write(folder, coding + "-rows", head + rows + QByteArray("\x00\x01", 2));
        // An absolute run, a run across the row's end, a delta, and no end of the picture.
        Write(folder, coding + "-absolute-delta", head + absolute + QByteArray("\x0C\x05\x00\x02\x01\x01\x04\x06\x00\x00", 10));
        // A delta past the picture's end, and a run past it.
        Write(folder, coding + "-delta-past-the-end", head + QByteArray("\x04\x01\x00\x02\x00\x09\x03\x02", 8));
        Write(folder, coding + "-run-past-the-end", head + rows.left(12) + QByteArray("\xFF\x07\xFF\x07\x00\x00\xFF\x07", 8));
        // Codes ending inside a pair, inside an absolute run, inside a delta.
        Write(folder, coding + "-cut-in-a-pair", head + rows.left(8) + QByteArray("\x08", 1));
        Write(folder, coding + "-cut-in-absolute", head + rows.left(8) + absolute.left(4));
        Write(folder, coding + "-cut-in-a-delta", head + rows.left(8) + QByteArray("\x00\x02\x01", 3));
        // The largest picture (64 x 64): a run of one pixel (one pair of
        // pixels, RLE4) at a time, of values that differ along the row, an
        // end of line after each row and the end of the picture; whole, cut
        // inside its last row, and with deltas that move nowhere before
        // each row's runs, up to the inputs' 64 kB.
        const QByteArray large = QByteArray(1, char(rle8 ? 0 : 1)) + char(63) + char(63);
        const int step = rle8 ? 1 : 2;
        QByteArray picture, padded;
        const QByteArray still("\x00\x02\x00\x00", 4);
        for (int y = 0; y < 64; ++y) {
            QByteArray row;
            for (int x = 0; x < 64; x += step) {
                row += char(step);
                row += char((x * 7 + y * 3 + 1) & (rle8 ? 0xFF : 0x77));
            }
            row += QByteArray("\x00\x00", 2);
            picture += row;
            padded += still.repeated(220) + row;
        }
        picture += QByteArray("\x00\x01", 2);
        padded += QByteArray("\x00\x01", 2);
        Write(folder, "large-" + coding + "-pixel-runs", large + picture);
        Write(folder, "large-" + coding + "-cut-in-the-last-row", large + picture.left(picture.size() - 9));
        Write(folder, "large-" + coding + "-deltas-in-place", large + padded);
    }
}

// PBM, PGM and PPM: the input's header bytes (the kind: 0 plain PBM, 1
// PGM and 2 PPM written out, 3 PGM and 4 PPM stored; width less one;
// height less one; the largest value's step, 255 for 65535), then the data.
void PnmSamples(const QDir& folder) {
    const QByteArray small = QByteArray(1, char(3)) + char(3);  // 4 x 4
    // Plain PBM: digits run together, spaced, with a comment between, cut.
    const QByteArray bits = "0110100110010110";
    Write(folder, "plain-run-together", char(0) + small + char(0) + bits);
    Write(folder, "plain-spaced-comment", char(0) + small + char(0) + "0 1 1 0\n# row\n1 0 0 1 1 0 0 1\n0 1 1 0\n");
    Write(folder, "plain-cut", char(0) + small + char(0) + bits.left(11));
    Write(folder, "plain-ended-by-a-letter", char(0) + small + char(0) + bits.left(6) + "x" + bits);
    for (const int kind : {1, 2}) {
        const int channels = kind == 1 ? 1 : 3;
        const QString name = kind == 1 ? "grey" : "colour";
        QByteArray digits, stored;
        for (int i = 0; i < 16 * channels; ++i) {
            const int v = (i * 4099) % 65536;
            digits += QByteArray::number(v) + (i % 4 == 3 ? "\n" : " ");
            stored += char(v >> 8), stored += char(v & 0xFF);
        }
        // Largest values of 65535 and of 1006 (samples above it too).
        for (const int step : {255, 3}) {
            const QString top = step == 255 ? "-65535" : "-1006";
            const QByteArray head = QByteArray(1, char(kind)) + small + char(step);
            Write(folder, "written-" + name + top, head + digits);
            Write(folder, "written-" + name + top + "-cut-in-a-number", head + digits.left(digits.size() / 2 + 1));
            const QByteArray storedHead = QByteArray(1, char(kind + 2)) + small + char(step);
            Write(folder, "stored-" + name + top, storedHead + stored);
            Write(folder, "stored-" + name + top + "-cut-in-a-row", storedHead + stored.left(stored.size() / 2 + 2 * channels));
            Write(folder, "stored-" + name + top + "-cut-in-a-sample", storedHead + stored.left(stored.size() / 2 + 1));
        }
    }
    // The largest pictures (64 x 64), of samples that differ from pixel to
    // pixel: written out, a PPM's run past the inputs' 64 kB and is cut
    // inside a number there, a PGM's fill it with a comment after each row;
    // stored, whole and cut inside the last sample; a plain PBM spaced,
    // with a comment after each row up to 64 kB.
    const QByteArray large = QByteArray(1, char(63)) + char(63);
    const auto sample = [](int i) { return (i * 2731 + i / 192 * 977) % 65536; };
    QByteArray colour, grey;
    for (int i = 0; i < 64 * 64 * 3; ++i) colour += QByteArray::number(sample(i)) + (i % 192 == 191 ? "\n" : " ");
    for (int i = 0; i < 64 * 64; ++i) {
        grey += QByteArray::number(sample(i)) + (i % 64 == 63 ? "\n" : " ");
        if (i % 64 == 63) grey += "#" + QByteArray(560, 'c') + "\n";
    }
    Write(folder, "large-written-colour-65535-cut-in-a-number", (QByteArray(1, char(2)) + large + char(255) + colour).left(65536));
    Write(folder, "large-written-grey-65535-comments", QByteArray(1, char(1)) + large + char(255) + grey);
    for (const int step : {255, 3}) {
        QByteArray stored;
        for (int i = 0; i < 64 * 64 * 3; ++i) {
            const int v = step == 255 ? sample(i) : sample(i) % 1007;
            stored += char(v >> 8), stored += char(v & 0xFF);
        }
        const QString top = step == 255 ? "-65535" : "-1006";
        Write(folder, "large-stored-colour" + top, QByteArray(1, char(4)) + large + char(step) + stored);
        Write(folder, "large-stored-colour" + top + "-cut-in-the-last-sample", QByteArray(1, char(4)) + large + char(step) + stored.chopped(1));
    }
    QByteArray spaced;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) spaced += (x * 5 + y * 3) % 7 < 3 ? "1 " : "0 ";
        spaced += "\n#" + QByteArray(860, 'p') + "\n";
    }
    Write(folder, "large-plain-spaced-comments", QByteArray(1, char(0)) + large + char(0) + spaced);
}

// ICNS channels (fuzz_icns_runs.cpp's input: the form's byte, then the
// element's data): the largest picture (an it32's, 128 x 128) in its
// longest coding, every channel in literal runs of the most values (128),
// beside a mask; cut inside the blue channel's last run; whole with bytes
// past the channels' end up to the inputs' 64 kB; and raw, cut by the
// inputs' 64 kB a byte short of the whole.
void IcnsRuns(const QDir& folder) {
    const int count = 128 * 128;
    QByteArray runs(4, '\0');
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < count; p += 128) {
            runs += char(127);
            for (int i = p; i < p + 128; ++i) runs += char((i * (c + 3) + i / 128 * 11 + c * 85) & 0xFF);
        }
    const char form = char(3 | 8 | 16);  // 128 pixels a side, after 4 bytes of 0, beside a mask
    Write(folder, "large-it32-literal-runs", char(form) + runs);
    Write(folder, "large-it32-cut-in-the-last-run", char(form) + runs.chopped(60));
    Write(folder, "large-it32-bytes-past-the-channels", (char(form) + runs).leftJustified(65536, char(0x81)));
    QByteArray raw;
    for (int p = 0; p < count; ++p) {
        const char pixel[4] = {char(p & 0xFF), char((p >> 6) & 0xFF), char((p * 3) & 0xFF), 0};
        raw.append(pixel, 4);
    }
    Write(folder, "large-raw-128-cut", (char(3 | 4) + raw).left(65536));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_code_seeds <folder>\n");
        return 2;
    }
    QDir root(QString::fromLocal8Bit(argv[1]));
    for (const char* corpus : {"corpus_gif_codes", "corpus_tga_runs", "corpus_bmp_runs", "corpus_pnm_samples", "corpus_icns_runs"})
        root.mkpath(corpus);
    GifCodes(QDir(root.filePath("corpus_gif_codes")));
    TgaRuns(QDir(root.filePath("corpus_tga_runs")));
    BmpRuns(QDir(root.filePath("corpus_bmp_runs")));
    PnmSamples(QDir(root.filePath("corpus_pnm_samples")));
    IcnsRuns(QDir(root.filePath("corpus_icns_runs")));
    return failures == 0 ? 0 : 1;
}
