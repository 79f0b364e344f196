// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 8 x 8 text font, drawn as art in art/font8x8.txt and built into the program.
#include <array>
#include <cstdint>

namespace tutor {

// Row r of the glyph for character code c (0-255): bit 7 is the leftmost pixel. Codes without a
// glyph of their own show as blanks.
using Glyph = std::array<uint8_t, 8>;
const Glyph& FontGlyph(unsigned char character);

}  // namespace tutor
