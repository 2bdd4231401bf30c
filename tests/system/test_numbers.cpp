#include "vcl/system.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(Real, HoldsQuotientWithFortyBitSignificand) {
    const Real scale = Extended(160) / Extended(15);
    EXPECT_EQ(static_cast<double>(scale), 10.666666666671517);
}
