// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson flow: the settings questions, the problem count and the problem set, which ends in
// the shared results step.
#include <string>

#include "colsum/colsum_lesson.h"
#include "colsum/colsum_texts.h"
#include "lessonlib/keys.h"
#include "runtime/number_text.h"

namespace tutor {

namespace {

namespace texts = colsum_texts;
namespace layout = colsum_layout;

}  // namespace

// Runs the lesson from the settings to the results. RunColumnLesson has the settings and the
// problem count asked first, then RunProblemSet alternates between the chosen option and a fresh
// problem. DigitCount and AddendCount feed both GenerateProblem and ComputeLayout, so AskSettings
// must come before either.
void Colsum::GenerateProblem() {
  CurrentProblem = GenerateColumnProblem(DigitCount, AddendCount, runtime_.random());
}

void Colsum::RunColumnLesson() {
  PraiseRow = layout::kMessageRow;
  AskSettings();
  ProblemCount = AskProblemCount();
  RunProblemSet();
}

void Colsum::AskSettings() {
  DrawMainScreen();
  runtime_.Put(block_.LessonPicture, layout::kMenuLessonPicture.x, layout::kMenuLessonPicture.y,
               PutAction::kReplace);

  runtime_.Locate(layout::kDigitsPromptRow, layout::kPromptColumn);
  runtime_.Print(texts::kDigitsPrompt, LineEnd::kStayOnLine);
  // The upper limit of the variant's kTwoToMax range; it must not exceed kMaxDigits, which sizes
  // ColumnTotals.
  MaxDigitText = "5";
  ReadDigitInRange();
  // Taken from KeyText because this variant's ReadDigitInRange leaves KeyValue alone.
  DigitCount = static_cast<int>(TextValue(KeyText));
  runtime_.Print(KeyText);

  runtime_.Locate(layout::kAddendsPromptRow, layout::kPromptColumn);
  runtime_.Print(texts::kAddendsPrompt, LineEnd::kStayOnLine);
  MaxDigitText = "3";
  ReadDigitInRange();
  AddendCount = static_cast<int>(TextValue(KeyText));
  runtime_.Print(KeyText);

  ShowOptionMenu();
}

void Colsum::RunOption() {
  switch (LessonMode.Number()) {
    case LessonOption::kDemonstration:
      RunColumnDemonstration();
      break;
    case LessonOption::kExamplesWithHelp:
      RunColumnExamples();
      break;
    case LessonOption::kDoItYourself:
      RunStepByStep();
      break;
    default:
      RunAnswersOnly();
      break;
  }
}

void Colsum::RunProblemSet() {
  ProblemsDone = 1;
  GenerateProblem();
  ClearFromRow(layout::kFirstProblemClearRow);
  BlankLine = std::string(layout::kMessageBlankLength, ' ');
  if (LessonMode.IsScored()) DrawScoreScreen();
  for (;;) {
    ComputeLayout();
    // Drawn afresh for each problem: SwapInFinishPicture later puts the same picture here with
    // exclusive-or, which removes it only if it is already in this exact place.
    runtime_.Put(block_.LessonPicture, layout::kLessonPicture.x, layout::kLessonPicture.y,
                 PutAction::kReplace);
    RunOption();
    // The next problem is made before the pause, also after the last one.
    GenerateProblem();
    ContinuePause();
    // ProblemsDone starts at 1 and already counts the problem just worked, so a ProblemCount of 3
    // leaves after the third. Esc leaves early with the current problem counted.
    if (KeyText == keys::kEsc || ProblemsDone >= ProblemCount) break;
    ClearFromRow(layout::kNextProblemClearRow);
    ++ProblemsDone;
  }
  ShowResults();
}

}  // namespace tutor
