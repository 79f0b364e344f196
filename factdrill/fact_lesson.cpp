// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson flow: the option menu, the problem count and the problem set, which ends in the
// shared results step.
#include "factdrill/factdrill_lesson.h"
#include "lessonlib/keys.h"

namespace tutor {

namespace {

namespace layout = fact_layout;

constexpr int kFirstProblemClearRow = 9;

}  // namespace

void Factdrill::MakeFactProblem() { CurrentProblem = tutor::MakeFactProblem(runtime_.random()); }

void Factdrill::RunFactLesson() {
  ShowMenuScreen();
  ProblemCount = AskProblemCount();
  RunProblemSet();
}

void Factdrill::ShowMenuScreen() {
  DrawMainScreen();
  runtime_.Put(block_.LessonPicture, layout::kMenuLessonPicture.x, layout::kMenuLessonPicture.y,
               PutAction::kExclusiveOr);
  ShowOptionMenu();
}

void Factdrill::RunMode() {
  switch (LessonMode.Number()) {
    case LessonOption::kDemonstration:
      RunDemonstration();
      break;
    case LessonOption::kExamplesWithHelp:
      RunExamplesWithHelp();
      break;
    case LessonOption::kDoItYourself:
      RunDoItYourself();
      break;
    default:
      RunSpeedDrill();
      break;
  }
}

void Factdrill::RunProblemSet() {
  ProblemsDone = 1;
  MakeFactProblem();
  ClearFromRow(kFirstProblemClearRow);
  if (LessonMode.IsScored()) {
    // Drawn again without the corner picture: the SCORE box takes its place.
    DrawMainScreen();
    DrawScoreScreen();
  }
  for (;;) {
    runtime_.Put(block_.LessonPicture, layout::kLessonPicture.x, layout::kLessonPicture.y,
                 PutAction::kReplace);
    DrawWorkFrame();
    RunMode();
    // The next problem is made before the pause, also after the last one.
    MakeFactProblem();
    // The speed drill goes straight on: it has no pause, so it cannot be left early.
    if (!LessonMode.IsAnswersOnly()) {
      ContinuePause();
      if (KeyText == keys::kEsc) break;
    } else {
      LetWordsFinish();  // the next problem is heard as it appears
    }
    if (ProblemsDone >= ProblemCount) break;
    ClearWorkAreas();
    ++ProblemsDone;
  }
  ShowResults();
}

}  // namespace tutor
