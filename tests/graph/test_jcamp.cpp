// The JCAMP-DX header window and its file: layout, the computed header,
// byte-exact files for 1, 2 and 5 points, Cancel, a failed write, the main
// window's hand-off, and reading the file back.
#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/window_helpers.h"
#include "dataset/data_file_commands.h"
#include "dataset/xy_reader.h"
#include "graph/jcamp_window.h"
#include "platform/controls.h"
#include "platform/text_file.h"
#include "support/layout_check.h"
#include "support/scripted_services.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace pq {
namespace {

using test::ScriptedServices;

// Supplies what opening the JCAMP window asks of the main window: a rectangle to place itself by
// and the helpers. Traits is static because it is called while the object is still being built.
class MainWindowDouble : public Form {
public:
    MainWindowDouble() : Form(QStringLiteral("FORMMAIN")), helpers(*this, Traits()) {
        SetBounds(72, 65, 593, 433);
    }
    static WindowTraits Traits() {
        WindowTraits t;
        t.className = QStringLiteral("FORMMAIN");
        return t;
    }
    QRect rect() const { return QRect(Left(), Top(), Width(), Height()); }
    WindowHelpers helpers;
};

// Fills the same 1-based globals the window reads; NUM goes up before each store, so the first
// pair lands in slot 1. An empty list leaves NUM at 0.
void SetPoints(std::initializer_list<std::pair<float, float>> points) {
    NUM = 0;
    for (const auto& [x, y] : points) {
        ++NUM;
        XTT(NUM) = x;
        YTT(NUM) = y;
    }
}

// A file that cannot be opened gives a marker text, so a comparison can tell it from a file that
// exists but is empty.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The nine lines that come before the computed ones when nothing is typed. Six of them take the
// text fields; the version and the two factors are fixed.
const QByteArray kEmptyTypedHeader =
    "##TITLE=\n##JCAMP-DX= 4.24\n##DATA TYPE=\n##ORIGIN=\n##OWNER=\n##XUNITS=\n##YUNITS=\n##XFACTOR=1\n##YFACTOR=1\n";

TEST(FORMJCAMP, ControlsStandWhereTheLayoutSays) {
    FORMJCAMP& w = FORMJCAMP::instance();
    test::ExpectControlsMatchTable(w, FORMJCAMP::Layout());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("JCAMP DX Format"));
    EXPECT_EQ(w.Width(), 345);
    EXPECT_EQ(w.Height(), 275);
    EXPECT_EQ(w.defaultButton(), w.controlAs<PushButton>("Command1"));
    EXPECT_EQ(w.cancelButton(), w.controlAs<PushButton>("Command11"));
    // Making the window fills in nothing; the computed captions come when it is opened on data.
    EXPECT_TRUE(w.text(1)->text().isEmpty());
    EXPECT_TRUE(w.label(10)->Caption().isEmpty());
    // The window is a single shared instance, so it is closed here instead of being left for the
    // next test to find.
    w.Close();
}

struct FileCase {
    const char* what;
    // An initializer_list only refers to its elements. They live as long as the array of cases
    // built in place, so a copy of a row must not outlive that array.
    std::initializer_list<std::pair<float, float>> points;
    QStringList typed;  // Text1..Text6
    QByteArray bytes;
};

// Pairs are written two to a line, so one or five points end with a pair on its own line. FIRSTX
// and LASTX follow the order of the points, while MAXY and MINY search all y. Typed text is kept
// as it is, including the blanks around ABSORBANCE.
TEST(FORMJCAMP, OkWritesTheFileByteForByte) {
    const FileCase cases[] = {
        {"1 point", {{1.5f, 2}}, {},
         kEmptyTypedHeader + "##FIRSTX= 1.5\n##LASTX= 1.5\n##NPOINTS= 1\n##FIRSTY= 2\n##MAXY= 2\n##MINY= 2\n"
                             "##XYPOINTS= (XY..XY)\n1.5, 2\n##END=\n"},
        {"2 points, all y equal", {{1.5f, 2}, {3, 2}}, {},
         kEmptyTypedHeader + "##FIRSTX= 1.5\n##LASTX= 3\n##NPOINTS= 2\n##FIRSTY= 2\n##MAXY= 2\n##MINY= 2\n"
                             "##XYPOINTS= (XY..XY)\n1.5, 2; 3, 2\n##END=\n"},
        {"5 points", {{1, 2}, {3, -4}, {5.5f, 6}, {7, 1e-5f}, {9, 10}},
         {"Demo", "INFRARED ABSORPTION", "here", "me", "1/CM", " ABSORBANCE "},
         "##TITLE=Demo\n##JCAMP-DX= 4.24\n##DATA TYPE=INFRARED ABSORPTION\n##ORIGIN=here\n##OWNER=me\n##XUNITS=1/CM\n"
         "##YUNITS= ABSORBANCE \n##XFACTOR=1\n##YFACTOR=1\n##FIRSTX= 1\n##LASTX= 9\n##NPOINTS= 5\n##FIRSTY= 2\n"
         "##MAXY= 10\n##MINY= -4\n##XYPOINTS= (XY..XY)\n1, 2; 3, -4\n5.5, 6; 7, 1E-05\n9, 10\n##END=\n"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServices s;
        MainWindowDouble main;
        QTemporaryDir dir;
        SetPoints(c.points);
        // "Y" marks the data as unsaved; a successful write has to turn it to "N".
        PEXIT = QStringLiteral("Y");
        ffile = dir.filePath("points.jdx");
        OpenJcampWindow(main.rect(), nullptr, main.helpers);
        FORMJCAMP& w = FORMJCAMP::instance();
        // DHV2 is 5 while the window is open and goes back to 0 when it closes.
        EXPECT_EQ(DHV2, 5);
        EXPECT_TRUE(w.isVisible());
        // The window is centred on the main one: 72 + (593 - 345) / 2 = 196 across and 65 + (433 -
        // 275) / 2 = 144 down.
        EXPECT_EQ(w.Left(), 196);
        EXPECT_EQ(w.Top(), 144);
        EXPECT_EQ(MousePointerV, 0);
        EXPECT_FALSE(QFile::exists(ffile)) << "nothing is written before OK";
        for (int n = 0; n < c.typed.size(); ++n) w.text(n + 1)->setText(c.typed[n]);
        QTest::mouseClick(w.controlAs<PushButton>("Command1"), Qt::LeftButton);
        // OK closes and removes the instance, so w must not be used from here on.
        EXPECT_FALSE(Instance<FORMJCAMP>::exists());
        EXPECT_EQ(FileBytes(ffile), c.bytes);
        EXPECT_EQ(PEXIT, QStringLiteral("N"));
        EXPECT_EQ(DHV2, 0);
        EXPECT_TRUE(s.messages.isEmpty());

        // The loaders read it back.
        const XyReadResult read = ParseXyLines(ReadTextLines(ffile).lines, 0, 30000);
        ASSERT_EQ(read.status, XyReadStatus::Read);
        // This has to stop the test on a mismatch, because the loop below indexes read.x up to
        // NUM. The vectors start at 0 and the globals at 1, hence i - 1.
        ASSERT_EQ(static_cast<int>(read.x.size()), NUM);
        for (int i = 1; i <= NUM; ++i) {
            EXPECT_EQ(read.x[static_cast<size_t>(i - 1)], XTT(i));
            EXPECT_EQ(read.y[static_cast<size_t>(i - 1)], YTT(i));
        }
    }
}

TEST(FORMJCAMP, PairsKeepTheDecimalPointUnderTheDecimalComma) {
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    // The default locale and NUMFOR are both global; they are put back right after the write,
    // before the checks, so that no later test runs with the decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    NUMFOR = 1;
    SetPoints({{1.5f, 2}, {3, 4.25f}, {-0.5f, 1}});
    ffile = dir.filePath("dc.jdx");
    OpenJcampWindow(main.rect(), nullptr, main.helpers);
    FORMJCAMP::instance().Command1_Action();
    QLocale::setDefault(QLocale::c());
    NUMFOR = 0;
    // The header numbers take the comma, but in the pairs the comma separates x from y: 1.5 and 2
    // written as "1,5, 2" could not be told apart. LASTX is -0.5 because it is the last point, not
    // the largest x.
    EXPECT_EQ(FileBytes(ffile), kEmptyTypedHeader + "##FIRSTX= 1,5\n##LASTX= -0,5\n##NPOINTS= 3\n##FIRSTY= 2\n"
                                                    "##MAXY= 4,25\n##MINY= 1\n##XYPOINTS= (XY..XY)\n"
                                                    "1.5, 2; 3, 4.25\n-0.5, 1\n##END=\n");
}

TEST(FORMJCAMP, CancelWritesNothing) {
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    SetPoints({{1, 2}});
    PEXIT = QStringLiteral("Y");
    ffile = dir.filePath("none.jdx");
    OpenJcampWindow(main.rect(), nullptr, main.helpers);
    // Escape reaches the cancel button. Nothing was saved, so PEXIT has to stay at "Y".
    QTest::keyClick(&FORMJCAMP::instance(), Qt::Key_Escape);
    EXPECT_FALSE(Instance<FORMJCAMP>::exists());
    EXPECT_FALSE(QFile::exists(ffile));
    EXPECT_EQ(PEXIT, QStringLiteral("Y"));
    EXPECT_EQ(DHV2, 0);
}

TEST(FORMJCAMP, AFullDiskKeepsTheOldFileAndTheDataUnsaved) {
    // The disk can turn out to be full while the lines are written or only when they are flushed;
    // both must end the same way.
    for (const WriteFault fault : {WriteFault::Write, WriteFault::Flush}) {
        ScriptedServices s;
        MainWindowDouble main;
        QTemporaryDir dir;
        SetPoints({{1, 2}, {3, 4}});
        PEXIT = QStringLiteral("Y");
        ffile = dir.filePath("old.jdx");
        ASSERT_TRUE(WriteTextLines(ffile, {"##TITLE=old", "##END="}));
        OpenJcampWindow(main.rect(), nullptr, main.helpers);
        {
            // The fault lasts only for this block. The old file is written before it and read
            // after it, so neither is affected.
            const test::FullDisk full(fault);
            FORMJCAMP::instance().Command1_Action();
        }
        ASSERT_EQ(s.messages.size(), 1);
        EXPECT_EQ(s.messages[0].text, QStringLiteral("PLOTQUARRY Save Error...\r\rERROR (FORMJCAMP.ZAVJSAVE)"));
        EXPECT_EQ(ReadTextLines(dir.filePath("old.jdx")).lines, QStringList({"##TITLE=old", "##END="}));
        // The old file survives and no temporary file of the failed save may be left beside it.
        EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty());
        EXPECT_EQ(PEXIT, QStringLiteral("Y"));
    }
}

TEST(FORMJCAMP, AFailedWriteIsReportedAndClosesTheWindow) {
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    SetPoints({{1, 2}});
    PEXIT = QStringLiteral("Y");
    // The folder does not exist, so the file cannot be created. The window still closes and resets
    // DHV2, but the data stay marked as unsaved.
    ffile = dir.filePath("no/folder/x.jdx");
    OpenJcampWindow(main.rect(), nullptr, main.helpers);
    FORMJCAMP::instance().Command1_Action();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("PLOTQUARRY Save Error...\r\rERROR (FORMJCAMP.ZAVJSAVE)"));
    EXPECT_EQ(s.messages[0].code, 16);
    EXPECT_EQ(s.messages[0].title, QStringLiteral("ERROR (FORMJCAMP.ZAVJSAVE"));
    EXPECT_EQ(PEXIT, QStringLiteral("Y"));
    EXPECT_EQ(DHV2, 0);
    EXPECT_FALSE(Instance<FORMJCAMP>::exists());
}

TEST(FORMJCAMP, SaveDataInJcampFormatHandsThePointsToTheWindow) {
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    SetPoints({{1, 2}, {3, 4}});
    THETAT(7) = 0;
    // With FTF at 3 the save command names JCAMP DX in its prompt and opens the header window
    // instead of writing at once.
    FTF = 3;
    PEXIT = QStringLiteral("Y");
    s.fileAnswers.enqueue(dir.filePath("hand.jdx"));
    // The command returns with the window still open. The file name is taken and the y limits are
    // computed, but there is no file and PEXIT is unchanged until OK.
    ZMNUSAVE_Click(MainWindowLink{main.helpers, main});
    EXPECT_EQ(s.fileRequests[0].request.prompt,
              QStringLiteral("Enter the Name of (x,y) File to Save...   Format: JCAMP DX"));
    ASSERT_TRUE(Instance<FORMJCAMP>::exists());
    FORMJCAMP& w = FORMJCAMP::instance();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.label(12)->Caption(), QStringLiteral("##NPOINTS= 2"));
    EXPECT_EQ(JCMAXY, 4.0f);
    EXPECT_EQ(JCMINY, 2.0f);
    EXPECT_EQ(DHV2, 5);
    EXPECT_EQ(PEXIT, QStringLiteral("Y"));
    EXPECT_FALSE(QFile::exists(dir.filePath("hand.jdx")));
    // OK writes to the name answered at the prompt. Only the end of the file is compared, enough
    // to show that the points arrived.
    w.Command1_Action();
    EXPECT_TRUE(FileBytes(dir.filePath("hand.jdx")).endsWith("1, 2; 3, 4\n##END=\n"));
    EXPECT_EQ(PEXIT, QStringLiteral("N"));
}

}  // namespace
}  // namespace pq
