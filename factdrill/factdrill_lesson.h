// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The addition-facts tutor: the lesson flow, the problems, the counted scenes of modes 1 to 3,
// the speed drill of mode 4 and the answer phases.
#include "factdrill/fact_layout.h"
#include "factdrill/fact_problem.h"
#include "lessonlib/lesson.h"

namespace tutor {

class Factdrill : public Lesson {
 public:
  Factdrill(Runtime& runtime, SharedBlock& block);

  // ---- Lesson flow ----
  // The option menu, the problem count and the problem set; leaves through ShowResults.
  [[noreturn]] void RunFactLesson();
  void DrawWorkFrame();   // with CurrentProblem's FrameTile
  void ClearWorkAreas();  // inside the frame, the right panel and the digit line
  void MakeFactProblem();

  // ---- Modes ----
  void RunDemonstration();
  void RunExamplesWithHelp();
  void RunDoItYourself();
  void RunSpeedDrill();

  // ---- Counting pictures and signs ----
  void DrawCountingGroup(int n, int left, int top, double pace);
  void PutCountingPicture(int x, int y, double pace);
  void DrawEqualsSign(int x, int y);

  // ---- Answers ----
  void AnswerWithHelp();
  void AnswerAndJudge(const AnswerLayout& layout);

  // ---- Problem-set state ----
  int ProblemCount = 0;
  FactProblem CurrentProblem;
  int MissFlag = 0;

 protected:
  void ReadStartupTables() override;
  void MainEntry() override;

 private:
  // Lesson flow steps.
  void ShowMenuScreen();
  void RunMode();
  [[noreturn]] void RunProblemSet();

  // Pieces shared by the modes. The demonstration waits between the steps of its scene.
  enum class SceneWaits { kNone, kBetweenSteps };
  void DrawScene(int firstGroupTop, double pace, SceneWaits waits);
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
