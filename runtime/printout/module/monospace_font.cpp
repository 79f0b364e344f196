// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/module/monospace_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <string>

#include "runtime/control.h"

namespace tutor {

namespace {

// Finds a monospaced font through fontconfig and measures it with cairo, so that text can be set
// on a fixed grid. PrintoutFont runs LoadFont on first use; that takes a pattern from
// MatchMonospacedFont, makes a font face of it, and records the metrics as shares of the font
// size, with a glyph index for each Latin-1 code.
constexpr const char* kFontRequest = "DejaVu Sans Mono:spacing=mono";
constexpr double kMeasureSize = 1000;

FcPattern* MatchMonospacedFont() {
  FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(kFontRequest));
  FcConfigSubstitute(nullptr, request, FcMatchPattern);
  FcDefaultSubstitute(request);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, request, &result);
  FcPatternDestroy(request);
  // Starts as proportional because fontconfig offers its nearest font even when that one is not
  // monospaced; a match that states no spacing is turned down as well.
  int spacing = FC_PROPORTIONAL;
  if (match && FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch &&
      spacing == FC_MONO) {
    return match;
  }
  if (match) FcPatternDestroy(match);
  throw ServiceFault("printer: the system has no monospaced font; install fonts-dejavu-core");
}

// Codes from 0x80 up take two bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
std::string Latin1AsUtf8(unsigned char c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

MonospaceFont LoadFont() {
  FcPattern* match = MatchMonospacedFont();
  MonospaceFont font{};
  font.face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);  // the face keeps its own reference

  cairo_matrix_t size, device;
  cairo_matrix_init_scale(&size, kMeasureSize, kMeasureSize);
  cairo_matrix_init_identity(&device);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinted metrics would be rounded to whole device units, and the shares worked out below would
  // carry that rounding to every font size.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(font.face, &size, &device, options);
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(scaled);
    throw ServiceFault("printer: the monospaced font cannot be loaded");
  }
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(scaled, &extents);
  cairo_text_extents_t zero;
  cairo_scaled_font_text_extents(scaled, "0", &zero);
  font.advancePerEm = zero.x_advance / kMeasureSize;
  font.ascentPerEm = extents.ascent / kMeasureSize;
  font.descentPerEm = extents.descent / kMeasureSize;
  for (int c = 0; c < 256; ++c) {
    const std::string text = Latin1AsUtf8(static_cast<unsigned char>(c));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // With glyphs null, cairo allocates the array itself. A code that does not give exactly one
    // glyph keeps the index 0 from the zeroed font.
    if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, text.data(), static_cast<int>(text.size()),
                                         &glyphs, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1) {
      font.glyphs[static_cast<size_t>(c)] = glyphs[0].index;
    }
    cairo_glyph_free(glyphs);
  }
  cairo_scaled_font_destroy(scaled);
  return font;
}

}  // namespace

const MonospaceFont& PrintoutFont() {
  // If LoadFont throws, the static stays uninitialised and the next call tries again.
  static const MonospaceFont font = LoadFont();
  return font;
}

}  // namespace tutor
