// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's class progress: standings from the score file, the last set's date and the
// trend from the history, damaged slots, torn tails, sorting, the class filter, the result
// cells, the screen page, the printout and the spreadsheet.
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

// Callers write only the leading slots. The digits are padded with '0' to the record's fixed
// length, so "0504" fills the first four-character slot and leaves the others untried. An empty
// string gives a pupil with no results at all.
std::string Record(std::string_view recordName, std::string_view greetName, std::string digits) {
  digits.resize(score::kDigitsLength, '0');
  return score::EncodeRecord({std::string(recordName), std::string(greetName), digits});
}

// Builds the text of a whole history file: the header first, then the entries in the order given.
// No separator is put between them, so each line has to bring its own ending.
std::string HistoryOf(const std::vector<history::HistoryEntry>& entries) {
  std::string text = history::HeaderLine();
  for (const auto& entry : entries) text += history::EntryLine(entry);
  return text;
}

// Date and time are fixed here. A test that depends on the date overwrites it in the returned
// entry.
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
  // The digits are read in fours, two for problems and two for right: 0504 is Slot(1, 1), 0503 is
  // Slot(1, 2), 0404 is Slot(2, 1) and 00x1 is Slot(2, 2). Slot(3, 1) lies in the zero padding and
  // so counts as not tried.
  EXPECT_EQ(StandingOf(ann.Slot(1, 1)).mark, 'M');
  EXPECT_EQ(StandingOf(ann.Slot(1, 2)).mark, 'T');
  EXPECT_EQ(StandingOf(ann.Slot(2, 1)).mark, 'T');
  // Damage outranks the numbers: this slot reads as 0 problems, which would otherwise give '-',
  // yet it must show '?' so that the teacher sees that a result was lost.
  EXPECT_EQ(StandingOf(ann.Slot(2, 2)).mark, '?');
  EXPECT_EQ(ann.Slot(2, 2).problems, 0);  // "00" as the lessons read it
  EXPECT_EQ(ann.Slot(2, 2).right, 0);     // "x1": no digits at its start
  EXPECT_EQ(StandingOf(ann.Slot(3, 1)).mark, '-');
  EXPECT_EQ(StandingOf(ann.Slot(2, 2)).word, "damaged");
}

TEST(ClassProgress, ATornTailIsNoPupilAndNamesSortLetterCaseAside) {
  // Only the first 30 characters of this record are kept, like a file whose last write broke off.
  // It must add no pupil, so Zed is missing from the expected order.
  const std::string torn = Record("Room 4", "Zed", "").substr(0, 30);
  const auto pupils =
      BuildClassProgress({Record("Room 4", "bea", ""), Record("Room 9", "Ann", ""),
                          Record("Room 1", "Ann", ""), Record("Room 4", "Cal", ""), torn},
                         "");
  std::vector<std::string> order;
  for (const auto& pupil : pupils) order.push_back(pupil.greetName + "/" + pupil.recordName);
  // A plain byte comparison would put "bea" after "Cal", because small letters follow capitals.
  // Equal first names are ordered by class, so Room 1 comes before Room 9 although it was given
  // later.
  EXPECT_EQ(order,
            (std::vector<std::string>{"Ann/Room 1", "Ann/Room 9", "bea/Room 4", "Cal/Room 4"}));
}

TEST(ClassProgress, HistoryGivesTheLastSetsDateAndTheTrendOfItsMode) {
  auto set = [](std::string_view date, std::string_view recordName, std::string_view greetName,
                int lesson, int modeSlot, int problems, int right) {
    history::HistoryEntry entry = Set(recordName, greetName, lesson, modeSlot, problems, right);
    entry.date = date;
    return entry;
  };
  const std::string history = HistoryOf({
      set("2026-12-01", "Room 4", "Ann", 1, 1, 10, 5),
      set("2026-12-02", "Room 4", "Ben", 1, 1, 10, 9),
      set("2026-12-03", "Room 4", "Ann", 2, 2, 10, 2),  // another mode between: not compared
      set("2026-12-04", "Room 4", "Ann", 1, 1, 10, 8),
      set("2026-12-05", "Room 4", "Ben", 1, 1, 10, 6),
      set("2026-12-06", "Room 9", "Ann", 1, 1, 10, 1),  // another pupil of the same first name
      set("2026-12-07", "Room 4", "Cy", 2, 1, 5, 5),
      set("2026-12-08", "Room 4", "Cy", 2, 1, 5, 5),
      set("12/09/2026", "Room 4", "Di", 1, 2, 5, 5),
  });
  // The history ends in a line with only two fields, which must neither stop the reading nor
  // change a pupil's date or trend. Ed has a record but no history entry.
  const auto pupils = BuildClassProgress(
      {Record("Room 4", "Ann", ""), Record("Room 4", "Ben", ""), Record("Room 9", "Ann", ""),
       Record("Room 4", "Cy", ""), Record("Room 4", "Di", ""), Record("Room 4", "Ed", "")},
      history + "2026-12-20,torn line\r\n");
  // This has to stop the test on a wrong count: the loop below uses the pupil's index for the six
  // expected rows too, and a seventh pupil would read past their end.
  ASSERT_EQ(pupils.size(), 6u);
  struct Expected {
    const char* greetName;
    const char* recordName;
    const char* lastSet;
    Trend trend;
  };
  // The rows stand in the sorted order of the pupils. Ann of Room 4 goes from 5 to 8 of 10 in the
  // same mode and rises, Ben falls from 9 to 6, and Cy stays at 5 of 5. A single set gives no
  // trend. Di's date is not in year-month-day form and shows "?", while "-" means no set at all.
  const Expected expected[] = {
      {"Ann", "Room 4", "2026-12-04", Trend::kRising},  {"Ann", "Room 9", "2026-12-06", Trend::kUnknown},
      {"Ben", "Room 4", "2026-12-05", Trend::kFalling}, {"Cy", "Room 4", "2026-12-08", Trend::kSteady},
      {"Di", "Room 4", "?", Trend::kUnknown},           {"Ed", "Room 4", "-", Trend::kUnknown},
  };
  for (size_t i = 0; i < pupils.size(); ++i) {
    SCOPED_TRACE(expected[i].greetName);
    EXPECT_EQ(pupils[i].greetName, expected[i].greetName);
    EXPECT_EQ(pupils[i].recordName, expected[i].recordName);
    EXPECT_EQ(LastSetText(pupils[i]), expected[i].lastSet);
    EXPECT_EQ(pupils[i].trend, expected[i].trend);
  }
}

struct ClassCase {
  const char* name;
  const char* code;
  std::vector<std::string> pupils;  // first name/class, in the view's order
};
// GoogleTest calls this to print the parameter, so a failure shows the case's name instead of a
// dump of its bytes. It is found through the type's namespace and must stay in the same one as the
// struct.
void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.name; }

class ClassFilter : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassFilter, ShowsThePupilsOfTheCodeInNameOrder) {
  // Two classes differ only in letter case, "4B" and "4b", and two pupils share the first name
  // Ann, so the filter has to go by class and the order has to settle the tie.
  const auto everyone = BuildClassProgress(
      {Record("4B", "Zoe", ""), Record("4A", "Ann", ""), Record("4b", "Bea", ""),
       Record("4A", "Cal", ""), Record("Smith", "Ann", "")},
      "");
  std::vector<std::string> shown;
  for (const auto& pupil : PupilsOfClass(everyone, GetParam().code)) {
    shown.push_back(pupil.greetName + "/" + pupil.recordName);
  }
  EXPECT_EQ(shown, GetParam().pupils);
}

// An empty code is no filter. Otherwise the code is compared with the class name with outer blanks
// and letter case ignored, so " 4b " finds both Bea in "4b" and Zoe in "4B". A code that fits
// nobody gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Codes, ClassFilter,
    ::testing::Values(
        ClassCase{"EnterAloneShowsEveryone", "", {"Ann/4A", "Ann/Smith", "Bea/4b", "Cal/4A", "Zoe/4B"}},
        ClassCase{"OneClass", "4A", {"Ann/4A", "Cal/4A"}},
        ClassCase{"LetterCaseAndBlanksAside", " 4b ", {"Bea/4b", "Zoe/4B"}},
        ClassCase{"ALastNameIsAClassOfOne", "smith", {"Ann/Smith"}},
        ClassCase{"UnknownCode", "4C", {}}),
    test_support::CaseName());

struct CellCase {
  const char* name;
  const char* digits;  // the slot's four characters
  const char* cell;
};
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

class ResultCells : public ::testing::TestWithParam<CellCase> {};

// A cell is ten characters wide whatever it holds: right is aligned in two places, problems are
// padded to two, and the mark comes last. That keeps the columns of the page in line.
TEST_P(ResultCells, ReadRightOfProblemsAndTheStanding) {
  EXPECT_EQ(ResultCell(ReadSlot(GetParam().digits)), GetParam().cell);
}

// 17 of 20 is 85 % and mastered, while 4 of 4 has too few problems despite being all right. In
// "05x1" the problems are still legible, so the cell keeps the 5, reads right as 0 and marks the
// slot '?'.
INSTANTIATE_TEST_SUITE_P(
    Slots, ResultCells,
    ::testing::Values(CellCase{"Tried", "0502", " 2 of 5  T"},
                      CellCase{"MasteredAtEightyPercent", "0504", " 4 of 5  M"},
                      CellCase{"TwoDigits", "2017", "17 of 20 M"},
                      CellCase{"FewerThanFiveIsOnlyTried", "0404", " 4 of 4  T"},
                      CellCase{"NotTried", "0000", " -        "},
                      CellCase{"Damaged", "05x1", " 0 of 5  ?"}),
    test_support::CaseName());

TEST(ClassProgress, AScreenPageHasFourRowsAPupilAndStaysInsideTheList) {
  std::vector<std::string> records;
  // The names run from P10 to P32. Two digits throughout make the alphabetical order the same as
  // the numeric one, so the pupil at index i is P(10 + i).
  for (int i = 0; i < 23; ++i) {
    records.push_back(Record("Room 4", "P" + std::to_string(10 + i), "0504"));
  }
  const auto pupils = BuildClassProgress(records, "");
  // Five pupils a page.
  EXPECT_EQ(ClampFirstPupil(30, 23), 20);
  // The last page starts at the largest multiple of five that still has a pupil: 20 for 21 pupils,
  // but 15 for 20 pupils, since a page starting at 20 would be empty. Below zero, or with a list
  // shorter than one page, the start is 0.
  EXPECT_EQ(ClampFirstPupil(21, 21), 20);
  EXPECT_EQ(ClampFirstPupil(20, 20), 15);
  EXPECT_EQ(ClampFirstPupil(-1, 23), 0);
  EXPECT_EQ(ClampFirstPupil(5, 3), 0);
  // Only two pupils are left from index 21, P31 and P32, so the page has 2 x 4 = 8 rows and is not
  // filled up with blank ones. The start is used as given, although it is no multiple of five.
  const auto rows = ScreenPageRows(pupils, 21);
  ASSERT_EQ(rows.size(), 8u);
  // The first row gives 8 characters to the first name, 16 to the class and 16 to the last set's
  // date, 40 in all.
  EXPECT_EQ(rows[0], "P31     Room 4          -               ");
  EXPECT_EQ(rows[1], "  Facts  4 of 5  M   Drill  -           ");
  EXPECT_EQ(rows[2], "  Steps  -           Sums   -           ");
  EXPECT_EQ(rows[3], "  Pract  -                              ");
  for (const auto& row : rows) EXPECT_EQ(row.size(), 40u);
  // Letters the screen font lacks show a stand-in.
  const auto foreign = BuildClassProgress({Record("Kl\xc3\xa4sse", "Zo\x01", "")}, "");
  EXPECT_EQ(ScreenPageRows(foreign, 0)[0].substr(0, 15), "Zo?     Kl??sse");
}

TEST(ClassProgress, ThePrintoutHasWholeHeadingsTheDatesAndTheScreensKey) {
  const std::string history = HistoryOf({Set("Room 4", "Ann", 1, 1, 5, 4)});
  // The second pupil's digits leave two slots at zero and put 10 problems, 9 right, in the third.
  // The names, 7 and 15 characters long, leave just one blank in their columns.
  const auto pupils = BuildClassProgress(
      {Record("Room 4", "Ann", "0504"), Record("Mrs Abernathy's", "Christo", "000000001009")},
      history);
  PrintJob job;
  PrintClassProgress(job, pupils, "class Room 4", "2026-12-20");
  const std::string& bytes = job.Bytes();
  EXPECT_EQ(bytes.rfind("Class progress: class Room 4, 2026-12-20\r\n", 0), 0u);
  // A heading may be broken over two lines at its last blank, so the two parts are looked for
  // separately. For a name without a blank, rfind gives npos, npos + 1 wraps to 0, and both
  // searches look for the whole name.
  for (const ScoredMode& mode : kScoredModes) {
    const std::string name(mode.modeName);
    const size_t blank = name.rfind(' ');
    EXPECT_NE(bytes.find(name.substr(0, blank)), std::string::npos) << name;
    EXPECT_NE(bytes.find(name.substr(blank + 1)), std::string::npos) << name;
  }
  EXPECT_NE(bytes.find("Ann     Room 4          2026-12-20  4 of 5  M  -          -            -\r\n"),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("Christo Mrs Abernathy's -           -          -          9 of 10 M    -\r\n"),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find(std::string(kStandingKey) + "\r\n"), std::string::npos);
  // The form feed has to be the last byte, so that the printer ejects the page once everything is
  // on it.
  EXPECT_EQ(bytes.back(), '\f');
  // Measures each line up to its "\r\n", without counting the ending, against a width of 80
  // characters. What follows the last ending is not measured.
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    EXPECT_LE(end - start, 80u) << bytes.substr(start, end - start);
  }
}

TEST(CsvExport, EveryColumnIsNamedInWordsAndNoneIsAlwaysZero) {
  const auto pupils = BuildClassProgress({Record("Room 4", "Ann", "10080503")}, "");
  const auto lines = csv::Parse(ClassProgressCsv(pupils));
  ASSERT_EQ(lines.size(), 2u);
  // Three columns for the pupil, then problems, right and standing for each of the five modes: 3 +
  // 5 x 3 = 18. The row below must have its values in the same order.
  const std::vector<std::string> heading = {
      "class or last name",
      "first name",
      "last set",
      "Addition facts, Do it yourself: problems",
      "Addition facts, Do it yourself: right",
      "Addition facts, Do it yourself: standing",
      "Addition facts, Speed Drill: problems",
      "Addition facts, Speed Drill: right",
      "Addition facts, Speed Drill: standing",
      "Column addition, Step-by-Step Problems: problems",
      "Column addition, Step-by-Step Problems: right",
      "Column addition, Step-by-Step Problems: standing",
      "Column addition, Answers only: problems",
      "Column addition, Answers only: right",
      "Column addition, Answers only: standing",
      "Facts practice, Practise my facts: problems",
      "Facts practice, Practise my facts: right",
      "Facts practice, Practise my facts: standing",
  };
  EXPECT_EQ(lines[0], heading);
  // Without history the last set is an empty field, not the "-" of the screen. Numbers lose their
  // leading zeros: "1008" gives 10 and 8, which is 80 % and mastered, and "0503" gives 5 and 3,
  // which is only tried.
  EXPECT_EQ(lines[1], (std::vector<std::string>{"Room 4", "Ann", "", "10", "8", "mastered", "5",
                                                "3", "tried", "0", "0", "not tried", "0", "0",
                                                "not tried", "0", "0", "not tried"}));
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
  // A comma or quote in a name that was not quoted properly would split the field and make this
  // row longer than the heading. The checks of columns 3 and 4 show that the numbers have not
  // moved either.
  ASSERT_EQ(lines[1].size(), lines[0].size());
  EXPECT_EQ(lines[1][0], c.recordField);
  EXPECT_EQ(lines[1][1], c.greetField);
  EXPECT_EQ(lines[1][3], "10");
  EXPECT_EQ(lines[1][4], "8");
}

// A name starting with =, +, -, @ or a tab gets an apostrophe in front, because a spreadsheet
// could otherwise take it for a formula. Other names come back unchanged, including commas and
// quotes.
INSTANTIATE_TEST_SUITE_P(
    Names, CsvExport,
    ::testing::Values(CsvCase{"Plain", "Room 4", "Ann", "Room 4", "Ann"},
                      CsvCase{"CommaAndQuote", "Smith, \"Jo\"", "Jo", "Smith, \"Jo\"", "Jo"},
                      CsvCase{"Formula", "=HYPERLINK(1)", "+Ann", "'=HYPERLINK(1)", "'+Ann"},
                      CsvCase{"AtAndMinus", "@SUM(A1)", "-1", "'@SUM(A1)", "'-1"},
                      CsvCase{"Tab", "\tRoom", "Ann", "'\tRoom", "Ann"}),
    test_support::CaseName());

TEST(CsvExport, AStandardReaderGetsEveryNameAndNumberBack) {
  // The check needs Python's csv module as a reader independent of csv::Parse. Where it cannot be
  // run, the test is skipped, not failed.
  if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "no python3 here";
  const auto pupils = BuildClassProgress(
      {Record("Smith, \"Jo\"", "=Jo", "10080503"), Record("Line\nbreak", "Bo", "2019")}, "");
  // The process id in the folder's name keeps test runs at the same time from sharing a file.
  const auto folder =
      std::filesystem::temp_directory_path() / ("csv-export-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "class.csv";
  // Binary mode keeps the line endings exactly as the export made them. The stream is a temporary,
  // so it is flushed and closed at the end of this statement, before Python opens the file.
  std::ofstream(file, std::ios::binary) << ClassProgressCsv(pupils);
  // The script prints the number of rows and the number of different row lengths, then the names
  // and the first mode's numbers of each pupil. newline='' leaves line breaks to the csv reader,
  // and repr shows a break inside a name as \n, so each pupil stays on one line of output.
  const std::string command =
      "python3 -c \"import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline='')))\n"
      "print(len(rows), len(set(map(len,rows))))\n"
      "for r in rows[1:]: print(repr(r[0]), repr(r[1]), r[3], r[4])\" " +
      file.string();
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // pclose waits for the command and returns its status, so an error in the script fails here. The
  // folder may only be removed after that, when the file is no longer being read.
  EXPECT_EQ(::pclose(pipe), 0);
  std::filesystem::remove_all(folder);
  // "3 1" means the heading and two pupils, all with the same number of fields: the line break
  // inside a name has not started a new row.
  EXPECT_EQ(output,
            "3 1\n"
            "'Smith, \"Jo\"' \"'=Jo\" 10 8\n"  // sorted by first name: "=" before "b"
            "'Line\\nbreak' 'Bo' 20 19\n");
}

}  // namespace
}  // namespace tutor::hub
