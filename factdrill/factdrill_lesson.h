// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The addition-facts tutor: the lesson flow, the problems, the counted scenes of modes 1 to 3,
// the speed drill of mode 4 and the answer phases.
#include "lessonlib/fact_lesson.h"

namespace tutor {

class Factdrill : public FactLesson {
 public:
  Factdrill(Runtime& runtime, SharedBlock& block);

  // ---- Lesson flow ----
  // The option menu, the problem count and the problem set; leaves through ShowResults.
  [[noreturn]] void RunFactLesson();
  void MakeFactProblem();

  // ---- Modes ----
  void RunDemonstration();
  void RunExamplesWithHelp();
  void RunDoItYourself();
  void RunSpeedDrill();

  // ---- Answers ----
  void AnswerWithHelp();
  void AnswerAndJudge(const AnswerLayout& layout);

  // ---- Problem-set state ----
  int ProblemCount = 0;
  int MissFlag = 0;

 protected:
  void ReadStartupTables() override;
  void MainEntry() override;

 private:
  // Lesson flow steps.
  void ShowMenuScreen();
  void RunMode();
  [[noreturn]] void RunProblemSet();
};

}  // namespace tutor
