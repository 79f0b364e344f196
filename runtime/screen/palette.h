// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four screen colours as the window and the screen pictures show them. Black, cyan,
// magenta and white: colours 1 to 3 stay apart in lightness as well as hue, so they remain
// distinct for the common colour-vision deficiencies.
#include <array>
#include <cstdint>

namespace tutor {

struct Rgb {
  uint8_t red, green, blue;
};

inline constexpr std::array<Rgb, 4> kPalette = {{
    {0x00, 0x00, 0x00},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

}  // namespace tutor
