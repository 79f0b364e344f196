// SPDX-License-Identifier: GPL-3.0-or-later
// The addition worksheet: the formats made from the digit count, the random addends and
// problems, and the two pages byte for byte.
#include "sumsheet/addition_sheet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/print_text.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::GoldenPage;
using test_support::PrintedPages;
using test_support::VisiblePrint;

constexpr std::string_view kDate = "01-05-2027";

int PowerOfTen(int exponent) { return exponent == 0 ? 1 : 10 * PowerOfTen(exponent - 1); }

// The random value from which MakeAddend makes the number.
double DrawFor(int number, int digits) { return (number + 0.5) / PowerOfTen(digits); }

struct FormatCase {
  const char* name;
  int digits;
  const char* addendFormat;
  const char* lastAddendFormat;
  const char* rule;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, AreMadeFromTheDigitCount) {
  const FormatCase& c = GetParam();
  AdditionSheet sheet;
  sheet.SetDigitCount(c.digits);
  EXPECT_EQ(sheet.AddendFormat, c.addendFormat);
  EXPECT_EQ(sheet.LastAddendFormat, c.lastAddendFormat);
  EXPECT_EQ(sheet.RuleText, c.rule);
}

INSTANTIATE_TEST_SUITE_P(
    DigitCounts, Formats,
    ::testing::Values(FormatCase{"TwoDigits", 2, "#,##", "+##,##", "------"},
                      FormatCase{"ThreeDigits", 3, "#,###", "+##,###", "-------"},
                      FormatCase{"FourDigits", 4, "#,####", "+##,####", "--------"},
                      FormatCase{"FiveDigits", 5, "#,#####", "+##,#####", "---------"}),
    test_support::CaseName());

TEST(MakeAddend, DrawsAgainBelowTheSmallestNumberOfItsDigits) {
  RandomService random;
  // 99 has too few digits for three: drawn again. Then the smallest and the largest.
  random.GiveNextValues({0.0995, 0.1, 0.99999, 0.0});
  AdditionSheet sheet;
  sheet.SetDigitCount(3);
  EXPECT_EQ(sheet.MakeAddend(random), 100);
  EXPECT_EQ(sheet.MakeAddend(random), 999);
  sheet.SetDigitCount(2);
  random.GiveNextValues({0.05, 0.1});
  EXPECT_EQ(sheet.MakeAddend(random), 10);  // 0.0 and 0.05 were drawn again
}

TEST(MakeProblems, DrawsProblemByProblemFromTheTopAddendDownAndSums) {
  RandomService random;
  random.GiveNextValues({DrawFor(11, 2), DrawFor(22, 2), DrawFor(99, 2), DrawFor(98, 2),
                         DrawFor(10, 2), DrawFor(10, 2)});
  AdditionSheet sheet;
  sheet.SetDigitCount(2);
  sheet.AddendCount = 2;
  sheet.ProblemCount = 3;
  sheet.MakeProblems(random);
  const std::vector<std::vector<int>> table = {
      {sheet.At(1, 1), sheet.At(2, 1), sheet.At(3, 1)},
      {sheet.At(1, 2), sheet.At(2, 2), sheet.At(3, 2)},
      {sheet.At(1, 3), sheet.At(2, 3), sheet.At(3, 3)},
  };
  EXPECT_EQ(table, (std::vector<std::vector<int>>{{11, 22, 33}, {99, 98, 197}, {10, 10, 20}}));
  EXPECT_EQ(sheet.SumOf(2), 197);
}

TEST(MakeProblems, ACountOfNoProblemsDrawsNothing) {
  RandomService random;
  random.GiveNextValues({0.25});
  AdditionSheet sheet;
  sheet.SetDigitCount(4);
  sheet.AddendCount = 3;
  sheet.ProblemCount = 0;
  sheet.MakeProblems(random);
  EXPECT_EQ(random.Next(), 0.25);
}

TEST(MakeProblems, EveryAddendHasItsDigitsAndTheLargestSumsFit) {
  RandomService random;
  random.Seed(4242);
  for (int digits = 2; digits <= 5; ++digits) {
    AdditionSheet sheet;
    sheet.SetDigitCount(digits);
    sheet.AddendCount = 4;
    sheet.ProblemCount = kMostProblems;
    sheet.MakeProblems(random);
    for (int problem = 1; problem <= kMostProblems; ++problem) {
      int sum = 0;
      for (int row = 1; row <= 4; ++row) {
        EXPECT_GE(sheet.At(row, problem), PowerOfTen(digits - 1));
        EXPECT_LT(sheet.At(row, problem), PowerOfTen(digits));
        sum += sheet.At(row, problem);
      }
      EXPECT_EQ(sheet.SumOf(problem), sum);
    }
  }
}

struct PageCase {
  const char* name;
  int digits;
  int addends;
  std::vector<int> numbers;  // problem by problem, top addend down
  friend void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }
};

class SheetPages : public ::testing::TestWithParam<PageCase> {};

// Both print jobs, the worksheet and the answer page, compared as text with the golden file.
TEST_P(SheetPages, MatchTheirGoldenPages) {
  const PageCase& c = GetParam();
  std::vector<double> draws;
  for (int number : c.numbers) draws.push_back(DrawFor(number, c.digits));
  RandomService random;
  random.GiveNextValues(draws);
  AdditionSheet sheet;
  sheet.SetDigitCount(c.digits);
  sheet.AddendCount = c.addends;
  sheet.ProblemCount = static_cast<int>(c.numbers.size()) / c.addends;
  sheet.MakeProblems(random);
  PrintJob worksheet;
  PrintJob answers;
  sheet.PrintAdditionWorksheet(worksheet, kDate);
  sheet.PrintSumAnswers(answers, kDate);
  EXPECT_EQ(VisiblePrint(worksheet.Bytes()) + VisiblePrint(answers.Bytes()),
            GoldenPage(std::string("sumsheet_") + c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetPages,
    ::testing::Values(
        // 4,567 as a plain and as the last addend; sums of 10,000 and more; an odd count.
        PageCase{
            "FourDigitsThreeAddends", 4, 3, {4567, 1234, 4567, 4567, 3456, 4322, 1000, 9999, 9999}},
        // One plain addend line a block; two answers on every answer line.
        PageCase{"TwoDigitsTwoAddends", 2, 2, {10, 10, 99, 99, 45, 55, 12, 34, 50, 49, 77, 88}},
        // Three plain addend lines a block; the largest sum of two digits.
        PageCase{"TwoDigitsFourAddends", 2, 4, {99, 99, 99, 99, 10, 11, 12, 13, 25, 50, 75, 60}},
        // The widest sum fills its field; nine problems leave the FF on the last answer line.
        PageCase{
            "FiveDigitsFourAddends", 5, 4, {99999, 99999, 99999, 99999, 10000, 10000, 10000, 10000,
                                            12345, 67890, 11111, 54321, 20000, 30000, 40000, 50000,
                                            11111, 22222, 33333, 44444, 98765, 43210, 10101, 20202,
                                            55555, 44444, 33333, 22222, 10001, 10002, 10003, 10004,
                                            76543, 12121, 31313, 99000}},
        // Headings and the form feed only.
        PageCase{"NoProblems", 3, 2, {}}),
    test_support::CaseName());

// Columns first to last (counted from 1) of a print line.
std::string Columns(const std::string& line, int first, int last) {
  return line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

// For every digit and addend count, each problem ends in the same column on all its lines
// (DigitCount + 4, + 16, + 28), with only blanks up to the next problem's place, and each rule
// spans its last addend's field.
TEST(SheetColumns, EveryProblemEndsInOneColumnOnAllItsLines) {
  RandomService random;
  random.Seed(77);
  for (int digits = 2; digits <= 5; ++digits) {
    for (int addends = 2; addends <= kMostAddends; ++addends) {
      SCOPED_TRACE(std::to_string(digits) + " digits, " + std::to_string(addends) + " addends");
      AdditionSheet sheet;
      sheet.SetDigitCount(digits);
      sheet.AddendCount = addends;
      sheet.ProblemCount = 6;
      sheet.MakeProblems(random);
      PrintJob job;
      sheet.PrintAdditionWorksheet(job, kDate);
      const std::vector<std::string> lines = PrintedPages(job.Bytes()).at(0);
      const int blockLines = addends + 4;
      ASSERT_EQ(lines.size(), static_cast<size_t>(8 + 2 * blockLines));
      for (int block = 0; block < 2; ++block) {
        for (int line = 0; line <= addends; ++line) {
          const std::string& text = lines[static_cast<size_t>(8 + block * blockLines + line)];
          ASSERT_EQ(text.size(), static_cast<size_t>(digits + 28)) << text;
          for (int p = 0; p < 3; ++p) {
            const int start = 1 + 12 * p;
            const int end = digits + 4 + 12 * p;
            EXPECT_NE(Columns(text, end, end), " ") << text;
            if (p < 2) {
              EXPECT_EQ(Columns(text, end + 1, start + 11),
                        std::string(static_cast<size_t>(8 - digits), ' '));
            }
            if (line == addends) {
              EXPECT_EQ(Columns(text, start, end), sheet.RuleText);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tutor
