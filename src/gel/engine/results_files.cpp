/*
 * Writes and reads the line lists of the positions and calibration files, and writes those of
 * profiles and the gel summary. Each parser checks the heading first and then every field it uses,
 * and sets the Read status as its last step. Any other status means the result is not to be used.
 * Writer and parser share a fixed line order, so a change to one needs the same change in the
 * other.
 */
#include "gel/engine/results_files.h"

#include "common/number_text.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

// Also bounds the differences of edges to 2,000,000, well inside int32_t.
constexpr double kMaxEdge = 1000000.0;

// A whole number within `limit` in size, or false.
bool WholeNumber(const QString& text, double limit, int32_t* out) {
    double v = 0.0;
    if (!IsNumericText(text.trimmed(), &v)) return false;
    // Tested before the cast, because converting a double that does not fit an int32_t is
    // undefined. Fractions are cut toward zero, so 3.9 reads as 3, and `out` is left alone on
    // failure.
    if (!std::isfinite(v) || std::fabs(v) > limit) return false;
    *out = int32_t(std::trunc(v));
    return true;
}

}  // namespace

QStringList PositionsFileLines(const std::vector<PositionsBox>& boxes) {
    QStringList lines;
    lines.reserve(2 + 7 * int(boxes.size()));
    // The count line holds one more than the number of boxes: two boxes write 3 and give 2 + 7 * 2
    // = 16 lines.
    lines << QStringLiteral("SEGMENT INFO") << myCStr(int(boxes.size()) + 1);
    for (const PositionsBox& b : boxes) {
        lines << b.label << myCStr(b.left) << myCStr(b.right) << myCStr(b.top) << myCStr(b.bottom)
              << myCStr(b.column) << myCStr(b.row);
    }
    return lines;
}

namespace {

// Marks line `index` (from 0) as the one at fault.
template <class Read>
Read& Fault(Read& r, const QStringList& lines, qsizetype index) {
    r.badLine = int(std::min(index, lines.size())) + 1;
    r.badText = index < lines.size() ? lines.at(index) : QString();
    return r;
}

}  // namespace

// On a fault the boxes read before it are still in the result, so a caller must look at the status
// before using them.
PositionsRead ParsePositionsFile(const QStringList& lines, int32_t maxBoxes) {
    PositionsRead r;
    if (lines.isEmpty() || lines.front().trimmed() != QLatin1String("SEGMENT INFO")) {
        r.status = PositionsStatus::WrongType;
        return r;
    }
    int32_t count = 0;
    if (lines.size() < 2 || !WholeNumber(lines.at(1), kMaxEdge, &count) || count < 1 || count > maxBoxes + 1)
        return Fault(r, lines, 1);
    // A count of 1 is a valid file without boxes.
    const int32_t boxes = count - 1;
    // Checked once here so that the indexing in the loop stays in range; lines beyond the last box
    // are ignored.
    if (lines.size() < 2 + 7 * qsizetype(boxes)) return Fault(r, lines, lines.size());
    for (int32_t i = 0; i < boxes; ++i) {
        const int base = 2 + 7 * i;
        PositionsBox b;
        b.label = lines.at(base);
        // Left, right, top, bottom, the order in which the lines are written. Box 1 has its label
        // at index 9 and its fields at 10 to 15.
        int32_t* fields[] = {&b.left, &b.right, &b.top, &b.bottom, &b.column, &b.row};
        for (int k = 0; k < 6; ++k)
            if (!WholeNumber(lines.at(base + 1 + k), kMaxEdge, fields[k])) return Fault(r, lines, base + 1 + k);
        // A box at least one pixel across and down, as the window's own
        // drags and arrow keys leave it; a box with no extent or with its
        // edges crossed is refused at the line that makes it so.
        if (b.right - b.left < 1) return Fault(r, lines, base + 2);
        if (b.bottom - b.top < 1) return Fault(r, lines, base + 4);
        if (b.column < 0 || b.column > 1000) return Fault(r, lines, base + 5);
        if (b.row < 0 || b.row > 1000) return Fault(r, lines, base + 6);
        r.boxes.push_back(b);
    }
    r.status = PositionsStatus::Read;
    return r;
}

QStringList CalibrationFileLines(float a, float b, float c) {
    return {QStringLiteral("INTENSITY INFO"), myCStr(a), myCStr(b), myCStr(c)};
}

CalibrationRead ParseCalibrationFile(const QStringList& lines) {
    CalibrationRead r;
    if (lines.isEmpty() || lines.front().trimmed() != QLatin1String("INTENSITY INFO")) {
        r.status = CalibrationStatus::WrongType;
        return r;
    }
    // All three coefficients or none: a missing one would read as 0 and turn
    // every measured value into the constant.
    float values[3] = {0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 3; ++k) {
        if (k + 1 >= lines.size() || !IsNumericText(lines.at(k + 1).trimmed())) return Fault(r, lines, k + 1);
        values[k] = SVAR(lines.at(k + 1));
        // Text can pass as a number and still be too large for a float.
        if (!std::isfinite(values[k])) return Fault(r, lines, k + 1);
    }
    // Stored after all three have passed, so a fault does not leave some of the coefficients set.
    r.a = values[0];
    r.b = values[1];
    r.c = values[2];
    r.status = CalibrationStatus::Read;
    return r;
}

QStringList ProfileFileLines(const std::vector<float>& x, const std::vector<float>& y, int32_t format) {
    const QString sep = format == 2 ? QStringLiteral(",") : QStringLiteral("\t");
    QStringList lines;
    // If the lists differ in length, the surplus of the longer one is not written.
    const size_t n = std::min(x.size(), y.size());
    lines.reserve(qsizetype(n));
    // Each number is turned to text, read back and turned to text again, so what is written is the
    // value as its text gives it.
    for (size_t i = 0; i < n; ++i) lines << myCStr(SVAR(myCStr(x[i]))) + sep + myCStr(SVAR(myCStr(y[i])));
    return lines;
}

// Kept as a double because 32 bits give 4294967296, more than an int32_t holds.
double ColourCount(int32_t bitDepth) { return std::pow(2.0, double(bitDepth)); }

QStringList GelSummaryLines(const GelSummaryInput& in) {
    // Codes count from 1; one outside the list gives an empty text, and the line still appears
    // with its label alone.
    auto pick = [](int32_t code, std::initializer_list<const char*> texts) {
        int32_t k = 1;
        for (const char* t : texts) {
            if (k == code) return QString::fromLatin1(t);
            ++k;
        }
        return QString();
    };
    QStringList l;
    l << QStringLiteral("Settings...");
    QString mode;
    if (in.GNEG == 0) mode = in.GSML3 + QStringLiteral(" Analysis (Positive)");
    if (in.GNEG == 1) mode = in.GSML3 + QStringLiteral(" Analysis (Negative)");
    l << QStringLiteral("Gel Analysis Mode: ") + mode;
    l << QStringLiteral("Color Mode: ") + (in.GCT == 2   ? QStringLiteral("Grayscale Intensity")
                                           : in.GCT == 3 ? QStringLiteral("HSB Color Intensity")
                                                         : QString());
    l << QStringLiteral("Background Correction: ") +
             pick(in.GCA, {"Standard Density Profile", "Subtract Single Region", "Subtract Upper and Lower Edge",
                           "Subtract Four Corners", "Calibrate Image Background", "Calibrate Overall Image",
                           "Load Previous Calibration"});
    l << QStringLiteral("Optical Intensity Calculation: ") + pick(in.GBEER, {"Linear", "Logarithmic"});
    l << QStringLiteral("Scan Direction: ") + pick(in.GLL, {"Top to Bottom", "Bottom to Top"});
    l << in.GSML + QStringLiteral(" Drawing Method: ") + pick(in.GLDM, {"Standard", "Clone"});
    // This line and the sequence mode line depend on GSM, and the resolution line on both dpi
    // values, so later lines have no fixed index.
    if (in.GSM == 1) l << QStringLiteral("Lane Width: ") + pick(in.GLW, {"Variable", "Single Pixel"});
    l << QStringLiteral("Saturation Checking: ") + pick(in.GSC, {"Off", "On"});
    if (in.GSM == 1) l << QStringLiteral("ACGT Sequence Mode: ") + pick(in.GSQ, {"Off", "On"});
    l << QStringLiteral("Digitizing Resolution:") + myCStr(in.GRS) + QStringLiteral(" Scanner Pixel Unit");
    l << QString();
    l << QStringLiteral("Image...");
    l << QStringLiteral("Name: ") + in.imagePath;
    l << QStringLiteral("Colors: ") + myCStr(ColourCount(in.bitDepth)) +
             (in.GIMAGE == 1 ? QStringLiteral(" Grayscale Image") : QStringLiteral(" Color Image"));
    l << QStringLiteral("Dimensions: ") + myCStr(in.width) + QStringLiteral(" x ") + myCStr(in.depth);
    if (in.dpiX != 0 && in.dpiY != 0)
        l << QStringLiteral("Resolution (dpi): ") + myCStr(in.dpiX) + QStringLiteral(" x ") + myCStr(in.dpiY);
    return l;
}

}  // namespace pq
