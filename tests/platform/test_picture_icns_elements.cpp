// The old ICNS pictures of 24-bit colour (is32, il32, ih32, it32, and an
// icp4 or icp5 holding such data) are read from their own element wherever
// the file puts it: at the top level, after a table of contents (true, or
// naming another element's place as such a picture), after an info
// element, inside an icp4 or icp5, inside each variant. A picture whose
// data ends early is white from its first pixel the data does not give
// whole, with the caution, and never takes its missing channels from the
// bytes after its element; and an icon file of several pictures of the
// largest sides opens at the deepest.
#include "new_memory_fill.h"
#include "picture_steps_fixtures.h"
#include "support/fixtures.h"
#include "platform/picture/layout.h"
#include "platform/picture/loader.h"
#include "icns_writer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace pq {
namespace {

// A picture whose channels differ at every pixel, so that a channel read
// from elsewhere shows.
QImage IcnsDrawn(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, qRgb(x * 255 / side, (y * 37 + x) % 256, (x * 7 + y * 3) % 251));
    return image;
}

// Bytes after the picture's element, inside the same container: read as
// runs, they would give every channel its values.
const QByteArray kIcnsAfter = icns::Element("name", QByteArray(400, '\x7F'));

// The side of each kind's picture.
int IcnsSide(const QByteArray& type) {
    return type == "is32" || type == "icp4" ? 16 : type == "il32" || type == "icp5" ? 32 : type == "ih32" ? 48 : 128;
}

// How far a picture's data goes.
enum class IcnsCut { Whole, InABlueLiteral, NoBlue, RedOnly };

// The data of a picture of `type` (its blue in literal runs), cut as `cut`
// says; `bluePixels`: the pixels it gives whole.
QByteArray IcnsCutData(const QByteArray& type, IcnsCut cut, qint64& bluePixels) {
    const int side = IcnsSide(type);
    const qint64 pixels = qint64(side) * side;
    const QImage image = IcnsDrawn(side);
    QByteArray data = icns::RunCodedData(type == "icp4" || type == "icp5" ? QByteArray("is32") : type, image, true);
    const std::array<QByteArray, 3> channels = icns::Channels(image);
    const qsizetype blue = icns::LiteralRunBytes(pixels);
    bluePixels = pixels;
    switch (cut) {
    case IcnsCut::Whole: break;
    case IcnsCut::InABlueLiteral:
        bluePixels = pixels * 5 / 8 + 3;  // inside a literal run, past a quarter
        data.chop(blue - icns::LiteralRunBytes(bluePixels));
        break;
    case IcnsCut::NoBlue:
        bluePixels = 0;
        data.chop(blue);
        break;
    case IcnsCut::RedOnly:
        bluePixels = 0;
        data.chop(blue + icns::ChannelRuns(channels[1]).size());
        break;
    }
    return data;
}

// The containers a picture's element stands in, each a file of it.
struct IcnsContainer {
    const char* name;
    std::function<QByteArray(const QByteArray& type, const QByteArray& data)> file;
};

std::vector<IcnsContainer> IcnsContainers() {
    using Entries = QList<std::pair<QByteArray, QByteArray>>;
    const QByteArray plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>";
    std::vector<IcnsContainer> containers = {
        {"top", [](const QByteArray& t, const QByteArray& d) { return icns::Element("icns", icns::Element(t, d) + kIcnsAfter); }},
        {"contents",
         [](const QByteArray& t, const QByteArray& d) {
             const Entries named = {{t, d}, {"name", kIcnsAfter.mid(8)}};
             return icns::File(Entries{{"TOC ", icns::Contents(named)}} + named);
         }},
        // The table names the info element's place as a picture of 24-bit
        // colour: it is read as the info it is.
        {"contents-misnaming-info",
         [plist](const QByteArray& t, const QByteArray& d) {
             const Entries named = {{"is32", plist}, {t, d}, {"name", kIcnsAfter.mid(8)}};
             return icns::File(Entries{{"TOC ", icns::Contents(named)}, {"info", plist}, {t, d}, {"name", kIcnsAfter.mid(8)}});
         }},
        {"after-info",
         [plist](const QByteArray& t, const QByteArray& d) {
             return icns::File({{"info", plist}, {t, d}, {"name", kIcnsAfter.mid(8)}});
         }},
    };
    for (const char* variant : {"tile", "over", "open", "drop", "odrp"})
        containers.push_back({variant, [variant](const QByteArray& t, const QByteArray& d) {
                                  return icns::File({{variant, icns::Element(t, d) + kIcnsAfter}});
                              }});
    return containers;
}

// Every container x every kind x each cut: whole, the picture as drawn
// with no caution; cut in its blue channel, drawn up to the first pixel
// whose blue is missing and white from there, with the caution; with no
// blue, refused for what it holds; the same under two fills every time.
TEST(PictureIcnsElements, EachElementIsReadWithinItsBoundsWhereverItStands) {
    QTemporaryDir dir;
    const struct {
        IcnsCut cut;
        const char* name;
    } cuts[] = {{IcnsCut::Whole, "whole"}, {IcnsCut::InABlueLiteral, "cut-literal"}, {IcnsCut::NoBlue, "no-blue"},
                {IcnsCut::RedOnly, "red-only"}};
    for (const IcnsContainer& container : IcnsContainers())
        for (const QByteArray type : {"is32", "il32", "ih32", "it32", "icp4", "icp5"})
            for (const auto& cut : cuts) {
                const std::string name = std::string(container.name) + "-" + type.toStdString() + "-" + cut.name;
                SCOPED_TRACE(name);
                qint64 whole = 0;
                const QByteArray data = IcnsCutData(type, cut.cut, whole);
                const QString path = fixture::WriteBytes(dir, QString::fromStdString(name) + ".icns", container.file(type, data));
                const int side = IcnsSide(type);
                const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
                if (whole == 0) {
                    EXPECT_FALSE(load.picture);
                    EXPECT_EQ(load.error, QStringLiteral("The image file could not be read: the file is damaged: the data "
                                                         "it holds can fill at most 0 of its %1 × %1 pixels.")
                                              .arg(side));
                    continue;
                }
                if (!load.picture) {
                    ADD_FAILURE() << load.error.toStdString();
                    continue;
                }
                EXPECT_EQ(load.damaged, cut.cut != IcnsCut::Whole);
                EXPECT_EQ(load.storedSize, QSize(side, side));
                EXPECT_EQ(load.picture->depth(), 24);
                QImage expected = IcnsDrawn(side);
                for (qint64 p = whole; p < qint64(side) * side; ++p)
                    expected.setPixel(int(p % side), int(p / side), qRgb(255, 255, 255));
                EXPECT_EQ(load.picture->image(), expected) << test::FirstDifference(load.picture->image(), expected);
            }
}

// A picture's alpha is the first whole 8-bit mask of its sides in its own
// container (the file's top level, or its variant): of 32-bit colour, put
// over white. A mask of another container, or of a length that is not its
// sides', is not its own; a picture of 4 bytes a pixel (red, green, blue
// and one unused) is read as such.
TEST(PictureIcnsElements, APictureTakesTheMaskOfItsOwnContainer) {
    QTemporaryDir dir;
    const QImage drawn = IcnsDrawn(32);
    QByteArray mask;
    QImage masked = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            mask += char((x * 8 + y) % 256);
            masked.setPixel(x, y, (masked.pixel(x, y) & 0xFFFFFFu) | quint32((x * 8 + y) % 256) << 24);
        }
    const QByteArray runs = icns::RunCodedData("il32", drawn);
    QByteArray raw;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = drawn.pixel(x, y);
            raw += char(qRed(c));
            raw += char(qGreen(c));
            raw += char(qBlue(c));
            raw += '\x55';
        }
    const struct {
        const char* name;
        QByteArray file;
        bool withMask;
    } cases[] = {
        {"top.icns", icns::File({{"il32", runs}, {"l8mk", mask}}), true},
        {"mask-first.icns", icns::File({{"l8mk", mask}, {"il32", runs}}), true},
        {"tile.icns", icns::File({{"tile", icns::Elements({{"il32", runs}, {"l8mk", mask}})}}), true},
        {"raw.icns", icns::File({{"il32", raw}, {"l8mk", mask}}), true},
        {"raw-unmasked.icns", icns::File({{"il32", raw}}), false},
        {"top-mask-tile-picture.icns", icns::File({{"tile", icns::Element("il32", runs)}, {"l8mk", mask}}), false},
        {"short-mask.icns", icns::File({{"il32", runs}, {"l8mk", mask.left(1000)}}), false},
        {"small-mask.icns", icns::File({{"il32", runs}, {"s8mk", mask.left(256)}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, c.name, c.file));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->depth(), c.withMask ? 32 : 24);
        // Put over white within a level of the blend's rounding.
        const QImage expected = c.withMask ? steps::OnWhite(masked) : drawn;
        const QImage& got = load.picture->image();
        ASSERT_EQ(got.size(), expected.size());
        int most = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = got.pixel(x, y), q = expected.pixel(x, y);
                most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            }
        EXPECT_LE(most, 1) << test::FirstDifference(got, expected);
    }
}

// A PNG of `image`, as Qt writes it.
QByteArray IcoPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "png").write(image));
    return bytes;
}

// Qt's reader of icons takes an element for a picture of 24-bit colour by
// its name's shape (a letter, a size's letter, 32: "ks32" is a 16 x 16 one,
// as fuzzing found inside an `open` variant): such an element is ours too,
// read within its bounds; and a larger element that reader does not list
// is not the picture shown. And where Qt's reader reads the picture (a PNG),
// a table of contents standing first that names other than the elements
// after it (an is32 where the element is a PNG's icp4) is refused, as Qt's
// reader would decode the PNG's bytes as runs; one that names them opens.
TEST(PictureIcnsElements, ElementsAreTakenAsQtsReaderTakesThemOrRefused) {
    QTemporaryDir dir;
    qint64 whole = 0;
    const QByteArray cut = IcnsCutData("is32", IcnsCut::InABlueLiteral, whole);
    const QByteArray full = icns::RunCodedData("il32", IcnsDrawn(32));
    qint64 wholeLarge = 0;
    const QByteArray cutLarge = IcnsCutData("il32", IcnsCut::InABlueLiteral, wholeLarge);
    const struct {
        const char* name;
        QByteArray file;
        int side;
        qint64 given;  // the pixels whole
    } named[] = {
        {"ks32-in-open.icns", icns::File({{"open", icns::Element("ks32", cut) + kIcnsAfter}}), 16, whole},
        {"Xl32.icns", icns::File({{"Xl32", full}}), 32, 32 * 32},
        // Beside a larger element of a kind Qt's reader reads only as a PNG
        // or JPEG 2000, holding neither, which it does not list (fuzzing
        // found both): the picture of runs is the one shown.
        {"icp6-beside.icns", icns::File({{"open", icns::Element("ks32", cut) + icns::Element("icp6", QByteArray(24, '\x7F'))}}),
         16, whole},
        {"ic08-beside.icns", icns::File({{"il32", full}, {"ic08", QByteArray(24, '\x7F')}}), 32, 32 * 32},
        // A larger PNG past the length the file's header gives, where Qt's
        // reader does not look.
        {"png-past-header.icns", icns::File({{"il32", cutLarge}}) + icns::Element("ic07", IcoPng(IcnsDrawn(128))), 32,
         wholeLarge},
    };
    for (const auto& c : named) {
        SCOPED_TRACE(c.name);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, c.name, c.file));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.damaged, c.given < c.side * c.side);
        QImage expected = IcnsDrawn(c.side);
        for (qint64 p = c.given; p < qint64(c.side) * c.side; ++p)
            expected.setPixel(int(p % c.side), int(p / c.side), qRgb(255, 255, 255));
        EXPECT_EQ(load.picture->image(), expected) << test::FirstDifference(load.picture->image(), expected);
    }
    QImage drawn = IcnsDrawn(16);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "png").write(drawn));
    using Entries = QList<std::pair<QByteArray, QByteArray>>;
    const Entries pictures = {{"icp4", png}};
    const QString agreeing = fixture::WriteBytes(
        dir, "contents.icns", icns::File(Entries{{"TOC ", icns::Contents(pictures)}} + pictures));
    const PictureLoad opened = test::LoadedTheSameUnderTwoFills(agreeing);
    ASSERT_TRUE(opened.picture) << opened.error.toStdString();
    EXPECT_EQ(opened.picture->image(), drawn);
    const QString misnaming = fixture::WriteBytes(
        dir, "misnaming.icns", icns::File(Entries{{"TOC ", icns::Contents({{"is32", png}})}} + pictures));
    const PictureLoad refused = test::LoadedTheSameUnderTwoFills(misnaming);
    EXPECT_FALSE(refused.picture);
    EXPECT_EQ(refused.error, QStringLiteral("The image file could not be read: the file is damaged: its table of contents "
                                            "does not name the parts that follow it."));
}

// ---- ICO ----


// An ICO of PNG pictures, its directory giving each one's sides and bits.
QByteArray IcoOfPngs(const QList<std::pair<QImage, int>>& pictures) {
    QByteArray directory = QByteArray("\0\0\1\0", 4);
    directory.append(char(pictures.size())).append('\0');
    QByteArray data;
    const qsizetype start = 6 + 16 * pictures.size();
    for (const auto& [image, bits] : pictures) {
        const QByteArray png = IcoPng(image);
        directory.append(char(image.width())).append(char(image.height())).append(2, '\0');
        directory += QByteArray("\1\0", 2) + char(bits) + '\0' + steps::Le32Bytes(quint32(png.size())) +
                     steps::Le32Bytes(quint32(start + data.size()));
        data += png;
    }
    return directory + data;
}

// Of pictures of the largest sides, an icon file opens at the deepest by
// what its picture's own header gives (a PNG's samples), of those at the
// deepest by the bits the directory gives, the first of the deepest.
TEST(PictureIcnsElements, AnIcoOpensAtTheDeepestOfItsLargestPictures) {
    QTemporaryDir dir;
    QImage few(32, 32, QImage::Format_Indexed8);
    few.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 0)});
    few.fill(0);
    QImage deep(32, 32, QImage::Format_ARGB32);
    deep.fill(qRgba(0, 255, 0, 255));
    QImage deepToo(32, 32, QImage::Format_ARGB32);
    deepToo.fill(qRgba(0, 0, 255, 255));
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(qRgba(9, 9, 9, 255));
    const struct {
        const char* name;
        QList<std::pair<QImage, int>> pictures;
        int shown;
        QRgb colour;
    } cases[] = {
        {"few-first.ico", {{small, 32}, {few, 32}, {deep, 32}}, 2, 0x00FF00u},  // the directory's bits are not the picture's
        {"deep-first.ico", {{deep, 32}, {few, 32}}, 0, 0x00FF00u},
        {"equal.ico", {{deepToo, 32}, {deep, 32}}, 0, 0x0000FFu},
        {"directory-bits-among-equals.ico", {{deepToo, 4}, {deepToo, 8}, {deep, 32}}, 2, 0x00FF00u},
        {"picture-bits-before-the-directory's.ico", {{deep, 4}, {few, 32}}, 0, 0x00FF00u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixture::WriteBytes(dir, c.name, IcoOfPngs(c.pictures));
        EXPECT_EQ(InspectLayout(path).iconIndex, c.shown);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.picture->image().size(), QSize(32, 32));
        EXPECT_EQ(load.picture->rgb(5, 5), c.colour);
    }
}

// Entries of an icon file may point at the same bytes: a PNG of many
// chunks that every entry points at is walked once for each place and
// length the directory gives it, and all the walks together take no more
// chunks than the file's bytes could hold, so that the walk costs no more
// than the file's bytes, counted in its steps of reading (each read, each
// block of a pass), and reads a few times what the file holds at the most
// (the directory and the picture are read again as the walk begins and
// ends, the walks over the PNG's chunks read ahead), though its directory is larger than a window of reading and the
// walk goes from each entry to the picture. A file whose entries end at
// one after another of the PNG's chunks would have it walked again for
// each: it is refused.
TEST(PictureIcnsElements, AnIcosEntriesOverOnePngAreWalkedOnce) {
    QTemporaryDir dir;
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(qRgba(0, 255, 0, 255));
    const QByteArray plain = IcoPng(image);
    constexpr int kChunks = 3000, kEntries = 5000;
    QByteArray chunks;
    for (int k = 0; k < kChunks; ++k) chunks += steps::PngChunk("zzZz", {});
    const qsizetype iend = plain.size() - 12;
    const QByteArray png = plain.left(iend) + chunks + plain.mid(iend);
    // The directory: `kEntries` entries at the PNG, the k-th `length(k)` bytes long.
    const auto ico = [&](const std::function<qsizetype(int)>& length) {
        QByteArray file = QByteArray("\0\0\1\0", 4) + char(kEntries & 0xFF) + char(kEntries >> 8);
        const qsizetype start = 6 + 16 * kEntries;
        for (int k = 0; k < kEntries; ++k)
            file += QByteArray("\x20\x20\0\0\1\0\x20\0", 8) + steps::Le32Bytes(quint32(length(k))) +
                    steps::Le32Bytes(quint32(start));
        return file + png;
    };
    const struct {
        const char* name;
        QByteArray file;
        const char* refusal;  // the refusal's text; empty where the file opens
    } cases[] = {
        {"entries-at-one-png.ico", ico([&](int) { return png.size(); }), ""},
        {"entries-at-its-chunks.ico", ico([&](int k) { return iend + 12 * (k + 1); }),
         "The image file could not be read: the file is damaged: its pictures lie over one another, and walked for "
         "each of them, their PNG parts number more than the file could hold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixture::WriteBytes(dir, c.name, c.file);
        const qint64 before = LayoutReadSteps(), bytesBefore = LayoutBytesRead();
        InspectLayout(path);
        EXPECT_LE(LayoutReadSteps() - before, c.file.size() / 2);
        EXPECT_LE(LayoutBytesRead() - bytesBefore, 4 * c.file.size());
        const PictureLoad load = LoadPictureFile(path);
        if (*c.refusal != 0) {
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.error, QString::fromUtf8(c.refusal));
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.picture->image().size(), QSize(32, 32));
        EXPECT_EQ(load.picture->rgb(5, 5), 0x00FF00u);
    }
}

}  // namespace
}  // namespace pq
