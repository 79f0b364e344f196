// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a column problem: addends with their commas, the plus sign, the rule, the answer
// digits, the typing bar, the marking of a column and the carry figures.
#include "colsum/colsum_lesson.h"

namespace tutor {

namespace {
constexpr int kInkColour = 3;
constexpr int kDigitColour = 3;  // every digit shows in colour 3 whatever its picture's colour
}  // namespace

void Colsum::ComputeLayout() { Layout = ComputeProblemLayout(DigitCount, AddendCount); }

void Colsum::PutComma(int x, int y) { runtime_.Put(CommaGlyph, x, y, PutAction::kExclusiveOr); }

void Colsum::PutAnswerComma() {
  const PixelPoint at = Layout.AnswerComma();
  PutComma(at.x, at.y);
}

void Colsum::DrawProblem() {
  for (int i = 1; i <= AddendCount; ++i) {
    if (i == AddendCount) {
      const PixelPoint plus = Layout.PlusSign();
      DrawPlusSign(plus.x, plus.y);
    }
    for (int k = 1; k <= DigitCount; ++k) {
      const PixelPoint cell = Layout.AddendCell(i, k);
      // The comma goes first: the digit put after it keeps its own cell clean.
      if (IsCommaColumn(DigitCount, k)) {
        const PixelPoint comma = ProblemLayout::AddendCommaAt(cell);
        PutComma(comma.x, comma.y);
      }
      DrawBigDigit(CurrentProblem.DigitOf(i, k), cell.x, cell.y, kDigitColour);
    }
  }
  const PixelBox rule = Layout.Rule();
  runtime_.Line(rule.x1, rule.y1, rule.x2, rule.y2, kInkColour, LineShape::kFilledBox);
}

void Colsum::DrawAnswerDigit(int column, int digit) {
  const PixelPoint cell = Layout.AnswerCell(column);
  DrawBigDigit(digit, cell.x, cell.y, kDigitColour);
}

void Colsum::DrawCursorBar(int column) {
  const PixelBox bar = Layout.CursorBar(column);
  runtime_.Line(bar.x1, bar.y1, bar.x2, bar.y2, kInkColour, LineShape::kFilledBox);
}

void Colsum::HighlightColumn(int column, int colour) {
  if (column == 0) return;  // the answer's extra place has no addend digits
  for (int i = 1; i <= AddendCount; ++i) {
    const PixelPoint corner = Layout.MarkCorner(i, column);
    RecolourDigit(corner.x, corner.y, colour);
  }
}

void Colsum::PrintCarryDigit(int column, std::string_view text) {
  runtime_.Locate(Layout.CarryRow, Layout.CarryColumn(column));
  runtime_.Print(text);
}

}  // namespace tutor
