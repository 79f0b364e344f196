// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facts worksheets: the table of the hundred basic facts, the random order in which they
// stand on the sheets, and the four printed pages. The tables are filled once a run and then
// only read, so every sheet of one run shows the same problems.
#include <array>
#include <string_view>

#include "runtime/printer/printer.h"
#include "runtime/random.h"

namespace tutor {

struct Fact {
  int firstAddend = 0;
  int secondAddend = 0;
  int sum = 0;
};

inline constexpr int kFactCount = 100;
inline constexpr int kAdditionSheetProblems = 72;
inline constexpr int kSubtractionSheetProblems = 81;

class FactWorksheets {
 public:
  // Fills FactTable from the program's table of pairs, computing the sums.
  void BuildFactTable();
  // Draws 81 different facts into ProblemOrder, redrawing any fact already used.
  void BuildProblemOrder(RandomService& random);

  // Each appends the sheet's worksheet page and then its answer page to the job.
  void PrintAdditionFacts(PrintJob& job, std::string_view date) const;
  void PrintSubtractionFacts(PrintJob& job, std::string_view date) const;

  // The single pages, as the two above send them.
  void PrintAdditionWorksheetPage(PrintJob& job, std::string_view date) const;
  void PrintAdditionAnswerPage(PrintJob& job, std::string_view date) const;
  void PrintSubtractionWorksheetPage(PrintJob& job, std::string_view date) const;
  void PrintSubtractionAnswerPage(PrintJob& job, std::string_view date) const;

  // The fact at problem position 1 to 81.
  const Fact& ProblemAt(int position) const { return FactTable[ProblemOrder[position]]; }

  std::array<Fact, kFactCount + 1> FactTable{};                   // entries 1-100; entry 0 all zero
  std::array<bool, kFactCount + 1> FactUsed{};                    // entries 1-100
  std::array<int, kSubtractionSheetProblems + 1> ProblemOrder{};  // positions 1-81
};

}  // namespace tutor
