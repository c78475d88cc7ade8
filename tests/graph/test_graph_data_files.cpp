// Load and Save of (x,y) data in the graph window, and the temporary point list.
#include "formgraph_fixture.h"

#include "common/globals_dataset.h"
#include "graph/graph_data_files.h"
#include "graph/jcamp_window.h"
#include "platform/controls.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace pq::test {
namespace {

// A file that cannot be opened yields the marker "<missing>", so a save that wrote nothing can't
// be mistaken for one that wrote an empty file.
QByteArray DataFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The assertion ends this helper only, not the calling test, though the failure is still recorded.
// The file is opened without text mode, so "\n" reaches the disk unchanged on every platform.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The commands under test work on global state, so the fixture sets the globals they read before
// each test and resets several of them afterwards.
class GraphDataFilesTest : public FormGraphTest {
protected:
    GraphDataFilesTest() {
        NUMFOR = 0;
        PR = 1;
        THETAT(7) = 0.0f;
        FTF = 1;
        IDXV = 1;  // no identical-x questions
    }
    // These globals outlive the fixture object. The temporary folder is deleted right after this
    // body, so fileroot must not go on naming a place inside it.
    ~GraphDataFilesTest() override {
        IDXV = 0;
        THETAT(7) = 0.0f;
        FTF = 0;
        fileroot.clear();
    }
    // The point arrays count from 1: x[0] goes to XTT(1). NUM is taken from x alone, so y needs at
    // least as many values.
    static void SetPoints(const std::vector<float>& x, const std::vector<float>& y) {
        NUM = int32_t(x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            XTT(int32_t(i + 1)) = x[i];
            YTT(int32_t(i + 1)) = y[i];
        }
    }
    QTemporaryDir dir;
};

TEST_F(GraphDataFilesTest, SaveWritesTheMainWindowsFormats) {
    // ftf is the format going in and ftfAfter the one expected after the save, since the save
    // itself may change FTF.
    struct Case {
        const char* what;
        int ftf;
        bool polar;
        int pr;
        std::vector<float> x, y;
        QByteArray bytes;
        int ftfAfter;
        int messages;
    };
    // In the polar rows each (x,y) becomes radius and angle, with the angle kept from 0 up to 360:
    // (-1,0) gives 1 and 180, (0,-2) gives 2 and 270 rather than -90. The origin has no angle of
    // its own and is written as 0 and 0. With PR at 2 the angle is in radians, so (0,5) gives
    // pi/2.
    const Case cases[] = {
        {"tab", 1, false, 1, {1.5f, 3}, {2, 4.25f}, "1.5\t2\n3\t4.25\n", 1, 0},
        {"format 0 counts as tab", 0, false, 1, {1.5f}, {2}, "1.5\t2\n", 1, 0},
        {"comma", 2, false, 1, {1.5f, 3}, {2, 4.25f}, "1.5,2\n3,4.25\n", 2, 0},
        {"polar degrees", 1, true, 1, {-1, 0, 0, 0, 1}, {0, 5, -2, 0, 0}, "1\t180\n5\t90\n2\t270\n0\t0\n1\t0\n", 1, 0},
        {"polar radians", 2, true, 2, {0}, {5}, "5,1.5707964\n", 2, 0},
        {"polar with JCAMP-DX switches to tab", 3, true, 1, {0}, {5}, "5\t90\n", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorded messages and requests pile up across the cases, so without clearing them
        // the counts checked below would include earlier rows.
        services.messages.clear();
        services.fileRequests.clear();
        SetPoints(c.x, c.y);
        FTF = c.ftf;
        PR = c.pr;
        THETAT(7) = c.polar ? 1.0f : 0.0f;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        // The cases share one file name. Removing the last output keeps a save that writes nothing
        // from passing on old bytes.
        QFile::remove(path);
        services.fileAnswers.enqueue(path);
        RunSession([](FORMGRAPH& w) { w.RunCommand("MNUGSAV_Action"); });
        EXPECT_EQ(DataFileBytes(path), c.bytes);
        EXPECT_EQ(FTF, c.ftfAfter);
        EXPECT_EQ(services.messages.size(), c.messages) << (services.messages.isEmpty() ? QString() : services.messages[0].text).toStdString();
        ASSERT_EQ(services.fileRequests.size(), 1);
        EXPECT_EQ(services.fileRequests[0].request.title, "Save (x,y) Data");
        EXPECT_TRUE(FT.isEmpty());
        // Only the bare file name is kept here, not the folder.
        EXPECT_EQ(DUMSAVE2, "out.txt");
    }
}

// With format 3 the menu command writes nothing itself. It opens a second window, and the file
// appears only when that window's Command1 is clicked.
TEST_F(GraphDataFilesTest, SaveAsJcampOpensTheJcampWindowWhichWritesOnOk) {
    SetPoints({1, 2, 3}, {4, 5, 6});
    FTF = 3;
    const QString path = dir.filePath(QStringLiteral("g.jdx"));
    services.fileAnswers.enqueue(path);
    QByteArray bytes;
    RunSession([&](FORMGRAPH& w) {
        w.RunCommand("MNUGSAV_Action");
        // An assertion inside the lambda leaves only the lambda. bytes then stays empty and the
        // checks after the session fail as well.
        ASSERT_TRUE(Instance<FORMJCAMP>::exists());
        EXPECT_FALSE(QFile::exists(path));
        QTest::mouseClick(FORMJCAMP::instance().controlAs<PushButton>("Command1"), Qt::LeftButton);
        bytes = DataFileBytes(path);
    });
    EXPECT_TRUE(bytes.startsWith("##TITLE=")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("##NPOINTS= 3"));
    // Points are written two to a line, so the odd third one stands alone on the last line.
    EXPECT_TRUE(bytes.endsWith("##XYPOINTS= (XY..XY)\n1, 4; 2, 5\n3, 6\n##END=\n")) << bytes.constData();
}

// A load replaces the points all at once or not at all. In the malformed case the first line is
// good, yet the five old points must still be there afterwards.
TEST_F(GraphDataFilesTest, LoadCommitsOnlyAWholeValidFile) {
    struct Case {
        const char* what;
        const char* name;
        QByteArray bytes;
        bool loads;
        QString title;  // of the one message; empty for none
        qint64 size = 0;  // the file made this long (sparse), where it is not 0
    };
    // The image row holds perfectly good data, so it is the name ending alone that gets it
    // refused, whatever the case of its letters. The hand-edited row mixes a tab line with one
    // split by spaces and still loads.
    const Case cases[] = {
        {"tab file", "a.txt", "1.5\t2\n3\t4.25\n", true, ""},
        {"comma file", "b.txt", "1.5,2\n3,4.25\n", true, ""},
        {"image ending", "c.TIF", "1.5\t2\n3\t4.25\n", false, "Load Data"},
        {"bad character", "d.txt", "x\ty\n1\t2\n", false, "Load Error"},
        {"malformed later line", "e.txt", "1.5\t2\n3\tq\n", false, "Load Error"},
        {"no points", "f.txt", "", false, "ERROR (FORMGRAPH.ZAVFILELOAD)"},
        {"tab file with a line edited by hand", "g.txt", "1.5\t2\n3  4.25\n", true, ""},
        {"a heading line of \"#\"", "h.txt", "# x y\n1.5 2\n3 4.25\n", false, "Load Error"},
        {"too large to read", "i.txt", "1.5\t2\n", false, "ERROR (FORMGRAPH.ZAVFILELOAD)", kMaxTextFileBytes + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        SetData(5);
        // A copy of points 1 to 5, skipping the unused slot 0, taken before the load can touch the
        // array.
        const std::vector<float> oldX(XTT.data() + 1, XTT.data() + 6);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WriteFile(path, c.bytes);
        // The file starts with a valid line and is then stretched to one byte over the limit,
        // which shows that the length is enough to refuse it.
        if (c.size > 0) {
            ASSERT_TRUE(QFile::resize(path, c.size));
        }
        services.fileAnswers.enqueue(path);
        RunSession([](FORMGRAPH& w) { w.RunCommand("MNUGLOA_Action"); });
        // FT must be empty after a refused load as well as after a good one.
        EXPECT_TRUE(FT.isEmpty());
        if (c.loads) {
            EXPECT_EQ(NUM, 2);
            EXPECT_EQ(XTT(1), 1.5f);
            EXPECT_EQ(YTT(2), 4.25f);
            EXPECT_TRUE(services.messages.isEmpty());
        } else {
            EXPECT_EQ(NUM, 5);
            EXPECT_EQ(std::vector<float>(XTT.data() + 1, XTT.data() + 6), oldX);
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, c.title);
            if (c.size > 0) {
                EXPECT_TRUE(services.messages[0].text.startsWith(
                    QStringLiteral("PLOTQUARRY Load Error!\r\rThe file is too large to read (%1 bytes").arg(c.size)))
                    << services.messages[0].text.toStdString();
            }
        }
    }
}

TEST_F(GraphDataFilesTest, TemporaryListIsSavedWholeAndRefusesTheEntryBeyondItsSize) {
    fileroot = dir.path() + QStringLiteral("/fresh/");
    ASSERT_TRUE(QDir().mkpath(fileroot));
    SetPoints({1.5f, -99999.0f}, {2.25f, 7});
    RunSession([&](FORMGRAPH& w) {
        // Empty list: the caution, no file.
        w.RunCommand("MNUTEMPS_Action");
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, "There is no data in temporary memory...");
        EXPECT_FALSE(QFile::exists(TemporaryFilePath()));

        // CURS picks which cursor's point is added: 1 takes point LCP, 2 takes point RCP. Adding
        // the same point twice keeps both entries.
        CURS = 1;
        LCP = 1;
        RCP = 2;
        w.RunCommand("MNUTEMPA_Action");
        w.RunCommand("MNUTEMPA_Action");
        CURS = 2;
        w.RunCommand("MNUTEMPA_Action");  // x is -99999: written as an area entry
        // The count goes up first, so that TGX(TNUM) and TGY(TNUM) address the new fourth slot.
        TNUM = TNUM + 1;  // an area entry as the area command's Control-click leaves it
        TGX(TNUM) = -99999.0f;
        TGY(TNUM) = 12.5f;
        // The first save into a folder without the file writes it.
        FTF = 3;
        // The list has no JCAMP-DX form: with FTF at 3 it comes out tab-separated, and with 2 it
        // uses commas.
        w.RunCommand("MNUTEMPS_Action");
        EXPECT_EQ(DataFileBytes(TemporaryFilePath()), "1.5\t2.25\n1.5\t2.25\nArea\t7\nArea\t12.5\n");
        FTF = 2;
        w.RunCommand("MNUTEMPS_Action");
        EXPECT_EQ(DataFileBytes(TemporaryFilePath()), "1.5,2.25\n1.5,2.25\nArea,7\nArea,12.5\n");

        // A shorter list replaces the longer file completely.
        w.RunCommand("MNUTEMPC_Action");
        CURS = 1;
        w.RunCommand("MNUTEMPA_Action");
        w.RunCommand("MNUTEMPS_Action");
        EXPECT_EQ(DataFileBytes(TemporaryFilePath()), "1.5,2.25\n");

        // The 1000th entry fits; the next is refused with a caution and the list is kept.
        services.messages.clear();
        // One entry is already in the list, so 999 more bring it to exactly 1000.
        for (int i = 0; i < 999; ++i) w.RunCommand("MNUTEMPA_Action");
        EXPECT_TRUE(services.messages.isEmpty());
        w.RunCommand("MNUTEMPA_Action");
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, "Temporary File");
        EXPECT_EQ(services.messages[0].code, 48);
        EXPECT_EQ(TNUM, 1000);
        // The refusal is a caution and must not raise the error flag.
        EXPECT_EQ(EFLAG, 0);

        // A folder that cannot take the file: the failure is reported.
        services.messages.clear();
        fileroot = dir.path() + QStringLiteral("/missing/");
        w.RunCommand("MNUTEMPS_Action");
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, "Save Temporary Data");
        EXPECT_EQ(services.messages[0].code, 16);

        // A full disk: the file saved before stays as it was, and the reason is given.
        services.messages.clear();
        fileroot = dir.path() + QStringLiteral("/fresh/");
        // Each fault lasts for one pass of the loop, and both the write and the flush have to be
        // reported, which gives the two messages counted below.
        for (const WriteFault fault : {WriteFault::Write, WriteFault::Flush}) {
            const FullDisk full(fault);
            w.RunCommand("MNUTEMPS_Action");
        }
        // Memory now holds 1000 entries, so the single line on disk shows that neither failed save
        // touched the file.
        EXPECT_EQ(DataFileBytes(TemporaryFilePath()), "1.5,2.25\n");
        // An empty result means success: once the faults are gone, the same list saves normally.
        EXPECT_TRUE(SaveTemporaries(fileroot).isEmpty());
        ASSERT_EQ(services.messages.size(), 2);
        EXPECT_TRUE(services.messages[1].text.endsWith("No space left on device")) << services.messages[1].text.toStdString();
        EXPECT_EQ(services.messages[1].title, "Save Temporary Data");
    });
}

}  // namespace
}  // namespace pq::test
