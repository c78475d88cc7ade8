// Bar values from a traced bar graph: one point per goal x at a regular
// increment, taken from the traced point nearest in x, then optionally
// rounded and thinned. The traced points are kept so the conversion can be
// withdrawn. Works on XTT, YTT and NUM.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pq {

// The smallest and largest x and y of points 1..NUM into XMIN, XMAX, YMIN,
// YMAX. Equal limits are widened symmetrically (by 5 % of the value, or by
// 0.5 around 0), so the range is never empty or inverted.
void BarTraceRange();

// The default increment for x axis values xv0 (Xmin) and xv1 (Xmax).
float DefaultBarIncrement(float xv0, float xv1);

// The number of goals from start to stop by step (floor of the steps + 0.1,
// plus 1); a double so that a tiny step cannot overflow.
double BarGoalCount(float start, float stop, float step);

struct BarRefusal {
    QString text;
    QString title;
};

// The typed values of the bar panel (already through the number text check).
struct BarFields {
    float start = 0, stop = 0, step = 0, nearestX = 0, nearestY = 0, threshold = 0;
    QString startText, stopText;
};

// Checks 2 to 7 against the trace range XMIN..XMAX; nothing when they pass.
std::optional<BarRefusal> CheckBarFields(const BarFields& f);
// Checks 8 and 9 of the goal count against NUM and MNUM.
std::optional<BarRefusal> CheckBarGoalCount(double goals);

// v rounded to the nearest multiple of n, an exact half away from zero; v
// itself when n is 0 or either is no finite number. n's sign does not matter.
float RoundToNearestMultiple(float v, float n);

struct BarOptions {
    float start = 0;
    float step = 0;
    int32_t goals = 0;
    bool roundX = false;
    float nearestX = 1;
    bool roundY = false;
    float nearestY = 1;
    bool eliminate = false;
    float threshold = 1;
};

// The staging of one conversion: goal points, then the traced points.
class BarStaging {
public:
    BarStaging();
    // Replaces XTT/YTT(1..NUM) by the bar values; NEWNUM = NUM, NUMOLD = 0.
    void Convert(const BarOptions& options);
    // Puts back the traced points of the last conversion.
    void Withdraw() const;
    bool converted() const { return converted_; }

private:
    std::vector<float> x_, y_;
    int32_t goals_ = 0;
    int32_t traced_ = 0;
    bool converted_ = false;
};

}  // namespace pq
