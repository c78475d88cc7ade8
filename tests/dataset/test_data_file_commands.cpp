// The main window's data file commands: the dialogs ZAVFILE shows, the save
// format switches, the xy data files written byte for byte, a failed save,
// and Clear.
#include "common/globals_dataset.h"
#include "common/globals_gel.h"
#include "common/text_signs.h"
#include "main_window_double.h"

#include <QDir>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::MainWindowDouble;
using test::NumberFormat;
using test::ScriptedServices;

// This closes the messages about a format that does not suit the data. The sentence naming the
// format and the conflict comes before it.
const QString kSwitchTail = QStringLiteral("\r\rSwitching Save Data Format to ASCII Text [Tab]...");

// Saves the current xy data set through Save Data into `name` and returns the file.
QByteArray SaveXy(ScriptedServices& s, MainWindowDouble& main, const QTemporaryDir& dir, const QString& name) {
    // The answer must be queued before the command runs, because the file dialog takes it during
    // the call. The helper also serves gel results, since ZMNUSAVE_Click itself picks the kind of
    // data to save.
    s.fileAnswers.enqueue(dir.filePath(name));
    ZMNUSAVE_Click(main.link);
    return test::FileBytes(dir.filePath(name));
}

TEST(XyDataFile, TabAndCommaTextByteForByte) {
    test::StartWithNoData();
    // Format 1 separates by tabs and format 2 by commas. Unlike the clipboard text, a file row has
    // no point number, and the last row ends with a line feed too.
    struct Case {
        int ftf;
        int numfor;
        QByteArray bytes;
    } const cases[] = {
        {1, 0, "1.5\t2\n-3\t0.25\n1E-07\t1E+10\n"},
        {2, 0, "1.5,2\n-3,0.25\n1E-07,1E+10\n"},
        {1, 1, "1,5\t2\n-3\t0,25\n1E-07\t1E+10\n"},
    };
    for (const Case& c : cases) {
        ScriptedServices s;
        MainWindowDouble main;
        NumberFormat format(c.numfor);
        // A new folder for every case keeps a file left by an earlier case from passing as this
        // one's result.
        QTemporaryDir dir;
        test::SetPoints({{1.5f, 2}, {-3, 0.25f}, {1e-7f, 1e10f}});
        FTF = c.ftf;
        // Y stands for data not yet saved. A successful save turns it to N, so it has to start at
        // Y for the change to show.
        PEXIT = QStringLiteral("Y");
        EXPECT_EQ(SaveXy(s, main, dir, "xy.txt"), c.bytes) << c.ftf;
        EXPECT_EQ(PEXIT, QStringLiteral("N"));
        EXPECT_TRUE(s.messages.isEmpty());
    }
}

TEST(XyDataFile, PolarDataAreWrittenAsRadiusAndAngle) {
    test::StartWithNoData();
    // With pr 1 angles are in degrees, with 2 in radians. They run upward from 0 instead of
    // turning negative: (0, -2) gives 270 or 4.712389, not -90. The origin is written as 0 and 0.
    struct Case {
        int pr;
        QByteArray bytes;
    } const cases[] = {
        {1, "1\t90\n1\t180\n2\t270\n1.4142135\t45\n0\t0\n"},
        {2, "1\t1.5707964\n1\t3.1415927\n2\t4.712389\n1.4142135\t0.7853982\n0\t0\n"},
    };
    for (const Case& c : cases) {
        ScriptedServices s;
        MainWindowDouble main;
        QTemporaryDir dir;
        test::SetPoints({{0, 1}, {-1, 0}, {0, -2}, {1, 1}, {0, 0}});
        // The flag is set after SetPoints, as in the other polar tests.
        THETAT(7) = 1;
        PR = c.pr;
        FTF = 1;
        EXPECT_EQ(SaveXy(s, main, dir, "polar.txt"), c.bytes) << c.pr;
        // Saving converts only what is written: the third point is still (0, -2) in the arrays,
        // not radius 2 and angle 270.
        EXPECT_EQ(XTT(3), 0.0f);
        EXPECT_EQ(YTT(3), -2.0f);
        EXPECT_EQ(THETAT(9), 0.0f) << "the last point stays in the slots";
    }
}

TEST(ZAVFILE, SaveDataAsksForTheFileInTheCurrentFormat) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    test::SetPoints({{1, 2}, {3, 4}});
    // 0 is none of the three formats. Save Data turns it into 1 before it builds the prompt, which
    // is why the prompt names tab text.
    FTF = 0;
    DUMSAVE2 = QStringLiteral("last.txt");
    // An empty path is how a scripted dialog reports Cancel.
    s.fileAnswers.enqueue(QString());  // Cancel
    ZMNUSAVE_Click(main.link);
    ASSERT_EQ(s.fileRequests.size(), 1);
    const FileDialogRequest& r = s.fileRequests[0].request;
    EXPECT_TRUE(s.fileRequests[0].save);
    EXPECT_EQ(r.title, QStringLiteral("Save (x,y) Data"));
    EXPECT_EQ(r.prompt, QStringLiteral("Enter the Name of (x,y) File to Save...   Format: ASCII Text [Tab]"));
    EXPECT_EQ(r.suggestedName, QStringLiteral("last.txt"));
    EXPECT_EQ(FTF, 1);
    EXPECT_EQ(DTYPE, QStringLiteral("XY"));
    EXPECT_EQ(FT, QStringLiteral("S"));
    // Cancel empties ffile but keeps DUMSAVE2, so the next dialog can suggest the same name again.
    EXPECT_TRUE(ffile.isEmpty());
    EXPECT_EQ(DUMSAVE2, QStringLiteral("last.txt"));
    // The menus are refreshed once even though the dialog was cancelled.
    EXPECT_EQ(main.menuChecks, 1);

    s.fileAnswers.enqueue(dir.filePath("next.txt"));
    FTF = 2;
    ZMNUSAVE_Click(main.link);
    EXPECT_EQ(s.fileRequests[1].request.prompt,
              QStringLiteral("Enter the Name of (x,y) File to Save...   Format: ASCII Text [,]"));
    // An accepted dialog splits its answer: SNAME and DUMSAVE2 get the bare file name, ffile the
    // full path.
    EXPECT_EQ(SNAME, QStringLiteral("next.txt"));
    EXPECT_EQ(DUMSAVE2, QStringLiteral("next.txt"));
    EXPECT_EQ(ffile, dir.filePath("next.txt"));
}

TEST(ZAVFILE, PolarDataInJcampFormatAreSavedAsTabText) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    test::SetPoints({{0, 1}});
    THETAT(7) = 1;
    PR = 1;
    // Format 3 is JCAMP DX, which cannot hold polar data.
    FTF = 3;
    EXPECT_EQ(SaveXy(s, main, dir, "p.txt"), QByteArray("1\t90\n"));
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("The Current Save Data Format is JCAMP DX, which is Not Compatible "
                                                 "with Polar Coordinate Data.") + kSwitchTail);
    EXPECT_EQ(s.messages[0].code, 64);
    EXPECT_EQ(s.messages[0].title, QStringLiteral("Save Data Format"));
    // The prompt already names the new format, so the switch takes place before the dialog is
    // built.
    EXPECT_EQ(s.fileRequests[0].request.prompt,
              QStringLiteral("Enter the Name of (x,y) File to Save...   Format: ASCII Text [Tab]"));
    // The switch outlasts this save: FTF stays at 1 for later ones.
    EXPECT_EQ(FTF, 1);
    EXPECT_EQ(main.menuChecks, 2);  // the switch and the end of Save Data
}

// Decimal commas inside comma-delimited text cannot be read back: such a
// save switches to tab text, for the xy data set and the gel table alike.
TEST(ZAVFILE, CommaTextUnderTheDecimalCommaSwitchesToTabText) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    NumberFormat format(1);
    QTemporaryDir dir;
    test::SetPoints({{1.5f, 2.5f}});
    FTF = 2;
    // With commas as delimiters this row would be 1,5,2,5, which looks like four numbers instead
    // of two.
    EXPECT_EQ(SaveXy(s, main, dir, "c.txt"), QByteArray("1,5\t2,5\n"));
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("The Current Save Data Format is ASCII Text [,], which is Not "
                                                 "Compatible with the International Number Format (Decimal Commas).") +
                                      kSwitchTail);
    EXPECT_EQ(s.messages[0].code, 64);
    EXPECT_EQ(FTF, 1);

    // What was written reads back.
    FT = QStringLiteral("L");
    // ffile still holds the path from the save above, so the load finds the file without a dialog.
    LNAME = QStringLiteral("c.txt");
    // Other values are put in first, so that 1.5 and 2.5 can only have come from the file.
    test::SetPoints({{9, 9}});
    ZAVFILELOAD(main.link);
    EXPECT_EQ(NUM, 1);
    EXPECT_EQ(XTT(1), 1.5f);
    EXPECT_EQ(YTT(1), 2.5f);

    // DINDEX is one more than the number of bands, so 2 means one band. From here on Save Data
    // takes the gel results, although the xy point is still there.
    DINDEX = 2;
    SEGNAME(1) = QStringLiteral("S1");
    SEGTOTA(1) = 1.5f;
    SPV1 = 1;
    // SPV11 at 0 leaves out the title lines, so the file holds the band's row alone.
    SPV11 = 0;
    FTF = 2;
    // In a gel row the delimiter follows every cell, the last one included, hence the tab before
    // the line feed.
    EXPECT_EQ(SaveXy(s, main, dir, "g.txt"), QByteArray("S1\t1,5\t\n"));
    // The count includes the message of the xy save, so the gel save added exactly one.
    EXPECT_EQ(s.messages.size(), 2);
    EXPECT_EQ(FTF, 1);
}

TEST(ZAVFILE, GelResultsWinAndAskForTheirColumnsFirst) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    // Both kinds of data are present. The gel results are the ones saved, and the two points play
    // no part.
    test::SetPoints({{1, 2}, {3, 4}});
    DINDEX = 2;
    SEGNAME(1) = QStringLiteral("S1");
    SEGTOTA(1) = 7;
    FTF = 3;
    QStringList steps;
    // This hook takes the place of the column dialog. It notes how many messages have been shown
    // so far, which proves that the format switch comes before the column choice. Returning true
    // lets the save go on with the columns it has set.
    main.link.chooseSaveGelColumns = [&] {
        steps << QStringLiteral("columns after %1 message(s)").arg(s.messages.size());
        SPV1 = 1;
        SPV11 = 0;
        return true;
    };
    s.fileAnswers.enqueue(dir.filePath("gel.txt"));
    ZMNUSAVE_Click(main.link);
    EXPECT_EQ(steps, QStringList{"columns after 1 message(s)"});
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("The Current Save Data Format is JCAMP DX, which is Not Compatible "
                                                 "with Gel Data.") + kSwitchTail);
    ASSERT_EQ(s.fileRequests.size(), 1);
    EXPECT_EQ(s.fileRequests[0].request.title, QStringLiteral("Save Gel Data"));
    // Unlike the xy prompt, this one does not name the save format.
    EXPECT_EQ(s.fileRequests[0].request.prompt, QStringLiteral("Enter the Name of Gel File to Save..."));
    EXPECT_EQ(DTYPE, QStringLiteral("GEL2D"));
    // A gel save sets FT to SP, where an xy save sets S.
    EXPECT_EQ(FT, QStringLiteral("SP"));
    EXPECT_EQ(test::FileBytes(dir.filePath("gel.txt")), QByteArray("S1\t7\t\n"));
    EXPECT_EQ(FTF, 1);
}

TEST(ZAVFILE, CancelledGelColumnsShowNoSaveDialog) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    DINDEX = 2;
    FTF = 1;
    // An earlier path is put in to show that cancelling at the columns leaves it alone, whereas
    // cancelling the file dialog empties it.
    ffile = QStringLiteral("/earlier/file.txt");
    // A value other than 0 makes the reset visible.
    KK = 27;
    // Returning false stands for Cancel in the column dialog and ends the save before a file is
    // asked for.
    main.link.chooseSaveGelColumns = [] { return false; };
    ZMNUSAVE_Click(main.link);
    EXPECT_TRUE(s.fileRequests.isEmpty());
    EXPECT_EQ(ffile, QStringLiteral("/earlier/file.txt"));
    EXPECT_EQ(KK, 0.0f);
}

TEST(ZAVFILE, LoadAndAppendDialogs) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    const QString path = test::WriteFile(dir, "in.txt", "1\t2\n");
    DUMLOAD2 = QStringLiteral("before.txt");
    s.fileAnswers.enqueue(path);
    ZMNULOAD_Click(main.link);
    // The append is cancelled, so what LNAME, DUMLOAD2 and NUM hold below comes from the load
    // alone.
    s.fileAnswers.enqueue(QString());
    MNUAPPEND_Action(main.link);
    ASSERT_EQ(s.fileRequests.size(), 2);
    // References into the request list are taken only after both commands have run, since a
    // further request could move its elements.
    const FileDialogRequest& load = s.fileRequests[0].request;
    EXPECT_FALSE(s.fileRequests[0].save);
    EXPECT_EQ(load.title, QStringLiteral("Load (x,y) Data"));
    EXPECT_EQ(load.prompt, QStringLiteral("Select the (x,y) ASCII Text File to Load..."));
    EXPECT_EQ(load.suggestedName, QStringLiteral("before.txt"));
    ASSERT_EQ(load.filter.size(), 1);
    EXPECT_EQ(load.filter[0].name, QStringLiteral("Text Types"));
    EXPECT_TRUE(load.filter[0].extensions.isEmpty());
    const FileDialogRequest& append = s.fileRequests[1].request;
    EXPECT_EQ(append.title, QStringLiteral("Append (x,y) Data"));
    EXPECT_EQ(append.prompt, QStringLiteral("Select the (x,y) ASCII Text File to Append to Current Data..."));
    // No name is suggested for an append, although DUMLOAD2 holds in.txt by then.
    EXPECT_TRUE(append.suggestedName.isEmpty());
    EXPECT_EQ(LNAME, QStringLiteral("in.txt"));
    EXPECT_EQ(DUMLOAD2, QStringLiteral("in.txt"));
    EXPECT_TRUE(ffile.isEmpty());
    EXPECT_EQ(NUM, 1);
    // One refresh for the load and one for the cancelled append.
    EXPECT_EQ(main.menuChecks, 2);
}

TEST(ZAVFILESAVE, AFailedSaveReportsItAndKeepsTheDataUnsaved) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    test::SetPoints({{1, 2}});
    PEXIT = QStringLiteral("Y");
    // ZAVFILESAVE is called without the dialog, so the kind, format and path that Save Data would
    // have prepared are set by hand.
    DTYPE = QStringLiteral("XY");
    FTF = 1;
    // The folders on this path do not exist, so no file can be created there.
    ffile = dir.filePath("no/such/folder/xy.txt");
    ZAVFILESAVE(main.link);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("PLOTQUARRY Save Error!"));
    EXPECT_EQ(s.messages[0].code, 16);
    EXPECT_EQ(s.messages[0].title, QStringLiteral("ERROR (FORMMAIN.ZAVFILESAVE)"));
    EXPECT_EQ(PEXIT, QStringLiteral("Y"));
    // The mouse pointer is back at 0 after a failed save as well.
    EXPECT_EQ(MousePointerV, 0);
}

TEST(ZAVFILESAVE, AFailedSaveLeavesTheOldFileWhole) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    const QString path = test::WriteFile(dir, "old.txt", "old\n");
    test::SetPoints({{1, 2}});
    DTYPE = QStringLiteral("XY");
    FTF = 1;
    ffile = path;
    NUM = 30001;  // the save breaks at a point beyond the arrays
    ZAVFILESAVE(main.link);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("PLOTQUARRY Save Error!"));
    // The failure comes while the rows are being put together, so the old file must not be emptied
    // before the new text is complete.
    EXPECT_EQ(test::FileBytes(path), QByteArray("old\n"));
}

TEST(ZAVFILESAVE, AFullDiskKeepsTheOldFileAndTheDataUnsaved) {
    // Two faults, two kinds of data and two formats make eight runs. Each starts from cleared
    // globals, because the reset stands inside the loops.
    for (const WriteFault fault : {WriteFault::Write, WriteFault::Flush}) {
        for (const char* kind : {"XY", "GEL2D"}) {
            for (const int format : {1, 2}) {
                SCOPED_TRACE(testing::Message() << int(fault) << " " << kind << " " << format);
                test::StartWithNoData();
                ScriptedServices s;
                MainWindowDouble main;
                QTemporaryDir dir;
                const QString path = test::WriteFile(dir, "old.txt", "1\t2\n3\t4\n");
                test::SetPoints({{1, 2}, {3, 4}, {5, 6}});
                PEXIT = QStringLiteral("Y");
                DTYPE = QLatin1String(kind);
                FTF = format;
                ffile = path;
                {
                    // The fault lasts only as long as this object. The inner block ends it before
                    // the folder is examined and the next run writes its own old file.
                    const test::FullDisk full(fault);
                    ZAVFILESAVE(main.link);
                }
                ASSERT_EQ(s.messages.size(), 1);
                EXPECT_EQ(s.messages[0].text, QStringLiteral("PLOTQUARRY Save Error!"));
                EXPECT_EQ(s.messages[0].title, QStringLiteral("ERROR (FORMMAIN.ZAVFILESAVE)"));
                EXPECT_EQ(test::FileBytes(path), QByteArray("1\t2\n3\t4\n"));
                // A save goes through a temporary file, and a failed one must not leave it behind
                // next to the old file.
                EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty());
                EXPECT_EQ(PEXIT, QStringLiteral("Y"));
            }
        }
    }
}

TEST(MNUCLEAR, AsksThenClearsTheDataOfTheCurrentKind) {
    test::StartWithNoData();
    // Answer 1 confirms and 2 cancels. A dindex of 0 or 1 means no bands, so the xy or polar data
    // are cleared; with 4, three bands exist and only they go, which leaves NUM at 3 and sets
    // DINDEX to 0.
    struct Case {
        const char* what;
        int num;
        float polar;
        int dindex;
        int answer;
        QString question;  // empty: none asked
        int numAfter;
        int dindexAfter;
    } const cases[] = {
        {"xy", 3, 0, 1, 1, "Clear (x,y) Data...", 0, 1},
        {"xy, cancelled", 3, 0, 1, 2, "Clear (x,y) Data...", 3, 1},
        {"polar", 3, 1, 0, 1, "Clear (r, " + ThetaSign + ") Data...", 0, 0},
        {"gel results win", 3, 0, 4, 1, "Clear Gel Data...", 3, 0},
        {"nothing", 0, 0, 1, 1, "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServices s;
        MainWindowDouble main;
        test::SetPoints({{1, 2}, {3, 4}, {5, 6}});
        // NUM is overwritten after SetPoints, so the case without data still has values in the
        // arrays and can show that they are not touched.
        NUM = c.num;
        THETAT(7) = c.polar;
        DINDEX = c.dindex;
        PEXIT = QStringLiteral("Y");
        // In the case without data this answer stays unused, because no question is asked.
        s.messageAnswers.enqueue(c.answer);
        MNUCLEAR_Action(main.link);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(s.messages.isEmpty());
            EXPECT_TRUE(DTYPE.isEmpty());
        } else {
            ASSERT_EQ(s.messages.size(), 1);
            EXPECT_EQ(s.messages[0].text, c.question);
            EXPECT_EQ(s.messages[0].code, 33);
            EXPECT_EQ(s.messages[0].title, QStringLiteral("Clear"));
        }
        EXPECT_EQ(NUM, c.numAfter);
        EXPECT_EQ(DINDEX, c.dindexAfter);
        // Clearing points also zeroes the array, not just NUM. The first x stays 1 after a cancel,
        // after a gel clear and when there was nothing to clear.
        EXPECT_EQ(XTT(1), c.num > 0 && c.numAfter == 0 ? 0.0f : 1.0f);
        // The polar setting outlives the data it described.
        EXPECT_EQ(THETAT(7), c.polar);
        EXPECT_EQ(PEXIT, QStringLiteral("Y"));
        // The menus are refreshed only after a confirmed clear, not after a cancel or when nothing
        // was asked.
        EXPECT_EQ(main.menuChecks, c.answer == 1 && !c.question.isEmpty() ? 1 : 0);
    }
}

TEST(MNUSAVEF, ChoosesTheFormatAndRefreshesTheMenus) {
    test::StartWithNoData();
    MainWindowDouble main;
    // Every step changes the value, so a call that did nothing would show at once.
    for (int format : {3, 2, 1}) {
        MNUSAVEF_Action(format, main.link);
        EXPECT_EQ(FTF, format);
    }
    EXPECT_EQ(main.menuChecks, 3);
}

}  // namespace
}  // namespace pq
