// The calibration's checks and texts: typed numbers and values, the polar
// extent and value refusals, and the tilt notes.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/calibration_checks.h"
#include "support/program_start_globals.h"

#include <limits>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using TiltNotice = test::ProgramStartTest;
using NumberCharacters = test::ProgramStartTest;
using TypedValues = test::ProgramStartTest;
using PolarSetupChecks = test::ProgramStartTest;
using SetupChecks = test::ProgramStartTest;

// Sets the calibration globals directly, calls one check or text function at a time and compares
// the wording it returns. Most checks return an optional Refusal, empty when the input is
// accepted; these helpers turn that into an empty string, so a table row with "" means accepted.
// The scale PS, the angle unit PR and the number format NUMFOR choose the rules, so they must be
// set before the call. Several tests change the globals step by step, and their later expectations
// depend on the earlier assignments.
QString TitleOf(const std::optional<Refusal>& r) { return r ? r->title : QString(); }
QString TextOf(const std::optional<Refusal>& r) { return r ? r->text : QString(); }

// The text shows the tilt with its sign reversed, while its size picks the advice: 2.5 is
// corrected, 5 up to and including 45 is doubtful for line follow, and 45.01 is a probable error.
// The remark about scanning appears for sample 3 but not for 0 or 2.
TEST_F(TiltNotice, NoteFollowsTheSizeOfTheTilt) {
    NUMFOR = 0;
    struct Case {
        float thetad;
        int32_t sample;
        const char* text;
    };
    const Case cases[] = {
        {-2.5f, 0, "The Graph is Tilted at an Angle of 2.5 Degrees \rPLOTQUARRY Will Correct for Tilted Graphs"},
        {2.5f, 3,
         "The Graph is Tilted at an Angle of -2.5 Degrees \rPLOTQUARRY Will Correct for Tilted Graphs\r(Graphs are "
         "Rarely Scanned Perfectly Straight)"},
        {5, 0, "The Graph is Tilted at an Angle of -5 Degrees \rAngle May be too Large for Line Follow Mode"},
        {-45, 2, "The Graph is Tilted at an Angle of 45 Degrees \rAngle May be too Large for Line Follow Mode"},
        {45.01f, 0, "The Graph is Tilted at an Angle of -45.01 Degrees \rProbable Error!... Angle Extremely Large!"},
    };
    for (const Case& c : cases) EXPECT_EQ(TiltNoticeText(c.thetad, c.sample), QString::fromUtf8(c.text)) << c.thetad;
    // The international format writes the angle with a decimal comma.
    NUMFOR = 1;
    EXPECT_TRUE(TiltNoticeText(-2.5f, 0).startsWith("The Graph is Tilted at an Angle of 2,5 Degrees \r"));
    NUMFOR = 0;
}

// The tilt is passed in radians and in degrees, and the unit argument picks the one shown: 1 gives
// degrees, 2 radians. In the second call -0.1 radians is about -5.73 degrees, which brings the
// milder warning; 57.3 degrees brings the stronger one. An undetermined tilt gives its own text
// without an angle.
TEST_F(TiltNotice, PolarTextsInDegreesRadiansAndUndetermined) {
    EXPECT_EQ(PolarTiltNoticeText(true, 0.0523599f, 3, 1, 0),
              "The Graph is Tilted at an Angle of -3 Degrees \rPLOTQUARRY Will Correct for Tilted Graphs");
    EXPECT_EQ(PolarTiltNoticeText(true, -0.1f, -5.729578f, 2, 0),
              "The Graph is Tilted at an Angle of 0.1 Radians \rPLOTQUARRY Will Correct for Tilted Graphs\rAngle "
              "May be Large for Ideal Results");
    EXPECT_EQ(PolarTiltNoticeText(true, 1, 57.29578f, 1, 0),
              "The Graph is Tilted at an Angle of -57.29578 Degrees \rAngle Extremely Large\rProbable Error During "
              "Setup Process");
    EXPECT_EQ(PolarTiltNoticeText(false, 0, 0, 1, 4),
              QString::fromUtf8("Unable to Determine if Graph is Tilted Based on Icon θ Values\rMake Sure Original "
                                "Graph was Scanned Straight\rTilt Will be Assumed as Zero"));
}

// The scan stops at the first character it cannot accept, so "x,5" reports the x and not the
// comma, and "2.a" reports the period under the international format. It looks at characters only
// and does not parse: a lone minus sign and a trailing space pass.
TEST_F(NumberCharacters, FirstOffendingCharacterDecides) {
    struct Case {
        int32_t numfor;
        const char* text;
        NumberTextFault fault;
    };
    const Case cases[] = {
        {0, "1.5e3", NumberTextFault::None},
        {0, "-", NumberTextFault::None},
        {0, "5 ", NumberTextFault::None},
        {0, "12a", NumberTextFault::BadCharacter},
        {0, "2,5", NumberTextFault::CommaInStandardFormat},
        {0, "x,5", NumberTextFault::BadCharacter},
        {1, "2,5", NumberTextFault::None},
        {1, "2.5", NumberTextFault::PeriodInInternationalFormat},
        {1, "2.a", NumberTextFault::PeriodInInternationalFormat},
    };
    for (const Case& c : cases) {
        NUMFOR = c.numfor;
        EXPECT_EQ(CheckNumberCharacters(QString::fromLatin1(c.text)), c.fault) << c.text;
    }
    NUMFOR = 0;
    CheckNumberCharacters(QStringLiteral("12a"));
    EXPECT_EQ(I, 3);
    EXPECT_EQ(CC, "A");
    EXPECT_EQ(NumberFormatMessage(NumberTextFault::CommaInStandardFormat),
              "The operating system is currently in standard format. When using standard number formats, use "
              "periods (not commas) for decimal points.");
}

TEST_F(TypedValues, AfterAnIconDropInTheirOrder) {
    // All four axis points are placed, with values 1 and 10 on x and 2 and 20 on y. A dropped
    // value is compared with the stored value at the other end of its own axis, so giving Xmin the
    // value 10 conflicts while giving Xmax its own 10 again does not.
    XX0 = 50, YY0 = 300, XX1 = 350, YY1 = 300, XX2 = 50, YY2 = 300, XX3 = 50, YY3 = 20;
    XV0 = 1, XV1 = 10, YV2 = 2, YV3 = 20;
    struct Case {
        int32_t ps;
        AxisPoint point;
        float value;
        const char* title;  // "" accepted
        bool removes;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The log rule applies only to the axis that is logarithmic: PS 2 means y, 3 means x and 4
    // both. With PS 3 a zero is therefore refused for Xmin and accepted for Ymin. Infinity stands
    // for a number beyond the float range.
    const Case cases[] = {
        {1, AxisPoint::Xmin, 0, "", false},
        {3, AxisPoint::Xmin, 0, "Log Scale", false},
        {3, AxisPoint::Ymin, 0, "", false},
        {2, AxisPoint::Ymax, -2, "Log Scale", false},
        {4, AxisPoint::Xmax, 10, "", false},
        {1, AxisPoint::Xmin, 10, "X Value Conflict", false},
        {1, AxisPoint::Xmax, 1, "X Value Conflict", false},
        {1, AxisPoint::Ymax, 2, "Y Value Conflict", false},
        {1, AxisPoint::Ymin, inf, "Number Too Large", false},
        {1, AxisPoint::Xmax, -inf, "Number Too Large", false},
    };
    for (const Case& c : cases) {
        PS = c.ps;
        const std::optional<Refusal> r = DroppedValueRefusal(c.point, c.value);
        EXPECT_EQ(TitleOf(r), QString::fromLatin1(c.title)) << c.ps << " " << int(c.point) << " " << c.value;
    }
    PS = 3;
    EXPECT_EQ(TextOf(DroppedValueRefusal(AxisPoint::Xmax, -1)), "The X Values on this Log Scale Must be Greater than 0 ");
    // The same image x for both x points: the point is taken back; the value
    // conflict comes first.
    PS = 1;
    XX1 = XX0;
    // The value 5 differs from the stored Xmin value 1, so the shared image column is the only
    // conflict left.
    std::optional<Refusal> r = DroppedValueRefusal(AxisPoint::Xmax, 5);
    EXPECT_EQ(TextOf(r), "The Highest X and Lowest X Positions Cannot be the Same Location... ");
    EXPECT_EQ(TitleOf(r), "X Position Conflict");
    EXPECT_TRUE(r->removesPoint);
    EXPECT_EQ(TitleOf(DroppedValueRefusal(AxisPoint::Xmax, 1)), "X Value Conflict");
    // With an x point on image row 0 the x conflicts are not checked.
    YY1 = 0;
    EXPECT_FALSE(DroppedValueRefusal(AxisPoint::Xmax, 1));
    // Both y points now lie on row 300. The value 7 differs from the Ymax value 20, so the
    // position is what gets refused; the row 0 of the x point does not switch off the y checks.
    YY3 = YY2;
    r = DroppedValueRefusal(AxisPoint::Ymin, 7);
    EXPECT_EQ(TitleOf(r), "Y Position Conflict");
    EXPECT_TRUE(r->removesPoint);
}

// Here the points are entered one after another, and the first argument tells which one is due:
// 0.5 for Xmin, 1 for Xmax, 2 for Ymin and 3 for Ymax. Only the two minimum points are stored
// beforehand, because conflicts are looked for when a maximum is entered. VX and VY hold the place
// of the point being entered.
TEST_F(TypedValues, StepWiseEntryInTheirOrder) {
    XX0 = 50, YY2 = 300;
    XV0 = 1, YV2 = 2;
    VX = 200, VY = 30;
    struct Case {
        int32_t ps;
        float dumct, value;
        const char* text;  // "" accepted
        bool removes;
    };
    // With PS 2 an x value of 0 passes and a y value of -1 does not; PS 3 is the reverse, so Ymax
    // may be 0. The values 1 and 2 conflict because they repeat the stored Xmin and Ymin values.
    const Case cases[] = {
        {4, 0.5f, 0, " The X Values on this Log Scale Must be Greater than 0 ", false},
        {2, 0.5f, 0, "", false},
        {2, 2, -1, " The Y Values on this Log Scale Must be Greater than 0 ", false},
        {3, 3, 0, "", false},
        {1, 1, 1, " The Highest X and Lowest X Values Cannot be the Same Value... ", false},
        {1, 3, 2, " The Highest Y and Lowest Y Values Cannot be the Same Value... ", false},
        {1, 2, 2, "", false},  // Ymin meets only the log rule
        {1, 1, std::numeric_limits<float>::infinity(), "Values Must Lie Between -3.4E+38 and 3.4E+38...", false},
    };
    for (const Case& c : cases) {
        PS = c.ps;
        EXPECT_EQ(TextOf(TypedValueRefusal(c.dumct, c.value)), QString::fromLatin1(c.text)) << c.dumct << " " << c.value;
    }
    PS = 1;
    // Puts the point being entered in the same image column as Xmin.
    VX = 50;
    std::optional<Refusal> r = TypedValueRefusal(1, 1);
    EXPECT_EQ(TitleOf(r), "X Value");  // the value message first
    r = TypedValueRefusal(1, 5);
    EXPECT_EQ(TextOf(r), " The Highest X and Lowest X Positions Cannot be at the Same Location... ");
    EXPECT_EQ(TitleOf(r), "X Position");
    EXPECT_TRUE(r->removesPoint);
    // Row 300 is that of Ymin. VX still equals the Xmin column, but for Ymax only the row is
    // compared.
    VY = 300;
    EXPECT_EQ(TitleOf(TypedValueRefusal(3, 5)), "Y Position");
}

TEST_F(TypedValues, PolarRadiusAndTheta) {
    // A radius must be above zero, so 0 itself is refused, and an infinite one is reported as too
    // large rather than accepted as positive.
    EXPECT_EQ(TextOf(RadiusRefusal(0)), " The r Value Must be Greater than 0 ");
    EXPECT_EQ(TitleOf(RadiusRefusal(-2)), "r Value");
    EXPECT_FALSE(RadiusRefusal(0.5f));
    EXPECT_EQ(TitleOf(RadiusRefusal(std::numeric_limits<float>::infinity())), "Number Too Large");
    struct Case {
        int32_t pr;
        float theta;
        const char* text;
    };
    // Theta runs from 0 up to but not including a full turn, in the unit PR selects: 1 for
    // degrees, 2 for radians. In radians 6.28318 still passes and 6.283185 does not. The 359 that
    // would be fine in degrees is refused in radians.
    const Case cases[] = {
        {1, 0, ""},
        {1, 359.9f, ""},
        {1, 360, "The Theta Value Must be Less than 360 Degrees"},
        {1, -0.1f, "The Theta Value Must be Greater than or Equal to 0 (All Angle Values are Positive)"},
        {2, 0, ""},
        {2, 6.28318f, ""},
        {2, 6.283185f, "The Theta Value Must be Less than 2 pi (6.283185) Radians"},
        {2, 359, "The Theta Value Must be Less than 2 pi (6.283185) Radians"},
    };
    for (const Case& c : cases) {
        PR = c.pr;
        const std::optional<Refusal> r = ThetaRefusal(c.theta);
        EXPECT_EQ(TextOf(r), QString::fromLatin1(c.text)) << c.pr << " " << c.theta;
        if (r) {
            EXPECT_EQ(r->title, "Theta Value");
        }
    }
}

// Each point's horizontal and vertical distances from the origin are compared after adding 1 to
// both, which keeps the ratio defined when one of them is 0. The set-up is refused when both
// points lean the same way by more than 5 to 1, since the other axis would then have too little
// extent to set its scale.
TEST_F(PolarSetupChecks, PointsMustSpanBothDirectionsAndGiveBothComponents) {
    PXX0 = 200, PYY0 = 300;
    struct Case {
        float x1, y1, x2, y2;
        int check;  // 0 passes, 1 vertical, 2 horizontal
    };
    // A point exactly on the origin's row or column counts as level or upright however near it is:
    // (203, 300) has a ratio of only 4 / 1, yet the second row is refused. The last row passes
    // because its two points lean in different directions.
    const Case cases[] = {
        {400, 280, 0, 320, 1},   // both nearly level: 201/21 > 5
        {400, 300, 203, 300, 1}, // both exactly level, one close to the origin
        {220, 100, 180, 500, 2}, // both nearly upright
        {200, 297, 200, 302, 2}, // both exactly in the origin's column, close by
        {300, 280, 200, 200, 0}, // one level, one upright
        {250, 290, 210, 240, 0}, // ratio exactly 5 passes: 51/11, 61/11
        {224, 300, 200, 276, 0}, // 25/1 and 25/1: one each way
    };
    for (const Case& c : cases) {
        PXX1 = c.x1, PYY1 = c.y1, PXX2 = c.x2, PYY2 = c.y2;
        const std::optional<Refusal> r = PolarExtentRefusal();
        EXPECT_EQ(r ? r->check : 0, c.check) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    PXX1 = 400, PYY1 = 300, PXX2 = 203, PYY2 = 300;
    EXPECT_EQ(TextOf(PolarExtentRefusal()),
              QString::fromUtf8("At Least One of the (r, θ) Icons Must Have a Vertical Component to Properly Set the Scale"));
    EXPECT_EQ(TitleOf(PolarExtentRefusal()), "Polar Scale");

    PolarAxes axes;
    // Both components are finite and not zero, which is what a usable pair of axes needs.
    axes.XV1 = 10, axes.YV3 = 5;
    EXPECT_FALSE(PolarValueRefusal(axes));
    // A Ymax value of 0 would equal the Ymin value of a converted polar set-up, leaving an axis
    // without range; an infinite one gives no scale either.
    for (float bad : {0.0f, std::numeric_limits<float>::infinity()}) {
        axes.YV3 = bad;
        EXPECT_EQ(TextOf(PolarValueRefusal(axes)),
                  QString::fromUtf8("The (r, θ) Icon Values Must Give Both an X and a Y Component to Properly Set the Scale"));
    }
}

TEST_F(SetupChecks, ContourPlotHasNoBeginEndOrderAndLogXAllowsAnyY) {
    SM = 2, SM2 = 6, LD = 1, PS = 1;
    // The begin and end of the line follow share column 300, which breaks the order between them
    // wherever that order is checked.
    XAB = XXAMAX = 300;
    XX0 = 50, XX1 = 350, YY2 = 300, YY3 = 50;
    XV0 = 1, XV1 = 10, YV2 = -5, YV3 = 10;
    // Has to run after XXAMAX is set, because it derives the follow limits from it.
    SetLineFollowRange();
    EXPECT_FALSE(CartesianSetupRefusal());
    // Changing SM2 from 6 to 5 alone brings the refusal back, so it is the contour plot that was
    // exempt.
    SM2 = 5;
    EXPECT_EQ(CartesianSetupRefusal()->check, 2);
    // With SM at 4 the shared begin and end column no longer matters, and a logarithmic x axis
    // accepts the Ymin value of -5.
    SM = 4, PS = 3;
    EXPECT_FALSE(CartesianSetupRefusal());
    // Now y is the logarithmic axis, and the same -5 is refused.
    PS = 2;
    EXPECT_EQ(CartesianSetupRefusal()->check, 4);
}

TEST_F(SetupChecks, LineFollowRangeAndPauseBars) {
    iWidth = 640;
    XXAMAX = 500;
    // The value -1 marks both limits as untouched, so the SM 3 call can be seen to leave them
    // alone.
    XXAMAX1 = XXAMAX2 = -1;
    SM = 3;
    SetLineFollowRange();
    EXPECT_EQ(XXAMAX1, -1.0f);
    // LD 1 gives the range from the left edge to XXAMAX, 0 to 500. LD 2 gives the range from
    // XXAMAX to the image width, 500 to 640.
    SM = 2, LD = 1;
    SetLineFollowRange();
    EXPECT_EQ(XXAMAX1, 0.0f);
    EXPECT_EQ(XXAMAX2, 500.0f);
    LD = 2;
    SetLineFollowRange();
    EXPECT_EQ(XXAMAX1, 500.0f);
    EXPECT_EQ(XXAMAX2, 640.0f);
    // A pause bar counts only when both its x and its y are set, so bars 0 and 9 make 2. Gaps
    // between used slots do not end the count, and slot 0 is included.
    PBX(9) = 10, PBY(9) = 20, PBX(0) = 5, PBY(0) = 6, PBX(4) = 7;  // bar 4 has no y
    EXPECT_EQ(CountPauseBars(), 2);
}

}  // namespace
}  // namespace pq
