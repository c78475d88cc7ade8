/*
 * Decides whether a calibration can be used and words the reason when it cannot. The checks return
 * the first refusal they meet, or nothing when the input passes, so their order settles which
 * message the user sees. The set-up checks read the shared calibration globals, while the
 * typed-value checks take the new number as an argument and compare it with what those globals
 * already hold. SetLineFollowRange has to run before CartesianSetupRefusal, which reads the range
 * it sets. PolarExtentRefusal judges the positions of the polar points, and PolarValueRefusal the
 * axis values that ConvertPolarSetup made from them.
 */
#include "digitizer/engine/calibration_checks.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/text_signs.h"
#include "digitizer/engine/calibration.h"

#include <cmath>

namespace pq {

namespace {

// Numbered set-up checks pass their own number; the checks of typed values pass 0. The text is
// read as Latin-1, so messages holding ThetaSign are put together without this helper.
Refusal Refuse(int check, const char* text, const char* title) {
    return {check, QString::fromLatin1(text), QString::fromLatin1(title), false};
}

// For position conflicts: another number would not help, so the point itself has to be placed
// again.
Refusal TakeBack(const char* text, const char* title) {
    Refusal r = Refuse(0, text, title);
    r.removesPoint = true;
    return r;
}

// Values beyond single precision read as infinite.
std::optional<Refusal> RangeRefusal(float value) {
    // Also catches a value that is not a number, which the later comparisons with <= 0 would let
    // through.
    if (std::isfinite(value)) return std::nullopt;
    return Refuse(0, "Values Must Lie Between -3.4E+38 and 3.4E+38...", "Number Too Large");
}

const QString& CR() {
    static const QString cr(QChar(13));
    return cr;
}

QString SmallTiltNote(int32_t sampleImage) {
    QString note = QStringLiteral("PLOTQUARRY Will Correct for Tilted Graphs");
    if (sampleImage > 0) note += CR() + QStringLiteral("(Graphs are Rarely Scanned Perfectly Straight)");
    return note;
}

}  // namespace

// ---- Drag-and-drop set-up ----

void SetLineFollowRange() {
    // Other families keep whatever range is stored.
    if (SM != 1 && SM != 2) return;
    // XXAMAX is the column where the scan ends. With XXAMAX = 600 and an image 800 wide, following
    // to the right gives the range 0 to 600 and following to the left 600 to 800.
    if (LD == 1) {
        XXAMAX1 = 0;
        XXAMAX2 = XXAMAX;
    } else if (LD == 2) {
        XXAMAX1 = XXAMAX;
        XXAMAX2 = static_cast<float>(iWidth);
    }
}

// Must see the typed values, so it belongs before PrepareCalibration: a Ymin of 1 on a log axis
// would by then hold its logarithm 0 and be refused.
std::optional<Refusal> CartesianSetupRefusal() {
    const bool follow = (SM == 1 || SM == 2) && SM2 != 6;
    // Limits are image rows, which count downwards, so the upper limit needs the smaller number.
    // Equal limits are refused too.
    if (SM == 1 && MAXAX >= MINAX)
        return Refuse(1, "The upper limit must be above the lower limit...", "Upper/Lower Limit");
    // The starting column XAB must lie strictly before the end of the range: with an end at 600,
    // 599 passes and 600 is refused.
    if (follow && LD == 1 && XAB >= XXAMAX2)
        return Refuse(2,
                      "The Line Follow Direction is currently Left to Right, therefore, the point at which to begin "
                      "the scan must be to the Left of the point at which to end the scan.",
                      "Line Follow Direction");
    if (follow && LD == 2 && XXAMAX1 >= XAB)
        return Refuse(3,
                      "The Line Follow Direction is currently Right to Left, therefore, the point at which to begin "
                      "the scan must be to the Right of the point at which to end the scan.",
                      "Line Follow Direction");
    if (PS == 2 && (YV2 <= 0 || YV3 <= 0))
        return Refuse(4, "The Y Values on this Log Scale Must be Greater than 0 ", "Log Scale");
    if (PS == 3 && (XV0 <= 0 || XV1 <= 0))
        return Refuse(5, "The X Values on this Log Scale Must be Greater than 0 ", "Log Scale");
    if (PS == 4 && (XV0 <= 0 || XV1 <= 0 || YV2 <= 0 || YV3 <= 0))
        return Refuse(6, "The X and Y Values on this Log Scale Must be Greater than 0 ", "Log Scale");
    // Equal values would make XFACT zero, and ValueToPixel divides by it. The same holds for YFACT
    // in the next check.
    if (XV0 == XV1) return Refuse(7, "The Highest X and Lowest X Values Cannot be the Same Value... ", "X Value");
    if (YV2 == YV3) return Refuse(8, "The Highest Y and Lowest Y Values Cannot be the Same Value... ", "Y Value");
    // Only the columns matter for the x axis and only the rows for the y axis, because
    // PrepareCalibration divides by exactly these differences.
    if (XX0 == XX1)
        return Refuse(9, "The Highest X and Lowest X Positions Cannot be the Same Location... ", "X Position");
    if (YY2 == YY3)
        return Refuse(10, "The Highest Y and Lowest Y Positions Cannot be the Same Location... ", "Y Position");
    if (SM == 3 && XARMIN >= XARMAX)
        return Refuse(11, "The Upper Right Raster Limit Must be to the Right of the Lower Left Raster Limit.",
                      "Raster Limits");
    // Above means a smaller row, so the upper corner YARMAX must be less than YARMIN.
    if (SM == 3 && YARMAX >= YARMIN)
        return Refuse(12, "The Upper Right Raster Limit Must be Above the Lower Left Raster Limit.", "Raster Limits");
    return std::nullopt;
}

int32_t CountPauseBars() {
    int32_t n = 0;
    // A bar with either coordinate at 0 counts as not set.
    for (int i = 9; i >= 0; --i)
        if (PBX(i) != 0 && PBY(i) != 0) ++n;
    return n;
}

QString TiltNoticeText(float thetad, int32_t sampleImage) {
    // The limits apply to the size of the tilt, while the text shows it negated, since a positive
    // THETAD means an axis falling to the right. A tilt of exactly 5 degrees already gets the
    // line-follow caution, and exactly 45 still does.
    const double size = std::fabs(static_cast<double>(thetad));
    QString text = QStringLiteral("The Graph is Tilted at an Angle of ") + myCStr(-thetad) + QStringLiteral(" Degrees ") +
                   CR();
    if (size < 5) return text + SmallTiltNote(sampleImage);
    if (size <= 45) return text + QStringLiteral("Angle May be too Large for Line Follow Mode");
    return text + QStringLiteral("Probable Error!... Angle Extremely Large!");
}

// ---- Polar set-up ----

std::optional<Refusal> PolarExtentRefusal() {
    const auto away = [](float p, float origin) {
        return static_cast<double>(std::fabs(Single(static_cast<double>(p) - static_cast<double>(origin))));
    };
    const double dx1 = away(PXX1, PXX0), dy1 = away(PYY1, PYY0);
    const double dx2 = away(PXX2, PXX0), dy2 = away(PYY2, PYY0);
    const QString polarIcons = QStringLiteral("At Least One of the (r, ") + ThetaSign + QStringLiteral(") Icons Must Have a ");
    // Refuses when both points are much wider than high; one steeper point is enough to pass.
    // Adding 1 avoids a division by zero: 100 across and 10 down give 101 / 11 = 9.2, too flat,
    // while 30 across and 20 down give 31 / 21 = 1.5. The second test is needed for short
    // distances: 3 across and 0 down give only 4, yet there is no height at all.
    if (((dx1 + 1) / (dy1 + 1) > 5 && (dx2 + 1) / (dy2 + 1) > 5) || (dy1 == 0 && dy2 == 0))
        return Refusal{1, polarIcons + QStringLiteral("Vertical Component to Properly Set the Scale"),
                       QStringLiteral("Polar Scale")};
    // The same test with the directions exchanged, for points that are much higher than wide.
    if (((dy1 + 1) / (dx1 + 1) > 5 && (dy2 + 1) / (dx2 + 1) > 5) || (dx1 == 0 && dx2 == 0))
        return Refusal{2, polarIcons + QStringLiteral("Horizontal Component to Properly Set the Scale"),
                       QStringLiteral("Polar Scale")};
    return std::nullopt;
}

std::optional<Refusal> PolarValueRefusal(const PolarAxes& axes) {
    // The origin has the value 0 on both axes, so a zero at the other end would leave no scale. A
    // point given angle 0 but used for Ymax does this when there is no tilt: r * sin(0) = 0.
    const auto usable = [](float v) { return std::isfinite(v) && v != 0.0f; };
    if (usable(axes.XV1) && usable(axes.YV3)) return std::nullopt;
    return Refusal{3,
                   QStringLiteral("The (r, ") + ThetaSign +
                       QStringLiteral(") Icon Values Must Give Both an X and a Y Component to Properly Set the Scale"),
                   QStringLiteral("Polar Scale")};
}

QString PolarTiltNoticeText(bool determined, float theta, float thetad, int32_t pr, int32_t sampleImage) {
    if (!determined)
        return QStringLiteral("Unable to Determine if Graph is Tilted Based on Icon ") + ThetaSign +
               QStringLiteral(" Values") + CR() + QStringLiteral("Make Sure Original Graph was Scanned Straight") +
               CR() + QStringLiteral("Tilt Will be Assumed as Zero");
    QString text = QStringLiteral("The Graph is Tilted at an Angle of ") +
                   (pr == 1 ? myCStr(-thetad) + QStringLiteral(" Degrees ") : myCStr(-theta) + QStringLiteral(" Radians ")) +
                   CR();
    // The size is judged in degrees even when the text shows radians, so theta and thetad must
    // describe the same tilt.
    const double size = std::fabs(static_cast<double>(thetad));
    if (size < 5) return text + SmallTiltNote(sampleImage);
    if (size <= 45)
        return text + QStringLiteral("PLOTQUARRY Will Correct for Tilted Graphs") + CR() +
               QStringLiteral("Angle May be Large for Ideal Results");
    return text + QStringLiteral("Angle Extremely Large") + CR() + QStringLiteral("Probable Error During Setup Process");
}

// ---- Typed values ----

NumberTextFault CheckNumberCharacters(const QString& text) {
    static const QString allowed = QStringLiteral("0123456789.,+-E ");
    for (I = 1; I <= text.size(); ++I) {
        CC = text.mid(I - 1, 1).toUpper();
        // Upper-casing lets a small e through and can also lengthen a character, hence the length
        // test. Only single characters are judged, so a jumble such as "1-+E" passes here.
        if (CC.size() != 1 || !allowed.contains(CC)) return NumberTextFault::BadCharacter;
        if (NUMFOR == 0 && CC == QLatin1String(",")) return NumberTextFault::CommaInStandardFormat;
        // The first fault from the left wins: in international format "1.5x" reports the period,
        // "x1.5" the bad character.
        if (NUMFOR == 1 && CC == QLatin1String(".")) return NumberTextFault::PeriodInInternationalFormat;
    }
    return NumberTextFault::None;
}

QString NumberFormatMessage(NumberTextFault fault) {
    if (fault == NumberTextFault::CommaInStandardFormat)
        return QStringLiteral("The operating system is currently in standard format. When using standard number "
                              "formats, use periods (not commas) for decimal points.");
    if (fault == NumberTextFault::PeriodInInternationalFormat)
        return QStringLiteral("The operating system is currently in international format. When using international "
                              "number formats, use commas (not periods) for decimal points.");
    // Bad characters have no message here and give an empty string, as does text without a fault.
    return QString();
}

std::optional<Refusal> DroppedValueRefusal(AxisPoint point, float value) {
    if (auto r = RangeRefusal(value)) return r;
    const bool xPoint = point == AxisPoint::Xmin || point == AxisPoint::Xmax;
    if (xPoint && (PS == 3 || PS == 4) && value <= 0)
        return Refuse(0, "The X Values on this Log Scale Must be Greater than 0 ", "Log Scale");
    if (!xPoint && (PS == 2 || PS == 4) && value <= 0)
        return Refuse(0, "The Y Values on this Log Scale Must be Greater than 0 ", "Log Scale");
    // The other end is compared only once both points of the axis have a row above 0; before that
    // its stored value and position mean nothing for this graph.
    if (xPoint && YY0 > 0 && YY1 > 0) {
        // Compares with the opposite end: with XV1 = 5, typing 5 for Xmin is refused, and the
        // point stays where it is.
        if (value == (point == AxisPoint::Xmin ? XV1 : XV0))
            return Refuse(0, "The Highest X and Lowest X Values Cannot be the Same Value... ", "X Value Conflict");
        // Comes after the value test, so a drop with both conflicts is first asked for another
        // value.
        if (XX0 == XX1)
            return TakeBack("The Highest X and Lowest X Positions Cannot be the Same Location... ",
                            "X Position Conflict");
    }
    if (!xPoint && YY2 > 0 && YY3 > 0) {
        if (value == (point == AxisPoint::Ymin ? YV3 : YV2))
            return Refuse(0, "The Highest Y and Lowest Y Values Cannot be the Same Value... ", "Y Value Conflict");
        if (YY2 == YY3)
            return TakeBack("The Highest Y and Lowest Y Positions Cannot be the Same Location... ",
                            "Y Position Conflict");
    }
    return std::nullopt;
}

std::optional<Refusal> TypedValueRefusal(float dumct, float value) {
    if (auto r = RangeRefusal(value)) return r;
    // The point codes 0.5 and 1 belong to the x axis, 2 and 3 to the y axis.
    if (dumct < 2 && (PS == 3 || PS == 4) && !(value > 0))
        return Refuse(0, " The X Values on this Log Scale Must be Greater than 0 ", "Log Scale");
    if (dumct > 1 && (PS == 2 || PS == 4) && !(value > 0))
        return Refuse(0, " The Y Values on this Log Scale Must be Greater than 0 ", "Log Scale");
    // Only the second point of each axis is compared, with the value already held for the first.
    if (dumct == 1 && value == XV0)
        return Refuse(0, " The Highest X and Lowest X Values Cannot be the Same Value... ", "X Value");
    if (dumct == 3 && value == YV2)
        return Refuse(0, " The Highest Y and Lowest Y Values Cannot be the Same Value... ", "Y Value");
    // The position tested is the crosshair's, not a stored Xmax point, so XX0 must already be set.
    if (dumct == 1 && static_cast<double>(XX0) == VX)
        return TakeBack(" The Highest X and Lowest X Positions Cannot be at the Same Location... ", "X Position");
    if (dumct == 3 && static_cast<double>(YY2) == VY)
        return TakeBack(" The Highest Y and Lowest Y Positions Cannot be at the Same Location... ", "Y Position");
    return std::nullopt;
}

std::optional<Refusal> RadiusRefusal(float r) {
    if (auto refusal = RangeRefusal(r)) return refusal;
    if (!(r > 0)) return Refuse(0, " The r Value Must be Greater than 0 ", "r Value");
    return std::nullopt;
}

std::optional<Refusal> ThetaRefusal(float theta) {
    if (auto refusal = RangeRefusal(theta)) return refusal;
    // A full turn is refused because it is the same direction as 0, and the tilt measurement
    // recognises 0, not 360, as lying on the x axis. In radians the limit is the six-decimal
    // number of the message, so typing 6.283185 itself is refused.
    const double t = theta;
    if (t < 0)
        return Refuse(0, "The Theta Value Must be Greater than or Equal to 0 (All Angle Values are Positive)",
                      "Theta Value");
    if (PR == 1 && t >= 360) return Refuse(0, "The Theta Value Must be Less than 360 Degrees", "Theta Value");
    if (PR == 2 && t >= 6.283185)
        return Refuse(0, "The Theta Value Must be Less than 2 pi (6.283185) Radians", "Theta Value");
    return std::nullopt;
}

}  // namespace pq
