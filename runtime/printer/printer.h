// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One print job for the line printer: the requests the programs send, collected as the byte
// stream a line printer would receive, under the name of what the program prints.
#include <string>
#include <string_view>

namespace tutor {

enum class LineEnd;

class PrintJob {
 public:
  // The job's name says what is printed ("addition-worksheet"); printout files are named after
  // it, so it is a constant of the printing program, never a pupil's text. Lower-case letters,
  // digits and inner hyphens, at most 40 characters; anything else throws std::invalid_argument.
  explicit PrintJob(std::string_view name = "printout");

  // Text as it stands. Characters 12 (form feed) and 14 (shift out, double width) go into the
  // stream but take no column.
  void Text(std::string_view text);
  // A plain number: its text (leading blank unless negative) and one blank.
  void Number(double value);
  // A number in a format of "#" places: "##" right-aligns in two columns; a "," among the "#"s
  // ("#,###") puts a comma every three digits, the comma counting as a column; a "+" in front
  // ("+##") prints the sign directly before the first digit.
  void Formatted(std::string_view format, double value);
  // Blanks up to the column (counted from 1); a new line first when the column is passed.
  void TabTo(int column);
  void Blanks(int count);
  void EndLine();              // carriage return and line feed
  void EmptyLines(int count);  // that many line ends
  void DoubleWidth();          // shift out: the rest of the line in double width
  void EndPage();              // form feed, then the line end

  int Column() const { return column_; }  // column the next character goes to, from 1
  const std::string& Bytes() const { return bytes_; }
  const std::string& Name() const { return name_; }

 private:
  void Put(std::string_view text);
  std::string name_;
  std::string bytes_;
  int column_ = 1;
};

}  // namespace tutor
