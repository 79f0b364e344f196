// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printer/printer.h"

#include <stdexcept>

#include "runtime/number_text.h"

namespace tutor {

namespace {

// Builds a job by appending to one byte string while column_ follows the print position. Texts,
// numbers and blanks go through Put, which counts columns; EndLine appends its two bytes directly
// and sets the column back to 1.
constexpr char kFormFeed = 12;
constexpr char kShiftOut = 14;

bool TakesColumn(char c) { return c != kFormFeed && c != kShiftOut; }

constexpr size_t kLongestName = 40;

bool IsJobName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || name.front() == '-' || name.back() == '-') {
    return false;
  }
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

}  // namespace

PrintJob::PrintJob(std::string_view name) : name_(name) {
  // name_ is already set here, so the message can quote it.
  if (!IsJobName(name))
    throw std::invalid_argument("print job name \"" + name_ + "\" is not a file name");
}

void PrintJob::Put(std::string_view text) {
  bytes_.append(text);
  for (char c : text) {
    if (TakesColumn(c)) ++column_;
  }
}

void PrintJob::Text(std::string_view text) { Put(text); }

void PrintJob::Number(double value) { Put(PrintedNumber(value)); }

void PrintJob::Formatted(std::string_view format, double value) {
  Put(FormatHashes(format, value));
}

void PrintJob::TabTo(int column) {
  // EndLine resets column_ before the blanks are counted: from column 10, TabTo(5) starts a new
  // line and adds 4 blanks. At the column asked for, nothing is added.
  if (column < column_) EndLine();
  Blanks(column - column_);
}

void PrintJob::Blanks(int count) {
  if (count > 0) Put(std::string(static_cast<size_t>(count), ' '));
}

void PrintJob::EmptyLines(int count) {
  for (int i = 0; i < count; ++i) EndLine();
}

void PrintJob::DoubleWidth() { Put(std::string_view(&kShiftOut, 1)); }

void PrintJob::EndPage() {
  Put(std::string_view(&kFormFeed, 1));
  // The form feed leaves column_ as it was; this line end resets it.
  EndLine();
}

void PrintJob::EndLine() {
  bytes_ += "\r\n";
  column_ = 1;
}

}  // namespace tutor
