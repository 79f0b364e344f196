// SPDX-License-Identifier: GPL-3.0-or-later
// The facts worksheets: the fact table, the problem order, and the four pages byte for byte.
#include "factsheet/fact_sheets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/print_text.h"

namespace tutor {
namespace {

using test_support::GoldenPage;
using test_support::PrintedPages;
using test_support::VisiblePrint;

constexpr std::string_view kDate = "01-05-2027";

int EntryOf(int first, int second) { return 10 * first + second + 1; }
// The random value that draws the entry.
double DrawFor(int entry) { return (entry - 0.5) / 100.0; }

// A problem order whose first block holds the cases worth seeing: 0 + 0, a second addend 0,
// the largest sum, sums of 10 and more, and a first addend 0; then a draw of a used fact,
// which is drawn again; then the other facts from the lowest entry up.
std::vector<double> ChosenDraws() {
  const std::vector<std::pair<int, int>> firstBlock = {{0, 0}, {7, 0}, {9, 9}, {5, 5},
                                                       {3, 4}, {0, 6}, {8, 7}, {2, 9}};
  std::vector<double> draws;
  std::set<int> used;
  for (const auto& [first, second] : firstBlock) {
    draws.push_back(DrawFor(EntryOf(first, second)));
    used.insert(EntryOf(first, second));
  }
  draws.push_back(DrawFor(EntryOf(9, 9)));  // used already: drawn again
  for (int entry = 1; used.size() < kSubtractionSheetProblems; ++entry) {
    if (used.insert(entry).second) draws.push_back(DrawFor(entry));
  }
  return draws;
}

FactWorksheets ChosenSheets() {
  RandomService random;
  random.GiveNextValues(ChosenDraws());
  FactWorksheets sheets;
  sheets.BuildFactTable();
  sheets.BuildProblemOrder(random);
  return sheets;
}

TEST(FactTable, HoldsTheHundredFactsWithTheirSums) {
  FactWorksheets sheets;
  sheets.BuildFactTable();
  EXPECT_EQ(sheets.FactTable[0].sum, 0);
  for (int first = 0; first <= 9; ++first) {
    for (int second = 0; second <= 9; ++second) {
      const Fact& fact = sheets.FactTable[EntryOf(first, second)];
      EXPECT_EQ(fact.firstAddend, first);
      EXPECT_EQ(fact.secondAddend, second);
      EXPECT_EQ(fact.sum, first + second);
    }
  }
}

TEST(ProblemOrder, DrawsEightyOneDifferentFactsAndDrawsAgainOnAUsedOne) {
  const FactWorksheets sheets = ChosenSheets();
  EXPECT_EQ(sheets.ProblemOrder[1], EntryOf(0, 0));
  EXPECT_EQ(sheets.ProblemOrder[8], EntryOf(2, 9));
  EXPECT_EQ(sheets.ProblemOrder[9], 2);  // the repeated 9 + 9 was passed over
  std::set<int> entries;
  for (int position = 1; position <= kSubtractionSheetProblems; ++position) {
    entries.insert(sheets.ProblemOrder[position]);
    EXPECT_TRUE(sheets.FactUsed[sheets.ProblemOrder[position]]);
  }
  EXPECT_EQ(entries.size(), 81u);
  EXPECT_EQ(*entries.begin(), 1);
  int flagged = 0;
  for (bool used : sheets.FactUsed) flagged += used;
  EXPECT_EQ(flagged, 81);
}

TEST(ProblemOrder, RandomValuesAtTheEdgesDrawTheFirstAndTheLastFact) {
  RandomService random;
  random.GiveNextValues({0.0, 0.99999});
  FactWorksheets sheets;
  sheets.BuildFactTable();
  sheets.BuildProblemOrder(random);
  EXPECT_EQ(sheets.ProblemOrder[1], 1);
  EXPECT_EQ(sheets.ProblemOrder[2], 100);
}

// The whole job, both pages, compared as text with the golden page file.
TEST(FactPages, AdditionWorksheetAndAnswerPage) {
  PrintJob job;
  ChosenSheets().PrintAdditionFacts(job, kDate);
  EXPECT_EQ(VisiblePrint(job.Bytes()), GoldenPage("addition_facts"));
}

TEST(FactPages, SubtractionWorksheetAndAnswerPage) {
  PrintJob job;
  ChosenSheets().PrintSubtractionFacts(job, kDate);
  EXPECT_EQ(VisiblePrint(job.Bytes()), GoldenPage("subtraction_facts"));
}

struct PrintedFact {
  int top = 0;     // first addend, or the minuend
  int bottom = 0;  // second addend, or the subtrahend
  int answer = 0;
};

int FieldValue(const std::string& line, int column, int width) {
  return std::stoi(line.substr(static_cast<size_t>(column - 1), static_cast<size_t>(width)));
}

// The problems as the pages show them, read from the columns the layout gives each cell.
std::vector<PrintedFact> ReadAdditionSheet(const std::string& bytes) {
  const auto pages = PrintedPages(bytes);
  std::vector<PrintedFact> facts;
  for (int block = 0; block < 9; ++block) {
    const auto& worksheet = pages.at(0);
    const std::string& tops = worksheet.at(static_cast<size_t>(6 + 6 * block));
    const std::string& bottoms = worksheet.at(static_cast<size_t>(7 + 6 * block));
    const std::string& answers = pages.at(1).at(static_cast<size_t>(5 + 2 * block));
    for (int c = 1; c <= 8; ++c) {
      EXPECT_EQ(bottoms[static_cast<size_t>(5 * c - 5)], '+');
      facts.push_back({FieldValue(tops, 5 * c - 3, 1), FieldValue(bottoms, 5 * c - 3, 1),
                       FieldValue(answers, 5 * c + 1, 2)});
    }
  }
  return facts;
}

std::vector<PrintedFact> ReadSubtractionSheet(const std::string& bytes) {
  const auto pages = PrintedPages(bytes);
  std::vector<PrintedFact> facts;
  for (int block = 0; block < 9; ++block) {
    const std::string& tops = pages.at(0).at(static_cast<size_t>(6 + 6 * block));
    const std::string& bottoms = pages.at(0).at(static_cast<size_t>(7 + 6 * block));
    const std::string& answers = pages.at(1).at(static_cast<size_t>(5 + 2 * block));
    for (int c = 1; c <= 9; ++c) {
      EXPECT_EQ(bottoms[static_cast<size_t>(4 * c - 1)], '-');
      facts.push_back({FieldValue(tops, 4 * c, 2), FieldValue(bottoms, 4 * c + 1, 1),
                       FieldValue(answers, 6 * c - 2, 2)});
    }
  }
  return facts;
}

// Whatever the random numbers, the subtraction sheet's first 72 problems are the addition
// sheet's in order, its last nine are further facts, no fact stands twice, and every answer
// is right.
TEST(FactPages, BothSheetsAgreeProblemForProblemWhateverTheDraws) {
  for (double seed : {1.0, 36000.5, 71234.25}) {
    SCOPED_TRACE(seed);
    RandomService random;
    random.Seed(seed);
    FactWorksheets sheets;
    sheets.BuildFactTable();
    sheets.BuildProblemOrder(random);
    PrintJob addition;
    PrintJob subtraction;
    sheets.PrintAdditionFacts(addition, kDate);
    sheets.PrintSubtractionFacts(subtraction, kDate);
    const std::vector<PrintedFact> sums = ReadAdditionSheet(addition.Bytes());
    const std::vector<PrintedFact> differences = ReadSubtractionSheet(subtraction.Bytes());
    ASSERT_EQ(sums.size(), 72u);
    ASSERT_EQ(differences.size(), 81u);
    std::set<std::pair<int, int>> seen;
    for (size_t k = 0; k < differences.size(); ++k) {
      const PrintedFact& d = differences[k];
      EXPECT_EQ(d.answer, d.top - d.bottom) << "problem " << k + 1;
      EXPECT_TRUE(seen.insert({d.answer, d.bottom}).second) << "problem " << k + 1 << " twice";
      if (k < sums.size()) {
        EXPECT_EQ(sums[k].answer, sums[k].top + sums[k].bottom) << "problem " << k + 1;
        EXPECT_EQ(d.top, sums[k].answer) << "problem " << k + 1;
        EXPECT_EQ(d.bottom, sums[k].bottom) << "problem " << k + 1;
      }
    }
  }
}

}  // namespace
}  // namespace tutor
