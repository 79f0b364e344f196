// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One addition worksheet: its three counts, the formats made from the digit count, the table
// of problems and the two printed pages.
#include <array>
#include <string>
#include <string_view>

#include "runtime/printer/printer.h"
#include "runtime/random.h"

namespace tutor {

inline constexpr int kMostAddends = 4;
inline constexpr int kMostProblems = 18;
// Room for four addends and the sum in rows 1-5 (row 6 spare) and 20 problems; row 0 and
// column 0 are never used.
inline constexpr int kProblemTableRows = 6;
inline constexpr int kProblemTableColumns = 20;

// The numeric format of the addends and sums: "#,#" and DigitCount - 1 further "#", so
// DigitCount + 2 columns with the thousands comma.
std::string MakeAddendFormat(int digitCount);
// The last addend's format: "+#" before the addend format, DigitCount + 4 columns.
std::string MakeLastAddendFormat(std::string_view addendFormat);
// The rule under a problem: as many "-" as the last addend's format has characters.
std::string MakeRuleText(std::string_view lastAddendFormat);

class AdditionSheet {
 public:
  // Sets DigitCount and makes the three formats from it.
  void SetDigitCount(int digitCount);

  // A random number of exactly DigitCount digits, every one equally likely.
  int MakeAddend(RandomService& random) const;
  // New addends and sums for problems 1 to ProblemCount, drawn problem by problem from the top
  // addend down.
  void MakeProblems(RandomService& random);

  // The worksheet page: headings, the problems three to a row in column form, FF.
  void PrintAdditionWorksheet(PrintJob& job, std::string_view date) const;
  // The answer page: headings, the sums two to a line, FF.
  void PrintSumAnswers(PrintJob& job, std::string_view date) const;

  // Row 1 to AddendCount: the addends from the top; row AddendCount + 1: the sum.
  int At(int row, int problem) const { return ProblemTable[row][problem]; }
  int SumOf(int problem) const { return ProblemTable[AddendCount + 1][problem]; }

  int DigitCount = 0;
  int AddendCount = 0;
  int ProblemCount = 0;
  std::string AddendFormat;
  std::string LastAddendFormat;
  std::string RuleText;
  std::array<std::array<int, kProblemTableColumns + 1>, kProblemTableRows + 1> ProblemTable{};

 private:
  void PrintBlock(PrintJob& job, int first) const;
};

}  // namespace tutor
