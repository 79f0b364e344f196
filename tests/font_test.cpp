// The text font as the screen uses it.
#include "runtime/font.h"

#include <gtest/gtest.h>

#include <set>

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

}  // namespace
}  // namespace tutor
