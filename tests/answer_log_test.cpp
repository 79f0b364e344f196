// SPDX-License-Identifier: GPL-3.0-or-later
// answers.csv: one line an answer with its time, one header, names kept exactly, damaged and
// huge files read in one pass, and a folder that cannot take it reported without stopping
// anything.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "lessonlib/answer_log.h"
#include "lessonlib/folder_score_store.h"
#include "runtime/files/folder_files.h"
#include "tests/file_text.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor::answers {
namespace {

using test_support::ReadWholeFile;
using test_support::TempFolder;

using score::AnswerMark;
using score::AnswerRecord;

// Checks the answer log from both ends: records are written to answers.csv or formatted as lines,
// then the text and the records parsed from it are compared with what went in. Answer supplies a
// fixed date, time, pupil, lesson and mode, so a test passes just the addends, the answer and the
// time. It works out the mark itself: Answer(3, 4, 8, 6100) is wrong because 3 + 4 is 7. Tests
// that need a file work in a temporary folder or in the rig's folder, and the parsing and timing
// tables need none.
AnswerRecord Answer(int addend1, int addend2, int given, int milliseconds) {
  return {"2027-01-05", "10:00:00", {"Room 4", "Ann"}, "factdrill", 4, addend1, addend2,
          std::to_string(given), given == addend1 + addend2 ? AnswerMark::kRight : AnswerMark::kWrong,
          milliseconds};
}

TEST(AnswerFile, AnswersFollowOneHeaderAndReadBackAsWritten) {
  TempFolder folder;
  AnswerRecord odd = Answer(7, 8, 15, 2400);
  // The comma and the quotes would split or end a plain CSV field, and a leading "=" would make a
  // spreadsheet read the name as a formula, so this record tests quoting and guarding together.
  odd.pupil = {"Smith, \"Jo\"", "=Jo"};
  EXPECT_EQ(AppendAnswer(folder.path(), odd), csv::AppendOutcome::kAppended);
  EXPECT_EQ(AppendAnswer(folder.path(), Answer(3, 4, 8, 6100)), csv::AppendOutcome::kAppended);
  const std::string text = ReadWholeFile(folder.path() / kFileName);
  // rfind with position 0 can match at the very start alone, so this asks whether the text begins
  // with the header; the search from 1 then shows that the second append added no other.
  EXPECT_EQ(text.rfind(HeaderLine(), 0), 0u);
  EXPECT_EQ(text.find(HeaderLine(), 1), std::string::npos);
  // The line breaks on both sides pin the whole line, so an extra field or quote would fail. The 0
  // before 6100 is the mark: 8 was given for 3 + 4.
  EXPECT_NE(text.find("\r\n2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,8,0,6100\r\n"),
            std::string::npos)
      << text;
  const std::vector<AnswerRecord> read = ParseAnswers(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].pupil.recordName, "Smith, \"Jo\"");
  EXPECT_EQ(read[0].pupil.greetName, "=Jo");  // the formula guard is the file's, not the name's
  EXPECT_EQ(read[0].mark, AnswerMark::kRight);
  EXPECT_EQ(read[0].milliseconds, 2400);
  EXPECT_EQ(read[1].firstAddend, 3);
  EXPECT_EQ(read[1].answer, "8");
  EXPECT_EQ(read[1].mark, AnswerMark::kWrong);
  // Made with the folder's group bits, whatever the umask.
  struct stat status {};
  ASSERT_EQ(::stat((folder.path() / kFileName).c_str(), &status), 0);
  struct stat folderStatus {};
  ASSERT_EQ(::stat(folder.path().c_str(), &folderStatus), 0);
  // The mask 07777 drops the file type bits from st_mode and leaves the permission bits, which
  // must be those that ModesForFolder derives from the folder's own mode.
  EXPECT_EQ(status.st_mode & 07777, ModesForFolder(folderStatus.st_mode).file);
}

struct DamagedCase {
  const char* name;
  // A std::string with an explicit length, because BinaryNoise begins with a zero byte at which a
  // plain C string would end; its length of 10 takes in the CR and LF.
  std::string line;  // stands between two good lines
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedCase. A failure then shows the case's name instead of its raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// A good line has 11 fields: Torn stops after 10 and FieldTooMany has 12. The addend cases keep a
// matching sum and mark (0 + 4 = 4, 10 + 4 = 14), so the addend alone is the reason to refuse
// them.
const DamagedCase kDamaged[] = {
    {"Torn", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,7,1\r\n"},
    {"FieldTooMany", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,7,1,900,1\r\n"},
    {"AddendZero", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,0,4,4,1,900\r\n"},
    {"AddendTen", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,10,4,14,1,900\r\n"},
    {"AnswerOfThreeDigits", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,100,0,900\r\n"},
    {"MarkNotOneOrZero", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,7,2,900\r\n"},
    {"MarkInWords", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,7,yes,900\r\n"},
    {"NoAnswer", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,,1,900\r\n"},
    {"NegativeTime", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,7,1,-900\r\n"},
    {"DateAsTheClockWritesIt", "01-05-2027,10:00:00,Room 4,Ann,factdrill,4,3,4,7,1,900\r\n"},
    {"TimeWithoutSeconds", "2027-01-05,10:00,Room 4,Ann,factdrill,4,3,4,7,1,900\r\n"},
    {"StrayQuote", "2027-01-05,10:00:00,\"Room 4,Ann,factdrill,4,3,4,7,1,900\r\n"},
    {"BinaryNoise", std::string("\0\x01\xff,,,\"\"\r\n", 10)},
};

class DamagedAnswerLine : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedAnswerLine, IsLeftOutAndTheLinesAroundItRead) {
  // The damaged line brings its own line end, so the good line after it starts afresh. First
  // addends 1 and 9 tell the two survivors apart and show their order.
  const std::string text = HeaderLine() + AnswerLine(Answer(1, 1, 2, 800)) + GetParam().line +
                           AnswerLine(Answer(9, 9, 18, 1200));
  const std::vector<AnswerRecord> read = ParseAnswers(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].firstAddend, 1);
  EXPECT_EQ(read[1].firstAddend, 9);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedAnswerLine, ::testing::ValuesIn(kDamaged),
                         test_support::CaseName{});

TEST(AnswerFile, AHugeFileIsReadFromItsNewestLinesUpToTheLimit) {
  TempFolder folder;
  std::string text = HeaderLine();
  // The time doubles as a serial number, 0 to 1999, while i % 9 keeps the first addend within 1 to
  // 9 and the answer equal to the sum.
  for (int i = 0; i < 2000; ++i) text += AnswerLine(Answer(1 + i % 9, 2, 3 + i % 9, i));
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read; binary mode keeps the CR LF line ends as they are.
  std::ofstream(folder.path() / kFileName, std::ios::binary) << text;
  const csv::FolderText read = ReadAnswerFile(folder.path(), 4096);
  EXPECT_LE(read.text.size(), 4096u);
  ASSERT_EQ(read.notes, std::vector<std::string>{"answers.csv: only its newest 4096 bytes read"});
  const std::vector<AnswerRecord> answers = ParseAnswers(read.text);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back().milliseconds, 1999);  // the newest answer is kept whole
  // With n answers read, the first must be number 2000 - n; together with the last being 1999 this
  // shows that a line cut at the limit is dropped and no whole one is lost.
  EXPECT_EQ(answers.front().milliseconds, 2000 - static_cast<int>(answers.size()));
}

TEST(AnswerFile, AFolderThatCannotTakeItIsReportedNotFatal) {
  TempFolder folder;
  // A folder standing under the file's name makes the open fail whatever rights the test runs
  // with, which taking away write permission would not do for root.
  std::filesystem::create_directory(folder.path() / kFileName);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AppendAnswer(folder.path(), Answer(2, 2, 4, 900)), csv::AppendOutcome::kFailed);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("answers: answers.csv: cannot open: it is a folder"), std::string::npos)
      << said;
  const csv::FolderText read = ReadAnswerFile(folder.path());
  EXPECT_EQ(read.notes, std::vector<std::string>{"answers.csv: a folder, not read"});
}

TEST(AnswerFile, TheStoreKeepsTheRecordsNamesAndNoFormula) {
  test_support::HeadlessRig rig;
  score::FolderScoreStore store(rig.runtime);
  AnswerRecord first = Answer(7, 8, 15, 2350);
  first.pupil = {"2B", "Ann"};
  first.time = "10:00:03";
  store.RecordAnswer(first);
  // Names cut to their fields' widths, as the record keeps them; a name like a formula guarded.
  AnswerRecord second = Answer(9, 9, 17, 61000);
  second.pupil = {"Room 4 Westside B", "=Annabelle"};
  second.time = "10:00:03";
  store.RecordAnswer(second);
  const std::string text = ReadWholeFile(rig.folder.path() / kFileName);
  // The 17 characters of the class name come back as 15, and "=Annabelle" as its first 7 behind an
  // apostrophe. 17 for 9 + 9 gives the mark 0.
  EXPECT_EQ(text,
            "date,time,class or last name,first name,lesson,mode,first addend,second addend,"
            "answer,right,milliseconds\r\n"
            "2027-01-05,10:00:03,2B,Ann,factdrill,4,7,8,15,1,2350\r\n"
            "2027-01-05,10:00:03,Room 4 Westside,'=Annabe,factdrill,4,9,9,17,0,61000\r\n");
  // And the store reads them back, every pupil's.
  EXPECT_EQ(store.ReadAnswers({"2B", "Ann"}).text, text);
}

struct ElapsedCase {
  const char* name;
  // Both times are seconds since midnight, so 36000 is ten o'clock and a later answer can have the
  // smaller number.
  double shownAt;
  double answeredAt;
  int milliseconds;
};
void PrintTo(const ElapsedCase& c, std::ostream* out) { *out << c.name; }

class AnswerTime : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(AnswerTime, IsTheMillisecondsBetweenShownAndAnswered) {
  EXPECT_EQ(ElapsedMilliseconds(GetParam().shownAt, GetParam().answeredAt),
            GetParam().milliseconds);
}

// 2.4567 seconds round up to 2457. Across midnight, 0.75 - 86399.5 is negative, and a day of 86400
// seconds added gives 1.25. An absence of 1500 seconds is held at kMostMilliseconds, and a time
// that is not a number counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerTime,
    ::testing::Values(ElapsedCase{"WithinAMinute", 36000.0, 36002.4567, 2457},
                      ElapsedCase{"AcrossMidnight", 86399.5, 0.75, 1250},
                      ElapsedCase{"PupilWentAway", 36000.0, 37500.0, kMostMilliseconds},
                      ElapsedCase{"ClockNotANumber", 36000.0, std::nan(""), 0}),
    test_support::CaseName{});

}  // namespace
}  // namespace tutor::answers
