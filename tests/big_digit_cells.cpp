// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/big_digit_cells.h"

#include "colsum/colsum.h"
#include "tests/headless_rig.h"
#include "tests/lesson_probe.h"

namespace tutor::test_support {

// Copies blocks of screen pixels into flat vectors, row by row, and supplies the ten digits as the
// lesson code itself draws them. A vector does not carry its width, so two compare only when cut
// with the same box size, and cropping takes a full-width cell.
CellPixels CellAt(const Screen& screen, int x, int y, int width, int rows) {
  CellPixels cell;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < width; ++column)
      cell.push_back(screen.Pixel(x + column, y + row));
  }
  return cell;
}

CellPixels Cropped(const CellPixels& cell, int width, int rows) {
  CellPixels cropped;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < width; ++column) {
      // Steps by the full cell width whatever width is kept: row 2, column 3 is element 2 * 11 + 3
      // = 25.
      cropped.push_back(cell[static_cast<size_t>(row * kBigDigitCellWidth + column)]);
    }
  }
  return cropped;
}

const std::vector<CellPixels>& ReferenceDigits() {
  static const std::vector<CellPixels> digits = [] {
    std::vector<CellPixels> made;
    for (int digit = 0; digit <= 9; ++digit) {
      HeadlessRig scratch;
      // Any program with the big digits draws them alike: they are the shared block's glyphs.
      LessonProbe drawer(scratch, kColsumVariant);
      drawer.DrawBigDigit(digit, 20, 20, 3);
      made.push_back(CellAt(scratch.runtime.screen(), 20, 20));
    }
    return made;
  }();
  return digits;
}

}  // namespace tutor::test_support
