// The gel results table as written: byte-exact files with and without the
// heading row and the sequence line, in tab and comma text.
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "dataset/gel_table_file.h"
#include "main_window_double.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::MainWindowDouble;
using test::ScriptedServices;

// Column numbers run from 1 to 10 and pick an entry by n - 1; a number outside that range would
// write past the array. The switches are zeroed first, so {2, 5} leaves exactly SPV2 and SPV5 on.
void SetColumns(std::initializer_list<int> chosen, bool titles) {
    for (int32_t* spv : {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6, &SPV7, &SPV8, &SPV9, &SPV10}) *spv = 0;
    int32_t* const all[] = {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6, &SPV7, &SPV8, &SPV9, &SPV10};
    for (int n : chosen) *all[n - 1] = 1;
    SPV11 = titles ? 1 : 0;
}

// Two bands: the second's concentration and molecular weight were entered.
void SetTwoBands(const QString& sequence) {
    // Two bands plus one: the rows run from 1 to DINDEX - 1.
    DINDEX = 3;
    SEGNAME(1) = QStringLiteral("L1·1");
    // The comma in this name forces quotation marks in comma text, but not in tab text.
    SEGNAME(2) = QStringLiteral("a,b");
    SEGTOTA(1) = 1234.5f;
    SEGTOTA(2) = -2;
    SEGCONC(1) = 0.25f;
    SEGCONC(2) = 10;
    // This mark puts a star after the concentration, so 10 is written as 10*. SEGMWI does the same
    // for the molecular weight.
    SEGCONCI(2) = 1;
    SEGMW(1) = 50000;
    SEGMW(2) = 1.5e7f;
    SEGMWI(2) = 1;
    SEGAREAP(1) = 12.5f;
    SEGAREAP(2) = 87.5f;
    SEGAVG(1) = 100;
    SEGAVG(2) = 0.1f;
    SEQLAB(10) = sequence;
}

TEST(GelTableLines, WritesTheChosenColumnsInTheirFixedOrder) {
    test::StartWithNoData();
    // The columns are listed out of order on purpose: {10, 2, 5, 8, 1} must come out as 1, 2, 5,
    // 8, 10. Band rows end with a delimiter, the title row does not. The sequence line depends on
    // the titles being on.
    struct Case {
        const char* what;
        std::initializer_list<int> columns;
        bool titles;
        QString sequence;
        QChar delimiter;
        QStringList lines;
    } const cases[] = {
        {"all marked columns, titles and sequence", {10, 2, 5, 8, 1}, true, "ACGT", '\t',
         {"Sequence: ACGT", "Segment\tPixel Total\tConcentration\tMol Weight\tSement Size %\tAverage Pixel",
          "L1·1\t1234.5\t0.25\t50000\t12.5\t100\t", "a,b\t-2\t10*\t1.5E+07*\t87.5\t0.1\t"}},
        {"titles, no sequence", {1}, true, "", ',', {"Segment,Pixel Total", "L1·1,1234.5,", "\"a,b\",-2,"}},
        {"no titles: no sequence line either", {1}, false, "ACGT", ',', {"L1·1,1234.5,", "\"a,b\",-2,"}},
        {"titles only", {}, true, "ACGT", '\t', {"Sequence: ACGT", "Segment"}},
        {"nothing chosen", {}, false, "ACGT", '\t', {}},
    };
    for (const Case& c : cases) {
        SetTwoBands(c.sequence);
        SetColumns(c.columns, c.titles);
        EXPECT_EQ(GelTableLines(c.delimiter), c.lines) << c.what;
    }
}

TEST(GelTableLines, EveryColumnHasItsTitle) {
    test::StartWithNoData();
    SetTwoBands("");
    // This has to follow SetTwoBands, which sets 3. A value of 1 leaves no band, so only the title
    // line is produced.
    DINDEX = 1;
    SetColumns({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true);
    EXPECT_EQ(GelTableLines('\t'), QStringList{"Segment\tPixel Total\tConcentration\tY Position\tRel Mobility\tMol Weight\t"
                                               "Pixel Total %\tSegment Size\tSement Size %\tMaximum Pixel\tAverage Pixel"});
}

TEST(ZAVFILESAVE, WritesTheGelTableFileByteForByte) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    SetTwoBands("GA");
    SetColumns({2, 5}, true);
    DTYPE = QStringLiteral("GEL2D");
    FTF = 1;
    PEXIT = QStringLiteral("Y");
    ffile = dir.filePath(QStringLiteral("gel.txt"));
    ZAVFILESAVE(main.link);
    // The middle dot is written as the two UTF-8 bytes C2 B7. The literal is split after them
    // because a hex escape would otherwise take the following 1 as another digit.
    EXPECT_EQ(test::FileBytes(ffile), QByteArray("Sequence: GA\nSegment\tConcentration\tMol Weight\n"
                                                 "L1\xC2\xB7" "1\t0.25\t50000\t\na,b\t10*\t1.5E+07*\t\n"));
    EXPECT_EQ(PEXIT, QStringLiteral("N"));
    EXPECT_TRUE(s.messages.isEmpty());
}

TEST(ZAVFILESAVE, GelDataInJcampFormatWriteNothing) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    SetTwoBands("");
    SetColumns({1}, true);
    DTYPE = QStringLiteral("GEL2D");
    // The change from JCAMP DX to tab text belongs to the Save Data command. Called directly,
    // ZAVFILESAVE makes no such change: it writes no file, shows no message and leaves the data
    // marked as unsaved.
    FTF = 3;
    PEXIT = QStringLiteral("Y");
    ffile = dir.filePath(QStringLiteral("gel.txt"));
    ZAVFILESAVE(main.link);
    EXPECT_FALSE(QFile::exists(ffile));
    EXPECT_EQ(PEXIT, QStringLiteral("Y"));
    EXPECT_TRUE(s.messages.isEmpty());
}

}  // namespace
}  // namespace pq
