// SPDX-License-Identifier: GPL-3.0-or-later
// The text font as the screen uses it.
#include "runtime/screen/font.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace tutor {
namespace {

bool IsBlank(const Glyph& glyph) {
  for (uint8_t row : glyph) {
    if (row != 0) return false;
  }
  return true;
}

TEST(Font, PrintableCharactersHaveDistinctGlyphsAndTheRestAreBlank) {
  std::set<Glyph> seen;
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = FontGlyph(static_cast<unsigned char>(code));
    if (code > 32 && code < 127) {
      EXPECT_FALSE(IsBlank(glyph)) << code;
      EXPECT_TRUE(seen.insert(glyph).second) << "glyph of " << code << " repeats an earlier one";
    } else {
      EXPECT_TRUE(IsBlank(glyph)) << code;
    }
  }
}

// The spacing every glyph keeps, so neither rows of text nor characters touch: a blank top row
// (a descender above never meets the ink of the row below), a blank right column, and a bottom
// row inked only by the characters that reach below the line, each of which does.
TEST(Font, BlankTopRowAndRightColumnPartEveryGlyphAndOnlyDescendersInkTheBottomRow) {
  constexpr std::string_view kBelowTheLine = "gjpqy,;_()[]{}|";
  constexpr uint8_t kRightColumn = 0x01;
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = FontGlyph(static_cast<unsigned char>(code));
    EXPECT_EQ(glyph[0], 0) << "the top row of " << code;
    for (int row = 0; row < 8; ++row) {
      EXPECT_EQ(glyph[static_cast<size_t>(row)] & kRightColumn, 0)
          << "the right column of " << code << " in row " << row;
    }
    const bool descends =
        code < 128 && kBelowTheLine.find(static_cast<char>(code)) != std::string_view::npos;
    EXPECT_EQ(glyph[7] != 0, descends) << "the bottom row of " << code;
  }
}

}  // namespace
}  // namespace tutor
