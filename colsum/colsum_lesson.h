// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The column-addition tutor: the lesson flow, the problem display, the guided walk-through of
// options 1 and 2 and the scored answers of options 3 and 4.
#include <array>
#include <string>
#include <string_view>

#include "colsum/column_layout.h"
#include "colsum/column_problem.h"
#include "lessonlib/lesson.h"

namespace tutor {

class Colsum : public Lesson {
 public:
  Colsum(Runtime& runtime, SharedBlock& block);

  // ---- Lesson flow ----
  // The settings, the problem count and the problem set; leaves through ShowResults.
  [[noreturn]] void RunColumnLesson();
  // Replaces CurrentProblem from DigitCount and AddendCount.
  void GenerateProblem();
  // Sets Layout from DigitCount and AddendCount.
  void ComputeLayout();

  // ---- Display ----
  void DrawProblem();  // and says it, read as its numbers
  void PutComma(int x, int y);  // exclusive-or, so a second put removes it
  void PutAnswerComma();
  void DrawAnswerDigit(int column, int digit);
  void DrawCursorBar(int column);
  static constexpr int kMarkedColour = 1;
  static constexpr int kNormalColour = 3;
  void HighlightColumn(int column, int colour);  // kMarkedColour or kNormalColour
  void PrintCarryDigit(int column, std::string_view text);

  // ---- Options ----
  void RunColumnDemonstration();
  void RunColumnExamples();
  void RunStepByStep();
  void RunAnswersOnly();

  // ---- Problem-set state ----
  int DigitCount = 0;
  int AddendCount = 0;
  int ProblemCount = 0;
  ColumnProblem CurrentProblem;
  ProblemLayout Layout;
  std::array<std::string, 7> ColumnNames;  // slots 1-6, "ones" first
  std::string ColumnSuffix;

 protected:
  void ReadStartupTables() override;
  void MainEntry() override;

 private:
  // Lesson flow steps.
  void AskSettings();
  void RunOption();
  [[noreturn]] void RunProblemSet();

  // Pieces shared by the options.
  std::string AddColumnMessage(int column) const;
  void SayProblem();
  std::string CarryMessage(int column) const;
  void PrintMessage(int column, std::string_view text);  // on the praise row
  void SwapInFinishPicture();
  void ShowCorrectAnswer();
  void DemonstrateColumn(int column);
  void GuideColumn(int column);
  enum class Walkthrough { kDemonstration, kExamples };
  void ShowCarryStep(int column, Walkthrough walkthrough);
  void ShowCommaStep(int column, Walkthrough walkthrough);
  void FinishWalkthrough();
  std::string ColumnDigitsText(int column) const;
  void SayColumnSum(int column);
  std::string ExplainWrongKey(int column, std::string hintText);
  enum class AnswerAttempt { kComplete, kStartedAgain };
  AnswerAttempt TypeWholeAnswer(std::string& typedAnswer);
};

}  // namespace tutor
