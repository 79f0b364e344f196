// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the comma-separated files this program keeps in a class folder (the history, the
// answers) line by line in one pass, whatever a damaged or planted file holds: most lines are
// read in place without a copy, a quoted field is unquoted into the line's own buffer, and no
// line runs past kLongestLine bytes, so a stray quote spoils only its own line.
#include <array>
#include <string>
#include <string_view>

namespace tutor::csv {

// Far longer than any line this program writes (two names of at most 24 and 12 characters).
inline constexpr size_t kLongestLine = 1024;
// More fields than any of our files has; a line with more is counted, not kept.
inline constexpr size_t kMostFields = 16;

// The fields of one line: in place where the line holds them as they are, else unquoted here.
// The views are good until the next line is read into the same fields.
struct LineFields {
  std::array<std::string_view, kMostFields> views;
  std::array<std::string, kMostFields> unquoted;
  size_t count = 0;  // every field of the line, also those beyond kMostFields
  bool damaged = false;
};

// Reads the line that starts at `start` into fields; returns where the next line starts.
size_t ReadLine(std::string_view text, size_t start, LineFields& fields);

// A whole number of one to six decimal digits, or -1.
int WholeNumber(std::string_view text);

// A name field without the apostrophe our writer put before a character a spreadsheet would
// take for a formula: the guard belongs to the file, not to the name.
std::string_view WithoutFormulaGuard(std::string_view field);

}  // namespace tutor::csv
