// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed pages of a print job's byte stream, as a line printer on fan-fold paper puts them:
// 80 columns of 10 characters an inch, 66 lines of 6 lines an inch. Only ink is kept: each
// printed character with the column it starts in and its width.
#include <string_view>
#include <vector>

namespace tutor {

constexpr int kPageColumns = 80;
constexpr int kPageLines = 66;

enum class CellWidth { kNormal = 1, kDouble = 2 };  // columns a character covers

struct PrintedCell {
  int column;  // first column the character covers, from 1
  unsigned char character;
  CellWidth width;
  bool operator==(const PrintedCell&) const = default;
};

struct PrintedLine {
  std::vector<PrintedCell> cells;  // in the order they were printed
};

struct PrintedPage {
  std::vector<PrintedLine> lines = std::vector<PrintedLine>(kPageLines);
};

// The stream's pages. Carriage return goes back to column 1; line feed goes down a line and ends
// double width; shift out (14) prints the rest of its line double width, a double character
// covering two columns, blanks too; form feed (12) ends the page and starts the next at its top
// left. Shift out and form feed take no column; other control characters print nothing. A
// character that does not fit in column 80 goes on at column 1 of the next line, in the width in
// force; a line feed past line 66 starts a new page. A form feed always ends a page, even a blank
// one; the page the stream ends on counts only if something is printed on it, so an empty stream
// has no page and a stream ending in form feed and line end has no blank page after it.
std::vector<PrintedPage> LayOutPages(std::string_view bytes);

}  // namespace tutor
