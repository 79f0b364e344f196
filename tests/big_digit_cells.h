// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the tutors' big digits back off the screen: a cell's pixels, and each digit as
// DrawBigDigit draws it, to compare them with.
#include <vector>

#include "runtime/screen/screen.h"

namespace tutor::test_support {

// Pixels row by row, the colour of each.
using CellPixels = std::vector<int>;

// A big digit's whole cell: its glyph and, in the bottom two rows, room for the typing bar.
inline constexpr int kBigDigitCellWidth = 11;
inline constexpr int kBigDigitCellHeight = 14;

// The box of width x rows pixels with its top-left corner at (x, y).
CellPixels CellAt(const Screen& screen, int x, int y, int width = kBigDigitCellWidth,
                  int rows = kBigDigitCellHeight);

// The cell's top-left width x rows pixels.
CellPixels Cropped(const CellPixels& cell, int width, int rows);

// Each digit 0 to 9 as DrawBigDigit leaves it on an empty screen: its whole cell.
const std::vector<CellPixels>& ReferenceDigits();

}  // namespace tutor::test_support
