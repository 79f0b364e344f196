// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tutor {
namespace {

// Checks RandomService by seeding it, queuing given values and comparing what Next returns. Draws
// stay from 0 up to but not including 1, a seed fixes the sequence, and given values come out
// before seeded ones.
TEST(RandomTest, NeverOneEvenAsSinglePrecision) {
  RandomService random;
  random.Seed(36000.25);
  double sum = 0;
  constexpr int kDraws = 200000;
  for (int i = 0; i < kDraws; ++i) {
    const double value = random.Next();
    ASSERT_GE(value, 0.0);
    // A double such as 0.99999999 is below 1 but becomes 1.0f as a float, so the bound is checked
    // after the cast.
    ASSERT_LT(static_cast<float>(value), 1.0f);
    sum += value;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(RandomTest, SameSeedSameNumbersOtherSeedOthers) {
  RandomService a, b, c;
  a.Seed(41234.5);
  b.Seed(41234.5);
  c.Seed(41234.51);
  int differ = 0;
  for (int i = 0; i < 20; ++i) {
    const double x = a.Next();
    EXPECT_EQ(x, b.Next());
    if (x != c.Next()) ++differ;
  }
  EXPECT_GT(differ, 15);
}

TEST(RandomTest, GivenValuesComeFirstWhateverSeeding) {
  RandomService random;
  random.GiveNextValues({0.25, 0.5});
  random.Seed(123);
  random.GiveNextValues({0.75});
  EXPECT_EQ(random.Next(), 0.25);
  random.Seed(456);
  EXPECT_EQ(random.Next(), 0.5);
  EXPECT_EQ(random.Next(), 0.75);

  // Given values use up no seeded draws: after 0.5 and 0.75, the next number is still the first
  // one of seed 456.
  RandomService seededAlike;
  seededAlike.Seed(456);
  EXPECT_EQ(random.Next(), seededAlike.Next());  // then it goes on from its seed
}

TEST(RandomTest, GivenValuesOutsideTheRangeAreClamped) {
  RandomService random;
  random.GiveNextValues({1.0, 0.99999999, 7.0, -0.5, std::nan("")});
  for (int i = 0; i < 3; ++i) {
    const double value = random.Next();
    EXPECT_LT(static_cast<float>(value), 1.0f);
    EXPECT_GT(value, 0.9999);
  }
  EXPECT_EQ(random.Next(), 0.0);
  EXPECT_EQ(random.Next(), 0.0);
}

}  // namespace
}  // namespace tutor
