/*
 * Converts stored x and y to radius and angle for display and output. PolarOf does the arithmetic
 * without touching shared state; DPOL1 wraps it with the THETAT slots and an error message, and
 * PointAsWritten fills those slots for one data point when the data are polar.
 */
#include "dataset/polar.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "platform/cursor.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

QString DataPairName() {
    return THETAT(7) == 1.0f ? QStringLiteral("(r, ") + ThetaSign + QStringLiteral(")") : QStringLiteral("(x,y)");
}

PolarValue PolarOf(float x, float y, int32_t pr) {
    PolarValue out;
    if (!(x == 0.0f && y == 0.0f)) {
        // Squares are taken as doubles, since 1e30 squared would overflow a single although the
        // radius itself fits.
        const double dx = x;
        const double dy = y;
        out.r = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        // Zero x is settled first, so the quotient below never divides by zero.
        if (x == 0.0f && y >= 0.0f) out.theta = 1.5707964f;
        else if (x == 0.0f) out.theta = 4.712389f;
        else if (x >= 0.0f && y >= 0.0f) out.theta = static_cast<float>(std::atan(dy / dx));
        else if (x < 0.0f) out.theta = static_cast<float>(std::atan(dy / dx) + 3.14159265);
        else out.theta = static_cast<float>(std::atan(dy / dx) + 6.2831853);
    }
    if (pr == 1) out.theta = static_cast<float>(static_cast<double>(out.theta) * 57.2957795);
    return out;
}

void DPOL1(const QString& errorTag) {
    try {
        const PolarValue p = PolarOf(THETAT(9), THETAT(10), PR);
        THETAT(11) = p.r;
        THETAT(12) = p.theta;
    } catch (...) {
        SetAppCursor(CursorShape::Arrow);
        MousePointerV = 0;
        CC = QStringLiteral("Polar Conversion Problem...") + QChar(13) + QChar(13) + errorTag;
        MBDUM = MsgBox(CC, 16, errorTag);
    }
}

OutputPoint PointAsWritten(int32_t i, const QString& errorTag) {
    if (THETAT(7) != 1.0f) return {XTT(i), YTT(i)};
    THETAT(9) = XTT(i);
    THETAT(10) = YTT(i);
    DPOL1(errorTag);
    return {THETAT(11), THETAT(12)};
}

}  // namespace pq
