// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 320 x 200 four-colour screen with its 40 x 25 text grid and cursor. All drawing lives here,
// on a plain framebuffer of colour numbers; backends only present it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen/picture.h"

namespace tutor {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kTextRows = 25;
constexpr int kTextColumns = 40;
constexpr int kTextColour = 3;

enum class PutAction { kReplace, kExclusiveOr };
enum class LineShape { kLine, kBoxOutline, kFilledBox };
enum class LineEnd { kEndLine, kStayOnLine };

using Framebuffer = std::array<uint8_t, kScreenWidth * kScreenHeight>;

class Screen {
 public:
  Screen();

  const Framebuffer& Pixels() const { return pixels_; }
  int Pixel(int x, int y) const;            // 0 outside the screen
  void SetPixel(int x, int y, int colour);  // ignored outside the screen

  void Clear();  // whole screen to colour 0, cursor to row 1, column 1

  // (x1,y1)-(x2,y2) in any corner order; clipped to the screen.
  void DrawLine(int x1, int y1, int x2, int y2, int colour, LineShape shape);

  // Flood fill, 4-connected, from (x, y) over every pixel that is not borderColour. Ends for
  // every input: a start on the border or off the screen does nothing.
  void Paint(int x, int y, int colour, int borderColour);
  // The same with a tile: tile[i] is pixel row (y mod tile rows) of four 2-bit pixels, leftmost
  // in the top bits, repeated across. One or two bytes.
  void PaintTile(int x, int y, const std::vector<uint8_t>& tile, int borderColour);

  // Capture the rectangle (x1,y1)-(x2,y2), corners included, as a picture; parts off the
  // screen read as colour 0.
  Picture Capture(int x1, int y1, int x2, int y2) const;
  // Put a picture by its top-left corner; clipped at the edges. A malformed picture draws only
  // the rows it really holds.
  void Put(const Picture& picture, int x, int y, PutAction action);

  // Text cursor, rows and columns counted from 1.
  void Locate(int row, int column);
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const;  // 1 to 40

  // Print characters at the cursor in colour 3 on colour 0, wrapping at column 40 and scrolling
  // the whole screen up one text row when the text runs past row 25. Character 7 is not drawn
  // here (the runtime turns it into a beep before the text reaches the screen).
  void Write(std::string_view text, LineEnd end);

  // Scroll the whole screen up by one text row (8 pixel rows); the bottom row becomes blank.
  void ScrollUp();

  // The characters the cells show: a cell keeps the character last printed into it only while
  // its pixels still show that character (its ink colour 3, the rest not colour 3); otherwise
  // it reads as a blank.
  char CellText(int row, int column) const;
  std::string TextLine(int row) const;                   // 40 characters
  std::array<std::string, kTextRows> TextLayer() const;  // 25 lines of 40 characters

 private:
  void DrawGlyph(int row, int column, unsigned char character);
  void AdvanceLine();

  Framebuffer pixels_{};
  std::array<unsigned char, kTextRows * kTextColumns> text_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;  // 41 means: the next character wraps to the next row
};

}  // namespace tutor
