// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One column-addition problem: the addends, their sum, and what the lessons need to explain the
// sum column by column. Columns count from the left: 1 is the leftmost addend digit, DigitCount
// the ones, and 0 the extra place on the left of the answer for the final carry.
#include <array>
#include <string>

#include "runtime/random.h"

namespace tutor {

constexpr int kMaxAddends = 3;
constexpr int kMaxDigits = 5;
// Carries are kept for columns 0 to 7, more than any problem uses.
constexpr int kCarrySlots = 8;

struct ColumnProblem {
  int DigitCount = 0;
  int AddendCount = 0;
  std::array<int, kMaxAddends + 1> Addends{};  // slots 1 to AddendCount, top to bottom
  int Sum = 0;
  std::array<std::string, kMaxAddends + 1> AddendTexts;  // exactly DigitCount digits each
  std::string SumText;                                   // DigitCount or DigitCount + 1 digits
  // Slot k (1 to DigitCount): the carry into column k plus its addend digits; slot 0: the
  // final carry.
  std::array<int, kMaxDigits + 1> ColumnTotals{};
  // Slot k: the carry from column k + 1 into column k as one digit; empty for the ones column.
  std::array<std::string, kCarrySlots> CarryTexts;

  // The digit of addend i in column k (k from 1).
  int DigitOf(int addend, int column) const;
  // The digit the answer shows in column k (column 0: the final carry).
  int AnswerDigit(int column) const;
  bool HasFinalCarry() const;
  // The leftmost column the answer is worked in, from the ones leftwards: the extra place 0
  // only when the sum has a final carry, otherwise column 1.
  int LeftmostAnswerColumn() const;
  // The sum as the messages give it: a comma before the last three digits once it has four.
  std::string AnswerWithComma() const;
};

// Slot of ColumnNames (1 = "ones") that names column k of a problem of digitCount digits.
int ColumnNameSlot(int digitCount, int column);

// The addend and answer rows carry a comma left of the hundreds digit only for four and five
// digits; the answer's extra column never has one.
bool DrawsComma(int digitCount);
int CommaColumn(int digitCount);  // the hundreds column, digitCount - 2
// True for the column whose digits have the comma on their left in a problem of digitCount
// digits.
bool IsCommaColumn(int digitCount, int column);

// A new problem of addendCount addends of exactly digitCount digits each, drawn from random in
// the lessons' order: one draw per addend, repeated while the number is too short.
ColumnProblem GenerateColumnProblem(int digitCount, int addendCount, RandomService& random);

}  // namespace tutor
