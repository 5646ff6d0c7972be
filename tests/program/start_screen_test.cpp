#include <gtest/gtest.h>

#include "core/program.h"
#include "support/fake_platform.h"

namespace placings {
namespace {

TEST(Program, EndsInOrderWhenInputEnds) {
  testing::FakePlatform fake;
  EXPECT_EQ(runProgram(fake.platform()), 0);
  // With no keys the input ends at the first prompt; the credits stay.
  EXPECT_TRUE(fake.display.closed());
}

}  // namespace
}  // namespace placings
