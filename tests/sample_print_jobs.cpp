// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sample_print_jobs.h"

#include <algorithm>

namespace tutor::test_support {

namespace {

// Builds a sample addition worksheet as a print job. SampleSumsheetProblems makes the problems
// from a fixed starting state, so the same arguments give the same sheet, and SumsheetJob prints
// them as a problem page followed by an answer page. A problem is a list of its addends with their
// sum last; the first page prints the addends and the second the sums.
constexpr char kShiftOut[] = "\x0e";
constexpr char kFormFeed[] = "\x0c";

int PowerOfTen(int exponent) {
  int value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

void EmptyLines(PrintJob& job, int count) {
  for (int i = 0; i < count; ++i) job.EndLine();
}

void WorksheetPage(PrintJob& job, const SumsheetProblems& sheet, const std::string& date) {
  // For 3 digits this gives "#,###", the last addend "+##,###" and a rule of 7 dashes, as wide as
  // that last format.
  const std::string addendFormat =
      "#,#" + std::string(static_cast<size_t>(sheet.digitCount - 1), '#');
  const std::string lastAddendFormat = "+#" + addendFormat;
  const std::string rule(static_cast<size_t>(sheet.digitCount + 4), '-');
  job.Text(kShiftOut);
  job.Text("ADDITION WORKSHEET - " + std::to_string(sheet.digitCount) + " Digit Numbers)");
  job.EndLine();
  job.Text(kShiftOut);
  job.Text("(" + date + ")");
  job.EndLine();
  EmptyLines(job, 3);
  job.Text(kShiftOut);
  job.Text("Name___________________");
  job.EndLine();
  EmptyLines(job, 2);
  const int count = static_cast<int>(sheet.problems.size());
  // Three problems side by side; the last band may hold fewer, so 10 problems give bands of 3, 3,
  // 3 and 1.
  for (int first = 0; first < count; first += 3) {
    const int last = std::min(first + 3, count);
    for (int row = 0; row < sheet.addendCount; ++row) {
      const bool lastAddend = row == sheet.addendCount - 1;
      for (int j = first; j < last; ++j) {
        job.Text(kShiftOut);
        // Problems stand 12 columns apart. The last addend starts two columns further left because
        // its format has two more characters in front, which keeps the digits in line.
        job.TabTo((lastAddend ? 1 : 3) + 12 * (j - first));
        job.Formatted(lastAddend ? lastAddendFormat : addendFormat,
                      sheet.problems[static_cast<size_t>(j)][static_cast<size_t>(row)]);
      }
      job.EndLine();
    }
    for (int j = first; j < last; ++j) {
      job.Text(kShiftOut);
      job.TabTo(1 + 12 * (j - first));
      job.Text(rule);
    }
    job.EndLine();
    EmptyLines(job, 3);
  }
  job.Text(kFormFeed);
  job.EndLine();
}

void AnswerPage(PrintJob& job, const SumsheetProblems& sheet, const std::string& date) {
  const std::string sumFormat = "#,#" + std::string(static_cast<size_t>(sheet.digitCount - 1), '#');
  job.Text("ADDITION WORKSHEET");
  job.EndLine();
  job.Text("(" + date + ")");
  job.EndLine();
  EmptyLines(job, 5);
  job.Text("ANSWERS:");
  job.EndLine();
  job.EndLine();
  job.Text("(" + date + ")");
  job.EndLine();
  EmptyLines(job, 5);
  const int count = static_cast<int>(sheet.problems.size());
  for (int j = 1; j <= count; j += 2) {
    // Two answers to a line, numbered from 1, hence the k - 1 in the index.
    for (int k = j; k <= std::min(j + 1, count); ++k) {
      if (k > j) job.TabTo(18);
      job.Text(kShiftOut);
      job.Formatted("##", k);
      job.Text(" - ");
      job.Text(kShiftOut);
      job.Formatted(sumFormat, sheet.problems[static_cast<size_t>(k - 1)].back());
    }
    // With an odd count the last answer stands alone and its line is not ended here, so the form
    // feed follows on the same line.
    if (j + 1 <= count) job.EndLine();
  }
  job.Text(kFormFeed);
  job.EndLine();
}

}  // namespace

SumsheetProblems SampleSumsheetProblems(int digitCount, int addendCount, int problemCount) {
  SumsheetProblems sheet{digitCount, addendCount, {}};
  // For 3 digits low is 100 and span is 900, so addends run from 100 to 999 and never have a
  // leading zero.
  const int low = PowerOfTen(digitCount - 1);
  const int span = PowerOfTen(digitCount) - low;
  unsigned state = 12345;
  for (int j = 0; j < problemCount; ++j) {
    std::vector<int> problem;
    int sum = 0;
    for (int k = 0; k < addendCount; ++k) {
      // Unsigned arithmetic wraps by definition, so overflow is harmless here. The shift drops the
      // low bits, which repeat soonest in such a generator.
      state = state * 1103515245u + 12345u;
      const int addend = low + static_cast<int>((state >> 8) % static_cast<unsigned>(span));
      problem.push_back(addend);
      sum += addend;
    }
    // The sum must go in last, since AnswerPage reads it with back().
    problem.push_back(sum);
    sheet.problems.push_back(problem);
  }
  return sheet;
}

PrintJob SumsheetJob(const SumsheetProblems& sheet, const std::string& date) {
  PrintJob job("addition-worksheet");
  WorksheetPage(job, sheet, date);
  AnswerPage(job, sheet, date);
  return job;
}

}  // namespace tutor::test_support
