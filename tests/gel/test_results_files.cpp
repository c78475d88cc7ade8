// The gel window's positions, calibration and profile files, and the
// settings and image summary.
#include "gel/engine/results_files.h"

#include "common/globals.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(GelFiles, PositionsRoundTripWithSequenceLetters) {
    const std::vector<PositionsBox> boxes{{QStringLiteral("A"), 10, 40, 5, 300, 0, 0},
                                          {QStringLiteral("C"), 50, 80, 5, 300, 0, 0},
                                          {QStringLiteral("2·3"), -4, 7, 9, 11, 2, 3}};
    // The second line holds the number of boxes plus one, 4 for three boxes. Seven lines follow
    // for each box: label, left, right, top, bottom, column and row.
    const QStringList lines = PositionsFileLines(boxes);
    EXPECT_EQ(lines.mid(0, 9), (QStringList{"SEGMENT INFO", "4", "A", "10", "40", "5", "300", "0", "0"}));
    EXPECT_EQ(lines.size(), 2 + 7 * 3);
    const PositionsRead r = ParsePositionsFile(lines);
    ASSERT_EQ(r.status, PositionsStatus::Read);
    ASSERT_EQ(r.boxes.size(), 3u);
    EXPECT_EQ(r.boxes[1].label, QStringLiteral("C"));
    // A negative left edge is accepted and survives the round trip, unlike a negative column,
    // which is refused in the next test.
    EXPECT_EQ(r.boxes[2].left, -4);
    EXPECT_EQ(r.boxes[2].column, 2);
    EXPECT_EQ(r.boxes[2].row, 3);
    // Boxes one pixel across or down, as the window's drags leave them.
    const PositionsRead thin = ParsePositionsFile(PositionsFileLines({{"1", 10, 11, 50, 51, 0, 0}}));
    ASSERT_EQ(thin.status, PositionsStatus::Read);
    EXPECT_EQ(thin.boxes[0].bottom, 51);
    // A count of 1 is an empty but valid file.
    EXPECT_EQ(ParsePositionsFile({"SEGMENT INFO", "1"}).status, PositionsStatus::Read);
}

TEST(GelFiles, PositionsRefusals) {
    const QStringList good{"SEGMENT INFO", "2", "1", "10", "40", "5", "300", "0", "0"};
    auto with = [&](int line, const char* text) {
        QStringList l = good;
        l[line] = QString::fromUtf8(text);
        return l;
    };
    struct Case {
        const char* what;
        QStringList lines;
        PositionsStatus status;
        int badLine;  // from 1; past the end: the line after the last
        const char* badText;
    };
    const Case cases[] = {
        {"other file", with(0, "SETUP INFO"), PositionsStatus::WrongType, 0, ""},
        {"empty first line", with(0, ""), PositionsStatus::WrongType, 0, ""},
        {"count 0", with(1, "0"), PositionsStatus::Invalid, 2, "0"},
        {"count beyond 1001", with(1, "1002"), PositionsStatus::Invalid, 2, "1002"},
        {"cut short", good.mid(0, 6), PositionsStatus::Invalid, 7, ""},
        {"crossed left and right", with(3, "50"), PositionsStatus::Invalid, 5, "40"},
        {"height 0", with(6, "5"), PositionsStatus::Invalid, 7, "5"},
        {"crossed top and bottom", with(6, "4"), PositionsStatus::Invalid, 7, "4"},
        {"huge number", with(4, "1E30"), PositionsStatus::Invalid, 5, "1E30"},
        {"not a number", with(5, "top"), PositionsStatus::Invalid, 6, "top"},
        {"clone column out of range", with(7, "-1"), PositionsStatus::Invalid, 8, "-1"},
    };
    for (const Case& c : cases) {
        const PositionsRead r = ParsePositionsFile(c.lines);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.badLine, c.badLine) << c.what;
        EXPECT_EQ(r.badText, QString::fromUtf8(c.badText)) << c.what;
    }
}

TEST(GelFiles, CalibrationRoundTripUnderBothNumberFormats) {
    for (int32_t format : {0, 1}) {
        // The default locale and NUMFOR are switched together, so that the lines are written and
        // read back under one number format.
        QLocale::setDefault(format == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        NUMFOR = format;
        const QStringList lines = CalibrationFileLines(1.5f, -0.25f, 3.0e-5f);
        EXPECT_EQ(lines.at(0), QStringLiteral("INTENSITY INFO"));
        EXPECT_EQ(lines.at(1), format == 1 ? QStringLiteral("1,5") : QStringLiteral("1.5"));
        const CalibrationRead r = ParseCalibrationFile(lines);
        ASSERT_EQ(r.status, CalibrationStatus::Read);
        EXPECT_EQ(r.a, 1.5f);
        EXPECT_EQ(r.b, -0.25f);
        // This number has no exact binary form, so equality requires text with enough digits to
        // give back the very same float.
        EXPECT_EQ(r.c, 3.0e-5f);
    }
    // Both settings are shared by the whole program, so they return to the point format before the
    // next parse and for the tests that follow.
    NUMFOR = 0;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(ParseCalibrationFile({"SEGMENT INFO", "1"}).status, CalibrationStatus::WrongType);
}

// Every coefficient present, a number and within the single's range, or the
// file is refused at the first line that is not; nothing is read from it.
TEST(GelFiles, ACalibrationFileWithoutAllThreeNumbersIsRefused) {
    const struct {
        QStringList lines;
        int badLine;
        const char* badText;
    } cases[] = {
        {{"INTENSITY INFO", "1", "1E60", "0"}, 3, "1E60"},
        {{"INTENSITY INFO", "12.5"}, 3, ""},
        {{"INTENSITY INFO"}, 2, ""},
        {{"INTENSITY INFO", "12.5", "1.2abc", "xyz"}, 3, "1.2abc"},
        {{"INTENSITY INFO", "12.5", "2", "xyz"}, 4, "xyz"},
        {{"INTENSITY INFO", "12.5", "", "1"}, 3, ""},
        {{"INTENSITY INFO", "nan", "1", "1"}, 2, "nan"},
        {{"INTENSITY INFO", "1", "inf", "1"}, 3, "inf"},
    };
    for (const auto& c : cases) {
        const CalibrationRead r = ParseCalibrationFile(c.lines);
        EXPECT_EQ(r.status, CalibrationStatus::Invalid) << c.lines.join('|').toStdString();
        EXPECT_EQ(r.badLine, c.badLine) << c.lines.join('|').toStdString();
        EXPECT_EQ(r.badText, QString::fromUtf8(c.badText)) << c.lines.join('|').toStdString();
        EXPECT_EQ(QList<float>({r.a, r.b, r.c}), QList<float>({0, 0, 0}));
    }
    // Blanks around a number and lines after the third are no fault.
    const CalibrationRead padded = ParseCalibrationFile({"INTENSITY INFO", " 12.5 ", "-2", "1E-3", "", "note"});
    ASSERT_EQ(padded.status, CalibrationStatus::Read);
    EXPECT_EQ(QList<float>({padded.a, padded.b, padded.c}), QList<float>({12.5f, -2.0f, 0.001f}));
}

TEST(GelFiles, ProfileLinesUseTheCommaOnlyInCommaFormat) {
    const std::vector<float> x{1, 2}, y{12.5f, 0};
    // Formats 1 and 3 put a tab between the columns and format 2 a comma. The decimal sign is a
    // point in all three, and whole numbers are written without decimals.
    EXPECT_EQ(ProfileFileLines(x, y, 1), (QStringList{"1\t12.5", "2\t0"}));
    EXPECT_EQ(ProfileFileLines(x, y, 3), (QStringList{"1\t12.5", "2\t0"}));
    EXPECT_EQ(ProfileFileLines(x, y, 2), (QStringList{"1,12.5", "2,0"}));
    EXPECT_TRUE(ProfileFileLines({}, {}, 1).isEmpty());
}

TEST(GelFiles, SettingsAndImageSummary) {
    GelSummaryInput in;
    in.GSM = 1;
    in.GNEG = 0;
    in.GCT = 2;
    in.GCA = 3;
    in.GBEER = 1;
    in.GLL = 2;
    in.GLDM = 1;
    in.GLW = 1;
    in.GSC = 2;
    in.GSQ = 2;
    in.GRS = 1;
    in.GSML = QStringLiteral("Lane");
    in.GSML3 = QStringLiteral("Lane");
    in.imagePath = QStringLiteral("/gels/run 4.tif");
    in.GIMAGE = 1;
    in.width = 640;
    in.depth = 480;
    in.bitDepth = 8;
    in.dpiX = 300;
    in.dpiY = 300;
    // Joining with a carriage return, the \r of the expected text, lets one comparison cover the
    // wording, the order and the blank line between the two sections. The 256 colours are 2^8,
    // from the bit depth.
    EXPECT_EQ(GelSummaryLines(in).join(QChar(13)),
              QStringLiteral("Settings...\rGel Analysis Mode: Lane Analysis (Positive)\rColor Mode: Grayscale "
                             "Intensity\rBackground Correction: Subtract Upper and Lower Edge\rOptical Intensity "
                             "Calculation: Linear\rScan Direction: Bottom to Top\rLane Drawing Method: "
                             "Standard\rLane Width: Variable\rSaturation Checking: On\rACGT Sequence Mode: "
                             "On\rDigitizing Resolution:1 Scanner Pixel Unit\r\rImage...\rName: /gels/run "
                             "4.tif\rColors: 256 Grayscale Image\rDimensions: 640 x 480\rResolution (dpi): 300 x 300"));

    // Dot blots: no lane lines, unset codes show bare labels, no resolution line.
    in.GSM = 3;
    // The same input is used again, so fields not set here keep their earlier values. The two
    // labels now differ, which shows that GSML3 names the analysis mode and GSML the drawing
    // method.
    in.GSML = QStringLiteral("Segment");
    in.GSML3 = QStringLiteral("Dot Blot");
    in.GNEG = 1;
    in.GCA = 0;
    // One missing resolution is enough to drop the line, although dpiX is still 300.
    in.dpiY = 0;
    in.GIMAGE = 0;
    in.bitDepth = 48;
    const QStringList l = GelSummaryLines(in);
    EXPECT_EQ(l.at(1), QStringLiteral("Gel Analysis Mode: Dot Blot Analysis (Negative)"));
    EXPECT_EQ(l.at(3), QStringLiteral("Background Correction: "));
    EXPECT_EQ(l.at(6), QStringLiteral("Segment Drawing Method: Standard"));
    // The first summary had the lane width at this index; without that line the saturation line
    // moves up by one.
    EXPECT_EQ(l.at(7), QStringLiteral("Saturation Checking: On"));
    EXPECT_EQ(l.last(), QStringLiteral("Dimensions: 640 x 480"));
    // 2^48 stays a finite count.
    EXPECT_EQ(l.at(l.size() - 2), QStringLiteral("Colors: 2.8147498E+14 Color Image"));
}

}  // namespace
}  // namespace pq
