// Polar data are stored as Cartesian x, y; they become radius and angle only
// where they are shown or written. One conversion serves every window.
#pragma once

#include <QString>

#include <cstdint>

namespace pq {

struct PolarValue {
    float r = 0.0f;
    float theta = 0.0f;  // 0 up to one full turn, counter-clockwise from +x
};

// The name of the current data's pair of values, as the menus and messages
// give it: "(r, θ)" for polar data (THETAT(7) = 1), else "(x,y)".
QString DataPairName();

// Radius and angle of (x, y); the angle in degrees when `pr` is 1, else in
// radians. Computed in double precision, stored as singles.
PolarValue PolarOf(float x, float y, int32_t pr);

// The slot form the windows use: x in THETAT(9), y in THETAT(10); leaves r
// in THETAT(11) and the angle in THETAT(12), by the unit PR. An error is
// reported with `errorTag` as the message's tag and title.
void DPOL1(const QString& errorTag = QStringLiteral("ERROR (FORMMAIN.DPOL1)"));

// Point i of the data set as it is shown and written: x and y, or for polar
// data r and the angle through DPOL1.
struct OutputPoint {
    float first = 0.0f;
    float second = 0.0f;
};
OutputPoint PointAsWritten(int32_t i, const QString& errorTag = QStringLiteral("ERROR (FORMMAIN.DPOL1)"));

}  // namespace pq
