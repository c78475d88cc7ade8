#include "common/checked_array.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(Array, UpperBoundIsInclusiveAndBadIndicesThrow) {
    Array<float> a(80);
    EXPECT_EQ(a.Ubound(), 80);
    a(80) = 2.5f;
    EXPECT_EQ(a[80], 2.5f);
    EXPECT_THROW(a(81), OutOfBoundsError);
    EXPECT_THROW(a(-1), OutOfBoundsError);
    EXPECT_THROW(Array<int>()(0), OutOfBoundsError);
}

TEST(Array, RedimKeepsWhatStillFits) {
    Array<bool> flags(3, false);
    flags(2) = true;
    bool& ref = flags(1);  // booleans are real, addressable entries
    ref = true;
    flags.Redim(5, false);
    EXPECT_TRUE(flags(1));
    EXPECT_TRUE(flags(2));
    EXPECT_FALSE(flags(5));
    flags.Redim(1);
    EXPECT_EQ(flags.Ubound(), 1);
    EXPECT_THROW(flags(2), OutOfBoundsError);
    Array<bool> copy = flags;
    copy(1) = false;
    EXPECT_TRUE(flags(1));
}

}  // namespace
}  // namespace pq
