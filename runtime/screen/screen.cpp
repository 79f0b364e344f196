// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/screen/screen.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/screen/font.h"

namespace tutor {
namespace {

// Prints text into the framebuffer and reads it back, keeping a grid of character codes beside the
// pixels. Write places characters through DrawGlyph, which updates pixels and grid together, and
// moves on through AdvanceLine, which calls ScrollUp on the bottom row. CellText compares the
// recorded character with the pixels, because SetPixel changes pixels without touching the grid.
constexpr int kCellSize = 8;
constexpr unsigned char kBlank = ' ';

int InkOf(int colour) { return colour & 3; }

// Rows and columns start at 1, so row 2, column 3 is index 40 + 2 = 42.
int CellIndex(int row, int column) { return (row - 1) * kTextColumns + (column - 1); }

bool CellHasGlyph(unsigned char character) { return character >= 32 && character <= 126; }

using PixelRow = std::array<uint8_t, kCellSize>;

// Every glyph row byte spread out as eight pixels, ink colour 3 and background 0.
constexpr std::array<PixelRow, 256> MakeExpandedRows() {
  std::array<PixelRow, 256> rows{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int x = 0; x < kCellSize; ++x) {
      rows[static_cast<size_t>(bits)][static_cast<size_t>(x)] =
          (bits & (0x80 >> x)) ? kTextColour : 0;
    }
  }
  return rows;
}
// Computed at compile time so that DrawGlyph can copy eight ready pixels per row instead of
// testing bits.
constexpr std::array<PixelRow, 256> kExpandedRows = MakeExpandedRows();

// The pixels of one cell row as a glyph row: a bit for each pixel of colour 3.
uint8_t InkBits(const uint8_t* pixels) {
  unsigned bits = 0;
  for (int x = 0; x < kCellSize; ++x) bits = (bits << 1) | (pixels[x] == kTextColour ? 1u : 0u);
  return static_cast<uint8_t>(bits);
}

}  // namespace

// The pixels start at 0 through their initialiser, but a zeroed text cell would hold code 0, which
// CellText would return in place of a space.
Screen::Screen() { text_.fill(kBlank); }

int Screen::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return pixels_[static_cast<size_t>(y * kScreenWidth + x)];
}

void Screen::SetPixel(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  pixels_[static_cast<size_t>(y * kScreenWidth + x)] = static_cast<uint8_t>(InkOf(colour));
}

void Screen::Clear() {
  pixels_.fill(0);
  text_.fill(kBlank);
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void Screen::Locate(int row, int column) {
  cursorRow_ = std::clamp(row, 1, kTextRows);
  cursorColumn_ = std::clamp(column, 1, kTextColumns);
}

// After a character in column 40 the stored column is 41, a pending wrap that callers see as 40.
int Screen::CursorColumn() const { return std::min(cursorColumn_, kTextColumns); }

void Screen::Write(std::string_view text, LineEnd end) {
  for (char c : text) {
    const auto character = static_cast<unsigned char>(c);
    if (character == 7) continue;  // the bell takes no cell
    // The wrap waits for the next character, so exactly 40 characters with kEndLine advance one
    // row, not two, and with kStayOnLine they do not scroll the bottom row away.
    if (cursorColumn_ > kTextColumns) AdvanceLine();
    DrawGlyph(cursorRow_, cursorColumn_, character);
    ++cursorColumn_;
  }
  if (end == LineEnd::kEndLine) AdvanceLine();
}

void Screen::AdvanceLine() {
  cursorColumn_ = 1;
  if (cursorRow_ >= kTextRows) {
    ScrollUp();
    cursorRow_ = kTextRows;
  } else {
    ++cursorRow_;
  }
}

// Does no clipping, so row and column must lie on the grid. Write ensures this by wrapping first,
// while Locate and AdvanceLine keep the row in range.
void Screen::DrawGlyph(int row, int column, unsigned char character) {
  const Glyph& glyph = FontGlyph(character);
  const int left = (column - 1) * kCellSize;
  const int top = (row - 1) * kCellSize;
  for (int y = 0; y < kCellSize; ++y) {
    const PixelRow& pixelRow = kExpandedRows[glyph[static_cast<size_t>(y)]];
    // Background pixels are copied too, so whatever was in the cell is fully replaced.
    std::copy(pixelRow.begin(), pixelRow.end(),
              &pixels_[static_cast<size_t>((top + y) * kScreenWidth + left)]);
  }
  // Codes outside 32 to 126 draw as blanks, and recording a space makes the text read back agree
  // with that.
  text_[static_cast<size_t>(CellIndex(row, column))] = CellHasGlyph(character) ? character : kBlank;
}

void Screen::ScrollUp() {
  constexpr size_t kRowPixels = static_cast<size_t>(kCellSize) * kScreenWidth;
  // The ranges overlap, which std::copy allows here because the destination begins before the
  // source. One text row is 8 * 320 = 2560 pixels. Pixels and text must move by the same row, or
  // CellText would compare characters with the wrong cells.
  std::copy(pixels_.begin() + kRowPixels, pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - kRowPixels, pixels_.end(), uint8_t{0});
  std::copy(text_.begin() + kTextColumns, text_.end(), text_.begin());
  std::fill(text_.end() - kTextColumns, text_.end(), kBlank);
}

char Screen::CellText(int row, int column) const {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return ' ';
  const unsigned char character = text_[static_cast<size_t>(CellIndex(row, column))];
  const Glyph& glyph = FontGlyph(character);
  const int left = (column - 1) * kCellSize;
  const int top = (row - 1) * kCellSize;
  for (int y = 0; y < kCellSize; ++y) {
    const uint8_t* in = &pixels_[static_cast<size_t>((top + y) * kScreenWidth + left)];
    // One differing row is enough to reject the cell. Only colour 3 counts as ink, so colour 1 or
    // 2 drawn behind a character leaves it readable.
    if (InkBits(in) != glyph[static_cast<size_t>(y)]) return ' ';
  }
  return static_cast<char>(character);
}

std::string Screen::TextLine(int row) const {
  // A row off the grid gives 40 spaces, since CellText answers a space for each of its cells.
  std::string line(kTextColumns, ' ');
  for (int column = 1; column <= kTextColumns; ++column) {
    line[static_cast<size_t>(column - 1)] = CellText(row, column);
  }
  return line;
}

std::array<std::string, kTextRows> Screen::TextLayer() const {
  std::array<std::string, kTextRows> layer;
  for (int row = 1; row <= kTextRows; ++row) layer[static_cast<size_t>(row - 1)] = TextLine(row);
  return layer;
}

}  // namespace tutor
