#include "common/settings_file.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "platform/text_file.h"
#include "support/scripted_services.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pq {
namespace {

QStringList Fields(const QString& line) { return *SplitSettingsLine(line); }

TEST(SettingsFile, WritesTheTwoLinesAndReadsEveryFieldBack) {
    ZAVKEY = "G";
    SHOWLOOP = -1;
    SM = 5; SM2 = 10; PS = 4; PR = 2; LL = 2; LD = 1; PA = 3; DISP = 12; CLM = 4; CRM = 2; SETM = 2;
    GREM = 4; MLM = 3; DLM = 2; XDELAY = 5; GDELAY = 3; AUTOM = 2; VSW = 25; MSS = 7; PAM = 3; LA = 2;
    DUMCT5 = 9; DUMCOL1 = 1.5f; DUMCOL2 = -0.25f;
    FV1A = 2; FV5A = 1; FV9A = 0; FV13A = 2; FV17A = 1;
    int32_t* geometry[] = {&FV1, &FV2, &FV3, &FV4, &FV5, &FV6, &FV7, &FV8, &FV9, &FV10,
                           &FV11, &FV12, &FV13, &FV14, &FV15, &FV16, &FV17, &FV18, &FV19, &FV20};
    for (int i = 0; i < 20; ++i) *geometry[i] = 100 + i;
    GSM = 3; GNEG = 1; GCT = 3; GCA = 7; GCA1 = 6; GCA2 = 5; GCA3 = 4; GBEER = 2; GLL = 2; GLDM = 2;
    GLDM1 = 1; GLDM2 = 2; GLDM3 = 1; GLW = 2; GSC = 2; GSQ = 2; GHSB = 55; GCDLN = 4; GCDLH = 168;
    GCDSN1 = 6; GCDSN2 = 2; GCDSH = 118; GCDSV = 294; GCDDN1 = 1; GCDDN2 = 2; GCDDH = 3; GCDDV = 4;
    SPV1 = 1; SPV3 = 1; SPV5 = 1; SPV7 = 1; SPV9 = 1; SPV11 = 1; PGLP = 2;
    D1COL1 = 12; D1COL2 = 9; D1COL3 = 3; D2COL1 = 25; D2COL2 = 1; D2COL3 = 2; D2COL4 = 3; D2COL5 = 4;
    GCOL1 = 15; GCOL2 = 0; GCOL3 = 13; GCOL4 = 14; GCOL5 = 5; GCOL6 = 1; GIM = 2; CT = 4; GSW = 100;
    HSW = 250; DHEIGHT3 = 48;

    const QStringList lines = SettingsFileLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(Fields(lines[0]).size(), kSettingsLine1Fields);
    EXPECT_EQ(Fields(lines[1]).size(), kSettingsLine2Fields);
    EXPECT_TRUE(lines[0].startsWith("G,-1,5,10,4,2,2,1,3,12,4,2,2,4,3,2,5,3,2,25,7,3,2,9,1.5,-0.25,2,1,0,2,1,100,"));
    EXPECT_TRUE(lines[1].endsWith(",15,0,13,14,5,1,2,4,100,250,48"));

    // Everything to zero, then read back: the same lines again.
    RestoreDefaultSettings();
    ZAVKEY.clear();
    SHOWLOOP = 0;
    ApplySettingsFields(Fields(lines[0]), Fields(lines[1]));
    EXPECT_EQ(SettingsFileLines(), lines);
}

TEST(SettingsFile, SplitsByCommasAndRefusesOverlongLines) {
    EXPECT_TRUE(SplitSettingsLine("")->isEmpty());
    EXPECT_EQ(*SplitSettingsLine("X,1,"), (QStringList{"X", "1", ""}));
    EXPECT_EQ(*SplitSettingsLine(" 1 ,2"), (QStringList{" 1 ", "2"}));
    EXPECT_TRUE(SplitSettingsLine(QString("0,").repeated(99) + "0").has_value());
    EXPECT_FALSE(SplitSettingsLine(QString("0,").repeated(100) + "0").has_value());
}

TEST(SettingsFile, MissingDamagedAndOutOfRangeValuesReadAsZero) {
    struct Case {
        QString line1;
        QString line2;
        int32_t* global;
        int32_t expected;
    };
    const QList<Case> cases = {
        {"X,0,3", "", &SM, 3},
        {"X,0,6", "", &SM, 0},              // no sixth scan-mode family
        {"X,0,abc", "", &SM, 0},
        {"X", "", &SM, 0},                  // field missing
        {"X,0,0,0,0,0,0,0,0,13", "", &DISP, 13},
        {"X,0,0,0,0,0,0,0,0,7", "", &DISP, 0},
        {"X,-1", "", &SHOWLOOP, -1},
        {"X,5", "", &SHOWLOOP, 0},
        {"X,0,2.6", "", &SM, 3},            // whole numbers are rounded
        {"X,0,1e30", "", &SM, 0},
        {"", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,26", &D1COL1, 0},
        {"", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,25", &D1COL1, 25},
        {"", QString("0,").repeated(57) + "50", &DHEIGHT3, 0},
        {"", QString("0,").repeated(57) + "60", &DHEIGHT3, 60},
    };
    for (const Case& c : cases) {
        *c.global = 99;
        ApplySettingsFields(Fields(c.line1), Fields(c.line2));
        EXPECT_EQ(*c.global, c.expected) << c.line1.toStdString() << " | " << c.line2.toStdString();
    }
    ApplySettingsFields({}, {});
    EXPECT_EQ(ZAVKEY, "");
}

// What the start makes of a whole, a damaged and a bad file: a damaged file
// keeps its edition letter and every whole field, the rest reads as 0.
TEST(SettingsFile, ADamagedFileKeepsItsEditionAndEveryWholeField) {
    ZAVKEY = "G";
    SM = 3, SM2 = 7, PS = 2, GSM = 2, GCA = 5, HSW = 120;
    const QStringList whole = SettingsFileLines();
    const QString line1 = whole[0];
    // Line 1 cut inside field 4 ("7" of SM2 lost), line 2 gone.
    const qsizetype cut = line1.indexOf(',', line1.indexOf(',', line1.indexOf(',') + 1) + 1) + 1;
    struct Case {
        const char* what;
        QStringList lines;
        SettingsFileRead read;
        QString edition;
        std::array<int32_t, 4> smSm2GsmHsw;
    } const cases[] = {
        {"as written", whole, SettingsFileRead::Clean, "G", {3, 7, 2, 120}},
        {"all zeros, as laid beside the program", {"X" + QString(",0").repeated(50), QString("0,").repeated(57) + "0"},
         SettingsFileRead::Clean, "X", {0, 0, 0, 0}},
        {"written, with an empty third line", whole + QStringList{""}, SettingsFileRead::Clean, "G", {3, 7, 2, 120}},
        {"cut inside line 1", {line1.left(cut + 1)}, SettingsFileRead::Damaged, "G", {3, 0, 0, 0}},
        {"cut after a comma", {line1.left(cut)}, SettingsFileRead::Damaged, "G", {3, 0, 0, 0}},
        {"cut inside line 2", {line1, whole[1].left(whole[1].size() - 2)}, SettingsFileRead::Damaged, "G",
         {3, 7, 2, 0}},
        {"garbage in one field", {line1, QString(whole[1]).replace(0, 1, "\x01q")}, SettingsFileRead::Damaged, "G",
         {3, 7, 0, 120}},
        {"out of range", {QString(line1).replace(",3,7,", ",9,7,"), whole[1]}, SettingsFileRead::Damaged, "G",
         {0, 7, 2, 120}},
        {"garbage around the edition", {QString::fromUtf8("\xEF\xBB\xBF \x01g\x02\x7f") + line1.mid(1), whole[1]},
         SettingsFileRead::Damaged, "G", {3, 7, 2, 120}},
        {"the edition alone", {"G"}, SettingsFileRead::Damaged, "G", {0, 0, 0, 0}},
        {"garbage only", {QString::fromLatin1("Zq\x01"), "\x02"}, SettingsFileRead::Damaged,
         QString::fromLatin1("Zq\x01"), {0, 0, 0, 0}},
        {"empty", {}, SettingsFileRead::Damaged, "", {0, 0, 0, 0}},
        {"a third line", whole + QStringList{"1,2"}, SettingsFileRead::Damaged, "G", {3, 7, 2, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZAVKEY = "?";
        SM = SM2 = GSM = HSW = 99;
        EXPECT_EQ(ApplySettingsFile(c.lines), c.read);
        EXPECT_EQ(ZAVKEY, c.edition);
        EXPECT_EQ((std::array{SM, SM2, GSM, HSW}), c.smSm2GsmHsw);
    }
    // A line of more than 100 fields: nothing is stored.
    SM = 99;
    EXPECT_EQ(ApplySettingsFile({"X" + QString(",3").repeated(100)}), SettingsFileRead::Bad);
    EXPECT_EQ(SM, 99);
}

// The first save over a damaged file keeps it beside, byte for byte; a save
// over a whole file, or a later one, keeps nothing; a full disk keeps both.
TEST(SettingsFile, TheFirstSaveOverADamagedFileKeepsItBeside) {
    QTemporaryDir dir;
    const QString path = dir.filePath(kSettingsFileName);
    const QString kept = path + ".damaged";
    auto bytes = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    auto put = [&](const QByteArray& b) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    const QByteArray damaged("G,0,3,\x00\xff\xfe garbage");
    put(damaged);
    EXPECT_EQ(ApplySettingsFile(ReadTextLines(path).lines), SettingsFileRead::Damaged);
    {
        SetWriteFault(WriteFault::Flush);
        EXPECT_FALSE(SaveSettingsFile(path));
        SetWriteFault(WriteFault::None);
        EXPECT_EQ(bytes(path), damaged);
    }
    ASSERT_TRUE(SaveSettingsFile(path));
    EXPECT_EQ(bytes(kept), damaged);
    EXPECT_EQ(ApplySettingsFile(ReadTextLines(path).lines), SettingsFileRead::Clean);
    EXPECT_EQ(ZAVKEY, "G");
    EXPECT_EQ(SM, 3);
    // Whole now: later saves leave the kept file alone.
    QFile::remove(kept);
    ASSERT_TRUE(SaveSettingsFile(path));
    EXPECT_FALSE(QFile::exists(kept));

    // A kept file of an earlier damage gives way to the newer one.
    put("X,,,");
    ASSERT_TRUE(QFile(kept).open(QIODevice::WriteOnly));
    EXPECT_EQ(ApplySettingsFile(ReadTextLines(path).lines), SettingsFileRead::Damaged);
    ASSERT_TRUE(SaveSettingsFile(path));
    EXPECT_EQ(bytes(kept), "X,,,");
}

TEST(SettingsFile, MainWindowGeometryTakesDefaultsAndMinimums) {
    struct Case {
        int in[4];
        int out[4];
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {72, 45, 593, 433}},
        {{-5, 10, 100, 100}, {0, 45, 333, 250}},
        {{0, 0, 600, 400}, {0, 45, 600, 400}},
        {{5000, 4000, 3000, 2000}, {5000, 4000, 3000, 2000}},
    };
    for (const Case& c : cases) {
        FV1 = c.in[0];
        FV2 = c.in[1];
        FV3 = c.in[2];
        FV4 = c.in[3];
        NormaliseMainGeometry();
        EXPECT_EQ((std::array{FV1, FV2, FV3, FV4}), (std::array<int32_t, 4>{c.out[0], c.out[1], c.out[2], c.out[3]}));
    }
}

// Stored window geometries are fitted onto the screen (1280 x 1024 here):
// no larger than it, title bar and top-left on it, the main window's
// minimums still applying, a work window's four zeros left alone.
TEST(SettingsFile, StoredGeometriesFitOnTheScreen) {
    struct Case {
        const char* what;
        QSize screen;
        std::array<int32_t*, 4> fields;
        std::array<int32_t, 4> in, out;
    };
    const std::array main{&FV1, &FV2, &FV3, &FV4}, dig{&FV5, &FV6, &FV7, &FV8}, gel{&FV9, &FV10, &FV11, &FV12},
        graph{&FV13, &FV14, &FV15, &FV16};
    const QSize screen(1280, 1024);
    const Case cases[] = {
        {"runaway size", screen, main, {99999, 99999, 99999, 99999}, {0, 45, 1280, 979}},
        {"off to the right and below", screen, main, {5000, 4000, 593, 433}, {687, 591, 593, 433}},
        {"larger than the screen", screen, main, {10, 50, 3000, 3000}, {0, 45, 1280, 979}},
        {"already on the screen", screen, main, {72, 45, 593, 433}, {72, 45, 593, 433}},
        {"tiny screen: the minimums win", QSize(300, 200), main, {72, 45, 593, 433}, {0, 45, 333, 250}},
        {"digitizer, none stored", screen, dig, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"digitizer, title above the screen", screen, dig, {-50, 0, 700, 500}, {0, 45, 700, 500}},
        {"gel window off to the right", screen, gel, {2000, 100, 500, 400}, {780, 100, 500, 400}},
        {"graph window, extreme values", screen, graph, {-2147483647, 2147483647, -5, 2147483647}, {0, 45, 0, 979}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedServices s;
        s.screen = c.screen;
        for (int32_t* f : {&FV1, &FV2, &FV3, &FV4, &FV5, &FV6, &FV7, &FV8, &FV9, &FV10, &FV11, &FV12, &FV13, &FV14,
                           &FV15, &FV16})
            *f = 0;
        FV1 = 72, FV2 = 45, FV3 = 593, FV4 = 433;
        for (int i = 0; i < 4; ++i) *c.fields[static_cast<size_t>(i)] = c.in[static_cast<size_t>(i)];
        FitStoredGeometriesOnScreen();
        EXPECT_EQ((std::array{*c.fields[0], *c.fields[1], *c.fields[2], *c.fields[3]}), c.out);
    }
}

TEST(SettingsFile, RestoreKeepsTheEditionAndShowLoop) {
    ZAVKEY = "G";
    SHOWLOOP = -1;
    SM = 3;
    HSW = 100;
    DINDEX = 5;
    XV1 = 2.0f;
    TWARN3 = 1;
    PWARN5 = 1;
    FV9 = 300;
    RestoreDefaultSettings();
    EXPECT_EQ(ZAVKEY, "G");
    EXPECT_EQ(SHOWLOOP, -1);
    EXPECT_EQ(SM, 0);
    EXPECT_EQ(HSW, 0);
    EXPECT_EQ(DINDEX, 0);
    EXPECT_EQ(XV1, 0.0f);
    EXPECT_EQ(TWARN3, 0);
    EXPECT_EQ(PWARN5, 0);
    EXPECT_EQ(FV9, 0);
    EXPECT_EQ((std::array{FV1, FV2, FV3, FV4}), (std::array<int32_t, 4>{72, 65, 593, 433}));
}

}  // namespace
}  // namespace pq
