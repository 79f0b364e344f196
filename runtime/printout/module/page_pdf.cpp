// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/module/page_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "runtime/control.h"
#include "runtime/printout/module/monospace_font.h"

namespace tutor {

namespace {

// Draws printed pages into a PDF with cairo, on a grid of 7.2 by 12 point cells. WritePagesAsPdf
// opens a PDF surface whose bytes go through WriteToSink to the caller's sink, fits the grid to
// the paper with PlaceGrid, and lets one PageDrawer draw the pages in turn. Drawing works in
// unscaled grid coordinates, since the context's transform does the fitting. Errors gather in
// cairo's own status, which is checked after each page and again once the surface is finished.
constexpr double kPointsPerInch = 72;
constexpr double kColumnPoints = kPointsPerInch / 10;
constexpr double kLinePoints = kPointsPerInch / 6;
constexpr double kGridWidth = kPageColumns * kColumnPoints;
constexpr double kGridHeight = kPageLines * kLinePoints;
// Office printers cannot print to the edge of the sheet: the grid keeps a quarter inch clear all
// round, shrunk a little where the paper is shorter than 11 inches plus that margin.
constexpr double kMarginPoints = kPointsPerInch / 4;

struct Placement {
  double left, top, scale;
};

// The scale never exceeds 1, so large paper gets wider margins, not larger text. A grid 792 points
// high on a sheet of 792 gets at most (792 - 36) / 792, about 0.95. One scale serves both
// directions, and the space left over is split evenly.
Placement PlaceGrid(const PaperSize& paper) {
  const double scale = std::min({1.0, (paper.widthPoints - 2 * kMarginPoints) / kGridWidth,
                                 (paper.heightPoints - 2 * kMarginPoints) / kGridHeight});
  return Placement{(paper.widthPoints - kGridWidth * scale) / 2,
                   (paper.heightPoints - kGridHeight * scale) / 2, scale};
}

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<ByteSink*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                              : CAIRO_STATUS_WRITE_ERROR;
}

class PageDrawer {
 public:
  PageDrawer(cairo_t* cairo, const MonospaceFont& font) : cairo_(cairo), font_(font) {
    // Makes one advance exactly a column wide: an advance of 0.6 em gives 7.2 / 0.6 = 12 points.
    fontSize_ = kColumnPoints / font.advancePerEm;
    // Descenders end at the foot of their line, so the last line keeps off the bottom margin;
    // capitals and digits still end below the top of theirs.
    baseline_ = kLinePoints - font.descentPerEm * fontSize_;
    cairo_set_font_face(cairo_, font.face);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cairo_, options);
    cairo_font_options_destroy(options);
    cairo_set_source_rgb(cairo_, 0, 0, 0);
  }

  void Draw(const PrintedPage& page) {
    for (size_t line = 0; line < page.lines.size(); ++line) {
      const double baseline = static_cast<double>(line) * kLinePoints + baseline_;
      // The font matrix holds for a whole run, so the two widths need separate passes over the
      // line; the cell columns keep the characters in place.
      DrawRun(page.lines[line], baseline, CellWidth::kNormal);
      DrawRun(page.lines[line], baseline, CellWidth::kDouble);
    }
  }

 private:
  // All characters of one width on a line, in one text run of exactly placed glyphs.
  void DrawRun(const PrintedLine& line, double baseline, CellWidth width) {
    glyphs_.clear();
    for (const PrintedCell& cell : line.cells) {
      if (cell.width != width) continue;
      // Columns count from 1: column 1 starts at 0 and column 11 at 72 points, whatever the widths
      // of the characters before it.
      glyphs_.push_back(
          cairo_glyph_t{font_.glyphs[cell.character], (cell.column - 1) * kColumnPoints, baseline});
    }
    if (glyphs_.empty()) return;
    cairo_matrix_t matrix;
    // The enum's integer value is the horizontal stretch, while the height stays the same.
    cairo_matrix_init_scale(&matrix, fontSize_ * static_cast<int>(width), fontSize_);
    cairo_set_font_matrix(cairo_, &matrix);
    cairo_show_glyphs(cairo_, glyphs_.data(), static_cast<int>(glyphs_.size()));
  }

  cairo_t* cairo_;
  const MonospaceFont& font_;
  double fontSize_;
  double baseline_;
  std::vector<cairo_glyph_t> glyphs_;
};

// A write error passes without a throw, because WriteToSink reports a failing sink that way.
void ThrowOnFailure(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS && status != CAIRO_STATUS_WRITE_ERROR) {
    throw ServiceFault(std::string("printer: cannot make the PDF: ") +
                       cairo_status_to_string(status));
  }
}

}  // namespace

void WritePagesAsPdf(const std::vector<PrintedPage>& pages, const PaperSize& paper,
                     const std::string& title, ByteSink& sink) {
  const MonospaceFont& font = PrintoutFont();
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create_for_stream(WriteToSink, &sink, paper.widthPoints,
                                          paper.heightPoints),
      &cairo_surface_destroy);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()),
                                                           &cairo_destroy);
  const Placement place = PlaceGrid(paper);
  // The offset is in paper points, so it has to come before the scale; the other way round it
  // would be shrunk too.
  cairo_translate(cairo.get(), place.left, place.top);
  cairo_scale(cairo.get(), place.scale, place.scale);
  PageDrawer drawer(cairo.get(), font);
  for (const PrintedPage& page : pages) {
    drawer.Draw(page);
    cairo_show_page(cairo.get());
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) break;
  }
  // Read before the reset, which destroys the context and its status with it.
  const cairo_status_t drawn = cairo_status(cairo.get());
  cairo.reset();
  // Finishing writes the rest of the PDF, so the sink must still be alive here, and the surface's
  // status is final only afterwards. Leaving this to the destructor would lose an error in those
  // last bytes.
  cairo_surface_finish(surface.get());
  ThrowOnFailure(drawn);
  ThrowOnFailure(cairo_surface_status(surface.get()));
}

}  // namespace tutor
