// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include "runtime/control.h"

namespace tutor {
namespace {

// Tables pair each input with the exact text or value expected. They cover numbers written with a
// sign place in front, numbers read from the start of a text, and numbers fitted into a pattern of
// hash marks.
struct NumberCase {
  double value;
  const char* text;
};

TEST(NumberTextTest, LeadingBlankUnlessNegative) {
  // Widened to double, 0.1f is about 0.10000000149, so the short text shows that the extra digits
  // are dropped. Negative zero gets a blank, not a minus.
  const NumberCase cases[] = {
      {7, " 7"},      {-3, "-3"},        {0, " 0"},           {-0.0, " 0"},        {2.5, " 2.5"},
      {-2.5, "-2.5"}, {12345, " 12345"}, {399996, " 399996"}, {100000, " 100000"}, {0.1f, " 0.1"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  }
}

TEST(NumberTextTest, PrintedNumberEndsWithOneBlank) {
  EXPECT_EQ(PrintedNumber(7), " 7 ");
  EXPECT_EQ(PrintedNumber(-12), "-12 ");
}

TEST(NumberTextTest, TextValueTakesLeadingDigits) {
  const struct {
    const char* text;
    // Blanks before the sign are skipped and reading stops at the first character that cannot
    // continue the number; with no digits the value is 0.
    double value;
  } cases[] = {
      {"", 0},    {"12", 12}, {"  42", 42}, {"-5", -5},   {"7abc", 7},
      {"abc", 0}, {"3 4", 3}, {" +9", 9},   {"1.5", 1.5}, {"-", 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(TextValue(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(FormatHashesTest, RightAlignsCommasAndSigns) {
  const struct {
    const char* format;
    double value;
    // The width is the length of the whole format, sign and comma included, and digits are grouped
    // in threes wherever the comma stands: "#,####" is six wide and gives " 4,567". Text that is
    // too long is kept whole behind a percent sign, as "+100" is in the three places of "+##".
    const char* text;
  } cases[] = {
      {"####", 7, "   7"},  // the SCORE box
      {"####", 1234, "1234"},
      {"####", -12, " -12"},
      {"##", 7, " 7"},
      {"##", 18, "18"},
      {"##", 0, " 0"},
      {"##", 6.6, " 7"},  // rounded, no decimal places
      {"#,###", 1234, "1,234"},
      {"#,###", 999, "  999"},
      {"#,####", 4567, " 4,567"},
      {"#,####", 39996, "39,996"},
      {"#,#####", 399996, "399,996"},
      {"#,##", 396, " 396"},
      {"#,####", 1234567, "%1,234,567"},
      {"+##,####", 4567, "  +4,567"},
      {"+###", 45, " +45"},
      {"+###", -45, " -45"},
      {"+##", 99, "+99"},
      {"##", 123, "%123"},
      {"####", 12345, "%12345"},
      {"+##", 100, "%+100"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatHashes(c.format, c.value), c.text) << c.format << " of " << c.value;
  }
}

TEST(FormatHashesTest, FormatWithoutPlacesIsAFault) {
  EXPECT_THROW(FormatHashes("", 5), ServiceFault);
  EXPECT_THROW(FormatHashes("ab", 5), ServiceFault);
}

}  // namespace
}  // namespace tutor
