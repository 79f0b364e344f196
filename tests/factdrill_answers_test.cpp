// SPDX-License-Identifier: GPL-3.0-or-later
// The answer phases: mode 2's second try and given-away digit, and the judged answers of modes
// 3 and 4 with their cross-out, correction, cue, message and pauses in each mode's order.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "lessonlib/cues.h"
#include "runtime/control.h"
#include "tests/factdrill_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::CountColour;
using test_support::CountInk;
using test_support::DigitsShown;
using test_support::FactdrillRig;
using test_support::FactValues;
using test_support::ShownScreen;
using Texts = std::vector<std::string>;

const std::string kRightCue(cues::kRightAnswer);
const std::string kWrongCue(cues::kWrongAnswer);
constexpr double kPraiseGoodJob = 0.3;  // praise pair 2: "Good" / "job!"

// The praise is drawn after the draws that make the problem, so its value goes last. A praise
// value queued for an answer that earns none would be taken by the next problem's draws.
std::vector<double> WithPraise(std::vector<double> values) {
  values.push_back(kPraiseGoodJob);
  return values;
}

// ---- The typing cursor ----

struct CursorCase {
  // The suite uses this as the test's name suffix, so it must be unique in the suite and hold
  // letters, digits or underscores.
  const char* name;
  int mode;
  // Top left pixel of the cell for the first answer digit.
  TopLeft firstCell;
  // Pixels from one answer cell to the next: 10 in mode 2 and 11 in modes 3 and 4, so the second
  // cell of {160, 154} starts at x = 170.
  int step;
};
// GoogleTest finds this overload by the parameter's type and prints the case name in a failure.
// Without it the struct would be shown as raw bytes.
void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }

class TypingCursor : public ::testing::TestWithParam<CursorCase> {};

// The bar fills the cell's bottom two pixel rows, 11 pixels wide, and nothing else of the cell.
void ExpectBarOnly(const Screen& screen, TopLeft cell, const char* which) {
  // Columns x to x + 10 and rows y + 12 to y + 13 make 11 * 2 = 22 pixels, all in colour 3.
  EXPECT_EQ(CountColour(screen, cell.x, cell.y + 12, cell.x + 10, cell.y + 13, 3), 22) << which;
  // The columns just outside the bar must be blank. For the second cell the left one also proves
  // that the first bar is gone: in mode 2 the second cell starts at 170, and its left neighbour
  // 169 lay under the first bar, which ran from 160 to 170.
  EXPECT_EQ(CountInk(screen, cell.x - 1, cell.y + 12, cell.x - 1, cell.y + 13) +
                CountInk(screen, cell.x + 11, cell.y + 12, cell.x + 11, cell.y + 13),
            0)
      << which;
  // The twelve rows above the bar are where the digit will stand, so they must be empty while a
  // key is awaited.
  EXPECT_EQ(CountInk(screen, cell.x, cell.y, cell.x + 10, cell.y + 11), 0) << which;
  EXPECT_EQ(CountInk(screen, cell.x, cell.y + 14, cell.x + 10, cell.y + 15), 0) << which;
}

// The sum 18 needs two digits but just one key is queued. The phase therefore takes the 1, moves
// to the second cell and throws RunEnded while it waits there, which leaves the second cursor on
// the final screen. The 1 has to be the right first digit, as mode 2 would otherwise stay in the
// first cell for another try.
TEST_P(TypingCursor, StandsInTheBottomRowsOfTheCellForEachKey) {
  const CursorCase& c = GetParam();
  FactdrillRig f;
  f.StartProblem(c.mode, FactValues(9, 9));
  f.rig.Type("1");
  if (c.mode == 2) {
    EXPECT_THROW(f.lesson.RunExamplesWithHelp(), RunEnded);
  } else if (c.mode == 3) {
    EXPECT_THROW(f.lesson.RunDoItYourself(), RunEnded);
  } else {
    EXPECT_THROW(f.lesson.RunSpeedDrill(), RunEnded);
  }
  f.Look();
  const TopLeft cell = c.firstCell;
  // The first cursor is no longer on the final screen, so it is looked up in the history: the
  // earliest screen with colour 3 in the bar's rows of the first cell.
  const ShownScreen* firstKey = f.history.First([&](const ShownScreen& s) {
    return CountColour(s.screen, cell.x, cell.y + 12, cell.x + 10, cell.y + 13, 3) > 0;
  });
  ASSERT_NE(firstKey, nullptr);
  ExpectBarOnly(firstKey->screen, cell, "before the first key");
  EXPECT_EQ(DigitsShown(f.screen(), cell, c.step, 1), "1") << "the digit covers the bar";
  ExpectBarOnly(f.screen(), {cell.x + c.step, cell.y}, "before the second key");
}

INSTANTIATE_TEST_SUITE_P(Layouts, TypingCursor,
                         ::testing::Values(CursorCase{"ExamplesWithHelp", 2, {160, 154}, 10},
                                           CursorCase{"DoItYourself", 3, {164, 154}, 11},
                                           CursorCase{"SpeedDrill", 4, {152, 88}, 11}),
                         test_support::CaseName());

// ---- Mode 2 ----

struct HelpCase {
  const char* name;
  int addend1, addend2;
  const char* keys;
  const char* shown;  // the answer cells at the end
  // The last digit decides. For 8 + 7 the 1 is given away but the 5 is typed, so the problem
  // counts; for 9 + 6 the 1 is typed but the 5 is given away, so it does not.
  bool counted;
  // A text shown a second time is listed a second time: a first miss on both digits of 18 gives
  // "Try" twice in row 8. "Count!" comes in row 9 after the first of two digits was given away.
  Texts row8, row9;  // what the cue rows showed, in order
};
void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.name; }

class AnswerWithHelp : public ::testing::TestWithParam<HelpCase> {};

// Keys are used up one per try. With "2345" for 9 + 9, the 2 and the 3 miss the first digit and
// the 1 is shown, then the 4 and the 5 miss the second and the 8 is shown. No Enter is needed, as
// the phase returns once the last digit stands.
TEST_P(AnswerWithHelp, OneSecondTryPerDigitThenTheDigitIsShown) {
  const HelpCase& c = GetParam();
  FactdrillRig f;
  f.StartProblem(2, WithPraise(FactValues(c.addend1, c.addend2)));
  f.rig.Type(c.keys);
  f.lesson.RunExamplesWithHelp();
  f.Look();
  EXPECT_EQ(f.lesson.Score, c.counted ? 1 : 0);
  // Two cells are read whatever the sum, and an empty one reads as a space, so a sum of 4 gives "4
  // ".
  EXPECT_EQ(DigitsShown(f.screen(), {160, 154}, 10, 2), c.shown);
  EXPECT_EQ(f.history.RowTexts(8), c.row8);
  EXPECT_EQ(f.history.RowTexts(9), c.row9);
  EXPECT_EQ(f.CuesOf(kRightCue).size(), c.counted ? 1u : 0u);
  EXPECT_TRUE(f.CuesOf(kWrongCue).empty()) << "a wrong digit makes no sound";
  EXPECT_EQ(f.rig.ScreenLine(8).substr(33), std::string(7, ' ')) << "the cue rows are blanked";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerWithHelp,
    ::testing::Values(
        HelpCase{"RightAtOnce", 5, 6, "11", "11", true, {}, {"Add!", "Good"}},
        HelpCase{
            "RightAtTheSecondTry", 2, 2, "34", "4 ", true, {"Try"}, {"Add!", "again!", "Good"}},
        HelpCase{"FirstDigitGivenAwaySecondRightStillCounts",
                 8,
                 7,
                 "235",
                 "15",
                 true,
                 {"Try"},
                 {"Add!", "again!", "Count!", "Good"}},
        HelpCase{
            "OnlyDigitGivenAwayDoesNotCount", 3, 4, "12", "7 ", false, {"Try"}, {"Add!", "again!"}},
        HelpCase{"SecondDigitGivenAwayDoesNotCount",
                 9,
                 6,
                 "143",
                 "15",
                 false,
                 {"Try"},
                 {"Add!", "again!"}},
        HelpCase{"BothDigitsMissedTwice",
                 9,
                 9,
                 "2345",
                 "18",
                 false,
                 {"Try", "Try"},
                 {"Add!", "again!", "Count!", "again!"}}),
    test_support::CaseName());

// The keys 2, 3 and 5 for 15 give the order checked here: the wrong 2, "Try again!", the wrong 3,
// the given 1, then "Count!". The history supplies the first screen of each step with its time.
TEST(AnswerWithHelpTiming, TheMissStaysForItsPauseAndTheGivenDigitComesAfterTheLongerOne) {
  // The scene's fifteen quick pauses end at 0.6 s past the second, so the pause of 0.5 after
  // the first miss waits for the next tick.
  HeadlessOptions options;
  options.startClock = 36000.3;
  FactdrillRig f(options);
  f.StartProblem(2, FactValues(8, 7));
  f.rig.Type("235");
  f.lesson.RunExamplesWithHelp();
  // Builds a search condition for one digit in the first answer cell. The inner lambda copies the
  // digit, because the outer call has ended by the time the history runs the condition.
  const auto cellShows = [](char digit) {
    return [digit](const ShownScreen& s) {
      return DigitsShown(s.screen, {160, 154}, 10, 1)[0] == digit;
    };
  };
  const ShownScreen* two = f.history.First(cellShows('2'));
  const ShownScreen* tryAgain =
      f.history.First([](const ShownScreen& s) { return s.Row(8) == "Try"; });
  const ShownScreen* three = f.history.First(cellShows('3'));
  const ShownScreen* given = f.history.First(cellShows('1'));
  const ShownScreen* count =
      f.history.First([](const ShownScreen& s) { return s.Row(9) == "Count!"; });
  ASSERT_NE(two, nullptr);
  ASSERT_NE(tryAgain, nullptr);
  ASSERT_NE(three, nullptr);
  ASSERT_NE(given, nullptr);
  ASSERT_NE(count, nullptr);
  // Together with the next check this brackets the tick at 36001.0: the 2 appears before it and
  // the request to try again not before it.
  EXPECT_LT(two->time, 36001.0);
  EXPECT_GE(tryAgain->time, 36001.0) << "the wrong 2 stays until the pause of 0.5 ends on the tick";
  // Rows 154 to 165 are the part of the cell above the typing cursor. Rows 166 and 167 are left
  // out because the bar may stand there again for the second try.
  for (int y = 154; y < 166; ++y)
    for (int x = 160; x < 170; ++x) ASSERT_EQ(tryAgain->screen.Pixel(x, y), 0) << "the 2 is wiped";
  // The 1.5 pause has to run past at least one whole second after the 3 appears: a 3 shown at
  // 36001.0 would put the earliest time for the 1 at 36002.0.
  EXPECT_GE(given->time, std::floor(three->time) + 1.0) << "the 1 waits for the pause of 1.5";
  EXPECT_GE(count->time, given->time);
  // The cue words at their columns of the right panel.
  EXPECT_EQ(tryAgain->screen.TextLine(8).substr(35, 3), "Try");
  EXPECT_EQ(tryAgain->screen.TextLine(9).substr(34, 6), "again!");
  EXPECT_EQ(count->screen.TextLine(9).substr(34, 6), "Count!");
}

// The first problem uses up its second try: 1 and 2 both miss the 7. If that state were carried
// over, the 3 typed for 2 + 2 would count as a second miss, the 4 would be given away and the
// score would stay 0.
TEST(AnswerWithHelpTiming, EveryProblemStartsWithItsOwnSecondTry) {
  FactdrillRig f;
  f.StartProblem(2, FactValues(3, 4));
  f.rig.Type("12");
  f.lesson.RunExamplesWithHelp();
  EXPECT_EQ(f.lesson.Score, 0);
  f.lesson.ClearWorkAreas();
  // The first problem earned no praise and so left no value behind. These values must be queued
  // before MakeFactProblem draws them.
  f.rig.runtime.random().GiveNextValues(WithPraise(FactValues(2, 2)));
  f.lesson.MakeFactProblem();
  f.rig.Type("34");
  f.lesson.RunExamplesWithHelp();
  f.Look();
  EXPECT_EQ(f.lesson.Score, 1) << "the 4 at the second try counts";
  EXPECT_EQ(f.history.RowTexts(8), (Texts{"Try", "Try"}));
}

// ---- Modes 3 and 4 ----

struct JudgedCase {
  const char* name;
  int mode;
  int addend1, addend2;
  const char* keys;
  bool right;
  // Left empty for right answers, whose test returns before it looks at the strokes.
  TopLeft strokeStart, strokeEnd;  // of the first of the three strokes
};
void PrintTo(const JudgedCase& c, std::ostream* out) { *out << c.name; }

class AnswerAndJudge : public ::testing::TestWithParam<JudgedCase> {};

// The typed answer is judged as a whole, in contrast to mode 2, which judges digit by digit. One
// test body serves both modes, and the flag for the drill picks the layout, the phase to run and
// the expected texts.
TEST_P(AnswerAndJudge, TheWholeAnswerIsJudgedAndAWrongOneCrossedOutAndCorrected) {
  const JudgedCase& c = GetParam();
  const bool drill = c.mode == 4;
  const AnswerLayout& layout = drill ? kSpeedDrillLayout : kDoItYourselfLayout;
  FactdrillRig f;
  f.StartProblem(c.mode, WithPraise(FactValues(c.addend1, c.addend2)));
  f.rig.Type(c.keys);
  if (drill) {
    f.lesson.RunSpeedDrill();
  } else {
    f.lesson.RunDoItYourself();
  }
  f.Look();
  const std::string typed = c.keys;
  const std::string sum = std::to_string(c.addend1 + c.addend2);
  EXPECT_EQ(f.lesson.Score, c.right ? 1 : 0);
  EXPECT_EQ(f.lesson.MissFlag, c.right ? 0 : 1);
  // The typed digits stay readable under the strokes, and a missing second digit reads as a space.
  // The keys may be at most two long, because the unsigned subtraction would wrap round for a
  // third.
  EXPECT_EQ(DigitsShown(f.screen(), layout.firstCell, 11, 2),
            typed + std::string(2 - typed.size(), ' '));
  EXPECT_EQ(f.CuesOf(kRightCue).size(), c.right ? 1u : 0u);
  EXPECT_EQ(f.CuesOf(kWrongCue).size(), c.right ? 0u : 1u);
  // Mode 3 takes "Add!" away with the first key; the drill leaves it.
  const ShownScreen* firstKey = f.history.First([&](const ShownScreen& s) {
    return DigitsShown(s.screen, layout.firstCell, 11, 1) == typed.substr(0, 1);
  });
  ASSERT_NE(firstKey, nullptr);
  EXPECT_EQ(firstKey->Row(9) == "Add!", drill);

  // Index 33 is column 34, so these are the last seven columns of the 40 on each line, with the
  // padding that the comparisons below expect.
  const std::string panel9 = f.rig.ScreenLine(9).substr(33),
                    panel10 = f.rig.ScreenLine(10).substr(33);
  if (c.right) {
    EXPECT_EQ(panel9, drill ? " Add!  " : "Good   ") << "praise in mode 3 only";
    EXPECT_EQ(panel10, drill ? std::string(7, ' ') : "job!   ");
    // The scan reaches beyond where strokes would end: in mode 3 up to x = 164 + 30 = 194, while
    // the strokes of a two-digit answer end at 187 to 189. Colour 2 is the colour of the strokes.
    for (int y = layout.firstCell.y; y <= layout.firstCell.y + 13; ++y)
      for (int x = layout.crossOut.x; x <= layout.firstCell.x + 30; ++x)
        ASSERT_NE(f.screen().Pixel(x, y), 2) << "nothing crossed out at " << x << "," << y;
    return;
  }
  EXPECT_EQ(panel9, "  Not  ");
  EXPECT_EQ(panel10, " quite!");
  // The strokes are one line drawn three times, one pixel further right each time. In mode 3 those
  // for "21" start at x = 161, 162 and 163 and end at 187, 188 and 189. So the pixel left of the
  // first start and the one right of the last end must be blank.
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(f.screen().Pixel(c.strokeStart.x + j, c.strokeStart.y), 2)
        << "stroke " << j << " starts";
    EXPECT_EQ(f.screen().Pixel(c.strokeEnd.x + j, c.strokeEnd.y), 2) << "stroke " << j << " ends";
  }
  EXPECT_EQ(f.screen().Pixel(c.strokeStart.x - 1, c.strokeStart.y), 0) << "three strokes, no more";
  EXPECT_EQ(f.screen().Pixel(c.strokeEnd.x + 3, c.strokeEnd.y), 0) << "three strokes, no more";
  // The corrected sum has its own cells, 12 pixels apart instead of the 11 of the typed digits.
  EXPECT_EQ(DigitsShown(f.screen(), layout.correction, 12, static_cast<int>(sum.size())), sum);
}

// 7 + 5 typed as 21 is wrong from the first digit and 6 + 6 typed as 13 from the second, yet both
// end the same way. The one-digit answer 4 has strokes ending at x = 176, one cell of 11 pixels
// short of the 187 for two digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerAndJudge,
    ::testing::Values(
        JudgedCase{
            "DoItYourselfSevenPlusFiveTyped21", 3, 7, 5, "21", false, {161, 154}, {187, 166}},
        JudgedCase{"DoItYourselfSixPlusSixTyped13FirstDigitRight",
                   3,
                   6,
                   6,
                   "13",
                   false,
                   {161, 154},
                   {187, 166}},
        JudgedCase{"DoItYourselfTwoPlusThreeTyped4", 3, 2, 3, "4", false, {161, 154}, {176, 166}},
        JudgedCase{"DoItYourselfFourPlusEightTyped12", 3, 4, 8, "12", true, {}, {}},
        JudgedCase{"SpeedDrillNinePlusNineTyped18", 4, 9, 9, "18", true, {}, {}},
        JudgedCase{"SpeedDrillNinePlusNineTyped17", 4, 9, 9, "17", false, {153, 88}, {175, 100}},
        JudgedCase{"SpeedDrillTwoPlusThreeTyped5", 4, 2, 3, "5", true, {}, {}}),
    test_support::CaseName());

// Both start at 0.6 s past a whole second, so a pause of 0.5 or 0.7 waits for the next tick.
class WrongAnswerOrder : public ::testing::Test {
 protected:
  // Static, so that it can initialise the fixture's lesson rig without relying on any other
  // member.
  static HeadlessOptions Options() {
    HeadlessOptions options;
    options.startClock = 36000.6;
    return options;
  }
  // Row gives the text without the padding of the panel, so "Not" matches the line "  Not  ".
  // Callers must check for null before they use the result.
  const ShownScreen* FirstWith(const char* text) const {
    return f.history.First([text](const ShownScreen& s) { return s.Row(9) == text; });
  }
  // Looks for colour 2 at the start of the first stroke, which marks the moment of the cross-out.
  const ShownScreen* FirstStruck(TopLeft start) const {
    return f.history.First(
        [start](const ShownScreen& s) { return s.screen.Pixel(start.x, start.y) == 2; });
  }
  FactdrillRig f{Options()};
};

TEST_F(WrongAnswerOrder, DoItYourselfHalfPausesCuesCrossesOutAndCorrectsASecondLater) {
  f.StartProblem(3, FactValues(7, 5));
  f.rig.Type("21");
  f.lesson.RunDoItYourself();
  const auto wrong = f.CuesOf(kWrongCue);
  ASSERT_EQ(wrong.size(), 1u);
  EXPECT_GE(wrong[0]->at.time, 36001.0) << "the half pause comes first";
  // The row is already empty because mode 3 removed "Add!" with the first key.
  EXPECT_EQ(wrong[0]->at.Row(9), "") << "then the cue, before the message";
  const ShownScreen* message = FirstWith("Not");
  const ShownScreen* struck = FirstStruck({161, 154});
  const ShownScreen* corrected = f.history.First([](const ShownScreen& s) {
    return DigitsShown(s.screen, {196, 154}, 12, 2) == "12";
  });
  ASSERT_NE(message, nullptr);
  ASSERT_NE(struck, nullptr);
  ASSERT_NE(corrected, nullptr);
  // Equal pointers mean that both searches stopped at the same recorded screen, so no screen
  // showed the message without the strokes.
  EXPECT_EQ(message, struck) << "the strokes come with the message";
  // The limit is 0.9 and not 1.0 to leave a little room in the timing.
  EXPECT_GE(corrected->time, message->time + 0.9) << "the right answer a second later";
  EXPECT_GE(f.rig.capture->clock, 36004.0) << "and it stays for the last pause";
}

// The drill's order differs from mode 3: the cue sounds at once, the message replaces "Add!"
// before any pause, and the strokes and the correction arrive together after the tick at 36001.0.
TEST_F(WrongAnswerOrder, SpeedDrillCuesBlanksAndSaysItThenCrossesOutAndCorrectsAfterThePause) {
  f.StartProblem(4, FactValues(9, 9));
  f.rig.Type("17");
  f.lesson.RunSpeedDrill();
  const auto wrong = f.CuesOf(kWrongCue);
  ASSERT_EQ(wrong.size(), 1u);
  EXPECT_LT(wrong[0]->at.time, 36001.0) << "the cue comes at once";
  EXPECT_EQ(wrong[0]->at.Row(9), "Add!") << "and before the cue rows are blanked";
  const ShownScreen* message = FirstWith("Not");
  const ShownScreen* struck = FirstStruck({153, 88});
  ASSERT_NE(message, nullptr);
  ASSERT_NE(struck, nullptr);
  EXPECT_LT(message->time, 36001.0);
  EXPECT_GE(struck->time, 36001.0) << "the strokes after the pause of 0.7";
  EXPECT_EQ(DigitsShown(struck->screen, {150, 104}, 12, 2), "18")
      << "the right answer with the strokes";
  EXPECT_GE(f.rig.capture->clock, 36003.0) << "and it stays for the last pause";
  // Row 10 would hold the second word of a praise, so a list with "quite!" alone shows that none
  // was given.
  EXPECT_EQ(f.history.RowTexts(10), (Texts{"quite!"})) << "no praise in the drill";
}

}  // namespace
}  // namespace tutor
