// Export of the digitized points from the digitizer window: tab, comma and
// polar text, the switch away from comma text under the decimal comma, the
// JCAMP-DX header window, and the copy table.
#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_main.h"
#include "dataset/formclip.h"
#include "formdig_session_fixture.h"
#include "graph/jcamp_window.h"
#include "platform/controls.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace pq {
namespace {

// Each test starts with four unsaved points and its own temporary folder. PEXIT tells the outcome:
// it starts at "Y", turns to "N" once the points are written, and stays "Y" after a refusal or a
// failed write.
class Export : public test::FormDigSession {
protected:
    void SetUp() override {
        FormDigSession::SetUp();
        // The points cover the awkward cases of the polar conversion: the origin, a negative y, an
        // x of zero where y / x has no value, and a negative x.
        const float points[][2] = {{0, 0}, {1.5f, -2}, {0, 3}, {-4, 0.25f}};
        for (const auto& p : points) {
            // The arrays are read from index 1, so the count is raised before the point is stored.
            ++NUM;
            XTT(NUM) = p[0];
            YTT(NUM) = p[1];
        }
        THETAT(7) = 0;
        PEXIT = "Y";
    }
    // Runs one whole export and returns what landed in the file, or an empty string if it cannot
    // be opened. The file name is queued first because the dialog asks for it inside the action.
    QString save(int format) {
        FTF = format;
        const QString file = QDir(dir.path()).filePath("points.txt");
        services.fileAnswers.enqueue(file);
        w.MNUSAVEPF_Action();
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
};

TEST_F(Export, TextFormats) {
    struct Case {
        int format;
        bool polar;
        int32_t pr;
        const char* text;
    };
    // The polar rows write radius and angle, with angles from 0 up to a full turn: (1.5, -2) has
    // radius 2.5 and angle 360 - 53.1301 = 306.8699. The last row gives the same angles in
    // radians, 5.3558903 for that point.
    const Case cases[] = {
        {1, false, 1, "0\t0\n1.5\t-2\n0\t3\n-4\t0.25\n"},
        {2, false, 1, "0,0\n1.5,-2\n0,3\n-4,0.25\n"},
        {0, false, 1, "0\t0\n1.5\t-2\n0\t3\n-4\t0.25\n"},
        {2, true, 1, "0,0\n2.5,306.8699\n3,90\n4.007805,176.42366\n"},
        {1, true, 2, "0\t0\n2.5\t5.3558903\n3\t1.5707964\n4.007805\t3.0791738\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format * 10 + c.pr);
        THETAT(7) = c.polar ? 1.0f : 0.0f;
        PR = c.pr;
        EXPECT_EQ(save(c.format).toStdString(), c.text);
        // Format 0 writes the tab text and is itself replaced by 1.
        EXPECT_EQ(FTF, c.format == 0 ? 1 : c.format);
        EXPECT_EQ(PEXIT, "N");
    }
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(services.fileRequests.at(0).request.title, "Save (x,y) Data");
    EXPECT_EQ(services.fileRequests.at(0).request.prompt,
              "Enter the Name of (x,y) File to Save...   Format: ASCII Text [Tab]");
    // The third request belongs to the row with format 0. Its prompt is empty although the format
    // ends up as 1.
    EXPECT_TRUE(services.fileRequests.at(2).request.prompt.isEmpty());
    EXPECT_TRUE(FT.isEmpty());
}

TEST_F(Export, PolarExportLeavesTheLastPointInTheReadouts) {
    THETAT(7) = 1;
    PR = 1;
    VX = static_cast<int32_t>(PXX0), VY = static_cast<int32_t>(PYY0);
    save(1);
    // The readouts keep the last point exported, as number, radius and angle, since the polar
    // export passes its values through them.
    EXPECT_EQ(w.field("Label2")->text(), "4");
    EXPECT_EQ(w.field("Label3")->text(), "4.007805");
    EXPECT_EQ(w.field("Label4")->text(), "176.42366");
}

TEST_F(Export, CommaTextUnderTheDecimalCommaSwitchesToTab) {
    // This locale turns 1.5 into "1,5". With commas between the values as well, "1,5,-2" could not
    // be told from three numbers, hence the tab.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    NUMFOR = 1;
    EXPECT_EQ(save(2), "0\t0\n1,5\t-2\n0\t3\n-4\t0,25\n");
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              "The Current Save Data Format is ASCII Text [,], which is Not Compatible with the International Number "
              "Format (Decimal Commas).\r\rSwitching Save Data Format to ASCII Text [Tab]...");
    EXPECT_EQ(services.messages[0].code, 64);
    EXPECT_EQ(services.messages[0].title, "Save Data Format");
    EXPECT_EQ(FTF, 1);
    // The prompt already names the tab format, so the switch happens before the file dialog opens.
    EXPECT_EQ(services.fileRequests.at(0).request.prompt,
              "Enter the Name of (x,y) File to Save...   Format: ASCII Text [Tab]");
    // The default locale holds for the whole process, so it is put back for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

TEST_F(Export, JcampOpensTheHeaderWindowAndWritesOnItsOk) {
    const QString file = QDir(dir.path()).filePath("points.jdx");
    FTF = 3;
    services.fileAnswers.enqueue(file);
    w.MNUSAVEPF_Action();
    ASSERT_TRUE(Instance<FORMJCAMP>::exists());
    FORMJCAMP& j = FORMJCAMP::instance();
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(DHV2, 5);
    // FIRSTX and LASTX follow the stored order and are not the smallest and largest x: the last
    // point has x = -4. MAXY and MINY are true extremes, 3 and -2.
    EXPECT_EQ(j.label(10)->Caption(), "##FIRSTX= 0");
    EXPECT_EQ(j.label(11)->Caption(), "##LASTX= -4");
    EXPECT_EQ(j.label(12)->Caption(), "##NPOINTS= 4");
    EXPECT_EQ(j.label(14)->Caption(), "##MAXY= 3");
    EXPECT_EQ(j.label(15)->Caption(), "##MINY= -2");
    // The file name has been chosen, but nothing is written until the header window's button is
    // pressed.
    EXPECT_FALSE(QFile::exists(file));
    j.Command1_Action();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(),
              "##TITLE=\n##JCAMP-DX= 4.24\n##DATA TYPE=\n##ORIGIN=\n##OWNER=\n##XUNITS=\n##YUNITS=\n##XFACTOR=1\n"
              "##YFACTOR=1\n##FIRSTX= 0\n##LASTX= -4\n##NPOINTS= 4\n##FIRSTY= 0\n##MAXY= 3\n##MINY= -2\n"
              "##XYPOINTS= (XY..XY)\n0, 0; 1.5, -2\n0, 3; -4, 0.25\n##END=\n");
    EXPECT_EQ(PEXIT, "N");
}

TEST_F(Export, JcampOfNoPointsIsRefused) {
    NUM = 0;
    FTF = 3;
    services.fileAnswers.enqueue(QDir(dir.path()).filePath("empty.jdx"));
    w.MNUSAVEPF_Action();
    // The window may be left over from an earlier test, so existing is not a failure; being
    // visible is. Asking exists() first keeps instance() from being called without a window.
    EXPECT_FALSE(Instance<FORMJCAMP>::exists() && FORMJCAMP::instance().isVisible());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "There are No (x,y) Data Points to Save in JCAMP DX Format...");
    EXPECT_EQ(services.messages[0].code, 48);
    EXPECT_EQ(PEXIT, "Y");
}

TEST_F(Export, WriteFailureShowsTheSaveError) {
    FTF = 1;
    // The folders "no/folder" were never made, so the file cannot be created.
    services.fileAnswers.enqueue(QDir(dir.path()).filePath("no/folder/p.txt"));
    w.MNUSAVEPF_Action();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "PLOTQUARRY Save Error!");
    EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG.ZAVFILESAVE)");
    EXPECT_EQ(PEXIT, "Y");
}

TEST_F(Export, AFullDiskKeepsTheOldFileAndThePointsUnsaved) {
    const QString file = QDir(dir.path()).filePath("points.txt");
    // The disk fills up either while the data is written or when it is flushed; both must end the
    // same way.
    for (const WriteFault fault : {WriteFault::Write, WriteFault::Flush}) {
        {
            // The inner scope closes the old file, so its content is on disk before the export
            // starts.
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("7\t8\n");
        }
        services.messages.clear();
        FTF = 1;
        services.fileAnswers.enqueue(file);
        {
            // The fault lasts only for this block, so the checks below read the folder under
            // normal conditions.
            const test::FullDisk full(fault);
            w.MNUSAVEPF_Action();
        }
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, "PLOTQUARRY Save Error!");
        EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG.ZAVFILESAVE)");
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "7\t8\n");
        // The failed attempt must not leave a half-written temporary file beside the old one.
        EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty());
        EXPECT_EQ(PEXIT, "Y");
    }
}

TEST_F(Export, ClipboardOpensTheCopyTableWithoutWaiting) {
    DTYPE = "XYV";
    w.MNUSAVEPC_Action();
    ASSERT_TRUE(FORMCLIP::exists());
    // The window is still open after the action has returned, so the action did not wait for it;
    // the test closes it itself at the end.
    EXPECT_TRUE(FORMCLIP::instance().isVisible());
    // The copy covers plain points, so the type set above is replaced with "XY".
    EXPECT_EQ(DTYPE, "XY");
    EXPECT_EQ(DHV2, 16);
    FORMCLIP::instance().Close();
}

TEST_F(Export, XSpacingNoteChangesNothing) {
    w.MNUXSP_Action();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith("Set X Spacing: Scanner Units\r\rThe initial X spacing"));
    EXPECT_TRUE(services.messages[0].text.endsWith("Graphing portion of the software."));
    EXPECT_EQ(services.messages[0].title, "Set X Spacing");
    EXPECT_EQ(NUM, 4);
}

}  // namespace
}  // namespace pq
