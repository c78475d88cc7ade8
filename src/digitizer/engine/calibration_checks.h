// The checks of the axis calibration: the set-up checks before a pass, the
// checks of typed values and their texts, and the texts of the tilt notices.
// Each check gives the first refusal with its message text and title.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace pq {

struct PolarAxes;

struct Refusal {
    int check = 0;       // which check refused (set-up check number)
    QString text;
    QString title;
    bool removesPoint = false;  // a value entry ends and takes the point back
};

// ---- Drag-and-drop set-up before a pass ----

// The x range of a line-follow pass from the follow direction LD:
// XXAMAX1, XXAMAX2 (families SM 1 and 2 only).
void SetLineFollowRange();
// The first of the twelve set-up checks that refuses (limits, follow
// direction, log scales, distinct values and positions, raster corners).
std::optional<Refusal> CartesianSetupRefusal();
// Pause bars with both coordinates set, slots 9 down to 0.
int32_t CountPauseBars();
// The tilt panel's text for the Cartesian set-up.
QString TiltNoticeText(float thetad, int32_t sampleImage);

// ---- Polar set-up ----

// Refuses two polar points that do not span both directions from the origin,
// also when both lie exactly in the origin's row or column.
std::optional<Refusal> PolarExtentRefusal();
// Refuses a conversion that gives the scale no x or no y extent (a zero or
// an infinite value).
std::optional<Refusal> PolarValueRefusal(const PolarAxes& axes);
// The tilt panel's text for the polar set-up; the tilt is undetermined when
// neither polar point lies on an axis.
QString PolarTiltNoticeText(bool determined, float theta, float thetad, int32_t pr, int32_t sampleImage);

// ---- Typed values ----

enum class NumberTextFault { None, BadCharacter, CommaInStandardFormat, PeriodInInternationalFormat };
// Each character, upper-cased into CC with I as the index, must be a digit,
// ".", ",", "+", "-", "E" or a blank, and the decimal mark must match NUMFOR.
NumberTextFault CheckNumberCharacters(const QString& text);
// The "Number Format Error" message of a decimal mark fault.
QString NumberFormatMessage(NumberTextFault fault);
inline const QString kNumberFormatTitle = QStringLiteral("Number Format Error");

enum class AxisPoint { Xmin, Xmax, Ymin, Ymax };
// The checks of a value typed after an axis icon drop: number range, log
// scale, then the other point of the same axis (same value: ask again; same
// position: the point is taken back).
std::optional<Refusal> DroppedValueRefusal(AxisPoint point, float value);
// The checks of a value typed in the step-wise set-up for the point DUMCT
// (0.5 Xmin, 1 Xmax, 2 Ymin, 3 Ymax) at the crosshair (VX, VY).
std::optional<Refusal> TypedValueRefusal(float dumct, float value);
// r and theta of a polar point; theta in the unit PR.
std::optional<Refusal> RadiusRefusal(float r);
std::optional<Refusal> ThetaRefusal(float theta);

}  // namespace pq
