// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's record of a class folder: the same files as a desktop lesson writes, each
// set once however often it comes, the newer result kept, and a folder that cannot keep a set
// said as such.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "factdrill/factdrill.h"
#include "lessonlib/score_file.h"
#include "lessonlib/score_history.h"
#include "server/class_record.h"
#include "tests/child_process.h"
#include "tests/lesson_probe.h"
#include "tests/test_support.h"
#include "tests/unprivileged_user.h"

namespace tutor::server {
namespace {

using test_support::HeadlessRig;
using test_support::TempFolder;

// Binary mode keeps the line ends as they are, which the byte for byte comparisons need. An absent
// file reads as empty.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Today on this machine, as the server and the headless clock each write it.
std::string Today(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// Calls that differ in the id alone describe the same set: same pupil, lesson 1, slot 2, counts,
// date and time. The resend tests rely on that. The date is today's because the server puts its
// own date on a set from years off.
SetEntry ASet(std::string id, int problems = 10, int right = 8, std::string time = "10:00:00") {
  return {std::move(id), {"Smith", "Ann"}, 1, 2, problems, right, Today("%Y-%m-%d"),
          std::move(time)};
}

size_t HistoryEntries(const std::filesystem::path& folder) {
  return history::ParseHistory(ReadBytes(folder / "history.csv")).size();
}

// With one pupil in the file this is that pupil's 32 digits, four a slot: two for problems, two
// for right. A file shorter than the 22 columns of names makes substr throw, which fails the test.
std::string SlotDigits(const std::filesystem::path& folder) {
  return ReadBytes(folder / "Scores.DAT").substr(22);
}

TEST(ClassRecord, WritesASetByteForByteAsADesktopLessonDoes) {
  HeadlessOptions options;
  options.date = Today("%m-%d-%Y");
  // The two histories are compared to the byte, time included, so the lesson's entry has to carry
  // the same 10:00:00 that ASet gives by default.
  options.clockStep = 0;
  HeadlessRig desktop(options);
  test_support::LessonProbe lesson(desktop, kFactdrillVariant);
  lesson.RecordName = "Smith";
  lesson.GreetName = "Ann";
  lesson.RecordLessonResult(1, 2, 10, 8);

  TempFolder served;
  ClassRecord record(served.path());
  EXPECT_EQ(record.Record(ASet("tablet-01-0001")), SetOutcome::kRecorded);
  EXPECT_EQ(ReadBytes(served.path() / "Scores.DAT"),
            ReadBytes(desktop.folder.path() / "Scores.DAT"));
  EXPECT_EQ(ReadBytes(served.path() / "history.csv"),
            ReadBytes(desktop.folder.path() / "history.csv"));
}

TEST(ClassRecord, ADesktopLessonAndTheServerKeepEachOthersResults) {
  HeadlessOptions options;
  options.date = Today("%m-%d-%Y");
  HeadlessRig desktop(options);
  ClassRecord record(desktop.folder.path());
  ASSERT_EQ(record.Record(ASet("tablet-01-0001", 10, 8)), SetOutcome::kRecorded);
  test_support::LessonProbe lesson(desktop, kFactdrillVariant);
  lesson.RecordName = "Smith";
  lesson.GreetName = "Ann";
  // The lesson reads the pupil's record from the folder here; the two checks that follow look at
  // the table it fills, indexed by lesson, slot, then 1 for problems and 2 for right.
  lesson.LoadScoreRecord();
  EXPECT_EQ(desktop.block.ScoreTable[1][2][1], 10) << "the lesson sees the tablet's set";
  EXPECT_EQ(desktop.block.ScoreTable[1][2][2], 8);
  lesson.RecordLessonResult(1, 1, 5, 5);
  // The time is later than the first set's 10:00:00 in the same slot, so this result replaces it.
  SetEntry later = ASet("tablet-01-0002", 12, 11, "23:59:58");
  ASSERT_EQ(record.Record(later), SetOutcome::kRecorded);
  // 0505 is the lesson's set in slot 1, and 1211 the later tablet set that took the place of 1008
  // in slot 2. Neither writer wiped out the other's slot.
  EXPECT_EQ(SlotDigits(desktop.folder.path()), "05051211" + std::string(24, '0'));
  // The history keeps all three sets, the replaced one as well.
  EXPECT_EQ(HistoryEntries(desktop.folder.path()), 3u);
}

struct ResendCase {
  const char* name;
  SetEntry again;
  bool idsFileLost;  // the server was killed before it kept the first set's id
  bool restarted;    // and started again on the folder
};
void PrintTo(const ResendCase& c, std::ostream* out) { *out << c.name; }

class ClassRecordResend : public ::testing::TestWithParam<ResendCase> {};

TEST_P(ClassRecordResend, CountsTheSetOnce) {
  const ResendCase& c = GetParam();
  TempFolder folder;
  auto record = std::make_unique<ClassRecord>(folder.path());
  ASSERT_EQ(record->Record(ASet("tablet-01-0001")), SetOutcome::kRecorded);
  const std::string scores = ReadBytes(folder.path() / "Scores.DAT");
  // Without the ids file a restarted record has to recognise the set by its line in the history.
  if (c.idsFileLost) std::filesystem::remove(folder.path() / kSetIdsFileName);
  // The new object has nothing of the old one's memory, so what it knows of the first set comes
  // from the folder.
  if (c.restarted) record = std::make_unique<ClassRecord>(folder.path());
  EXPECT_EQ(record->Record(c.again), SetOutcome::kAlreadyRecorded);
  EXPECT_EQ(HistoryEntries(folder.path()), 1u);
  // A repeat must leave the score file unchanged to the byte, besides adding no history entry.
  EXPECT_EQ(ReadBytes(folder.path() / "Scores.DAT"), scores);
}

// The last case comes under a new id, so the match has to rest on the pupil, slot, counts, date
// and time being the same.
INSTANTIATE_TEST_SUITE_P(
    Resends, ClassRecordResend,
    ::testing::Values(ResendCase{"SameIdAgain", ASet("tablet-01-0001"), false, false},
                      ResendCase{"SameIdAfterARestart", ASet("tablet-01-0001"), false, true},
                      ResendCase{"IdsFileLostInAKill", ASet("tablet-01-0001"), true, true},
                      ResendCase{"AnotherTabOfTheSamePageSendsItUnderAnotherId",
                                 ASet("tablet-01-9999"), false, false}),
    test_support::CaseName());

TEST(ClassRecord, AHalfWrittenLineAKillLeftIsCutOffAndTheNextSetCounts) {
  TempFolder folder;
  {
    ClassRecord record(folder.path());
    ASSERT_EQ(record.Record(ASet("tablet-01-0001", 10, 8, "09:00:00")), SetOutcome::kRecorded);
  }
  const std::string whole = ReadBytes(folder.path() / "history.csv");
  // The piece stops inside the name and has no line end, so a line simply appended after it would
  // run together with it.
  std::ofstream(folder.path() / "history.csv", std::ios::app | std::ios::binary)
      << Today("%Y-%m-%d") << ",09:30:00,Smi";
  ClassRecord record(folder.path());
  ASSERT_EQ(record.Record(ASet("tablet-01-0002", 10, 9, "10:00:00")), SetOutcome::kRecorded);
  const std::string history = ReadBytes(folder.path() / "history.csv");
  EXPECT_EQ(history.substr(0, whole.size()), whole);
  // The new line begins exactly where the whole ones ended, which shows that the piece was removed
  // and not merely closed with a line end.
  EXPECT_EQ(history.substr(whole.size()), Today("%Y-%m-%d") + ",10:00:00,Smith,Ann,1,2,10,9\r\n");
}

TEST(ClassRecord, AnIdOfAnotherSetIsRefusedAndNothingWritten) {
  TempFolder folder;
  ClassRecord record(folder.path());
  ASSERT_EQ(record.Record(ASet("tablet-01-0001")), SetOutcome::kRecorded);
  // The id is known but the set now has 2 right instead of 8, so it cannot be a resend. Taking it
  // for one would lose a result without a word.
  EXPECT_THROW(record.Record(ASet("tablet-01-0001", 10, 2)), SetIdTaken);
  EXPECT_EQ(HistoryEntries(folder.path()), 1u);
  EXPECT_EQ(SlotDigits(folder.path()), "00001008" + std::string(24, '0'));
}

TEST(ClassRecord, ALateOlderSetGoesIntoTheHistoryAndTheSlotKeepsTheNewer) {
  TempFolder folder;
  ClassRecord record(folder.path());
  ASSERT_EQ(record.Record(ASet("tablet-01-0002", 12, 12, "11:00:00")), SetOutcome::kRecorded);
  // What decides is the time of the set, not its arrival: 09:00 comes in after 11:00, so 1212
  // stays in the slot while the history gains the older set.
  EXPECT_EQ(record.Record(ASet("tablet-02-0001", 10, 3, "09:00:00")), SetOutcome::kKeptNewer);
  EXPECT_EQ(SlotDigits(folder.path()), "00001212" + std::string(24, '0'));
  EXPECT_EQ(HistoryEntries(folder.path()), 2u);
}

// A line whose date was edited out of shape stands for no set: it never holds the slot's later
// sets back, as it dates nothing when results are added from files.
TEST(ClassRecord, AHistoryLineWithADateEditedByHandDoesNotHoldTheSlot) {
  TempFolder folder;
  // The line is for the same pupil, lesson and slot as the set sent next, and its year would make
  // it the newer one if it were taken as a date.
  std::ofstream(folder.path() / "history.csv", std::ios::binary)
      << history::HeaderLine() << "31.12.2099,10:00:00,Smith,Ann,1,2,10,10\r\n";
  ClassRecord record(folder.path());
  EXPECT_EQ(record.Record(ASet("tablet-01-0001", 10, 8)), SetOutcome::kRecorded);
  EXPECT_EQ(SlotDigits(folder.path()), "00001008" + std::string(24, '0'));
}

TEST(ClassRecord, ASetFromAClockYearsOffIsDatedByTheServerAndCountedOnce) {
  TempFolder folder;
  ClassRecord record(folder.path());
  SetEntry set = ASet("tablet-01-0001");
  set.date = "1999-12-31";
  ASSERT_EQ(record.Record(set), SetOutcome::kRecorded);
  // The set comes again with its wrong date, while the history holds the server's, so a plain
  // comparison of dates would not find it. The restarted record has to know it as well.
  EXPECT_EQ(record.Record(set), SetOutcome::kAlreadyRecorded);
  ClassRecord restarted(folder.path());
  EXPECT_EQ(restarted.Record(set), SetOutcome::kAlreadyRecorded);
  const auto entries = history::ParseHistory(ReadBytes(folder.path() / "history.csv"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].date, Today("%Y-%m-%d"));
}

TEST(ClassRecord, AReadOnlyFolderIsAFaultNamingItAndNothingIsWritten) {
  TempFolder folder;
  // The work runs as an unprivileged user because root may write to a folder whatever its
  // permission bits say.
  const std::string answer = test_support::AsUnprivilegedUser(folder.path(), [&] {
    ::chmod(folder.path().c_str(), 0555);
    try {
      // The constructor is inside the try too, so a fault counts whether it is raised on opening
      // the folder or on recording.
      ClassRecord record(folder.path());
      record.Record(ASet("tablet-01-0001"));
    } catch (const FolderFault& fault) {
      return std::string(fault.what());
    }
    return std::string("no fault");
  });
  EXPECT_NE(answer.find("Scores.DAT"), std::string::npos) << answer;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Scores.DAT"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "history.csv"));
}

TEST(ClassRecord, AFullDiskIsAFaultAndTheSetCountsWhenSentAgain) {
  TempFolder folder;
  {
    ClassRecord record(folder.path());
    ASSERT_EQ(record.Record(ASet("tablet-01-0001", 10, 8, "09:00:00")), SetOutcome::kRecorded);
  }
  // Measured before the child starts, because the limit set there is worked out from it.
  const uintmax_t used = std::filesystem::file_size(folder.path() / "history.csv");
  // A child process is used because a lowered hard limit cannot be raised again without privilege
  // and would hold for the tests that follow.
  const std::string answer = test_support::InChildProcess([&] {
    // By default this signal ends a process that writes past its file size limit; when it is
    // ignored, the write fails with an error, much as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // Four more bytes fit into the history, while the new line needs forty, so the write is cut
    // short in the middle of the line.
    const rlimit full{used + 4, used + 4};
    ::setrlimit(RLIMIT_FSIZE, &full);
    try {
      ClassRecord record(folder.path());
      record.Record(ASet("tablet-01-0002", 10, 9, "10:00:00"));
    } catch (const FolderFault& fault) {
      return std::string(fault.what());
    }
    return std::string("no fault");
  });
  EXPECT_NE(answer.find("history.csv"), std::string::npos) << answer;
  // Whatever the failed write left behind does not count as an entry.
  EXPECT_EQ(HistoryEntries(folder.path()), 1u);
  ClassRecord record(folder.path());
  // The answer must be kRecorded: a set whose recording failed may not be remembered as kept, or
  // the pupil's result would be lost when the tablet sends it again.
  EXPECT_EQ(record.Record(ASet("tablet-01-0002", 10, 9, "10:00:00")), SetOutcome::kRecorded);
  EXPECT_EQ(HistoryEntries(folder.path()), 2u);
  EXPECT_EQ(SlotDigits(folder.path()), "00001009" + std::string(24, '0'));
}

}  // namespace
}  // namespace tutor::server
