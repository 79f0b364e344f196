// SPDX-License-Identifier: GPL-3.0-or-later
#include "factsheet/fact_sheets.h"

#include <cmath>
#include <string>

#include "factsheet/factsheet_texts.h"

namespace tutor {

namespace {

namespace texts = factsheet_texts;

constexpr std::string_view kAnswerFormat = "##";

// Nine blocks make 72 addition problems and 81 subtraction problems, so positions 73 to 81 of the
// problem order are printed on the subtraction sheet alone.
constexpr int kBlocks = 9;
constexpr int kAdditionCellsPerBlock = 8;
constexpr int kSubtractionCellsPerBlock = 9;
constexpr int kEmptyLinesAfterHeading = 3;
constexpr int kEmptyLinesAfterBlock = 3;

// Valid for 0 to 9 only, since 10 would give ":". The result is one character without padding,
// which keeps a sign and its digit two columns wide.
std::string Digit(int value) { return std::string(1, static_cast<char>('0' + value)); }

// The worksheet's three heading lines and the space below them.
void WorksheetHeading(PrintJob& job, std::string_view title, std::string_view date) {
  job.DoubleWidth();
  job.Text(title);
  job.EndLine();
  job.EndLine();
  // Double width is asked for again because it does not carry over to a new line; AnswerHeading
  // relies on the same to get its date in normal width.
  job.DoubleWidth();
  job.Text(texts::kNameLineStart);
  job.Text(date);
  job.Text(texts::kNameLineEnd);
  job.EndLine();
  job.EmptyLines(kEmptyLinesAfterHeading);
}

// The answer page's title in double width, the date in normal width, and the space below.
void AnswerHeading(PrintJob& job, std::string_view title, std::string_view date) {
  job.DoubleWidth();
  job.Text(title);
  job.EndLine();
  job.Text(date);
  job.EndLine();
  job.EmptyLines(kEmptyLinesAfterHeading);
}

}  // namespace

void FactWorksheets::BuildFactTable() {
  FactTable[0] = Fact{};
  for (int entry = 1; entry <= kFactCount; ++entry) {
    // The pairs lie flat in one list counted from 0, while entries count from 1: entry 1 reads
    // items 0 and 1, entry 2 reads items 2 and 3. Slot 0 holds an empty fact.
    const int first = texts::kFactPairs[2 * (entry - 1)];
    const int second = texts::kFactPairs[2 * (entry - 1) + 1];
    FactTable[entry] = Fact{first, second, first + second};
  }
}

// Draws entries at random and draws again whenever one is taken, so no fact comes twice. The loop
// ends only while an unused fact is left: kSubtractionSheetProblems must not exceed kFactCount,
// and FactUsed, which is not reset here, must come in clear.
void FactWorksheets::BuildProblemOrder(RandomService& random) {
  for (int position = 1; position <= kSubtractionSheetProblems; ++position) {
    int entry = 0;
    do {
      entry = static_cast<int>(std::floor(random.Next() * kFactCount)) + 1;
    } while (FactUsed[entry]);
    FactUsed[entry] = true;
    ProblemOrder[position] = entry;
  }
}

// Both pages look problems up by the same position numbers, so the answers match the worksheet as
// long as the order is not rebuilt between them.
void FactWorksheets::PrintAdditionFacts(PrintJob& job, std::string_view date) const {
  PrintAdditionWorksheetPage(job, date);
  PrintAdditionAnswerPage(job, date);
}

void FactWorksheets::PrintSubtractionFacts(PrintJob& job, std::string_view date) const {
  PrintSubtractionWorksheetPage(job, date);
  PrintSubtractionAnswerPage(job, date);
}

// Each problem is a five-column double-width cell: the first addend as a plain number (blank,
// digit, blank) and two blanks, then "+" and the second addend, then the rule.
void FactWorksheets::PrintAdditionWorksheetPage(PrintJob& job, std::string_view date) const {
  WorksheetHeading(job, texts::kAdditionWorksheetTitle, date);
  for (int block = 1; block <= kBlocks; ++block) {
    const int first = kAdditionCellsPerBlock * (block - 1) + 1;
    const int last = kAdditionCellsPerBlock * block;
    // The printer works line by line, so each block is passed over three times: first addends,
    // second addends, rules. Every pass must advance five columns per cell or the problems shear
    // apart. Block 2 covers problems 9 to 16.
    for (int k = first; k <= last; ++k) {
      job.DoubleWidth();
      job.Number(ProblemAt(k).firstAddend);
      job.Blanks(2);
    }
    job.EndLine();
    for (int k = first; k <= last; ++k) {
      job.DoubleWidth();
      job.Text("+" + Digit(ProblemAt(k).secondAddend));
      job.Blanks(3);
    }
    job.EndLine();
    for (int k = first; k <= last; ++k) {
      job.DoubleWidth();
      job.Text("--");
      job.Blanks(3);
    }
    job.EndLine();
    job.EmptyLines(kEmptyLinesAfterBlock);
  }
  job.EndPage();
}

void FactWorksheets::PrintAdditionAnswerPage(PrintJob& job, std::string_view date) const {
  AnswerHeading(job, texts::kAdditionAnswersTitle, date);
  for (int block = 1; block <= kBlocks; ++block) {
    for (int c = 1; c <= kAdditionCellsPerBlock; ++c) {
      job.TabTo(5 * c + 1);
      // The answers keep the worksheet's arrangement: block 2, cell 3 is problem 8 + 3 = 11 on
      // both pages.
      job.Formatted(kAnswerFormat, ProblemAt(kAdditionCellsPerBlock * (block - 1) + c).sum);
    }
    job.EndLine();
    job.EndLine();
  }
  job.EndPage();
}

// Each problem stands in a two-column field from column 4c: the sum over "-" and the second
// addend, over the rule.
void FactWorksheets::PrintSubtractionWorksheetPage(PrintJob& job, std::string_view date) const {
  WorksheetHeading(job, texts::kSubtractionWorksheetTitle, date);
  for (int block = 1; block <= kBlocks; ++block) {
    // Cell c of a block is problem first + c - 1: block 2 starts at 10, so its third cell is
    // problem 12.
    const int first = kSubtractionCellsPerBlock * (block - 1) + 1;
    for (int c = 1; c <= kSubtractionCellsPerBlock; ++c) {
      job.DoubleWidth();
      // Tabbing to a fixed column lines up the three passes without the trailing blanks of the
      // addition sheet. The fields start at columns 4, 8 and so on to 36.
      job.TabTo(4 * c);
      // The addition fact is turned round: 7 + 8 = 15 is printed as 15 over -8, which leaves the
      // first addend, 7, as the answer.
      job.Formatted(kAnswerFormat, ProblemAt(first + c - 1).sum);
    }
    job.EndLine();
    for (int c = 1; c <= kSubtractionCellsPerBlock; ++c) {
      job.DoubleWidth();
      job.TabTo(4 * c);
      job.Text("-" + Digit(ProblemAt(first + c - 1).secondAddend));
    }
    job.EndLine();
    for (int c = 1; c <= kSubtractionCellsPerBlock; ++c) {
      job.DoubleWidth();
      job.TabTo(4 * c);
      job.Text("--");
    }
    job.EndLine();
    job.EmptyLines(kEmptyLinesAfterBlock);
  }
  job.EndPage();
}

void FactWorksheets::PrintSubtractionAnswerPage(PrintJob& job, std::string_view date) const {
  AnswerHeading(job, texts::kSubtractionAnswersTitle, date);
  for (int block = 1; block <= kBlocks; ++block) {
    for (int c = 1; c <= kSubtractionCellsPerBlock; ++c) {
      // The nine answers start at columns 4, 10 and so on to 52.
      job.TabTo(6 * c - 2);
      job.Formatted(kAnswerFormat,
                    ProblemAt(kSubtractionCellsPerBlock * (block - 1) + c).firstAddend);
    }
    job.EndLine();
    // The second EndLine leaves an empty line between the rows of answers.
    job.EndLine();
  }
  job.EndPage();
}

}  // namespace tutor
