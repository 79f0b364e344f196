// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Print jobs laid out as the worksheet programs lay theirs out, for the printout tests and
// benchmarks: an addition worksheet of column problems three to a row in double width, with
// its answer page.
#include <string>
#include <vector>

#include "runtime/printer/printer.h"

namespace tutor::test_support {

struct SumsheetProblems {
  int digitCount;
  int addendCount;
  std::vector<std::vector<int>> problems;  // each problem's addends, top to bottom, then its sum
};

// problemCount problems of addends with exactly digitCount digits, the same on every call.
SumsheetProblems SampleSumsheetProblems(int digitCount, int addendCount, int problemCount);

// The worksheet page, then the answer page, each ended by a form feed and a line end.
PrintJob SumsheetJob(const SumsheetProblems& sheet, const std::string& date);

}  // namespace tutor::test_support
