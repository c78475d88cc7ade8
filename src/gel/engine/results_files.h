// The gel window's small text files and texts: the box positions file, the
// intensity calibration file, the lane profile lines and the settings and
// image summary. Pure text in, text out; the window does the dialogs,
// messages and the atomic write.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace pq {

// ---- Box positions file ----

struct PositionsBox {
    QString label;  // as shown with the box
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    int32_t column = 0, row = 0;  // clone grid place, 0 none
};

// "SEGMENT INFO", the box count plus 1, then seven lines per box.
QStringList PositionsFileLines(const std::vector<PositionsBox>& boxes);

enum class PositionsStatus { Read, WrongType, Invalid };

struct PositionsRead {
    PositionsStatus status = PositionsStatus::Invalid;
    std::vector<PositionsBox> boxes;
    // Invalid: the first line (from 1) that does not hold what it must, and
    // its text; a line past the file's end is its last line + 1, with no text.
    int badLine = 0;
    QString badText;
};

// Reads and checks the whole file before anything is replaced: the first
// line, a count of 0 to `maxBoxes` boxes, every box line present, edges
// whole numbers of at most 1,000,000 in size, right beyond left and bottom
// beyond top by at least 1 (every box the window makes), clone places 0 to
// 1000.
PositionsRead ParsePositionsFile(const QStringList& lines, int32_t maxBoxes = 1000);

// ---- Intensity calibration file ----

QStringList CalibrationFileLines(float a, float b, float c);

enum class CalibrationStatus { Read, WrongType, Invalid };

struct CalibrationRead {
    CalibrationStatus status = CalibrationStatus::Invalid;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int badLine = 0;  // as for the positions file
    QString badText;
};

// "INTENSITY INFO" and three coefficients. A file without all three, or
// with one that is no number or lies beyond the single's range, is Invalid
// with its coefficients 0.
CalibrationRead ParseCalibrationFile(const QStringList& lines);

// ---- Lane profile ----

// One "x<sep>y" line per point; the separator is "," for format 2 and a TAB
// for every other format.
QStringList ProfileFileLines(const std::vector<float>& x, const std::vector<float>& y, int32_t format);

// ---- Settings and image summary ----

struct GelSummaryInput {
    int32_t GSM = 0, GNEG = 0, GCT = 0, GCA = 0, GBEER = 0, GLL = 0, GLDM = 0, GLW = 0, GSC = 0, GSQ = 0, GRS = 0;
    QString GSML, GSML3;
    QString imagePath;
    int32_t GIMAGE = 0;
    int32_t width = 0, depth = 0;
    int32_t bitDepth = 0;
    int32_t dpiX = 0, dpiY = 0;
};

// The lines of the summary, to be joined by CR.
QStringList GelSummaryLines(const GelSummaryInput& in);

// 2 raised to the picture's bit depth, in double so that deep pictures
// (32 bits, 16 bits a channel) do not overflow.
double ColourCount(int32_t bitDepth);

}  // namespace pq
