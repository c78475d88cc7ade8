/*
 * Halves a line thickness and weighs a data line against a grid line: equal or thinner data is
 * refused, a ratio under 1.5 only warned about.
 */
#include "digitizer/engine/line_thickness.h"

#include "common/number_text.h"

#include <QChar>

#include <cmath>

namespace pq {

// Odd thicknesses round up and even ones stay exact: 3 gives floor(2.01) = 2, and 4 gives
// floor(2.51) = 2.
int32_t HalfThickness(int32_t thickness) { return static_cast<int32_t>(std::floor(thickness / 2.0 + 0.51)); }

ThicknessJudgement JudgeThicknesses(int32_t data, int32_t grid) {
    const QString cr(QChar(13));
    const QString wontWork = QStringLiteral("The Thickness Grid Filter Will Not Work Properly...");
    if (data == grid)
        return {QStringLiteral("The Data Line and Grid Line Have the Same Thickness.") + cr + wontWork, true};
    if (data < grid)
        return {QStringLiteral("The Data Line Thickness is Less than the Grid Line Thickness.") + cr + wontWork, true};
    // A grid of 0 gives an infinite ratio, which passes without a message.
    const double ratio = grid == 0 ? INFINITY : static_cast<double>(data) / grid;
    if (ratio < 1.5)
        return {QStringLiteral("The Thickness Ratio Between the Data Line and the Grid Line is ") + myCStr(ratio) +
                    QStringLiteral(".") + cr + cr +
                    QStringLiteral("This Thickness Ratio May Not be Sufficient for the Thickness Grid Filter to "
                                   "Work Properly..."),
                false};
    return {};
}

}  // namespace pq
