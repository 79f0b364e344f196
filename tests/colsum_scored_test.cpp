// SPDX-License-Identifier: GPL-3.0-or-later
// Options 3 and 4 with known problems: the pupil's digits under the rule, the comma note, the
// judgement of the whole answer, the wrong-answer message and cue in their two orders, and
// option 4's Esc that starts the answer again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/control.h"
#include "tests/colsum_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::ColsumRig;
using test_support::CountInk;
using test_support::CueHeard;
using test_support::Trimmed;
using Texts = std::vector<std::string>;

// Plays single problems in the two scored options and checks the score, the answer row, the
// messages and the cues. StartProblem makes a known problem, the keys are queued, and then
// RunStepByStep or RunAnswersOnly works through them, so this order matters. Answers are typed
// from the ones leftwards: 6912 is typed as 2196. The order of message and cue is judged from the
// row text that the rig stored with each cue.
const std::string kWrongCue = "mb L15 n45n15n15";
const std::string kRightCue = "mb L30 n35n40n45n40n45";
const std::string kCorrectAnswer = "The correct answer is 6,912.";
// 1,234 + 5,678, and a value for the praise word.
const std::vector<double> kValues = {0.1234, 0.5678, 0.3};

// Matches the whole music string and returns the first hit, or null when the tune was not played.
// The pointer goes into the vector, so it must not be kept while more cues are being recorded.
const CueHeard* FindCue(const std::vector<CueHeard>& cues, const std::string& music) {
  for (const CueHeard& cue : cues) {
    if (cue.music == music) return &cue;
  }
  return nullptr;
}

class ScoredTest : public ::testing::Test {
 protected:
  const Screen& screen() const { return c.rig.runtime.screen(); }
  // Option 3 runs step by step and every other mode takes the answers-only path. All keys are
  // queued before the run starts, because the run reads them as it goes.
  void Answer(int mode, const std::string& keys) {
    c.StartProblem(mode, 4, 2, kValues);
    c.PutLessonPicture();
    c.rig.Type(keys);
    if (mode == 3) {
      c.lesson.RunStepByStep();
    } else {
      c.lesson.RunAnswersOnly();
    }
  }
  ColsumRig c;
};

TEST_F(ScoredTest, StepByStepAllRight) {
  Answer(3, "2196");
  EXPECT_EQ(c.lesson.Score, 1);
  EXPECT_EQ(c.AnswerShown(), " 6912");
  EXPECT_EQ(c.history.RowTexts(22), (Texts{"I'll put in the comma."}));
  const Texts names = {"Add the ones column.", "Add the tens column.", "Add the hundreds column.",
                       "Add the thousands column."};
  const Texts shown = c.history.RowTexts(10);
  // Guards the begin() + 4 below; the row shows more texts after the column names, ending with the
  // praise word.
  ASSERT_GE(shown.size(), names.size());
  EXPECT_EQ(Texts(shown.begin(), shown.begin() + 4), names);
  // The comma note is the only pause: the thousands are named once it is over.
  const std::vector<test_support::TimedText> timeline = c.history.RowTimeline(10);
  ASSERT_GE(timeline.size(), 4u);
  EXPECT_EQ(timeline[2].second, 0);
  EXPECT_EQ(timeline[3].second, 1);
  EXPECT_EQ(shown.back().back(), '!') << "a praise word ends the problem";
  EXPECT_TRUE(c.PictureShownAt(c.rig.block.FinishPicture, 10, 86));
  EXPECT_NE(FindCue(c.cues, kRightCue), nullptr);
  EXPECT_EQ(FindCue(c.cues, kWrongCue), nullptr);
  const PixelPoint comma = c.lesson.Layout.AnswerComma();
  EXPECT_EQ(screen().Pixel(comma.x + 4, comma.y + 2), 3) << "the answer's comma";
  EXPECT_EQ(c.rig.ScreenLine(22), std::string(40, ' ')) << "the comma note goes again";
}

TEST_F(ScoredTest, StepByStepOneWrongDigitMakesTheWholeAnswerWrong) {
  // The hundreds key is 8 instead of 9, so the answer reads 6812. Three right digits out of four
  // earn nothing.
  Answer(3, "2186");
  EXPECT_EQ(c.lesson.Score, 0);
  EXPECT_EQ(c.AnswerShown(), " 6812") << "the pupil's digits stay under the rule";
  EXPECT_EQ(Trimmed(c.rig.ScreenLine(10)), kCorrectAnswer);
  EXPECT_EQ(c.rig.ScreenLine(10).find("The"), 1u);
  const CueHeard* cue = FindCue(c.cues, kWrongCue);
  ASSERT_NE(cue, nullptr);
  // The cue carries the row text from the moment it started, so a different text here means the
  // message was not yet up.
  EXPECT_NE(cue->messageRow, kCorrectAnswer) << "option 3 plays the cue before the message";
  EXPECT_FALSE(c.PictureShownAt(c.rig.block.FinishPicture, 10, 86));
}

TEST_F(ScoredTest, StepByStepShowsNoCarriesAndIgnoresEsc) {
  // Esc falls between the ones and the tens. A score of 1 shows that the 2 was kept and that 1, 9
  // and 6 still went to their own columns.
  Answer(3, "2{esc}196");
  EXPECT_EQ(c.lesson.Score, 1);
  EXPECT_TRUE(c.history.RowTexts(13).empty()) << "no carry figures in option 3";
  for (const std::string& text : c.history.RowTexts(10))
    EXPECT_EQ(text.find("Carry"), std::string::npos);
}

TEST_F(ScoredTest, StepByStepAsksForTheFinalCarry) {
  // 85 + 47 = 132 has one digit more than its addends, so a third key is needed for the extra
  // place. It is asked for under the name of the hundreds column.
  c.StartProblem(3, 2, 2, {0.85, 0.47, 0.3});
  c.rig.Type("231");
  c.lesson.RunStepByStep();
  EXPECT_EQ(c.lesson.Score, 1);
  EXPECT_EQ(c.AnswerShown(), "132");
  EXPECT_EQ(c.history.RowTexts(10)[2], "Add the hundreds column.");
}

TEST_F(ScoredTest, AnswersOnlyRightAndWrong) {
  struct Case {
    std::string keys;
    int score;
    std::string shown;
  };
  for (const Case& k : {Case{"2196", 1, " 6912"}, Case{"2197", 0, " 7912"}}) {
    // Each case needs its own rig, since the score, histories, cues and screen of one run would
    // otherwise carry over into the next.
    ColsumRig r;
    r.StartProblem(4, 4, 2, kValues);
    r.rig.Type(k.keys);
    r.lesson.RunAnswersOnly();
    EXPECT_EQ(r.lesson.Score, k.score) << k.keys;
    EXPECT_EQ(r.AnswerShown(), k.shown) << k.keys;
    EXPECT_EQ(r.history.RowTexts(23), (Texts{"Press <ESC> to start again."}))
        << "the only text while typing";
    EXPECT_EQ(CountInk(r.rig.runtime.screen(), 0, 169, 319, 199), 0)
        << "the reminder goes in every case";
    if (k.score == 0) {
      EXPECT_EQ(Trimmed(r.rig.ScreenLine(10)), kCorrectAnswer);
      const CueHeard* cue = FindCue(r.cues, kWrongCue);
      ASSERT_NE(cue, nullptr);
      // Equality here is the reverse of option 3: the message is already on row 10 when the cue
      // starts.
      EXPECT_EQ(cue->messageRow, kCorrectAnswer) << "option 4 plays the cue after the message";
    }
  }
}

TEST_F(ScoredTest, AnswersOnlyEscWipesTheDigitsTypedSoFar) {
  c.StartProblem(4, 4, 2, kValues);
  c.PutLessonPicture();
  c.rig.Type("21{esc}");
  // No keys are left after Esc, so the run stops while the lesson waits for a new ones digit and
  // the wiped screen can be examined.
  EXPECT_THROW(c.lesson.RunAnswersOnly(), RunEnded) << "waiting for the ones again";
  const int answerY = c.lesson.Layout.AnswerY;
  // Below the rule only the ones column's typing bar is left, drawn again for the new start.
  EXPECT_EQ(CountInk(screen(), 0, answerY + 5, 205, 168), 13 * 2);
  // The bar alone gives the same 26 pixels as the wide area counted before, so no other ink is
  // left in that area. The wide count stops at x = 205, short of the lesson picture at 210.
  EXPECT_EQ(CountInk(screen(), 165, answerY + 17, 177, answerY + 18), 13 * 2);
  // The addends and the rule stay as DrawProblem left them.
  ColsumRig reference;
  reference.StartProblem(4, 4, 2, kValues);
  reference.lesson.DrawProblem();
  // Goes down to answerY + 1, the second pixel row of the rule, so a wipe that reaches too high is
  // caught.
  for (int y = 0; y <= answerY + 1; ++y)
    for (int x = 0; x < 206; ++x)
      ASSERT_EQ(screen().Pixel(x, y), reference.rig.runtime.screen().Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(Trimmed(c.rig.ScreenLine(23)), "Press <ESC> to start again.");
  EXPECT_TRUE(c.PictureShownAt(c.rig.block.LessonPicture, 210, 80));
}

TEST_F(ScoredTest, AnswersOnlyJudgesOnlyTheDigitsAfterTheLastEsc) {
  struct Case {
    std::string keys;
    int score;
  };
  // The cases press Esc after one, two or three digits and also twice in a row. In 219{esc} it
  // comes after the hundreds, the comma's column in a four-digit problem. In 77{esc}2197 the new
  // answer reads 7912 and is wrong.
  for (const Case& k : {Case{"21{esc}2196", 1}, Case{"219{esc}2196", 1}, Case{"2196", 1},
                        Case{"77{esc}2197", 0}, Case{"1{esc}2{esc}2196", 1}}) {
    ColsumRig r;
    r.StartProblem(4, 4, 2, kValues);
    r.rig.Type(k.keys);
    r.lesson.RunAnswersOnly();
    EXPECT_EQ(r.lesson.Score, k.score) << k.keys;
    const PixelPoint comma = r.lesson.Layout.AnswerComma();
    EXPECT_EQ(r.rig.runtime.screen().Pixel(comma.x + 4, comma.y + 2), 3) << k.keys << ": one comma";
  }
}

TEST_F(ScoredTest, AnswersOnlyAsksForTheFinalCarry) {
  c.StartProblem(4, 2, 2, {0.85, 0.47, 0.3});
  c.rig.Type("231");
  c.lesson.RunAnswersOnly();
  EXPECT_EQ(c.lesson.Score, 1);
  EXPECT_EQ(c.AnswerShown(), "132");
}

TEST_F(ScoredTest, WrongFourDigitSumOfThreeDigitAddendsIsToldWithAComma) {
  // 999 + 999 = 1998 has a final carry, so four keys are needed for three-digit addends. The two
  // values are enough because a wrong answer draws no praise word.
  c.StartProblem(4, 3, 2, {0.999, 0.999});
  c.rig.Type("0000");
  c.lesson.RunAnswersOnly();
  EXPECT_EQ(Trimmed(c.rig.ScreenLine(10)), "The correct answer is 1,998.");
  // Right of the typing bar of column 0, where a comma would stand.
  EXPECT_EQ(CountInk(screen(), 122, 139, 124, 153), 0) << "the drawn answer has no comma";
}

}  // namespace
}  // namespace tutor
