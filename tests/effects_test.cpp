// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORE box, rewarding a right answer, the cues and the wait for Space or Esc, in each
// program's variant.
#include <gtest/gtest.h>

#include <string>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "factsheet/factsheet.h"
#include "lessonlib/cues.h"
#include "runtime/control.h"
#include "sumsheet/sumsheet.h"
#include "tests/lesson_probe.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::CountSounds;
using test_support::HeadlessRig;
using test_support::LessonProbe;
using test_support::PictureShownAt;

// Runs lesson effects on a headless rig and checks what they leave behind: pixels, text rows,
// captured sounds and the score. A test builds a rig, makes a LessonProbe over it with one
// program's variant and calls Start before the effect. Random values and keys are queued
// beforehand, since the effect takes them while it runs. Text rows and columns count from 1 and
// cells are 8 pixels square, so row 2, columns 33 to 37 are x 256 to 295, y 8 to 15; in a
// ScreenLine string, column 33 is index 32.
bool InScoreLabel(int x, int y) { return x >= 256 && x <= 295 && y >= 8 && y <= 15; }
bool InNumberField(int x, int y) { return x >= 253 && x <= 300 && y >= 17 && y <= 33; }
// The four cells of the number at row 4, columns 33 to 36.
bool InNumberCells(int x, int y) { return x >= 256 && x <= 287 && y >= 24 && y <= 31; }

// Checks the whole SCORE box: outline colour 3, inside colour 2 but for the letters (colour 3)
// and the black number field, where only the number's own cells may hold ink.
void ExpectScoreBox(const Screen& screen) {
  for (int x = 248; x <= 305; ++x) {
    ASSERT_EQ(screen.Pixel(x, 6), 3) << x;
    ASSERT_EQ(screen.Pixel(x, 38), 3) << x;
  }
  for (int y = 6; y <= 38; ++y) {
    ASSERT_EQ(screen.Pixel(248, y), 3) << y;
    ASSERT_EQ(screen.Pixel(305, y), 3) << y;
  }
  // The number cells lie inside the number field, so they must be tested first; the other way
  // round the digits' colour 3 would fail as not black. A failed ASSERT leaves only this helper,
  // and the calling test goes on.
  for (int y = 7; y <= 37; ++y) {
    for (int x = 249; x <= 304; ++x) {
      const int colour = screen.Pixel(x, y);
      if (InScoreLabel(x, y)) {
        ASSERT_TRUE(colour == 2 || colour == 3) << "(" << x << "," << y << ")";
      } else if (InNumberCells(x, y)) {
        ASSERT_TRUE(colour == 0 || colour == 3) << "(" << x << "," << y << ")";
      } else if (InNumberField(x, y)) {
        ASSERT_EQ(colour, 0) << "(" << x << "," << y << ")";
      } else {
        ASSERT_EQ(colour, 2) << "(" << x << "," << y << ")";
      }
    }
  }
}

// The text on row 20 lies outside the box, so it disappears only if more than the box was redrawn.
TEST(DrawScoreScreen, ColsumDrawsTheMainScreenThenTheBox) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  lesson.LessonMode = LessonOption::kDoItYourself;
  rig.runtime.Locate(20, 1);
  rig.runtime.Print("left over");
  lesson.Score = 7;
  lesson.DrawScoreScreen();
  ExpectScoreBox(rig.runtime.screen());
  EXPECT_EQ(rig.ScreenLine(2).substr(32, 5), "SCORE") << "the letters stay whole in colour 3";
  EXPECT_EQ(rig.ScreenLine(4).substr(32, 4), "   7");
  EXPECT_EQ(rig.ScreenLine(20), std::string(40, ' ')) << "the main screen was drawn first";
  EXPECT_EQ(PictureWidth(lesson.TitlePicture), kColsumVariant.title.widthPixels);
}

TEST(DrawScoreScreen, FactdrillKeepsTheScreenItsCallerDrew) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kFactdrillVariant);
  lesson.Start();
  rig.runtime.Locate(20, 1);
  rig.runtime.Print("kept");
  lesson.DrawScoreScreen();
  ExpectScoreBox(rig.runtime.screen());
  EXPECT_EQ(rig.ScreenLine(2).substr(32, 5), "SCORE");
  EXPECT_EQ(rig.ScreenLine(4).substr(32, 4), "   0");
  EXPECT_EQ(rig.ScreenLine(20).substr(0, 4), "kept");
}

TEST(ShowScore, RewritesTheNumberRightAligned) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  // Going from 12 to 0 shows that a shorter number wipes the longer one: all four cells are
  // written, with 3 spaces before one digit and 2 before two.
  for (int score : {7, 12, 0}) {
    lesson.Score = score;
    lesson.ShowScore();
    const std::string expected = std::string(score >= 10 ? 2 : 3, ' ') + std::to_string(score);
    EXPECT_EQ(rig.ScreenLine(4).substr(32, 4), expected);
    EXPECT_EQ(rig.runtime.CursorRow(), 5);
  }
}

TEST(RewardRightAnswer, ColsumSlidesThePraiseThenScoresAndPlaysTheCue) {
  HeadlessRig rig;
  rig.block.PraiseWords = {"", "Super", "Great", "Wow", "Terrific"};
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  lesson.PraiseRow = 21;
  lesson.LessonMode = LessonOption::kDoItYourself;
  lesson.Score = 4;
  rig.runtime.random().GiveNextValues({0.99});  // slot 4: "Terrific!", 9 characters
  const int64_t presentsBefore = rig.capture->presents;
  lesson.RewardRightAnswer();
  EXPECT_EQ(lesson.Score, 5);
  // The columns expected here and in the ShowPraise tests are 20 less the length with its
  // exclamation mark: 9 characters start at column 11, after 10 spaces, and 21 spaces fill the row
  // of 40.
  EXPECT_EQ(rig.ScreenLine(21), std::string(10, ' ') + "Terrific!" + std::string(21, ' '));
  EXPECT_EQ(rig.capture->presents - presentsBefore, 11) << "one frame for each column 1 to 11";
  EXPECT_EQ(rig.ScreenLine(4).substr(32, 4), "   5");
  ASSERT_EQ(rig.capture->sounds.size(), 1u);
  EXPECT_EQ(rig.capture->sounds[0].music, cues::kRightAnswer);
}

TEST(ShowPraise, ColsumPicksTheWordFromTheRandomNumber) {
  struct Case {
    double random;
    const char* shown;
    int column;
  };
  // The expected words fit four equal shares of the range 0 to 1: 0.26 x 4 is 1.04, which rounds
  // down to 1 and gives slot 2, while 0.74 gives 2.96 and slot 3. Counting starts at slot 1, so
  // slot 0 is left empty.
  for (const Case& c :
       {Case{0.0, "Super!", 14}, Case{0.26, "Great!", 14}, Case{0.74, "Wow!", 16}}) {
    HeadlessRig rig;
    rig.block.PraiseWords = {"", "Super", "Great", "Wow", "Terrific"};
    LessonProbe lesson(rig, kColsumVariant);
    lesson.Start();
    lesson.PraiseRow = 12;
    rig.runtime.random().GiveNextValues({c.random});
    lesson.ShowPraise();
    EXPECT_EQ(
        rig.ScreenLine(12).substr(static_cast<size_t>(c.column - 1), std::string(c.shown).size()),
        c.shown);
    EXPECT_EQ(rig.ScreenLine(12).find_first_not_of(' '), static_cast<size_t>(c.column - 1));
  }
}

TEST(ShowPraise, ColsumShowsNoWordOfTwentyCharactersOrMore) {
  HeadlessRig rig;
  // With its exclamation mark this word has 20 characters, and 20 less 20 leaves no column to
  // print at. The random value 0.1 picks slot 1, where the word is.
  rig.block.PraiseWords = {"", std::string(19, 'w'), "", "", ""};
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  lesson.PraiseRow = 12;
  rig.runtime.Locate(12, 1);
  rig.runtime.Print("untouched");
  rig.runtime.random().GiveNextValues({0.1});
  lesson.ShowPraise();
  EXPECT_EQ(rig.ScreenLine(12).substr(0, 9), "untouched");
}

// A Factdrill lesson with its praise words and one random value ready. The words are taken in
// pairs by slot, so 0.5 gives slot 3, "Very" and "good!". rig is declared before lesson because
// members are built in that order and lesson's constructor takes rig.
class FactdrillReward : public ::testing::Test {
 protected:
  FactdrillReward() : lesson(rig, kFactdrillVariant) {
    lesson.Start();
    lesson.PraiseFirstWords = {"", "", "Good", "Very", "Nice"};
    lesson.PraiseSecondWords = {"", "Great!", "job!", "good!", "work!"};
    rig.runtime.random().GiveNextValues({0.5});  // the third pair
  }
  HeadlessRig rig;
  LessonProbe lesson;
};

// The count still goes up to 1 while row 4 stays blank, so in this mode the score is kept but not
// shown.
TEST_F(FactdrillReward, OptionTwoPraisesWithoutTouchingTheScoreBox) {
  lesson.LessonMode = LessonOption::kExamplesWithHelp;
  lesson.RewardRightAnswer();
  EXPECT_EQ(lesson.Score, 1);
  EXPECT_EQ(rig.ScreenLine(9).substr(33, 5), "Very ");
  EXPECT_EQ(rig.ScreenLine(10).substr(33, 5), "good!");
  EXPECT_EQ(rig.ScreenLine(4), std::string(40, ' '));
  EXPECT_EQ(CountSounds(rig, cues::kRightAnswer), 1);
}

TEST_F(FactdrillReward, OptionThreeScoresAndPraises) {
  lesson.LessonMode = LessonOption::kDoItYourself;
  lesson.Score = 2;
  lesson.RewardRightAnswer();
  EXPECT_EQ(rig.ScreenLine(4).substr(32, 4), "   3");
  EXPECT_EQ(rig.ScreenLine(10).substr(33, 5), "good!");
  EXPECT_EQ(CountSounds(rig, cues::kRightAnswer), 1);
}

// The reverse of option two: the score is shown and the praise rows 9 and 10 stay blank.
TEST_F(FactdrillReward, SpeedDrillScoresWithoutPraise) {
  lesson.LessonMode = LessonOption::kAnswersOnly;
  lesson.RewardRightAnswer();
  EXPECT_EQ(rig.ScreenLine(4).substr(32, 4), "   1");
  EXPECT_EQ(rig.ScreenLine(9), std::string(40, ' '));
  EXPECT_EQ(rig.ScreenLine(10), std::string(40, ' '));
  EXPECT_EQ(CountSounds(rig, cues::kRightAnswer), 1);
}

// The strings are spelled out rather than taken from the cue constants, so a changed tune fails
// here. In BASIC's PLAY language mb means playing in the background.
TEST(Cues, PlayTheirStringsInTheBackground) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kFactdrillVariant);
  lesson.Start();
  lesson.PlayRightCue();
  lesson.PlayWrongCue();
  lesson.PlayStepCue();
  ASSERT_EQ(rig.capture->sounds.size(), 3u);
  EXPECT_EQ(rig.capture->sounds[0].music, "mb L30 n35n40n45n40n45");
  EXPECT_EQ(rig.capture->sounds[1].music, "mb L15 n45n15n15");
  EXPECT_EQ(rig.capture->sounds[2].music, "mb l35 n45n40");
}

// A 4 x 4 picture of colour 1, easy to find on the screen.
Picture TestContinuePicture() {
  Picture picture = MakePicture(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) SetPicturePixel(picture, x, y, 1);
  return picture;
}

// The test picture at (x, y) and nothing just left or right of it.
bool PictureAt(const Screen& screen, int x, int y) {
  // Only the picture's top row is checked at its sides, and x must be at least 1 for the left
  // neighbour to exist.
  return PictureShownAt(screen, TestContinuePicture(), x, y) && screen.Pixel(x - 1, y) == 0 &&
         screen.Pixel(x + 4, y) == 0;
}

struct ContinueCase {
  const char* name;
  const ProgramVariant* program;
  int lessonMode;
  int pictureX, pictureY;
  int rightCues;
  int beeps;  // for the keys "a{enter}" before the Space
};
void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }

class ContinuePauseVariants : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(ContinuePauseVariants, ShowsThePictureAndWaitsForSpace) {
  const ContinueCase& c = GetParam();
  HeadlessRig rig;
  rig.block.ContinuePicture = TestContinuePicture();
  LessonProbe lesson(rig, *c.program);
  lesson.Start();
  lesson.LessonMode = LessonOption(c.lessonMode);
  // The pause reads keys until Space, and running out of keys ends it with RunEnded, so the Space
  // must be queued before the call.
  rig.Type("a{enter}{up} ");
  lesson.ContinuePause();
  EXPECT_EQ(lesson.KeyText, " ");
  EXPECT_TRUE(rig.capture->keys.empty());
  EXPECT_TRUE(PictureAt(rig.runtime.screen(), c.pictureX, c.pictureY)) << "the picture stays";
  EXPECT_EQ(CountSounds(rig, cues::kRightAnswer), c.rightCues);
  EXPECT_EQ(CountSounds(rig, "beep"), c.beeps);

  // The sounds are counted above, before this second pause can add its own. Over the first
  // picture, colour 1 with 1 gives 0 on all 16 pixels.
  rig.Type(" ");
  lesson.ContinuePause();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(rig.runtime.screen().Pixel(c.pictureX + x, c.pictureY + y), 0)
          << "put by exclusive-or, so a second put takes the picture away";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ContinuePauseVariants,
    ::testing::Values(ContinueCase{"ColsumDemonstration", &kColsumVariant, 1, 46, 171, 1, 3},
                      ContinueCase{"ColsumStepByStep", &kColsumVariant, 3, 46, 171, 0, 3},
                      ContinueCase{"FactdrillExamples", &kFactdrillVariant, 2, 26, 171, 1, 3},
                      ContinueCase{"FactdrillSpeedDrill", &kFactdrillVariant, 4, 26, 171, 0, 3},
                      ContinueCase{"Sumsheet", &kSumsheetVariant, 1, 40, 177, 0, 3}),
    test_support::CaseName());

TEST(ContinuePause, FactsheetWaitsSilentlyAndClearsAfterwards) {
  struct Case {
    const char* keys;
    const char* keyText;
    int clearedFromY;  // the first pixel row cleared on return
    int clearRow;      // ClearRow on return, from 15 before
  };
  // Esc moves ClearRow to 9, whose top pixel row is (9 - 1) x 8 = 64, where the clearing starts.
  // After Space ClearRow stays at 15 and only the strip from 177 down is cleared.
  for (const Case& c : {Case{"a{enter} ", " ", 177, 15}, Case{"{up}{esc}", "\x1b", 64, 9}}) {
    HeadlessRig rig;
    rig.block.ContinuePicture = TestContinuePicture();
    LessonProbe lesson(rig, kFactsheetVariant);
    lesson.Start();
    // With everything painted colour 1 first, a cleared pixel differs from an untouched one.
    rig.runtime.Line(0, 0, 319, 199, 1, LineShape::kFilledBox);
    rig.Type(c.keys);
    lesson.ClearRow = 15;
    lesson.ContinuePause();
    EXPECT_EQ(lesson.KeyText, c.keyText);
    EXPECT_EQ(lesson.ClearRow, c.clearRow) << c.keys;
    EXPECT_EQ(CountSounds(rig, "beep"), 0);
    EXPECT_EQ(CountSounds(rig, cues::kWorksheetContinue), 1);
    const Screen& screen = rig.runtime.screen();
    EXPECT_EQ(screen.Pixel(5, c.clearedFromY - 1), 1) << c.keys;
    for (int y = c.clearedFromY; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) ASSERT_EQ(screen.Pixel(x, y), 0) << x << "," << y;
    }
  }
}

TEST(ContinuePause, FactsheetShowsThePictureOnACleanStrip) {
  HeadlessRig rig;
  rig.block.ContinuePicture = TestContinuePicture();
  LessonProbe lesson(rig, kFactsheetVariant);
  lesson.Start();
  rig.runtime.Line(0, 170, 319, 199, 2, LineShape::kFilledBox);
  // This key does not end the pause, so it runs out of keys and throws before its final clearing,
  // which leaves the picture on the screen to be checked.
  rig.Type("x");
  EXPECT_THROW(lesson.ContinuePause(), RunEnded);
  const Screen& screen = rig.runtime.screen();
  // The picture covers rows 177 to 180, and the strip cleared before it is rows 180 to 195. Row
  // 177 therefore holds 2 xor 1 = 3 and row 180 holds 0 xor 1 = 1; clearing after the picture
  // would leave 0 there.
  EXPECT_EQ(screen.Pixel(40, 177), 3) << "exclusive-or on the untouched row 177";
  EXPECT_EQ(screen.Pixel(40, 180), 1) << "the picture's last row on the cleared strip";
  EXPECT_EQ(screen.Pixel(100, 180), 0);
  EXPECT_EQ(screen.Pixel(100, 195), 0);
  EXPECT_EQ(screen.Pixel(100, 196), 2);
  EXPECT_EQ(screen.Pixel(100, 179), 2);
}

}  // namespace
}  // namespace tutor
