#include "platform/picture/walk.h"

#include <array>
#include <cstring>
#include <vector>

namespace pq::walk {

namespace {

// A decoder of a JPEG stored in several scans goes over every coefficient
// of its component's picture again for each scan, so the scans bound its
// work. Encoders write few: libjpeg's own progression takes 10 scans for a
// colour picture and 6 for a grey one, and the scan scripts its encoder
// takes hold 100 scans at the most. A file of more scans is made to stall
// its decoder.
constexpr int kMostScans = 100;

// libjpeg keeps the comment and APP1 and APP2 segments (EXIF, XMP, the
// colour profile) for Qt's reader in a list it walks to its end for each
// new one, wherever in the file they lie, so a file of many takes a time
// that grows with the square of their count: 30000 empty comments take a
// second. Encoders write far fewer segments of any kind: a colour profile
// is split over 255 segments at the most, extended XMP and Photoshop's
// resources over one for each 64 KB, and each scan of a progressive file
// brings its tables. 2000 segments leave room for over 100 MB of such data
// and take the decoder some 10 ms.
constexpr int kMostSegments = 2000;

// A component of the frame: its identifier, its sampling factors, and how
// many of the picture's rows the coded data of its scans can fill at most.
struct Component {
    int id = 0;
    int across = 1, down = 1;
    qint64 rows = 0;
};

// How a frame's coded data is bounded: Huffman-coded blocks of a sequential
// or progressive frame by the fewest bits a block takes; the other
// Huffman-coded frames (lossless, hierarchical), which libjpeg does not
// decode, loosely, by a bit a block of the widest sampling; arithmetic-coded
// data not at all.
enum class Coding { Sequential, Progressive, Other, Arithmetic };

qint64 CeilDiv(qint64 a, qint64 b) { return (a + b - 1) / b; }

// A marker segment's name, as the standard gives it (a frame's with its
// process number: SOF0 ... SOF15).
QByteArray MarkerName(quint8 code) {
    switch (code) {
    case 0xC4: return "DHT";
    case 0xCC: return "DAC";
    case 0xDA: return "SOS";
    case 0xDB: return "DQT";
    case 0xDC: return "DNL";
    case 0xDD: return "DRI";
    case 0xDE: return "DHP";
    case 0xDF: return "EXP";
    case 0xFE: return "COM";
    default: break;
    }
    if (code >= 0xC0 && code <= 0xCF) return "SOF" + QByteArray::number(code - 0xC0);
    if (code >= 0xE0 && code <= 0xEF) return "APP" + QByteArray::number(code - 0xE0);
    return "FF" + QByteArray::number(code, 16).toUpper();
}

// The rows of a `sides` picture that `bytes` of coded data in one scan of
// the components `inScan` can fill at most, where a block takes `leastBits`
// at the least. The blocks are coded in the order libjpeg decodes them: a
// scan of one component goes over that component's own blocks row by row,
// one of several over the frame's MCUs (each holding across x down blocks
// of each of them, 8 x 8 samples each, over 8 * widest x 8 * tallest
// pixels).
qint64 RowsFilled(qint64 bytes, const std::vector<int>& inScan, const std::vector<Component>& components,
                  QSize sides, int widest, int tallest, int leastBits) {
    const qint64 bits = Times(bytes, 8), width = sides.width(), height = sides.height();
    if (inScan.size() == 1) {
        const Component& c = components[size_t(inScan.front())];
        const qint64 blocksAcross = CeilDiv(CeilDiv(width * c.across, widest), 8);
        const qint64 blockRows = std::min(CeilDiv(bits / leastBits, blocksAcross), height);
        return std::min(CeilDiv(blockRows * 8 * tallest, c.down), height);
    }
    qint64 blocksInMcu = 0;
    for (int index : inScan) blocksInMcu += components[size_t(index)].across * components[size_t(index)].down;
    const qint64 mcusAcross = CeilDiv(width, 8 * widest);
    const qint64 mcuRows = std::min(CeilDiv(bits / (leastBits * blocksInMcu), mcusAcross), height);
    return std::min(mcuRows * 8 * tallest, height);
}

// A Huffman table as a DHT segment defines it: how many codes of each
// length 1 to 16 it holds, and the values they stand for.
struct HuffmanTable {
    bool defined = false;
    std::array<int, 17> counts{};
    QByteArray values;
};

// What is wrong with `table` where a scan's decoder builds its codes from it
// (empty where nothing is), as libjpeg checks it: the codes of each length
// follow those of the lengths before, and none may be all ones, so each
// length holds no more codes than the shorter ones leave room for; a DC
// table's values are the bit counts of differences, at most 15.
QString TableFault(const HuffmanTable& table, bool dc, int number) {
    const QString name = QStringLiteral("its Huffman table %1 %2").arg(dc ? "DC" : "AC").arg(number);
    qint64 code = 0;
    for (int length = 1; length <= 16; ++length) {
        code += table.counts[size_t(length)];
        if (table.counts[size_t(length)] > 0 && code >= (qint64{1} << length))
            return QStringLiteral("the file is damaged: %1 holds more codes of %2 bits or fewer than such codes can "
                                  "number.")
                .arg(name)
                .arg(length);
        code <<= 1;
    }
    if (dc)
        for (const char value : table.values)
            if (quint8(value) > 15)
                return QStringLiteral("the file is damaged: %1 codes differences of %2 bits, more than 15.")
                    .arg(name)
                    .arg(quint8(value));
    return {};
}

// What is wrong with a DHT segment's `data` (empty where nothing is), as
// libjpeg reads it, each table it defines set in `dc` or `ac`.
QString ReadTables(const QByteArray& data, std::array<HuffmanTable, 4>& dc, std::array<HuffmanTable, 4>& ac) {
    qsizetype at = 0;
    while (data.size() - at > 16) {
        const int index = quint8(data[at]);
        if ((index & 0xEF) > 3)
            return QStringLiteral("the file is damaged: a DHT segment defines a Huffman table numbered %1, where a "
                                  "decoder holds DC and AC tables 0 to 3.")
                .arg(index);
        HuffmanTable table;
        table.defined = true;
        int total = 0;
        for (int length = 1; length <= 16; ++length) total += table.counts[size_t(length)] = quint8(data[at + length]);
        at += 17;
        if (total > 256 || total > data.size() - at)
            return QStringLiteral("the file is damaged: its Huffman table %1 %2 lists %3 codes, more than %4.")
                .arg(index & 0x10 ? "AC" : "DC")
                .arg(index & 3)
                .arg(total)
                .arg(total > 256 ? QStringLiteral("a table holds") : QStringLiteral("its DHT segment holds"));
        table.values = data.mid(at, total);
        at += total;
        (index & 0x10 ? ac : dc)[size_t(index & 3)] = table;
    }
    if (at != data.size())
        return QStringLiteral("the file is damaged: a DHT segment ends inside the description of a Huffman table.");
    return {};
}

// The first byte from `from` on that is not 0xFF in `data`, up to `end`:
// a run of them is passed over eight bytes at a time.
const char* PastFills(const char* from, const char* end) {
    const char* p = from;
    for (quint64 word; end - p >= 8; p += 8) {
        std::memcpy(&word, p, 8);
        if (word != ~quint64{0}) break;
    }
    while (p < end && quint8(*p) == 0xFF) ++p;
    return p;
}

// A marker a search found: where the 0xFF bytes before its code begin
// (fill bytes may stand before any marker), and where its code stands;
// -1 where the file ends first.
struct FoundMarker {
    qint64 fills = -1, code = -1;
};

// The next marker from `from` on, as libjpeg finds it: past bytes that
// are no marker, each 0xFF and the 0xFF bytes after it passed over once,
// up to a code other than 0 (0xFF 0x00 is a coded 0xFF in a scan's data,
// bytes to pass over elsewhere); in a scan's data (`coded`) a restart
// marker is passed over too.
FoundMarker NextMarker(FileBytes& file, qint64 from, bool coded) {
    FoundMarker found;
    qint64 run = -1;  // where the 0xFF bytes being passed over begin
    file.scan(from, file.size(), [&](const char* data, qint64 count, qint64 at) {
        const char* p = data;
        const char* const end = data + count;
        while (p < end) {
            if (run < 0) {
                p = static_cast<const char*>(std::memchr(p, 0xFF, size_t(end - p)));
                if (p == nullptr) return true;
                run = at + (p - data);
                ++p;
            }
            p = PastFills(p, end);
            if (p == end) return true;
            const quint8 code = quint8(*p++);
            if (code == 0 || (coded && code >= 0xD0 && code <= 0xD7)) {
                run = -1;
                continue;
            }
            found = {run, at + (p - 1 - data)};
            return false;
        }
        return true;
    });
    return found;
}

// The first byte from `from` on that is not 0xFF, or the file's size.
qint64 PastFillBytes(FileBytes& file, qint64 from) {
    qint64 past = file.size();
    file.scan(from, file.size(), [&](const char* data, qint64 count, qint64 at) {
        const char* const p = PastFills(data, data + count);
        if (p == data + count) return true;
        past = at + (p - data);
        return false;
    });
    return past;
}

}  // namespace

// JPEG: a walk over the markers and the coded data of every scan, up to
// the end marker, which bounds the pixels that data can fill. Huffman codes
// are a bit long at the least. Every 8 x 8 block of a sequential scan takes
// two codes at the least (its DC difference and, at the least, an end of
// block), so a byte of coded data fills at most 4 blocks. A progressive
// file's AC scans can pass over thousands of blocks with one code, but each
// DC scan takes a bit for every block at the least: its DC scans bound
// what it can fill. Each component is filled as far as its scans reach,
// and the picture as far as all its components are. A file read in several
// scans keeps every coefficient of its picture. A Huffman table a scan is
// decoded with that libjpeg would not take is named before the picture is
// set aside (libjpeg finds it only as it begins that scan).
void WalkJpeg(FileBytes& file, FileLayout& layout) {
    layout.known = true;
    const qint64 size = file.size();
    qint64 at = 2;
    QSize sides;
    int widest = 1, tallest = 1;
    std::vector<Component> components;
    Coding coding = Coding::Other;
    // Where the scans are not as a decoder takes them (a scan before the
    // frame, of a component the frame does not hold), the loose bound of a
    // bit a block of the widest sampling stands.
    bool plain = true;
    bool progressive = false, ended = false, exif = false;
    // A DHP segment stood for the frame, and no frame has followed it yet.
    bool hierarchical = false;
    int scans = 0, segments = 0;
    qint64 coded = 0;
    // The marker segment the file ends inside, named; empty where it ends
    // elsewhere.
    QString cutPart;
    std::array<HuffmanTable, 4> dcTables, acTables;
    for (;;) {
        const int first = file.byte(at);
        if (first < 0) break;
        if (first != 0xFF) {
            // libjpeg passes over bytes that are no marker, up to the next
            // 0xFF followed (past any fill bytes) by a code other than 0,
            // warning that the data is corrupt (the reader tells that).
            const FoundMarker next = NextMarker(file, at, false);
            if (next.code < 0) break;
            at = next.fills;
            continue;
        }
        // A marker: its code past any fill bytes before it, each passed
        // over once. 0xFF 0x00 begins no marker: where a marker must stand,
        // it tells the file damaged at once (libjpeg would search on,
        // through the rest of the file, for a marker to go on from).
        const qint64 codeAt = PastFillBytes(file, at + 1);
        const int code = file.byte(codeAt);
        if (code < 0) break;
        if (code == 0) {
            layout.fault = QStringLiteral("the file is damaged: where a marker must stand, at byte %1, it holds "
                                          "0xFF followed by 0x00, which begins no marker.")
                               .arg(codeAt - 1);
            return;
        }
        at = codeAt + 1;
        if (code == 0xD9) {
            ended = true;
            break;
        }
        if (code == 0xD8 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) continue;
        const QByteArray lengthBytes = file.read(at, 2);
        if (lengthBytes.size() < 2) {
            cutPart = QStringLiteral("the file is damaged: it ends inside the length of its %1 part.")
                          .arg(QString::fromLatin1(MarkerName(code)));
            break;
        }
        const qint64 length = Be16(lengthBytes, 0);
        if (length < 2) return;
        if (at + length > size) {
            cutPart = ClaimText(MarkerName(code), quint32(length), size - at);
            break;
        }
        if (code != 0xDA && ++segments > kMostSegments) {
            layout.fault = QStringLiteral("the file holds more than %1 marker segments %2, more than an encoder "
                                          "writes: its decoder would take ever longer over each.")
                               .arg(kMostSegments)
                               .arg(scans == 0 ? QStringLiteral("before its picture")
                                               : QStringLiteral("among its picture's scans"));
            return;
        }
        // The first APP1 segment of EXIF data tells how the picture stands.
        if (code == 0xE1 && !exif && length > 8 && file.read(at + 2, 6) == QByteArray("Exif\0\0", 6)) {
            exif = true;
            layout.orientation = ExifOrientation(file.read(at + 2, length - 2));
        }
        // A hierarchical file begins with a DHP segment, which takes the
        // form of a frame header: it stands for the frame (the whole
        // picture's sides, the components each of its frames holds) and
        // names the file hierarchical, whatever process its first frame
        // takes; a first frame of SOF0 or SOF1 alone would pass for a
        // sequential file. That first frame tells how the data is coded.
        const bool frameHeader =
            (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) || code == 0xDE;
        if (hierarchical && frameHeader && code != 0xDE) {
            if (code >= 0xC9) coding = Coding::Arithmetic;
            hierarchical = false;
        }
        if (frameHeader && !sides.isValid()) {
            const QByteArray frame = file.read(at + 2, std::min<qint64>(length - 2, 6 + 3 * 255));
            if (frame.size() < 6) return;
            sides = QSize(Be16(frame, 3), Be16(frame, 1));
            const int count = quint8(frame[5]);
            for (int c = 0; c < count && 6 + 3 * c + 2 < frame.size(); ++c) {
                const quint8 factors = quint8(frame[6 + 3 * c + 1]);
                Component component;
                component.id = quint8(frame[6 + 3 * c]);
                component.across = std::clamp(factors >> 4, 1, 4);
                component.down = std::clamp(factors & 15, 1, 4);
                for (const Component& other : components) plain = plain && other.id != component.id;
                components.push_back(component);
                widest = std::max(widest, component.across);
                tallest = std::max(tallest, component.down);
            }
            plain = plain && int(components.size()) == count && count > 0;
            layout.form.samples = count == 1 ? SampleLayout::Grey : count == 3 ? SampleLayout::Rgb
                                  : count == 4                   ? SampleLayout::Cmyk
                                                                 : SampleLayout::Unknown;
            layout.form.depth = quint8(frame[0]);
            progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
            // libjpeg decodes the sequential and progressive processes only:
            // a lossless or hierarchical frame, or a DHP segment, is named
            // for the reader table to refuse.
            if (code != 0xC0 && code != 0xC1 && code != 0xC2 && code != 0xC9 && code != 0xCA) {
                layout.form.samples = SampleLayout::Other;
                layout.form.code = code - 0xC0;
            }
            hierarchical = code == 0xDE;
            coding = hierarchical                     ? Coding::Other
                     : code >= 0xC9                   ? Coding::Arithmetic
                     : code == 0xC0 || code == 0xC1   ? Coding::Sequential
                     : code == 0xC2                   ? Coding::Progressive
                                                      : Coding::Other;
        }
        if (code == 0xC4) {
            if (const QString wrong = ReadTables(file.read(at + 2, length - 2), dcTables, acTables); !wrong.isEmpty()) {
                layout.fault = wrong;
                return;
            }
        }
        // The components a scan holds, and whether its data bounds what
        // they can fill (a progressive file's DC scans).
        std::vector<int> inScan;
        bool bounding = false;
        if (code == 0xDA) {
            const QByteArray header = file.read(at + 2, std::min<qint64>(length - 2, 1 + 2 * 4 + 3));
            const int count = header.isEmpty() ? 0 : quint8(header[0]);
            plain = plain && sides.isValid() && count >= 1 && count <= 4 && header.size() >= 1 + 2 * count + 3;
            for (int k = 0; plain && k < count; ++k) {
                const int id = quint8(header[1 + 2 * k]);
                const auto found = std::find_if(components.begin(), components.end(),
                                                [id](const Component& c) { return c.id == id; });
                const int index = int(found - components.begin());
                plain = found != components.end() && std::find(inScan.begin(), inScan.end(), index) == inScan.end();
                inScan.push_back(index);
            }
            // The Huffman tables the scan is decoded with: a sequential
            // scan's DC and AC tables, a progressive file's DC tables in its
            // first DC scans, its AC tables in its AC scans.
            const bool huffman = coding == Coding::Sequential || coding == Coding::Progressive;
            const int first = header.size() > 1 + 2 * count ? quint8(header[1 + 2 * count]) : -1;
            const int refining = header.size() > 3 + 2 * count ? quint8(header[3 + 2 * count]) >> 4 : -1;
            for (int k = 0; huffman && count <= 4 && k < count && 2 + 2 * k < header.size(); ++k) {
                const int tables = quint8(header[2 + 2 * k]);
                const bool dcUsed = coding == Coding::Sequential || (first == 0 && refining == 0);
                const bool acUsed = coding == Coding::Sequential || first > 0;
                for (const bool dc : {true, false}) {
                    if (!(dc ? dcUsed : acUsed)) continue;
                    const int number = dc ? tables >> 4 : tables & 15;
                    const HuffmanTable* table = number < 4 ? &(dc ? dcTables : acTables)[size_t(number)] : nullptr;
                    QString wrong = table != nullptr && table->defined ? TableFault(*table, dc, number) : QString();
                    // libjpeg brings tables 0 and 1 of each kind to a
                    // sequential file that defines none, not to a progressive one.
                    const bool standard = coding == Coding::Sequential && number < 2;
                    if (table == nullptr || (!table->defined && !standard))
                        wrong = QStringLiteral("the file is damaged: a scan of its picture is decoded with Huffman "
                                               "table %1 %2, which the file does not define.")
                                    .arg(dc ? "DC" : "AC")
                                    .arg(number);
                    if (!wrong.isEmpty()) {
                        layout.fault = wrong;
                        return;
                    }
                }
            }
            bounding = plain && (coding == Coding::Sequential ||
                                 (coding == Coding::Progressive && header.size() > 1 + 2 * count &&
                                  quint8(header[1 + 2 * count]) == 0));
        }
        at += length;
        if (code != 0xDA) continue;
        // The scan's coded data runs up to the next marker that is neither a
        // restart marker nor a coded 0xFF.
        if (++scans > kMostScans) {
            layout.fault = QStringLiteral("the file holds more than %1 scans of its picture, more than an encoder "
                                          "writes: a decoder would go over the whole picture once for each.")
                               .arg(kMostScans);
            return;
        }
        const qint64 scanEnd = NextMarker(file, at, true).fills;
        const qint64 bytes = (scanEnd < 0 ? size : scanEnd) - at;
        coded += bytes;
        if (bounding && !sides.isEmpty()) {
            const qint64 rows = RowsFilled(bytes, inScan, components, sides, widest, tallest,
                                           coding == Coding::Sequential ? 2 : 1);
            for (int index : inScan) components[size_t(index)].rows = std::max(components[size_t(index)].rows, rows);
        }
        if (scanEnd < 0) break;
        at = scanEnd;
    }
    // A file that ends inside a marker segment before its first scan holds
    // no picture data; one that ends inside a segment between the scans of
    // a progressive frame, none its decoder gives (libjpeg takes in every
    // scan before it gives a row, and gives up on a segment it cannot
    // finish): each is refused, naming the segment.
    if (!cutPart.isEmpty() && (scans == 0 || progressive)) {
        layout.fault = cutPart;
        return;
    }
    if (sides.isEmpty()) return;
    layout.extent = sides;
    layout.damaged = !ended;
    layout.arithmeticCut = layout.damaged && coding == Coding::Arithmetic && !progressive && scans <= 1;
    const qint64 pixels = qint64(sides.width()) * sides.height();
    if (plain && (coding == Coding::Sequential || coding == Coding::Progressive)) {
        qint64 rows = sides.height();
        for (const Component& c : components) rows = std::min(rows, c.rows);
        if (rows < sides.height()) layout.fillable = rows * sides.width();
    } else if (coding != Coding::Arithmetic) {
        const qint64 most = Times(coded, 512 * widest * tallest);
        if (most < pixels) layout.fillable = most;
    }
    if (progressive || scans > 1) {
        // 64 coefficients of 2 bytes for every block of every component.
        const qint64 across = (sides.width() + 8 * widest - 1) / (8 * widest);
        const qint64 down = (sides.height() + 8 * tallest - 1) / (8 * tallest);
        for (const Component& c : components) layout.decoderBytes += across * c.across * down * c.down * 128;
    }
}

}  // namespace pq::walk
