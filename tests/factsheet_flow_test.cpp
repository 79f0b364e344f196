// SPDX-License-Identifier: GPL-3.0-or-later
// factsheet's screens: the start screen, the menu, the confirmation and its print jobs, and the
// way back to the menu program.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "factsheet/factsheet_lesson.h"
#include "lessonlib/cues.h"
#include "tests/program_run.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::CountSounds;
using test_support::HeadlessRig;
using test_support::Row;
using test_support::RunOutcome;
using test_support::RunProgram;

// Keeps each job as the printer service does, and the text screen as it stood while printing.
class ScreenAtPrint : public PrintSink {
 public:
  ScreenAtPrint(const HeadlessRig& rig, std::vector<std::string>& jobs,
                std::vector<std::string>& screens)
      : rig_(rig), jobs_(jobs), screens_(screens) {}
  // The screen is read inside the print call, before the program can go on and draw something
  // else. Both lists grow together, so an index names a job and its screen.
  void Print(const PrintJob& job) override {
    jobs_.push_back(job.Bytes());
    screens_.push_back(rig_.ScreenText());
  }

 private:
  const HeadlessRig& rig_;
  std::vector<std::string>& jobs_;
  std::vector<std::string>& screens_;
};

class FactsheetFlow : public ::testing::Test {
 protected:
  FactsheetFlow() {
    // Put in place before any run, so tests on this fixture look in jobs. Tests that build their
    // own rig keep its printer and look in capture->printJobs.
    rig.backend.printer = std::make_unique<ScreenAtPrint>(rig, jobs, screensWhilePrinting);
  }
  // All keys are queued before the program starts. Call it once in a test: a second call would go
  // on with the same rig and lesson.
  RunOutcome Run(std::string_view keys) {
    rig.Type(keys);
    return RunProgram(lesson);
  }
  std::vector<std::string> Rows(int first, int last) const {
    std::vector<std::string> rows;
    // Both ends count, so rows 11 to 20 give ten texts.
    for (int row = first; row <= last; ++row) rows.push_back(Row(rig, row));
    return rows;
  }

  // The rig must come before the lesson, whose initializer takes the rig's runtime and block.
  HeadlessRig rig;
  std::vector<std::string> jobs;
  std::vector<std::string> screensWhilePrinting;
  Factsheet lesson{rig.runtime, rig.block};
};

// Screen rows 11 to 20, empty ones included. The leading blanks are part of the comparison, so the
// texts' columns are checked too.
const std::vector<std::string> kStartScreenRows = {"   This program makes Worksheets for",
                                                   "",
                                                   "   the Basic Addition Facts and Basic",
                                                   "",
                                                   "   Subtraction Facts.",
                                                   "",
                                                   "",
                                                   "   Your printer must be on to use this",
                                                   "",
                                                   "   program."};

// Screen rows 12 to 18. The prompt is the last entry, so a digit shown after it makes row 18
// differ.
const std::vector<std::string> kMenuRows = {
    "         Which do you want:",   "",
    "            1. Addition Facts", "            2. Subtraction Facts",
    "            3. Return to Menu", "",
    "         Your choice (1-3)"};

// With no key typed the run gets no further than the start screen, and its waiting cue has sounded
// once.
TEST_F(FactsheetFlow, StartScreenSaysWhatItMakesAndWaits) {
  Run("");
  EXPECT_EQ(Rows(11, 20), kStartScreenRows);
  EXPECT_EQ(CountSounds(rig, cues::kWorksheetContinue), 1);
}

TEST_F(FactsheetFlow, SpaceAndEscAtTheStartScreenBothLeadToTheMenu) {
  for (const char* key : {" ", "{esc}"}) {
    SCOPED_TRACE(key);
    // Each key needs a program at its beginning, so the loop makes its own rig and lesson and
    // leaves the fixture's unused.
    HeadlessRig caseRig;
    Factsheet caseLesson(caseRig.runtime, caseRig.block);
    caseRig.Type(key);
    RunProgram(caseLesson);
    std::vector<std::string> rows;
    for (int row = 12; row <= 18; ++row) rows.push_back(Row(caseRig, row));
    EXPECT_EQ(rows, kMenuRows);
    // The start screen had its first text in this row, so an empty row shows that it was cleared
    // and not just written over.
    EXPECT_EQ(Row(caseRig, 11), "");
    // The prompt is 9 blanks and 17 characters, 26 columns; with one blank after it the answer
    // goes into column 28.
    EXPECT_EQ(caseRig.runtime.CursorColumn(), 28);
  }
}

TEST_F(FactsheetFlow, MenuIgnoresOtherKeysSilently) {
  // The first space leaves the start screen; the rest are keys that are no choice, among them 0
  // and 4, the digits on either side of the valid range. The menu must look the same after all of
  // them.
  Run(" 0459a{esc}{up}{enter}");
  EXPECT_EQ(Rows(12, 18), kMenuRows);
  EXPECT_EQ(CountSounds(rig, "beep"), 0);
}

TEST_F(FactsheetFlow, ConfirmationTellsTheProblemCountOfEachSheet) {
  struct Case {
    const char* keys;
    std::vector<std::string> rows;
  };
  // The two sheets differ in size, 72 problems against 81, and in where the text breaks, so each
  // has its own rows.
  const Case cases[] = {
      {" 1",
       {"   The Addition Facts Worksheet will", "   have 72 problems on it.", "", "",
        "   If this is not what you want, press", "   <ESC> to restart the program."}},
      {" 2",
       {"   The Subtraction Facts Worksheet", "   will have 81 problems on it.", "", "",
        "   If this is not what you want, press", "   <ESC> to restart the program."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessRig caseRig;
    Factsheet caseLesson(caseRig.runtime, caseRig.block);
    caseRig.Type(c.keys);
    RunProgram(caseLesson);
    std::vector<std::string> rows;
    for (int row = 12; row <= 17; ++row) rows.push_back(Row(caseRig, row));
    EXPECT_EQ(rows, c.rows);
    // The joined text is empty only if each of the four rows is, which shows that nothing of the
    // menu's prompt in row 18 is left.
    EXPECT_EQ(Row(caseRig, 9) + Row(caseRig, 10) + Row(caseRig, 11) + Row(caseRig, 18), "");
    // Choosing a sheet alone prints nothing; that takes another key at the confirmation.
    EXPECT_TRUE(caseRig.capture->printJobs.empty());
  }
}

TEST_F(FactsheetFlow, EscAtTheConfirmationPrintsNothingAndShowsTheStartScreenAgain) {
  Run(" 1{esc}");
  EXPECT_TRUE(jobs.empty());
  EXPECT_EQ(Rows(11, 20), kStartScreenRows);
  // One of these is the first start screen's, as in the test with no keys; the other two have
  // sounded by the time the start screen is back.
  EXPECT_EQ(CountSounds(rig, cues::kWorksheetContinue), 3);  // waiting again before the menu
}

TEST_F(FactsheetFlow, SpacePrintsTheSheetWhileTheTextsStayAndComesBackToTheStartScreen) {
  // Set before the run, because the order of problems is drawn while the program starts.
  rig.runtime.random().GiveNextValues({0.005, 0.715});  // 0 + 0 and 7 + 1 come first
  Run(" 1 ");
  ASSERT_EQ(jobs.size(), 1u);
  PrintJob expected;
  // Made after the run from the lesson's own sheets, so it uses the order the run drew. This shows
  // that the right sheet was sent; the literal text below checks its beginning independently.
  lesson.Sheets.PrintAdditionFacts(expected, "01-05-2027");
  EXPECT_EQ(jobs[0], expected.Bytes());
  // The first control byte has a literal of its own because a hex escape takes in every hex digit
  // after it, and the A and D of ADDITION are hex digits.
  const std::string start =
      "\x0e"
      "ADDITION FACTS WORKSHEET\r\n\r\n"
      "\x0e"
      "Name_______________    (01-05-2027)\r\n\r\n\r\n\r\n"
      "\x0e 0   \x0e 7   ";
  EXPECT_EQ(jobs[0].substr(0, start.size()), start);
  // Both texts belong to the confirmation, so it was still on the screen when the job arrived.
  EXPECT_NE(screensWhilePrinting[0].find("The Addition Facts Worksheet will"), std::string::npos);
  EXPECT_NE(screensWhilePrinting[0].find("<ESC> to restart the program."), std::string::npos);
  EXPECT_EQ(Rows(11, 20), kStartScreenRows);
}

// The problem order is drawn once a run: the same sheet twice is the same sheet, and the
// subtraction sheet is made from the same order.
TEST_F(FactsheetFlow, EverySheetOfOneRunHasTheSameProblems) {
  // Each sheet takes three keys: a space at the start screen, the choice, and a space to print.
  // The program is then back at the start screen, ready for the next three.
  Run(" 1  2  1 ");
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_EQ(jobs[0], jobs[2]);
  PrintJob subtraction;
  lesson.Sheets.PrintSubtractionFacts(subtraction, "01-05-2027");
  EXPECT_EQ(jobs[1], subtraction.Bytes());
  // Skips the one control byte in front of the title, which is 27 characters long.
  EXPECT_EQ(jobs[1].substr(1, 27), "SUBTRACTION FACTS WORKSHEET");
}

// Drawn after the seeding: the same clock at the start gives the same order, another clock
// another one.
TEST(FactsheetStart, ProblemOrderFollowsTheClockThatSeedsIt) {
  std::vector<std::array<int, kSubtractionSheetProblems + 1>> orders;
  // The first two runs share a clock and must agree; the third differs. The inequality also rules
  // out orders that were never filled in, which would pass the first comparison.
  for (double clock : {36000.0, 36000.0, 50000.0}) {
    HeadlessOptions options;
    options.startClock = clock;
    HeadlessRig rig(options);
    Factsheet lesson(rig.runtime, rig.block);
    // No keys are needed: the order is already drawn when the program waits at its start screen.
    RunProgram(lesson);
    // Copied out, as rig and lesson end with each pass of the loop.
    orders.push_back(lesson.Sheets.ProblemOrder);
  }
  EXPECT_EQ(orders[0], orders[1]);
  EXPECT_NE(orders[0], orders[2]);
}

// The run must end by starting another program. The screen it leaves still shows the digit in
// column 28 behind the prompt, and the loading text below it.
TEST_F(FactsheetFlow, ChoiceThreeShowsTheDigitAndLoadsTheMenu) {
  const RunOutcome outcome = Run(" 3");
  EXPECT_EQ(outcome.ending, RunOutcome::Ending::kStartedProgram);
  EXPECT_EQ(outcome.program, "tutorhub");
  EXPECT_EQ(Row(rig, 18), "         Your choice (1-3) 3");
  EXPECT_EQ(Row(rig, 21), "Loading Menu...");
  EXPECT_TRUE(jobs.empty());
}

}  // namespace
}  // namespace tutor
