// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printer/printer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tutor {
namespace {

// Drives PrintJob call by call and compares the exact bytes it collects and the column it reports
// next. Tests start from fresh jobs, so the stream begins empty and the column at 1. Columns are
// checked beside bytes because a tab is worked out from the running column, which shift out and
// form feed leave alone. The last test turns to job names, accepted or refused on construction.
TEST(PrinterTest, FormattedNumbersInTheStream) {
  const struct {
    const char* format;
    double value;
    const char* bytes;
  } cases[] = {
      {"##", 7, " 7"},
      {"##", 18, "18"},
      {"#,###", 1234, "1,234"},
      {"#,####", 4567, " 4,567"},
      {"#,#####", 12345, " 12,345"},
      {"+##,####", 4567, "  +4,567"},
      {"+##,#####", 99999, "  +99,999"},
      {"##", 100, "%100"},
  };
  for (const auto& c : cases) {
    PrintJob job;
    // A number that fits is as wide as its format: 4567 in the six places of "#,####" makes five
    // characters, so one blank leads. 100 does not fit "##" and comes out whole behind a percent
    // sign.
    job.Formatted(c.format, c.value);
    EXPECT_EQ(job.Bytes(), c.bytes) << c.format << " of " << c.value;
    EXPECT_EQ(job.Column(), 1 + static_cast<int>(job.Bytes().size()));
  }
}

TEST(PrinterTest, PlainNumbersAndLineEnds) {
  PrintJob job;
  job.Number(5);  // blank, digit, blank
  job.Blanks(2);
  job.Number(-4);
  job.EndLine();
  job.EndLine();
  EXPECT_EQ(job.Bytes(), " 5   -4 \r\n\r\n");
  EXPECT_EQ(job.Column(), 1);
}

TEST(PrinterTest, ShiftOutAndFormFeedTakeNoColumn) {
  PrintJob job;
  job.Text("\x0e");
  // Shift out leaves the column at 1, so three blanks reach 4; "##" then fills 4 and 5, and two
  // blanks lead from 6 to 8.
  job.TabTo(4);
  job.Formatted("##", 9);
  job.Text("\x0e");
  job.TabTo(8);
  job.Text("--");
  EXPECT_EQ(job.Bytes(),
            "\x0e   "
            " 9"
            "\x0e"
            "  "
            "--");
  EXPECT_EQ(job.Column(), 10);
  job.Text("\x0c");
  job.EndLine();
  EXPECT_EQ(job.Bytes().substr(job.Bytes().size() - 3), "\x0c\r\n");
}

TEST(PrinterTest, DoubleWidthEmptyLinesAndThePageEnd) {
  PrintJob job;
  job.DoubleWidth();
  job.Text("AB");
  EXPECT_EQ(job.Column(), 3) << "shift out takes no column";
  job.EmptyLines(2);
  job.EmptyLines(0);
  job.Text("C");
  job.EndPage();
  EXPECT_EQ(job.Bytes(),
            "\x0e"
            "AB\r\n\r\nC\x0c\r\n");
  EXPECT_EQ(job.Column(), 1);
}

TEST(PrinterTest, TabsAndBlanksAreBlanks) {
  PrintJob job;
  job.TabTo(6);
  job.Formatted("##", 12);
  job.TabTo(11);
  job.Formatted("##", 3);
  job.Blanks(2);
  job.Blanks(0);
  job.TabTo(15);  // already there: nothing
  job.Text("x");
  EXPECT_EQ(job.Bytes(),
            "     12   "
            " 3"
            "  x");
}

TEST(PrinterTest, TabToAPassedColumnStartsANewLine) {
  PrintJob job;
  job.Text("abcdef");
  // Six characters leave the column at 7, past 3, so the job ends the line and puts two blanks on
  // the next.
  job.TabTo(3);
  job.Text("z");
  EXPECT_EQ(job.Bytes(), "abcdef\r\n  z");
  EXPECT_EQ(job.Column(), 4);
}

TEST(PrinterTest, JobNamesAreFileNamesOfTheProgram) {
  EXPECT_EQ(PrintJob().Name(), "printout");
  for (const char* name : {"addition-facts", "addition-worksheet", "subtraction-facts", "sheet2"}) {
    EXPECT_EQ(PrintJob(name).Name(), name);
  }
  for (const char* name : {"", "Ann", "../scores", "a/b", "two words", "-facts", "facts-",
                           "addition.facts", "a-very-long-name-that-no-program-would-choose"}) {
    EXPECT_THROW(PrintJob{name}, std::invalid_argument) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace tutor
