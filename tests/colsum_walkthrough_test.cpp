// SPDX-License-Identifier: GPL-3.0-or-later
// Options 1 and 2 walked through with known problems: the messages in order and where they
// stand, the carry figures, the comma step, the written-out addition after a wrong key and the
// closing picture swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/control.h"
#include "tests/colsum_rig.h"

namespace tutor {
namespace {

using test_support::ColsumRig;
using test_support::CueHeard;
using test_support::Trimmed;
using Texts = std::vector<std::string>;

class WalkthroughTest : public ::testing::Test {
 protected:
  const Screen& screen() const { return c.rig.runtime.screen(); }
  void Demonstrate(int digits, int addends, const std::vector<double>& values) {
    c.StartProblem(1, digits, addends, values);
    c.PutLessonPicture();
    c.lesson.RunColumnDemonstration();
    c.history.Record(screen());
  }
  void Example(int digits, int addends, const std::vector<double>& values,
               const std::string& keys) {
    c.StartProblem(2, digits, addends, values);
    c.PutLessonPicture();
    c.rig.Type(keys);
    c.lesson.RunColumnExamples();
    c.history.Record(screen());
  }
  void ExpectFinishPictureSwapped() {
    EXPECT_TRUE(c.PictureShownAt(c.rig.block.FinishPicture, 10, 86));
    const int w = PictureWidth(c.rig.block.LessonPicture);
    const int h = PictureHeight(c.rig.block.LessonPicture);
    for (int y = 80; y < 80 + h; ++y)
      for (int x = 210; x < 210 + w && x < kScreenWidth; ++x) ASSERT_EQ(screen().Pixel(x, y), 0);
  }
  ColsumRig c;
};

TEST_F(WalkthroughTest, DemonstrationWithoutCarriesStopsAfterTheTens) {
  Demonstrate(2, 2, {0.45, 0.32});
  EXPECT_EQ(c.history.RowTexts(10), (Texts{"Add the ones column.", "Add the tens column."}));
  EXPECT_TRUE(c.history.RowTexts(13).empty()) << "no carry figures";
  EXPECT_EQ(c.AnswerShown(), " 77");
  ExpectFinishPictureSwapped();
}

TEST_F(WalkthroughTest, DemonstrationCarriesAndTakesTheExtraColumn) {
  Demonstrate(2, 2, {0.85, 0.47});
  EXPECT_EQ(c.history.RowTexts(10),
            (Texts{"Add the ones column.", "Carry the 1.", "Add the tens column.", "Carry the 1.",
                   "Add the hundreds column.", "That's the answer!"}));
  // Right-aligned: "Add ..." ends at column 35, "Carry ..." at column 31.
  EXPECT_EQ(c.history.LayerWhen(10, "Add the ones column.")[9].find("Add"), 15u);
  EXPECT_EQ(c.history.LayerWhen(10, "Add the hundreds column.")[9].find("Add"), 11u);
  EXPECT_EQ(c.history.LayerWhen(10, "Carry the 1.")[9].find("Carry"), 19u);
  EXPECT_EQ(screen().TextLine(10).find("That's"), 9u);
  EXPECT_EQ(screen().CellText(13, 18), '1') << "carry over the tens";
  EXPECT_EQ(screen().CellText(13, 16), '1') << "carry over the extra column";
  EXPECT_EQ(c.AnswerShown(), "132");
  ExpectFinishPictureSwapped();
}

TEST_F(WalkthroughTest, DemonstrationOfThreeFiveDigitAddendsCarriesTwosAndPutsTheComma) {
  Demonstrate(5, 3, {0.99999, 0.99999, 0.99999});
  const Texts messages = c.history.RowTexts(10);
  const Texts expected = {"Add the ones column.",
                          "Carry the 2.",
                          "Add the tens column.",
                          "Carry the 2.",
                          "Add the hundreds column.",
                          "Carry the 2.",
                          "Put in the comma.",
                          "Add the thousands column.",
                          "Carry the 2.",
                          "Add the ten-thousands column.",
                          "Carry the 2.",
                          "Add the hundred-thousands column.",
                          "That's the answer!"};
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(c.history.LayerWhen(10, "Put in the comma.")[9].find("Put"), 19u);
  for (int j = 0; j <= 4; ++j)
    EXPECT_EQ(screen().CellText(12, 13 + 2 * j), '2') << "carry into " << j;
  EXPECT_EQ(c.AnswerShown(), "299997");
  EXPECT_EQ(screen().Pixel(139, 157), 3) << "the answer's comma";
}

// 85 + 47 with every message timed in whole seconds of the virtual clock: a pause lasts up to two
// seconds (the first of a set up to one and a half), a half pause ends at the next tick, which
// here has already come.
TEST_F(WalkthroughTest, PausesFallBetweenTheStepsInTheirOrder) {
  using Timeline = std::vector<test_support::TimedText>;
  const std::string ones = "Add the ones column.", tens = "Add the tens column.",
                    hundreds = "Add the hundreds column.", carry = "Carry the 1.",
                    answer = "That's the answer!";
  struct Case {
    int mode;
    std::string keys;
    Timeline messages;
    Texts writtenOut;
  };
  const std::vector<Case> cases = {
      // Three pauses a column: after the marking, after the digit, after the unmarking.
      {1, "", {{ones, 0}, {carry, 1}, {tens, 5}, {carry, 7}, {hundreds, 11}, {answer, 17}}, {}},
      // One pause a column, after its last step; the extra column has none when it is right.
      {2, "231", {{ones, 0}, {carry, 0}, {tens, 2}, {carry, 2}, {hundreds, 4}, {answer, 4}}, {}},
      // A wrong key adds a pause for the written-out addition; in the extra column, where
      // nothing is written out, it still gives the column its pause.
      {2,
       "331",
       {{ones, 0}, {carry, 1}, {tens, 3}, {carry, 3}, {hundreds, 5}, {answer, 5}},
       {"5 + 7 = 12"}},
      {2, "230", {{ones, 0}, {carry, 0}, {tens, 2}, {carry, 2}, {hundreds, 4}, {answer, 6}}, {}},
  };
  for (const Case& k : cases) {
    ColsumRig r;
    r.StartProblem(k.mode, 2, 2, {0.85, 0.47});
    r.rig.Type(k.keys);
    if (k.mode == 1) {
      r.lesson.RunColumnDemonstration();
    } else {
      r.lesson.RunColumnExamples();
    }
    r.history.Record(r.rig.runtime.screen());
    EXPECT_EQ(r.history.RowTimeline(10), k.messages) << k.mode << " " << k.keys;
    EXPECT_EQ(r.history.RowTexts(23), k.writtenOut) << k.mode << " " << k.keys;
    // The demonstration writes the carry figure with its message; the examples half a pause
    // later.
    const std::vector<std::string> carryShown = r.history.LayerWhen(10, carry);
    ASSERT_FALSE(carryShown.empty());
    EXPECT_EQ(carryShown[12][17] == '1', k.mode == 1) << k.mode << " " << k.keys;
  }
}

TEST_F(WalkthroughTest, DemonstrationReadsNoKeys) {
  c.rig.Type("5");
  Demonstrate(2, 2, {0.45, 0.32});
  EXPECT_EQ(c.rig.capture->keys.size(), 1u) << "keys are left to the pause";
}

TEST_F(WalkthroughTest, ExamplesWriteOutTheColumnAfterAWrongKey) {
  struct Case {
    std::vector<double> values;
    std::string keys;
    Texts writtenOut;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {{0.75, 0.86}, "101", {"7 + 8 + 1 = 16"}, "161"},  // wrong in the tens, a carry of 1
      {{0.45, 0.54}, "39", {"5 + 4 = 9"}, " 99"},        // wrong in the ones: no carry term
      {{0.75, 0.86}, "161", {}, "161"},                  // all right: nothing written out
      {{0.75, 0.86}, "169", {}, "161"},  // wrong in the extra column: nothing written
  };
  for (const Case& k : cases) {
    ColsumRig r;
    r.StartProblem(2, 2, 2, k.values);
    r.rig.Type(k.keys);
    r.lesson.RunColumnExamples();
    EXPECT_EQ(r.history.RowTexts(23), k.writtenOut) << k.keys;
    EXPECT_EQ(r.AnswerShown(), k.answer) << "the right digits are written whatever the keys";
    EXPECT_EQ(r.rig.ScreenLine(23), std::string(40, ' ')) << "the written-out addition goes again";
  }
}

TEST_F(WalkthroughTest, ExamplesWithThreeAddendsAndTheComma) {
  // 1,234 + 5,678 + 9,999: the tens are 3 + 7 + 9 + the carried 2 = 21.
  Example(4, 3, {0.1234, 0.5678, 0.9999}, "1x0{esc}961");
  EXPECT_EQ(c.history.RowTexts(23), (Texts{"3 + 7 + 9 + 2 = 21"}));
  const Texts expected = {"Add the ones column.",
                          "Carry the 2.",
                          "Add the tens column.",
                          "Carry the 2.",
                          "Add the hundreds column.",
                          "Carry the 1.",
                          "Put in the comma.",
                          "Add the thousands column.",
                          "Carry the 1.",
                          "Add the ten-thousands column.",
                          "That's the answer!"};
  EXPECT_EQ(c.history.RowTexts(10), expected);
  EXPECT_EQ(c.history.LayerWhen(10, "Add the tens column.")[9].find("Add"), 1u) << "from column 2";
  EXPECT_EQ(c.AnswerShown(), "16911");
  EXPECT_EQ(screen().CellText(12, 14 + 2 * 3), '2');
  ExpectFinishPictureSwapped();
}

TEST_F(WalkthroughTest, ExamplesTakeOneKeyPerDigit) {
  c.StartProblem(2, 2, 2, {0.45, 0.32});
  c.rig.Type("1");
  EXPECT_THROW(c.lesson.RunColumnExamples(), RunEnded) << "the tens still wait for their key";
  EXPECT_EQ(c.history.RowTexts(23), (Texts{"5 + 2 = 7"}));
  EXPECT_EQ(c.rig.ScreenLine(10).find("Add the tens column."), 1u);
}

}  // namespace
}  // namespace tutor
