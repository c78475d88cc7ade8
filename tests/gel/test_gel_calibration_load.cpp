// Loading a previous intensity calibration: chosen on the lane set-up page,
// asked for when box drawing begins, and asked for again after Escape while
// drawing. A file cut short or holding letters is refused with the line at
// fault; the calibration stays as it was and the dialog comes again, until a
// good file is read.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/formdig2.h"
#include "gel_setup/formset2.h"
#include "gel_setup/gel_page.h"
#include "main_window/formmain.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "support/fixtures.h"
#include "support/sample_chooser_script.h"
#include "support/scripted_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <gtest/gtest.h>

#include <array>

namespace pq {
namespace {

using Coefficients = std::array<float, 3>;

// Remembers the calibration as it stood when each message was shown.
struct CalibrationServices : test::ScriptedServices {
    QList<Coefficients> atMessage;
    int messageBox(const QString& text, int code, const QString& title) override {
        atMessage.append({LSQA, LSQB, LSQC});
        return ScriptedServices::messageBox(text, code, title);
    }
};

QString LoadError(const QString& where) {
    return "PLOTQUARRY Load Error..." + kCr2 + "ERROR (FORMDIG2.ZAVFILELL)" + kCr + where;
}

class CalibrationLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        gelFile = fixture::SaveFixture(fixture::DrawGelPicture({400, 300}, 4), dir.path(), "gel",
                                       fixture::StoredAs::Grey8Png);
        ASSERT_FALSE(gelFile.isEmpty());
        FV9 = 30, FV10 = 40, FV11 = 648, FV12 = 533, FV9A = 0;
        GCT = 2, GTHRESH1 = 0, MWC = 0, GRS = 0, GCA = 1, GCA1 = 0, PWARN1 = 0;
        DI = FT = QStringLiteral("G");
        EFLAG = 0;
        NUMFOR = 0;
        shortFile = write("short.txt", "INTENSITY INFO\n12.5\n");
        letters = write("letters.txt", "INTENSITY INFO\n12.5\n1.2abc\nxyz\n");
        good = write("good.txt", "INTENSITY INFO\n-10\n1.5\n0.25\n");
        other = write("other.txt", "INTENSITY INFO\r\n4\r\n0.5\r\n0\r\n");
    }
    void TearDown() override {
        GCA = 1;
        if (Instance<FORMDIG2>::exists()) FORMDIG2::instance().ChooseGelMode = nullptr;
    }
    QString write(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static bool Drawing(FORMDIG2& w) {
        return w.passDepth() == 1 && GCOUNT == 0 && DROI == 1 && KK == 0 && w.Command1()->text() == "Digitize";
    }
    static Coefficients Now() { return {LSQA, LSQB, LSQC}; }

    CalibrationServices services;
    QTemporaryDir dir;
    QString gelFile, shortFile, letters, good, other;
};

TEST_F(CalibrationLoad, DamagedFilesAreRefusedOnTheSetUpPathAndAfterEscape) {
    FORMMAIN& main = FORMMAIN::instance();
    main.SetBounds(20, 30, 700, 520);
    main.show();
    FORMDIG2::instance().ChooseGelMode = nullptr;
    GSM = 1, GNEG = 0, GSQ = 1, GLL = 1;
    // The mode dialog, then the lane page: "Load Previous Image Calibration" and OK, by the pointer.
    test::ActWhen([] { return FORMSET2::exists() && FORMSET2::instance().isVisible(); }, [] {
        test::ActWhen([] { return FORMSET2A::exists() && FORMSET2A::instance().isVisible(); }, [] {
            FORMSET2A& page = FORMSET2A::instance();
            ASSERT_EQ(page.option(9)->text(), "Load Previous Image Calibration");
            QTest::mouseClick(page.option(9), Qt::LeftButton, {}, QPoint(8, 8));
            EXPECT_EQ(GCA, 7);
            QTest::mouseClick(page.control("Command1"), Qt::LeftButton);
        });
        QTest::mouseClick(FORMSET2::instance().control("Command1"), Qt::LeftButton);
    });
    services.fileAnswers.enqueue(gelFile);
    test::ChooseOwnGelImage();
    // Drawing begins: the calibration file is asked for until a good one is read.
    for (const QString& f : {shortFile, letters, good}) services.fileAnswers.enqueue(f);
    bool firstLoad = false, reload = false;
    test::ActWhen([] { return Drawing(FORMDIG2::instance()); }, [&] {
        firstLoad = true;
        FORMDIG2& w = FORMDIG2::instance();
        EXPECT_EQ(Now(), (Coefficients{-10, 1.5f, 0.25f}));
        EXPECT_EQ(GCA, 7);
        ASSERT_EQ(services.messages.size(), 2);
        EXPECT_EQ(services.messages[0].text, LoadError("The file ends at line 2, before all it must hold."));
        EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG2.ZAVFILELL");
        EXPECT_EQ(services.messages[0].code, 16);
        EXPECT_EQ(services.messages[1].text, LoadError("Line 3 of the file holds \"1.2abc\"."));
        // Before a calibration was read there was none: nothing was taken from the damaged files.
        EXPECT_EQ(services.atMessage, (QList<Coefficients>{{0, 0, 0}, {0, 0, 0}}));
        EXPECT_EQ(services.fileRequests.size(), 4);
        EXPECT_EQ(services.fileRequests.last().request.title, "Load Intensity Calibration Data");
        ASSERT_EQ(services.fileRequests.last().request.filter.size(), 1);
        EXPECT_EQ(services.fileRequests.last().request.filter[0].name, "Text Types");

        // Escape while drawing asks again: the damaged files leave the loaded calibration as it was.
        services.messages.clear();
        services.atMessage.clear();
        for (const QString& f : {letters, shortFile, other}) services.fileAnswers.enqueue(f);
        test::ActWhen([&] { return Drawing(w) && services.fileRequests.size() == 7; }, [&] {
            reload = true;
            EXPECT_EQ(Now(), (Coefficients{4, 0.5f, 0}));
            EXPECT_EQ(GCA, 7);
            ASSERT_EQ(services.messages.size(), 2);
            EXPECT_EQ(services.messages[0].text, LoadError("Line 3 of the file holds \"1.2abc\"."));
            EXPECT_EQ(services.messages[1].text, LoadError("The file ends at line 2, before all it must hold."));
            EXPECT_EQ(services.atMessage, (QList<Coefficients>{{-10, 1.5f, 0.25f}, {-10, 1.5f, 0.25f}}));
            w._MNUEX_Action();
        }, 20000);
        KK = 27;
    }, 20000);
    main.ZMNUDIGGEL_Click();
    EXPECT_TRUE(firstLoad);
    EXPECT_TRUE(reload);
    main.hide();
}

// A refused file and then Cancel: no calibration, as after a plain Cancel.
TEST_F(CalibrationLoad, CancelAfterARefusalMeasuresUncalibrated) {
    GCA = 7;
    LSQA = 3;
    FORMDIG2& w = FORMDIG2::instance();
    services.fileAnswers.enqueue(letters);
    services.fileAnswers.enqueue(QString());
    w.GLSQLOAD();
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.fileRequests.size(), 2);
    EXPECT_EQ(GCA, 1);
    EXPECT_EQ(Now(), (Coefficients{0, 0, 0}));
    EXPECT_TRUE(FT.isEmpty());
}

}  // namespace
}  // namespace pq
