// SPDX-License-Identifier: GPL-3.0-or-later
// sumsheet's screens: the start screen, the three questions and their confirmation, and the
// print jobs, round and round until Esc at the start screen hands back to the menu program.
#include <string>

#include "lessonlib/keys.h"
#include "sumsheet/sumsheet_lesson.h"
#include "sumsheet/sumsheet_texts.h"

namespace tutor {

namespace {

namespace texts = sumsheet_texts;

constexpr int kAboutRow = 12;
constexpr int kMenuRow = 21, kMenuColumn = 1;

constexpr int kQuestionsClearRow = 11;
constexpr int kQuestionColumn = 4;
constexpr int kDigitsRow = 12;
constexpr int kAddendsRow = 14;
constexpr int kProblemsRow = 16;
constexpr int kMultiplesRow = 17, kMultiplesColumn = 6;
constexpr int kConfirmRow = 19;
constexpr int kAnswerColumn = 35;
constexpr int kCountColumn = 34;     // a count may take two digits
constexpr int kNewCountColumn = 33;  // the plain number's leading blank goes before them
constexpr int kWorkingRow = 21, kWorkingColumn = 3;

constexpr int kFieldLeft = 256, kFieldRight = 288, kFieldColour = 2;

constexpr int kCountMultiple = 3;

// A typed count raised to the next multiple of 3, but never past what the sheet holds: an
// entry of 19 would be raised to 21, so it is limited to 18.
int RoundedCount(int count) {
  const int remainder = count % kCountMultiple;
  const int rounded = remainder == 0 ? count : count + kCountMultiple - remainder;
  return rounded > kMostProblems ? kMostProblems : rounded;
}

}  // namespace

void Sumsheet::MainEntry() {
  for (;;) {
    ShowStartScreen();
    AskSettings();
  }
}

void Sumsheet::ShowStartScreen() {
  ShowWorksheetStart(texts::kAbout, texts::kPrinterNote, kAboutRow);
  if (KeyText == keys::kEsc) ReturnToMenu(kMenuRow, kMenuColumn);
}

void Sumsheet::UnderlineAnswerField(int row) {
  runtime_.Line(kFieldLeft, 8 * row, kFieldRight, 8 * row + 1, kFieldColour, LineShape::kFilledBox);
}

void Sumsheet::MarkAnswerCell(int row, int column) {
  runtime_.Locate(row, column);
  runtime_.Print(texts::kAnswerMark, LineEnd::kStayOnLine);
  runtime_.Locate(row, column);
}

void Sumsheet::AskQuestions() {
  ClearFromRow(kQuestionsClearRow);
  runtime_.Locate(kDigitsRow, kQuestionColumn);
  runtime_.Print(texts::kDigitsQuestion);
  UnderlineAnswerField(kDigitsRow);
  runtime_.Locate(kAddendsRow, kQuestionColumn);
  runtime_.Print(texts::kAddendsQuestion);
  UnderlineAnswerField(kAddendsRow);
  runtime_.Locate(kProblemsRow, kQuestionColumn);
  runtime_.Print(texts::kProblemsQuestion);
  UnderlineAnswerField(kProblemsRow);
  runtime_.Locate(kMultiplesRow, kMultiplesColumn);
  runtime_.Print(texts::kMultiplesNote);

  MarkAnswerCell(kDigitsRow, kAnswerColumn);
  LowKeyText = "2";
  HighKeyText = "5";
  ReadDigitInRange();
  runtime_.Print(KeyText);
  Sheet.SetDigitCount(KeyValue);

  MarkAnswerCell(kAddendsRow, kAnswerColumn);
  LowKeyText = "2";
  HighKeyText = "4";
  ReadDigitInRange();
  runtime_.Print(KeyText);
  Sheet.AddendCount = KeyValue;

  ReadProblemCount();
}

void Sumsheet::ReadProblemCount() {
  int count = 0;
  for (;;) {
    MarkAnswerCell(kProblemsRow, kCountColumn);
    ReadDigit();
    if (KeyValue == 2) continue;  // no count from 20 up: the 2 is passed over silently
    runtime_.Print(KeyText, LineEnd::kStayOnLine);
    count = KeyValue;
    if (count <= 1) {
      ReadDigit();
      runtime_.Print(KeyText, LineEnd::kStayOnLine);
      count = 10 * count + KeyValue;
    }
    break;
  }
  const int rounded = RoundedCount(count);
  if (rounded != count) {
    runtime_.Print(keys::kBell, LineEnd::kStayOnLine);
    Pause();
    runtime_.Locate(kProblemsRow, kNewCountColumn);
    runtime_.PrintNumber(rounded);
  }
  Sheet.ProblemCount = rounded;
}

void Sumsheet::AskSettings() {
  do {
    AskQuestions();
    runtime_.Locate(kConfirmRow, kQuestionColumn);
    runtime_.Print(texts::kConfirmQuestion, LineEnd::kStayOnLine);
    UnderlineAnswerField(kConfirmRow);
    MarkAnswerCell(kConfirmRow, kAnswerColumn);
    ReadYesNo();
  } while (KeyText != "y");
  runtime_.Locate(kWorkingRow, kWorkingColumn);
  runtime_.Print(texts::kWorking);
  MakeProblems();
  ContinuePause();  // Space and Esc both go on to the printing
  // The worksheet and its answers are one print: one time in their names, both or neither.
  runtime_.BeginPrintSet();
  PrintAdditionWorksheet();
  PrintSumAnswers();
  runtime_.EndPrintSet();
}

void Sumsheet::PrintAdditionWorksheet() {
  PrintJob job(texts::kWorksheetJobName);
  Sheet.PrintAdditionWorksheet(job, runtime_.Date());
  runtime_.SubmitPrintJob(job);
}

void Sumsheet::PrintSumAnswers() {
  PrintJob job(texts::kAnswersJobName);
  Sheet.PrintSumAnswers(job, runtime_.Date());
  runtime_.SubmitPrintJob(job);
}

}  // namespace tutor
