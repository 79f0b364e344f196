// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printer/page_model.h"

namespace tutor {

namespace {

// Feeds a byte stream one byte at a time through a print head that keeps its line, column and
// width. Control bytes move the head or change the width, other printing bytes add cells to the
// current page, and Finish hands over the collected pages once, at the end.
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kShiftOut = 14;
constexpr unsigned char kDelete = 127;

// The print head over the paper.
class PageLayout {
 public:
  void Take(unsigned char byte) {
    switch (byte) {
      case kCarriageReturn:
        column_ = 1;
        return;
      case kLineFeed:
        LineFeed();
        width_ = CellWidth::kNormal;
        return;
      case kFormFeed:
        FormFeed();
        return;
      case kShiftOut:
        width_ = CellWidth::kDouble;
        return;
      default:
        break;
    }
    if (byte < ' ' || byte == kDelete) return;
    const int columns = static_cast<int>(width_);
    // A double character at column 80 would end at 81, so it wraps; at 79 it just fits. Wrapping
    // here, not after printing, lets a full line's own line end follow without an extra line.
    if (column_ + columns - 1 > kPageColumns) {
      column_ = 1;
      LineFeed();
    }
    if (byte != ' ') {
      page_.lines[static_cast<size_t>(line_)].cells.push_back(PrintedCell{column_, byte, width_});
      inked_ = true;
    }
    column_ += columns;
  }

  std::vector<PrintedPage> Finish() {
    if (inked_) pages_.push_back(std::move(page_));
    return std::move(pages_);
  }

 private:
  // Past the foot the paper simply moves on to the next sheet, under the same head.
  void LineFeed() {
    // The column stays: only a carriage return, a wrap or a form feed resets it.
    if (++line_ == kPageLines) NewPage();
  }

  void FormFeed() {
    NewPage();
    column_ = 1;
    width_ = CellWidth::kNormal;
  }

  void NewPage() {
    pages_.push_back(std::move(page_));
    // The moved-from page must be replaced, as its lines may be gone.
    page_ = PrintedPage{};
    inked_ = false;
    line_ = 0;
  }

  std::vector<PrintedPage> pages_;
  PrintedPage page_;
  bool inked_ = false;
  int line_ = 0;  // from 0
  int column_ = 1;
  CellWidth width_ = CellWidth::kNormal;
};

}  // namespace

std::vector<PrintedPage> LayOutPages(std::string_view bytes) {
  PageLayout layout;
  for (char byte : bytes) layout.Take(static_cast<unsigned char>(byte));
  return layout.Finish();
}

}  // namespace tutor
