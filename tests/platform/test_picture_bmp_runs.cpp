// Run-length coded BMP (RLE8 and RLE4): each form of code, and the forms
// the format leaves open (a run past its row's end, a delta past the
// picture, codes after the end, an index past the palette, codes cut
// short), against the pixels the codes give, written out, and against
// gdk-pixbuf's BMP loader, under two fills of new memory.
#include "common_layouts.h"
#include "independent_decoders.h"
#include "new_memory_fill.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Sixteen colours, none white nor grey, none alike.
QList<QRgb> Colours(int count) {
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i) colours.append(qRgb(15 * i, 220 - 9 * i, 40 + (i * 67) % 160));
    return colours;
}

struct RunCase {
    const char* name;
    int bits;  // 8: RLE8, 4: RLE4
    QByteArray codes;
    // The picture, rows from the top: an index as a hexadecimal digit, a
    // white pixel as '.'. Its sides are the picture's.
    std::vector<const char*> rows;
    bool damaged = false;
    int colours = 16;
    // Where gdk-pixbuf's loader shows the file otherwise, why (none: it
    // shows the rows kept as ours does).
    const char* gdkOtherwise = nullptr;
};

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

const RunCase kCases[] = {
    {"RLE8 runs, ends of line and the end", 8, Hex("0401 0000 0202 0203 0000 0104 0305 0001"), {"4555", "2233", "1111"}},
    {"RLE8 lines and the picture ended early", 8, Hex("0201 0000 0000 0102 0001"), {"2...", "....", "11.."}},
    {"RLE8 a delta", 8, Hex("0101 0002 0201 0203 0001"), {".....", "...33", "1...."}},
    {"RLE8 absolute runs, odd with its padding and even", 8, Hex("0003 010203 00 0204 0000 0004 05060708 0109 0001"),
     {"56789", "12344"}},
    {"RLE8 a run past its row's end is cut there", 8, Hex("0601 0202 0000 0303 0001"), {"333.", "1111"}},
    {"RLE8 an absolute run past its row's end", 8, Hex("0006 010203040506 0000 0207 0001"), {"77..", "1234"}},
    {"RLE8 a delta past the picture ends it", 8, Hex("0201 0002 0105 0203 0001"), {"....", "....", "11.."}},
    {"RLE8 a delta past the row's right end", 8, Hex("0201 0002 0500 0203 0000 0104 0001"), {"4...", "11.."}},
    {"RLE8 codes after the end are not read", 8, Hex("0401 0001 0402 0403"), {"....", "1111"}},
    {"RLE8 an end of line past the last row ends the picture", 8, Hex("0201 0000 0202 0000 0203"), {"22", "11"}},
    {"RLE8 an index past the palette is white", 8, Hex("0207 0201 0000 0103 01ff 0202 0001"), {"3.22", "..11"}, false, 4,
     "an index past the palette black"},
    {"RLE8 cut inside a run", 8, Hex("0801 0000 0802 0000 0803 01"),
     {"........", "........", "22222222", "11111111"}, true},
    {"RLE8 cut inside an absolute run", 8, Hex("0401 0000 0402 0000 0004 0303"), {"....", "2222", "1111"}, true},
    {"RLE8 cut inside a delta", 8, Hex("0401 0000 0002 01"), {"....", "1111"}, true},
    {"RLE4 runs, the high nibble first", 4, Hex("0512 0000 0434 0001"), {"3434.", "12121"}},
    {"RLE4 absolute runs, with and without their padding", 4, Hex("0003 1230 0345 0000 0005 6789a0 00 0001"),
     {"6789a.", "123454"}},
    {"RLE4 a run past its row's end is cut there", 4, Hex("0612 0000 0401 0001"), {"0101", "1212"}},
    {"RLE4 a run of one, a delta", 4, Hex("0110 0002 0101 0223 0001"), {"....", "..23", "1..."}},
    {"RLE4 a delta past the picture ends it", 4, Hex("0312 0002 0003 0145 0001"), {"....", "121."}},
    {"RLE4 an index past the palette is white", 4, Hex("0419 0001"), {"1.1."}, false, 4,
     "an index past the palette black"},
    {"RLE4 cut inside an absolute run", 4, Hex("0412 0000 0005 34"), {"....", "1212"}, true},
};

TEST(PictureBmpRuns, EachFormOfCodeShowsThePixelsItsCodesGive) {
    QTemporaryDir dir;
    for (const RunCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const int width = int(std::strlen(c.rows[0])), height = int(c.rows.size());
        const QList<QRgb> colours = Colours(c.colours);
        const QString path =
            fixture::WriteBytes(dir, "runs.bmp", layouts::RunCodedBmp(width, height, c.bits, colours, c.codes));
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.damaged, c.damaged);
        const QImage& ours = load.picture->image();
        ASSERT_EQ(ours.size(), QSize(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const char p = c.rows[size_t(y)][x];
                const QRgb expected = p == '.' ? qRgb(255, 255, 255) : colours[QByteArray(1, p).toInt(nullptr, 16)];
                EXPECT_EQ(ours.pixel(x, y) | 0xFF000000u, expected) << "at (" << x << ", " << y << ")";
            }
        // gdk-pixbuf's loader, its picture put over white, shows the rows
        // ours keeps as ours does (it shows the row a cut code ends inside
        // too).
        int kept = height;
        while (kept > 0 && c.damaged && std::strspn(c.rows[size_t(height - kept)], ".") == size_t(width)) --kept;
        bool asked = false;
        for (const fuzz::oracle::Decoded& other : fuzz::oracle::OtherDecoders::Instance().Ask("bmp", path, ours.size())) {
            if (other.name != QLatin1String("gdk-pixbuf")) continue;
            asked = true;
            ASSERT_EQ(other.picture.size(), ours.size());
            int differing = 0;
            for (int y = height - kept; y < height; ++y)
                for (int x = 0; x < width; ++x) differing += (other.picture.pixel(x, y) | 0xFF000000u) != ours.pixel(x, y);
            if (c.gdkOtherwise)
                EXPECT_GT(differing, 0) << "gdk-pixbuf's loader no longer shows " << c.gdkOtherwise;
            else
                EXPECT_EQ(differing, 0) << "ours and gdk-pixbuf's differ";
        }
        EXPECT_TRUE(asked);
    }
}

}  // namespace
}  // namespace pq
