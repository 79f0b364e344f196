// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icon drawn from the owl: every size shows the whole owl in whole pixels, centred
// on a tile with clear corners; the SVG holds exactly the owl's pixels.
#include "tools/desktop_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "art_tables.h"
#include "runtime/screen/palette.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

// Draws the owl as a bitmap at three sizes and once as SVG text, then reads each back and compares
// it with PicturePixel over the box that PictureInk gives. The bitmap test finds the owl by its
// colours and works out the scale from its width. The SVG test turns the path runs back into a
// grid of picture pixels. In both, colour 0 stands for the tile, so an owl pixel of colour 0
// cannot be told from it.
struct Rgba {
  uint8_t red, green, blue, alpha;
  bool operator==(const Rgba&) const = default;
};

// Pixels lie row by row, four bytes each, with no gap between rows: at width 48, (1, 2) starts at
// byte 388. Nothing here checks x and y, so callers keep them inside the image.
Rgba At(const RgbaImage& image, int x, int y) {
  const auto* p = reinterpret_cast<const uint8_t*>(image.pixels.data()) + (y * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

Rgba Opaque(int colour) {
  const Rgb& rgb = kPalette[static_cast<size_t>(colour)];
  return {rgb.red, rgb.green, rgb.blue, 0xFF};
}

struct IconCase {
  const char* name;
  int size;
};

void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }

class IconSize : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconSize, ShowsTheWholeOwlInWholePixelsOnATile) {
  const int size = GetParam().size;
  const Picture& owl = art::CornerPicture;
  const RgbaImage icon = DrawIcon(owl, size);
  ASSERT_EQ(icon.width, size);
  ASSERT_EQ(icon.height, size);
  ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(size * size * 4));

  // Corners see through; the middle of every edge is tile.
  for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
    EXPECT_EQ(At(icon, x, y).alpha, 0) << x << "," << y;
  }
  for (auto [x, y] :
       {std::pair{size / 2, 0}, {0, size / 2}, {size - 1, size / 2}, {size / 2, size - 1}}) {
    EXPECT_EQ(At(icon, x, y), Opaque(0)) << x << "," << y;
  }

  // Where the owl's colours lie tells its place and scale.
  int left = size, top = size, right = -1, bottom = -1;
  // The limits start inside out, so the first coloured pixel sets all four. If none is found, the
  // width comes out as -size and the scale check below fails.
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgba pixel = At(icon, x, y);
      if (pixel.alpha == 0 || pixel == Opaque(0)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  const InkBox ink = PictureInk(owl);
  ASSERT_GT(ink.width, 0);
  // The division rounds down, so the two checks after the next demand an exact multiple: an ink 20
  // wide drawn 50 wide gives scale 2, and 50 is not 40.
  const int scale = (right - left + 1) / ink.width;
  ASSERT_GE(scale, 1);
  EXPECT_EQ(right - left + 1, scale * ink.width);
  EXPECT_EQ(bottom - top + 1, scale * ink.height);
  // An odd remainder cannot be halved: 31 pixels on a tile of 48 leave margins of 8 and 9.
  EXPECT_LE(std::abs(left - (size - 1 - right)), 1) << "not centred across";
  EXPECT_LE(std::abs(top - (size - 1 - bottom)), 1) << "not centred down";
  EXPECT_GE(scale * std::max(ink.width, ink.height), size * 7 / 10)
      << "the owl is small on its tile";
  for (int y = 0; y < ink.height * scale; ++y) {
    for (int x = 0; x < ink.width * scale; ++x) {
      const int colour = PicturePixel(owl, ink.left + x / scale, ink.top + y / scale);
      ASSERT_EQ(At(icon, left + x, top + y), Opaque(colour))
          << "icon pixel " << left + x << "," << top + y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconSize,
                         ::testing::Values(IconCase{"Pixels48", 48}, IconCase{"Pixels128", 128},
                                           IconCase{"Pixels256", 256}),
                         test_support::CaseName());

TEST(ScalableIcon, HoldsExactlyTheOwlsPixelsOnItsTile) {
  const Picture& owl = art::CornerPicture;
  const InkBox ink = PictureInk(owl);
  const std::string svg = IconSvg(owl);
  int side = 0, sideDown = 0;
  const size_t box = svg.find("viewBox=");
  ASSERT_NE(box, std::string::npos);
  ASSERT_EQ(std::sscanf(svg.c_str() + box, "viewBox=\"0 0 %d %d\"", &side, &sideDown), 2);
  ASSERT_EQ(sideDown, side);
  ASSERT_EQ(side % kSvgPixelUnits, 0);
  // From here side counts picture pixels, no longer SVG units.
  side /= kSvgPixelUnits;
  ASSERT_GT(side, std::max(ink.width, ink.height));

  // Paint every run of every colour's path into a grid of colour numbers.
  std::vector<int> grid(static_cast<size_t>(side * side), 0);
  int painted = 0;
  std::istringstream lines(svg);
  std::string line;
  while (std::getline(lines, line)) {
    char fill[8] = {};
    int start = 0;
    // %n stores how far the scan got and is not counted in the result. start stays 0 when the text
    // after the fill does not match, so such a line is skipped too.
    if (std::sscanf(line.c_str(), "<path fill=\"%7[#0-9a-f]\" d=\"%n", fill, &start) != 1 ||
        start == 0)
      continue;
    int colour = -1;
    for (int c = 1; c < 4; ++c) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", kPalette[c].red, kPalette[c].green,
                    kPalette[c].blue);
      if (std::string(fill) == hex) colour = c;
    }
    ASSERT_NE(colour, -1) << line.substr(0, 40);
    // Each run is one closed rectangle, and the loop ends at the first character that is not M. A
    // run missed that way shows up as a difference in the grid comparison.
    for (const char* at = line.c_str() + start; *at == 'M';) {
      int x = 0, y = 0, width = 0, height = 0, back = 0, used = 0;
      ASSERT_EQ(std::sscanf(at, "M%d %dh%dv%dh-%dz%n", &x, &y, &width, &height, &back, &used), 5)
          << at;
      at += used;
      ASSERT_EQ(height, kSvgPixelUnits);
      ASSERT_EQ(back, width);
      ASSERT_EQ(x % kSvgPixelUnits + y % kSvgPixelUnits + width % kSvgPixelUnits, 0);
      x /= kSvgPixelUnits, y /= kSvgPixelUnits, width /= kSvgPixelUnits;
      for (int i = 0; i < width; ++i) {
        ASSERT_LT(x + i, side);
        ASSERT_EQ(grid[static_cast<size_t>(y * side + x + i)], 0)
            << "painted twice at " << x + i << "," << y;
        grid[static_cast<size_t>(y * side + x + i)] = colour;
        ++painted;
      }
    }
  }
  ASSERT_GT(painted, 0);
  // The margin rounds down, so with 5 spare columns the owl is expected 2 from the left and 3 from
  // the right.
  const int left = (side - ink.width) / 2, top = (side - ink.height) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool inInk = x >= left && x < left + ink.width && y >= top && y < top + ink.height;
      const int expected = inInk ? PicturePixel(owl, ink.left + x - left, ink.top + y - top) : 0;
      ASSERT_EQ(grid[static_cast<size_t>(y * side + x)], expected) << x << "," << y;
    }
  }
  const std::string sideUnits = std::to_string(side * kSvgPixelUnits);
  EXPECT_NE(svg.find("<rect width=\"" + sideUnits + "\" height=\"" + sideUnits), std::string::npos)
      << "no tile";
}

}  // namespace
}  // namespace tutor
