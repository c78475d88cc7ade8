// Radius and angle of polar data, in degrees and radians, with the stored
// single-precision results the conversion must give.
#include "common/globals.h"
#include "common/globals_main.h"
#include "dataset/polar.h"
#include "support/scripted_services.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

// Checks PolarOf on a table of points, then DPOL1, which does the same conversion between slots of
// the shared THETAT array. PolarOf takes the unit as its third argument; DPOL1 finds it in the
// global PR, reads x and y from slots 9 and 10 and leaves radius and angle in 11 and 12. A
// conversion that fails is reported as a message.
struct PolarCase {
    float x, y;
    float r, degrees, radians;  // radians < 0: not checked
};

TEST(PolarOf, GivesRadiusAndAngleCounterClockwiseFromPlusX) {
    const PolarCase cases[] = {
        {0, 0, 0, 0, 0},
        {-0.0f, -0.0f, 0, 0, 0},
        {0, 1, 1, 90, 1.5707964f},
        {0, -1, 1, 270, 4.712389f},
        {1, 0, 1, 0, 0},
        {-1, 0, 1, 180, 3.1415927f},
        {-1, -0.0f, 1, 180, 3.1415927f},  // negative zero takes the upper half plane
        {1, 1, 1.4142135f, 45, -1},
        {-1, 1, 1.4142135f, 135, -1},
        {-1, -1, 1.4142135f, 225, -1},
        {1, -1, 1.4142135f, 315, 5.497787f},
        {3, 4, 5, 53.1301f, 0.9272952f},
        {-3, 4, 5, 126.8699f, 2.2142975f},
        {-3, -4, 5, 233.1301f, 4.0688877f},
        {3, -4, 5, 306.8699f, 5.3558903f},
        {-5, 0, 5, 180, 3.1415927f},
        {0, 5, 5, 90, 1.5707964f},
        {0, -5, 5, 270, 4.712389f},
        {1, -0.0000001f, 1, 359.99997f, 6.283185f},
        {1, -0.00000001f, 1, 360, 6.2831855f},
    };
    for (const PolarCase& c : cases) {
        const PolarValue deg = PolarOf(c.x, c.y, 1);
        EXPECT_FLOAT_EQ(deg.r, c.r) << c.x << ", " << c.y;
        EXPECT_NEAR(deg.theta, c.degrees, 0.0001f) << c.x << ", " << c.y;
        if (c.radians >= 0) {
            // Radians must match exactly, while the degrees above have a tolerance because the
            // table gives some to four decimals, such as 53.1301 for (3, 4).
            EXPECT_EQ(PolarOf(c.x, c.y, 2).theta, c.radians) << c.x << ", " << c.y;
            EXPECT_EQ(PolarOf(c.x, c.y, 0).theta, c.radians) << "PR 0 is radians too";
        }
    }
    // Exact singles at the edges of the turn.
    EXPECT_EQ(PolarOf(1, -0.0000001f, 1).theta, 359.99997f);
    // For y = -0.0000001 the true angle, about 359.999994, is also nearest to 360, yet the line
    // above wants the next single below. That is what comes out when the angle is first rounded to
    // a single in radians, 6.283185, and then converted.
    EXPECT_EQ(PolarOf(1, -0.00000001f, 1).theta, 360.0f);
    EXPECT_EQ(PolarOf(0, 1, 1).theta, 90.0f);
}

TEST(DPOL1, ConvertsThroughTheCoordinateSlots) {
    test::ScriptedServices s;
    PR = 1;
    THETAT(9) = -3;
    THETAT(10) = 4;
    DPOL1();
    EXPECT_EQ(THETAT(9), -3.0f);
    EXPECT_EQ(THETAT(10), 4.0f);
    EXPECT_EQ(THETAT(11), 5.0f);
    EXPECT_NEAR(THETAT(12), 126.8699f, 0.0001f);
    EXPECT_TRUE(s.messages.isEmpty());
}

TEST(DPOL1, ReportsAFailureWithItsWindowsTag) {
    test::ScriptedServices s;
    THETAT.Redim(10);  // slots 11 and 12 gone
    DPOL1(QStringLiteral("ERROR (FORMCLIP.DPOL1)"));
    // THETAT is shared by all tests, so its size is put back before an ASSERT can leave the test.
    THETAT.Redim(12);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("Polar Conversion Problem...\r\rERROR (FORMCLIP.DPOL1)"));
    EXPECT_EQ(s.messages[0].code, 16);
    EXPECT_EQ(s.messages[0].title, QStringLiteral("ERROR (FORMCLIP.DPOL1)"));
}

}  // namespace
}  // namespace pq
