// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monospaced font printouts are set in, found through the system's font configuration.
#include <cairo.h>

#include <array>

namespace tutor {

struct MonospaceFont {
  cairo_font_face_t* face;  // lives as long as the process
  double advancePerEm;      // a character's width as a share of the font size
  double ascentPerEm;
  double descentPerEm;
  std::array<unsigned long, 256> glyphs;  // glyph index of each Latin-1 character
};

// DejaVu Sans Mono, or the system's choice of monospaced font when it is missing. Looked up
// once; throws ServiceFault when the system has no monospaced font at all.
const MonospaceFont& PrintoutFont();

}  // namespace tutor
