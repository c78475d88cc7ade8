// Our GIF reader: the first picture's codes decoded straight into the
// screen's picture, every pixel as the file's rules give it: the picture's
// own colours or the screen's, the index that stands for clear and what
// lies past the table white, the picture at its place on the screen, rows
// interlaced or not, cut to the screen where it reaches past it, the
// screen around it in its background colour (white around a picture of
// its own colours or of a clear index), white where no code reaches; and
// the same whatever the memory it is decoded into held before.
#include "gif_writer.h"
#include "new_memory_fill.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace pq::gif_reader {
namespace {

constexpr QRgb kWhite = 0xFFFFFFu;

// A file of one picture, as the case lays it out.
struct Layout {
    const char* name;
    QSize screen;
    QRect place;
    int screenColours = 8;  // entries of the screen's table (0: none)
    int ownColours = 0;     // entries of the picture's own table (0: none)
    int background = 2;     // the screen's background index
    int clear = -1;         // the index that stands for clear (-1: none)
    bool interlaced = false;
    int codeSize = 3;
    int kinds = 8;                // the indices the picture holds: 0 to kinds - 1
    qsizetype endAfter = -1;      // the end code after so many pixels (-1: after all)
    bool literalRoots = false;    // a pixel a code, each code its index plus 256 (code size 9)
};

QRgb ScreenColour(int i) { return qRgb(20 + 25 * i, 180 - 10 * i, 40 + 30 * i) & 0xFFFFFFu; }
QRgb OwnColour(int i) { return qRgb(200 - 15 * i, 60 + 20 * i, 100) & 0xFFFFFFu; }

// The picture's index at `x` of its `stored`-th row as stored.
int Index(int x, int stored, int kinds) { return (x / (1 + stored % 3) + 2 * stored) % kinds; }

QByteArray Le16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }

QByteArray Table(int entries, QRgb (*colour)(int)) {
    QByteArray bytes;
    for (int i = 0; i < entries; ++i) bytes.append(char(qRed(colour(i)))).append(char(qGreen(colour(i)))).append(char(qBlue(colour(i))));
    return bytes;
}

int TableBits(int entries) {
    int bits = 1;
    while ((2 << (bits - 1)) < entries) ++bits;
    return bits;
}

// Codes of `width` bits each, packed as a GIF packs them.
QByteArray Packed(const std::vector<int>& codes, int width) {
    QByteArray out;
    quint32 bits = 0;
    int held = 0;
    for (const int code : codes) {
        bits |= quint32(code) << held;
        for (held += width; held >= 8; held -= 8, bits >>= 8) out.append(char(bits & 0xFF));
    }
    if (held > 0) out.append(char(bits & 0xFF));
    return out;
}

QByteArray File(const Layout& l) {
    QByteArray indices;
    for (int stored = 0; stored < l.place.height(); ++stored)
        for (int x = 0; x < l.place.width(); ++x) indices.append(char(Index(x, stored, l.kinds)));
    if (l.endAfter >= 0) indices.truncate(l.endAfter);
    QByteArray gif = QByteArray("GIF89a") + Le16(l.screen.width()) + Le16(l.screen.height());
    gif.append(char(l.screenColours > 0 ? 0x80 | (TableBits(l.screenColours) - 1) : 0)).append(char(l.background)).append('\0');
    if (l.screenColours > 0) gif += Table(1 << TableBits(l.screenColours), ScreenColour);
    if (l.clear >= 0) gif += QByteArray("\x21\xF9\x04\x01\x00\x00", 6) + char(l.clear) + char(0);
    gif += char(0x2C) + Le16(l.place.x()) + Le16(l.place.y()) + Le16(l.place.width()) + Le16(l.place.height());
    gif += char((l.interlaced ? 0x40 : 0) | (l.ownColours > 0 ? 0x80 | (TableBits(l.ownColours) - 1) : 0));
    if (l.ownColours > 0) gif += Table(1 << TableBits(l.ownColours), OwnColour);
    QByteArray codes;
    if (l.literalRoots) {
        std::vector<int> literal;
        for (qsizetype i = 0; i < indices.size(); ++i) {
            if (i % 200 == 0) literal.push_back(512);
            literal.push_back(256 + quint8(indices[i]));
        }
        literal.push_back(513);
        codes = Packed(literal, 10);
        gif += char(9);
    } else {
        codes = gif::LzwCodes(indices, l.codeSize);
        gif += char(l.codeSize);
    }
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    return gif + char(0) + char(0x3B);
}

// What the file shows, worked out pixel by pixel from its layout.
QImage Expected(const Layout& l, bool damaged) {
    const int entries = l.ownColours > 0 ? 1 << TableBits(l.ownColours) : l.screenColours > 0 ? 1 << TableBits(l.screenColours) : 0;
    const auto table = l.ownColours > 0 ? OwnColour : ScreenColour;
    // A file of no table has no colour for its indices: black, but where it
    // is damaged or has a clear index.
    const QRgb none = damaged || l.clear >= 0 ? kWhite : 0;
    const auto colour = [&](int i) {
        if (i == l.clear) return kWhite;
        // The screen names a table of two entries where it has none: past
        // them, and past the one just after them, white.
        if (entries == 0) return i <= 2 ? none : kWhite;
        return i < entries ? table(i) : kWhite;
    };
    const QRgb around = l.clear >= 0 || l.ownColours > 0 ? kWhite : entries > 0 ? colour(l.background) : none;
    QImage image(l.screen, QImage::Format_RGB32);
    image.fill(around | 0xFF000000u);
    const QList<int> rows = l.interlaced ? gif::InterlacedRows(l.place.height()) : [&] {
        QList<int> r;
        for (int y = 0; y < l.place.height(); ++y) r.append(y);
        return r;
    }();
    qsizetype at = 0;
    for (qsizetype k = 0; k < rows.size(); ++k)
        for (int x = 0; x < l.place.width(); ++x, ++at) {
            const QPoint p = l.place.topLeft() + QPoint(x, rows[k]);
            if (!image.rect().contains(p)) continue;
            const bool given = l.endAfter < 0 || at < l.endAfter;
            image.setPixel(p, (given ? colour(Index(x, int(k), l.kinds)) : kWhite) | 0xFF000000u);
        }
    return image;
}

TEST(PictureGifReader, EveryPixelIsTheOneTheFilesRulesGive) {
    QTemporaryDir dir;
    const Layout layouts[] = {
        {"on its screen", {60, 40}, {0, 0, 60, 40}},
        {"at a place on a larger screen", {70, 50}, {7, 5, 41, 30}},
        {"interlaced at a place", {70, 50}, {7, 5, 41, 30}, 8, 0, 2, -1, true},
        {"interlaced, as wide as its screen, lower down", {41, 50}, {0, 9, 41, 30}, 8, 0, 3, -1, true},
        {"interlaced of three rows", {20, 10}, {0, 0, 20, 3}, 8, 0, 2, -1, true},
        {"its own colours beside the screen's", {70, 50}, {7, 5, 41, 30}, 8, 8},
        {"its own colours alone, interlaced", {41, 50}, {0, 9, 41, 30}, 0, 8, 2, -1, true},
        {"a clear index", {70, 50}, {7, 5, 41, 30}, 8, 0, 2, 3},
        {"a clear index past the table", {60, 40}, {0, 0, 60, 40}, 4, 0, 1, 6, false, 3, 8},
        {"indices past its table", {60, 40}, {0, 0, 60, 40}, 4, 0, 1, -1, false, 3, 8},
        {"no colour table", {70, 50}, {7, 5, 41, 30}, 0, 0, 0, -1, false, 3, 1},
        {"no colour table, cut short by an end code", {70, 50}, {7, 5, 41, 30}, 0, 0, 0, -1, false, 3, 1, 1000},
        {"reaching past its screen", {50, 30}, {20, 10, 41, 30}},
        {"reaching past its screen, interlaced", {50, 30}, {20, 10, 41, 30}, 8, 0, 2, -1, true},
        {"an end code before its last pixel", {60, 40}, {0, 0, 60, 40}, 8, 0, 2, -1, false, 3, 8, 1700},
        {"an end code before its last pixel, interlaced", {60, 40}, {0, 0, 60, 40}, 8, 0, 2, -1, true, 3, 8, 1700},
        {"two colours", {60, 40}, {0, 0, 60, 40}, 2, 0, 1, -1, false, 2, 2},
        {"roots above 255, each the colour of its low byte", {60, 40}, {0, 0, 60, 40}, 8, 0, 2, -1, false, 9, 8, -1, true},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        const QString path = fixture::WriteBytes(dir, QStringLiteral("reader.gif"), File(l));
        const qsizetype area = qsizetype(l.place.width()) * l.place.height();
        const bool damaged = l.endAfter >= 0 && l.endAfter < area;
        const QImage expected = Expected(l, damaged);
        for (const uchar fill : {uchar(0x00), uchar(0xA5)}) {
            const test::NewMemoryFill filled(fill);
            const PictureLoad load = LoadPictureFile(path);
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_EQ(load.damaged, damaged);
            const QImage& shown = load.picture->image();
            ASSERT_EQ(shown.size(), l.screen);
            int unlike = 0;
            QPoint first(-1, -1);
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if ((shown.pixel(x, y) & 0xFFFFFFu) != (expected.pixel(x, y) & 0xFFFFFFu) && unlike++ == 0) first = {x, y};
            EXPECT_EQ(unlike, 0) << "first at " << first.x() << ", " << first.y() << ": "
                                 << std::hex << (first.x() >= 0 ? shown.pixel(first) : 0) << " for "
                                 << (first.x() >= 0 ? expected.pixel(first) : 0);
        }
    }
}

// Code streams planned as a decoder reads them, by a coder of this test's
// own: every root size's table filled to its 4096 entries, then cleared at
// once, cleared only after some hundred codes more at 12 bits (which add
// nothing), or never; a code that stands for the entry it makes itself (the
// string before and its own first element) at the last entry of each width
// and the first of the next; the other codes roots mostly, now and then an
// entry of a few elements. The pixels are the strings the codes stand for.
enum class WhenFull { Clear, ClearLater, NeverClear };

struct PlannedCodes {
    QByteArray data;            // the codes, packed
    QByteArray pixels;          // the indices they stand for
    qsizetype givenBefore = -1; // with a code past the table: the pixels before it
};

PlannedCodes PlanCodes(int codeSize, WhenFull whenFull, int rowPixels, unsigned seed, int pastTableAt = -1) {
    const int clear = 1 << codeSize, roots = std::min(clear, 256);
    std::mt19937 random(seed);
    std::vector<QByteArray> table(4096);
    for (int c = 0; c < roots; ++c) table[size_t(c)] = QByteArray(1, char(c));
    PlannedCodes planned;
    quint64 bits = 0;
    int held = 0, width = codeSize + 1, next = clear + 2, codes = 0, sinceFull = 0;
    const auto put = [&](int code) {
        bits |= quint64(code) << held;
        for (held += width; held >= 8; held -= 8, bits >>= 8) planned.data.append(char(bits & 0xFF));
    };
    QByteArray previous;  // empty: no code since the clear
    const auto restart = [&] {
        put(clear);
        width = codeSize + 1;
        next = clear + 2;
        previous.clear();
    };
    restart();
    // The table filled once, then as many codes again as `ClearLater` waits.
    const int wanted = (4096 - clear - 2) + 700;
    for (;;) {
        if (next == 4096 && !previous.isEmpty() &&
            (whenFull == WhenFull::Clear || (whenFull == WhenFull::ClearLater && ++sinceFull == 300))) {
            restart();
            sinceFull = 0;
        }
        if (codes >= wanted && planned.pixels.size() % rowPixels == 0) break;
        if (codes == pastTableAt) {
            // The first code above the next entry that this width holds.
            const int past = next + 1 < 1 << width ? next + 1 : -1;
            if (past >= 0) {
                planned.givenBefore = planned.pixels.size();
                put(past);
                break;
            }
            ++pastTableAt;
        }
        int code;
        const bool widthStep = next == (1 << width) - 1 || (width > codeSize + 1 && next == 1 << (width - 1));
        if (previous.isEmpty()) {
            code = int(random() % unsigned(roots));
        } else if (next < 4096 && widthStep) {
            code = next;
        } else if (random() % 5 == 0 && next > clear + 2) {
            code = clear + 2 + int(random() % unsigned(next - clear - 2));
            if (table[size_t(code)].size() > 6) code = int(random() % unsigned(roots));
        } else {
            code = int(random() % unsigned(roots));
        }
        const QByteArray string = code == next ? previous + previous[0] : table[size_t(code)];
        put(code);
        ++codes;
        planned.pixels += string;
        if (!previous.isEmpty() && next < 4096) {
            table[size_t(next++)] = previous + string[0];
            if (next == 1 << width && width < 12) ++width;
        }
        previous = string;
    }
    put(clear + 1);
    if (held > 0) planned.data.append(char(bits & 0xFF));
    return planned;
}

QRgb PlannedColour(int i) { return qRgb(i, 255 - i, (i * 7) & 0xFF) & 0xFFFFFFu; }

// A GIF of one picture of `codes` at `place` on `screen`, its 256 colours
// in the screen's table, the background the screen's third.
QByteArray PlannedFile(QSize screen, QRect place, int codeSize, const QByteArray& codes) {
    QByteArray gif = QByteArray("GIF89a") + Le16(screen.width()) + Le16(screen.height()) + char(0xF7) + char(2) + char(0);
    gif += Table(256, PlannedColour);
    gif += char(0x2C) + Le16(place.x()) + Le16(place.y()) + Le16(place.width()) + Le16(place.height()) + char(0);
    gif += char(codeSize);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    return gif + char(0) + char(0x3B);
}

// Every root size's full table, cleared at once, later or never, with a
// self-referring code at each width step, decoded to the pixels coded, in
// a picture as wide as its screen and in one narrower than it (whose
// indices are decoded apart first); and a code past the table, where one
// fits its width, ending the picture there, damaged, white after it,
// never a read outside the table (the sanitized build reads every access).
TEST(PictureGifReader, EveryRootSizesFullTableAsItsCoder) {
    QTemporaryDir dir;
    constexpr int kRow = 97;
    const std::pair<const char*, WhenFull> modes[] = {
        {"cleared when full", WhenFull::Clear}, {"clear deferred", WhenFull::ClearLater}, {"never cleared", WhenFull::NeverClear}};
    for (int codeSize = 2; codeSize <= 11; ++codeSize)
        for (const auto& [modeName, mode] : modes)
            for (const bool pastTable : {false, true})
                for (const bool narrower : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "root size " << codeSize << ", " << modeName
                                                    << (pastTable ? ", a code past the table" : "")
                                                    << (narrower ? ", narrower than its screen" : ""));
                    const unsigned seed = unsigned(codeSize * 10 + int(mode));
                    const PlannedCodes whole = PlanCodes(codeSize, mode, kRow, seed);
                    const PlannedCodes planned =
                        pastTable ? PlanCodes(codeSize, mode, kRow, seed, (4096 - (1 << codeSize)) * 3 / 4) : whole;
                    if (pastTable) {
                        ASSERT_GT(planned.givenBefore, whole.pixels.size() / 2);
                    }
                    const int rows = int(whole.pixels.size() / kRow);
                    const QRect place = narrower ? QRect(5, 3, kRow, rows) : QRect(0, 0, kRow, rows);
                    const QSize screen = narrower ? QSize(kRow + 9, rows + 5) : QSize(kRow, rows);
                    const QString path = fixture::WriteBytes(dir, QStringLiteral("table.gif"), PlannedFile(screen, place, codeSize, planned.data));
                    const qsizetype given = pastTable ? planned.givenBefore : whole.pixels.size();
                    for (const uchar fill : {uchar(0x00), uchar(0xA5)}) {
                        const test::NewMemoryFill filled(fill);
                        const PictureLoad load = LoadPictureFile(path);
                        ASSERT_TRUE(load.picture) << load.error.toStdString();
                        EXPECT_EQ(load.damaged, pastTable);
                        const QImage& shown = load.picture->image();
                        ASSERT_EQ(shown.size(), screen);
                        int unlike = 0;
                        for (int y = 0; y < screen.height(); ++y)
                            for (int x = 0; x < screen.width(); ++x) {
                                const QPoint p(x - place.x(), y - place.y());
                                const qsizetype at = qsizetype(p.y()) * kRow + p.x();
                                const QRgb expected = !place.contains(x, y) ? PlannedColour(2)
                                                      : at < given          ? PlannedColour(quint8(whole.pixels[at]))
                                                                            : kWhite;
                                if ((shown.pixel(x, y) & 0xFFFFFFu) != expected) ++unlike;
                            }
                        EXPECT_EQ(unlike, 0);
                    }
                }
}

// A screen of no pixels (its sides 0, and those of its picture) holds no
// picture: refused, naming it, with nothing set aside (the fuzzing found
// the memory of such a picture kept).
TEST(PictureGifReader, AScreenOfNoPixelsIsRefused) {
    QTemporaryDir dir;
    Layout empty{"empty", {0, 0}, {0, 0, 0, 0}};
    const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, QStringLiteral("empty.gif"), File(empty)));
    EXPECT_FALSE(load.picture);
    EXPECT_EQ(load.error, QStringLiteral("The image file could not be read: its screen holds no pixels."));
}

}  // namespace
}  // namespace pq::gif_reader
