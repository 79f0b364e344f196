// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/screen/font.h"

#include <cstddef>

#include "art_tables.h"
#include "runtime/screen/picture.h"

namespace tutor {
namespace {

// Converts the art pictures of the printable ASCII characters into one-bit glyphs and hands them
// out by character code. The first FontGlyph call runs BuildFont, which sends each listed picture
// through ToGlyph into a 256-entry table; later calls only index that table. Entries without a
// picture stay all zero, so they draw as blank cells.
constexpr int kFirstGlyph = 32;

// The art pictures of the characters 32 to 126, in code order.
const Picture* const kGlyphPictures[] = {
    &art::Glyph032, &art::Glyph033, &art::Glyph034, &art::Glyph035, &art::Glyph036, &art::Glyph037,
    &art::Glyph038, &art::Glyph039, &art::Glyph040, &art::Glyph041, &art::Glyph042, &art::Glyph043,
    &art::Glyph044, &art::Glyph045, &art::Glyph046, &art::Glyph047, &art::Glyph048, &art::Glyph049,
    &art::Glyph050, &art::Glyph051, &art::Glyph052, &art::Glyph053, &art::Glyph054, &art::Glyph055,
    &art::Glyph056, &art::Glyph057, &art::Glyph058, &art::Glyph059, &art::Glyph060, &art::Glyph061,
    &art::Glyph062, &art::Glyph063, &art::Glyph064, &art::Glyph065, &art::Glyph066, &art::Glyph067,
    &art::Glyph068, &art::Glyph069, &art::Glyph070, &art::Glyph071, &art::Glyph072, &art::Glyph073,
    &art::Glyph074, &art::Glyph075, &art::Glyph076, &art::Glyph077, &art::Glyph078, &art::Glyph079,
    &art::Glyph080, &art::Glyph081, &art::Glyph082, &art::Glyph083, &art::Glyph084, &art::Glyph085,
    &art::Glyph086, &art::Glyph087, &art::Glyph088, &art::Glyph089, &art::Glyph090, &art::Glyph091,
    &art::Glyph092, &art::Glyph093, &art::Glyph094, &art::Glyph095, &art::Glyph096, &art::Glyph097,
    &art::Glyph098, &art::Glyph099, &art::Glyph100, &art::Glyph101, &art::Glyph102, &art::Glyph103,
    &art::Glyph104, &art::Glyph105, &art::Glyph106, &art::Glyph107, &art::Glyph108, &art::Glyph109,
    &art::Glyph110, &art::Glyph111, &art::Glyph112, &art::Glyph113, &art::Glyph114, &art::Glyph115,
    &art::Glyph116, &art::Glyph117, &art::Glyph118, &art::Glyph119, &art::Glyph120, &art::Glyph121,
    &art::Glyph122, &art::Glyph123, &art::Glyph124, &art::Glyph125, &art::Glyph126,
};

// Taken from the list itself: 95 pictures, so the last one lands on code 32 + 94 = 126. The list
// must stay gapless, because a picture's position alone decides its code.
constexpr int kGlyphCount = static_cast<int>(sizeof(kGlyphPictures) / sizeof(kGlyphPictures[0]));

// Any pixel that is not background counts as ink, so a glyph drawn in another colour still shows.
Glyph ToGlyph(const Picture& picture) {
  Glyph glyph{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // PicturePixel gives 0 outside the picture, so art smaller than 8 x 8 is padded with
      // background and larger art is cropped.
      if (PicturePixel(picture, x, y) != 0) {
        // Column 0 sets 0x80 and column 7 sets 0x01, matching the leftmost-is-bit-7 rule of Glyph.
        glyph[static_cast<std::size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
      }
    }
  }
  return glyph;
}

std::array<Glyph, 256> BuildFont() {
  std::array<Glyph, 256> font{};
  for (int i = 0; i < kGlyphCount; ++i) {
    font[static_cast<std::size_t>(kFirstGlyph + i)] = ToGlyph(*kGlyphPictures[i]);
  }
  return font;
}

}  // namespace

const Glyph& FontGlyph(unsigned char character) {
  // A function-local static is built once, on first use, even with several threads calling. The
  // returned reference stays valid after the call because the table is not a temporary.
  static const std::array<Glyph, 256> font = BuildFont();
  return font[character];
}

}  // namespace tutor
