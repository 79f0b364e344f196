// SPDX-License-Identifier: GPL-3.0-or-later
// tutorsim from the command line: how a run ends, its exit status, and what it writes.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "program_list.h"  // generated from the program list
#include "tests/file_text.h"
#include "tests/headless_rig.h"

namespace {

using tutor::test_support::ReadWholeFile;

// Runs the tutorsim binary through the shell and checks its exit status, its printed text and the
// files it leaves behind. RunSim hands back status and text as a SimRun, with both output streams
// merged; the help test opens its own pipe because it needs standard output alone. Tests that let
// a program run pass a fresh temporary folder as --dir and read its files only after pclose has
// waited for the run to end.
struct SimRun {
  int status;
  std::string output;
};

// The shell splits the arguments, so callers quote what must stay together: ' 5' arrives with its
// leading space.
SimRun RunSim(const std::string& arguments) {
  std::string command = std::string(TUTORSIM_PATH) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  int status = pipe ? pclose(pipe) : -1;
  // A failed popen leaves -1, which does not count as a normal exit, so the status is -1 and
  // matches no expected code.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Tutorsim, UsageErrorsExitWithTwo) {
  for (const char* arguments :
       {"--program chess", "--keys '{nokey}'", "--random 1.5", "--random nan", "--clock soon",
        "--clock nan", "--clock -inf", "--clock 1e400", "--clock ' 5'", "--date 2027-01-05",
        "--date 13-45-2027", "--date 00-10-2027", "--date 04-31-2027", "--date 02-29-2027",
        "--frobnicate 1", "--program"}) {
    SimRun run = RunSim(arguments);
    EXPECT_EQ(run.status, 2) << arguments << ": " << run.output;
    EXPECT_NE(run.output.find("usage"), std::string::npos) << arguments;
  }
}

TEST(Tutorsim, NumbersAndDaysAtTheEdgesOfTheirRangesAreAccepted) {
  tutor::test_support::TempFolder folder;
  // 1e-320 is below the normal range of a double but not zero, unlike 1e400 above, which
  // overflows. 2028 is a leap year, 2027 is not.
  for (const char* arguments : {"--clock 1e-320", "--clock 0", "--clock 86399.99",
                                "--date 02-29-2028", "--date 12-31-2027", "--random 0,0.999999"}) {
    SimRun run =
        RunSim(std::string(arguments) + " --program sumsheet --dir " + folder.path().string());
    EXPECT_EQ(run.status, 0) << arguments << ": " << run.output;
  }
}

TEST(Tutorsim, HelpPrintsTheUsageAndEveryProgramOnStandardOutput) {
  const std::string command = std::string(TUTORSIM_PATH) + " --keys x --help 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Searching backwards from position 0 can match only at the very start, so nothing may come
  // before the usage.
  EXPECT_EQ(output.rfind("usage: tutorsim", 0), 0u) << output;
  std::string programs = "programs:";
  for (std::string_view name : tutor::kProgramNames) programs += " " + std::string(name);
  EXPECT_NE(output.find(programs + "\n"), std::string::npos) << output;
}

TEST(Tutorsim, KeysRunningOutEndTheRunCleanly) {
  tutor::test_support::TempFolder folder;
  const auto screen = folder.path() / "screen.txt";
  SimRun run = RunSim("--program sumsheet --dir " + folder.path().string() + " --screen-text " +
                      screen.string());
  EXPECT_EQ(run.status, 0) << run.output;
  // The whole text is compared, standard error included, so one extra warning fails the test.
  EXPECT_EQ(run.output, "ended: keys ran out in sumsheet\n");
  std::string text = ReadWholeFile(screen);
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.size(), 40u);
    ++count;
  }
  EXPECT_EQ(count, 25);
}

// 1 + 1, 5 + 5 and 9 + 9 in the speed drill, answered right after 0, 2 and 5 seconds and one
// wrong after 3: each answer is kept in answers.csv with the time it took.
TEST(Tutorsim, WaitsBetweenKeysTimeTheAnswers) {
  tutor::test_support::TempFolder folder;
  // Time counts up to the last digit of an answer: for 5 + 5, {wait 2}, 1, {wait 0.5}, 0 makes 10
  // after 2500 ms.
  SimRun run = RunSim(
      "--program factdrill --pupil Ann --key 'Room 4' --random "
      "0,0,0,0,0.5,0.5,0,0,0.99,0.99,0,0,0.3,0.3,0,0,0,0,0,0 --keys "
      "'44{enter}2{wait 2}1{wait 0.5}0{wait 5}18{wait 3}9' --dir " +
      folder.path().string());
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string answers = ReadWholeFile(folder.path() / "answers.csv");
  // The line breaks at both ends pin a complete row. Date and time are not given on the command
  // line, so this also checks their defaults.
  EXPECT_NE(answers.find("\r\n2027-01-05,10:00:00,Room 4,Ann,factdrill,4,1,1,2,1,0\r\n"),
            std::string::npos)
      << answers;
  EXPECT_NE(answers.find(",Room 4,Ann,factdrill,4,5,5,10,1,2500\r\n"), std::string::npos)
      << answers;
  EXPECT_NE(answers.find(",Room 4,Ann,factdrill,4,9,9,18,1,5000\r\n"), std::string::npos)
      << answers;
  // 3 + 3 answered with 9: the 0 before the time marks it wrong.
  EXPECT_NE(answers.find(",Room 4,Ann,factdrill,4,3,3,9,0,3000\r\n"), std::string::npos)
      << answers;
}

TEST(Tutorsim, WritesTheScreenAsPng) {
  tutor::test_support::TempFolder folder;
  const auto png = folder.path() / "screen.png";
  SimRun run = RunSim("--program factsheet --dir " + folder.path().string() + " --screen-png " +
                      png.string());
  EXPECT_EQ(run.status, 0) << run.output;
  std::string bytes = ReadWholeFile(png);
  ASSERT_GE(bytes.size(), 24u);
  // A PNG file's first byte is not a letter, so the name starts at index 1.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

}  // namespace
