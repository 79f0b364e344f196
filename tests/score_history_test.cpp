// SPDX-License-Identifier: GPL-3.0-or-later
// history.csv: one line a recorded set, a header when new, names kept exactly, and a folder
// that cannot take it reported without stopping anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>

#include <csignal>

#include "lessonlib/score_history.h"
#include "tests/child_process.h"
#include "tests/file_text.h"
#include "tests/test_support.h"

namespace tutor::history {
namespace {

using test_support::ReadWholeFile;

class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's own name go into the path, so tests running at the same time
    // in separate processes do not share a folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("history-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(HistoryFile, EntriesFollowOneHeaderAndReadBackAsWritten) {
  const HistoryEntry first{"2026-12-20", "10:05:09", "Smith, \"Jo\"", "=Jo", 1, 2, 10, 8};
  const HistoryEntry second{"2026-12-21", "09:00:00", "Room 4", "Ann", 2, 1, 5, 5};
  EXPECT_EQ(AppendEntry(folder_, first), AppendOutcome::kAppended);
  EXPECT_EQ(AppendEntry(folder_, second), AppendOutcome::kAppended);
  const std::string text = ReadWholeFile(folder_ / kFileName);
  EXPECT_EQ(text.rfind(HeaderLine(), 0), 0u);
  EXPECT_EQ(text.find(HeaderLine(), 1), std::string::npos);
  const auto entries = ParseHistory(text);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].recordName, "Smith, \"Jo\"");
  EXPECT_EQ(entries[0].greetName, "=Jo");  // the formula guard is the file's, not the name's
  EXPECT_EQ(entries[0].modeSlot, 2);
  EXPECT_EQ(entries[0].right, 8);
  EXPECT_EQ(entries[1].date, "2026-12-21");
}

TEST_F(HistoryFile, DamagedLinesAreLeftOutAndTheRestReads) {
  std::ofstream(folder_ / kFileName, std::ios::binary)
      << HeaderLine() << "2026-12-20,10:00:00,Room 4,Ann,1,1,10\r\n"  // torn
      << "2026-12-20,10:00:00,Room 4,Ann,x,1,10,9\r\n"                // not a number
      << EntryLine({"2026-12-20", "10:01:00", "Room 4", "Ann", 1, 1, 10, 9});
  const auto entries = ParseHistory(ReadWholeFile(folder_ / kFileName));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].time, "10:01:00");
}

TEST_F(HistoryFile, AnEntryAfterALastLineWithoutItsLineEndStartsALineOfItsOwn) {
  // As an editor that saves without the last line end leaves it.
  std::string line = EntryLine({"2026-12-20", "10:00:00", "Room 4", "Bob", 1, 1, 10, 7});
  line.resize(line.size() - 2);
  std::ofstream(folder_ / kFileName, std::ios::binary) << HeaderLine() << line;
  EXPECT_EQ(AppendEntry(folder_, {"2026-12-21", "09:00:00", "Room 4", "Ann", 2, 1, 5, 5}),
            AppendOutcome::kAppended);
  const auto entries = ParseHistory(test_support::ReadWholeFile(folder_ / kFileName));
  ASSERT_EQ(entries.size(), 2u) << test_support::ReadWholeFile(folder_ / kFileName);
  EXPECT_EQ(entries[0].greetName, "Bob");
  EXPECT_EQ(entries[0].right, 7);
  EXPECT_EQ(entries[1].greetName, "Ann");
}

// An entry whose line is `extra` bytes longer than the longest a line may be.
HistoryEntry EntryOfLength(long extra) {
  HistoryEntry entry{"2026-12-20", "10:00:00", "", "Ann", 1, 1, 10, 9};
  const size_t shortest = EntryLine(entry).size();
  entry.recordName.assign(static_cast<size_t>(static_cast<long>(kLongestLine - shortest) + extra),
                          'R');
  return entry;
}

// Whatever the writer writes, the reader reads: both keep the one limit.
TEST_F(HistoryFile, TheWriterAndTheReaderKeepOneLineLimit) {
  const HistoryEntry longest = EntryOfLength(0);
  ASSERT_EQ(EntryLine(longest).size(), kLongestLine);
  EXPECT_EQ(AppendEntry(folder_, longest), AppendOutcome::kAppended);
  testing::internal::CaptureStderr();
  EXPECT_EQ(AppendEntry(folder_, EntryOfLength(1)), AppendOutcome::kFailed);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("longer than the 1024"), std::string::npos);
  const auto entries = ParseHistory(test_support::ReadWholeFile(folder_ / kFileName));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].recordName, longest.recordName);
  // A longer line in the file, as no writer of ours makes it, is left out, quoted or not.
  for (const bool quoted : {false, true}) {
    HistoryEntry tooLong = EntryOfLength(1);
    // A comma in the name quotes it: two bytes of quotes for two of the name's.
    if (quoted) tooLong.recordName.replace(0, 3, ",");
    const std::string line = EntryLine(tooLong);
    ASSERT_EQ(line.size(), kLongestLine + 1) << line;
    EXPECT_EQ(line.find('"') != std::string::npos, quoted);
    EXPECT_TRUE(ParseHistory(line).empty()) << quoted;
    tooLong.recordName.pop_back();
    EXPECT_EQ(ParseHistory(EntryLine(tooLong)).size(), 1u) << quoted;
  }
}

// A program killed while it makes the file, here by the file size limit's signal in the
// middle of writing the header, leaves no temporary file behind in the class's folder.
TEST_F(HistoryFile, AProgramKilledWhileItMakesTheFileLeavesNothingBehind) {
  const std::string answer = test_support::InChildProcess([&] {
    const rlimit noCore{0, 0};
    const rlimit tiny{16, 16};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_DFL);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    AppendEntry(folder_, {"2026-12-21", "09:00:00", "Room 4", "Ann", 2, 1, 5, 5});
    return std::string("not killed");
  });
  EXPECT_EQ(answer, "child: died");
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    ADD_FAILURE() << "left behind: " << entry.path();
  }
}

TEST_F(HistoryFile, AFolderThatCannotTakeItIsReportedNotFatal) {
  // A directory of that name cannot be opened as a file for writing, so the append fails whatever
  // rights the user running the tests has.
  std::filesystem::create_directory(folder_ / kFileName);  // a folder where the file should be
  // Capturing has to begin before the call, or the message would go to the real stderr and the
  // text checks would have nothing to search.
  testing::internal::CaptureStderr();
  EXPECT_EQ(AppendEntry(folder_, {"2026-12-20", "10:00:00", "R", "A", 1, 1, 1, 1}),
            AppendOutcome::kFailed);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("history.csv"), std::string::npos);
  EXPECT_NE(said.find("kept in the score file"), std::string::npos);
}

struct QuoteCase {
  const char* name;
  std::string damaged;  // a line among good ones
  // 3 means that the line in the middle is itself valid; 2 means that it alone is dropped.
  size_t entries;       // entries read from the three lines
};
void PrintTo(const QuoteCase& c, std::ostream* out) { *out << c.name; }

class HistoryQuotes : public ::testing::TestWithParam<QuoteCase> {};

// A stray quote costs its own line at most, never the lines after it.
TEST_P(HistoryQuotes, ALineWithAStrayQuoteCostsNoOtherLine) {
  const std::string good = EntryLine({"2026-12-20", "10:01:00", "Room 4", "Ann", 1, 1, 10, 9});
  // The good line after the damaged one matters most: a reader that let an open quote run on would
  // swallow it and return too few entries.
  const auto entries = ParseHistory(HeaderLine() + good + GetParam().damaged + good);
  EXPECT_EQ(entries.size(), GetParam().entries);
  // The case lines end in 9 as the good ones do, so a value shifted by misread fields shows up
  // here.
  for (const HistoryEntry& entry : entries) EXPECT_EQ(entry.right, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HistoryQuotes,
    ::testing::Values(
        QuoteCase{"QuoteAtTheStart", "\"2026-12-20,10:00:00,Room 4,Ann,1,1,10,9\r\n", 2},
        QuoteCase{"QuoteInAName", "2026-12-20,10:00:00,\"Room 4,Ann,1,1,10,9\r\n", 2},
        QuoteCase{"TextAfterAClosingQuote", "2026-12-20,10:00:00,\"Room\"4,Ann,1,1,10,9\r\n", 2},
        QuoteCase{"LineEndInsideQuotes", "2026-12-20,10:00:00,\"Room\r\n4\",Ann,1,1,10,9\r\n", 3},
        QuoteCase{"DoubledQuotes", "2026-12-20,10:00:00,\"Ro\"\"om\",\"A,n\",1,1,10,9\r\n", 3}),
    test_support::CaseName());

TEST_F(HistoryFile, TheTeachersViewReadsTheNewestLinesUpToTheLimit) {
  std::string text = HeaderLine();
  for (int minute = 10; minute < 60; ++minute) {
    text += EntryLine({"2026-12-20", "10:" + std::to_string(minute) + ":00", "R", "A", 1, 1, 2, 1});
  }
  std::ofstream(folder_ / kFileName, std::ios::binary) << text;
  const HistoryText read = ReadHistoryFile(folder_, 100);
  EXPECT_EQ(read.notes, std::vector<std::string>{"history.csv: only its newest 100 bytes read"});
  const auto entries = ParseHistory(read.text);
  ASSERT_FALSE(entries.empty());
  EXPECT_LT(entries.size(), 4u);
  EXPECT_EQ(entries.back().time, "10:59:00");
  EXPECT_EQ(read.text.substr(0, 10), "2026-12-20");  // from a line's start
  const HistoryText whole = ReadHistoryFile(folder_);
  EXPECT_EQ(whole.text, text);
  EXPECT_TRUE(whole.notes.empty());
  EXPECT_TRUE(ReadHistoryFile(folder_ / "none").text.empty());
}

// The note stands on the teacher's view's last row, whose 39 columns must hold all of it.
TEST_F(HistoryFile, TheNoteOfALongHistoryFitsTheViewsRow) {
  const std::filesystem::path path = folder_ / kFileName;
  std::ofstream(path, std::ios::binary) << HeaderLine();
  std::filesystem::resize_file(path, kMostHistoryBytes + 100);  // sparse: no disk is used
  const HistoryText read = ReadHistoryFile(folder_);
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_EQ(read.notes[0], "history.csv: only its newest 64 MB read");
  EXPECT_LE(read.notes[0].size(), 39u);
}

TEST(HistoryText, DatesAndTimesAsASpreadsheetSortsThem) {
  EXPECT_EQ(IsoDate("12-20-2026"), "2026-12-20");
  // Seconds since midnight lose their fraction instead of being rounded, so 86399.5 stays 23:59:59
  // and does not become 24:00:00. 3723 is 3600 + 2 * 60 + 3.
  EXPECT_EQ(TimeOfDay(36000.99), "10:00:00");
  EXPECT_EQ(TimeOfDay(86399.5), "23:59:59");
  EXPECT_EQ(TimeOfDay(3723), "01:02:03");
}

}  // namespace
}  // namespace tutor::history
