// The plot transform: a data value to a whole canvas pixel, for the four
// scale types and either axis direction (a high-to-low axis has its limits
// swapped, so the transform needs no case for it). Values with no pixel
// (a log of 0 or below, a span of 0) give a NaN or infinite pixel, which the
// inside test rejects.
#pragma once

#include <cmath>
#include <cstdint>

namespace pq {

struct PlotFrame {
    float slog = 1;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int32_t gx1 = 0, gx2 = 0, gy1 = 0, gy2 = 0;

    bool logX() const { return slog == 3.0f || slog == 4.0f; }
    bool logY() const { return slog == 2.0f || slog == 4.0f; }
};

// The frame of the graph view's globals.
PlotFrame CurrentPlotFrame();

// One axis of a frame, prepared once for many points. Linear: the
// differences in single precision, the rest in double; log: natural
// logarithms of the singles, the rest in double; multiply by the pixel span
// first, divide by the limits' span after, then floor of the sum plus 0.5.
class AxisMap {
public:
    // `from` is the pixel of `lo`, `to` the pixel of `hi`.
    AxisMap(bool log, float lo, float hi, int32_t from, int32_t to)
        : log_(log), lo_(lo), span_(hi - lo), from_(from), pixels_(double(to) - double(from)) {
        if (log) {
            logLo_ = std::log(double(lo));
            logSpan_ = std::log(double(hi)) - logLo_;
        }
    }

    float operator()(float v) const {
        double q;
        if (log_) q = (std::log(double(v)) - logLo_) * pixels_ / logSpan_;
        else q = double(float(v - lo_)) * pixels_ / double(span_);
        return float(std::floor(q + double(from_) + 0.5));
    }

private:
    bool log_;
    float lo_, span_;
    double logLo_ = 0, logSpan_ = 0;
    int32_t from_;
    double pixels_;
};

// y runs from the bottom edge (gy2, ymin) up to the top edge (gy1, ymax):
// GY2 - q is the same as GY2 + q' with the pixel span negated.
inline AxisMap XAxisMap(const PlotFrame& f) { return AxisMap(f.logX(), f.xmin, f.xmax, f.gx1, f.gx2); }
inline AxisMap YAxisMap(const PlotFrame& f) { return AxisMap(f.logY(), f.ymin, f.ymax, f.gy2, f.gy1); }

inline float PlotX(const PlotFrame& f, float x) { return XAxisMap(f)(x); }
inline float PlotY(const PlotFrame& f, float y) { return YAxisMap(f)(y); }

// Inside the plot rectangle, edges included; NaN and infinities are outside.
inline bool InsidePlot(const PlotFrame& f, float xp, float yp) {
    return xp >= float(f.gx1) && xp <= float(f.gx2) && yp >= float(f.gy1) && yp <= float(f.gy2);
}

// The one conversion of a computed coordinate to a drawing coordinate:
// to the nearest whole number; a value with no number (NaN, infinite, beyond
// 32 bits) gives 0.
int32_t DrawCoord(double v);

}  // namespace pq
