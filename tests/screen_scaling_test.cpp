// SPDX-License-Identifier: GPL-3.0-or-later
// Where the screen goes in windows of many sizes and how big each screen pixel's block is.
#ifdef TUTOR_HAVE_WINDOW
#include "runtime/window/screen_scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "runtime/screen/screen.h"

namespace tutor {
namespace {

struct ScalingCase {
  int windowWidth, windowHeight;
  ScreenPlacement place;
  int smallestBlock, largestBlock;  // window pixels per screen pixel, along both axes
};

void PrintTo(const ScalingCase& c, std::ostream* out) {
  *out << c.windowWidth << "x" << c.windowHeight;
}

std::string CaseName(const ::testing::TestParamInfo<ScalingCase>& info) {
  return "Window" + std::to_string(info.param.windowWidth) + "x" +
         std::to_string(info.param.windowHeight);
}

class ScreenScalingTest : public ::testing::TestWithParam<ScalingCase> {};

// The blocks along one axis tile the picture's length with no gap or overlap; returns the
// smallest and largest block.
std::pair<int, int> CheckBlocks(int pictureLength, int screenLength) {
  int smallest = pictureLength, largest = 0, next = 0;
  for (int pixel = 0; pixel < screenLength; ++pixel) {
    const PixelBlock block = BlockOf(pixel, pictureLength, screenLength);
    EXPECT_EQ(block.first, next) << "screen pixel " << pixel;
    for (int at = block.first; at < block.first + block.length; ++at) {
      EXPECT_EQ(ScreenPixelAt(at, pictureLength, screenLength), pixel) << "picture pixel " << at;
    }
    next = block.first + block.length;
    smallest = std::min(smallest, block.length);
    largest = std::max(largest, block.length);
  }
  EXPECT_EQ(next, pictureLength);
  return {smallest, largest};
}

TEST_P(ScreenScalingTest, PictureAndBlocks) {
  const ScalingCase& c = GetParam();
  const ScreenPlacement place = PlaceScreen(c.windowWidth, c.windowHeight);
  EXPECT_EQ(place.left, c.place.left);
  EXPECT_EQ(place.top, c.place.top);
  EXPECT_EQ(place.width, c.place.width);
  EXPECT_EQ(place.height, c.place.height);
  // Centred: the bars on either side differ by at most one pixel.
  EXPECT_LE(c.windowWidth - place.width - 2 * place.left, 1);
  EXPECT_LE(c.windowHeight - place.height - 2 * place.top, 1);
  if (place.width == 0) return;
  const auto [narrowestColumn, widestColumn] = CheckBlocks(place.width, kScreenWidth);
  const auto [lowestRow, tallestRow] = CheckBlocks(place.height, kScreenHeight);
  EXPECT_EQ(std::min(narrowestColumn, lowestRow), c.smallestBlock);
  EXPECT_EQ(std::max(widestColumn, tallestRow), c.largestBlock);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenScalingTest,
                         ::testing::Values(
                             // Whole scales that fill the window exactly.
                             ScalingCase{320, 200, {0, 0, 320, 200}, 1, 1},
                             ScalingCase{960, 600, {0, 0, 960, 600}, 3, 3},
                             ScalingCase{1280, 800, {0, 0, 1280, 800}, 4, 4},
                             // A whole scale within a tenth of the largest picture stays.
                             ScalingCase{1000, 700, {20, 50, 960, 600}, 3, 3},
                             ScalingCase{1024, 768, {32, 84, 960, 600}, 3, 3},
                             ScalingCase{1920, 1080, {160, 40, 1600, 1000}, 5, 5},
                             // Between whole scales: the largest 8:5 picture, blocks of n or n + 1.
                             ScalingCase{639, 399, {0, 0, 639, 399}, 1, 2},
                             ScalingCase{800, 600, {0, 50, 800, 500}, 2, 3},
                             ScalingCase{1366, 768, {69, 0, 1228, 768}, 3, 4},
                             ScalingCase{639, 1000, {0, 300, 639, 399}, 1, 2},
                             // Smaller than the screen: shrunk, some rows and columns left out.
                             ScalingCase{200, 120, {4, 0, 192, 120}, 0, 1},
                             ScalingCase{100, 100, {0, 19, 100, 62}, 0, 1},
                             ScalingCase{0, 0, {0, 0, 0, 0}, 0, 0}),
                         CaseName);

}  // namespace
}  // namespace tutor
#endif
