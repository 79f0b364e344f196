// SPDX-License-Identifier: GPL-3.0-or-later
// answers.csv: one line an answer with its time, one header, names kept exactly, damaged and
// huge files read in one pass, and a folder that cannot take it reported without stopping
// anything.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lessonlib/answer_log.h"
#include "runtime/files/folder_files.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor::answers {
namespace {

using test_support::TempFolder;

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

AnswerRecord Answer(int addend1, int addend2, int given, int milliseconds) {
  return {"2027-01-05", "10:00:00", "Room 4", "Ann", "factdrill", 4, addend1, addend2, given,
          given == addend1 + addend2 ? Judgement::kRight : Judgement::kWrong, milliseconds};
}

TEST(AnswerFile, AnswersFollowOneHeaderAndReadBackAsWritten) {
  TempFolder folder;
  AnswerRecord odd = Answer(7, 8, 15, 2400);
  odd.recordName = "Smith, \"Jo\"";
  odd.greetName = "=Jo";
  EXPECT_EQ(AppendAnswer(folder.path(), odd), AppendOutcome::kAppended);
  EXPECT_EQ(AppendAnswer(folder.path(), Answer(3, 4, 8, 6100)), AppendOutcome::kAppended);
  const std::string text = FileText(folder.path() / kFileName);
  EXPECT_EQ(text.rfind(HeaderLine(), 0), 0u);
  EXPECT_EQ(text.find(HeaderLine(), 1), std::string::npos);
  EXPECT_NE(text.find("\r\n2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,8,no,6100\r\n"),
            std::string::npos)
      << text;
  const std::vector<AnswerRecord> read = ParseAnswers(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].recordName, "Smith, \"Jo\"");
  EXPECT_EQ(read[0].greetName, "=Jo");  // the formula guard is the file's, not the name's
  EXPECT_EQ(read[0].judgement, Judgement::kRight);
  EXPECT_EQ(read[0].milliseconds, 2400);
  EXPECT_EQ(read[1].addend1, 3);
  EXPECT_EQ(read[1].given, 8);
  EXPECT_EQ(read[1].judgement, Judgement::kWrong);
  // Made with the folder's group bits, whatever the umask.
  struct stat status {};
  ASSERT_EQ(::stat((folder.path() / kFileName).c_str(), &status), 0);
  struct stat folderStatus {};
  ASSERT_EQ(::stat(folder.path().c_str(), &folderStatus), 0);
  EXPECT_EQ(status.st_mode & 07777, ModesForFolder(folderStatus.st_mode).file);
}

struct DamagedCase {
  const char* name;
  std::string line;  // stands between two good lines
};
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

const DamagedCase kDamaged[] = {
    {"Torn", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,7,yes\r\n"},
    {"FieldTooMany", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,7,yes,900,1\r\n"},
    {"AddendZero", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,0,4,4,yes,900\r\n"},
    {"AddendTen", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,10,4,14,yes,900\r\n"},
    {"AnswerOfThreeDigits", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,100,no,900\r\n"},
    {"JudgementNotYesOrNo", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,7,true,900\r\n"},
    {"NegativeTime", "2027-01-05,10:00:00,Room 4,Ann,factdrill,4,3,4,7,yes,-900\r\n"},
    {"DateAsTheClockWritesIt", "01-05-2027,10:00:00,Room 4,Ann,factdrill,4,3,4,7,yes,900\r\n"},
    {"TimeWithoutSeconds", "2027-01-05,10:00,Room 4,Ann,factdrill,4,3,4,7,yes,900\r\n"},
    {"StrayQuote", "2027-01-05,10:00:00,\"Room 4,Ann,factdrill,4,3,4,7,yes,900\r\n"},
    {"BinaryNoise", std::string("\0\x01\xff,,,\"\"\r\n", 10)},
};

class DamagedAnswerLine : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedAnswerLine, IsLeftOutAndTheLinesAroundItRead) {
  const std::string text = HeaderLine() + AnswerLine(Answer(1, 1, 2, 800)) + GetParam().line +
                           AnswerLine(Answer(9, 9, 18, 1200));
  const std::vector<AnswerRecord> read = ParseAnswers(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].addend1, 1);
  EXPECT_EQ(read[1].addend1, 9);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedAnswerLine, ::testing::ValuesIn(kDamaged),
                         test_support::CaseName{});

TEST(AnswerFile, AHugeFileIsReadFromItsNewestLinesUpToTheLimit) {
  TempFolder folder;
  std::string text = HeaderLine();
  for (int i = 0; i < 2000; ++i) text += AnswerLine(Answer(1 + i % 9, 2, 3 + i % 9, i));
  std::ofstream(folder.path() / kFileName, std::ios::binary) << text;
  const AnswerText read = ReadAnswerFile(folder.path(), 4096);
  EXPECT_LE(read.text.size(), 4096u);
  ASSERT_EQ(read.notes, std::vector<std::string>{"Only the newest 4096 bytes of answers.csv read"});
  const std::vector<AnswerRecord> answers = ParseAnswers(read.text);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back().milliseconds, 1999);  // the newest answer is kept whole
  EXPECT_EQ(answers.front().milliseconds, 2000 - static_cast<int>(answers.size()));
}

TEST(AnswerFile, AFolderThatCannotTakeItIsReportedNotFatal) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / kFileName);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AppendAnswer(folder.path(), Answer(2, 2, 4, 900)), AppendOutcome::kFailed);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("answers: answers.csv: cannot open: it is a folder"), std::string::npos)
      << said;
  const AnswerText read = ReadAnswerFile(folder.path());
  EXPECT_EQ(read.notes, std::vector<std::string>{"answers.csv: a folder, not read"});
}

TEST(AnswerFile, OnePupilsAnswersAreFoundByBothNames) {
  AnswerRecord other = Answer(5, 5, 10, 700);
  other.greetName = "Annabel";  // same class, another pupil
  AnswerRecord otherClass = Answer(6, 6, 12, 700);
  otherClass.recordName = "Room 5";
  const std::string text = HeaderLine() + AnswerLine(Answer(2, 3, 5, 900)) + AnswerLine(other) +
                           AnswerLine(otherClass) + AnswerLine(Answer(4, 4, 8, 950));
  const std::vector<AnswerRecord> ann = AnswersOf(text, {"Room 4", "Ann"});
  ASSERT_EQ(ann.size(), 2u);
  EXPECT_EQ(ann[0].addend1, 2);
  EXPECT_EQ(ann[1].addend1, 4);
}

struct ElapsedCase {
  const char* name;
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

INSTANTIATE_TEST_SUITE_P(
    Table, AnswerTime,
    ::testing::Values(ElapsedCase{"WithinAMinute", 36000.0, 36002.4567, 2457},
                      ElapsedCase{"AcrossMidnight", 86399.5, 0.75, 1250},
                      ElapsedCase{"PupilWentAway", 36000.0, 37500.0, kMostMilliseconds},
                      ElapsedCase{"ClockNotANumber", 36000.0, std::nan(""), 0}),
    test_support::CaseName{});

}  // namespace
}  // namespace tutor::answers
