// SPDX-License-Identifier: GPL-3.0-or-later
// The class progress screen over a small class: pages, the printout, the export, and a score
// file that stays exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "runtime/png.h"
#include "tests/headless_rig.h"
#include "tutorhub/teacher/progress_view.h"

namespace tutor::hub {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgressView : public ::testing::Test {
 protected:
  void WriteClass(int pupils) {
    std::string bytes;
    for (int i = 0; i < pupils; ++i) {
      bytes += score::EncodeRecord(
          {"Room 4", "P" + std::to_string(10 + i), "0504" + std::string(28, '0')});
    }
    scores_ = bytes + "torn";
    std::ofstream(rig.folder.path() / "Scores.DAT", std::ios::binary) << scores_;
  }
  void RunWith(std::string_view keys) {
    rig.Type(keys);
    ClassProgressView view(rig.runtime);
    view.Run();
  }
  test_support::HeadlessRig rig;
  std::string scores_;
};

TEST_F(ProgressView, PagesThroughTheClassAndLeavesTheScoreFileAlone) {
  WriteClass(23);
  RunWith("{pgdn}{pgdn}{pgdn}{up}{esc}");
  const std::string screen = rig.ScreenText();
  EXPECT_NE(screen.find("Page 2 of 3, 23 pupils"), std::string::npos) << screen;
  // Page Down stops at the last page, pupil 20 on; one up from there.
  EXPECT_EQ(rig.ScreenLine(4).substr(0, 14), "P29     Room 4");
  EXPECT_EQ(rig.ScreenLine(5).substr(0, 10), "    5/4  M");
  EXPECT_NE(screen.find("M mastered T tried"), std::string::npos);
  // Thin lines under the heads and between two pupils' rows, on a row's blank top pixels.
  for (int y : {24, 40, 56}) EXPECT_EQ(rig.runtime.screen().Pixel(300, y), 1) << y;
  EXPECT_EQ(rig.runtime.screen().Pixel(300, 32), 0);
  EXPECT_EQ(FileText(rig.folder.path() / "Scores.DAT"), scores_);
  if (const char* out = std::getenv("PROGRESS_PNG")) WritePng(rig.runtime.screen(), out);
}

TEST_F(ProgressView, PrintsAndExportsBesideTheScoreFile) {
  WriteClass(3);
  RunWith("pe{esc}");
  ASSERT_EQ(rig.capture->printJobs.size(), 1u);
  EXPECT_NE(rig.capture->printJobs[0].find("P12     Room 4"), std::string::npos);
  EXPECT_EQ(rig.capture->printJobNames, std::vector<std::string>{"class-progress"});
  const std::string name = "class-progress-" + [&] {
    const std::string date = rig.runtime.Date();
    return date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2);
  }() + ".csv";
  EXPECT_NE(FileText(rig.folder.path() / name).find("Room 4,P11,5,4,"), std::string::npos);
  EXPECT_NE(rig.ScreenLine(25).find("Saved " + name), std::string::npos);
}

TEST_F(ProgressView, NoScoreFileShowsAnEmptyClassAndCreatesNone) {
  RunWith("{pgdn}{esc}");
  EXPECT_NE(rig.ScreenText().find("No results are recorded yet."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "Scores.DAT"));
}

}  // namespace
}  // namespace tutor::hub
