// SPDX-License-Identifier: GPL-3.0-or-later
// Where a column problem goes on the screen, for the smallest and the largest problem.
#include <gtest/gtest.h>

#include "colsum/column_layout.h"

namespace tutor {
namespace {

// Compares the positions from ComputeProblemLayout with worked numbers. Each test builds one
// layout value and reads its fields and cell functions, with no screen or state shared between
// them. The larger size also covers the commas, the typing bar and the marking corners.
TEST(ProblemLayoutTest, TwoDigitsTwoAddends) {
  const ProblemLayout l = ComputeProblemLayout(2, 2);
  EXPECT_EQ(l.LeftX, 132);
  EXPECT_EQ(l.TopY, 104);
  EXPECT_EQ(l.AnswerY, 134);
  EXPECT_EQ(l.CarryRow, 13);
  EXPECT_EQ(l.AddendCell(1, 2).x, 148);
  EXPECT_EQ(l.AddendCell(2, 1).y, 119);
  EXPECT_EQ(l.PlusSign().x, 112);
  EXPECT_EQ(l.PlusSign().y, 114);
  const PixelBox rule = l.Rule();
  EXPECT_EQ(rule.x1, 112);
  EXPECT_EQ(rule.y1, 134);
  EXPECT_EQ(rule.x2, 168);
  EXPECT_EQ(rule.y2, 135);
  // Answer columns are 16 pixels apart. Column 0 is the extra place for a final carry, so it lies
  // left of LeftX.
  EXPECT_EQ(l.AnswerCell(0).x, 117);
  EXPECT_EQ(l.AnswerCell(1).x, 133);
  EXPECT_EQ(l.AnswerCell(2).x, 149);
  EXPECT_EQ(l.AnswerCell(2).y, 139);
  EXPECT_EQ(l.CarryColumn(0), 16);
  EXPECT_EQ(l.CarryColumn(1), 18);
}

TEST(ProblemLayoutTest, FiveDigitsThreeAddends) {
  const ProblemLayout l = ComputeProblemLayout(5, 3);
  EXPECT_EQ(l.LeftX, 108);
  EXPECT_EQ(l.TopY, 96);
  EXPECT_EQ(l.AnswerY, 141);
  EXPECT_EQ(l.CarryRow, 12);
  // Addend rows are 15 pixels apart: 96 + 2 * 15 = 126, and the rule follows at 96 + 3 * 15 = 141.
  EXPECT_EQ(l.AddendCell(3, 1).y, 126);
  const PixelBox rule = l.Rule();
  EXPECT_EQ(rule.x1, 88);
  EXPECT_EQ(rule.x2, 198);
  EXPECT_EQ(rule.y1, 141);
  EXPECT_EQ(l.AnswerCell(0).x, 93);
  EXPECT_EQ(l.AnswerCell(5).x, 173);
  EXPECT_EQ(l.AnswerCell(5).y, 146);
  for (int i = 1; i <= 3; ++i) {
    const PixelPoint comma = ProblemLayout::AddendCommaAt(l.AddendCell(i, 3));
    EXPECT_EQ(comma.x, 135);
    EXPECT_EQ(comma.y, 105 + 15 * (i - 1));
  }
  EXPECT_EQ(l.AnswerComma().x, 135);
  EXPECT_EQ(l.AnswerComma().y, 155);
  // The bar spans 13 pixels from the cell's left edge and starts 12 rows below its top, 146 + 12 =
  // 158.
  const PixelBox bar = l.CursorBar(5);
  EXPECT_EQ(bar.x1, 173);
  EXPECT_EQ(bar.x2, 185);
  EXPECT_EQ(bar.y1, 158);
  EXPECT_EQ(bar.y2, 159);
  // Marking fills from the point (5,3) of each addend digit cell.
  EXPECT_EQ(l.MarkCorner(2, 3).x + 4, l.AddendCell(2, 3).x + 5);
  EXPECT_EQ(l.MarkCorner(2, 3).y + 3, l.AddendCell(2, 3).y + 3);
}

}  // namespace
}  // namespace tutor
