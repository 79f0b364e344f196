// SPDX-License-Identifier: GPL-3.0-or-later
// The colsum lesson flow from its first screen: the settings questions and their key rules, the
// problem-count bounds, the problem-set loop, and the results and score record it ends in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/control.h"
#include "tests/colsum_rig.h"
#include "tests/file_text.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::ColsumRig;
using test_support::CueHeard;
using test_support::ScoreFileBytes;
using test_support::Trimmed;
using Texts = std::vector<std::string>;

// Tunes and beeps share one list in c.cues; RecordingSpeaker logs a beep under the name "beep",
// which is what tells the two apart here.
int Beeps(const ColsumRig& c) { return test_support::CountSounds(c.cues, "beep"); }

// Matches whole texts, not parts of them. RowTexts has already trimmed the blanks, so an expected
// text must be given without any at its ends.
bool Contains(const Texts& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ColumnLessonTest, SettingsTakeOnlyTheirKeysAndTheDemonstrationCountsOneToFive) {
  ColsumRig c;
  // The keys 1, 6 and x before the 2, the 4 before the 3, and the 0 and 9 before the 1 are passed
  // over in silence: the two beeps expected below belong to the numbers 6 and 0 at the count
  // question.
  c.rig.Type(
      "16x2"
      "43"
      "091"
      "6{enter}"
      "0{enter}"
      "2{enter}");
  // Three values a problem: 45 + 32 + 11 for the first, 22 + 33 + 44 for the second.
  c.rig.runtime.random().GiveNextValues({0.45, 0.32, 0.11, 0.22, 0.33, 0.44});
  EXPECT_THROW(c.lesson.ProgramStart(), RunEnded) << "the run ends at the first pause";
  EXPECT_EQ(c.lesson.DigitCount, 2);
  EXPECT_EQ(c.lesson.AddendCount, 3);
  EXPECT_EQ(c.lesson.LessonMode.Number(), 1);
  EXPECT_EQ(c.lesson.ProblemCount, 2);
  EXPECT_EQ(Beeps(c), 2) << "6 and 0 are refused with the bell";
  EXPECT_TRUE(Contains(c.history.RowTexts(10), "How many digits? (2-5) 2"));
  EXPECT_TRUE(Contains(c.history.RowTexts(12), "How many addends? (2-3) 3"));
  EXPECT_TRUE(Contains(c.history.RowTexts(14), "Which option do you want:"));
  const std::vector<std::string> settings = c.history.LayerWhen(21, "Your choice? (1-4) 1");
  // LayerWhen gives an empty vector when the text never showed, and the indexing below would then
  // run past its end. A layer counts rows from 0, so [15] is row 16, [18] is row 19 and [9] is row
  // 10.
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(settings[15].substr(4, 16), "1. Demonstration");
  EXPECT_EQ(settings[18].substr(4, 15), "4. Answers only");
  EXPECT_EQ(settings[9].find("How"), 1u);
  const Texts countRow = c.history.RowTexts(23);
  EXPECT_TRUE(Contains(countRow, "How many problems? (1-5) 6"));
  EXPECT_TRUE(Contains(countRow, "How many problems? (1-5) 2"));
  // During the problem set: the messages row is 36 blanks wide and the next problem is made
  // before the pause.
  EXPECT_EQ(c.lesson.BlankLine, std::string(36, ' '));
  EXPECT_EQ(c.lesson.PraiseRow, 10);
  EXPECT_EQ(c.lesson.ProblemsDone, 1);
  EXPECT_EQ(c.lesson.CurrentProblem.Addends[1], 22);
  EXPECT_EQ(c.lesson.CurrentProblem.Addends[3], 44);
  EXPECT_EQ(c.AnswerShown(), " 88") << "the first problem, 45 + 32 + 11, stays on the screen";
  EXPECT_TRUE(c.PictureShownAt(c.rig.block.CornerPicture, 260, 0)) << "no SCORE box in option 1";
}

TEST(ColumnLessonTest, WorkedOptionsCountThreeToTwenty) {
  for (const char option : {'2', '3', '4'}) {
    ColsumRig c;
    // Six Enters come before the 20, three after numbers out of range and three bare, yet four
    // beeps are expected below, so Enters and beeps do not match one to one.
    c.rig.Type(std::string("22") + option +
               "1{enter}2{enter}21{enter}{enter}{enter}{enter}20{enter}");
    EXPECT_THROW(c.lesson.ProgramStart(), RunEnded);
    EXPECT_EQ(c.lesson.ProblemCount, 20) << option;
    EXPECT_EQ(Beeps(c), 4) << option << ": 1, 2, 21 and nothing are refused";
    EXPECT_TRUE(Contains(c.history.RowTexts(23), "How many problems? (3-20) 21")) << option;
    // The SCORE box takes the corner picture's place in options 3 and 4.
    const bool scored = option != '2';
    EXPECT_EQ(c.PictureShownAt(c.rig.block.CornerPicture, 260, 0), !scored) << option;
    EXPECT_EQ(c.rig.runtime.screen().Pixel(248, 20) == 3, scored)
        << option << ": the box's left side";
  }
  ColsumRig leadingZeros;
  // Two digits, two addends, option 3, then 007 with no Enter after it: the count is 7 by the time
  // the keys run out.
  leadingZeros.rig.Type("223007");
  EXPECT_THROW(leadingZeros.lesson.ProgramStart(), RunEnded);
  EXPECT_EQ(leadingZeros.lesson.ProblemCount, 7);
}

TEST(ColumnLessonTest, EscAtTheFirstPauseEndsTheSetAfterOneProblem) {
  ColsumRig c;
  c.rig.block.SharedName1[1] = "Ann";
  c.rig.block.SharedName2[1] = "Ann";
  // 45 + 32 is the problem that gets answered; 0.1 goes to the praise for the right answer, and 85
  // + 47 is the next problem, made before the pause where Esc is read.
  c.rig.runtime.random().GiveNextValues({0.45, 0.32, 0.1, 0.85, 0.47});
  // Five problems are asked for, but the Esc after the first answer ends the set, so the results
  // speak of 1 problem and 100%.
  c.rig.Type(
      "223"
      "5{enter}"
      "77"
      "{esc}");
  EXPECT_THROW(c.lesson.ProgramStart(), RunEnded) << "the run ends at the after-lesson menu";
  EXPECT_TRUE(Contains(c.history.RowTexts(10), "You got 1 right in 1 problem,"));
  EXPECT_TRUE(Contains(c.history.RowTexts(11), "Ann.  That's 100%."));
  const std::string record = ScoreFileBytes(c.rig.folder.path());
  ASSERT_EQ(record.size(), 54u);
  // The second of the four groups of eight digits that follow 22 characters of names: option 3 has
  // 01 problem and 01 right, and option 4, not yet tried, has 0000.
  EXPECT_EQ(record.substr(30, 8), "01010000");
}

TEST(ColumnLessonTest, StepByStepThenAnswersOnlyAreSummedUpAndRecordedApart) {
  ColsumRig c;
  c.rig.block.SharedName1[1] = "Ann";
  c.rig.block.SharedName2[1] = "Ann";
  // In the order drawn: 45 + 32 = 77, 0.1 for the praise, 85 + 47 = 132, 0.2 for the praise, 12 +
  // 34 = 46.
  const std::vector<double> set = {0.45, 0.32, 0.1, 0.85, 0.47, 0.2, 0.12, 0.34};
  std::vector<double> values = set;
  // No praise value comes first, because the third answer of option 3 is wrong. One value too many
  // or too few here would shift every addend of the second set.
  values.insert(values.end(), {0.5, 0.6});  // made after the last problem of option 3
  values.insert(values.end(), set.begin(), set.end());
  values.insert(values.end(), {0.3, 0.5, 0.6});  // praise for the third, then the next problem
  c.rig.runtime.random().GiveNextValues(values);
  // Option 3: 77 and 132 right, 56 for 46 wrong. After-lesson choice 1 starts the lesson
  // again; option 4: all three right; choice 4 ends the program.
  c.rig.Type(
      "223"
      "3{enter}"
      "77 "
      "231 "
      "65 "
      "1");
  c.rig.Type(
      "224"
      "3{enter}"
      "77 "
      "231 "
      "64 "
      "4");
  EXPECT_THROW(c.lesson.ProgramStart(), ProgramEnd);
  EXPECT_TRUE(Contains(c.history.RowTexts(10), "You got 2 right in 3 problems,"));
  // 2 of 3 is 66.7 percent, shown rounded to 67.
  EXPECT_TRUE(Contains(c.history.RowTexts(11), "Ann.  That's 67%."));
  EXPECT_TRUE(Contains(c.history.RowTexts(10), "You got 3 right in 3 problems,"));
  EXPECT_TRUE(Contains(c.history.RowTexts(11), "Ann.  That's 100%."));
  EXPECT_TRUE(Contains(c.history.RowTexts(10), "The correct answer is 46."));
  const std::string record = ScoreFileBytes(c.rig.folder.path());
  // Two sets were run, yet the file holds a single record of 54 characters: the second set fills
  // its own places beside the first.
  ASSERT_EQ(record.size(), 54u);
  // The first name is padded to 15 characters and the second to 7, which makes the 22 that come
  // before the digits.
  EXPECT_EQ(record.substr(0, 22), "Ann            Ann    ");
  // In the second group, 0302 is option 3 with 3 problems and 2 right, and 0303 is option 4 with 3
  // of 3.
  EXPECT_EQ(record.substr(22),
            "00000000"
            "03020303"
            "00000000"
            "00000000");
}

}  // namespace
}  // namespace tutor
