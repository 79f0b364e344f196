// SPDX-License-Identifier: GPL-3.0-or-later
// Whole round trips from tutorhub: names, a scored colsum problem, the result in the score
// file, and after-lesson choice 3 bringing tutorhub back for a new pupil; both worksheet
// printers through every choice and back to the menu.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/host.h"
#include "tests/file_text.h"
#include "tests/headless_rig.h"

namespace tutor {
namespace {

TEST(LauncherFlow, ScoredProblemIsRecordedAndChoiceThreeAsksForANewPupil) {
  test_support::HeadlessRig rig;
  rig.runtime.random().GiveNextValues({0.45, 0.32});  // the problem 45 + 32
  // Names, colsum; 2 digits, 2 addends, option 3, 3 problems; answer 77 from the ones; Esc at
  // the pause ends the set; choice 3.
  rig.Type("Ann{enter}2B{enter}1");
  rig.Type("2233{enter}77{esc}3");
  Host host(rig.runtime);
  RunResult result = host.Run("tutorhub", rig.block);

  EXPECT_EQ(result.ending, RunEnding::kRunEnded);
  EXPECT_EQ(result.program, "tutorhub");
  const std::vector<std::string> expected = {"tutorhub", "colsum", "tutorhub"};
  EXPECT_EQ(host.ProgramsStarted(), expected);
  EXPECT_EQ(host.block().SharedName1[1], "");
  EXPECT_NE(rig.ScreenText().find("Type your name"), std::string::npos) << rig.ScreenText();

  EXPECT_EQ(test_support::ReadWholeFile(rig.folder.path() / "Scores.DAT"),
            std::string("2B             Ann    ") + "00000000" + "0101" + std::string(20, '0'));
}

TEST(LauncherFlow, TeacherPrintsEveryWorksheetAndComesBackEachTime) {
  test_support::HeadlessRig rig;
  // factsheet: both sheets, Esc at one confirmation, then the way back. sumsheet: one sheet,
  // then Esc at its start screen.
  rig.Type("Ann{enter}2B{enter}3");
  rig.Type(" 1  2  1{esc} 3");
  rig.Type("4 236y {esc}");
  Host host(rig.runtime);
  const RunResult result = host.Run("tutorhub", rig.block);

  EXPECT_EQ(result.ending, RunEnding::kRunEnded);
  const std::vector<std::string> expected = {"tutorhub", "factsheet", "tutorhub", "sumsheet",
                                             "tutorhub"};
  EXPECT_EQ(host.ProgramsStarted(), expected);
  ASSERT_EQ(rig.capture->printJobs.size(), 4u);
  const char* titles[] = {"ADDITION FACTS WORKSHEET", "SUBTRACTION FACTS WORKSHEET",
                          "ADDITION WORKSHEET - 2 Digit Numbers)", "ADDITION WORKSHEET\r\n"};
  for (size_t job = 0; job < 4; ++job) {
    EXPECT_NE(rig.capture->printJobs[job].find(titles[job]), std::string::npos) << job;
  }
  EXPECT_NE(rig.ScreenText().find("Welcome back, Ann!"), std::string::npos) << rig.ScreenText();
}

}  // namespace
}  // namespace tutor
