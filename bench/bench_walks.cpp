// Each format's structure walk over the input that costs it the most for
// its bytes, at 64 KB and at 1 MB: the parts the walk steps through one by
// one made as small as the format lets them be (empty chunks, elements,
// extensions and segments, markers of no segment, runs of one pixel, a
// directory of entries over one PNG, strips of a byte), or the one long run
// a walk passes over. BM_WalkWorst_<walk>/<KB> runs the walk (InspectLayout)
// over the file; its twin BM_WalkWorst_<walk>_Baseline/<KB> reads the same
// file's bytes once (plain_pass.h). The ratio staying put from 64 KB to
// 1 MB shows the walk's cost growing with its file, not faster.
#include "plain_pass.h"
#include "png_writer.h"
#include "platform/picture/layout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>

namespace walk_worst {
namespace {

using pq::png::Be32;

QByteArray Le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray Le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A 1 x 1 grey PNG, its data whole, with `chunks` empty chunks before its end.
QByteArray PngOfChunks(qint64 chunks) {
    QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) +
                     pq::png::Chunk("IHDR", Be32(1) + Be32(1) + QByteArray("\x08\x00\x00\x00\x00", 5)) +
                     pq::png::Chunk("IDAT", qCompress(QByteArray(2, '\0')).mid(4));
    const QByteArray empty = pq::png::Chunk("zzZz", {});
    for (qint64 k = 0; k < chunks; ++k) png += empty;
    return png + pq::png::Chunk("IEND", {});
}

// Each walk's costliest input of about `size` bytes, and the name it goes by.
struct Worst {
    const char* walk;
    const char* suffix;
    std::function<QByteArray(qint64)> make;
};

const std::vector<Worst>& Inputs() {
    static const std::vector<Worst> inputs = {
        // A run of fill bytes before the end marker, passed over once.
        {"JpegFillRun", ".jpg",
         [](qint64 size) { return QByteArray("\xFF\xD8", 2) + QByteArray(size, char(0xFF)) + "\xD9"; }},
        // Markers of no segment, two bytes each.
        {"JpegMarkers", ".jpg",
         [](qint64 size) { return QByteArray("\xFF\xD8", 2) + QByteArray("\xFF\x01").repeated(size / 2) + "\xFF\xD9"; }},
        // Bytes that are no marker after a comment, 0xFF 0x00 among them at
        // every other byte.
        {"JpegNoMarker", ".jpg",
         [](qint64 size) {
             return QByteArray("\xFF\xD8\xFF\xFE\x00\x02x", 7) + QByteArray("\xFF\x00", 2).repeated(size / 2) + "\xFF\xD9";
         }},
        {"PngChunks", ".png", [](qint64 size) { return PngOfChunks(size / 12); }},
        // An MNG of empty chunks after its header.
        {"MngChunks", ".mng",
         [](qint64 size) {
             QByteArray header = Be32(1) + Be32(1) + Be32(1);
             for (int i = 0; i < 4; ++i) header += Be32(0);
             QByteArray mng = QByteArray("\x8AMNG\r\n\x1A\n", 8) + pq::png::Chunk("MHDR", header);
             const QByteArray empty = pq::png::Chunk("zzZz", {});
             for (qint64 k = 0; k < size / 12; ++k) mng += empty;
             return mng + pq::png::Chunk("MEND", {});
         }},
        // Empty comment extensions before the first picture, three bytes each.
        {"GifExtensions", ".gif",
         [](qint64 size) {
             return QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13) + QByteArray("\x21\xFE\x00", 3).repeated(size / 3) +
                    QByteArray("\x2C\0\0\0\0\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B", 16);
         }},
        // RLE8 codes of one pixel each, in a picture they never end.
        {"BmpRuns", ".bmp",
         [](qint64 size) {
             const quint32 offset = 14 + 40 + 1024;
             const QByteArray codes = QByteArray("\x01\x00", 2).repeated(size / 2);
             return "BM" + Le32(offset + quint32(codes.size())) + Le32(0) + Le32(offset) + Le32(40) + Le32(30000) +
                    Le32(30000) + Le16(1) + Le16(8) + Le32(1) + Le32(quint32(codes.size())) + Le32(0) + Le32(0) +
                    Le32(0) + Le32(0) + QByteArray(1024, '\0') + codes;
         }},
        // Run packets of one pixel each (8-bit grey in runs).
        {"TgaRuns", ".tga",
         [](qint64 size) {
             QByteArray header(18, '\0');
             header[2] = 11;
             qToLittleEndian<quint16>(30000, header.data() + 12);
             qToLittleEndian<quint16>(30000, header.data() + 14);
             header[16] = 8;
             return header + QByteArray("\x80\x00", 2).repeated(size / 2);
         }},
        // A plain PGM of one-digit samples.
        {"PnmDigits", ".pgm",
         [](qint64 size) { return QByteArray("P2\n30000 30000\n255\n") + QByteArray("0 ").repeated(size / 2); }},
        // A comment in the header as long as the file.
        {"PnmComment", ".pgm",
         [](qint64 size) { return QByteArray("P5\n#") + QByteArray(size, 'x') + QByteArray("\n1 1\n255\n\0", 10); }},
        {"Xbm", ".xbm",
         [](qint64 size) {
             return QByteArray("#define a_width 30000\n#define a_height 30000\nstatic char a_bits[] = {\n") +
                    QByteArray("0x00,").repeated(size / 5) + "};\n";
         }},
        // Empty RIFF chunks, eight bytes each.
        {"WebpChunks", ".webp",
         [](qint64 size) {
             const QByteArray body = "WEBP" + QByteArray("zzzz\0\0\0\0", 8).repeated(size / 8);
             return "RIFF" + Le32(quint32(body.size())) + body;
         }},
        // A directory of entries all at one PNG of many empty chunks, half
        // the file each.
        {"IcoEntries", ".ico",
         [](qint64 size) {
             const QByteArray png = PngOfChunks(size / 24);
             const qint64 entries = std::min<qint64>(size / 32, 65535);
             QByteArray ico = QByteArray("\0\0\1\0", 4) + Le16(quint16(entries));
             for (qint64 k = 0; k < entries; ++k)
                 ico += QByteArray("\x01\x01\0\0\1\0\x08\0", 8) + Le32(quint32(png.size())) +
                        Le32(quint32(6 + 16 * entries));
             return ico + png;
         }},
        // Empty elements, eight bytes each.
        {"IcnsElements", ".icns",
         [](qint64 size) {
             const QByteArray elements = QByteArray("zzzz\0\0\0\x08", 8).repeated(size / 8);
             return "icns" + Be32(quint32(8 + elements.size())) + elements;
         }},
        // Strips of a byte each, their places and lengths in the directory.
        {"TiffStrips", ".tif",
         [](qint64 size) {
             const quint32 strips = quint32(size / 9);
             const quint32 offsets = 8 + 2 + 8 * 12 + 4, counts = offsets + 4 * strips, data = counts + 4 * strips;
             const auto entry = [](quint16 tag, quint16 type, quint32 count, quint32 value) {
                 return Le16(tag) + Le16(type) + Le32(count) + (type == 3 && count == 1 ? Le16(quint16(value)) + Le16(0) : Le32(value));
             };
             QByteArray tiff = QByteArray("II*\0", 4) + Le32(8) + Le16(8) + entry(256, 3, 1, 1) + entry(257, 4, 1, strips) +
                               entry(258, 3, 1, 8) + entry(259, 3, 1, 1) + entry(262, 3, 1, 1) +
                               entry(273, 4, strips, offsets) + entry(278, 3, 1, 1) + entry(279, 4, strips, counts) + Le32(0);
             for (quint32 k = 0; k < strips; ++k) tiff += Le32(data + k);
             for (quint32 k = 0; k < strips; ++k) tiff += Le32(1);
             return tiff + QByteArray(strips, '\x80');
         }},
        // A PNG whose EXIF data holds as many entries as fit, none of them
        // its orientation.
        {"ExifEntries", ".png",
         [](qint64 size) {
             const quint16 count = quint16(std::min<qint64>((size - 64) / 12, 65535));
             QByteArray exif = QByteArray("MM\0*", 4) + Be32(8) + QByteArray(1, char(count >> 8)) + char(count & 0xFF);
             exif += QByteArray("\x01\x00\x00\x03\x00\x00\x00\x01\x00\x01\x00\x00", 12).repeated(count);
             QByteArray png = PngOfChunks(0);
             return png.insert(33, pq::png::Chunk("eXIf", exif + Be32(0)));
         }},
    };
    return inputs;
}

// The file of input `index` at `kilobytes`, written once per run.
QString InputFile(size_t index, qint64 kilobytes) {
    static QTemporaryDir dir;
    static std::map<std::pair<size_t, qint64>, QString> written;
    auto [found, fresh] = written.try_emplace({index, kilobytes});
    if (fresh) {
        const Worst& worst = Inputs()[index];
        const QString path = dir.filePath(QStringLiteral("%1-%2%3").arg(worst.walk).arg(kilobytes).arg(worst.suffix));
        QFile file(path);
        const QByteArray bytes = worst.make(kilobytes << 10);
        found->second = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
    }
    return found->second;
}

void Walk(benchmark::State& state, size_t index) {
    const QString path = InputFile(index, state.range(0));
    if (path.isEmpty()) return state.SkipWithError("the file could not be written");
    // The walk goes over the whole file (a walk that stopped early would
    // measure nothing).
    const qint64 before = pq::LayoutBytesRead();
    pq::InspectLayout(path);
    if (pq::LayoutBytesRead() - before < QFile(path).size() / 2)
        return state.SkipWithError("the walk did not go over the file");
    for (auto _ : state) benchmark::DoNotOptimize(pq::InspectLayout(path).fillable);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void Baseline(benchmark::State& state, size_t index) {
    const QString path = InputFile(index, state.range(0));
    if (path.isEmpty()) return state.SkipWithError("the file could not be written");
    for (auto _ : state) benchmark::DoNotOptimize(PlainFileSum(path));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

const bool registered = [] {
    for (size_t index = 0; index < Inputs().size(); ++index) {
        const std::string name = std::string("BM_WalkWorst_") + Inputs()[index].walk;
        benchmark::RegisterBenchmark(name.c_str(), Walk, index)->Arg(64)->Arg(1024)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "_Baseline").c_str(), Baseline, index)
            ->Arg(64)
            ->Arg(1024)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
}  // namespace walk_worst
