// SPDX-License-Identifier: GPL-3.0-or-later
#include "sumsheet/addition_sheet.h"

#include <cmath>

#include "runtime/number_text.h"
#include "sumsheet/sumsheet_texts.h"

namespace tutor {

namespace {

namespace texts = sumsheet_texts;

// SetDigitCount prepares the print formats, MakeProblems fills the table with addends and their
// sums, and the two print methods lay that table out as worksheet and answers. The digit count,
// addend count and problem count must be set before the problems are made, and stay unchanged
// until both pages are printed, since the counts also say where the sums lie.
constexpr std::string_view kProblemNumberFormat = "##";

constexpr int kProblemsPerBlock = 3;
constexpr int kAddendColumns[kProblemsPerBlock] = {3, 15, 27};
// With two digits the last addend takes six columns, 1 to 6, and a plain addend four, 3 to 6. With
// five digits they end in column 9, still clear of the next problem at 13.
constexpr int kLastAddendColumns[kProblemsPerBlock] = {1, 13, 25};
constexpr int kSecondAnswerColumn = 18;

void DateLine(PrintJob& job, std::string_view date) {
  job.Text("(");
  job.Text(date);
  job.Text(")");
  job.EndLine();
}

int PowerOfTen(int exponent) {
  int power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

}  // namespace

std::string MakeAddendFormat(int digitCount) {
  // Three digits give "#,###"; a count of one or less gives "#,#".
  return "#,#" + std::string(static_cast<size_t>(digitCount > 1 ? digitCount - 1 : 0), '#');
}

std::string MakeLastAddendFormat(std::string_view addendFormat) {
  return "+#" + std::string(addendFormat);
}

std::string MakeRuleText(std::string_view lastAddendFormat) {
  return std::string(lastAddendFormat.size(), '-');
}

void AdditionSheet::SetDigitCount(int digitCount) {
  DigitCount = digitCount;
  AddendFormat = MakeAddendFormat(digitCount);
  LastAddendFormat = MakeLastAddendFormat(AddendFormat);
  RuleText = MakeRuleText(LastAddendFormat);
}

int AdditionSheet::MakeAddend(RandomService& random) const {
  const int limit = PowerOfTen(DigitCount);
  // For three digits the limit is 1000 and the smallest 100.
  const int smallest = limit / 10;
  for (;;) {
    const int n = static_cast<int>(std::floor(random.Next() * limit));
    // A draw of 0.042 gives 42, which is thrown away and drawn again; raising it to 100 instead
    // would make that number likelier than the others.
    if (n >= smallest) return n;
  }
}

void AdditionSheet::MakeProblems(RandomService& random) {
  for (int problem = 1; problem <= ProblemCount; ++problem) {
    int sum = 0;
    for (int row = 1; row <= AddendCount; ++row) {
      const int addend = MakeAddend(random);
      ProblemTable.at(row).at(problem) = addend;
      sum += addend;
    }
    // The sum sits right under the last addend: row 3 for two addends, row 5 for four. SumOf finds
    // it through the same AddendCount.
    ProblemTable.at(AddendCount + 1).at(problem) = sum;
  }
}

void AdditionSheet::PrintAdditionWorksheet(PrintJob& job, std::string_view date) const {
  job.DoubleWidth();
  job.Text(texts::kWorksheetTitle);
  job.Text(NumberText(DigitCount));
  job.Text(texts::kWorksheetTitleEnd);
  job.EndLine();
  job.DoubleWidth();
  DateLine(job, date);
  job.EmptyLines(3);
  job.DoubleWidth();
  job.Text(texts::kNameLine);
  job.EndLine();
  job.EmptyLines(2);
  // A block always prints three problems, so the count has to be a multiple of 3: 18 gives blocks
  // starting at 1, 4, 7, 10, 13 and 16, while 7 would also print whatever columns 8 and 9 hold.
  for (int first = 1; first <= ProblemCount; first += kProblemsPerBlock) PrintBlock(job, first);
  job.EndPage();
}

// Three problems side by side. Every line of a problem ends in the same column: the plain
// addends start two columns right of the last addend, whose format is two columns wider.
void AdditionSheet::PrintBlock(PrintJob& job, int first) const {
  // Stops before the last addend, which needs the format with the plus sign.
  for (int row = 1; row < AddendCount; ++row) {
    for (int p = 0; p < kProblemsPerBlock; ++p) {
      job.DoubleWidth();
      job.TabTo(kAddendColumns[p]);
      job.Formatted(AddendFormat, At(row, first + p));
    }
    job.EndLine();
  }
  for (int p = 0; p < kProblemsPerBlock; ++p) {
    job.DoubleWidth();
    job.TabTo(kLastAddendColumns[p]);
    job.Formatted(LastAddendFormat, At(AddendCount, first + p));
  }
  job.EndLine();
  for (int p = 0; p < kProblemsPerBlock; ++p) {
    job.DoubleWidth();
    job.TabTo(kLastAddendColumns[p]);
    job.Text(RuleText);
  }
  job.EndLine();
  job.EmptyLines(3);
}

void AdditionSheet::PrintSumAnswers(PrintJob& job, std::string_view date) const {
  job.Text(texts::kAnswersTitle);
  job.EndLine();
  DateLine(job, date);
  job.EmptyLines(5);
  job.Text(texts::kAnswersLabel);
  job.EndLine();
  job.EndLine();
  DateLine(job, date);
  job.EmptyLines(5);
  // With 18 problems the last line holds 17 and 18; with 15 it holds only 15.
  for (int problem = 1; problem <= ProblemCount; problem += 2) {
    job.DoubleWidth();
    job.Formatted(kProblemNumberFormat, problem);
    job.Text(texts::kAnswerDash);
    job.DoubleWidth();
    // The addend format is wide enough for a sum: four addends of 999 make 3,996, which just fills
    // the five columns of "#,###".
    job.Formatted(AddendFormat, SumOf(problem));
    // An odd count leaves the last answer alone on its line, and the form feed follows on it.
    if (problem == ProblemCount) break;
    job.TabTo(kSecondAnswerColumn);
    job.DoubleWidth();
    job.Formatted(kProblemNumberFormat, problem + 1);
    job.Text(texts::kAnswerDash);
    job.DoubleWidth();
    job.Formatted(AddendFormat, SumOf(problem + 1));
    job.EndLine();
  }
  job.EndPage();
}

}  // namespace tutor
