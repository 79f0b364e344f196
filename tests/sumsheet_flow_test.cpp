// SPDX-License-Identifier: GPL-3.0-or-later
// sumsheet's screens: the start screen, the three questions and their key rules, the
// confirmation, the progress text and the print jobs.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sumsheet/sumsheet_lesson.h"
#include "tests/print_text.h"
#include "tests/program_run.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::CountSounds;
using test_support::GoldenPage;
using test_support::HeadlessRig;
using test_support::PrintedPages;
using test_support::Row;
using test_support::RunOutcome;
using test_support::RunProgram;
using test_support::VisiblePrint;

// Each test queues all its keys first and then runs the lesson once, so a key string scripts the
// whole visit from the start screen on. When the keys run out the run stops where it stands, and
// the tests read the screen, the captured sounds, the print jobs and the lesson's own Sheet as
// they were left.
class SumsheetFlow : public ::testing::Test {
 protected:
  RunOutcome Run(std::string_view keys) {
    rig.Type(keys);
    return RunProgram(lesson);
  }
  // Rows are counted from 1 and both ends are included, so Rows(12, 19) gives eight strings.
  std::vector<std::string> Rows(int first, int last) const {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(Row(rig, row));
    return rows;
  }
  const std::vector<std::string>& Jobs() const { return rig.capture->printJobs; }
  // Whether the bar under the answer field of the row is there, and nothing of it spills over.
  bool AnswerFieldUnderlined(int row) const {
    // A text row is 8 pixels high, so the bar fills the first two pixel lines below the row: for
    // row 12 these are y = 96 and 97. It runs 33 pixels, from x = 256 at the left edge of column
    // 33.
    const Screen& screen = rig.runtime.screen();
    for (int y = 8 * row; y <= 8 * row + 1; ++y) {
      for (int x = 256; x <= 288; ++x) {
        if (screen.Pixel(x, y) != 2) return false;
      }
      // The neighbours on both sides must differ in colour, or a bar that is too long would pass.
      if (screen.Pixel(255, y) == 2 || screen.Pixel(289, y) == 2) return false;
    }
    // The bar must end after two lines; this is checked at its left end only.
    return screen.Pixel(256, 8 * row + 2) != 2;
  }

  HeadlessRig rig;
  // The lesson is built from the rig's runtime and block, so it has to be declared after the rig.
  Sumsheet lesson{rig.runtime, rig.block};
};

const std::vector<std::string> kStartScreenRows = {
    "   This program makes Addition",      "", "   Worksheets.",   "", "",
    "   Your printer must be on to print", "", "   the worksheet."};

TEST_F(SumsheetFlow, StartScreenSaysWhatItMakesAndWaits) {
  Run("x");
  EXPECT_EQ(Rows(12, 19), kStartScreenRows);
  EXPECT_EQ(CountSounds(rig, "beep"), 1);  // any key but Space and Esc
}

TEST_F(SumsheetFlow, EscAtTheStartScreenLoadsTheMenu) {
  const RunOutcome outcome = Run("{esc}");
  // Esc does not run the menu here: the run ends with the name of the program to start next, which
  // is what the outcome carries.
  EXPECT_EQ(outcome.ending, RunOutcome::Ending::kStartedProgram);
  EXPECT_EQ(outcome.program, "tutorhub");
  EXPECT_EQ(Row(rig, 21), "Loading Menu...");
}

TEST_F(SumsheetFlow, QuestionsStandOverTheirUnderlinedAnswerFields) {
  Run(" ");
  EXPECT_EQ(Rows(11, 19),
            (std::vector<std::string>{
                "", "   How many digits? (2-5)         ?", "", "   How many addends? (2-4)", "",
                "   How many problems? (3-18)", "     (Multiples of 3 please!)", "", ""}));
  // All three bars are drawn at once, although only the first question shows its question mark so
  // far.
  for (int row : {12, 14, 16}) EXPECT_TRUE(AnswerFieldUnderlined(row)) << "row " << row;
  EXPECT_FALSE(AnswerFieldUnderlined(19));
  EXPECT_EQ(rig.runtime.CursorRow(), 12);
  // Column 35 is where the "?" stands: 25 characters of question with its indent, nine blanks,
  // then the mark.
  EXPECT_EQ(rig.runtime.CursorColumn(), 35);
}

TEST_F(SumsheetFlow, ConfirmationQuestionFollowsTheThreeAnswers) {
  // Space leaves the start screen, then 4 digits, 3 addends and 6 problems. No Enter is typed, as
  // each answer is taken on its last key.
  Run(" 436");
  EXPECT_EQ(Rows(12, 19),
            (std::vector<std::string>{
                "   How many digits? (2-5)         4", "", "   How many addends? (2-4)        3",
                "", "   How many problems? (3-18)     6", "     (Multiples of 3 please!)", "",
                "   Is this correct? (Y/N)         ?"}));
  EXPECT_TRUE(AnswerFieldUnderlined(19));
  EXPECT_EQ(rig.runtime.CursorColumn(), 35);
}

TEST_F(SumsheetFlow, DigitsAndAddendsBeepAtKeysOutOfTheirRange) {
  // The string is split where the second question begins. The first refuses 1, 6, x and Up, then
  // takes 5; the second refuses 1, 5 and Esc, then takes 4. That makes 4 + 3 = 7 beeps, and shows
  // that Esc does not leave the program here.
  Run(" 16x{up}5"
      "15{esc}4");
  EXPECT_EQ(CountSounds(rig, "beep"), 7);
  EXPECT_EQ(lesson.Sheet.DigitCount, 5);
  EXPECT_EQ(lesson.Sheet.AddendFormat, "#,#####");
  EXPECT_EQ(lesson.Sheet.AddendCount, 4);
  EXPECT_EQ(Row(rig, 12), "   How many digits? (2-5)         5");
  EXPECT_EQ(Row(rig, 14), "   How many addends? (2-4)        4");
}

// Snapshots the problem-count field and the clock at every beep.
class FieldAtBeep : public Speaker {
 public:
  // Only references are kept, so the rig and the list must be there for as long as beeps can come.
  FieldAtBeep(const HeadlessRig& rig, std::vector<std::string>& fields)
      : rig_(rig), fields_(fields) {}
  // Tunes are dropped, so only beeps leave a trace.
  void PlayNotes(const std::vector<Note>&, const std::string&) override {}
  void Beep() override {
    fields_.push_back(rig_.ScreenLine(16).substr(32, 4));
    // A later beep overwrites the time. That is enough, because each case that expects a pause
    // beeps just once.
    beepClock = rig_.capture->clock;
  }
  double beepClock = 0;

 private:
  const HeadlessRig& rig_;
  std::vector<std::string>& fields_;
};

enum class Paused { kNo, kYes };

struct CountCase {
  const char* name;
  const char* keys;
  // The count left in the Sheet after any raising or limiting, not the number typed.
  int count;
  std::vector<std::string> fieldsAtBeeps;  // columns 33 to 36 of row 16 at each beep
  const char* fieldAfter;
  Paused paused;
};

// GoogleTest uses this to show a case by its name in messages instead of dumping its bytes.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class SumsheetProblemCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SumsheetProblemCount, IsTypedRaisedAndShown) {
  const CountCase& c = GetParam();
  HeadlessRig rig;
  std::vector<std::string> fields;
  auto speaker = std::make_unique<FieldAtBeep>(rig, fields);
  // The reference is taken before the move below empties the pointer; the object itself stays
  // where it is, so beepClock can still be read afterwards.
  FieldAtBeep& beeps = *speaker;
  rig.backend.speaker = std::move(speaker);
  Sumsheet lesson(rig.runtime, rig.block);
  rig.Type(c.keys);
  rig.Type("#");  // shows whether the routine took more keys than it should
  // The routine is called directly, without the start screen and the first two questions, so the
  // keys belong to this field alone.
  lesson.ReadProblemCount();
  EXPECT_EQ(lesson.Sheet.ProblemCount, c.count);
  EXPECT_EQ(fields, c.fieldsAtBeeps);
  EXPECT_EQ(rig.ScreenLine(16).substr(32, 4), c.fieldAfter);
  // Just the "#" may be left. With "4" this shows that one key completes the answer; with "12"
  // that the second digit was taken as well.
  EXPECT_EQ(rig.capture->keys.size(), 1u);
  const double afterLastKey = rig.capture->clock;
  if (c.paused == Paused::kYes) {
    // 1.5 s from the beep at about 10:00:00.0, ending on the tick of 10:00:01.
    EXPECT_LT(beeps.beepClock, 36000.5);
    // The clock counts seconds from midnight, so 10:00:00 is 36000.
    EXPECT_GE(afterLastKey, 36001.0);
    EXPECT_LT(afterLastKey, 36001.1);
  } else {
    // Without a change to the count there is no pause, even in the case where refused keys beeped.
    EXPECT_LT(afterLastKey, 36000.5);
  }
}

// A count that is no multiple of 3 goes up to the next one, and 18 is the limit: 4 gives 6, 17
// gives 18, and 19 gives 18 instead of 21. The digits 4, 6 and 9 are complete at once, while 0 and
// 1 wait for a second digit. The beep comes while the typed number still shows, before the
// corrected one replaces it.
INSTANTIATE_TEST_SUITE_P(
    Entries, SumsheetProblemCount,
    ::testing::Values(
        CountCase{"FourBecomesSixAfterTheBeepAndPause", "4", 6, {" 4  "}, " 6  ", Paused::kYes},
        CountCase{"SixIsTakenAtOnce", "6", 6, {}, " 6  ", Paused::kNo},
        CountCase{"LeadingTwoIsPassedOverSilently", "217", 18, {" 17 "}, " 18 ", Paused::kYes},
        CountCase{"DoubleZeroGivesNoProblems", "00", 0, {}, " 00 ", Paused::kNo},
        CountCase{"ZeroOneBecomesThree", "01", 3, {" 01 "}, " 3  ", Paused::kYes},
        CountCase{"TwelveIsTaken", "12", 12, {}, " 12 ", Paused::kNo},
        CountCase{"NineteenIsLimitedToEighteen", "19", 18, {" 19 "}, " 18 ", Paused::kYes},
        CountCase{"OtherKeysBeep", "x{up}9", 9, {" ?  ", " ?  "}, " 9  ", Paused::kNo}),
    test_support::CaseName());

TEST_F(SumsheetFlow, NoClearsTheAnswersAndAsksAllThreeAgain) {
  Run(" 436Qn");
  EXPECT_EQ(CountSounds(rig, "beep"), 0);  // Q is passed over silently
  // The same rows as on first arrival: no old answer is left and the confirmation in row 19 is
  // gone.
  EXPECT_EQ(Rows(12, 19),
            (std::vector<std::string>{
                "   How many digits? (2-5)         ?", "", "   How many addends? (2-4)", "",
                "   How many problems? (3-18)", "     (Multiples of 3 please!)", "", ""}));
}

TEST_F(SumsheetFlow, AfterNoOnlyTheNewAnswersCount) {
  // The second set of answers is 2 digits, 2 addends and 9 problems. The capital Y confirms, and
  // the last Space ends the pause that holds back printing.
  Run(" 436n229Y ");
  // One round gives two jobs, the worksheet and then the answers. The check must stop the test
  // here, since both are indexed below.
  ASSERT_EQ(Jobs().size(), 2u);
  const auto worksheet = PrintedPages(Jobs()[0]).at(0);
  EXPECT_EQ(worksheet[0], "ADDITION WORKSHEET - 2 Digit Numbers)");
  EXPECT_EQ(worksheet.size(), 8u + 3 * 6);                   // three blocks of two addends
  EXPECT_EQ(PrintedPages(Jobs()[1]).at(0).size(), 15u + 5);  // nine answers, two a line
}

TEST_F(SumsheetFlow, WorkingTextThenTheContinuePauseBeforeAnythingIsPrinted) {
  // The keys end at "y", so the run stops in the pause; printing needs one more key.
  Run(" 236y");
  EXPECT_EQ(Row(rig, 19), "   Is this correct? (Y/N)         y");
  EXPECT_EQ(Row(rig, 21), "  Working on Addition Worksheet");
  EXPECT_TRUE(Jobs().empty());
}

TEST_F(SumsheetFlow, EscAtTheLastPausePrintsExactlyAsSpaceDoes) {
  std::vector<std::vector<std::string>> printed;
  for (const char* key : {" ", "{esc}"}) {
    // Each key gets its own rig, so that neither the screen nor the jobs of the first run reach
    // the second.
    HeadlessRig caseRig;
    Sumsheet caseLesson(caseRig.runtime, caseRig.block);
    caseRig.Type(std::string(" 236y") + key);
    // The same draws, all 18 addends, in both runs.
    std::vector<double> draws;
    // Six problems of three addends use 18 draws, here from 0.1 up to 0.95. Without fixed draws
    // the two runs would print different problems and could not be compared.
    for (int i = 0; i < 18; ++i) draws.push_back(0.1 + 0.05 * i);
    caseRig.runtime.random().GiveNextValues(draws);
    RunProgram(caseLesson);
    printed.push_back(caseRig.capture->printJobs);
    EXPECT_EQ(Row(caseRig, 12), "   This program makes Addition") << "back at the start screen";
  }
  // Checked first, because two empty lists would also be equal.
  ASSERT_EQ(printed[0].size(), 2u);
  EXPECT_EQ(printed[0], printed[1]);
}

TEST_F(SumsheetFlow, EveryPrintJobHasNewProblems) {
  // The same answers twice over: the first Space after "y" ends the pause, the next leaves the
  // start screen again. Jobs 0 and 2 are the worksheets, 1 and 3 the answers, so a difference can
  // only come from new draws.
  Run(" 236y  236y ");
  ASSERT_EQ(Jobs().size(), 4u);
  EXPECT_NE(Jobs()[0], Jobs()[2]);
  EXPECT_NE(Jobs()[1], Jobs()[3]);
}

TEST_F(SumsheetFlow, ACountOfNoProblemsPrintsTheHeadingsOnly) {
  // 3 digits, 2 addends, then "00" for the problems, which is taken as zero and neither raised to
  // 3 nor refused.
  Run(" 3200y ");
  ASSERT_EQ(Jobs().size(), 2u);
  EXPECT_EQ(VisiblePrint(Jobs()[0]) + VisiblePrint(Jobs()[1]), GoldenPage("sumsheet_NoProblems"));
}

}  // namespace
}  // namespace tutor
