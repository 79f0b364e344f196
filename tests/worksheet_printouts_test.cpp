// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet programs' print jobs as printouts: each job carries the name its program gives
// it, and becomes a PDF with a page for each of its form feeds and its title on the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "factsheet/factsheet_lesson.h"
#include "runtime/printout/printout_folder.h"
#include "sumsheet/sumsheet_lesson.h"
#include "tests/printout_tools.h"
#include "tests/program_run.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::EnvironmentSetting;
using test_support::HeadlessRig;

// Runs each worksheet program on a headless rig with its keys typed ahead, then feeds the captured
// print jobs through a PrintoutFolder and checks the PDFs that come out. A WorksheetCase holds one
// program with its keys and the results expected of it. The names are compared first; after that
// each job's bytes are the measure for its own PDF.
struct WorksheetCase {
  const char* name;
  std::function<std::unique_ptr<Lesson>(HeadlessRig&)> program;
  const char* keys;
  std::vector<std::string> jobNames;
  const char* title;  // the first word of the first page
};

// GoogleTest finds this overload by its name and shows a failing case by its name instead of its
// raw bytes.
void PrintTo(const WorksheetCase& c, std::ostream* out) { *out << c.name; }

// Gives the different lesson classes one signature, so that a case can hold any of them as its
// program.
template <typename Program>
std::unique_ptr<Lesson> Make(HeadlessRig& rig) {
  return std::make_unique<Program>(rig.runtime, rig.block);
}

class WorksheetPrintouts : public ::testing::TestWithParam<WorksheetCase> {};

TEST_P(WorksheetPrintouts, EachJobIsAPdfNamedByItsProgram) {
  if (!test_support::ToolExists("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  const WorksheetCase& c = GetParam();
  HeadlessRig rig;
  std::unique_ptr<Lesson> program = c.program(rig);
  rig.Type(c.keys);
  test_support::RunProgram(*program);
  // An assertion that ends the test, as the loop below takes its indices from c.jobNames and uses
  // them on the captured jobs.
  ASSERT_EQ(rig.capture->printJobNames, c.jobNames);

  // The zone and the fixed clock together settle the stamp in the file name: 1797761100 is 10:05
  // only in UTC.
  EnvironmentSetting zone("TZ", "UTC");
  tzset();
  std::ostringstream report;
  PrintoutFolder folder(rig.folder.path(), PrintQueueChoice::FromSetting("none"), report,
                        [] { return std::time_t{1797761100}; });  // 2026-12-20 10:05
  for (size_t i = 0; i < c.jobNames.size(); ++i) {
    PrintJob job(c.jobNames[i]);
    job.Text(rig.capture->printJobs[i]);
    folder.Print(job);
    const std::filesystem::path pdf = folder.folder() / (c.jobNames[i] + "-2026-12-20-1005.pdf");
    const std::string& bytes = rig.capture->printJobs[i];
    EXPECT_EQ(test_support::PdfPageCount(pdf), std::count(bytes.begin(), bytes.end(), '\x0c'))
        << pdf;
    // Only the first job's title is checked; the answers of the addition worksheet are held to
    // their name and page count.
    if (i == 0) {
      const std::vector<test_support::PdfWord> words = test_support::PdfPageWords(pdf, 1);
      ASSERT_FALSE(words.empty());
      EXPECT_EQ(words.front().text, c.title);
    }
  }
  tzset();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WorksheetPrintouts,
    ::testing::Values(
        WorksheetCase{"AdditionWorksheet",
                      Make<Sumsheet>,
                      " 5418y ",
                      {"addition-worksheet", "addition-worksheet-answers"},
                      "ADDITION"},
        WorksheetCase{"AdditionFacts", Make<Factsheet>, " 1 ", {"addition-facts"}, "ADDITION"},
        WorksheetCase{
            "SubtractionFacts", Make<Factsheet>, " 2 ", {"subtraction-facts"}, "SUBTRACTION"}),
    test_support::CaseName());

}  // namespace
}  // namespace tutor
