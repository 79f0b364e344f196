// SPDX-License-Identifier: GPL-3.0-or-later
// Column problems made from given random values: the addends, the column totals, the carries,
// the final carry and the sum as the messages show it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colsum/column_problem.h"

namespace tutor {
namespace {

ColumnProblem MakeFrom(int digits, int addends, const std::vector<double>& values) {
  RandomService random;
  random.GiveNextValues(values);
  return GenerateColumnProblem(digits, addends, random);
}

TEST(ColumnProblemTest, TwoDigitsWithoutCarries) {
  const ColumnProblem p = MakeFrom(2, 2, {0.45, 0.32});
  EXPECT_EQ(p.Addends[1], 45);
  EXPECT_EQ(p.Addends[2], 32);
  EXPECT_EQ(p.Sum, 77);
  EXPECT_EQ(p.SumText, "77");
  EXPECT_EQ(p.ColumnTotals[2], 7);  // 5 + 2
  EXPECT_EQ(p.ColumnTotals[1], 7);  // 4 + 3
  EXPECT_EQ(p.ColumnTotals[0], 0);
  EXPECT_EQ(p.CarryTexts[0], "0");
  EXPECT_EQ(p.CarryTexts[1], "0");
  EXPECT_EQ(p.CarryTexts[2], "") << "nothing is carried into the ones";
  EXPECT_FALSE(p.HasFinalCarry());
  EXPECT_EQ(p.LeftmostAnswerColumn(), 1);
}

TEST(ColumnProblemTest, TwoDigitsCarryingIntoTensAndTheExtraColumn) {
  const ColumnProblem p = MakeFrom(2, 2, {0.85, 0.47});
  EXPECT_EQ(p.SumText, "132");
  EXPECT_EQ(p.ColumnTotals[2], 12);
  EXPECT_EQ(p.ColumnTotals[1], 13);  // 8 + 4 + the carried 1
  EXPECT_EQ(p.ColumnTotals[0], 1);
  EXPECT_EQ(p.CarryTexts[1], "1");
  EXPECT_EQ(p.CarryTexts[0], "1");
  EXPECT_TRUE(p.HasFinalCarry());
  EXPECT_EQ(p.LeftmostAnswerColumn(), 0) << "the final carry is worked in the extra place";
  EXPECT_EQ(p.AnswerDigit(2), 2);
  EXPECT_EQ(p.AnswerDigit(1), 3);
  EXPECT_EQ(p.AnswerDigit(0), 1);
  EXPECT_EQ(p.AnswerWithComma(), "132");
}

TEST(ColumnProblemTest, ThreeTimesTheLargestFiveDigitNumber) {
  const ColumnProblem p = MakeFrom(5, 3, {0.99999, 0.99999, 0.99999});
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(p.AddendTexts[i], "99999");
  EXPECT_EQ(p.Sum, 299997);
  EXPECT_EQ(p.SumText, "299997");
  const std::vector<int> totals = {2, 29, 29, 29, 29, 27};  // column 0 (final carry) to ones
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(p.ColumnTotals[k], totals[k]) << "column " << k;
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(p.CarryTexts[k], "2") << "carry into column " << k;
  EXPECT_EQ(p.CarryTexts[5], "");
  EXPECT_EQ(p.AnswerWithComma(), "299,997");
}

TEST(ColumnProblemTest, ShortNumbersAreDrawnAgainInOrder) {
  // 0.05 gives 5 and 0.0999 gives 9, neither of two digits; the next values are taken.
  const ColumnProblem p = MakeFrom(2, 3, {0.05, 0.10, 0.0999, 0.99, 0.5});
  EXPECT_EQ(p.Addends[1], 10);
  EXPECT_EQ(p.Addends[2], 99);
  EXPECT_EQ(p.Addends[3], 50);
  EXPECT_EQ(p.Sum, 159);
}

TEST(ColumnProblemTest, GivenValuesScaleInSinglePrecision) {
  // In double precision 0.29 x 100 is just below 29.
  const ColumnProblem p = MakeFrom(2, 2, {0.29, 0.57});
  EXPECT_EQ(p.Addends[1], 29);
  EXPECT_EQ(p.Addends[2], 57);
}

TEST(ColumnProblemTest, DigitsAreReadFromTheLeft) {
  const ColumnProblem p = MakeFrom(4, 2, {0.1234, 0.5678});
  EXPECT_EQ(p.DigitOf(1, 1), 1);
  EXPECT_EQ(p.DigitOf(1, 4), 4);
  EXPECT_EQ(p.DigitOf(2, 2), 6);
  EXPECT_EQ(p.SumText, "6912");
  EXPECT_EQ(p.AnswerWithComma(), "6,912");
  EXPECT_FALSE(p.HasFinalCarry());
}

TEST(ColumnProblemTest, AnswerWithCommaDependsOnlyOnTheSumsLength) {
  struct Case {
    int digits;
    std::vector<double> values;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {2, {0.45, 0.32}, "77"},
      {3, {0.999, 0.999}, "1,998"},  // drawn without a comma, told with one
      {3, {0.1, 0.2}, "300"},
      {5, {0.54321, 0.12345}, "66,666"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeFrom(c.digits, 2, c.values).AnswerWithComma(), c.expected);
  }
}

TEST(ColumnProblemTest, DrawingCommaAndColumnNames) {
  EXPECT_FALSE(DrawsComma(2));
  EXPECT_FALSE(DrawsComma(3));
  EXPECT_TRUE(DrawsComma(4));
  EXPECT_TRUE(DrawsComma(5));
  EXPECT_EQ(CommaColumn(4), 2);
  EXPECT_EQ(CommaColumn(5), 3);
  // The hundreds of four and five digits; not the hundreds of three, nor the extra place.
  EXPECT_TRUE(IsCommaColumn(5, 3));
  EXPECT_TRUE(IsCommaColumn(4, 2));
  EXPECT_FALSE(IsCommaColumn(5, 2));
  EXPECT_FALSE(IsCommaColumn(3, 1));
  EXPECT_FALSE(IsCommaColumn(2, 0));
  EXPECT_EQ(ColumnNameSlot(2, 2), 1);  // ones
  EXPECT_EQ(ColumnNameSlot(2, 0), 3);  // hundreds, the extra place of a two-digit problem
  EXPECT_EQ(ColumnNameSlot(5, 0), 6);  // hundred-thousands
}

}  // namespace
}  // namespace tutor
