// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/fact_layout.h"

namespace tutor {

namespace {

// The shifts that centre a smaller group on the full grid.
constexpr int kTwoRowsDown = 12;
constexpr int kOneRowDown = 13;  // on top of kTwoRowsDown
constexpr int kTwoPicturesRight = 16;
constexpr int kOnePictureRight = 16;  // on top of kTwoPicturesRight

}  // namespace

std::vector<TopLeft> CountingGroupPositions(int n, int left, int top) {
  if (n <= 6) top += kTwoRowsDown;
  if (n <= 3) top += kOneRowDown;
  if (n <= 2) left += kTwoPicturesRight;
  if (n == 1) left += kOnePictureRight;
  std::vector<TopLeft> positions;
  for (int k = 0; k < n; ++k) {
    positions.push_back({left + fact_layout::kGroupColumnStep * (k % fact_layout::kGroupColumns),
                         top + fact_layout::kGroupRowStep * (k / fact_layout::kGroupColumns)});
  }
  return positions;
}

}  // namespace tutor
