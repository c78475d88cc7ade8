// The shell's shared state: array bounds, types and starting values.
// Both global headers are included so that a name declared twice fails here.
#include "common/globals.h"
#include "common/globals_main.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace {

// Fields the settings file holds as singles and texts, and the switch that is a boolean.
static_assert(std::is_same_v<decltype(pq::DUMCOL1), float>);
static_assert(std::is_same_v<decltype(pq::DUMCOL2), float>);
static_assert(std::is_same_v<decltype(pq::XV0), float>);
static_assert(std::is_same_v<decltype(pq::YV3), float>);
static_assert(std::is_same_v<decltype(pq::TV1), float>);
static_assert(std::is_same_v<decltype(pq::ZAVKEY), QString>);
static_assert(std::is_same_v<decltype(pq::DEMOLOOP), bool>);
static_assert(std::is_same_v<decltype(pq::DHEIGHT3), int32_t>);

// Pairs a name for the failure trace with the highest valid index and a lambda that reads one
// element, so that arrays of different element types can go through one loop.
struct BoundCase {
    const char* name;
    int32_t ubound;
    std::function<void(int32_t)> read;
};

TEST(GlobalsMain, ArraysHoldInclusiveBoundsAndRefuseOthers) {
    const BoundCase cases[] = {
        {"XTT", 30000, [](int32_t i) { (void)pq::XTT(i); }},
        {"YTT", 30000, [](int32_t i) { (void)pq::YTT(i); }},
        {"THETAT", 12, [](int32_t i) { (void)pq::THETAT(i); }},
        {"QBColor", 25, [](int32_t i) { (void)pq::QBColor(i); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.read(0));
        EXPECT_NO_THROW(c.read(c.ubound));
        // The nearest bad index on each side is tried: THETAT, with bound 12, must answer for 0
        // and 12 and throw for 13 and -1.
        EXPECT_THROW(c.read(c.ubound + 1), pq::OutOfBoundsError);
        EXPECT_THROW(c.read(-1), pq::OutOfBoundsError);
    }
    EXPECT_EQ(pq::XTT.Ubound(), 30000);
    EXPECT_EQ(pq::YTT.Ubound(), 30000);
    EXPECT_EQ(pq::THETAT.Ubound(), 12);
    EXPECT_EQ(pq::QBColor.Ubound(), 25);
}

// Reads the globals without resetting them first, so it holds only while no earlier test in the
// same process has changed them.
TEST(GlobalsMain, StartingValues) {
    EXPECT_EQ(pq::MNUM, 30000);
    // MNUM is stored apart from the array, so raising one without the other fails here.
    EXPECT_EQ(pq::MNUM, pq::XTT.Ubound());
    EXPECT_TRUE(pq::DEMOLOOP);
    EXPECT_EQ(pq::PEXIT, QStringLiteral("N"));
    EXPECT_EQ(pq::DREFCOL, 0xFEFDFC);
    EXPECT_FLOAT_EQ(pq::ASV, 0.65f);
    EXPECT_EQ(pq::UNSTART, 0);
    EXPECT_TRUE(pq::TESTD2.isEmpty());
    EXPECT_TRUE(pq::ZAVKEY.isEmpty());
    EXPECT_EQ(pq::NUM, 0);
    EXPECT_EQ(pq::THETAT(7), 0.0f);
    // Bounds are inclusive, hence <=: with bound 25 the loop checks 26 entries.
    for (int32_t i = 0; i <= pq::QBColor.Ubound(); ++i) EXPECT_EQ(pq::QBColor(i), 0) << i;
}

}  // namespace
