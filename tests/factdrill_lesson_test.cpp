// SPDX-License-Identifier: GPL-3.0-or-later
// The factdrill lesson flow from its first screen: the option menu, the problem-count bounds,
// the problem-set loop with and without pauses, a clean screen for every problem, and the
// results and score record the set ends in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "lessonlib/cues.h"
#include "runtime/control.h"
#include "tests/factdrill_rig.h"
#include "tests/file_text.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::FactValues;
using test_support::FactdrillRig;
using test_support::PictureShownAt;
using test_support::ScoreFileBytes;
using test_support::ShownScreen;
using Texts = std::vector<std::string>;

// These are strings because CuesOf compares them with the music text the speaker was handed.
const std::string kRightCue(cues::kRightAnswer);
const std::string kWrongCue(cues::kWrongAnswer);

// The whole text must match, not a part of it. Row texts come trimmed at both ends, so an expected
// row is written without leading or trailing blanks.
bool Contains(const Texts& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The parts are joined in the order given, since the program takes the values one after another. A
// fact uses four of them. A praise value such as {0.3} goes right after the fact it belongs to, or
// every later fact would be made from shifted values.
std::vector<double> Problems(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> values;
  for (const auto& part : parts) values.insert(values.end(), part.begin(), part.end());
  return values;
}

// Runs the program from its start until the keys run out.
void RunUntilKeysRunOut(FactdrillRig& f, const std::string& keys) {
  // The keys must end where the program is waiting for another one, because RunEnded is what stops
  // the run; without it the expectation fails.
  f.rig.Type(keys);
  EXPECT_THROW(f.lesson.ProgramStart(), RunEnded);
  // The history otherwise holds only presented screens. This adds what was drawn after the last of
  // them, and adds nothing when the screen is unchanged.
  f.Look();
}

TEST(FactLessonMenu, FourOptionsWithTheBlocksLabelsAndOnlyOneToFourTaken) {
  FactdrillRig f;
  // Slot 0 is filler, as the options count from 1. The letters change only the labels: the prompt
  // still asks for 1-4.
  f.rig.block.OptionKeys = {"", "A", "B", "C", "D"};
  RunUntilKeysRunOut(f, "09x5");
  EXPECT_EQ(f.lesson.LessonMode.Number(), 0) << "0, 9, x and 5 are no choice";
  EXPECT_EQ(f.rig.ScreenLine(13).substr(1, 25), "Which option do you want:");
  EXPECT_EQ(f.rig.ScreenLine(15).substr(4, 16), "A. Demonstration");
  EXPECT_EQ(f.rig.ScreenLine(16).substr(4, 21), "B. Examples with help");
  EXPECT_EQ(f.rig.ScreenLine(17).substr(4, 17), "C. Do it yourself");
  EXPECT_EQ(f.rig.ScreenLine(18).substr(4, 14), "D. Speed Drill");
  // The text starts in column 2 and is 19 characters long, blank included, so it ends in column 20
  // and the cursor waits in column 21.
  EXPECT_EQ(f.rig.ScreenLine(20).substr(1, 19), "Your choice? (1-4) ");
  EXPECT_EQ(f.rig.runtime.CursorRow(), 20);
  EXPECT_EQ(f.rig.runtime.CursorColumn(), 21);
  EXPECT_TRUE(PictureShownAt(f.screen(), f.rig.block.LessonPicture, 220, 103));
  EXPECT_TRUE(PictureShownAt(f.screen(), f.rig.block.CornerPicture, 260, 0));
  EXPECT_TRUE(f.CuesOf("beep").empty()) << "other keys are ignored silently";
}

// One run from the menu to the first problem. For example, "21{enter}2{enter}21{enter}20{enter}"
// picks option 2, has 1, 2 and 21 refused with a bell each, then has 20 taken: count 20, bells 3.
struct CountCase {
  const char* name;
  const char* keys;  // the option, then the count entries
  int count;
  int bells;
  const char* refusedPrompt;  // a prompt line the pupil saw with a refused count
};
// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class FactProblemCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(FactProblemCount, OutOfBoundsOrNothingRingsTheBellAndAsksAgain) {
  const CountCase& c = GetParam();
  FactdrillRig f;
  RunUntilKeysRunOut(f, c.keys);
  EXPECT_EQ(f.lesson.ProblemCount, c.count);
  EXPECT_EQ(static_cast<int>(f.CuesOf("beep").size()), c.bells);
  // An empty text marks a case in which no count is refused.
  if (c.refusedPrompt[0] != '\0') {
    EXPECT_TRUE(Contains(f.history.RowTexts(22), c.refusedPrompt));
  }
  // Looks for the first screen with any text on row 22. TextLine counts from 0, so a find result
  // of 1 means column 2.
  const ShownScreen* prompt =
      f.history.First([](const ShownScreen& s) { return !s.Row(22).empty(); });
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->screen.TextLine(22).find("How"), 1u) << "at row 22, column 2";
  EXPECT_EQ(f.lesson.ProblemsDone, 1) << "the set has started";
  EXPECT_TRUE(PictureShownAt(f.screen(), f.rig.block.LessonPicture, 246, 76)) << "the side picture";
  // The SCORE box takes the corner picture's place in modes 3 and 4.
  const bool scored = f.lesson.LessonMode.IsScored();
  // Comparing with the flag checks both directions: a scored mode must have lost the picture, and
  // an unscored one must still show it.
  EXPECT_EQ(PictureShownAt(f.screen(), f.rig.block.CornerPicture, 260, 0), !scored);
  EXPECT_EQ(f.screen().Pixel(248, 20), scored ? 3 : 0) << "the SCORE box's left side";
  EXPECT_EQ(f.rig.ScreenLine(2).substr(32, 5) == "SCORE", scored);
}

// In the last case the option key 4 is followed by 007 and no Enter, yet the set starts: the third
// digit completes the entry.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FactProblemCount,
    ::testing::Values(CountCase{"DemonstrationRefusesSixAndNothing",
                                "16{enter}{enter}{enter}{enter}5{enter}", 5, 2,
                                "How many problems? (1-5) 6"},
                      CountCase{"DemonstrationTakesOne", "11{enter}", 1, 0, ""},
                      CountCase{"ExamplesRefuseOneTwoAndTwentyOne",
                                "21{enter}2{enter}21{enter}20{enter}", 20, 3,
                                "How many problems? (3-20) 21"},
                      CountCase{"DoItYourselfRefusesTwo", "32{enter}3{enter}", 3, 1,
                                "How many problems? (3-20) 2"},
                      CountCase{"SpeedDrillReadsZeroZeroSevenAsSeven", "4007", 7, 0, ""}),
    test_support::CaseName());

// The keys are option 1, count 2 and a Space for each of the two pauses, which leaves the program
// waiting at the question after the set. Row 10 is where a scored set puts its result sentence.
TEST(FactLessonSet, DemonstrationsPauseWithTheRightCueAndEndInTheMenuWithoutARecord) {
  FactdrillRig f;
  f.rig.runtime.random().GiveNextValues(
      Problems({FactValues(1, 2), FactValues(2, 1), FactValues(3, 3)}));
  RunUntilKeysRunOut(f, "12{enter}  ");
  EXPECT_EQ(f.CuesOf(kRightCue).size(), 2u) << "one at each pause";
  const ShownScreen* counting =
      f.history.First([](const ShownScreen& s) { return s.Row(9) == "Count!"; });
  ASSERT_NE(counting, nullptr);
  EXPECT_EQ(counting->screen.TextLine(9).substr(33, 6), "Count!") << "at column 34";
  EXPECT_TRUE(PictureShownAt(counting->screen, f.rig.block.CornerPicture, 260, 0));
  EXPECT_EQ(f.rig.ScreenLine(10).substr(4, 24), "What do you want to do? ")
      << "no sentence for mode 1";
  EXPECT_EQ(ScoreFileBytes(f.rig.folder.path()), "") << "nothing recorded";
}

// The keys are option 3, count 5, the answer 12 to 4 + 8, Esc at the pause, and 1 at the closing
// question. The result counts the one problem done, not the five asked for, hence 100%.
TEST(FactLessonSet, EscAtTheFirstPauseEndsTheSetAfterOneProblemAndChoiceOneStartsAgain) {
  FactdrillRig f;
  f.rig.block.SharedName1[1] = "Ann";
  f.rig.block.SharedName2[1] = "Ann";
  f.rig.runtime.random().GiveNextValues(Problems({FactValues(4, 8), {0.3}, FactValues(5, 5)}));
  RunUntilKeysRunOut(f, "35{enter}12{esc}1");
  EXPECT_TRUE(Contains(f.history.RowTexts(10), "You got 1 right in 1 problem,"));
  EXPECT_TRUE(Contains(f.history.RowTexts(11), "Ann.  That's 100%."));
  const std::string record = ScoreFileBytes(f.rig.folder.path());
  ASSERT_EQ(record.size(), 54u);
  // These are four two-digit numbers, two for each mode slot. One right in one problem gives 01 01
  // in the first slot and leaves the second at 00 00.
  EXPECT_EQ(record.substr(22, 8), "01010000") << "lesson 1, mode slot 1 for Do it yourself";
  EXPECT_EQ(f.rig.ScreenLine(13).substr(1, 25), "Which option do you want:")
      << "the option menu again";
  EXPECT_EQ(f.lesson.RestartFlag, 1);
  // Mode 3 had the SCORE box in this place, so the menu must have put the picture back.
  EXPECT_TRUE(PictureShownAt(f.screen(), f.rig.block.CornerPicture, 260, 0));
}

// After option 4 and count 3, the answers 18, 5 and 8 are typed in one run. A pause for Space
// anywhere would upset the answers that follow.
TEST(FactLessonSet, ASpeedDrillRunsEveryProblemWithoutPauseAndRecordsItsScore) {
  FactdrillRig f;
  f.rig.block.SharedName1[1] = "Ann";
  f.rig.block.SharedName2[1] = "Ann";
  f.rig.runtime.random().GiveNextValues(Problems(
      {FactValues(9, 9, 1, 1), FactValues(2, 3, 2, 2), FactValues(4, 4, 3, 3), FactValues(1, 1)}));
  RunUntilKeysRunOut(f, "43{enter}1858");
  EXPECT_EQ(f.history.RowTexts(4), (Texts{"0", "1", "2", "3"})) << "the SCORE box counts up";
  EXPECT_EQ(f.CuesOf(kRightCue).size(), 3u);
  EXPECT_TRUE(f.CuesOf(kWrongCue).empty());
  // First returns nullptr when no recorded screen matches, so this covers the whole run and not
  // just its end.
  EXPECT_EQ(f.history.First([&](const ShownScreen& s) {
    return PictureShownAt(s.screen, f.rig.block.ContinuePicture, 26, 171);
  }),
            nullptr)
      << "no pause for Space";
  EXPECT_LT(f.rig.capture->clock, 36001.0) << "nothing holds the pupil up";
  EXPECT_TRUE(Contains(f.history.RowTexts(10), "You got 3 right in 3 problems,"));
  const std::string record = ScoreFileBytes(f.rig.folder.path());
  ASSERT_EQ(record.size(), 54u);
  EXPECT_EQ(record.substr(22, 8), "00000303") << "lesson 1, mode slot 2 for the speed drill";
}

// The first problem's keys leave everything a problem can leave: crossed-out answers, messages,
// given-away digits, the continue picture, a frame pattern with colour 1 in it. The second problem,
// waiting for its first key or at its pause, must look as it would as the first problem of a set.
struct CleanCase {
  const char* name;
  const char* mode;
  std::vector<double> firstProblem;  // with the praise value where it is praised
  const char* firstKeys;             // the answer and, but in mode 4, the Space of the pause
};
void PrintTo(const CleanCase& c, std::ostream* out) { *out << c.name; }

class NextProblem : public ::testing::TestWithParam<CleanCase> {};

// One run plays the first problem and then the second; the other starts with the second. Both use
// the same mode and count, so any difference is something the first problem left behind.
// ProblemsDone confirms that the first run did move on.
TEST_P(NextProblem, ShowsNothingOfTheOneBefore) {
  const CleanCase& c = GetParam();
  // Picture 5 and tile 1 differ from those of each first problem. Tile 1 also has blank pixels,
  // where an earlier pattern would show through.
  const std::vector<double> second = FactValues(2, 1, 5, 1);
  const std::string start = std::string(c.mode) + "3{enter}";
  FactdrillRig both;
  both.rig.runtime.random().GiveNextValues(Problems({c.firstProblem, second}));
  RunUntilKeysRunOut(both, start + c.firstKeys);
  FactdrillRig alone;
  alone.rig.runtime.random().GiveNextValues(second);
  RunUntilKeysRunOut(alone, start);
  // ASSERT stops at the first differing pixel, so one leftover does not print thousands of
  // failures.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      ASSERT_EQ(both.screen().Pixel(x, y), alone.screen().Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(both.rig.ScreenText(), alone.rig.ScreenText());
  EXPECT_EQ(both.lesson.ProblemsDone, 2);
}

// In modes 3 and 4 the first answer has to be wrong (21 for 7 + 5, 17 for 9 + 9). A right one
// would raise the SCORE box to 1, and the screens would differ for a good reason.
INSTANTIATE_TEST_SUITE_P(
    Modes, NextProblem,
    ::testing::Values(CleanCase{"Demonstration", "1", FactValues(9, 9, 1, 4), " "},
                      CleanCase{"ExamplesWithHelp", "2", Problems({FactValues(8, 7, 1, 2), {0.3}}),
                                "235 "},
                      CleanCase{"DoItYourself", "3", FactValues(7, 5, 1, 5), "21 "},
                      CleanCase{"SpeedDrill", "4", FactValues(9, 9, 1, 4), "17"}),
    test_support::CaseName());

}  // namespace
}  // namespace tutor
