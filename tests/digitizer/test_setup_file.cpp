// The setup file: the written lines for two scan modes, the round trip, the
// loader's refusals (nothing applied), the cautions that switch settings,
// and the save and load commands with their dialogs and failures.
#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/setup_file.h"
#include "formdig_session_fixture.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <stdexcept>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using SetupFileDispatcher = test::ProgramStartTest;

// A file that cannot be opened gives the same empty result as an empty file, so compare with
// expected content that is not empty. No text mode is set, so line endings are compared as they
// are on disk.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The last line gets a newline too, as in the saved file.
QByteArray Joined(const QStringList& lines) { return (lines.join(u'\n') + u'\n').toUtf8(); }

// A standard line set-up with both colours, a tilt and the divider placed.
void StandardLineSetup() {
    // The values differ from field to field where they can, so that two swapped lines show up in
    // the comparison. The polar fields are left alone and are written as 0.
    SM2 = 1, SETM = 1, CT = 3, PS = 1, PR = 0, PA = 2, LL = 1, GREM = 1, LD = 1, LA = 1, XDELAY = 3;
    // Each colour is written as three lines, high byte first: 0xFF8000 becomes 255, 128, 0 and
    // 0x102030 becomes 16, 32, 48.
    DTOTAL = 12, FC = 0xFF8000, BC = 0x102030;
    RGB4A = 255, RGB5A = 128, RGB6A = 0, HSB4A = 30, HSB5A = 100, HSB6A = 100, FCC = 200, GCC = 100, TCC = 150;
    XX0 = 20, YY0 = 280, XV0 = 0, XX1 = 380, YY1 = 280, XV1 = 360, XX2 = 20, YY2 = 280, YV2 = 0, XX3 = 20, YY3 = 20;
    YV3 = 260, XX4 = 100.5f, YY4 = 200.25f, XX6 = 150, YY6 = 160, THETA = 0.25f, THETAD = -1.5f;
    XXAMAX = 370, YYAMAX = 30, MINAX = 270, MAXAX = 25, LW = 2, GW1 = 3, GW2 = 5, XAB = 30, YAB = 250;
}

// The position is the format: entry k is line k + 1 of the file. Entry 0 is the marker, 1 to 12
// are the mode codes and DTOTAL, 13 to 18 the two colours, 28 to 69 mostly axis points and limits,
// and the last twelve, 70 to 81, the polar points. Other tests patch lines by these indices, so a
// shift here breaks them as well.
const QStringList kStandardLine = {
    "SETUP INFO", "1", "1", "3", "1", "0", "2", "1", "1", "1", "1", "3", "12",
    "255", "128", "0", "16", "32", "48", "255", "128", "0", "30", "100", "100", "200", "100", "150",
    "20", "280", "0", "380", "280", "360", "20", "280", "0", "20", "20", "260",
    "100.5", "200.25", "0", "0", "0", "0", "0", "0", "150", "160", "0.25", "-1.5",
    "370", "30", "0", "0", "0", "0", "270", "0", "0", "0", "25", "0", "0", "2", "3", "5", "30", "250",
    "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

class SetupFile : public test::FormDigSession {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    // The assertion sits in a void helper, so a failure marks the test as failed but returns from
    // the helper alone.
    void write(const QString& file, const QStringList& lines) { ASSERT_TRUE(WriteTextLines(file, lines)); }
    void load(const QString& file) {
        // The answer must be queued before the command runs, because the scripted file dialog
        // takes it from the queue.
        services.fileAnswers.enqueue(file);
        w.MNULOADS_Action();
    }
    // A fresh folder for each test, removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(SetupFile, StandardLineIsWrittenLineForLine) {
    StandardLineSetup();
    services.fileAnswers.enqueue(path("line.stp"));
    w.MNUSAVES_Action();
    EXPECT_EQ(FileBytes(path("line.stp")).toStdString(), Joined(kStandardLine).toStdString());
    EXPECT_TRUE(services.messages.isEmpty());
    // FT must be empty again once the save has ended.
    EXPECT_TRUE(FT.isEmpty());
}

TEST_F(SetupFile, PolarTabletUnderTheDecimalCommaWritesCommas) {
    // The default locale belongs to the whole process, so the last line of this test sets it back
    // to the C locale for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    NUMFOR = 1;
    StandardLineSetup();
    SM2 = 10, SETM = 2, CT = 1, PS = 0, PR = 1, DTOTAL = 7, FC = 0x000000, BC = 0xFFFFFF;
    PXX0 = 200, PYY0 = 180, PXX1 = 300.5f, PYY1 = 180, PXV1 = 12.5f, PXX2 = 200, PYY2 = 80.25f, PXV2 = 10, PYV2 = 90;
    // Start from the standard line file and overwrite the entries that this set-up changes. Whole
    // numbers read the same under both locales; just the fractions need a comma.
    QStringList expected = kStandardLine;
    const QStringList head = {"10", "2", "1", "0", "1"};
    for (int k = 0; k < head.size(); ++k) expected[1 + k] = head[k];
    expected[12] = "7";
    const QStringList colours = {"0", "0", "0", "255", "255", "255"};
    for (int k = 0; k < colours.size(); ++k) expected[13 + k] = colours[k];
    expected[40] = "100,5", expected[41] = "200,25", expected[50] = "0,25", expected[51] = "-1,5";
    // Entries 70 to 81: for each point the two pixel positions, then its two values. PXX1 = 300.5
    // lands in entry 74 as "300,5" and PYY2 = 80.25 in entry 79 as "80,25".
    const QStringList polar = {"200", "180", "0", "0", "300,5", "180", "12,5", "0", "200", "80,25", "10", "90"};
    for (int k = 0; k < polar.size(); ++k) expected[70 + k] = polar[k];
    ASSERT_EQ(expected.size(), kSetupFileLines);
    services.fileAnswers.enqueue(path("polar.stp"));
    w.MNUSAVES_Action();
    EXPECT_EQ(FileBytes(path("polar.stp")).toStdString(), Joined(expected).toStdString());

    // Read back on the same system: the same values.
    PXX1 = PXV1 = PYY2 = 0;
    // The three fields were zeroed just before, so the values checked below must come from the
    // file, with "300,5" read as 300.5.
    load(path("polar.stp"));
    EXPECT_FLOAT_EQ(PXX1, 300.5f);
    EXPECT_FLOAT_EQ(PXV1, 12.5f);
    EXPECT_FLOAT_EQ(PYY2, 80.25f);
    QLocale::setDefault(QLocale::c());
}

TEST_F(SetupFile, RoundTripRestoresEverySetting) {
    StandardLineSetup();
    const QStringList saved = SetupFileLines();
    // Lines after the last expected one must be ignored, not refused.
    write(path("a.stp"), saved + QStringList{"ignored", "lines"});
    // Spoil fields of each kind, whole numbers, fractions and colours, so that a load that skips
    // them cannot pass.
    XX0 = YY4 = THETAD = 0, FC = BC = 0, TCC = LW = 0, DTOTAL = 3;
    load(path("a.stp"));
    // Writing the settings out again compares every saved field at once, while the separate colour
    // checks show that the three channels are joined back in the right order.
    EXPECT_EQ(SetupFileLines(), saved);
    EXPECT_EQ(FC, 0xFF8000);
    EXPECT_EQ(BC, 0x102030);
    EXPECT_EQ(KK, 1000.0f);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(services.fileRequests.at(0).request.title, "Load Axis Setup Parameters");
    EXPECT_EQ(services.fileRequests.at(0).request.prompt, "Select the Previously Saved Setup Parameter File to Load...");
    // The name is remembered without its folder.
    EXPECT_EQ(DUMLOAD2, "a.stp");
}

TEST_F(SetupFile, RefusalsLeaveEverySettingAsItWas) {
    struct Case {
        const char* name;
        int line;           // line to replace (1-based), 0: cut the file short
        const char* value;
        const char* text;
        const char* title;
        float kk;
    };
    // The last column is KK after the refusal. A wrong marker, a short file or an invalid value
    // leaves it at 0, whereas a mismatch with the current scan mode or angle units comes after KK
    // has been set to 1000.
    const Case cases[] = {
        {"first line", 1, "SETUP DATA", "Wrong File Type...", "Load Setup Parameters", 0},
        {"scan mode", 2, "4", "Current Scan Mode Does Not Match Saved Scan Mode. Loading Cancelled...", "Setup Caution",
         1000},
        {"angle units", 6, "2", "Current Angle Units Does Not Match Saved Angle Units. Loading Canceled...",
         "Setup Caution", 1000},
        {"short", 0, "", "The Setup File is Incomplete. Loading Canceled...", "Load Setup Parameters", 0},
        {"code out of range", 4, "9", "The Setup File Holds an Invalid Value on Line 4. Loading Canceled...",
         "Load Setup Parameters", 0},
        {"fraction in a code", 12, "2.5", "The Setup File Holds an Invalid Value on Line 12. Loading Canceled...",
         "Load Setup Parameters", 0},
        {"colour channel", 15, "256", "The Setup File Holds an Invalid Value on Line 15. Loading Canceled...",
         "Load Setup Parameters", 0},
    };
    StandardLineSetup();
    const QStringList good = SetupFileLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = good;
        // A canary: the current XX4 is 100.5, so a loader that applied values before it refused
        // would change the lines compared at the end of the loop.
        lines[40] = "1";  // XX4 differs from the current set-up
        // 60 of the 82 lines remain. They are valid in themselves, so the length alone causes the
        // refusal.
        if (c.line == 0) lines = lines.mid(0, 60);
        else lines[c.line - 1] = QString::fromLatin1(c.value);
        write(path("bad.stp"), lines);
        services.messages.clear();
        // Reset in each round, or the 1000 left by an earlier case would hide a wrong value.
        KK = 0;
        load(path("bad.stp"));
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, c.text);
        EXPECT_EQ(services.messages[0].code, 48);
        EXPECT_EQ(services.messages[0].title, c.title);
        EXPECT_EQ(KK, c.kk);
        EXPECT_EQ(SetupFileLines(), good);
    }
}

TEST_F(SetupFile, SwitchesComeWithCautionsInFileOrder) {
    StandardLineSetup();
    QStringList lines = SetupFileLines();
    // The current values are PA 2, LD 1, LA 1 and XDELAY 3, so these four differ and each brings
    // one caution. LL and GREM, which lie between them in the file, are equal and stay silent.
    lines[6] = "1", lines[9] = "2", lines[10] = "2", lines[11] = "5";  // PA, LD, LA, XDELAY
    write(path("s.stp"), lines);
    load(path("s.stp"));
    ASSERT_EQ(services.messages.size(), 4);
    EXPECT_TRUE(services.messages[0].text.startsWith("Caution!!! Current Point Assignment Method"));
    EXPECT_EQ(services.messages[1].text,
              "Caution!!! Current Line Follow Direction Does Not Match Saved Line Follow Direction. Switching to Saved "
              "Line Follow Direction...");
    EXPECT_TRUE(services.messages[2].text.startsWith("Caution!!! Current Line Follow Algorithm"));
    EXPECT_TRUE(services.messages[3].text.startsWith("Caution!!! Current Digitizing Speed"));
    for (const auto& m : services.messages) EXPECT_EQ(m.title, "Setup Caution");
    EXPECT_EQ(PA, 1);
    EXPECT_EQ(LD, 2);
    EXPECT_EQ(LA, 2);
    EXPECT_EQ(XDELAY, 5);
}

TEST_F(SetupFile, GridFilterRefusalAfterASwitchRowSwitchesNothing) {
    StandardLineSetup();
    QStringList lines = SetupFileLines();
    // PA comes before GREM in the file. A PA mismatch by itself would switch with a caution, but
    // the GREM mismatch refuses the load, so it has to be found before any switch is announced or
    // applied.
    lines[6] = "3", lines[8] = "2";  // PA and GREM
    write(path("g.stp"), lines);
    load(path("g.stp"));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              "Current Grid Line Filter Does Not Match Saved Grid Line Filter. Loading Canceled...");
    // Still the value from the set-up, not the 3 from the file.
    EXPECT_EQ(PA, 2);
}

TEST_F(SetupFile, UnreadableFileGivesTheLoadError) {
    load(path("missing.stp"));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              QStringLiteral("PLOTQUARRY Load Error!\r\rLoading is Only for Loading Previously Saved Setup Parameter "
                             "Files..."));
    EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG.ZAVFILESX)");
    // A failed load must not leave a file name behind in ffile.
    EXPECT_TRUE(ffile.isEmpty());
}

TEST_F(SetupFile, SaveDialogTurnsFormatZeroIntoTabEvenWhenCancelled) {
    FTF = 0;
    DUMSAVE2 = "last.txt";
    // An empty answer stands for a cancelled dialog.
    services.fileAnswers.enqueue("");
    w.MNUSAVES_Action();
    // The change from 0 to 1 happens although nothing was saved. The remembered name, by contrast,
    // is offered as the suggestion and survives the cancel.
    EXPECT_EQ(FTF, 1);
    EXPECT_EQ(services.fileRequests.at(0).request.title, "Save Axis Setup Parameters");
    EXPECT_EQ(services.fileRequests.at(0).request.suggestedName, "last.txt");
    EXPECT_EQ(DUMSAVE2, "last.txt");
    EXPECT_TRUE(FT.isEmpty());
}

TEST_F(SetupFile, WriteFailureShowsTheSaveError) {
    // The parent folders do not exist, so the file cannot be created and the failure comes from
    // the writing step, after the dialog has given its answer.
    services.fileAnswers.enqueue(path("no/such/folder/x.stp"));
    w.MNUSAVES_Action();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "PLOTQUARRY Save Error!");
    EXPECT_EQ(services.messages[0].code, 16);
    EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG.ZAVFILESSX)");
}

TEST_F(SetupFile, AFullDiskKeepsTheOldFile) {
    StandardLineSetup();
    // The disk can fail while data is written or later, when it is flushed. Both must end in the
    // same message with the old content intact.
    for (const WriteFault fault : {WriteFault::Write, WriteFault::Flush}) {
        write(path("x.stp"), {"old"});
        services.messages.clear();
        services.fileAnswers.enqueue(path("x.stp"));
        {
            // The fault lasts for this block. It must be over before the next round writes its
            // "old" file through the same text file code.
            const test::FullDisk full(fault);
            w.MNUSAVES_Action();
        }
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, "PLOTQUARRY Save Error!");
        EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG.ZAVFILESSX)");
        // The target still holds the line written at the top of the loop, and the next check makes
        // sure that no half-written temporary is left beside it.
        EXPECT_EQ(FileBytes(path("x.stp")), "old\n");
        EXPECT_TRUE(test::SaveTemporaries(dir.path()).isEmpty());
    }
}

// A dialog that fails: the dispatcher reports it instead of ending quietly.
class FailingDialogs : public test::ScriptedServices {
public:
    // Throws from inside the save command, before any file name is known, so the error cannot come
    // from the writing step.
    QString saveFile(const FileDialogRequest&) override { throw std::runtime_error("dialog failed"); }
};

TEST_F(SetupFileDispatcher, FailureIsReportedNotSwallowed) {
    // This test brings its own services and therefore uses the plain program start fixture instead
    // of the session one.
    FailingDialogs services;
    FORMDIG& w = FORMDIG::instance();
    EFLAG = 0;
    w.MNUSAVES_Action();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].code, 16);
    // The title ends in ZAVFILE and not in ZAVFILESSX as for a failed write, which shows that the
    // outer handler caught the exception. EFLAG must be 0 afterwards.
    EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG.ZAVFILE)");
    EXPECT_EQ(EFLAG, 0);
    // The window comes from instance() and is not owned by the test, so close it while the local
    // services still exist.
    w.Close();
}

}  // namespace
}  // namespace pq
