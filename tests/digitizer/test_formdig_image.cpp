// Loading the image to digitize: the open dialog, the size limits and every
// refusal with its exact text, the return to the current image, and the
// image type tests on pictures stored in the formats a user brings.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/colour_sampling.h"
#include "digitizer/engine/image_type.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "digitizer_setup/line_page.h"
#include "platform/canvas.h"
#include "support/fixtures.h"
#include "support/sample_chooser_script.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using ImageType = test::ProgramStartTest;

using fixture::StoredAs;

// Drives PCXLOAD with scripted dialogs and judges each load by the same few results: the flags
// EFLAG and NOIMAGEV, the picture held by ImageControl1i, the name in gfile and the messages
// shown. The image files are made on the spot in a temporary folder, from whole pictures down to
// bare headers and plain text.
class ImageLoad : public test::DigitizerStartTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DI = QStringLiteral("D");
        // Zero keeps the load away from the sample images; the sample test sets it to 4.
        DEMOVAR1 = 0;
    }
    QString save(QSize size, const QString& name, StoredAs as = StoredAs::Rgb24Bmp) {
        return fixture::SaveFixture(fixture::BlankImage(size), dir.path(), name, as);
    }
    // Makes a file that exists and can be opened but holds only text, so a refusal comes from its
    // content. The name is free, which lets a test give it a picture's extension. The file is
    // closed on return, before anyone reads it.
    QString garbage(const QString& name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is no picture at all");
        return path;
    }
    // Loads `path` through the open dialog.
    void loadFromDialog(const QString& path) {
        // Both answers are queued before PCXLOAD, because the choice and the file dialog run
        // inside that one call.
        test::ChooseOwnImage();
        services.fileAnswers.enqueue(path);
        w.PCXLOAD();
    }
    QSize loadedSize() const {
        const PictureHandle& p = w.ImageControl1i()->Backdrop();
        // Without a picture this gives the default QSize, which is invalid and so differs from the
        // size of any picture loaded.
        return p == nullptr ? QSize() : QSize(p->width(), p->height());
    }
    // A refused load must also drop the picture that was there before, not merely fail to bring a
    // new one.
    void expectNoImage() const {
        EXPECT_EQ(EFLAG, 1);
        EXPECT_EQ(NOIMAGEV, 1);
        EXPECT_EQ(w.ImageControl1i()->Backdrop(), nullptr);
        EXPECT_TRUE(gfile.isEmpty());
    }
    QTemporaryDir dir;
    test::ScriptedServices services;
    FORMDIG& w = FORMDIG::instance();
};

TEST_F(ImageLoad, TheOpenDialogOffersWhatTheImageReadersOpen) {
    // Ten pixels is the smallest side accepted; the refusal table below shows 9 being turned away.
    const QString path = save({10, 10}, "small", StoredAs::Grey8Png);
    loadFromDialog(path);
    EXPECT_EQ(EFLAG, 0);
    EXPECT_EQ(NOIMAGEV, 0);
    EXPECT_EQ(loadedSize(), QSize(10, 10));
    EXPECT_EQ(gfile, path);
    EXPECT_TRUE(services.messages.isEmpty());
    ASSERT_EQ(services.fileRequests.size(), 1);
    const FileDialogRequest& dialog = services.fileRequests[0].request;
    EXPECT_EQ(dialog.title, "Open Image File");
    EXPECT_EQ(dialog.prompt, "Select the Image File to Digitize...");
    ASSERT_EQ(dialog.filter.size(), 1);
    EXPECT_EQ(dialog.filter[0].name, "Image Types");
    EXPECT_EQ(dialog.filter[0].macType, "PICT");
    EXPECT_EQ(dialog.filter[0].extensions, ImageTypeExtensions());
    // Comparing with ImageTypeExtensions() alone would also pass if that list lost an entry, so
    // the common extensions are checked by name.
    for (const char* ext : {"bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff"})
        EXPECT_TRUE(dialog.filter[0].extensions.contains(QLatin1String(ext))) << ext;
}

TEST_F(ImageLoad, ThirtyTwoThousandPixelsASideLoad) {
    // The limit itself is allowed: 32000 loads and 32001 is refused. The short side of 10 in 8-bit
    // grey keeps the picture at 320,000 pixels.
    loadFromDialog(save({32000, 10}, "wide", StoredAs::Grey8Png));
    EXPECT_EQ(EFLAG, 0);
    EXPECT_EQ(loadedSize(), QSize(32000, 10));
}

TEST_F(ImageLoad, RefusalsAndTheirMessages) {
    const QString tooSmall =
        "Unable to Read Image or Image too Small... Try Saving the Image in a Different Format or as a Larger Image";
    // Some rows hold little more than a header, because the size is judged from the header and
    // refused before the pixels matter. The digits are chosen to go past number types: 3000000000
    // is beyond a signed 32-bit integer, and 40 digits are beyond a 64-bit one, yet the message
    // must give the size without wrapping or rounding.
    const struct {
        const char* what;
        QString path;
        QString text;  // empty: no message
        QString title;
    } cases[] = {
        {"9 x 500", save({9, 500}, "narrow"), tooSmall, "Image Error"},
        {"500 x 9", save({500, 9}, "low"), tooSmall, "Image Error"},
        {"32001 x 500", fixture::SaveBmpHeaderOnly(dir.path(), "wide", {32001, 500}),
         "Maximum Image Width or Height is 32000. This Image is 32001 x 500", "Image Error"},
        {"500 x 40000", fixture::SaveBmpHeaderOnly(dir.path(), "high", {500, 40000}),
         "Maximum Image Width or Height is 32000. This Image is 500 x 40000", "Image Error"},
        {"no picture", garbage("text.png"), "Not a Valid Image... Unable to Load...", "ERROR (FORMDIG.PCXLOAD"},
        // A side no count holds is told as its header writes it, both sides
        // in the digits written.
        {"a width of 40 digits",
         fixture::WriteBytes(dir, "digits.pgm", "P5 1234567890123456789012345678901234567890 10 255\n" + QByteArray(100, '\x40')),
         "Maximum Image Width or Height is 32000. This Image is 1234567890123456789012345678901234567890 x 10",
         "Image Error"},
        {"3000000000 x 20",
         fixture::WriteBytes(dir, "wide.pgm", "P5 3000000000 20 255\n" + QByteArray(100, '\x40')),
         "Maximum Image Width or Height is 32000. This Image is 3000000000 x 20", "Image Error"},
        {"20 x 3000000000 written out",
         fixture::WriteBytes(dir, "tall.pgm", "P2 020 3000000000 255\n1 2 3\n"),
         "Maximum Image Width or Height is 32000. This Image is 20 x 3000000000", "Image Error"},
        // Told as the numbers they are, whatever zeros lead them.
        {"3000000000 x 20 with leading zeros",
         fixture::WriteBytes(dir, "zeros.pgm", "P5 00003000000000 020 255\n" + QByteArray(100, '\x40')),
         "Maximum Image Width or Height is 32000. This Image is 3000000000 x 20", "Image Error"},
        // Too small is checked first, whatever the other side.
        {"3000000000 x 5", fixture::WriteBytes(dir, "thin.pgm", "P5 3000000000 5 255\n" + QByteArray(100, '\x40')),
         tooSmall, "Image Error"},
        {"009 x 3000000000", fixture::WriteBytes(dir, "narrow.pgm", "P5 009 3000000000 255\n" + QByteArray(100, '\x40')),
         tooSmall, "Image Error"},
        // More digits than are kept: told by their count.
        {"a width of 100 digits",
         fixture::WriteBytes(dir, "hundred.pbm", "P4 " + QByteArray(100, '7') + " 2\n" + QByteArray(100, '\x40')),
         "The image file could not be read: its header gives its picture a width of 100 digits, beyond any side "
         "this program takes.",
         "ERROR (FORMDIG.PCXLOAD"},
        {"cancelled", "", "", ""},
        {"missing file", dir.filePath("gone.png"), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        // Both flags are cleared and a 20 x 20 picture is put in place, so that expectNoImage sees
        // the work of this load and not what the row before left behind.
        EFLAG = NOIMAGEV = 0;
        w.ImageControl1i()->SetBackdrop(std::make_shared<const Picture>(fixture::BlankImage({20, 20})));
        loadFromDialog(c.path);
        expectNoImage();
        // Cancelling the dialog and choosing a file that is gone both end without an image and
        // without a word to the user.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(services.messages.isEmpty());
            continue;
        }
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, c.text);
        EXPECT_EQ(services.messages[0].code, 16);
        EXPECT_EQ(services.messages[0].title, c.title);
        EXPECT_EQ(CC, c.text);
    }
}

TEST_F(ImageLoad, APictureThatCannotBeDecodedIsReportedClearly) {
    // The header promises pixels the file does not hold.
    loadFromDialog(fixture::SaveBmpHeaderOnly(dir.path(), "empty", {300, 200}));
    expectNoImage();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG.PCXLOAD");
    EXPECT_TRUE(services.messages[0].text.startsWith("The image file could not be read"))
        << services.messages[0].text.toStdString();
}

TEST_F(ImageLoad, ADamagedPictureOpensWithACaution) {
    const auto [whole, cut] = fixture::SaveJpegAndItsFirstHalf(dir.path(), "drawing");
    // An empty name would mean that the damaged file was not made, and the checks below would then
    // test something else.
    ASSERT_FALSE(cut.isEmpty());
    QFile bmpFile(save({300, 200}, "plain"));
    ASSERT_TRUE(bmpFile.open(QIODevice::ReadOnly));
    const QByteArray bmp = bmpFile.readAll();
    // Writes raw bytes under the given name and returns the full path. The file closes when the
    // lambda returns, so the loop finds it complete.
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    // Half of the BMP still contains its whole header, so the reader knows the full size of 300 x
    // 200 and only the pixel data runs short.
    for (const QString& path : {cut, write("cut.bmp", bmp.left(bmp.size() / 2))}) {
        SCOPED_TRACE(path.toStdString());
        services.messages.clear();
        loadFromDialog(path);
        // This is a caution and not a refusal: the flag stays 0, the picture is kept at full size,
        // and the message has code 48 where the refusals have 16.
        EXPECT_EQ(EFLAG, 0);
        EXPECT_EQ(loadedSize(), QSize(300, 200));
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text,
                  "The Image File is Damaged and May be Incomplete... Parts of the Image May be Missing or Filled In "
                  "by the Image Reader.");
        EXPECT_EQ(services.messages[0].code, 48);
        EXPECT_EQ(services.messages[0].title, "Image Warning");
    }
    // The undamaged originals of both files must load without the caution, which shows that it
    // depends on the damage and not on the format.
    for (const QString& path : {whole, dir.filePath("plain.bmp")}) {
        services.messages.clear();
        loadFromDialog(path);
        EXPECT_EQ(EFLAG, 0);
        EXPECT_TRUE(services.messages.isEmpty());
    }
}

// A picture whose text chunk claims 2 GB in a file of a few bytes, or whose
// pixels would begin past its end, is refused at once, its damage named.
TEST_F(ImageLoad, APictureThatClaimsMoreThanItsFileHoldsIsRefused) {
    // The length is given because the bytes contain zeros; without it QByteArray would stop at the
    // first one.
    QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0\x90\x91\x68\x36", 33);
    // The length field 0x7FFFFFFF is the 2147483647 of the expected message, and "key" is the 3
    // bytes that really follow.
    png += QByteArray("\x7F\xFF\xFF\xFFtEXtkey");
    // A BMP whose pixels would begin past its end holds none of its picture.
    QFile bmpFile(save({300, 200}, "plain"));
    ASSERT_TRUE(bmpFile.open(QIODevice::ReadOnly));
    QByteArray past = bmpFile.readAll();
    // A BMP header stores at byte 10 where its pixels begin, low byte first on every machine. One
    // more than the file size puts that start just past the end, so 0 pixels can be filled.
    qToLittleEndian<quint32>(quint32(past.size() + 1), past.data() + 10);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } files[] = {
        {"claim.png", png, "its tEXt part claims 2147483647 bytes, but only 3 follow."},
        {"past.bmp", past, "the data it holds can fill at most 0 of its 300 × 200 pixels."},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(f.name);
        {
            // The inner scope closes the file, so all its bytes are written before the load reads
            // it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(f.bytes);
        }
        services.messages.clear();
        loadFromDialog(path);
        expectNoImage();
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG.PCXLOAD");
        // The expected words contain a multiplication sign outside ASCII, so they are decoded as
        // UTF-8 before they are compared.
        EXPECT_EQ(services.messages[0].text,
                  QStringLiteral("The image file could not be read: the file is damaged: %1").arg(QString::fromUtf8(f.says)));
    }
}

TEST_F(ImageLoad, ReturnToTheCurrentImageShowsNoDialog) {
    DI = QStringLiteral("R");
    // On this way in the path comes from PCXNAME, so no answer is queued for a file dialog and
    // none may be asked for.
    PCXNAME = save({40, 30}, "current");
    w.PCXLOAD();
    EXPECT_EQ(loadedSize(), QSize(40, 30));
    EXPECT_TRUE(services.fileRequests.isEmpty());
    EXPECT_TRUE(services.messages.isEmpty());

    // The load above succeeded, so this failure also shows that the current image is removed. The
    // same kind of file gets different words here than through the open dialog.
    PCXNAME = garbage("current.bmp");
    w.PCXLOAD();
    expectNoImage();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "Unable to Read Image... Try Saving the Image in a Different Format");
    EXPECT_EQ(services.messages[0].title, "Image Error");
}

// A file that holds no picture gets the same words whatever its name says,
// .gif as any other: from the open dialog, and on the return to the
// current image.
TEST_F(ImageLoad, AFileNamedGifThatHoldsNoPictureIsToldAsUnderAnyName) {
    const struct {
        const char* what;
        QByteArray bytes;
    } contents[] = {
        {"a web page", "<!DOCTYPE html>\n<html><head><title>plot</title></head><body><img src=plot.gif></body></html>\n"},
        {"an empty file", ""},
    };
    // Two contents, three names and two ways in make twelve loads. The expected text depends only
    // on the way in, so an extension that changed the words would fail here.
    for (const auto& c : contents)
        for (const char* name : {"saved.gif", "saved.png", "saved.bmp"}) {
            SCOPED_TRACE(testing::Message() << c.what << " named " << name);
            const QString path = fixture::WriteBytes(dir, name, c.bytes);
            for (const bool fromDialog : {true, false}) {
                services.messages.clear();
                EFLAG = NOIMAGEV = 0;
                // Each branch sets up its own way in on every turn, because the turn before left
                // the other one's settings in the globals.
                if (fromDialog) {
                    DI = QStringLiteral("D");
                    loadFromDialog(path);
                } else {
                    DI = QStringLiteral("R");
                    PCXNAME = path;
                    w.PCXLOAD();
                }
                expectNoImage();
                ASSERT_EQ(services.messages.size(), 1);
                EXPECT_EQ(services.messages[0].text, fromDialog ? "Not a Valid Image... Unable to Load..."
                                                                : "Unable to Read Image... Try Saving the Image in a Different Format");
                EXPECT_EQ(services.messages[0].title, fromDialog ? "ERROR (FORMDIG.PCXLOAD" : "Image Error");
            }
        }
}

TEST_F(ImageLoad, SampleImageFromThePathTheChooserGives) {
    // The folder is a global shared with other tests, so it is kept here and put back after the
    // second load.
    const QString folder = fileroot;
    fileroot = dir.path() + QLatin1Char('/');
    DEMOVAR1 = 4;
    test::AnswerSampleChooser(0);
    w.PCXLOAD();
    // The chosen path is recorded even though the file does not exist yet. The load then fails
    // silently, like a missing file chosen in the dialog.
    EXPECT_EQ(DEMOVAR4, dir.filePath("Demo-intersect.bmp"));
    expectNoImage();
    EXPECT_TRUE(services.messages.isEmpty());

    // With the file now in place the same choice succeeds. The chooser is answered again, since
    // each load asks it anew.
    save({50, 40}, "Demo-intersect", StoredAs::Rgb24Bmp);
    test::AnswerSampleChooser(0);
    w.PCXLOAD();
    fileroot = folder;
    EXPECT_EQ(EFLAG, 0);
    EXPECT_EQ(loadedSize(), QSize(50, 40));
    EXPECT_TRUE(services.fileRequests.isEmpty());
}

// ---- Image type ----

QImage Drawing(bool coloured) {
    QImage image = fixture::BlankImage({120, 90});
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 120, 45), Qt::black);
    // The block lies across the picture's diagonal, where the grey test takes its samples: the
    // middle of the diagonal, (60, 45), falls inside it. The red version is therefore noticed and
    // the grey one is not.
    painter.fillRect(QRect(30, 20, 60, 50), coloured ? QColor(Qt::red) : QColor(128, 128, 128));
    return image;
}

TEST_F(ImageLoad, ColourTypeFromTheStoredDepth) {
    // GIMAGE tells whether the picture looks grey, and ICT combines that with the stored depth.
    // The two 4-bit rows differ only in their colours and get 3 and 2. Grey stored as 24 bits
    // looks grey, with GIMAGE 1, but keeps the colour type 3.
    const struct {
        const char* what;
        bool coloured;
        StoredAs as;
        int gimage, ict;
    } cases[] = {
        {"1-bit line art", false, StoredAs::Mono1Png, 1, 1},
        {"4-bit palette, colours", true, StoredAs::Palette4Bmp, 0, 3},
        {"4-bit palette, greys", false, StoredAs::Palette4Bmp, 1, 2},
        {"8-bit grey", false, StoredAs::Grey8Png, 1, 2},
        {"grey stored as 24 bits", false, StoredAs::Rgb24Bmp, 1, 3},
        {"colour", true, StoredAs::ColourJpeg, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadFromDialog(fixture::SaveFixture(Drawing(c.coloured), dir.path(), c.what, c.as));
        ASSERT_EQ(EFLAG, 0);
        // Neither test result can be -1, so a function that failed to set its value would be
        // caught instead of passing on the value from the row before.
        GIMAGE = ICT = -1;
        // The grey test runs first because the colour type is worked out from its result as well
        // as from the depth.
        w.TESTGRAY();
        w.TESTCOLOR();
        EXPECT_EQ(GIMAGE, c.gimage);
        EXPECT_EQ(ICT, c.ict);
        EXPECT_EQ(I, 101);
    }
}

TEST_F(ImageLoad, APaletteImageWithAColouredLineIsAColourImage) {
    // A red line away from the diagonal the grey test samples, on white.
    QImage image = fixture::BlankImage({120, 90});
    // At row 10 the diagonal is near x = 13, while the line starts at x = 60, so no diagonal
    // sample meets it.
    fixture::DrawLine(image, {60, 10}, {110, 10}, Qt::red, 2);
    loadFromDialog(fixture::SaveFixture(image, dir.path(), "expo", StoredAs::Palette8Png));
    ASSERT_EQ(EFLAG, 0);
    w.TESTGRAY();
    w.TESTCOLOR();
    // The diagonal holds only white, so sampling it alone would give 1. The 0 shows that for a
    // palette picture the colours elsewhere count too.
    EXPECT_EQ(GIMAGE, 0);
    EXPECT_EQ(ICT, ImageColour);
    // The colour picked on the line is its red, read through the palette.
    const ColourSample red = SampleColour(int32_t(w.ImageControl1i()->Backdrop()->rgb(80, 10)), 3, ICT, 0xFFFFFF);
    EXPECT_EQ(red.red, 255);
    EXPECT_EQ(red.green, 0);
    EXPECT_TRUE(red.hasHsb);
    EXPECT_EQ(red.hsb, (Hsb{0, 100, 100}));
    EXPECT_FALSE(red.whiteLine);
    EXPECT_FALSE(red.possiblyNotGrey);

    // The same drawing in greys stays a grey image.
    QImage grey = fixture::BlankImage({120, 90});
    // The line has the same place and width as the red one, so only its colour can account for the
    // different result.
    fixture::DrawLine(grey, {60, 10}, {110, 10}, QColor(60, 60, 60), 2);
    loadFromDialog(fixture::SaveFixture(grey, dir.path(), "greys", StoredAs::Palette8Png));
    w.TESTGRAY();
    w.TESTCOLOR();
    EXPECT_EQ(GIMAGE, 1);
    EXPECT_EQ(ICT, ImageGreyscale);
}

// A picture is typed by its samples: 16-bit grey (PGM, TIFF, PNG) is grey
// as 8-bit grey is, so that choosing Grayscale on the set-up page, a click
// on its button, asks nothing; colour samples that look grey stay colour
// (24 and 48 bits), and the choice asks whether to go on.
TEST_F(ImageLoad, SixteenBitGreyIsTypedGreyAndGrayscaleAsksNothing) {
    // A grey wedge, its levels distinct in the low byte.
    QImage wedge(120, 90, QImage::Format_Grayscale16);
    for (int y = 0; y < wedge.height(); ++y) {
        auto* row = reinterpret_cast<quint16*>(wedge.scanLine(y));
        // The largest value is 119 * 541 + 89 * 7 = 65002, which still fits in 16 bits. From one
        // row to the next the level changes by only 7, a difference that is lost if just the high
        // byte is kept.
        for (int x = 0; x < wedge.width(); ++x) row[x] = quint16(x * 541 + y * 7);
    }
    // Encodes the picture in memory and then stores the bytes as a file. If Qt has no writer for
    // the format, the check fails and names that format.
    const auto written = [&](const QImage& image, const char* format, const QString& name) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && QImageWriter(&buffer, format).write(image)) << format;
        return fixture::WriteBytes(dir, name, bytes);
    };
    QByteArray pgm = "P5 120 90 65535\n";
    QByteArray ppm = "P6 120 90 65535\n";
    for (int y = 0; y < wedge.height(); ++y)
        for (int x = 0; x < wedge.width(); ++x) {
            const quint16 v = reinterpret_cast<const quint16*>(wedge.constScanLine(y))[x];
            // PGM and PPM store 16-bit samples with the high byte first, so the bytes are split by
            // value and not copied from memory, whose order depends on the machine. A level of
            // 541, or 0x021D, becomes 02 1D.
            const char sample[2] = {char(v >> 8), char(v & 0xFF)};
            pgm.append(sample, 2);
            // Writing the level three times gives a colour picture in which every pixel is grey,
            // which is what separates the look of a picture from its type.
            for (int k = 0; k < 3; ++k) ppm.append(sample, 2);
        }
    const QString colourFirst = QStringLiteral("The Current Image Appears to be a Color Image.\r\r");
    const struct {
        const char* what;
        QString path;
        int depth;
        int32_t ict;
        QString alert;  // the start of the question Grayscale asks; empty: none
    } cases[] = {
        {"16-bit grey PGM", fixture::WriteBytes(dir, "grey16.pgm", pgm), 16, ImageGreyscale, {}},
        {"16-bit grey TIFF", written(wedge, "tiff", "grey16.tif"), 16, ImageGreyscale, {}},
        {"16-bit grey PNG", written(wedge, "png", "grey16.png"), 16, ImageGreyscale, {}},
        {"8-bit grey PNG", written(wedge.convertToFormat(QImage::Format_Grayscale8), "png", "grey8.png"), 8,
         ImageGreyscale, {}},
        {"48-bit colour PPM of greys", fixture::WriteBytes(dir, "rgb48.ppm", ppm), 48, ImageColour, colourFirst},
        {"24-bit colour TIFF of greys", written(wedge.convertToFormat(QImage::Format_RGB888), "tiff", "rgb24.tif"), 24,
         ImageColour, colourFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadFromDialog(c.path);
        ASSERT_EQ(EFLAG, 0);
        // Checked before the next line, which uses the picture through its handle and needs one to
        // be there.
        ASSERT_NE(loadedSize(), QSize());
        EXPECT_EQ(w.ImageControl1i()->Backdrop()->depth(), c.depth);
        // As the session types a picture it has loaded.
        w.TESTGRAY();
        w.TESTCOLOR();
        EXPECT_EQ(GIMAGE, 1);
        EXPECT_EQ(ICT, c.ict);
        // The set-up page, opened as the chooser opens it; Grayscale clicked.
        services.messages.clear();
        // A grey row asks nothing and so leaves its answer in the queue; clearing it gives each
        // row exactly one.
        services.messageAnswers.clear();
        services.messageAnswers.enqueue(7);
        CT = 4;  // opens without an alert, whatever the image
        ICT2 = 0;
        // Proves that the scripted click took place; without it a page that never appeared would
        // let the row pass unchecked.
        bool clicked = false;
        // The action is registered before Show and runs while the page is up, which is why clicked
        // can be checked as soon as Show returns. It holds references to the row and to clicked,
        // and both outlive the call.
        test::ActWhen([] { return FORMSET1A::exists() && FORMSET1A::instance().isVisible(); }, [&] {
            FORMSET1A& page = FORMSET1A::instance();
            QTest::mouseClick(page.option(4), Qt::LeftButton);
            clicked = true;
            if (c.alert.isEmpty()) {
                EXPECT_TRUE(services.messages.isEmpty());
                EXPECT_EQ(CT, 2);
            } else {
                ASSERT_EQ(services.messages.size(), 1);
                EXPECT_TRUE(services.messages[0].text.startsWith(c.alert)) << services.messages[0].text.toStdString();
                EXPECT_EQ(CT, 4);  // No: the type it had
            }
            // Command2_Action ends the page, so that the next row can open it again.
            page.Command2_Action();
        });
        FORMSET1A& page = FORMSET1A::instance();
        // The page's code and its work window are set before Show, since the scripted click
        // arrives while Show is still running.
        DHV2 = DialogCodeOfPage(page.mode());
        page.setWorkWindow(&w);
        page.Show();
        EXPECT_TRUE(clicked);
    }
}

TEST_F(ImageType, GreyTestLooksOnlyAtTheDiagonalSamples) {
    QImage image = fixture::BlankImage({200, 100}, QColor(128, 128, 128));
    // At 200 x 100 the hundred samples step 2 across and 1 down, so row 37 is read at x = 74 and a
    // red pixel one column further right goes unseen.
    image.setPixel(75, 37, qRgb(255, 0, 0));  // beside the sample (74, 37)
    int reads = 0;
    // The callback runs once for each sample, which lets the test count the reads: 100.
    EXPECT_EQ(LooksGreyscale(Picture(image), [&] { ++reads; }), 1);
    EXPECT_EQ(reads, 100);
    // A single coloured pixel on a sample point is enough to make the whole picture count as
    // colour.
    image.setPixel(74, 37, qRgb(255, 0, 0));
    EXPECT_EQ(LooksGreyscale(Picture(image)), 0);
    // The samples of a 10 x 10 picture stay inside it.
    EXPECT_EQ(LooksGreyscale(Picture(fixture::BlankImage({10, 10}))), 1);
}

TEST_F(ImageType, CodesByDepth) {
    // Without the third argument the type rests on depth and grey look: 8 bits give 2 when grey
    // and 3 when not, while 16 and 24 bits give 3 even when grey. Depths 2 and 3 give 0, and depth
    // 0 is treated like 1 bit.
    const struct {
        int depth, grey, ict;
    } cases[] = {{1, 1, 1}, {1, 0, 1}, {2, 1, 0}, {3, 0, 0}, {4, 1, 2}, {8, 1, 2},
                 {8, 0, 3}, {16, 1, 3}, {24, 1, 3}, {32, 0, 3}, {0, 1, 1}};
    for (const auto& c : cases) EXPECT_EQ(ImageColourType(c.depth, c.grey), c.ict) << c.depth << "," << c.grey;
    // Grey samples of any depth from 4 bits are grey; of 1 to 3 as before.
    const struct {
        int depth, ict;
    } grey[] = {{1, 1}, {2, 0}, {8, 2}, {16, 2}, {32, 2}};
    for (const auto& c : grey) EXPECT_EQ(ImageColourType(c.depth, 1, true), c.ict) << c.depth;
}

}  // namespace
}  // namespace pq
