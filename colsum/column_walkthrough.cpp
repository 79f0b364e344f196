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

void Colsum::RunColumnDemonstration() {
  DrawProblem();
  for (int k = DigitCount; k >= 0; --k) {
    if (k == 0 && !CurrentProblem.HasFinalCarry()) break;
    ClearPraiseRow();
    const std::string add = AddColumnMessage(k);
    PrintMessage(ColumnEndingAt(kAddMessageEnd, add), add);
    if (k > 0) HighlightColumn(k, 1);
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
    HighlightColumn(k, 3);
    Pause();
    ClearFromRow(kLowerRowsStart);
  }
  if (CurrentProblem.HasFinalCarry()) {
    ClearPraiseRow();
    PrintMessage(kAnswerColumn, texts::kThatsTheAnswer);
  }
  SwapInFinishPicture();
}

// After a wrong key: the column's addition written out with the carry into it and the total.
void Colsum::ExplainWrongKey(int column, std::string& hintText) {
  const std::string& carryIn = CurrentProblem.CarryTexts[column];
  if (!carryIn.empty() && carryIn != kNoCarry) {
    hintText += std::string(texts::kHintPlus) + carryIn;
  }
  if (column == 0) return;
  hintText += std::string(texts::kHintEquals) + NumberText(CurrentProblem.ColumnTotals[column]);
  runtime_.Locate(kHintRow, 2);
  runtime_.Print(hintText);
  Pause();
}

void Colsum::RunColumnExamples() {
  DrawProblem();
  for (int k = DigitCount; k >= 0; --k) {
    std::string hintText;
    if (k == 0 && !CurrentProblem.HasFinalCarry()) break;
    ClearPraiseRow();
    PrintMessage(kExamplesColumn, AddColumnMessage(k));
    if (k > 0) {
      HighlightColumn(k, 1);
      hintText = std::to_string(CurrentProblem.DigitOf(1, k));
      for (int i = 2; i <= AddendCount; ++i) {
        hintText += std::string(texts::kHintPlus) + std::to_string(CurrentProblem.DigitOf(i, k));
      }
    }
    DrawCursorBar(k);
    ReadDigit();
    // One key per digit: a wrong one is explained, then the right digit is written anyway.
    if (KeyValue != CurrentProblem.AnswerDigit(k)) ExplainWrongKey(k, hintText);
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
    HighlightColumn(k, 3);
    if (!hintText.empty()) Pause();
    ClearFromRow(kLowerRowsStart);
  }
  if (CurrentProblem.HasFinalCarry()) {
    ClearPraiseRow();
    PrintMessage(kAnswerColumn, texts::kThatsTheAnswer);
  }
  SwapInFinishPicture();
}

}  // namespace tutor
