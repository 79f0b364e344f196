// SPDX-License-Identifier: GPL-3.0-or-later
#include "colsum/column_problem.h"

#include <cmath>

namespace tutor {

namespace {

// Makes a random column-addition problem and works out its sum, column totals and carries in
// advance. GenerateColumnProblem draws the addends, keeps them as numbers and text, then reads the
// digits back through DigitOf from the ones leftwards. The remaining functions look up these
// results or turn a digit count into name and comma positions.
int PowerOfTen(int exponent) {
  int value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

// The lessons compute in single precision, so a given value such as 0.29 gives 29, not 28.
int WholePartOfScaled(double random, int scale) {
  const float scaled = static_cast<float>(random) * static_cast<float>(scale);
  return static_cast<int>(std::floor(scaled));
}

// Redraws numbers that are too short instead of padding them, so the count of draws varies. For 2
// digits, 0.07 gives 7 and is drawn again, while 0.29 gives 29 and is kept.
int DrawAddend(int digitCount, RandomService& random) {
  const int smallest = PowerOfTen(digitCount - 1);
  const int scale = PowerOfTen(digitCount);
  int addend = 0;
  do {
    addend = WholePartOfScaled(random.Next(), scale);
  } while (addend < smallest);
  return addend;
}

}  // namespace

int ColumnProblem::DigitOf(int addend, int column) const {
  return AddendTexts[addend][column - 1] - '0';
}

int ColumnProblem::AnswerDigit(int column) const { return ColumnTotals[column] % 10; }

bool ColumnProblem::HasFinalCarry() const {
  // Three addends sum to less than 3 times the next power of ten, so the sum gains at most one
  // digit.
  return static_cast<int>(SumText.size()) == DigitCount + 1;
}

int ColumnProblem::LeftmostAnswerColumn() const { return HasFinalCarry() ? 0 : 1; }

std::string ColumnProblem::AnswerWithComma() const {
  if (SumText.size() < 4) return SumText;
  const size_t split = SumText.size() - 3;
  return SumText.substr(0, split) + "," + SumText.substr(split);
}

int ColumnNameSlot(int digitCount, int column) { return digitCount - column + 1; }

bool DrawsComma(int digitCount) { return digitCount == 4 || digitCount == 5; }

int CommaColumn(int digitCount) { return digitCount - 2; }

bool IsCommaColumn(int digitCount, int column) {
  return DrawsComma(digitCount) && column == CommaColumn(digitCount);
}

ColumnProblem GenerateColumnProblem(int digitCount, int addendCount, RandomService& random) {
  ColumnProblem problem;
  problem.DigitCount = digitCount;
  problem.AddendCount = addendCount;
  std::array<int, kCarrySlots> carryInto{};
  for (int i = 1; i <= addendCount; ++i) {
    const int addend = DrawAddend(digitCount, random);
    problem.Addends[i] = addend;
    problem.Sum += addend;
    problem.AddendTexts[i] = std::to_string(addend);
  }
  problem.SumText = std::to_string(problem.Sum);
  // Runs right to left because each total needs the carry from its right. For 58 + 67, column 2
  // totals 15 and carries 1; column 1 totals 1 + 5 + 6 = 12 and carries 1 into slot 0, giving 125.
  for (int k = digitCount; k >= 1; --k) {
    int total = carryInto[k];
    for (int i = 1; i <= addendCount; ++i) total += problem.DigitOf(i, k);
    problem.ColumnTotals[k] = total;
    carryInto[k - 1] = total / 10;
    problem.CarryTexts[k - 1] = std::to_string(total / 10);
  }
  // Lets AnswerDigit(0) return the final carry like any other column's digit.
  problem.ColumnTotals[0] = carryInto[0];
  return problem;
}

}  // namespace tutor
