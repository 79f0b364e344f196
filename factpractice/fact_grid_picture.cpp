// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's grid of the 81 facts: the first number down the left, the second across the top,
// a box a fact in the colour of its standing, and the key on the right in the same colours.
#include <array>
#include <string>
#include <string_view>

#include "factpractice/factpractice_lesson.h"
#include "factpractice/factpractice_texts.h"

namespace tutor {

namespace {

namespace texts = factpractice_texts;

constexpr int kPlusRow = 3, kPlusColumn = 3;
constexpr int kFirstCellRow = 5, kFirstCellColumn = 6, kCellTextStep = 2;
// A box reaches three pixels past its text cell on each side: 14 x 14, two pixels apart.
constexpr int kBoxMargin = 3;
constexpr int kOutlineColour = 1;
constexpr int kKeyBoxColumn = 28, kKeyTextColumn = 30, kFirstKeyRow = 6, kKeyRowStep = 3;

struct StandingLook {
  facts::FactStanding standing;
  int colour;  // filled in this colour; 0 for an outline only
  std::string_view key;
};

// Known is the brightest, as a child reads "full"; a fact not seen yet is an empty box.
constexpr std::array<StandingLook, 4> kLooks = {{
    {facts::FactStanding::kKnown, 3, texts::kKnownKey},
    {facts::FactStanding::kRightSlow, 2, texts::kSlowKey},
    {facts::FactStanding::kWrong, 1, texts::kWrongKey},
    {facts::FactStanding::kNotSeen, 0, texts::kNewKey},
}};

const StandingLook& LookOf(facts::FactStanding standing) {
  for (const StandingLook& look : kLooks) {
    if (look.standing == standing) return look;
  }
  return kLooks.back();
}

// The box around the text cell at (row, column).
void DrawBox(Runtime& runtime, int row, int column, int colour) {
  const int x1 = 8 * (column - 1) - kBoxMargin, y1 = 8 * (row - 1) - kBoxMargin;
  const int x2 = 8 * column - 1 + kBoxMargin, y2 = 8 * row - 1 + kBoxMargin;
  if (colour == 0) {
    runtime.Line(x1, y1, x2, y2, kOutlineColour, LineShape::kBoxOutline);
  } else {
    runtime.Line(x1, y1, x2, y2, colour, LineShape::kFilledBox);
  }
}

}  // namespace

void DrawFactGridPicture(Runtime& runtime, const facts::FactGrid& grid) {
  runtime.PrintAt(kPlusRow, kPlusColumn, "+");
  for (int n = 1; n <= facts::kLargestAddend; ++n) {
    const int offset = kCellTextStep * (n - 1);
    runtime.PrintAt(kPlusRow, kFirstCellColumn + offset, std::to_string(n));
    runtime.PrintAt(kFirstCellRow + offset, kPlusColumn, std::to_string(n));
  }
  for (int a = 1; a <= facts::kLargestAddend; ++a) {
    for (int b = 1; b <= facts::kLargestAddend; ++b) {
      DrawBox(runtime, kFirstCellRow + kCellTextStep * (a - 1),
              kFirstCellColumn + kCellTextStep * (b - 1), LookOf(grid.At({a, b})).colour);
    }
  }
  for (size_t k = 0; k < kLooks.size(); ++k) {
    const int row = kFirstKeyRow + kKeyRowStep * static_cast<int>(k);
    DrawBox(runtime, row, kKeyBoxColumn, kLooks[k].colour);
    runtime.PrintAt(row, kKeyTextColumn, kLooks[k].key);
  }
}

}  // namespace tutor
