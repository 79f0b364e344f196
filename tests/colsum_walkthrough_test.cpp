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

using testing::ColsumRig;
using testing::CueHeard;
using testing::Trimmed;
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
  void Example(int digits, int addends, const std::vector<double>& values, const std::string& keys) {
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
  const Texts expected = {"Add the ones column.", "Carry the 2.", "Add the tens column.", "Carry the 2.",
                          "Add the hundreds column.", "Carry the 2.", "Put in the comma.",
                          "Add the thousands column.", "Carry the 2.", "Add the ten-thousands column.",
                          "Carry the 2.", "Add the hundred-thousands column.", "That's the answer!"};
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(c.history.LayerWhen(10, "Put in the comma.")[9].find("Put"), 19u);
  for (int j = 0; j <= 4; ++j) EXPECT_EQ(screen().CellText(12, 13 + 2 * j), '2') << "carry into " << j;
  EXPECT_EQ(c.AnswerShown(), "299997");
  EXPECT_EQ(screen().Pixel(139, 157), 3) << "the answer's comma";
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
      {{0.45, 0.54}, "39", {"5 + 4 = 9"}, " 99"},       // wrong in the ones: no carry term
      {{0.75, 0.86}, "161", {}, "161"},                 // all right: nothing written out
      {{0.75, 0.86}, "169", {}, "161"},                 // wrong in the extra column: nothing written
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
  const Texts expected = {"Add the ones column.", "Carry the 2.", "Add the tens column.", "Carry the 2.",
                          "Add the hundreds column.", "Carry the 1.", "Put in the comma.",
                          "Add the thousands column.", "Carry the 1.", "Add the ten-thousands column.",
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
