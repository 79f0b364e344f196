// SPDX-License-Identifier: GPL-3.0-or-later
// A shared routine that is not part of a program's variant cannot be called by mistake.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "factsheet/factsheet.h"
#include "sumsheet/sumsheet.h"
#include "tests/lesson_probe.h"
#include "tutorhub/tutorhub.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::LessonProbe;

// Calls routines on programs whose variant leaves them out and checks the resulting
// std::logic_error, then checks that reward styles and reward routines agree. Both tests run over
// tables, so a new program or routine needs a row here to be covered.
TEST(RoutineVariants, ARoutineOutsideTheProgramIsAFaultNamingBoth) {
  struct Case {
    const ProgramVariant* program;
    // The name as the fault gives it. Some are names of groups: ShowOptionMenu and AskProblemCount
    // both answer to "the option menu".
    const char* routine;
    std::function<void(Lesson&)> call;
  };
  const Case cases[] = {
      {&kColsumVariant, "ReadYesNo", [](Lesson& l) { l.ReadYesNo(); }},
      {&kFactdrillVariant, "ClearPraiseRow", [](Lesson& l) { l.ClearPraiseRow(); }},
      {&kFactdrillVariant, "ReadDigitInRange", [](Lesson& l) { l.ReadDigitInRange(); }},
      {&kColsumVariant, "PlayStepCue", [](Lesson& l) { l.PlayStepCue(); }},
      {&kFactsheetVariant, "Pause", [](Lesson& l) { l.Pause(); }},
      {&kFactsheetVariant, "WaitEscOrSpace", [](Lesson& l) { l.WaitEscOrSpace(); }},
      {&kFactsheetVariant, "ReadNumberField", [](Lesson& l) { l.ReadNumberField(); }},
      {&kSumsheetVariant, "ShowResults", [](Lesson& l) { l.ShowResults(); }},
      {&kSumsheetVariant, "the score file", [](Lesson& l) { l.LoadScoreRecord(); }},
      {&kSumsheetVariant, "the big digits", [](Lesson& l) { l.DrawPlusSign(1, 1); }},
      {&kSumsheetVariant, "HalfPause", [](Lesson& l) { l.HalfPause(); }},
      {&kFactsheetVariant, "DrawScoreScreen", [](Lesson& l) { l.DrawScoreScreen(); }},
      {&kFactsheetVariant, "the option menu", [](Lesson& l) { l.ShowOptionMenu(); }},
      {&kSumsheetVariant, "the option menu", [](Lesson& l) { (void)l.AskProblemCount(); }},
  };
  for (const Case& c : cases) {
    // A new rig and lesson for each case, without calling Start: the call alone has to raise the
    // fault.
    HeadlessRig rig;
    LessonProbe lesson(rig, *c.program);
    try {
      c.call(lesson);
      // Unlike FAIL, this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << c.routine << " ran in " << c.program->name;
    } catch (const std::logic_error& fault) {
      EXPECT_EQ(std::string(fault.what()),
                std::string(c.routine) + " is not part of " + c.program->name);
    }
  }
}

// A description names a reward style exactly when it has a routine that uses one, so that no
// description promises a reward its program cannot give.
TEST(RoutineVariants, ARewardStyleIsSetExactlyWhereTheRewardRoutinesAre) {
  for (const ProgramVariant* program : {&kTutorhubVariant, &kColsumVariant, &kFactdrillVariant,
                                        &kFactsheetVariant, &kSumsheetVariant}) {
    const RoutineVariant& routines = program->routines;
    // Either of the two routines is enough to need a style.
    const bool rewards =
        routines.Has(Routine::kRewardRightAnswer) || routines.Has(Routine::kShowPraise);
    // Comparing the two booleans catches both mistakes: a style without a routine to use it, and a
    // routine without a style.
    EXPECT_EQ(rewards, routines.reward != RewardStyle::kNone) << program->name;
  }
}

}  // namespace
}  // namespace tutor
