// SPDX-License-Identifier: GPL-3.0-or-later
// Messages: the word-wrap of ShowText with its break rule and its stop, centring, the
// three-colour frame and the praise row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "runtime/control.h"
#include "tests/lesson_probe.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::CountSounds;
using test_support::HeadlessRig;
using test_support::LessonProbe;

// The results sentences of 5 and 4 right answers in 5 problems for a three-letter name.
const std::string kFiveOfFive = "You got 5 right in 5 problems, Ann.  That's 100%.";
// At 48 characters this is one shorter than the sentence above, so the last piece and the cursor
// both end one column earlier.
const std::string kFourOfFive = "You got 4 right in 5 problems, Ann.  That's 80%.";

// A piece of text expected on the screen. Row and column count from 1, as Locate does.
struct Row {
  int row;
  int column;
  std::string text;
};

// The inputs of one ShowText call, followed by the screen and cursor it must leave behind.
struct WrapCase {
  const char* name;
  std::string text;
  // The break is looked for within this many characters, the blank or hyphen itself included. With
  // 34, the results sentence breaks after its 31st character, the blank before "Ann".
  int wrapWidth;
  int leftColumn;
  // 1 puts the next piece on the very next row; 0 leaves an empty row between, so a second piece
  // goes from row 11 to row 12.
  int singleSpacing;
  std::vector<Row> rows;
  int lastRow;       // MessageRow afterwards
  // This is leftColumn plus the length of the last piece: 5 + 18 = 23 for "Ann.  That's 100%.". An
  // empty last piece leaves it at leftColumn.
  int cursorColumn;  // where the cursor stands afterwards
};
// GoogleTest finds this overload by the argument's type and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class ShowTextBreaks : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ShowTextBreaks, PrintsThePieces) {
  const WrapCase& c = GetParam();
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  lesson.TextToShow = c.text;
  lesson.WrapWidth = c.wrapWidth;
  lesson.WrapLeftColumn = c.leftColumn;
  lesson.SingleSpacing = c.singleSpacing;
  lesson.MessageRow = 10;
  lesson.ShowText();

  // There are 26 entries so that a row number can be the index directly; entry 0 is never
  // compared. Starting from blank rows means stray text anywhere on the screen fails the test too.
  std::vector<std::string> expected(26, std::string(40, ' '));
  // Column 5 is index 4 of the string. Replacing as many characters as are put in keeps each row
  // 40 wide, which ScreenLine's result must match.
  for (const Row& row : c.rows)
    expected[row.row].replace(row.column - 1, row.text.size(), row.text);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(rig.ScreenLine(row), expected[row]) << "row " << row;
  EXPECT_EQ(lesson.MessageRow, c.lastRow);
  // ShowText puts the spacing back to double, so a caller who wants single spacing must set it
  // before each call.
  EXPECT_EQ(lesson.SingleSpacing, 0);
  EXPECT_EQ(rig.runtime.CursorRow(), c.lastRow);
  EXPECT_EQ(rig.runtime.CursorColumn(), c.cursorColumn);
  // The saved position must equal the cursor's, including after an empty last piece.
  EXPECT_EQ(lesson.SavedRow, c.lastRow);
  EXPECT_EQ(lesson.SavedColumn, c.cursorColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShowTextBreaks,
    ::testing::Values(
        WrapCase{"FortyNineCharacters",
                 kFiveOfFive,
                 34,
                 5,
                 1,
                 {{10, 5, "You got 5 right in 5 problems, "}, {11, 5, "Ann.  That's 100%."}},
                 11,
                 23},
        WrapCase{"FortyEightCharacters",
                 kFourOfFive,
                 34,
                 5,
                 1,
                 {{10, 5, "You got 4 right in 5 problems, "}, {11, 5, "Ann.  That's 80%."}},
                 11,
                 22},
        WrapCase{"DoubleSpaced",
                 kFiveOfFive,
                 34,
                 5,
                 0,
                 {{10, 5, "You got 5 right in 5 problems, "}, {12, 5, "Ann.  That's 100%."}},
                 12,
                 23},
        // A text of exactly WrapWidth still breaks at its last blank.
        WrapCase{"ExactlyTheWidth",
                 "one two three",
                 13,
                 3,
                 1,
                 {{10, 3, "one two "}, {11, 3, "three"}},
                 11,
                 8},
        // A blank at WrapWidth: the text whole, then an empty last piece.
        WrapCase{"BlankAtTheWidth", "one two ", 8, 3, 1, {{10, 3, "one two "}}, 11, 3},
        WrapCase{"ShorterThanTheWidth", "short", 10, 7, 1, {{10, 7, "short"}}, 10, 12},
        // A hyphen at the break stays with the first piece.
        WrapCase{"Hyphen",
                 "Anne-Marie Smith",
                 10,
                 2,
                 1,
                 {{10, 2, "Anne-"}, {11, 2, "Marie "}, {12, 2, "Smith"}},
                 12,
                 7},
        WrapCase{"ThreeRows",
                 "aa bb cc dd ee ff",
                 6,
                 1,
                 0,
                 {{10, 1, "aa bb "}, {12, 1, "cc dd "}, {14, 1, "ee ff"}},
                 14,
                 6}),
    test_support::CaseName());

// The text is exactly as long as WrapWidth, which with a left column would break it at its last
// blank. With WrapLeftColumn 0 it stays whole and is centred: 20 - 13 / 2 = 14 in whole numbers,
// index 13 of the screen line.
TEST(ShowText, CentresATextThatFitsWhenNoLeftColumnIsGiven) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kFactdrillVariant);
  lesson.Start();
  lesson.TextToShow = "Type the sum.";
  lesson.WrapWidth = 13;
  lesson.WrapLeftColumn = 0;
  lesson.MessageRow = 18;
  lesson.ShowText();
  EXPECT_EQ(lesson.MessageColumn, 14);
  EXPECT_EQ(lesson.MessageText, "Type the sum.");
  EXPECT_EQ(rig.ScreenLine(18).substr(13, 13), "Type the sum.");
  EXPECT_EQ(rig.runtime.CursorRow(), 19) << "a centred text ends its line";
}

// The name and its full stop make 36 characters without a blank or hyphen, so the first 34 offer
// no place to break. The piece before it is already printed when the stop comes, hence the text on
// row 10.
TEST(ShowText, AWordLongerThanTheWidthStopsTheProgram) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  lesson.TextToShow =
      "You got 1 right in 1 problem, Maximilianaugustinewellingtonsmythe.  That's 100%.";
  lesson.WrapWidth = 34;
  lesson.WrapLeftColumn = 5;
  lesson.SingleSpacing = 1;
  lesson.MessageRow = 10;
  try {
    lesson.ShowText();
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.message, "WORD TOO LONG");
  }
  EXPECT_EQ(rig.ScreenLine(10).substr(4, 30), "You got 1 right in 1 problem, ");
  EXPECT_EQ(rig.ScreenLine(11), std::string(40, ' ')) << "the line ended before the stop";
  // The stop's message is also shown on the screen, from column 1 and below the empty row, and it
  // comes with a single beep.
  EXPECT_EQ(rig.ScreenLine(12).substr(0, 13), "WORD TOO LONG");
  EXPECT_EQ(CountSounds(rig, "beep"), 1);
}

// The half is rounded down, so "ab" and "abc" both start at column 19. 39 characters give 20 - 19
// = 1, the leftmost column; 40 would give 0, which is no column.
TEST(ShowCentred, StartsAtTwentyLessHalfTheLength) {
  struct Case {
    std::string text;
    int column;
  };
  for (const Case& c : {Case{"Press <ESC> to start again.", 7}, Case{"", 20}, Case{"ab", 19},
                        Case{"abc", 19}, Case{std::string(39, 'x'), 1}}) {
    // A new rig for each text keeps an earlier, longer text from remaining on row 5.
    HeadlessRig rig;
    LessonProbe lesson(rig, kColsumVariant);
    lesson.Start();
    lesson.MessageText = c.text;
    lesson.MessageRow = 5;
    lesson.ShowCentred();
    EXPECT_EQ(lesson.MessageColumn, c.column) << c.text;
    // For the empty text this compares nothing with nothing; its column and the cursor's move to
    // row 6 are what count there.
    EXPECT_EQ(rig.ScreenLine(5).substr(c.column - 1, c.text.size()), c.text);
    EXPECT_EQ(rig.runtime.CursorRow(), 6);
  }
}

// The colour of every pixel of a box outline, or -1 when they differ.
int OutlineColour(const Screen& screen, int x1, int y1, int x2, int y2) {
  // The first corner sets the colour that every other pixel is compared with. The corners belong
  // to both loops, so a frame drawn across one of them gives -1.
  const int colour = screen.Pixel(x1, y1);
  for (int x = x1; x <= x2; ++x) {
    if (screen.Pixel(x, y1) != colour || screen.Pixel(x, y2) != colour) return -1;
  }
  for (int y = y1; y <= y2; ++y) {
    if (screen.Pixel(x1, y) != colour || screen.Pixel(x2, y) != colour) return -1;
  }
  return colour;
}

// The hint has 27 characters, so it starts at column 20 - 13 = 7. Each frame is one pixel further
// in at the sides and one further out at top and bottom than the one before: colour 1 has its left
// side at x = 41 and its top at y = 172, colour 3 at 43 and 170.
TEST(ShowRestartHint, FramesTheHintInThreeColours) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  lesson.ShowRestartHint();
  EXPECT_EQ(rig.ScreenLine(23).substr(6, 27), "Press <ESC> to start again.");
  EXPECT_EQ(lesson.MessageRow, 23);
  EXPECT_EQ(lesson.MessageColumn, 7);
  const Screen& screen = rig.runtime.screen();
  // Each later frame crosses the earlier ones, so check the sides each keeps to itself.
  for (int x = 44; x <= 264; ++x) {
    EXPECT_EQ(screen.Pixel(x, 172), 1);
    EXPECT_EQ(screen.Pixel(x, 171), 2);
    EXPECT_EQ(screen.Pixel(x, 170), 3);
    EXPECT_EQ(screen.Pixel(x, 187), 3);
  }
  // The left and right sides of the first frame lie outside both later frames, so nothing crosses
  // them over this height.
  for (int y = 172; y <= 185; ++y) {
    EXPECT_EQ(screen.Pixel(41, y), 1);
    EXPECT_EQ(screen.Pixel(267, y), 1);
  }
  EXPECT_EQ(OutlineColour(screen, 43, 170, 265, 187), 3) << "the last frame is whole";
  // One pixel beyond the outermost side, on the left, right, top and bottom, the background must
  // be untouched.
  EXPECT_EQ(screen.Pixel(40, 180), 0);
  EXPECT_EQ(screen.Pixel(268, 180), 0);
  EXPECT_EQ(screen.Pixel(150, 169), 0);
  EXPECT_EQ(screen.Pixel(150, 188), 0);
}

TEST(FrameMessage, UsesTheLastCentredText) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kFactdrillVariant);
  lesson.Start();
  lesson.MessageText = "Good";  // 4 characters at row 5, column 18
  lesson.MessageRow = 5;
  lesson.ShowCentred();
  // The frame is placed by MessageRow, MessageColumn and the length of MessageText, not by the
  // cursor, which is already on row 6. ShowCentred has to run first because it sets the column.
  // With cells of 8 pixels, y = 4 * 8 - 3, x = 17 * 8 - 8 and w = 4 * 8 + 12.
  lesson.FrameMessage();
  // y = 29, x = 128, w = 44
  EXPECT_EQ(OutlineColour(rig.runtime.screen(), 131, 26, 169, 43), 3);
  // At y = 35, halfway down the box, only the upright sides are met: colour 1 at x + 1 and x + w -
  // 1, colour 2 at x + 2.
  EXPECT_EQ(rig.runtime.screen().Pixel(129, 35), 1);
  EXPECT_EQ(rig.runtime.screen().Pixel(171, 35), 1);
  EXPECT_EQ(rig.runtime.screen().Pixel(130, 35), 2);
}

TEST(ClearPraiseRow, BlanksTheRowAndLeavesTheCursorAtColumnTwo) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  lesson.PraiseRow = 21;
  rig.runtime.Locate(21, 1);
  rig.runtime.Print(std::string(39, 'x'));
  lesson.ClearPraiseRow();
  EXPECT_EQ(rig.ScreenLine(21), std::string(40, ' '));
  EXPECT_EQ(rig.runtime.CursorRow(), 21);
  EXPECT_EQ(rig.runtime.CursorColumn(), 2);

  // The row is cleared by printing BlankLine from column 1, so its length decides how much goes.
  // 36 blanks leave the x's in columns 37 to 39, and column 40 was never written.
  lesson.BlankLine = std::string(36, ' ');
  rig.runtime.Locate(21, 1);
  rig.runtime.Print(std::string(39, 'x'));
  lesson.ClearPraiseRow();
  EXPECT_EQ(rig.ScreenLine(21), std::string(36, ' ') + "xxx ");
}

}  // namespace
}  // namespace tutor
