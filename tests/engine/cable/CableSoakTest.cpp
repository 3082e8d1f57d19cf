#include <gtest/gtest.h>

#include "support/CableSoak.h"

namespace hh {
namespace {

// Ten simulated minutes: about ten seconds of this machine.
TEST(CableSoak, SixtyCablesDraggedInCirclesStayFiniteOnTheMapAndExact) {
    const test::CableSoakResult result = test::SoakCables(60, 600.0f);
    EXPECT_EQ(result.steps, 30000);
    EXPECT_EQ(result.nonFinite, 0) << result.firstFault;
    EXPECT_EQ(result.escaped, 0) << result.firstFault;
    EXPECT_EQ(result.arrayFaults, 0) << result.firstFault;
}

} // namespace
} // namespace hh
