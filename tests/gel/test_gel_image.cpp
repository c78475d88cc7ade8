// The gel window's image load through the loader it shares with the
// digitizer: the sample chooser, the open dialog, every refusal with its
// exact message, then the image type and the negative image guess.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_type.h"
#include "gel/gel_image.h"
#include "gel/engine/pixel_kernel.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pq {
namespace {

using fixture::StoredAs;

// Fixture for the gel window's image load. load() runs LoadGelImage with three callbacks: one
// plays the sample chooser by setting the globals it would leave, one stores the picture handed
// over, one counts errors. File dialogs and messages go through services, so a test queues its
// file answer before calling load() and reads the recorded requests and messages afterwards.
class GelImageLoad : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Runs the load; the chooser answers with `cancel` or the sample `sample` (0: own image).
    void load(bool cancel, int sample, const QString& samplePath = {}) {
        // Both flags are reset here so that one test can load several times without seeing the
        // flags of the load before.
        EFLAG = NOIMAGEV = 0;
        // Starts as a real picture, so the null that expectNoImage() looks for can only have been
        // handed over by the load itself.
        picture = std::make_shared<const Picture>(fixture::BlankImage({20, 20}));
        LoadGelImage(
            [&] {
                ++chooserShown;
                EXPECT_EQ(DHV2, 14);
                // 1 stands for cancel and 2 for going on; the loader reads the choice from these
                // globals once the callback returns.
                DUMCT4 = cancel ? 1 : 2;
                DHV2 = 0;
                DEMOVAR1 = sample;
                DEMOVAR4 = samplePath;
            },
            [&](const PictureHandle& p) { picture = p; }, [&] { ++errors; });
    }
    // load() does not reset gfile, so a test that expects no image after a successful load relies
    // on the loader to empty the name.
    void expectNoImage() const {
        EXPECT_EQ(EFLAG, 1);
        EXPECT_EQ(NOIMAGEV, 1);
        EXPECT_EQ(picture, nullptr);
        EXPECT_TRUE(gfile.isEmpty());
    }
    QString save(QSize size, const QString& name, StoredAs as = StoredAs::Rgb24Bmp) {
        return fixture::SaveFixture(fixture::BlankImage(size), dir.path(), name, as);
    }
    QTemporaryDir dir;
    test::ScriptedServices services;
    PictureHandle picture;
    // Counts over all loads of one test; gtest builds a new fixture for each test, so it starts at
    // 0 again there.
    int chooserShown = 0;
    int errors = 0;
};

TEST_F(GelImageLoad, OwnImageThroughTheGelOpenDialog) {
    // 10 x 10 is the accepted side of the size limit; the refusals below include a picture only 9
    // pixels wide.
    const QString path = save({10, 10}, "gel", StoredAs::Grey8Png);
    services.fileAnswers.enqueue(path);
    load(false, 0);
    EXPECT_EQ(EFLAG, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(QSize(picture->width(), picture->height()), QSize(10, 10));
    EXPECT_EQ(gfile, path);
    EXPECT_EQ(chooserShown, 1);
    ASSERT_EQ(services.fileRequests.size(), 1);
    const FileDialogRequest& dialog = services.fileRequests[0].request;
    EXPECT_EQ(dialog.title, "Open Gel Image File");
    EXPECT_EQ(dialog.prompt, "Select the Gel Image File to Digitize...");
    ASSERT_EQ(dialog.filter.size(), 1);
    EXPECT_EQ(dialog.filter[0].name, "Image Types");
    EXPECT_EQ(dialog.filter[0].macType, "PICT");
    EXPECT_EQ(dialog.filter[0].extensions, ImageTypeExtensions());
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(GelImageLoad, RefusalsAndTheirMessages) {
    const QString tooSmall =
        "Unable to Read Image or Image too Small... Try Saving the Image in a Different Format or as a Larger Image";
    const QString garbage = dir.filePath("text.png");
    {
        // The inner block closes the file, so its bytes are on disk before the loader opens it.
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    // An empty path plays a cancelled dialog. 32001 is one past the largest side, and 3000000000
    // does not fit a signed 32-bit integer: wrapped it would read -1294967296, so the message
    // proves that the size is kept whole.
    const struct {
        const char* what;
        QString path;
        QString text;  // empty: no message
        QString title;
    } cases[] = {
        {"9 x 100", save({9, 100}, "narrow"), tooSmall, "Image Error"},
        {"32001 x 500", fixture::SaveBmpHeaderOnly(dir.path(), "huge", {32001, 500}),
         "Maximum Image Width or Height is 32000. This Image is 32001 x 500", "Image Error"},
        {"3000000000 x 500", fixture::WriteBytes(dir, "beyond.pgm", "P5 3000000000 500 255\n" + QByteArray(100, '\x40')),
         "Maximum Image Width or Height is 32000. This Image is 3000000000 x 500", "Image Error"},
        {"not a picture", garbage, "Not a Valid Image... Unable to Load...", "ERROR (FORMDIG2.PCXLOAD"},
        {"dialog cancelled", "", "", ""},
        {"file missing", dir.filePath("gone.tif"), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // services lives through all the cases; without this the second refusal would find two
        // messages.
        services.messages.clear();
        services.fileAnswers.enqueue(c.path);
        load(false, 0);
        expectNoImage();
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
    // Refusals are reported as messages and never through the error callback.
    EXPECT_EQ(errors, 0);
}

TEST_F(GelImageLoad, SampleChooser) {
    load(true, 0);
    expectNoImage();
    // The chooser callback left 1 here, so the loader has to put it back to 0 after a cancel.
    EXPECT_EQ(DUMCT4, 0);
    EXPECT_TRUE(services.fileRequests.isEmpty());

    // Nothing has been saved in the directory yet, so this sample path leads to no file; the load
    // ends without a message.
    load(false, 2, dir.filePath("Demo-gel-segments.jpg"));
    expectNoImage();
    EXPECT_TRUE(services.messages.isEmpty());

    const QString sample = save({60, 40}, "Demo-gel-segments", StoredAs::ColourJpeg);
    load(false, 2, sample);
    EXPECT_EQ(EFLAG, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 60);
    EXPECT_EQ(gfile, sample);
    // Covers all three loads: a chosen sample bypasses the open dialog, even when its file is
    // missing.
    EXPECT_TRUE(services.fileRequests.isEmpty());
}

// A gel: background with three bands.
QImage Gel(QColor background, QColor band) {
    // The bands cover 3 x 20 x 50 = 3000 of 10800 pixels, so the background holds the clear
    // majority.
    QImage image = fixture::BlankImage({120, 90}, background);
    QPainter painter(&image);
    for (int i = 0; i < 3; ++i) painter.fillRect(QRect(10 + 40 * i, 20, 20, 50), band);
    return image;
}

TEST_F(GelImageLoad, ImageTypeAndNegativeGuessOfLoadedGels) {
    // colourType follows the storage (1 for one bit, 2 for grey or palette, 3 for 24 bits), while
    // grey follows the pixels: a grey gel in 24 bits gives 1 and 3.
    const struct {
        const char* what;
        QImage image;
        StoredAs as;
        int grey, colourType, negative;
    } cases[] = {
        {"positive grey gel", Gel(Qt::white, QColor(60, 60, 60)), StoredAs::Grey8Png, 1, 2, 0},
        {"negative grey gel", Gel(Qt::black, QColor(220, 220, 220)), StoredAs::Grey8Png, 1, 2, 1},
        {"4-bit palette", Gel(Qt::white, Qt::black), StoredAs::Palette4Bmp, 1, 2, 0},
        {"line art", Gel(Qt::white, Qt::black), StoredAs::Mono1Png, 1, 1, 0},
        {"grey stored as 24 bits", Gel(Qt::black, Qt::white), StoredAs::Rgb24Bmp, 1, 3, 1},
        {"stained colour gel", Gel(QColor(250, 250, 240), QColor(30, 40, 160)), StoredAs::Rgb24Tiff, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case name is also the file name, so it must be unique and valid as one.
        services.fileAnswers.enqueue(fixture::SaveFixture(c.image, dir.path(), c.what, c.as));
        load(false, 0);
        ASSERT_NE(picture, nullptr);
        int reads = 0;
        const GelImageType type = TestGelImage(*picture, [&] { ++reads; });
        EXPECT_EQ(type.looksGrey, c.grey);
        EXPECT_EQ(type.colourType, c.colourType);
        EXPECT_EQ(reads, 99);  // rows past 89 are skipped
        EXPECT_EQ(GuessNegative(*picture, GelKernelSettings{}), c.negative);
    }
}

}  // namespace
}  // namespace pq
