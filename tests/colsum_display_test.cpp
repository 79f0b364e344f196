// SPDX-License-Identifier: GPL-3.0-or-later
// The column problem on the screen: the pixels where the position is the behaviour (commas,
// rule, typing bar, answer cells, the marked column) and the carry figures' text cells.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/colsum_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::ColsumRig;
using test_support::CountColour;
using test_support::CountInk;
using test_support::CueHeard;
using test_support::Trimmed;

// The comma's ink left of a cell that starts at cellX: the glyph's pixels that the digit put
// after it cannot cover.
std::vector<std::pair<int, int>> CommaInkLeftOfCell(int commaX, int commaY) {
  return {{commaX + 4, commaY + 2}, {commaX + 4, commaY + 3}, {commaX + 3, commaY + 4},
          {commaX + 4, commaY + 4}, {commaX + 2, commaY + 5}, {commaX + 3, commaY + 5}};
}

class ColumnDisplayTest : public ::testing::Test {
 protected:
  const Screen& screen() const { return c.rig.runtime.screen(); }
  ColsumRig c;
};

TEST_F(ColumnDisplayTest, FiveDigitProblemHasACommaInEveryAddendRow) {
  c.StartProblem(1, 5, 3, {0.54321, 0.12345, 0.99999});
  c.lesson.DrawProblem();
  for (int row = 0; row < 3; ++row) {
    for (auto [x, y] : CommaInkLeftOfCell(135, 105 + 15 * row)) {
      EXPECT_EQ(screen().Pixel(x, y), 3) << "addend " << row + 1 << " at " << x << "," << y;
    }
  }
  // The rule from (88,141) to (198,142) and nothing around it.
  EXPECT_EQ(CountColour(screen(), 88, 141, 198, 142, 3), 111 * 2);
  EXPECT_EQ(CountInk(screen(), 80, 143, 210, 145), 0);
  EXPECT_EQ(CountInk(screen(), 199, 141, 210, 142), 0);
  EXPECT_EQ(CountInk(screen(), 80, 141, 87, 142), 0);
  // The plus sign stands left of the last addend, centred on its row.
  EXPECT_EQ(screen().Pixel(95, 132), 3);
  EXPECT_EQ(screen().Pixel(90, 132), 3);
  EXPECT_EQ(screen().Pixel(95, 128), 3);
  // Every digit shows in colour 3.
  EXPECT_EQ(CountColour(screen(), 108, 96, 187, 139, 1), 0);
  EXPECT_EQ(CountColour(screen(), 108, 96, 187, 139, 2), 0);
  EXPECT_GT(CountColour(screen(), 108, 96, 187, 139, 3), 0);
}

TEST_F(ColumnDisplayTest, ThreeDigitProblemHasNoComma) {
  c.StartProblem(1, 3, 2, {0.999, 0.999});
  c.lesson.DrawProblem();
  // Left of the hundreds digits (x 124 on) lies only the plus sign's reach (x 106 to 117).
  EXPECT_EQ(CountInk(screen(), 118, 104, 123, 133), 0);
  c.lesson.DrawAnswerDigit(0, 1);
  c.lesson.DrawAnswerDigit(1, 9);
  EXPECT_EQ(CountInk(screen(), 120, 139, 124, 152), 0) << "no answer comma either";
}

TEST_F(ColumnDisplayTest, AnswerCommaStandsBelowTheAddendCommas) {
  c.StartProblem(1, 5, 3, {0.54321, 0.12345, 0.99999});
  c.lesson.PutAnswerComma();
  for (auto [x, y] : CommaInkLeftOfCell(135, 155)) EXPECT_EQ(screen().Pixel(x, y), 3);
  EXPECT_EQ(CountInk(screen(), 0, 0, 319, 199), 8);
  c.lesson.PutAnswerComma();
  EXPECT_EQ(CountInk(screen(), 0, 0, 319, 199), 0) << "a second put takes it away";
}

// The thousands comma stands free of the digits around it: for every digit on either side, in
// every addend row and the answer row, at least two blank pixels part the comma's ink from any
// digit's, across and diagonally. Only the rule under the last addend, whose place is fixed, may
// come nearer.
struct CommaCase {
  const char* name;
  int digits;
  int addends;
};

void PrintTo(const CommaCase& c, std::ostream* out) { *out << c.name; }

class CommaStandsFree : public ::testing::TestWithParam<CommaCase> {};

// The comma's ink on the screen, put at (x, y); in an addend row the digit put after the comma
// covers the pixels from its cell's left edge on.
std::set<std::pair<int, int>> CommaInk(PixelPoint at, int coveredFromX) {
  const std::vector<std::pair<int, int>> glyph = {{4, 2}, {5, 2}, {4, 3}, {5, 3},
                                                  {3, 4}, {4, 4}, {2, 5}, {3, 5}};
  std::set<std::pair<int, int>> ink;
  for (auto [dx, dy] : glyph) {
    if (at.x + dx < coveredFromX) ink.insert({at.x + dx, at.y + dy});
  }
  return ink;
}

constexpr int kClearance = 2;

void ExpectNothingTouches(const Screen& screen, const std::set<std::pair<int, int>>& comma,
                          const PixelBox& rule, const std::string& where) {
  ASSERT_FALSE(comma.empty());
  for (auto [x, y] : comma) {
    EXPECT_EQ(screen.Pixel(x, y), 3) << where << ": the comma at " << x << "," << y;
    for (int ny = y - kClearance; ny <= y + kClearance; ++ny) {
      for (int nx = x - kClearance; nx <= x + kClearance; ++nx) {
        if (comma.count({nx, ny})) continue;
        if (nx >= rule.x1 && nx <= rule.x2 && ny >= rule.y1 && ny <= rule.y2) continue;
        EXPECT_EQ(screen.Pixel(nx, ny), 0) << where << ": ink at " << nx << "," << ny
                                           << " comes too near the comma at " << x << "," << y;
      }
    }
  }
}

TEST_P(CommaStandsFree, FromEveryDigitBesideIt) {
  const CommaCase& c = GetParam();
  const int scale = c.digits == 4 ? 10000 : 100000;
  const int lead = c.digits == 4 ? 0 : 10000;
  for (int digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE("digit " + std::to_string(digit));
    // Every addend shows the digit in its thousands and hundreds places (a four-digit number
    // cannot start with 0, so it shows 1 there instead).
    const int thousands = (c.digits == 4 && digit == 0) ? 1 : digit;
    const double value = (lead + thousands * 1000 + digit * 100 + 11 + 0.5) / scale;
    ColsumRig rig;
    rig.StartProblem(4, c.digits, c.addends, std::vector<double>(3, value));
    rig.lesson.DrawProblem();
    for (int k = 0; k <= c.digits; ++k) rig.lesson.DrawAnswerDigit(k, digit);
    rig.lesson.PutAnswerComma();

    const ProblemLayout& layout = rig.lesson.Layout;
    const Screen& screen = rig.rig.runtime.screen();
    for (int i = 1; i <= c.addends; ++i) {
      const PixelPoint cell = layout.AddendCell(i, CommaColumn(c.digits));
      ExpectNothingTouches(screen, CommaInk(ProblemLayout::AddendCommaAt(cell), cell.x),
                           layout.Rule(), "addend " + std::to_string(i));
    }
    ExpectNothingTouches(screen, CommaInk(layout.AnswerComma(), 320), layout.Rule(), "answer");
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CommaStandsFree,
                         ::testing::Values(CommaCase{"FourDigitsTwoAddends", 4, 2},
                                           CommaCase{"FourDigitsThreeAddends", 4, 3},
                                           CommaCase{"FiveDigitsTwoAddends", 5, 2},
                                           CommaCase{"FiveDigitsThreeAddends", 5, 3}),
                         test_support::CaseName());

TEST_F(ColumnDisplayTest, AnswerDigitAndTypingBarFillTheAnswerCell) {
  c.StartProblem(3, 2, 2, {0.85, 0.47});
  c.lesson.DrawCursorBar(0);
  EXPECT_EQ(CountColour(screen(), 117, 151, 129, 152, 3), 13 * 2);
  EXPECT_EQ(CountInk(screen(), 0, 0, 319, 199), 26);
  c.lesson.DrawAnswerDigit(0, 1);
  const int insideCell = CountInk(screen(), 117, 139, 127, 152);
  EXPECT_GT(insideCell, 0);
  EXPECT_EQ(CountInk(screen(), 0, 0, 319, 199), insideCell + CountInk(screen(), 128, 151, 129, 152))
      << "the digit stays in its 11 x 14 cell; only the bar's end sticks out";
}

TEST_F(ColumnDisplayTest, MarkingAColumnRecoloursOnlyItsAddendDigits) {
  c.StartProblem(2, 5, 3, {0.54321, 0.12345, 0.99999});
  c.lesson.DrawProblem();
  c.lesson.HighlightColumn(4, 1);  // the tens: cells at x 156 to 166
  for (int row = 0; row < 3; ++row) {
    const int y = 96 + 15 * row;
    EXPECT_GT(CountColour(screen(), 156, y, 166, y + 13, 1), 0) << "row " << row + 1;
    EXPECT_EQ(CountColour(screen(), 156, y, 166, y + 13, 3), 0) << "row " << row + 1;
  }
  EXPECT_EQ(CountColour(screen(), 0, 0, 155, 199, 1), 0);
  EXPECT_EQ(CountColour(screen(), 167, 0, 319, 199, 1), 0);
  c.lesson.HighlightColumn(4, 3);
  EXPECT_EQ(CountColour(screen(), 0, 0, 319, 199, 1), 0);
  c.lesson.HighlightColumn(0, 1);
  EXPECT_EQ(CountColour(screen(), 0, 0, 319, 199, 1), 0) << "column 0 has no addend digits";
}

TEST_F(ColumnDisplayTest, MarkingTheHundredsLeavesTheCommasAlone) {
  c.StartProblem(2, 5, 3, {0.88888, 0.88888, 0.88888});
  c.lesson.DrawProblem();
  c.lesson.HighlightColumn(3, 1);
  for (int row = 0; row < 3; ++row) {
    for (auto [x, y] : CommaInkLeftOfCell(135, 105 + 15 * row)) EXPECT_EQ(screen().Pixel(x, y), 3);
  }
}

TEST_F(ColumnDisplayTest, CarryFiguresStandOnTheRowAboveTheFirstAddend) {
  c.StartProblem(1, 2, 2, {0.85, 0.47});
  c.lesson.PrintCarryDigit(1, "1");
  c.lesson.PrintCarryDigit(0, "1");
  EXPECT_EQ(screen().CellText(13, 18), '1');
  EXPECT_EQ(screen().CellText(13, 16), '1');
  ColsumRig five;
  five.StartProblem(1, 5, 3, {0.99999, 0.99999, 0.99999});
  five.lesson.PrintCarryDigit(4, "2");
  EXPECT_EQ(five.rig.runtime.screen().CellText(12, 21), '2');
}

}  // namespace
}  // namespace tutor
