// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One addition fact of the lesson: two addends from 1 to 9, their sum, and the counting picture
// and frame pattern it is shown with.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/random.h"

namespace tutor {

constexpr int kCountingPictureChoices = 7;
constexpr int kTileChoices = 5;

struct FactProblem {
  int Addend1 = 0;
  int Addend2 = 0;
  int Sum = 0;
  std::string SumText;             // the digits of Sum, one or two
  int PictureChoice = 0;           // slot 1-7 of CountingPictures
  int TileChoice = 0;              // slot 1-5 of TilePatterns
  std::vector<uint8_t> FrameTile;  // one or two pixel rows of four pixels each

  // The i-th digit of the sum, i counted from 1.
  int SumDigit(int i) const { return SumText[static_cast<size_t>(i - 1)] - '0'; }
  int SumDigitCount() const { return static_cast<int>(SumText.size()); }
};

// The patterns that paint the work frame, slots 1-5. A byte is one pixel row of four pixels,
// two bits each, the leftmost in the top bits; a two-byte tile alternates its rows.
inline const std::array<std::vector<uint8_t>, kTileChoices + 1> TilePatterns = {{
    {},
    {204},       // 3,0,3,0
    {255},       // 3,3,3,3
    {34},        // 0,2,0,2
    {102, 86},   // 1,2,1,2 / 1,1,1,2
    {170, 238},  // 2,2,2,2 / 3,2,3,2
}};

// A new fact from four draws of random, in this order: first addend, second addend, picture,
// tile. Nothing is compared with earlier problems, so a fact may come twice running.
FactProblem MakeFactProblem(RandomService& random);

// A given fact with its picture and tile drawn, in that order.
FactProblem FactProblemFor(int addend1, int addend2, RandomService& random);

}  // namespace tutor
