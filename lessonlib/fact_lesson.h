// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the lessons on the addition facts draw alike: the work frame, the fact in hand as two
// groups of counting pictures with big digits and signs, or on one line in big digits, the
// answer cells with their cursor, and a wrong answer crossed out and corrected. A program on
// the facts derives from FactLesson; its description says the rest.
#include "lessonlib/fact_layout.h"
#include "lessonlib/fact_problem.h"
#include "lessonlib/lesson.h"

namespace tutor {

class FactLesson : public Lesson {
 public:
  using Lesson::Lesson;

  // ---- The work frame ----
  void DrawWorkFrame();   // with CurrentProblem's FrameTile
  void ClearWorkAreas();  // inside the frame, the right panel and the digit line

  // ---- Counting pictures and signs ----
  // Counting aloud says each picture's number with its step cue.
  enum class Counting { kSilent, kAloud };
  void DrawCountingGroup(int n, int left, int top, double pace,
                         Counting counting = Counting::kSilent);
  // count: the number said with the step cue; 0 says nothing.
  void PutCountingPicture(int x, int y, double pace, int count = 0);
  void DrawEqualsSign(int x, int y);

  // ---- The fact in hand ----
  FactProblem CurrentProblem;

 protected:
  // The scene of two counting groups, the addend digits and the signs; a demonstration waits
  // between its steps.
  enum class SceneWaits { kNone, kBetweenSteps };
  void DrawScene(int firstGroupTop, double pace, SceneWaits waits, Counting counting);
  // The fact on one line inside the frame in big digits, as the speed drill shows it.
  void DrawBigFact();
  // The problem in words, "7 plus 5", as it is shown; with the sum, "7 plus 5 is 12".
  void SayProblem();
  void SaySum();
  void WaitInScene(SceneWaits waits, double seconds);
  void DrawCursor(TopLeft cell);
  void ReadDigitInto(TopLeft cell);  // cursor, key, digit drawn at once
  void DrawSumFrom(TopLeft first, int step);
  void CrossOutAnswer(const AnswerLayout& layout);
  void ShowWrongAnswerMessage();
  void FillBox(const CornerBox& box, int colour);
  void OutlineBox(const CornerBox& box, int colour);
};

}  // namespace tutor
