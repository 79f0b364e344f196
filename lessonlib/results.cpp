// SPDX-License-Identifier: GPL-3.0-or-later
// The end of every problem set of the tutors: the results sentence for the scored options, the
// score record, and the after-lesson menu.
#include <string>

#include "lessonlib/lesson.h"
#include "lessonlib/menu_texts.h"
#include "lessonlib/routine_variants.h"
#include "runtime/number_text.h"

namespace tutor {

namespace {

constexpr int kFirstResultsRow = 10;
constexpr int kResultsWrapWidth = 34;
constexpr int kResultsLeftColumn = 5;
constexpr int kMenuLeftColumn = 5;
constexpr int kChoiceColumn = 8;

// The whole percentage of right answers, halves rounded up, in exact integer arithmetic.
int RoundedPercent(int right, int problems) {
  if (problems < 1) return 0;
  return (200 * right + problems) / (2 * problems);
}

enum class AfterLessonChoice { kRestart = 1, kMenu = 2, kMenuForAnotherPupil = 3, kEnd = 4 };

}  // namespace

void Lesson::ShowResults() {
  RequireRoutine(variant_, Routine::kShowResults);
  Percent = 0;
  ClearFromRow(8);
  MessageRow = kFirstResultsRow;
  const bool scored = LessonMode.IsScored();
  if (scored) Percent = RoundedPercent(Score, ProblemsDone);
  WrapWidth = kResultsWrapWidth;
  ProblemWord = ProblemsDone > 1 ? " problems" : " problem";
  if (scored) {
    // Recorded before the sentence is shown: a name too long to wrap stops the program in
    // ShowText, and the pupil's results must be kept even then.
    ModeSlot = LessonMode.ModeSlot();
    RecordLessonResult(variant_.lessonNumber, ModeSlot, ProblemsDone, Score);
    WrapLeftColumn = kResultsLeftColumn;
    TextToShow = "You got" + NumberText(Score) + " right in" + NumberText(ProblemsDone) +
                 ProblemWord + ", " + GreetName + ".  That's" + NumberText(Percent) + "%.";
    SingleSpacing = 1;
    ShowText();
    MessageRow += 2;
    ProblemsDone = 0;
  }

  runtime_.Locate(MessageRow, kMenuLeftColumn);
  runtime_.Print(menu_texts::kAfterLessonPrompt, LineEnd::kStayOnLine);
  MessageRow += 2;
  for (int i = 1; i <= 4; ++i) {
    runtime_.Locate(MessageRow, kChoiceColumn);
    runtime_.Print(block_.OptionKeys[i] + std::string(menu_texts::kOptionSeparator) +
                   block_.AfterLessonOptions[i]);
    ++MessageRow;
  }
  ++MessageRow;

  Score = 0;
  RestartFlag = 0;
  LessonMode = LessonOption::kNone;
  runtime_.Locate(MessageRow, kMenuLeftColumn);
  runtime_.Print(menu_texts::kChoicePrompt, LineEnd::kStayOnLine);
  ReadMenuChoice();
  runtime_.Print(KeyText);

  switch (static_cast<AfterLessonChoice>(LessonMode.Number())) {
    case AfterLessonChoice::kRestart:
      RestartLesson();
    case AfterLessonChoice::kMenuForAnotherPupil:
      block_.SharedName1[1].clear();
      [[fallthrough]];
    case AfterLessonChoice::kMenu:
      ReturnToMenu(MessageRow + 2, kMenuLeftColumn);
    case AfterLessonChoice::kEnd:
      break;
  }
  EndProgram();
}

}  // namespace tutor
