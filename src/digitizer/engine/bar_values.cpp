#include "digitizer/engine/bar_values.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "common/number_text.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

constexpr int32_t kStaging = 30001;
constexpr float kEmptyGoal = -99999.0f;

// Equal bounds would become min .. min x 1.1: both 0 for a minimum of 0, and a
// maximum below the minimum for a negative one, so that no start and stop
// could pass the range check. They are widened both ways around the value
// instead, which always leaves a range to convert.
void Widen(float& low, float& high) {
    if (low != high) return;
    const float half = low == 0.0f ? 0.5f : std::fabs(low) * 0.05f;
    const float v = low;
    low = v - half;
    high = v + half;
}

BarRefusal Bar(const QString& text) { return {text, QStringLiteral("Bar Data")}; }

}  // namespace

void BarTraceRange() {
    XMIN = XMAX = XTT(1);
    YMIN = YMAX = YTT(1);
    for (int32_t i = 1; i <= NUM; ++i) {
        XMIN = std::min(XMIN, XTT(i));
        XMAX = std::max(XMAX, XTT(i));
        YMIN = std::min(YMIN, YTT(i));
        YMAX = std::max(YMAX, YTT(i));
    }
    Widen(XMIN, XMAX);
    Widen(YMIN, YMAX);
}

float DefaultBarIncrement(float xv0, float xv1) {
    const float d = std::fabs(xv0 - xv1);
    if (d >= 5.0f && d <= 100.0f) return xv0 < xv1 ? 1.0f : (xv1 < xv0 ? -1.0f : 0.0f);
    return (xv1 - xv0) / 25.0f;
}

double BarGoalCount(float start, float stop, float step) {
    const float span = stop - start;
    return std::floor(static_cast<double>(span) / static_cast<double>(step) + 0.1) + 1.0;
}

std::optional<BarRefusal> CheckBarFields(const BarFields& f) {
    const QChar cr(13);
    if (f.start == f.stop) return Bar(QStringLiteral("X Start Cannot Equal X Stop..."));
    if (f.start < XMIN || f.start > XMAX || f.stop < XMIN || f.stop > XMAX)
        return Bar(QStringLiteral("X Start and X Stop Cannot be Less than the Minimum X Value or Greater than the "
                                  "Maximum X Value for the Current Digitized Data Set...") +
                   cr + cr + QStringLiteral("X Start: ") + f.startText + cr + QStringLiteral("X Stop: ") + f.stopText +
                   cr + QStringLiteral("Xmin: ") + myCStr(XMIN) + cr + QStringLiteral("Xmax: ") + myCStr(XMAX));
    if (f.step == 0.0f) return Bar(QStringLiteral("The X Increment Cannot be Zero..."));
    if (f.nearestX <= 0.0f || f.nearestY <= 0.0f)
        return Bar(QStringLiteral("The Nearest Value Must be Greater than 0..."));
    if (f.threshold == 0.0f) return Bar(QStringLiteral("The Threshold Value Must Not be 0..."));
    return std::nullopt;
}

std::optional<BarRefusal> CheckBarGoalCount(double goals) {
    if (!(goals > 0.0))
        return Bar(QStringLiteral("The New Number of Data Point is Less than or Equals 0. Change the X Start, X "
                                  "Stop, or X Increments..."));
    if (static_cast<double>(NUM) + goals > static_cast<double>(MNUM))
        return Bar(QStringLiteral("Too many data points in the converted file:") + QChar(13) +
                   QStringLiteral("Choose a larger X increment..."));
    return std::nullopt;
}

// The rounding through the exponent texts would cut v down to the power of ten
// of n's leading digit and leave an exact half as it is, so that "Nearest: 5"
// turned 123.456 into 123 and "Nearest: 1" left 2.5; the value is rounded to
// the nearest true multiple of n instead (125, and 3: a half away from zero),
// which is what the field asks for.
float RoundToNearestMultiple(float v, float n) {
    const double step = std::fabs(static_cast<double>(n));
    if (step == 0.0 || !std::isfinite(step) || !std::isfinite(v)) return v;
    const double q = std::fabs(static_cast<double>(v)) / step;
    const double whole = std::floor(q);
    // Single-precision inputs: a quotient within rounding noise of a half is a half.
    const double noise = std::max(q, 1.0) * 2.5e-7;
    const double r = std::fabs(q - whole - 0.5) <= noise ? whole + 1.0 : std::round(q);
    const double out = r * step;
    return static_cast<float>(v < 0 ? -out : out);
}

BarStaging::BarStaging() : x_(kStaging, 0.0f), y_(kStaging, 0.0f) {}

void BarStaging::Convert(const BarOptions& o) {
    const int32_t goals = o.goals;
    const int32_t traced = NUM;
    float goal = o.start;
    const float window = std::fabs(XMIN - XMAX);
    // Points by x (then index), so each goal looks only at its neighbours;
    // the pick is the one a scan of every point would make: the smallest
    // distance within the window, the highest index among equals.
    struct Point {
        float x;
        int32_t index;
    };
    std::vector<Point> order;
    order.reserve(static_cast<size_t>(traced));
    for (int32_t j = 1; j <= traced; ++j)
        if (!std::isnan(XTT(j))) order.push_back({XTT(j), j});
    std::sort(order.begin(), order.end(),
              [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.index < b.index); });
    const auto n = static_cast<ptrdiff_t>(order.size());
    for (int32_t i = 1; i <= goals; ++i) {
        const ptrdiff_t p =
            std::lower_bound(order.begin(), order.end(), goal, [](const Point& q, float g) { return q.x < g; }) -
            order.begin();
        float best = window;
        int32_t pick = 0;
        const auto consider = [&](ptrdiff_t from, ptrdiff_t step) {
            if (from < 0 || from >= n) return;
            const float d0 = std::fabs(order[static_cast<size_t>(from)].x - goal);
            if (!(d0 <= best)) return;
            int32_t top = 0;
            for (ptrdiff_t k = from; k >= 0 && k < n; k += step) {
                const Point& q = order[static_cast<size_t>(k)];
                if (std::fabs(q.x - goal) != d0) break;
                top = std::max(top, q.index);
            }
            if (d0 < best || top > pick) pick = top;
            best = d0;
        };
        consider(p, 1);
        consider(p - 1, -1);
        x_[static_cast<size_t>(i)] = pick > 0 ? XTT(pick) : kEmptyGoal;
        y_[static_cast<size_t>(i)] = pick > 0 ? YTT(pick) : 0.0f;
        goal += o.step;
    }
    for (int32_t i = 1; i <= traced; ++i) {
        x_[static_cast<size_t>(goals + i)] = XTT(i);
        y_[static_cast<size_t>(goals + i)] = YTT(i);
    }
    goals_ = goals;
    traced_ = traced;
    converted_ = true;

    int32_t kept = 0;
    for (int32_t i = 1; i <= goals; ++i) {
        if (x_[static_cast<size_t>(i)] == kEmptyGoal) continue;
        ++kept;
        XTT(kept) = x_[static_cast<size_t>(i)];
        YTT(kept) = y_[static_cast<size_t>(i)];
    }
    NUM = kept;
    if (o.roundX)
        for (int32_t i = 1; i <= NUM; ++i) XTT(i) = RoundToNearestMultiple(XTT(i), o.nearestX);
    if (o.roundY)
        for (int32_t i = 1; i <= NUM; ++i) YTT(i) = RoundToNearestMultiple(YTT(i), o.nearestY);
    if (o.eliminate) {
        const float t = std::fabs(o.threshold);
        int32_t out = 0;
        for (int32_t i = 1; i <= NUM; ++i) {
            if (!(std::fabs(YTT(i)) > t)) continue;
            ++out;
            XTT(out) = XTT(i);
            YTT(out) = YTT(i);
        }
        NUM = out;
    }
    NEWNUM = NUM;
    NUMOLD = 0;
}

void BarStaging::Withdraw() const {
    if (!converted_) return;
    for (int32_t i = 1; i <= traced_; ++i) {
        XTT(i) = x_[static_cast<size_t>(goals_ + i)];
        YTT(i) = y_[static_cast<size_t>(goals_ + i)];
    }
    NUM = traced_;
}

}  // namespace pq
