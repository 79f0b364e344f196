// SPDX-License-Identifier: GPL-3.0-or-later
// The results step: the sentence and its rows, the percentage, the record written before the
// sentence, and the four after-lesson choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "lessonlib/lesson.h"
#include "runtime/control.h"
#include "tests/file_text.h"
#include "tests/lesson_probe.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::CountSounds;
using test_support::HeadlessRig;
using test_support::LessonProbe;

// Puts a lesson into the state it has after a problem set, lets ShowResults run on typed keys and
// checks the screen, the lesson's fields and the bytes of Scores.DAT. ShowResults leaves by an
// exception, and its type tells the choice: LessonRestart for 1, ProgramSwitch for 2 and 3,
// ProgramEnd for 4. EnterExpecting holds the set-up that most tests share; the tests that look
// inside the exception do it by hand.
std::string ScoreFileBytes(const HeadlessRig& rig) {
  return test_support::ReadWholeFile(rig.folder.path() / "Scores.DAT");
}

class Results : public ::testing::Test {
 protected:
  Results() {
    // The first entry of both lists stays empty, so that choice n is found at index n.
    rig.block.OptionKeys = {"", "1", "2", "3", "4"};
    rig.block.AfterLessonOptions = {"", "Again", "Menu", "Next pupil", "Stop"};
    rig.block.SharedName1[1] = "Ann";
    rig.block.SharedName2[1] = "Room 4";
  }

  // Enters ShowResults after a problem set and returns what it left by.
  template <typename Exit>
  void EnterExpecting(const ProgramVariant& program, int lessonMode, int right, int done,
                      const char* keys) {
    lesson = std::make_unique<LessonProbe>(rig, program);
    lesson->Start();
    // Set after Start, so that ShowResults meets these values and not the ones a lesson starts
    // with.
    lesson->LessonMode = LessonOption(lessonMode);
    lesson->Score = right;
    lesson->ProblemsDone = done;
    // Starts at 1 so that a test can see choice 2 bring it back to 0.
    lesson->RestartFlag = 1;
    rig.Type(keys);
    EXPECT_THROW(lesson->ShowResults(), Exit);
  }

  // Columns count from 1, as the rows do, hence the minus one.
  std::string Row(int row, int column, size_t length) const {
    return rig.ScreenLine(row).substr(static_cast<size_t>(column - 1), length);
  }

  HeadlessRig rig;
  // Declared after the rig it works on, so it is destroyed first.
  std::unique_ptr<LessonProbe> lesson;
};

TEST_F(Results, AScoredSetShowsTheSentenceRecordsItAndGoesToTheMenu) {
  EnterExpecting<ProgramSwitch>(kColsumVariant, 3, 4, 5, "2");
  EXPECT_EQ(Row(10, 5, 31), "You got 4 right in 5 problems, ");
  EXPECT_EQ(Row(11, 5, 17), "Ann.  That's 80%.");
  EXPECT_EQ(Row(13, 5, 23), "What do you want to do?");
  EXPECT_EQ(Row(15, 8, 8), "1. Again");
  EXPECT_EQ(Row(16, 8, 7), "2. Menu");
  EXPECT_EQ(Row(17, 8, 13), "3. Next pupil");
  EXPECT_EQ(Row(18, 8, 7), "4. Stop");
  EXPECT_EQ(Row(20, 5, 20), "Your choice? (1-4) 2");
  EXPECT_EQ(Row(22, 5, 15), "Loading Menu...");
  EXPECT_EQ(lesson->Percent, 80);
  EXPECT_EQ(lesson->Score, 0);
  EXPECT_EQ(lesson->ProblemsDone, 0);
  // The field now holds the choice made, no longer option 3 that the set ran with.
  EXPECT_EQ(lesson->LessonMode.Number(), 2);
  EXPECT_EQ(lesson->RestartFlag, 0);
  EXPECT_EQ(rig.block.SharedName1[1], "Ann") << "choice 2 hands the name back unchanged";
  // The record is 15 characters of SharedName2, 7 of SharedName1 and eight groups of four digits.
  // Option 3 of this program fills the third group: "0504" is 5 problems done and 4 right.
  EXPECT_EQ(ScoreFileBytes(rig),
            "Room 4         Ann    00000000"
            "0504" +
                std::string(20, '0'));
}

TEST_F(Results, TheSpeedDrillGoesToItsOwnSlot) {
  EnterExpecting<ProgramSwitch>(kFactdrillVariant, 4, 8, 10, "2");
  EXPECT_EQ(lesson->ModeSlot, 2);
  // The 22 characters of the names are skipped. Option 4 of this program uses the second group, so
  // "1008" follows one empty group.
  EXPECT_EQ(ScoreFileBytes(rig).substr(22), "00001008" + std::string(24, '0'));
  EXPECT_EQ(Row(11, 5, 17), "Ann.  That's 80%.");
}

TEST_F(Results, UnscoredOptionsShowOnlyTheMenuAndWriteNothing) {
  // Without the sentence the menu stands three rows higher: the question is on row 10 instead of
  // 13.
  for (int mode : {1, 2}) {
    EnterExpecting<ProgramSwitch>(kFactdrillVariant, mode, 3, 4, "2");
    EXPECT_EQ(Row(10, 5, 23), "What do you want to do?");
    EXPECT_EQ(Row(12, 8, 8), "1. Again");
    EXPECT_EQ(Row(15, 8, 7), "4. Stop");
    EXPECT_EQ(Row(17, 5, 19), "Your choice? (1-4) ");
    EXPECT_EQ(Row(19, 5, 15), "Loading Menu...");
    EXPECT_EQ(lesson->Percent, 0);
    EXPECT_EQ(lesson->Score, 0);
    EXPECT_EQ(lesson->ProblemsDone, 4) << "kept for the unscored options";
    EXPECT_FALSE(std::filesystem::exists(rig.folder.path() / "Scores.DAT"));
  }
}

TEST_F(Results, PercentRoundsHalvesUp) {
  struct Case {
    int right;
    int done;
    int percent;
    const char* secondRow;
  };
  // 1 of 8 is 12.5 and 3 of 8 is 37.5. Rounding halves to the even number would also give 38 but
  // would turn 12.5 into 12, so the first case tells the two ways apart.
  for (const Case& c :
       {Case{1, 8, 13, "Ann.  That's 13%."}, Case{0, 3, 0, "Ann.  That's 0%."},
        Case{2, 3, 67, "Ann.  That's 67%."}, Case{1, 3, 33, "Ann.  That's 33%."},
        Case{3, 8, 38, "Ann.  That's 38%."}, Case{20, 20, 100, "Ann.  That's 100%."}}) {
    EnterExpecting<ProgramEnd>(kColsumVariant, 4, c.right, c.done, "4");
    EXPECT_EQ(lesson->Percent, c.percent) << c.right << "/" << c.done;
    // The longest row, with 100%, has 18 characters. Shorter ones are filled with blanks, which
    // also catches stray characters behind them.
    EXPECT_EQ(Row(11, 5, 18),
              std::string(c.secondRow) + std::string(18 - std::string(c.secondRow).size(), ' '));
  }
}

TEST_F(Results, OneProblemIsSingular) {
  EnterExpecting<ProgramEnd>(kFactdrillVariant, 3, 1, 1, "4");
  EXPECT_EQ(lesson->ProblemWord, " problem");
  EXPECT_EQ(Row(10, 5, 30), "You got 1 right in 1 problem, ");
  EXPECT_EQ(Row(11, 5, 18), "Ann.  That's 100%.");
}

TEST_F(Results, ChoiceOneRestartsTheLesson) {
  EnterExpecting<LessonRestart>(kColsumVariant, 3, 2, 2, "1");
  EXPECT_EQ(lesson->RestartFlag, 1);
  EXPECT_EQ(lesson->LessonMode.Number(), 1);
  EXPECT_EQ(rig.ScreenLine(10), std::string(40, ' ')) << "cleared from row 8";
}

TEST_F(Results, ChoiceThreeHandsBackAnEmptyName) {
  EnterExpecting<ProgramSwitch>(kFactdrillVariant, 1, 0, 1, "3");
  // Choice 2 leaves by the same exception but keeps the name, so this field is what tells the two
  // apart.
  EXPECT_EQ(rig.block.SharedName1[1], "");
  EXPECT_EQ(Row(19, 5, 15), "Loading Menu...");
}

TEST_F(Results, OtherKeysAtTheChoiceAreIgnoredSilently) {
  // 0 and 5 lie just outside the range. Of all these keys only the final 4 may appear behind the
  // question.
  EnterExpecting<ProgramEnd>(kColsumVariant, 2, 0, 1, "0x5{esc}9{up}4");
  EXPECT_EQ(CountSounds(rig, "beep"), 0);
  EXPECT_EQ(Row(17, 5, 21), "Your choice? (1-4) 4 ");
}

TEST_F(Results, TheExitSwitchesToTheMenuProgram) {
  lesson = std::make_unique<LessonProbe>(rig, kColsumVariant);
  lesson->Start();
  lesson->LessonMode = LessonOption::kDemonstration;
  lesson->ProblemsDone = 1;
  rig.Type("2");
  // Caught by hand, because the check needs the program named in the exception as well as its
  // type.
  try {
    lesson->ShowResults();
    FAIL() << "no switch";
  } catch (const ProgramSwitch& change) {
    EXPECT_EQ(change.program, "tutorhub");
  }
}

TEST_F(Results, ANameTooLongToWrapStopsAfterTheResultsAreRecorded) {
  // One long word with no blank to break it at, so the sentence cannot be wrapped.
  rig.block.SharedName1[1] = "Bartholomewmaximilianaugustinejones";
  lesson = std::make_unique<LessonProbe>(rig, kColsumVariant);
  lesson->Start();
  lesson->LessonMode = LessonOption::kAnswersOnly;
  lesson->Score = 6;
  lesson->ProblemsDone = 7;
  try {
    lesson->ShowResults();
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.message, "WORD TOO LONG");
  }
  // The record is already complete when the sentence fails: the name is cut to 7 characters, and 6
  // right of 7 stands in the fourth group.
  EXPECT_EQ(ScoreFileBytes(rig),
            "Room 4         Barthol"
            "00000000"
            "0000"
            "0706" +
                std::string(16, '0'));
}

}  // namespace
}  // namespace tutor
