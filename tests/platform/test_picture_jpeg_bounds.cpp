// What a JPEG's structure lets its decoder cost: its marker segments, and
// the pixels its Huffman-coded data can fill at most.
#include "support/fixtures.h"
#include "platform/picture/layout.h"
#include "platform/picture/loader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace pq::jpeg_bounds_test {
namespace {

struct Writing {
    int quality = 75;
    bool progressive = false;
    bool optimised = false;
};

// `image` as Qt's JPEG writer writes it.
QByteArray JpegOf(const QImage& image, Writing writing = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(writing.quality);
    writer.setProgressiveScanWrite(writing.progressive);
    writer.setOptimizedWrite(writing.optimised);
    return writer.write(image) ? bytes : QByteArray();
}

// Where the frame header's marker stands.
qsizetype FrameAt(const QByteArray& jpeg) {
    for (const char* marker : {"\xFF\xC0", "\xFF\xC1", "\xFF\xC2"})
        if (const qsizetype at = jpeg.indexOf(marker); at >= 0) return at;
    return -1;
}

// The JPEG with its frame header declaring `sides`.
QByteArray Declaring(QByteArray jpeg, QSize sides) {
    const qsizetype frame = FrameAt(jpeg);
    if (frame < 0) return {};
    qToBigEndian<quint16>(quint16(sides.height()), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(quint16(sides.width()), jpeg.data() + frame + 7);
    return jpeg;
}

// A marker segment of `code` holding `data`.
QByteArray Segment(quint8 code, const QByteArray& data = {}) {
    QByteArray segment("\xFF\x00\x00\x00", 4);
    segment[1] = char(code);
    qToBigEndian<quint16>(quint16(data.size() + 2), segment.data() + 2);
    return segment + data;
}

// The JPEG with `segments` put in at `at`: right after its start marker
// when 0, before its `at`-th scan otherwise.
QByteArray WithSegments(QByteArray jpeg, const QByteArray& segments, int at = 0) {
    qsizetype place = 2;
    for (int scan = 0; scan < at && place >= 0; ++scan) place = jpeg.indexOf("\xFF\xDA", place + 1);
    if (place < 0) return {};
    return jpeg.insert(place, segments);
}

// The marker segments of a JPEG (but its scans' headers), up to its end.
int SegmentsOf(const QByteArray& jpeg) {
    int count = 0;
    for (qsizetype at = 2; at + 4 <= jpeg.size();) {
        const quint8 code = quint8(jpeg[at + 1]);
        if (code == 0xD9) break;
        const qsizetype length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (code != 0xDA) {
            ++count;
            at += 2 + length;
            continue;
        }
        // Past the scan's coded data, to the next marker but a restart.
        for (at += 2 + length; at + 1 < jpeg.size(); ++at)
            if (quint8(jpeg[at]) == 0xFF && jpeg[at + 1] != 0 && (quint8(jpeg[at + 1]) & 0xF8) != 0xD0) break;
    }
    return count;
}

// A photograph-like picture: smooth shading with a fine texture over it.
QImage Shaded(QSize sides) {
    QImage image(sides, QImage::Format_RGB32);
    for (int y = 0; y < sides.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < sides.width(); ++x) {
            const int grain = int((quint32(x) * 2654435761u ^ quint32(y) * 40503u) >> 28);
            line[x] = qRgb((x / 7 + grain) & 0xFF, (y / 5 + x / 11) & 0xFF, (x * y / 997 + grain * 3) & 0xFF);
        }
    }
    return image;
}

enum class Outcome { Opens, Refused };
struct Case {
    const char* name;
    QByteArray file;
    Outcome outcome;
    const char* message = "";  // part of a refusal's text
};

// Each file opens whole at `size`, or is refused with its message before
// any pixel is decoded.
void ExpectOutcomes(const QList<Case>& cases, QSize size) {
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.isEmpty());
        const QString path = fixture::WriteBytes(dir, QString::fromLatin1(c.name) + ".jpg", c.file);
        const qint64 decodes = PixelDecodesStarted();
        const PictureLoad load = LoadPictureFile(path);
        if (c.outcome == Outcome::Refused) {
            EXPECT_FALSE(load.picture);
            EXPECT_TRUE(load.recognised);
            EXPECT_EQ(PixelDecodesStarted(), decodes);
            EXPECT_TRUE(load.error.contains(QString::fromUtf8(c.message))) << load.error.toStdString();
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image().size(), size);
    }
}

// libjpeg keeps the comments and APP1 and APP2 segments in a list it walks
// to its end for each new one, so a file of many thousands takes its
// decoder seconds before the first pixel. A file of more than 2000 marker
// segments, before its picture or among its scans, is refused unread; one
// of up to 2000, as many as metadata split over segments takes, opens.
TEST(PictureJpegBounds, AFloodOfMarkerSegmentsIsRefusedBeforeDecoding) {
    const QSize sides(40, 30);
    const QImage image = fixture::BlankImage(sides, QColor(200, 30, 30));
    const QByteArray baseline = JpegOf(image), progressive = JpegOf(image, {75, true, false});
    const auto many = [](int count, quint8 code, const QByteArray& data = {}) {
        QByteArray segments;
        for (int k = 0; k < count; ++k) segments += Segment(code, data);
        return segments;
    };
    // A colour profile split over the most segments it can take, 255.
    QByteArray profile;
    for (int k = 1; k <= 255; ++k)
        profile += Segment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(k) + char(255) + QByteArray(1000, char(k)));
    const int own = SegmentsOf(baseline);
    ASSERT_GT(own, 2);
    ExpectOutcomes(
        {{"comments-100000", WithSegments(baseline, many(100000, 0xFE)), Outcome::Refused,
          "The image file could not be read: the file holds more than 2000 marker segments before its picture, more "
          "than an encoder writes"},
         {"app1-100000", WithSegments(baseline, many(100000, 0xE1)), Outcome::Refused,
          "more than 2000 marker segments before its picture"},
         {"comments-before-the-frame", WithSegments(baseline, many(2001 - own, 0xFE)), Outcome::Refused,
          "more than 2000 marker segments before its picture"},
         {"comments-among-scans", WithSegments(progressive, many(30000, 0xFE), 3), Outcome::Refused,
          "more than 2000 marker segments among its picture's scans"},
         {"comments-after-the-scan", baseline.left(baseline.size() - 2) + many(30000, 0xFE) + "\xFF\xD9",
          Outcome::Refused, "more than 2000 marker segments among its picture's scans"},
         {"comments-2000", WithSegments(baseline, many(2000 - own, 0xFE)), Outcome::Opens},
         {"profile-and-comments", WithSegments(baseline, profile + many(300, 0xE1, "http://ns.adobe.com/xap/1.0/")),
          Outcome::Opens},
         {"flashpix-300", WithSegments(progressive, many(300, 0xE2, QByteArray("FPXR\0\0\0\1", 8)), 2),
          Outcome::Opens}},
        sides);
}

// Every 8 x 8 block of a sequential scan takes 2 bits at the least, every
// block of a progressive file's DC scans a bit: a frame header declaring
// far more pixels than its data can so fill is refused before a decoder
// sets memory aside for them.
TEST(PictureJpegBounds, AFrameFarBeyondItsCodedDataIsRefusedBeforeDecoding) {
    const QImage photo = Shaded({1600, 1200});
    const QByteArray baseline = JpegOf(photo), progressive = JpegOf(photo, {75, true, false});
    const QByteArray grey = JpegOf(photo.convertToFormat(QImage::Format_Grayscale8), {75, true, true});
    // A file as small as a full one of a 1600 x 1200 photograph.
    ASSERT_GT(baseline.size(), 150 << 10);
    ASSERT_GT(progressive.size(), 130 << 10);
    const QSize huge(30000, 30000);
    ExpectOutcomes({{"baseline-30000", Declaring(baseline, huge), Outcome::Refused,
                     "The image file could not be read: the file is damaged: the data it holds can fill at most"},
                    {"progressive-30000", Declaring(progressive, huge), Outcome::Refused, "of its 30000 × 30000 pixels."},
                    {"grey-30000", Declaring(grey, huge), Outcome::Refused, "of its 30000 × 30000 pixels."},
                    {"progressive-8000", Declaring(progressive, {8000, 8000}), Outcome::Refused,
                     "of its 8000 × 8000 pixels."}},
                   huge);
}

// The pictures that compress best, one colour at every quality, in every
// form Qt's writer makes: their data fills them whole, so they open whole.
TEST(PictureJpegBounds, TheCheapestPicturesOpenWhole) {
    QTemporaryDir dir;
    const QList<QColor> colours{Qt::white, Qt::black, QColor(200, 30, 30)};
    const QList<Writing> forms{{1, false, false}, {50, false, false}, {100, false, false}, {1, false, true},
                               {100, false, true}, {1, true, false}, {50, true, false}, {100, true, true}};
    for (const QSize sides : {QSize(1, 1), QSize(17, 9), QSize(1, 700), QSize(700, 1), QSize(333, 257), QSize(2000, 1500)}) {
        for (const QColor& colour : colours) {
            const QImage image = fixture::BlankImage(sides, colour);
            for (const bool grey : {false, true}) {
                for (const Writing& form : forms) {
                    const QString name = QStringLiteral("%1x%2-%3-%4-q%5%6%7.jpg")
                                             .arg(sides.width())
                                             .arg(sides.height())
                                             .arg(colour.name().mid(1))
                                             .arg(grey ? "grey" : "colour")
                                             .arg(form.quality)
                                             .arg(form.progressive ? "-progressive" : "")
                                             .arg(form.optimised ? "-optimised" : "");
                    SCOPED_TRACE(name.toStdString());
                    const QByteArray jpeg = JpegOf(grey ? image.convertToFormat(QImage::Format_Grayscale8) : image, form);
                    ASSERT_FALSE(jpeg.isEmpty());
                    const QString path = fixture::WriteBytes(dir, name, jpeg);
                    const PictureLoad load = LoadPictureFile(path);
                    ASSERT_TRUE(load.picture) << load.error.toStdString();
                    EXPECT_FALSE(load.damaged);
                    EXPECT_EQ(load.picture->image().size(), sides);
                    // Its data reaches every row: the walk finds nothing short.
                    EXPECT_EQ(InspectLayout(path).fillable, -1);
                }
            }
        }
    }
}

// The bound holds within a few rows: the cheapest pictures' data (one
// colour, its tables fitted to its data) fills them, and the same data under
// a frame declaring a little over four times as many rows is refused, as
// data that fills less than a quarter of its picture.
TEST(PictureJpegBounds, TheBoundIsCloseToTheCheapestData) {
    QTemporaryDir dir;
    const QImage white = fixture::BlankImage({2048, 1024}, Qt::white);
    for (const Writing& form : {Writing{75, false, true}, Writing{75, true, false}}) {
        SCOPED_TRACE(form.progressive ? "progressive" : "sequential");
        const QString tall = fixture::WriteBytes(dir, "tall.jpg", Declaring(JpegOf(white, form), {2048, 4224}));
        const FileLayout layout = InspectLayout(tall);
        EXPECT_GE(layout.fillable, qint64{2048} * 1024);
        EXPECT_LT(layout.fillable, qint64{2048} * 1056);
        const PictureLoad load = LoadPictureFile(tall);
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error.contains("of its 2048 × 4224 pixels.")) << load.error.toStdString();
    }
}

// Runs of 0xFF bytes are passed over once, wherever they stand: fill bytes
// before a marker, bytes that are no marker before the next one (libjpeg
// passes over them, 0xFF 0x00 among them), a coded 0xFF in a scan's data
// after fill bytes. A run ended by 0x00 where a marker must stand is told
// as damage at once. The walk's reading is counted in steps (each read, each
// block of a pass), a few for each of the file's markers however long its
// runs are.
TEST(PictureJpegBounds, RunsOfFillBytesArePassedOverOnce) {
    QTemporaryDir dir;
    const QByteArray jpeg = JpegOf(Shaded({64, 48}));
    ASSERT_FALSE(jpeg.isEmpty());
    const qsizetype end = jpeg.size() - 2;  // where the end marker stands
    ASSERT_EQ(jpeg.mid(end), QByteArray("\xFF\xD9"));
    const qsizetype second = 4 + qFromBigEndian<quint16>(jpeg.constData() + 4);  // where the second marker stands
    const auto run = [](qsizetype count) { return QByteArray(count, char(0xFF)); };
    constexpr qsizetype kMegabyte = 1 << 20;
    const struct {
        const char* name;
        QByteArray file;
        const char* refusal;  // part of the refusal's text; empty where the walk takes the file
    } cases[] = {
        {"run-at-a-marker-place", jpeg.left(2) + run(kMegabyte) + '\0' + jpeg.mid(2),
         "The image file could not be read: the file is damaged: where a marker must stand, at byte 1048577, it "
         "holds 0xFF followed by 0x00, which begins no marker."},
        {"fill-bytes-before-a-marker", jpeg.left(2) + run(kMegabyte) + jpeg.mid(2), ""},
        {"run-after-a-stray-byte", jpeg.left(second) + 'x' + run(8192) + '\0' + jpeg.mid(second), ""},
        {"run-in-a-scan", jpeg.left(end) + run(kMegabyte) + '\0' + jpeg.mid(end), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixture::WriteBytes(dir, QString::fromLatin1(c.name) + ".jpg", c.file);
        const qint64 before = LayoutReadSteps();
        const FileLayout layout = InspectLayout(path);
        EXPECT_LE(LayoutReadSteps() - before, 200);
        if (*c.refusal == 0) {
            EXPECT_TRUE(layout.fault.isEmpty()) << layout.fault.toStdString();
            EXPECT_EQ(layout.extent, QSize(64, 48));
            continue;
        }
        const PictureLoad load = LoadPictureFile(path);
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.recognised);
        EXPECT_EQ(load.error, QString::fromUtf8(c.refusal));
    }
}

}  // namespace
}  // namespace pq::jpeg_bounds_test
