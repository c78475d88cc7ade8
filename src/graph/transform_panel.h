// The Transform Resolution panel shared by the graph window and the main
// window: its opening defaults, the live update of the dependent field, the
// checks when its wait ends, the resampling into the staged points above the
// data set, and the replacement of the data set by them. Each window lends
// its own controls and its own number text check.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace pq {

struct TransformPanelHost {
    std::function<QWidget*(const QString&)> control;  // "TRANST1", "TRANSB3", ...
    std::function<void()> numberCheck;                // the window's check of CC
};

// One default limit: v cut down to a whole multiple of the decade of r
// (a thousandth of the x range), as far as v's six-figure mantissa allows.
float DefaultLimit(float v, double r);

// Refuses a data set that cannot be resampled (fewer than two points) with a
// caution; true when it can.
bool TransformHasPoints();

class TransformPanel {
public:
    explicit TransformPanel(TransformPanelHost host) : host_(std::move(host)) {}

    // Buttons from DFM and DFM2, default limits from XMIN and XMAX, 1000
    // points, the labels and the four fields.
    void Open();
    // One pass of the live field update.
    void LiveUpdate();

    enum class Ending { Cancelled, Refused, Accepted };
    // What the end of the wait (KK 1 or 2) comes to: every refusal has shown
    // its message and set KK back to 0.
    Ending End();

    // Resamples the data set into XTT/YTT(NUM + 1 .. NUM + NEWNUM); `staged`
    // is told of each new point as soon as it is stored.
    static void Compute(const std::function<void(int32_t)>& staged);
    // The rounding question where the increment calls for it, then the new
    // points replace the data set (marked unsaved), rounded when asked.
    static void Replace();

private:
    QString text(const char* name) const;
    void setText(const char* name, const QString& text) const;
    void refuse(const QString& message, const char* field1, float value1, const char* field2 = nullptr,
                float value2 = 0.0f) const;
    TransformPanelHost host_;
};

}  // namespace pq
