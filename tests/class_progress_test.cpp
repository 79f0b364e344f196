// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's class progress: standings from the score file, the history's recent sets and
// trend, damaged slots, torn tails, sorting, the screen page, the printout and the spreadsheet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lessonlib/csv.h"
#include "lessonlib/score_history.h"
#include "tests/test_support.h"
#include "tutorhub/teacher/class_progress.h"
#include "tutorhub/teacher/progress_reports.h"

namespace tutor::hub {
namespace {

std::string Record(std::string_view recordName, std::string_view greetName, std::string digits) {
  digits.resize(score::kDigitsLength, '0');
  return score::EncodeRecord({std::string(recordName), std::string(greetName), digits});
}

std::string HistoryOf(const std::vector<history::HistoryEntry>& entries) {
  std::string text = history::HeaderLine();
  for (const auto& entry : entries) text += history::EntryLine(entry);
  return text;
}

history::HistoryEntry Set(std::string_view recordName, std::string_view greetName, int lesson,
                          int modeSlot, int problems, int right) {
  return {
      "2026-12-20", "10:00:00", std::string(recordName), std::string(greetName), lesson, modeSlot,
      problems,     right};
}

TEST(ClassProgress, StandingsFollowTheMasteryRuleAndDamageIsMarked) {
  // Ann: facts 5 problems 4 right (mastered at exactly 80 %), drill 5/3 (tried), steps 4/4
  // (tried: fewer than five), answers damaged.
  const auto pupils = BuildClassProgress({Record("Room 4", "Ann", "05040503040400x1")}, "");
  ASSERT_EQ(pupils.size(), 1u);
  const PupilProgress& ann = pupils[0];
  EXPECT_EQ(StandingMark(ann.Slot(1, 1)), 'M');
  EXPECT_EQ(StandingMark(ann.Slot(1, 2)), 'T');
  EXPECT_EQ(StandingMark(ann.Slot(2, 1)), 'T');
  EXPECT_EQ(StandingMark(ann.Slot(2, 2)), '?');
  EXPECT_EQ(ann.Slot(2, 2).problems, 0);  // "00" as the lessons read it
  EXPECT_EQ(ann.Slot(2, 2).right, 0);     // "x1": no digits at its start
  EXPECT_EQ(StandingMark(ann.Slot(3, 1)), '-');
  EXPECT_EQ(StandingWord(ann.Slot(2, 2)), "damaged");
}

TEST(ClassProgress, ATornTailIsNoPupilAndNamesSortLetterCaseAside) {
  const std::string torn = Record("Room 4", "Zed", "").substr(0, 30);
  const auto pupils =
      BuildClassProgress({Record("Room 4", "bea", ""), Record("Room 9", "Ann", ""),
                          Record("Room 1", "Ann", ""), Record("Room 4", "Cal", ""), torn},
                         "");
  std::vector<std::string> order;
  for (const auto& pupil : pupils) order.push_back(pupil.greetName + "/" + pupil.recordName);
  EXPECT_EQ(order,
            (std::vector<std::string>{"Ann/Room 1", "Ann/Room 9", "bea/Room 4", "Cal/Room 4"}));
}

TEST(ClassProgress, HistoryGivesTheLastSetsAndTheTrendOfTheLatestMode) {
  const std::string history = HistoryOf({
      Set("Room 4", "Ann", 1, 1, 10, 5), Set("Room 4", "Ben", 1, 1, 10, 9),
      Set("Room 4", "Ann", 2, 2, 10, 2),  // another mode between: not compared
      Set("Room 4", "Ann", 1, 1, 10, 8), Set("Room 4", "Ben", 1, 1, 10, 6),
      Set("Room 9", "Ann", 1, 1, 10, 1),  // another pupil of the same first name
  });
  const auto pupils = BuildClassProgress(
      {Record("Room 4", "Ann", ""), Record("Room 4", "Ben", ""), Record("Room 9", "Ann", "")},
      history + "2026-12-20,torn line\r\n");
  ASSERT_EQ(pupils.size(), 3u);
  EXPECT_EQ(pupils[0].recordName, "Room 4");
  EXPECT_EQ(pupils[0].recent.size(), 3u);
  EXPECT_EQ(pupils[0].trend, Trend::kRising);
  EXPECT_EQ(pupils[1].trend, Trend::kUnknown);  // Room 9's Ann has one set
  EXPECT_EQ(pupils[2].trend, Trend::kFalling);
}

TEST(ClassProgress, AScreenPageHasTwoRowsAPupilAndStaysInsideTheList) {
  std::vector<std::string> records;
  for (int i = 0; i < 23; ++i) {
    records.push_back(Record("Room 4", "P" + std::to_string(10 + i), "0504"));
  }
  const auto pupils = BuildClassProgress(records, "");
  EXPECT_EQ(ClampFirstPupil(30, 23), 20);
  EXPECT_EQ(ClampFirstPupil(20, 20), 10);
  EXPECT_EQ(ClampFirstPupil(-1, 23), 0);
  EXPECT_EQ(ClampFirstPupil(5, 3), 0);
  const auto rows = ScreenPageRows(pupils, 20);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].substr(0, 14), "P30     Room 4");
  EXPECT_EQ(rows[1], "    5/4  M    -        -        -      ");
  for (const auto& row : rows) EXPECT_LE(row.size(), 39u);
  // Letters the screen font lacks show a stand-in.
  const auto foreign = BuildClassProgress({Record("Kl\xc3\xa4sse", "Zo\x01", "")}, "");
  EXPECT_EQ(ScreenPageRows(foreign, 0)[0].substr(0, 15), "Zo?     Kl??sse");
}

TEST(ClassProgress, ThePrintoutHasTheDateEveryPupilAndEndsItsPage) {
  const auto pupils = BuildClassProgress(
      {Record("Room 4", "Ann", "0504"), Record("Mrs Abernathy's", "Christo", "00001010")}, "");
  PrintJob job;
  PrintClassProgress(job, pupils, "2026-12-20");
  const std::string& bytes = job.Bytes();
  EXPECT_EQ(bytes.rfind("Class progress, 2026-12-20\r\n", 0), 0u);
  EXPECT_NE(bytes.find("Ann     Room 4           5/4  M       -    "), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Christo Mrs Abernathy's   -         10/10 M"), std::string::npos);
  EXPECT_EQ(bytes.back(), '\f');
}

struct CsvCase {
  const char* name;
  const char* recordName;
  const char* greetName;
  const char* recordField;  // as a spreadsheet must show it
  const char* greetField;
};
void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.name; }

class CsvExport : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvExport, NamesComeBackAsTypedAndNeverAsAFormula) {
  const CsvCase& c = GetParam();
  const auto pupils = BuildClassProgress({Record(c.recordName, c.greetName, "10080503")}, "");
  const auto lines = csv::Parse(ClassProgressCsv(pupils));
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[1].size(), lines[0].size());
  EXPECT_EQ(lines[1][0], c.recordField);
  EXPECT_EQ(lines[1][1], c.greetField);
  EXPECT_EQ(lines[1][2], "10");
  EXPECT_EQ(lines[1][3], "8");
  EXPECT_EQ(lines[1][lines[1].size() - 4], "mastered");
  EXPECT_EQ(lines[1][lines[1].size() - 3], "tried");
}

INSTANTIATE_TEST_SUITE_P(
    Names, CsvExport,
    ::testing::Values(CsvCase{"Plain", "Room 4", "Ann", "Room 4", "Ann"},
                      CsvCase{"CommaAndQuote", "Smith, \"Jo\"", "Jo", "Smith, \"Jo\"", "Jo"},
                      CsvCase{"Formula", "=HYPERLINK(1)", "+Ann", "'=HYPERLINK(1)", "'+Ann"},
                      CsvCase{"AtAndMinus", "@SUM(A1)", "-1", "'@SUM(A1)", "'-1"},
                      CsvCase{"Tab", "\tRoom", "Ann", "'\tRoom", "Ann"}),
    test_support::CaseName());

TEST(CsvExport, AStandardReaderGetsEveryNameAndNumberBack) {
  if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "no python3 here";
  const auto pupils = BuildClassProgress(
      {Record("Smith, \"Jo\"", "=Jo", "10080503"), Record("Line\nbreak", "Bo", "2019")}, "");
  const auto folder =
      std::filesystem::temp_directory_path() / ("csv-export-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "class.csv";
  std::ofstream(file, std::ios::binary) << ClassProgressCsv(pupils);
  const std::string command =
      "python3 -c \"import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline='')))\n"
      "print(len(rows), len(set(map(len,rows))))\n"
      "for r in rows[1:]: print(repr(r[0]), repr(r[1]), r[2], r[3])\" " +
      file.string();
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  EXPECT_EQ(::pclose(pipe), 0);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(output,
            "3 1\n"
            "'Smith, \"Jo\"' \"'=Jo\" 10 8\n"  // sorted by first name: "=" before "b"
            "'Line\\nbreak' 'Bo' 20 19\n");
}

}  // namespace
}  // namespace tutor::hub
