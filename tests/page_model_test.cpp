// SPDX-License-Identifier: GPL-3.0-or-later
// The printed pages of a byte stream: form feeds, double width, line ends, the 80-column width
// and the 66-line page.
#include "runtime/printer/page_model.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime/printer/printer.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

// A page as text: one row a line down to the last printed one, a double-width character as the
// character and a "~" over the second column it covers.
std::string Picture(const PrintedPage& page) {
  std::vector<std::string> rows;
  for (const PrintedLine& line : page.lines) {
    std::string row;
    for (const PrintedCell& cell : line.cells) {
      // Columns count from 1, so column 1 lands at index 0. A row grows as its cells need it, and
      // a later cell at the same column replaces the earlier character, so "ab\r__" pictures as
      // "__".
      const size_t at = static_cast<size_t>(cell.column - 1);
      const size_t width = static_cast<size_t>(cell.width);
      if (row.size() < at + width) row.resize(at + width, ' ');
      row[at] = static_cast<char>(cell.character);
      if (cell.width == CellWidth::kDouble) row[at + 1] = '~';
    }
    // An empty line is kept as an empty row so that the rows below it hold their place ("\nB\n");
    // the empty rows at the end are dropped before the text is joined, so a blank page is "".
    rows.push_back(row);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

std::vector<std::string> Pictures(std::string_view bytes) {
  std::vector<std::string> pictures;
  for (const PrintedPage& page : LayOutPages(bytes)) pictures.push_back(Picture(page));
  return pictures;
}

std::string Lines(int count, const std::string& text) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += text + "\r\n";
  return bytes;
}

std::string Rows(int count, const std::string& text) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += text + "\n";
  return rows;
}

// Double column 3 begins at normal column 5. The tab covers four columns, the blank in front of 7
// two more, so the 7 stands at index 6 of the expected row.
std::string ShiftOutThenTab() {
  PrintJob job;
  job.Text("\x0e");
  job.TabTo(3);
  job.Formatted("##", 7);
  job.EndLine();
  job.Text("ab");
  return job.Bytes();
}

// One picture for each expected page: an empty list means no page at all, while {""} means one
// blank page.
struct LayoutCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> pages;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class PageLayout : public ::testing::TestWithParam<LayoutCase> {};

// Comparing the whole lists checks the number of pages as well as their text.
TEST_P(PageLayout, PutsTheStreamOnPages) {
  EXPECT_EQ(Pictures(GetParam().bytes), GetParam().pages);
}

const std::string k80(80, 'x');
// Kept as a string of its own because a hex escape takes in every hex digit after it: "\x0ecd"
// would be one escape, not shift out and "cd".
const std::string kSO = "\x0e";  // shift out: double width
const std::string kFF = "\x0c";  // form feed

// The limits are tried from both sides. Eighty characters and a line end leave no extra row, while
// the 81st starts one. After 79 dots a double character would need columns 80 and 81, so it moves
// down whole. Seventy lines split into 66 and 4.
INSTANTIATE_TEST_SUITE_P(
    Streams, PageLayout,
    ::testing::Values(
        LayoutCase{"EmptyJobMakesNoPage", "", {}},
        LayoutCase{"LineEndsAloneMakeNoPage", "\r\n\r\n", {}},
        LayoutCase{"FormFeedAloneIsOneBlankPage", kFF, {""}},
        LayoutCase{
            "FormFeedMidLineStartsTheNextPageAtItsCorner", "AB" + kFF + "CD\r\n", {"AB\n", "CD\n"}},
        LayoutCase{"LineEndAfterTheLastFormFeedMakesNoPage", "A" + kFF + "\r\n", {"A\n"}},
        LayoutCase{"LineEndAfterAFormFeedMovesDownALine", "A" + kFF + "\r\nB", {"A\n", "\nB\n"}},
        LayoutCase{"ShiftOutDoublesTheRestOfTheLine", "ab" + kSO + "cd\r\nef", {"abc~d~\nef\n"}},
        LayoutCase{"SecondShiftOutChangesNothing", kSO + "a" + kSO + "b", {"a~b~\n"}},
        LayoutCase{"TabAfterShiftOutCountsInDoubleColumns", ShiftOutThenTab(), {"      7~\nab\n"}},
        LayoutCase{"FormFeedEndsDoubleWidth", kSO + "a" + kFF + "b", {"a~\n", "b\n"}},
        LayoutCase{"LineOfEightyColumnsFits", k80 + "\r\n", {k80 + "\n"}},
        LayoutCase{"LinePastColumnEightyGoesOnBelow", k80 + "yz\r\n", {k80 + "\nyz\n"}},
        LayoutCase{"DoubleCharacterThatDoesNotFitGoesBelowStillDouble",
                   std::string(79, '.') + kSO + "AB\r\nc",
                   {std::string(79, '.') + "\nA~B~\nc\n"}},
        LayoutCase{
            "JobLongerThanAPageGoesOnTheNextSheet", Lines(70, "L"), {Rows(66, "L"), Rows(4, "L")}},
        LayoutCase{"CarriageReturnAloneOverprints", "ab\r__", {"__\n"}},
        LayoutCase{
            "OtherControlCharactersPrintNothing", std::string("a\a\tb\x1b") + "c", {"abc\n"}}),
    test_support::CaseName());

// Picture keeps just the last character at a column, so this test reads the cells themselves: both
// stand at column 1, in the order they were printed.
TEST(PageLayoutTest, OverprintedCellsAreAllKept) {
  const std::vector<PrintedPage> pages = LayOutPages("a\r_");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].lines[0].cells,
            (std::vector<PrintedCell>{{1, 'a', CellWidth::kNormal}, {1, '_', CellWidth::kNormal}}));
}

}  // namespace
}  // namespace tutor
