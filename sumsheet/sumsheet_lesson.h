// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The addition-worksheet printer: the start screen, the three settings and their entry rules,
// the confirmation, and the two print jobs of each sheet.
#include "lessonlib/lesson.h"
#include "sumsheet/addition_sheet.h"

namespace tutor {

class Sumsheet : public Lesson {
 public:
  Sumsheet(Runtime& runtime, SharedBlock& block);

  // The title, what the program makes and the continue pause; Esc leaves for the menu program.
  void ShowStartScreen();
  // The three questions until they are confirmed, then the progress text, the problems and the
  // two print jobs.
  void AskSettings();
  // The bar in colour 2 under text columns 33 to 36 of the question row.
  void UnderlineAnswerField(int row);
  // The problem count, typed as one digit from 3 or two digits from 0 or 1, raised to a
  // multiple of 3 and at most 18.
  void ReadProblemCount();

  int MakeAddend() { return Sheet.MakeAddend(runtime_.random()); }
  void MakeProblems() { Sheet.MakeProblems(runtime_.random()); }
  void PrintAdditionWorksheet();
  void PrintSumAnswers();

  AdditionSheet Sheet;  // DigitCount, AddendCount, ProblemCount, the formats and the problems

 protected:
  void MainEntry() override;

 private:
  void AskQuestions();
  // "?" in the answer field, the cursor left on it.
  void MarkAnswerCell(int row, int column);
};

}  // namespace tutor
