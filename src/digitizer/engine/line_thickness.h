// Line thickness: what the measured runs of data pixels give, and the
// judgement of a data line and a grid line for the thickness grid filter.
#pragma once

#include <QString>

#include <cstdint>

namespace pq {

// Half a line thickness, rounded up: Floor(t / 2 + 0.51).
int32_t HalfThickness(int32_t thickness);

// The thickness filter's verdict on a data line `data` pixels and a grid line
// `grid` pixels thick: the message to show (empty when none) and whether the
// filter cannot work (back to the set-up).
struct ThicknessJudgement {
    QString message;
    bool refused = false;
};
ThicknessJudgement JudgeThicknesses(int32_t data, int32_t grid);

}  // namespace pq
