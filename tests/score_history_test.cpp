// history.csv: one line a recorded set, a header when new, names kept exactly, and a folder
// that cannot take it reported without stopping anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lessonlib/score_history.h"

namespace tutor::history {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HistoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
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
  const std::string text = FileText(folder_ / kFileName);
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
  const auto entries = ParseHistory(FileText(folder_ / kFileName));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].time, "10:01:00");
}

TEST_F(HistoryFile, AFolderThatCannotTakeItIsReportedNotFatal) {
  std::filesystem::create_directory(folder_ / kFileName);  // a folder where the file should be
  testing::internal::CaptureStderr();
  EXPECT_EQ(AppendEntry(folder_, {"2026-12-20", "10:00:00", "R", "A", 1, 1, 1, 1}),
            AppendOutcome::kFailed);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("history.csv"), std::string::npos);
  EXPECT_NE(said.find("kept in the score file"), std::string::npos);
}

TEST(HistoryText, DatesAndTimesAsASpreadsheetSortsThem) {
  EXPECT_EQ(IsoDate("12-20-2026"), "2026-12-20");
  EXPECT_EQ(TimeOfDay(36000.99), "10:00:00");
  EXPECT_EQ(TimeOfDay(86399.5), "23:59:59");
  EXPECT_EQ(TimeOfDay(3723), "01:02:03");
}

}  // namespace
}  // namespace tutor::history
