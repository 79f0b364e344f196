// SPDX-License-Identifier: GPL-3.0-or-later
// Texts rewritten for the ear: what the voice says for what the screen shows.
#include "runtime/voice/spoken_text.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace tutor {
namespace {

// Checks the rewriting of screen texts into words for the voice, by a table of written and spoken
// pairs. Each pair goes through ForTheEar and must match exactly, blanks and punctuation included.
// The number words are also tested on their own through NumberInWords, with the size from which a
// number stays in digits.
struct EarCase {
  const char* name;
  const char* written;
  const char* said;
};
// GoogleTest finds this by its name and prints the case's name in a failure instead of the
// struct's bytes.
void PrintTo(const EarCase& c, std::ostream* out) { *out << c.name; }

class ForTheEarTest : public ::testing::TestWithParam<EarCase> {};

TEST_P(ForTheEarTest, SaysWhatTheScreenMeans) {
  EXPECT_EQ(ForTheEar(GetParam().written), GetParam().said);
}

// Several cases come in pairs that mark a rule's edge: "1,234" is one number but "1, 2, 3" is
// three, and "ADDING" is lowered while "AJ" and a lone "P" keep their capitals. A new rule needs
// such a neighbour that must stay unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rewrites, ForTheEarTest,
    ::testing::Values(
        EarCase{"RangeInBrackets", "How many digits? (2-5) ", "How many digits? two to five"},
        EarCase{"RangeOfTwoDigitNumbers", "How many problems? (3-20) ",
                "How many problems? three to twenty"},
        EarCase{"YesOrNoSaysWhichKeyIsWhich", "Is this correct? (Y/N) ",
                "Is this correct? Press Y for yes, or N for no."},
        EarCase{"SpaceBar", "Press SPACE to go on", "press the space bar to go on"},
        EarCase{"EscapeInAngles", "Press <ESC> to start again.", "press the Escape key to start again."},
        EarCase{"EscapeWordNotInsideAnotherWord", "Escape or Esc", "Escape or Escape"},
        EarCase{"ThousandsComma", "The correct answer is 1,234.",
                "The correct answer is one thousand two hundred thirty-four."},
        EarCase{"CommaBetweenNumbersIsNotAThousandsComma", "1, 2, 3", "one, two, three"},
        EarCase{"SumInWords", "345 + 261 =",
                "three hundred forty-five plus two hundred sixty-one equals"},
        EarCase{"Percent", "That's 100%.", "That's one hundred percent."},
        EarCase{"ResultsSentence", "You got 3 right in 4 problems, Ann.  That's 75%.",
                "You got three right in four problems, Ann. That's seventy-five percent."},
        EarCase{"MenuNumber", "2. Count and add", "two. Count and add"},
        EarCase{"CapitalsAreReadNotSpelled", "ADDING LESSONS", "adding lessons"},
        EarCase{"OneCapitalStays", "P print E export", "P print E export"},
        EarCase{"InitialsAreSpelled", "Hello, AJ!", "Hello, AJ!"},
        EarCase{"FunctionKey", "Teachers: F2 shows the class progress",
                "Teachers: F two shows the class progress"},
        EarCase{"FormBlanksAreNotSaid", "Name_______ (3 Digit Numbers)",
                "Name three Digit Numbers"},
        EarCase{"DigitsInsideAWordStay", "Room4b", "Room4b"},
        EarCase{"Ellipsis", "Loading Menu...", "Loading Menu."},
        EarCase{"OnlyBlanks", "    ", ""}),
    test_support::CaseName());

// The words have no "and", as in "three hundred forty-five", and a place that is zero is left out:
// 1001 is "one thousand one". The hyphen stands between tens and ones.
TEST(NumberInWordsTest, SaysEveryPlaceAsEnglishDoes) {
  const struct {
    int64_t number;
    const char* words;
  } cases[] = {
      {0, "zero"},
      {7, "seven"},
      {12, "twelve"},
      {20, "twenty"},
      {45, "forty-five"},
      {100, "one hundred"},
      {345, "three hundred forty-five"},
      {1000, "one thousand"},
      {1001, "one thousand one"},
      {10'000, "ten thousand"},
      {99'999, "ninety-nine thousand nine hundred ninety-nine"},
      {299'997, "two hundred ninety-nine thousand nine hundred ninety-seven"},
      {1'000'000, "one million"},
      {-3, "minus three"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberInWords(c.number), c.words) << c.number;
}

TEST(NumberInWordsTest, NumbersTooLongToSayStayDigits) {
  EXPECT_EQ(ForTheEar("1234567890123"), "1234567890123");
  // A million million is already too long and comes back as plain digits, without commas.
  EXPECT_EQ(NumberInWords(int64_t{1'000'000'000'000}), "1000000000000");
}

}  // namespace
}  // namespace tutor
