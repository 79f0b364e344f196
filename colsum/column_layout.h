// SPDX-License-Identifier: GPL-3.0-or-later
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

// Where colsum puts its questions, messages and pictures around the problem: text rows and
// columns of the 40 x 25 grid, pictures by their top-left corner.
namespace colsum_layout {

// The settings screen: two questions, then the option menu and the problem count.
inline constexpr int kPromptColumn = 2;
inline constexpr int kDigitsPromptRow = 10;
inline constexpr int kAddendsPromptRow = 12;
inline constexpr int kOptionPromptRow = 14;
inline constexpr int kFirstOptionRow = 16;
inline constexpr int kChoicePromptRow = 21;
inline constexpr int kCountPromptRow = 23;
inline constexpr PixelPoint kMenuLessonPicture{220, 103};

// The problem set. Clearing from row 10 takes the settings away; from row 9 the problem, its
// messages and pictures, leaving the title band with the SCORE box or the corner picture.
inline constexpr int kFirstProblemClearRow = 10;
inline constexpr int kNextProblemClearRow = 9;
inline constexpr PixelPoint kLessonPicture{210, 80};
inline constexpr PixelPoint kFinishPicture{10, 86};

// The lesson messages and the praise share one row (PraiseRow); the lesson's own blank line
// covers its columns 1 to 36.
inline constexpr int kMessageRow = 10;
inline constexpr int kMessageColumn = 2;
inline constexpr int kMessageBlankLength = 36;
// The demonstration right-aligns its messages: "Add the ..." ends at column 35, "Carry the ..."
// at column 31; its comma message starts at column 20.
inline constexpr int kAddMessageEnd = 35;
inline constexpr int kCarryMessageEnd = 31;
inline constexpr int kDemoCommaColumn = 20;
inline constexpr int kAnswerMessageColumn = 10;

// Below the problem: the examples' hints, and the scored options' notes and reminder.
inline constexpr int kHintRow = 23;
inline constexpr int kNoteRow = 22;
inline constexpr int kReminderTopPixelRow = 169;

}  // namespace colsum_layout

}  // namespace tutor
