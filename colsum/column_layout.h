#pragma once
// Where a column problem is drawn: pixel positions on the 320 x 200 screen and text positions
// on the 40 x 25 grid, from the problem's digit and addend counts. Columns count as in
// ColumnProblem: 1 the leftmost addend digit, DigitCount the ones, 0 the answer's extra place.
namespace tutor {

struct PixelPoint {
  int x = 0;
  int y = 0;
};

struct PixelBox {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

struct ProblemLayout {
  int DigitCount = 0;
  int AddendCount = 0;
  int LeftX = 0;     // x of the leftmost addend digit cell
  int TopY = 0;      // y of the first addend row
  int AnswerY = 0;   // y of the rule under the addends
  int CarryRow = 0;  // text row of the carry figures

  // Top-left corner of the 11 x 14 digit cell of addend i (from 1) in column k (from 1).
  PixelPoint AddendCell(int addend, int column) const;
  // Where the comma of an addend row goes for the digit cell at cell.
  static PixelPoint AddendCommaAt(PixelPoint cell);
  // Top-left corner of the answer's digit cell in column k (0 to DigitCount).
  PixelPoint AnswerCell(int column) const;
  // Where the answer row's comma goes: the same x as the addend commas.
  PixelPoint AnswerComma() const;
  // The corner RecolourDigit takes to mark or unmark the digit of addend i in column k.
  PixelPoint MarkCorner(int addend, int column) const;
  PixelPoint PlusSign() const;  // the corner DrawPlusSign takes
  PixelBox Rule() const;
  PixelBox CursorBar(int column) const;  // the bottom two pixel rows of the answer cell
  int CarryColumn(int column) const;     // text column of the carry figure over column j
};

ProblemLayout ComputeProblemLayout(int digitCount, int addendCount);

}  // namespace tutor
