// SPDX-License-Identifier: GPL-3.0-or-later
// Options 1 and 2: the problem walked through column by column from the ones, with every carry
// and the comma explained; option 2 lets the pupil type each digit.
#include <string>

#include "colsum/colsum_lesson.h"
#include "colsum/colsum_texts.h"
#include "runtime/number_text.h"

namespace tutor {

namespace {
namespace texts = colsum_texts;
namespace layout = colsum_layout;

const std::string kNoCarry = "0";

int ColumnEndingAt(int lastColumn, const std::string& text) {
  return lastColumn + 1 - static_cast<int>(text.size());
}
}  // namespace

// The carry out of an addend column, when there is one: its message, and the carry figure over
// the next column with the demonstration's message or after a half pause in the examples.
void Colsum::ShowCarryStep(int column, Walkthrough walkthrough) {
  if (column == 0) return;
  const std::string& carry = CurrentProblem.CarryTexts[column - 1];
  if (carry == kNoCarry) return;
  ClearPraiseRow();
  const std::string message = CarryMessage(column);
  if (walkthrough == Walkthrough::kDemonstration) {
    PrintMessage(ColumnEndingAt(layout::kCarryMessageEnd, message), message);
  } else {
    PrintMessage(layout::kMessageColumn, message);
    HalfPause();
  }
  PrintCarryDigit(column - 1, carry);
  HalfPause();
}

// After the hundreds digit of a problem with a comma: the message, a half pause, the comma.
void Colsum::ShowCommaStep(int column, Walkthrough walkthrough) {
  if (!IsCommaColumn(DigitCount, column)) return;
  ClearPraiseRow();
  const int messageColumn = walkthrough == Walkthrough::kDemonstration ? layout::kDemoCommaColumn
                                                                       : layout::kMessageColumn;
  PrintMessage(messageColumn, texts::kPutInComma);
  HalfPause();
  PutAnswerComma();
}

void Colsum::DemonstrateColumn(int column) {
  const int k = column;
  LetWordsFinish();  // the problem, or the last column's words, before this column's message
  ClearPraiseRow();
  const std::string add = AddColumnMessage(k);
  PrintMessage(ColumnEndingAt(layout::kAddMessageEnd, add), add);
  if (k > 0) HighlightColumn(k, kMarkedColour);
  Pause();
  DrawAnswerDigit(k, CurrentProblem.AnswerDigit(k));
  SayColumnSum(k);
  ShowCarryStep(k, Walkthrough::kDemonstration);
  Pause();
  ShowCommaStep(k, Walkthrough::kDemonstration);
  HighlightColumn(k, kNormalColour);
  Pause();
  ClearFromRow(layout::kHintRow);
}

void Colsum::RunColumnDemonstration() {
  DrawProblem();
  for (int k = DigitCount; k >= CurrentProblem.LeftmostAnswerColumn(); --k) DemonstrateColumn(k);
  FinishWalkthrough();
}

// The closing message only when the extra column was done, then the picture swap; the answer
// the screen now shows is said whole.
void Colsum::FinishWalkthrough() {
  if (CurrentProblem.HasFinalCarry()) {
    ClearPraiseRow();
    PrintMessage(layout::kAnswerMessageColumn, texts::kThatsTheAnswer);
  }
  SwapInFinishPicture();
  runtime_.Say(std::string(texts::kSaidAnswerIs) + CurrentProblem.AnswerWithComma() +
               std::string(texts::kFullStop));
}

// The demonstration's answer digit in words: the column's addition with the carry into it and
// its total ("7 + 8 + 1 = 16"); for the extra column, the carry that comes down. The carry's
// message waits until they are said.
void Colsum::SayColumnSum(int column) {
  std::string sum = std::to_string(CurrentProblem.AnswerDigit(column));
  if (column > 0) {
    sum = ColumnDigitsText(column);
    const std::string& carryIn = CurrentProblem.CarryTexts[column];
    if (!carryIn.empty() && carryIn != kNoCarry) sum += std::string(texts::kHintPlus) + carryIn;
    sum += std::string(texts::kHintEquals) + NumberText(CurrentProblem.ColumnTotals[column]);
  }
  runtime_.Say(sum);
  LetWordsFinish();
}

// The column's addend digits written out, "7 + 8"; empty for the extra column.
std::string Colsum::ColumnDigitsText(int column) const {
  if (column == 0) return "";
  std::string text = std::to_string(CurrentProblem.DigitOf(1, column));
  for (int i = 2; i <= AddendCount; ++i) {
    text += std::string(texts::kHintPlus) + std::to_string(CurrentProblem.DigitOf(i, column));
  }
  return text;
}

// After a wrong key: the carry into the column joins the digits, and for an addend column the
// whole addition with its total is shown and left to be read.
std::string Colsum::ExplainWrongKey(int column, std::string hintText) {
  const std::string& carryIn = CurrentProblem.CarryTexts[column];
  if (!carryIn.empty() && carryIn != kNoCarry) {
    hintText += std::string(texts::kHintPlus) + carryIn;
  }
  if (column == 0) return hintText;
  hintText += std::string(texts::kHintEquals) + NumberText(CurrentProblem.ColumnTotals[column]);
  runtime_.Locate(layout::kHintRow, layout::kMessageColumn);
  runtime_.Print(hintText);
  runtime_.SayShown(hintText, layout::kHintRow, layout::kHintRow);
  Pause();
  return hintText;
}

void Colsum::GuideColumn(int column) {
  const int k = column;
  LetWordsFinish();
  ClearPraiseRow();
  PrintMessage(layout::kMessageColumn, AddColumnMessage(k));
  if (k > 0) HighlightColumn(k, kMarkedColour);
  std::string hintText = ColumnDigitsText(k);
  DrawCursorBar(k);
  ReadDigit();
  // One key per digit: a wrong one is explained, then the right digit is written anyway.
  if (KeyValue != CurrentProblem.AnswerDigit(k)) hintText = ExplainWrongKey(k, hintText);
  DrawAnswerDigit(k, CurrentProblem.AnswerDigit(k));
  ShowCarryStep(k, Walkthrough::kExamples);
  ShowCommaStep(k, Walkthrough::kExamples);
  HighlightColumn(k, kNormalColour);
  if (!hintText.empty()) Pause();
  ClearFromRow(layout::kHintRow);
}

void Colsum::RunColumnExamples() {
  DrawProblem();
  for (int k = DigitCount; k >= CurrentProblem.LeftmostAnswerColumn(); --k) GuideColumn(k);
  FinishWalkthrough();
}

}  // namespace tutor
