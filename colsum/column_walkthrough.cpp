// Options 1 and 2: the problem walked through column by column from the ones, with every carry
// and the comma explained; option 2 lets the pupil type each digit.
#include <string>

#include "colsum/colsum_lesson.h"
#include "colsum/colsum_texts.h"
#include "runtime/number_text.h"

namespace tutor {

namespace {
namespace texts = colsum_texts;

constexpr int kHintRow = 23;
constexpr int kLowerRowsStart = 23;
// The demonstration right-aligns its messages: "Add the ..." ends at column 35, "Carry the ..."
// at column 31.
constexpr int kAddMessageEnd = 35;
constexpr int kCarryMessageEnd = 31;
constexpr int kDemoCommaColumn = 20;
constexpr int kExamplesColumn = 2;
constexpr int kAnswerColumn = 10;
const std::string kNoCarry = "0";

int ColumnEndingAt(int lastColumn, const std::string& text) {
  return lastColumn + 1 - static_cast<int>(text.size());
}
}  // namespace

void Colsum::DemonstrateColumn(int column) {
  const int k = column;
  ClearPraiseRow();
  const std::string add = AddColumnMessage(k);
  PrintMessage(ColumnEndingAt(kAddMessageEnd, add), add);
  if (k > 0) HighlightColumn(k, kMarkedColour);
  Pause();
  DrawAnswerDigit(k, CurrentProblem.AnswerDigit(k));
  if (k > 0 && CurrentProblem.CarryTexts[k - 1] != kNoCarry) {
    ClearPraiseRow();
    const std::string carry = CarryMessage(k);
    PrintMessage(ColumnEndingAt(kCarryMessageEnd, carry), carry);
    PrintCarryDigit(k - 1, CurrentProblem.CarryTexts[k - 1]);
    HalfPause();
  }
  Pause();
  if (DrawsComma(DigitCount) && k == CommaColumn(DigitCount)) {
    ClearPraiseRow();
    PrintMessage(kDemoCommaColumn, texts::kPutInComma);
    HalfPause();
    PutAnswerComma();
  }
  HighlightColumn(k, kNormalColour);
  Pause();
  ClearFromRow(kLowerRowsStart);
}

void Colsum::RunColumnDemonstration() {
  DrawProblem();
  for (int k = DigitCount; k >= 0; --k) {
    if (k == 0 && !CurrentProblem.HasFinalCarry()) break;
    DemonstrateColumn(k);
  }
  FinishWalkthrough();
}

// The closing message only when the extra column was done, then the picture swap.
void Colsum::FinishWalkthrough() {
  if (CurrentProblem.HasFinalCarry()) {
    ClearPraiseRow();
    PrintMessage(kAnswerColumn, texts::kThatsTheAnswer);
  }
  SwapInFinishPicture();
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
  runtime_.Locate(kHintRow, 2);
  runtime_.Print(hintText);
  Pause();
  return hintText;
}

void Colsum::GuideColumn(int column) {
  const int k = column;
  ClearPraiseRow();
  PrintMessage(kExamplesColumn, AddColumnMessage(k));
  if (k > 0) HighlightColumn(k, kMarkedColour);
  std::string hintText = ColumnDigitsText(k);
  DrawCursorBar(k);
  ReadDigit();
  // One key per digit: a wrong one is explained, then the right digit is written anyway.
  if (KeyValue != CurrentProblem.AnswerDigit(k)) hintText = ExplainWrongKey(k, hintText);
  DrawAnswerDigit(k, CurrentProblem.AnswerDigit(k));
  if (k > 0 && CurrentProblem.CarryTexts[k - 1] != kNoCarry) {
    ClearPraiseRow();
    PrintMessage(kExamplesColumn, CarryMessage(k));
    HalfPause();
    PrintCarryDigit(k - 1, CurrentProblem.CarryTexts[k - 1]);
    HalfPause();
  }
  if (DrawsComma(DigitCount) && k == CommaColumn(DigitCount)) {
    ClearPraiseRow();
    PrintMessage(kExamplesColumn, texts::kPutInComma);
    HalfPause();
    PutAnswerComma();
  }
  HighlightColumn(k, kNormalColour);
  if (!hintText.empty()) Pause();
  ClearFromRow(kLowerRowsStart);
}

void Colsum::RunColumnExamples() {
  DrawProblem();
  for (int k = DigitCount; k >= 0; --k) {
    if (k == 0 && !CurrentProblem.HasFinalCarry()) break;
    GuideColumn(k);
  }
  FinishWalkthrough();
}

}  // namespace tutor
