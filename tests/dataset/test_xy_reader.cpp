// Loading and appending (x,y) data files: what each kind of file gives, the
// exact refusal, and that a refused or broken file leaves the data set, its
// saved state, the polar mark and the gel results as they were.
#include "common/globals_dataset.h"
#include "common/globals_gel.h"
#include "dataset/data_file_commands.h"
#include "dataset/xy_reader.h"
#include "main_window_double.h"

#include <gtest/gtest.h>

#include <vector>

namespace pq {
namespace {

using test::MainWindowDouble;
using test::NumberFormat;
using test::ScriptedServices;

// Expected when the file's start shows no readable pair: a heading "x<TAB>y", a file of all byte
// values, or "1;2" under the decimal comma. It comes with the title "Load Error", so the path in
// ffile is kept.
const QString kBadType = QStringLiteral("Bad File Type...");
// The general failure text, shared by the missing file, the empty file, a JCAMP-DX file holding
// more pairs than it declares and one with a broken pair line. It comes with the ERROR title,
// after which ffile must be empty.
const QString kLoadError = QStringLiteral(
    "PLOTQUARRY Load Error!\r\rFile Load is for Loading (x,y) ASCII Text Data Files.\r\rTo Digitize an Image... Use "
    "the Digitize Menu.");
// The name alone brings this refusal: the cases "DATA.TIF" and "x.pict" hold the readable pair
// "1<TAB>2". The match ignores case, while "data.tiff" is not matched and is read as text.
const QString kImageName = QStringLiteral(
    "File Load Error!\r\rLoad Data... is for Loading Digital (x,y) ASCII Data. Do Not use Load Data... to Digitize an "
    "Image File.\r\rTo Digitize an Image File use the Digitize Menu to Load a Supported Format Image.");
// Expected for a JCAMP-DX file under the decimal comma, even one in the program's own layout,
// since its pairs are written "x, y".
const QString kJcampInternational = QStringLiteral(
    "The operating system is currently in international format. The JCAMP file you are attempting to read is not "
    "readable. In international number format mode, PLOTQUARRY is unable to read comma delimited files.");
// Expected under the decimal comma when the numbers carry periods, as in "1.5<TAB>2.5".
const QString kDecimalPoint = QStringLiteral(
    "The operating system is currently in international format. This file contains periods for decimal points, which "
    "are not compatible with the international number format.");
// Expected under the decimal comma when commas would have to be both decimal mark and separator,
// as in "1,5,2,5". Despite its wording, columns parted by blanks are read in this mode: "1,5 2,5"
// gives (1.5, 2.5).
const QString kNotTab = QStringLiteral(
    "The operating system is currently in international format. The file you are attempting to read is not tab "
    "delimited. In international number format mode, PLOTQUARRY is unable to read comma delimited files.");

// One expected message box, compared in all three parts. The title matters beyond its wording,
// because the table test derives from it whether ffile must have been emptied.
struct Message {
    QString text;
    // In this file 48 goes with the image name and number format refusals, and 16 with the others.
    int code;
    QString title;
};
// The empty text is the mark of success: the table test takes a case with it as a file that is
// read, and expects no message box.
const Message kNoMessage{};

// A file of more points than the data set has room for.
const Message kTooManyPoints{
    QStringLiteral("PLOTQUARRY Load Error!\r\rThe file holds more than 30000 (x,y) points, the most a data set can "
                   "hold.\r\rThe file was not loaded; the data is unchanged."),
    16, QStringLiteral("ERROR (FORMMAIN.ZAVFILELOAD)")};

// A first line that begins with "#" in a file that is no JCAMP-DX file.
Message NotJcamp(const char* line) {
    // The first line is quoted with its TABs kept, so "#<TAB>x<TAB>y" must show as it stands in
    // the file.
    return {QStringLiteral("The file is not a JCAMP-DX file: its first line is \"%1\". Only a JCAMP-DX file may "
                           "begin with \"#\".\r\rThe file was not loaded; the data is unchanged.")
                .arg(QString::fromUtf8(line)),
            16, QStringLiteral("Load Error")};
}

// The refusal of a line of numbers that are not two: one, or three or more.
Message NotTwoNumbers(int line, const char* text, int numbers) {
    // The line number counts from 1. The three arguments go into one arg() call, which fills the
    // places in a single pass, so a "%3" inside the quoted text is not taken for a place; chained
    // calls would replace it.
    return {QStringLiteral("Line %1 of the file holds \"%2\": %3, where a point is two (x and y).\r\rThe file was "
                           "not loaded; the data is unchanged.")
                .arg(QString::number(line), QString::fromUtf8(text),
                     numbers == 1 ? QStringLiteral("one number") : QStringLiteral("%1 numbers").arg(numbers)),
            16, QStringLiteral("Load Error")};
}

// The refusal of a line, quoted as it stands, whose field is no number, or
// a number beyond the single's range.
Message Malformed(int line, const QString& text, const QString& field, bool outOfRange = false) {
    // The quoted text and field must be passed as the message shows them, already shortened where
    // they are long, for nothing is cut here. As above, the single arg() call keeps quoted percent
    // signs intact, which the field "%3 %1" checks. An empty field shows as "".
    return {QStringLiteral("Line %1 of the file holds \"%2\": its field \"%3\" is %4\r\rThe file was not loaded; the "
                           "data is unchanged.")
                .arg(QString::number(line), text, field,
                     outOfRange ? QStringLiteral("a number beyond the range PLOTQUARRY keeps.")
                                : QStringLiteral("not a number.")),
            16, QStringLiteral("Load Error")};
}

// A JCAMP-DX file refused for what it holds, with what is read.
Message JcampRefused(const QString& holds) {
    // The description is joined with + rather than put in through arg(), so percent signs in it
    // would stay as they are.
    return {QStringLiteral("PLOTQUARRY Load Error!\r\r") + holds +
                QStringLiteral("\r\rPLOTQUARRY reads back the JCAMP-DX files it writes: the point count in line 12 "
                               "(\"##NPOINTS= \"), then from line 17 the points as (XY..XY) pairs, two a line "
                               "(\"x, y; x, y\").\r\rThe file was not loaded; the data is unchanged."),
            16, QStringLiteral("ERROR (FORMMAIN.ZAVFILELOAD)")};
}

// A JCAMP-DX file of this program's layout that ends before its points.
Message JcampCut(const char* countLine, const char* declared, const char* held) {
    // The declared count is passed apart from the line that holds it because the two can be
    // written differently: "##NPOINTS= 1E30" is quoted as it stands, but its count shows as
    // "1E+30". With no pairs at all, the held count is the word "none".
    return {QStringLiteral("PLOTQUARRY Load Error!\r\rThe JCAMP-DX file is cut short: its line 12, \"%1\", declares "
                           "%2 points, and the file holds %3 of them.\r\rThe file was not loaded; the data is "
                           "unchanged.")
                .arg(QString::fromLatin1(countLine), QString::fromLatin1(declared), QString::fromLatin1(held)),
            16, QStringLiteral("ERROR (FORMMAIN.ZAVFILELOAD)")};
}

// JCAMP-DX files as other writers lay them out: a spectrometer's infrared
// spectrum, a mass spectrum's peak table, and (XY..XY) pairs under a header
// of other lines.
const QByteArray kInfrared =
    "##TITLE=polystyrene film\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=INFRARED SPECTRUM\r\n##XUNITS=1/CM\r\n"
    "##YUNITS=TRANSMITTANCE\r\n##XFACTOR=1.0\r\n##YFACTOR=0.001\r\n##FIRSTX=400\r\n##LASTX=412\r\n"
    "##NPOINTS=8\r\n##FIRSTY=0.1\r\n##XYDATA=(X++(Y..Y))\r\n400 100 200 300 400\r\n408 500 600 700 800\r\n"
    "##END=\r\n";
// Its case runs as an append, so the refusal is also checked to leave the points already loaded in
// place.
const QByteArray kPeakTable =
    "##TITLE=methanol\n##JCAMP-DX=5.01\n##DATA TYPE=MASS SPECTRUM\n##XUNITS=M/Z\n##YUNITS=RELATIVE ABUNDANCE\n"
    "##NPOINTS=3\n##PEAK TABLE=(XY..XY)\n15,120 29,450\n31,999\n##END=\n";
// The pair line has the same "x, y; x, y" form the program reads, but it follows seven header
// lines instead of sixteen. The header therefore decides the refusal, not the data.
const QByteArray kOtherPairs =
    "##TITLE=curve\n##JCAMP-DX=4.24\n##DATA TYPE=UV/VIS SPECTRUM\n##NPOINTS=2\n##XUNITS=NANOMETERS\n"
    "##YUNITS=ABSORBANCE\n##XYPOINTS=(XY..XY)\n200, 0.5; 210, 0.7\n##END=\n";

QByteArray Jcamp(int npoints, const QList<QByteArray>& data, bool end = true) {
    // The ranges from FIRSTX to MINY are fixed and mostly don't fit the data passed in. The cases
    // still expect the points as the pairs give them.
    QByteArray text = "##TITLE=t\n##JCAMP-DX= 4.24\n##DATA TYPE=\n##ORIGIN=\n##OWNER=\n##XUNITS=\n##YUNITS=\n"
                      "##XFACTOR=1\n##YFACTOR=1\n##FIRSTX= 1\n##LASTX= 9\n##NPOINTS= " +
                      QByteArray::number(npoints) + "\n##FIRSTY= 2\n##MAXY= 10\n##MINY= 2\n##XYPOINTS= (XY..XY)\n";
    for (const QByteArray& line : data) text += line + "\n";
    if (end) text += "##END=\n";
    return text;
}

// Space is reserved up front because the largest case asks for 1000000 lines of "1<TAB>2", which
// is 4000000 bytes with the line ends.
QByteArray Lines(int count, const QByteArray& line) {
    QByteArray text;
    text.reserve(count * (line.size() + 1));
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

// The byte values 0 to 255 in order. The first line feed is byte 10, so the first line begins with
// a zero byte and ends with a TAB, a delimiter without numbers around it.
QByteArray AllBytes() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
    return bytes;
}

// One file and what loading it must give. Either the message has a text and the starting data must
// survive, or it has none and the points are checked.
struct ReadCase {
    const char* what;
    // Used for both the file on disk and LNAME, and part of the input, since an image extension is
    // refused whatever the bytes are.
    QString name;
    QByteArray bytes;
    // 0 reads with a decimal period, 1 with a decimal comma.
    int numfor;
    // "L" replaces the data set and "A" appends to it. For an append, the points listed below must
    // begin with the two starting points (7, 8) and (9, 10).
    const char* ft;
    Message message;
    // Without a message, an empty list stands for a file of 30000 equal points, which is checked
    // by its count and last point instead of being written out.
    std::vector<std::pair<float, float>> points;  // empty: the data set is unchanged
};

// The data set every case starts from: two polar points, unsaved, with gel results.
void SetStartingData() {
    // Values are chosen to differ from what a successful load leaves, so that both a wrong reset
    // and a missing one show up. A value added here needs its check in ExpectStartingData.
    NUM = 2;
    XTT(1) = 7;
    YTT(1) = 8;
    XTT(2) = 9;
    YTT(2) = 10;
    // This slot lies above NUM, so it is no point of the data set. It shows whether a load writes
    // past the points it read.
    XTT(3) = 11;
    PEXIT = QStringLiteral("Y");
    THETAT(7) = 1;
    DINDEX = 3;
    BINDEX = 2;
    SEGTOTA(1) = 5;
    SEGMWI(1) = 1;
    LSQA = 0.5f;
}

// Checks back each value SetStartingData sets. The EXPECT form lets one run report all the values
// a refused file disturbed, and the trace names the case.
void ExpectStartingData(const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(NUM, 2);
    EXPECT_EQ(XTT(1), 7.0f);
    EXPECT_EQ(YTT(1), 8.0f);
    EXPECT_EQ(XTT(2), 9.0f);
    EXPECT_EQ(YTT(2), 10.0f);
    EXPECT_EQ(XTT(3), 11.0f);
    EXPECT_EQ(PEXIT, QStringLiteral("Y"));
    EXPECT_EQ(THETAT(7), 1.0f);
    EXPECT_EQ(DINDEX, 3);
    EXPECT_EQ(BINDEX, 2);
    EXPECT_EQ(SEGTOTA(1), 5.0f);
    EXPECT_EQ(SEGMWI(1), 1);
    EXPECT_EQ(LSQA, 0.5f);
}

// Runs the whole load command on real files, with the globals as input and output and the message
// boxes recorded. The cases share one process, so the starting data is set again before each load.
TEST(ZAVFILELOAD, FixturesGiveTheirPointsOrTheirExactRefusal) {
    test::StartWithNoData();
    // Some rules the rows pin down: a lone number before the first pair is skipped ("25", then
    // "1,2"), but a later one is refused. In a TAB file, lines of words such as "2 x" are passed
    // over, while in blank columns "3 abc" is refused. A comma splits before digits are grouped,
    // so "1,2,300" is three numbers. A count of 30001 with two pairs held is reported as a cut
    // file, not as too many points.
    const ReadCase cases[] = {
        {"tab", "a.txt", "1.5\t2.5\n3\t-4\n", 0, "L", kNoMessage, {{1.5f, 2.5f}, {3, -4}}},
        {"comma, mixed line ends", "a.dat", "1,2\r\n3,4E2\r5,6", 0, "L", kNoMessage, {{1, 2}, {3, 400}, {5, 6}}},
        {"single number first", "a", "25\n1,2\n3,4\n", 0, "L", kNoMessage, {{1, 2}, {3, 4}}},
        {"leading empty lines", "a", "\n\n1\t2\n\n3\t4\n", 0, "L", kNoMessage, {{1, 2}, {3, 4}}},
        {"tab then blanks", "a", "1.5\t2.5\n 3 \t 4 \n", 0, "L", kNoMessage, {{1.5f, 2.5f}, {3, 4}}},
        {"tiff name is read as text", "data.tiff", "1\t2\n", 0, "L", kNoMessage, {{1, 2}}},
        {"heading line", "a", "x\ty\n1\t2\n", 0, "L", {kBadType, 16, "Load Error"}, {}},
        {"image name", "DATA.TIF", "1\t2\n", 0, "L", {kImageName, 48, "Load Data"}, {}},
        {"image name, lower case", "x.pict", "1\t2\n", 0, "L", {kImageName, 48, "Load Data"}, {}},
        {"binary file", "a.bin", AllBytes(), 0, "L", {kBadType, 16, "Load Error"}, {}},
        {"empty file", "a", "", 0, "L", {kLoadError, 16, "ERROR (FORMMAIN.ZAVFILELOAD)"}, {}},
        {"blank separated pairs", "a", "1  2\n3  4\n", 0, "L", kNoMessage, {{1, 2}, {3, 4}}},
        {"one blank", "a", "0 0.086330935\n1.5 -2\n", 0, "L", kNoMessage, {{0, 0.086330935f}, {1.5f, -2}}},
        {"leading and trailing blanks, runs of blanks", "a", "\n   0    0.086330935  \n  -1.5     2E3\n", 0, "L",
         kNoMessage, {{0, 0.086330935f}, {-1.5f, 2000}}},
        {"%.18e columns", "a.txt",
         "0.000000000000000000e+00 8.633093500000000000e-02\n1.991367000000000000e+01 -2.951456300000000000e-01\n", 0,
         "L", kNoMessage, {{0, 0.086330935f}, {19.91367f, -0.29514563f}}},
        {"blank columns, append", "a", "1 2\n", 0, "A", kNoMessage, {{7, 8}, {9, 10}, {1, 2}}},
        {"three blank columns", "a", "1 2 3\n", 0, "L", NotTwoNumbers(1, "1 2 3", 3), {}},
        {"blank columns, word", "a", "1 2\n3 abc\n", 0, "L", Malformed(2, "3 abc", "abc"), {}},
        {"blank columns, a TAB line", "a", "1 2\n3\t4\n5 \t 6\n", 0, "L", kNoMessage, {{1, 2}, {3, 4}, {5, 6}}},
        {"tab, lines edited by hand with blanks", "m.txt", "0\t1\n0.5 2\n1 3\n1.5\t4\n", 0, "L", kNoMessage,
         {{0, 1}, {0.5f, 2}, {1, 3}, {1.5f, 4}}},
        {"comma, lines edited by hand with blanks", "a", "0,1\n  0.5    -2E1 \n1,3\n", 0, "L", kNoMessage,
         {{0, 1}, {0.5f, -20}, {1, 3}}},
        {"single number, then blank pairs", "a", "25\n1 2\n3 4\n", 0, "A", kNoMessage, {{7, 8}, {9, 10}, {1, 2}, {3, 4}}},
        {"tab, lines of words hold no pair", "a", "0\t1\nabc def\n2 x\n \t \n2\t3\n", 0, "L", kNoMessage,
         {{0, 1}, {2, 3}}},
        {"tab, a line of one number", "a", "0\t1\n 7 \n2\t3\n", 0, "L", NotTwoNumbers(2, " 7 ", 1), {}},
        {"tab, a line of one number led by blanks, CR line ends", "a", "0\t1\r  7\r2\t3\r", 0, "L",
         NotTwoNumbers(2, "  7", 1), {}},
        {"tab, a line led by a TAB", "a", "0\t1\n\t0.5\t2\n", 0, "L", Malformed(2, "\t0.5\t2", ""), {}},
        {"tab, a line ended by a TAB, CR LF line ends", "a", "0\t1\r\n1\t\r\n", 0, "L", Malformed(2, "1\t", ""), {}},
        {"tab, a line of three numbers parted by blanks", "a", "0\t1\n0.5\t2\n1 3 0.1\n1.5\t4\n", 0, "L",
         NotTwoNumbers(3, "1 3 0.1", 3), {}},
        {"tab, a line of three TAB fields", "a", "0\t1\n0.5\t2\t9\n", 0, "L", NotTwoNumbers(2, "0.5\t2\t9", 3), {}},
        {"tab, a line of four numbers, TABs and blanks", "a", "0\t1\n1 2\t3  4\n", 0, "L",
         NotTwoNumbers(2, "1 2\t3  4", 4), {}},
        {"comma, a line of three numbers parted by blanks", "a", "0,1\n0.5 2 9\n", 0, "L",
         NotTwoNumbers(2, "0.5 2 9", 3), {}},
        {"comma, a line of three, the last read as grouped digits", "a", "0,1\n1,2,300\n", 0, "L",
         NotTwoNumbers(2, "1,2,300", 3), {}},
        {"blank columns, a line of one number", "a", "0 1\n2\n", 0, "L", NotTwoNumbers(2, "2", 1), {}},
        {"tab, a comma pair", "a", "0\t1\n0.5,2\n", 0, "L", kNoMessage, {{0, 1}, {0.5f, 2}}},
        {"tab, a blank pair beyond the single's range", "a", "0\t1\n1 -1E39\n", 0, "L",
         Malformed(2, "1 -1E39", "-1E39", true), {}},
        {"decimal comma, tab, a blank pair", "a", "1,5\t2\n3 4\n", 1, "L", kNoMessage, {{1.5f, 2}, {3, 4}}},
        {"decimal comma, tab, blank pairs of decimals", "a", "0\t0,1\n0,25\t0,2\n0,5 0,32573506\n", 1, "L", kNoMessage,
         {{0, 0.1f}, {0.25f, 0.2f}, {0.5f, 0.32573506f}}},
        {"decimal comma, tab, three numbers parted by blanks", "a", "0\t0,1\n0,5 1 2,5\n", 1, "L",
         NotTwoNumbers(2, "0,5 1 2,5", 3), {}},
        {"decimal comma, tab, a line of one number", "a", "0\t0,1\n0,5\n", 1, "L", NotTwoNumbers(2, "0,5", 1), {}},
        {"heading of columns", "a.txt", "# x y\n0 1\n0.5 2\n", 0, "L", NotJcamp("# x y"), {}},
        {"heading of TAB columns, append", "a.txt", "#\tx\ty\n0\t1\n", 0, "A", NotJcamp("#\tx\ty"), {}},
        {"comment line in blank columns", "a", "0 1\n# note\n", 0, "L", Malformed(2, "# note", "#"), {}},
        {"comment line in TAB columns", "a", "0\t1\n#\tnote\n", 0, "L", Malformed(2, "#\tnote", "#"), {}},
        {"decimal comma, blank columns", "a", "1,5 2,5\n  -3   4,25E1 \n", 1, "L", kNoMessage,
         {{1.5f, 2.5f}, {-3, 42.5f}}},
        {"decimal comma, blank whole numbers", "a", "1 2\n3 4\n", 1, "L", kNoMessage, {{1, 2}, {3, 4}}},
        {"decimal comma, blank columns, a TAB line", "a", "1,5 2,5\n3\t4,5\n", 1, "L", kNoMessage,
         {{1.5f, 2.5f}, {3, 4.5f}}},
        {"decimal comma, three blank columns", "a", "1,5 2,5 3,5\n", 1, "L", NotTwoNumbers(1, "1,5 2,5 3,5", 3), {}},
        {"decimal comma, blank columns of a field that is no number", "a", "1,5 2,5,5\n", 1, "L",
         {kNotTab, 48, "Number Format Error"}, {}},
        {"decimal comma, a single number and blank columns", "a", "25\n1,5 2\n", 1, "L", kNoMessage, {{1.5f, 2}}},
        {"single number, then tab lines", "a", "25\n1\t2\n", 0, "L", kNoMessage, {{1, 2}}},
        {"30000 lines", "a", Lines(30000, "1\t2"), 0, "L", kNoMessage, {}},
        {"30001 lines", "a", Lines(30001, "1\t2"), 0, "L", kTooManyPoints, {}},
        {"10^6 lines", "a", Lines(1000000, "1\t2"), 0, "L", kTooManyPoints, {}},
        {"JCAMP-DX, 30000 points", "a.jdx", Jcamp(30000, QList<QByteArray>(15000, "1, 2; 1, 2")), 0, "L",
         kNoMessage, {}},
        {"JCAMP-DX, 30001 points", "a.jdx", Jcamp(30001, QList<QByteArray>(15001, "1, 2; 3, 4")), 0, "L",
         kTooManyPoints, {}},
        {"JCAMP-DX, 30001 points claimed, 2 held", "a.jdx", Jcamp(30001, {"1, 2; 3, 4"}), 0, "L",
         JcampCut("##NPOINTS= 30001", "30001", "2"), {}},
        {"decimal comma, tab", "a", "1,5\t2,5\n-3\t4,25\n", 1, "L", kNoMessage, {{1.5f, 2.5f}, {-3, 4.25f}}},
        {"decimal comma, period", "a", "1.5\t2.5\n", 1, "L", {kDecimalPoint, 48, "Number Format Error"}, {}},
        {"decimal comma, comma file", "a", "1,5,2,5\n", 1, "L", {kNotTab, 48, "Number Format Error"}, {}},
        {"decimal comma, semicolon", "a", "1;2\n", 1, "L", {kBadType, 16, "Load Error"}, {}},
        {"decimal comma, JCAMP-DX", "a.jdx", Jcamp(1, {"1.5, 2"}), 1, "L",
         {kJcampInternational, 48, "Number Format Error"}, {}},
        {"JCAMP-DX, 5 points", "a.jdx", Jcamp(5, {"1, 2; 3, 4", "5, 6; 7, 8", "9, 10"}), 0, "L", kNoMessage,
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}},
        {"JCAMP-DX, 1 point", "a.jdx", Jcamp(1, {"-1.5E-3, 2"}), 0, "L", kNoMessage, {{-0.0015f, 2}}},
        {"JCAMP-DX, truncated", "a.jdx", Jcamp(5, {"1, 2; 3, 4"}, false), 0, "L",
         JcampCut("##NPOINTS= 5", "5", "2"), {}},
        {"JCAMP-DX, cut before its lone last point", "a.jdx", Jcamp(3, {"1, 2; 3, 4"}, false), 0, "L",
         JcampCut("##NPOINTS= 3", "3", "2"), {}},
        {"JCAMP-DX, no points", "a.jdx", Jcamp(2, {}, false), 0, "L", JcampCut("##NPOINTS= 2", "2", "none"), {}},
        {"JCAMP-DX, 5 points without ##END=", "a.jdx", Jcamp(5, {"1, 2; 3, 4", "5, 6; 7, 8", "9, 10"}, false), 0,
         "L", kNoMessage, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}},
        {"JCAMP-DX, 4 points without ##END=, CR LF line ends", "a.jdx",
         Jcamp(4, {"1, 2; 3, 4", "5, 6; 7, 8"}, false).replace("\n", "\r\n"), 0, "L", kNoMessage,
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
        {"JCAMP-DX, count above the pairs", "a.jdx", Jcamp(6, {"1, 2; 3, 4", "5, 6; 7, 8"}), 0, "L",
         JcampCut("##NPOINTS= 6", "6", "4"), {}},
        {"JCAMP-DX, compressed spectrum", "ir.jdx", kInfrared, 0, "L",
         JcampRefused("The file is a JCAMP-DX spectrum whose data, \"##XYDATA=(X++(Y..Y))\", is stored as lines of "
                      "an x value followed by a run of y values, often compressed, not as (x,y) pairs."),
         {}},
        {"JCAMP-DX, peak table", "ms.jdx", kPeakTable, 0, "A",
         JcampRefused("The file is a JCAMP-DX peak table, \"##PEAK TABLE=(XY..XY)\": a list of peaks, not the (x,y) "
                      "points of a curve written by PLOTQUARRY."),
         {}},
        {"JCAMP-DX, pairs under another header", "uv.jdx", kOtherPairs, 0, "L",
         JcampRefused("The file is a JCAMP-DX file of (x,y) pairs, \"##XYPOINTS=(XY..XY)\", written by another "
                      "program: its header lines are not the sixteen PLOTQUARRY writes."),
         {}},
        {"JCAMP-DX, no data record", "t.jdx", "##TITLE=t\n##END=\n", 0, "L",
         JcampRefused("The file is a JCAMP-DX file without a record of (x,y) points."), {}},
        {"JCAMP-DX, count below the pairs", "a.jdx", Jcamp(3, {"1, 2; 3, 4", "5, 6; 7, 8"}), 0, "L",
         {kLoadError, 16, "ERROR (FORMMAIN.ZAVFILELOAD)"}, {}},
        {"JCAMP-DX, broken pair line", "a.jdx", Jcamp(2, {"1, 2 3, 4"}), 0, "L",
         {kLoadError, 16, "ERROR (FORMMAIN.ZAVFILELOAD)"}, {}},
        {"JCAMP-DX, huge count", "a.jdx", Jcamp(0, {}).replace("##NPOINTS= 0", "##NPOINTS= 1E30"), 0, "L",
         JcampCut("##NPOINTS= 1E30", "1E+30", "none"), {}},
        {"word for y", "a", "1\t2\n3\tabc\n", 0, "L", Malformed(2, "3\tabc", "abc"), {}},
        {"number and word", "a", "1\t2\n\n7\t8 apples\n", 0, "L", Malformed(3, "7\t8 apples", "8 apples"), {}},
        {"beyond a double", "a", "1\t2\n1e999\t1\n", 0, "L", Malformed(2, "1e999\t1", "1e999", true), {}},
        {"blank columns, beyond a double", "a", "0 1\n0.5 1e400\n", 0, "L", Malformed(2, "0.5 1e400", "1e400", true),
         {}},
        {"tab, a blank pair beyond a double", "a", "0\t1\n-1E-999 2\n", 0, "L",
         Malformed(2, "-1E-999 2", "-1E-999", true), {}},
        {"digits beyond a double", "a", "1\t2\n1\t" + QByteArray(400, '9') + "\n", 0, "L",
         Malformed(2, "1\t" + QString(58, u'9') + QStringLiteral("…"), QString(60, u'9') + QStringLiteral("…"), true),
         {}},
        {"a word of a number's letters", "a", "1\t2\n1\te5\n", 0, "L", Malformed(2, "1\te5", "e5"), {}},
        {"beyond a single", "a", "1\t2\n1\t-1E39\n", 0, "L", Malformed(2, "1\t-1E39", "-1E39", true), {}},
        {"decimal comma in standard format", "a", "1\t2\n9,5\t6\n", 0, "L", Malformed(2, "9,5\t6", "9,5"), {}},
        {"nan and inf", "a", "1\t2\n3\tnan\n", 0, "L", Malformed(2, "3\tnan", "nan"), {}},
        {"inf", "a", "1,2\ninf,3\n", 0, "L", Malformed(2, "inf,3", "inf"), {}},
        {"empty field", "a", "1\t2\n3\t\n", 0, "L", Malformed(2, "3\t", ""), {}},
        {"append, malformed", "a", "1\t2\n3\tx\n", 0, "A", Malformed(2, "3\tx", "x"), {}},
        {"append", "a", "1\t2\n", 0, "A", kNoMessage, {{7, 8}, {9, 10}, {1, 2}}},
        {"append, JCAMP-DX", "a.jdx", Jcamp(2, {"1, 2; 3, 4"}), 0, "A", kNoMessage, {{7, 8}, {9, 10}, {1, 2}, {3, 4}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so the list of messages starts empty and holds what this
        // load showed.
        ScriptedServices s;
        MainWindowDouble main;
        // Must exist before the load, because the number format decides how the file is split and
        // which refusal applies.
        NumberFormat format(c.numfor);
        QTemporaryDir dir;
        // Must be repeated for each case: a case that was read has replaced the points and cleared
        // the gel results, and the 30000 point files have overwritten slot 3.
        SetStartingData();
        FT = QString::fromLatin1(c.ft);
        // ffile carries the full path and LNAME the bare name. ZAVFILELOAD takes no file argument,
        // so both, and FT, have to be set before the call.
        ffile = test::WriteFile(dir, c.name, c.bytes);
        LNAME = c.name;
        ZAVFILELOAD(main.link);

        if (c.message.text.isEmpty()) {
            EXPECT_TRUE(s.messages.isEmpty());
        } else {
            // An assertion, because the next lines index the first message. When it fails it
            // leaves the test function, so the cases after it do not run.
            ASSERT_EQ(s.messages.size(), 1);
            EXPECT_EQ(s.messages[0].text, c.message.text);
            EXPECT_EQ(s.messages[0].code, c.message.code);
            EXPECT_EQ(s.messages[0].title, c.message.title);
        }
        // Holds on both paths: the pointer must be back at 0 after a refusal as well as after a
        // load.
        EXPECT_EQ(MousePointerV, 0);
        // The number of points before the load, which is 2 from the starting data. It is recorded
        // even when the file is then refused.
        EXPECT_EQ(NUMOLD2, 2);
        const bool read = c.message.text.isEmpty();
        if (!read) {
            ExpectStartingData(c.what);
            // The path is dropped exactly for the refusals with the ERROR title. An empty file
            // clears ffile, for example, while a malformed line under "Load Error" leaves it set.
            EXPECT_EQ(ffile.isEmpty(), c.message.title == QLatin1String("ERROR (FORMMAIN.ZAVFILELOAD)"));
            continue;
        }
        const bool append = FT == QLatin1String("A");
        // A load resets the polar mark to "N", but an append keeps the mark of the data it
        // extends.
        EXPECT_EQ(PEXIT, append ? QStringLiteral("Y") : QStringLiteral("N"));
        // Cleared on an append too, although the polar mark then stays "Y".
        EXPECT_EQ(THETAT(7), 0.0f);
        // The gel results are discarded by any file that is read, an append included. The two
        // indexes end differently: DINDEX goes from 3 to 1, and BINDEX from 2 to 0.
        EXPECT_EQ(DINDEX, 1);
        EXPECT_EQ(BINDEX, 0);
        EXPECT_EQ(SEGTOTA(1), 0.0f);
        EXPECT_EQ(SEGMWI(1), 0);
        EXPECT_EQ(LSQA, 0.0f);
        if (c.points.empty()) {  // the files of 30000 points
            EXPECT_EQ(NUM, 30000);
            // Slot 30000 is the last one allowed, so this catches a reader that stops one point
            // early. Both the text file and the JCAMP-DX file end with the point (1, 2).
            EXPECT_EQ(XTT(30000), 1.0f);
            EXPECT_EQ(YTT(30000), 2.0f);
            continue;
        }
        // An assertion, since the loop below indexes the expected points by NUM and would run past
        // their end if more had been read.
        ASSERT_EQ(NUM, static_cast<int>(c.points.size()));
        for (int i = 1; i <= NUM; ++i) {
            // The data set counts from 1 and the vector from 0. The comparison is exact, so a
            // field must be rounded to the same single as the literal in the table.
            EXPECT_EQ(XTT(i), c.points[static_cast<size_t>(i - 1)].first) << i;
            EXPECT_EQ(YTT(i), c.points[static_cast<size_t>(i - 1)].second) << i;
        }
        // Applies to loads of one or two points. A longer load fills slot 3 itself, and an append
        // of one point puts its point there.
        if (!append && NUM < 3) {
            EXPECT_EQ(XTT(3), 11.0f) << "points above NUM are left alone";
        }
    }
}

TEST(ZAVFILELOAD, AnAppendBeyondThePointLimitChangesNothing) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    QTemporaryDir dir;
    // One slot is left for a file of two points: 29999 + 2 is 30001. The first point would fit, so
    // the test shows that an append is taken whole or not at all.
    NUM = 29999;
    XTT(29999) = 3;
    PEXIT = QStringLiteral("N");
    DINDEX = 4;
    FT = QStringLiteral("A");
    ffile = test::WriteFile(dir, QStringLiteral("a.txt"), "1\t2\n3\t4\n");
    LNAME = QStringLiteral("a.txt");
    ZAVFILELOAD(main.link);
    ASSERT_EQ(s.messages.size(), 1);
    // The text differs from the one for a file too big by itself, as it also states how many
    // points are already loaded.
    EXPECT_EQ(s.messages[0].text, "PLOTQUARRY Load Error!\r\rThe file holds more points than can be appended: a data "
                                  "set holds at most 30000 (x,y) points, and 29999 are already loaded.\r\rThe file was "
                                  "not loaded; the data is unchanged.");
    EXPECT_EQ(s.messages[0].title, "ERROR (FORMMAIN.ZAVFILELOAD)");
    EXPECT_EQ(NUM, 29999);
    // The first point of the file would have gone here with x = 1, so a partial append would show.
    EXPECT_EQ(XTT(30000), 0.0f);
    EXPECT_EQ(PEXIT, QStringLiteral("N"));
    // An append that succeeds sets this to 1, so the 4 shows that the gel results were not
    // discarded.
    EXPECT_EQ(DINDEX, 4);
}

// A field or line of a megabyte: the message quotes its first 60
// characters and "…", so that the box shows at once at its normal size; the
// line number stays. The same for a field of digits beyond any number.
TEST(ZAVFILELOAD, AHugeFieldIsQuotedShort) {
    test::StartWithNoData();
    const QString more = QStringLiteral("…");
    // The line and the field are cut separately, each at 60 characters. The line starts with "3"
    // and a TAB, leaving room for 58 of the field. A field of exactly 60 is quoted whole, without
    // "…", while its line of 62 is cut. The zeros before "1E39" add nothing to the value, so that
    // field is a number beyond the single's range rather than a word. In the last row the percent
    // signs must come through unreplaced.
    const struct {
        QByteArray bytes;
        QString line;  // "3\t" and the field, as quoted
        QString field;
        bool outOfRange;
    } cases[] = {
        {QByteArray(1 << 20, 'x'), "3\t" + QString(58, u'x') + more, QString(60, u'x') + more, false},
        {QByteArray(1 << 20, '0') + "1E39", "3\t" + QString(58, u'0') + more, QString(60, u'0') + more, true},
        {QByteArray(60, 'y'), "3\t" + QString(58, u'y') + more, QString(60, u'y'), false},
        {"%3 %1", "3\t%3 %1", "%3 %1", false},
    };
    for (const auto& c : cases) {
        ScriptedServices s;
        MainWindowDouble main;
        QTemporaryDir dir;
        SetStartingData();
        FT = QStringLiteral("L");
        ffile = test::WriteFile(dir, QStringLiteral("a.txt"), "1\t2\n\n3\t" + c.bytes + "\n");
        LNAME = QStringLiteral("a.txt");
        ZAVFILELOAD(main.link);
        ASSERT_EQ(s.messages.size(), 1);
        // The expected quotes are already cut in the table, so the shortening itself is checked
        // against the reader and not against a helper that cuts the same way.
        const Message expected = Malformed(3, c.line, c.field, c.outOfRange);
        EXPECT_EQ(s.messages[0].text, expected.text);
        EXPECT_EQ(s.messages[0].title, expected.title);
        ExpectStartingData("huge field");
    }
}

TEST(ZAVFILELOAD, AMissingFileTakesTheFailurePath) {
    test::StartWithNoData();
    ScriptedServices s;
    MainWindowDouble main;
    SetStartingData();
    FT = QStringLiteral("L");
    // The folder does not exist either, so the file cannot be opened.
    ffile = QStringLiteral("/nonexistent/folder/a.txt");
    LNAME = QStringLiteral("a.txt");
    ZAVFILELOAD(main.link);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, kLoadError);
    // A file that can't be opened ends like an empty one: same text, and the path is dropped.
    EXPECT_TRUE(ffile.isEmpty());
    ExpectStartingData("missing file");
}

// The delimiter rules of the first non-empty line, on their own.
TEST(ParseXyLines, TheFirstNonEmptyLineDecidesTheDelimiter) {
    // Rows give just the members they need, and the defaults fill in the rest. A row with a
    // badField expects a refusal; one without expects the lines to be read.
    struct Case {
        QStringList lines;
        // Just the x values are compared. Their number counts as well: {"7  ", "1,2"} must give
        // the single value 1, which shows that the lone 7 was skipped.
        std::vector<float> x;
        // In "1<TAB>2,5" the comma comes last and is the delimiter, so the first field is
        // "1<TAB>2", which is no number. Had the TAB been chosen, the field shown would be "2,5".
        // Since empty means no refusal, a row can't expect an empty bad field.
        QString badField = {};  // the field a refused line shows, telling where it was split
        int badLine = 1;
    } const cases[] = {
        {{"1\t2", "3\t4"}, {1, 3}},                // tab mode
        {{"1\t2,5", "3,4"}, {}, "1\t2"},          // the last of TAB and "," decides: comma mode
        {{",\t6", "3\t4"}, {}, ","},              // ... here the TAB: tab mode
        {{"1\t,5", "3,4"}, {1, 3}},               // comma mode, the TAB a blank around the number
        {{"1.5\t  2.5", "3,4\t5"}, {}, "4\t5", 2}, // a TAB, two blanks and a number: comma mode
        {{"1.5\t  2.5", "3,4"}, {1.5f, 3}},        // ... where a line without a "," is parted at its TAB
        {{"1\t  2 3", "5\t6"}, {}, "2 3"},        // ... but not two blanks and two numbers: tab mode
        {{"  7  ", "1 2", "3,4"}, {1, 3}},         // a single number; a blank pair and a comma pair
        {{"7  ", "1,2"}, {1}},                     // a single number (blanks around it) is skipped
        {{"2.50", "1,2"}, {}, "2.50"},            // not written as the program writes 2.5: a line of one number
        {{"", "", "3", "1,2", "", "5,6"}, {1, 5}},
    };
    for (const Case& c : cases) {
        // Calls the parser directly with the lines, so no file, message box or data set global
        // takes part.
        const XyReadResult r = ParseXyLines(c.lines, 0, 30000);
        if (!c.badField.isEmpty()) {
            // The status is asserted first, because the field and line number are worth comparing
            // just for a refused line. The lines are joined with "|" to name the failing row.
            ASSERT_EQ(r.status, XyReadStatus::MalformedLine) << c.lines.join('|').toStdString();
            EXPECT_EQ(r.badField, c.badField);
            EXPECT_EQ(r.badLine, c.badLine);
            continue;
        }
        ASSERT_EQ(r.status, XyReadStatus::Read) << c.lines.join('|').toStdString();
        // Compares the whole vector, so a missing, extra or reordered point fails as well as a
        // wrong value.
        EXPECT_EQ(r.x, c.x) << c.lines.join('|').toStdString();
    }
}

}  // namespace
}  // namespace pq
