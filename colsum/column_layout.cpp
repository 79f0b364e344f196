// SPDX-License-Identifier: GPL-3.0-or-later
#include "colsum/column_layout.h"

#include "colsum/column_problem.h"

namespace tutor {

namespace {
// Turns the digit and addend counts into the screen positions of a problem. ComputeProblemLayout
// fixes the origin, the rule's height and the carry row; the ProblemLayout methods derive the rest
// from those fields, so they need a filled layout. None of them checks the addend or column it is
// given.
constexpr int kColumnPitch = 16;  // pixels between the digits of a row
constexpr int kRowPitch = 15;     // pixels between the rows of a problem
constexpr int kPlusGap = 20;      // the plus sign and the rule start this far left of LeftX
}  // namespace

ProblemLayout ComputeProblemLayout(int digitCount, int addendCount) {
  ProblemLayout layout;
  layout.DigitCount = digitCount;
  layout.AddendCount = addendCount;
  // Half a pitch per digit keeps the row centred on x = 148: 2 digits start at 132, 5 digits at
  // 108.
  layout.LeftX = 148 - 8 * digitCount;
  layout.TopY = 120 - 8 * addendCount;
  layout.AnswerY = layout.TopY + kRowPitch * addendCount;
  layout.CarryRow = layout.TopY / 8;
  return layout;
}

PixelPoint ProblemLayout::AddendCell(int addend, int column) const {
  return {LeftX + kColumnPitch * (column - 1), TopY + kRowPitch * (addend - 1)};
}

PixelPoint ProblemLayout::AddendCommaAt(PixelPoint cell) { return {cell.x - 5, cell.y + 9}; }

PixelPoint ProblemLayout::AnswerCell(int column) const {
  // One pixel right of the addend cell above; column 0 falls left of the first addend digit.
  return {LeftX + kColumnPitch * column - 15, AnswerY + 5};
}

PixelPoint ProblemLayout::AnswerComma() const {
  const PixelPoint cell = AnswerCell(CommaColumn(DigitCount));
  return {cell.x - 6, cell.y + 9};
}

PixelPoint ProblemLayout::MarkCorner(int addend, int column) const {
  return {LeftX + kColumnPitch * column - 15, TopY + kRowPitch * (addend - 1)};
}

PixelPoint ProblemLayout::PlusSign() const {
  return {LeftX - kPlusGap, TopY + kRowPitch * (AddendCount - 1) - 5};
}

PixelBox ProblemLayout::Rule() const {
  return {LeftX - kPlusGap, AnswerY, LeftX + 18 * DigitCount, AnswerY + 1};
}

PixelBox ProblemLayout::CursorBar(int column) const {
  return {LeftX + kColumnPitch * column - 15, AnswerY + 17, LeftX + kColumnPitch * column - 3,
          AnswerY + 18};
}

// Two 8-pixel text columns match one 16-pixel digit pitch, hence the factor 2.
int ProblemLayout::CarryColumn(int column) const { return 18 - DigitCount + 2 * column; }

}  // namespace tutor
