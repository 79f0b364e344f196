// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey soak's check of the score file after a run: a file that was there and is gone,
// is a folder now or lost bytes is a failed run; one left alone is not.
#include "tools/score_file_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "lessonlib/score_record.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

struct AfterRunCase {
  const char* name;
  std::function<void(const std::filesystem::path& file)> run;  // what the run did to the file
  std::string problem;                                          // empty: the run passes
};

void PrintTo(const AfterRunCase& c, std::ostream* out) { *out << c.name; }

class ScoreFileCheck : public ::testing::TestWithParam<AfterRunCase> {};

TEST_P(ScoreFileCheck, FailsARunThatLostTheFileOrItsBytes) {
  const AfterRunCase& c = GetParam();
  test_support::TempFolder folder;
  const std::string record =
      score::EncodeRecord({"Class #1", "Kid#0", std::string(score::kDigitsLength, '0')});
  ScoreFiles before;
  before.reached = "Scores.DAT";
  before.bytes["Scores.DAT"] = record + record.substr(0, 10);
  before.otherPupils.insert(NamesOf(record));
  std::ofstream(folder.path() / "Scores.DAT", std::ios::binary) << before.bytes["Scores.DAT"];
  c.run(folder.path() / "Scores.DAT");
  long recorded = 0;
  EXPECT_EQ(CheckScoreFiles(folder.path(), before, recorded), c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    AfterRun, ScoreFileCheck,
    ::testing::Values(
        AfterRunCase{"Unchanged", [](const std::filesystem::path&) {}, ""},
        AfterRunCase{"Deleted",
                     [](const std::filesystem::path& file) { std::filesystem::remove(file); },
                     "Scores.DAT vanished"},
        AfterRunCase{"ReplacedByAFolder",
                     [](const std::filesystem::path& file) {
                       std::filesystem::remove(file);
                       std::filesystem::create_directory(file);
                     },
                     "Scores.DAT is no longer a regular file"},
        AfterRunCase{"Shortened",
                     [](const std::filesystem::path& file) {
                       std::filesystem::resize_file(file, score::kRecordLength);
                     },
                     "the file shrank from " + std::to_string(score::kRecordLength + 10)}),
    test_support::CaseName());

TEST(ScoreFileCheck, ARunThatFoundNoFileMayLeaveNone) {
  test_support::TempFolder folder;
  ScoreFiles before;
  before.reached = "Scores.DAT";
  long recorded = 0;
  EXPECT_EQ(CheckScoreFiles(folder.path(), before, recorded), "");
  EXPECT_EQ(recorded, 0);
}

}  // namespace
}  // namespace tutor
