// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/web/printout_html.h"

#include <cstdio>

namespace tutor {

namespace {

// The page grid in points, as the desktop's PDF lays it out.
constexpr double kColumnPoints = 72.0 / 10;
constexpr double kLinePoints = 72.0 / 6;
constexpr double kGridWidth = kPageColumns * kColumnPoints;
constexpr double kGridHeight = kPageLines * kLinePoints;
// A monospaced font advances 0.6 of its size a character; the glyphs are placed one by one, so
// a font of another advance still keeps every column.
constexpr double kFontPoints = kColumnPoints / 0.6;
// The baseline sits above the foot of its line by the usual descent of a monospaced font.
constexpr double kBaselineFromTop = kLinePoints - 0.24 * kFontPoints;

constexpr std::string_view kStyle =
    "@page{margin:0.25in}"
    "html,body{margin:0;padding:0}"
    "svg{display:block;width:100%;height:auto;max-height:100vh;break-after:page}"
    "svg:last-child{break-after:auto}"
    "text{font-family:'DejaVu Sans Mono','Liberation Mono','Courier New',monospace;"
    "fill:#000}"
    "@media screen{body{background:#777}"
    "svg{background:#fff;max-width:8.5in;margin:12px auto;box-shadow:0 2px 8px #0008}}";

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

void AppendEscaped(std::string& out, unsigned char character) {
  switch (character) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      if (character < 32 || character >= 127) {
        // The printer's 8-bit characters read as Latin-1 here.
        out += "&#" + std::to_string(character) + ";";
      } else {
        out += static_cast<char>(character);
      }
  }
}

// The characters of one width on a line, as one text element with a position for each glyph.
void AppendRun(std::string& out, const PrintedLine& line, int lineIndex, CellWidth width) {
  const double scale = static_cast<int>(width);
  std::string positions;
  std::string text;
  for (const PrintedCell& cell : line.cells) {
    if (cell.width != width || cell.character == ' ') continue;
    if (!positions.empty()) positions += ' ';
    positions += Number((cell.column - 1) * kColumnPoints / scale);
    AppendEscaped(text, cell.character);
  }
  if (text.empty()) return;
  out += "<text";
  if (width == CellWidth::kDouble) out += " transform=\"scale(2 1)\" class=\"double\"";
  out += " x=\"" + positions + "\" y=\"" + Number(lineIndex * kLinePoints + kBaselineFromTop) +
         "\" font-size=\"" + Number(kFontPoints) + "\">" + text + "</text>";
}

}  // namespace

std::string PrintoutHtml(const std::vector<PrintedPage>& pages, std::string_view title) {
  std::string out = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>";
  for (char c : title) AppendEscaped(out, static_cast<unsigned char>(c));
  out += "</title><style>";
  out += kStyle;
  out += "</style></head><body>";
  for (const PrintedPage& page : pages) {
    out += "<svg class=\"page\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
           Number(kGridWidth) + " " + Number(kGridHeight) + "\">";
    for (size_t line = 0; line < page.lines.size(); ++line) {
      AppendRun(out, page.lines[line], static_cast<int>(line), CellWidth::kNormal);
      AppendRun(out, page.lines[line], static_cast<int>(line), CellWidth::kDouble);
    }
    out += "</svg>";
  }
  out += "</body></html>";
  return out;
}

}  // namespace tutor
