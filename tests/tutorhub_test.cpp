// tutorhub: who the pupil is, the lesson menu, starting each lesson with the names in the
// shared block, coming back, a new pupil after the after-lesson choice that asks for one, and
// leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;

class TutorhubTest : public ::testing::Test {
 protected:
  // Runs from tutorhub with the keys until the run ends.
  RunResult Run(std::string_view keys) {
    rig.Type(keys);
    return host.Run("tutorhub", rig.block);
  }
  bool Shows(std::string_view text) const { return rig.ScreenText().find(text) != std::string::npos; }
  int Beeps() const { return test_support::CountSounds(rig, "beep"); }
  std::vector<std::string> Started() const { return host.ProgramsStarted(); }

  HeadlessRig rig;
  Host host{rig.runtime};
};

TEST_F(TutorhubTest, NewPupilTypesBothNamesThenSeesTheLessons) {
  const RunResult result = Run("Ann{enter}3B{enter}");
  EXPECT_EQ(result.ending, RunEnding::kRunEnded);
  EXPECT_TRUE(Shows("Hello, Ann!"));
  for (const char* line : {"1. Column addition", "2. Addition facts", "3. Facts worksheets",
                           "4. Addition worksheets", "Press a number key (1-6):"}) {
    EXPECT_TRUE(Shows(line)) << line;
  }
  EXPECT_EQ(host.block().SharedName1[1], "Ann");
  EXPECT_EQ(host.block().SharedName2[1], "3B");
}

TEST_F(TutorhubTest, SecondNameIsExplainedWhileItIsAsked) {
  Run("Ann{enter}");
  EXPECT_TRUE(Shows("Hello! What is your first name?"));
  EXPECT_TRUE(Shows("Now type your class code or last"));
  EXPECT_TRUE(Shows("from anyone with the same name."));
  EXPECT_TRUE(Shows("No code? Just press Enter."));
  EXPECT_TRUE(Shows("Name: Ann"));
}

TEST_F(TutorhubTest, EachLessonStartsWithThePupilsNames) {
  struct Case {
    const char* key;
    const char* program;
  };
  for (const Case& c : {Case{"1", "colsum"}, Case{"2", "factdrill"}, Case{"3", "factsheet"},
                        Case{"4", "sumsheet"}}) {
    SCOPED_TRACE(c.program);
    HeadlessRig lessonRig;
    Host lessonHost(lessonRig.runtime);
    lessonRig.Type(std::string("Ann{enter}3B{enter}") + c.key);
    lessonHost.Run("tutorhub", lessonRig.block);
    ASSERT_GE(lessonHost.ProgramsStarted().size(), 2u);
    EXPECT_EQ(lessonHost.ProgramsStarted()[1], c.program);
    EXPECT_EQ(lessonHost.block().SharedName1[1], "Ann");
    EXPECT_EQ(lessonHost.block().SharedName2[1], "3B");
  }
}

TEST_F(TutorhubTest, NamesAreEditedTrimmedAndCutToTheRecordsFields) {
  struct Case {
    const char* keys;
    const char* first;
    const char* second;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"Annx{bs}{enter}Room 4{enter}", "Ann", "Room 4", 0},
      {"Alexandra{enter}{enter}", "Alexand", "Alexand", 2},  // 7 characters, two beeps
      {"Bo{enter}ABCDEFGHIJKLMNOPQ{enter}", "Bo", "ABCDEFGHIJKLMNO", 2},  // 15 characters
      {" Cy {enter} 2b  {enter}", "Cy", "2b", 2},  // a leading blank beeps, trailing ones go
      {"{bs}Di{enter}{enter}", "Di", "Di", 1},     // nothing to rub out
      {"Ed{up}{f1}{enter}{enter}", "Ed", "Ed", 2},  // keys without a character are refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessRig caseRig;
    Host caseHost(caseRig.runtime);
    caseRig.Type(c.keys);
    caseHost.Run("tutorhub", caseRig.block);
    EXPECT_EQ(caseHost.block().SharedName1[1], c.first);
    EXPECT_EQ(caseHost.block().SharedName2[1], c.second);
    int beeps = 0;
    for (const SoundEvent& sound : caseRig.capture->sounds) beeps += sound.music == "beep";
    EXPECT_EQ(beeps, c.beeps);
  }
}

TEST_F(TutorhubTest, EmptyNameIsRefused) {
  Run("{enter}   {enter}");
  EXPECT_TRUE(Shows("Please type your name first."));
  EXPECT_TRUE(Shows("Hello! What is your first name?"));
  EXPECT_FALSE(Shows("Code:"));
  EXPECT_EQ(Beeps(), 5);  // two empty Enters and three leading blanks
  EXPECT_EQ(host.block().SharedName1[1], "");
}

TEST_F(TutorhubTest, EscInTheSecondNameGoesBackToTheFirst) {
  Run("Ann{enter}X{esc}{bs}{bs}{bs}Bea{enter}{bs}Y{enter}");
  EXPECT_EQ(host.block().SharedName1[1], "Bea");
  EXPECT_EQ(host.block().SharedName2[1], "Y");
}

TEST_F(TutorhubTest, ReturningPupilIsGreetedAndNotAskedAgain) {
  rig.block.SharedName1[1] = "Ann";
  rig.block.SharedName2[1] = "3B";
  rig.block.SharedRecord[1] = 4;
  Run("2");
  EXPECT_EQ(Started(), (std::vector<std::string>{"tutorhub", "factdrill"}));
  EXPECT_EQ(host.block().SharedName1[1], "Ann");
  EXPECT_EQ(host.block().SharedName2[1], "3B");
  EXPECT_EQ(host.block().SharedRecord[1], 4);
}

TEST_F(TutorhubTest, ComingBackFromALessonShowsTheMenuAgain) {
  // factsheet's third option goes back to the menu.
  Run("Ann{enter}3B{enter}33");
  EXPECT_EQ(Started(), (std::vector<std::string>{"tutorhub", "factsheet", "tutorhub"}));
  EXPECT_TRUE(Shows("Welcome back, Ann!"));
  EXPECT_TRUE(Shows("1. Column addition"));
  EXPECT_EQ(host.block().SharedName1[1], "Ann");
}

TEST_F(TutorhubTest, EmptiedFirstNameAsksForANewPupil) {
  // What a lesson hands back after the after-lesson choice for another pupil.
  rig.block.SharedName1[1] = "";
  rig.block.SharedName2[1] = "3B";
  rig.block.SharedRecord[1] = 4;
  Run("");
  EXPECT_TRUE(Shows("Hello! What is your first name?"));
  EXPECT_FALSE(Shows("Pick a lesson"));

  HeadlessRig next;
  next.block.SharedName1[1] = "";
  next.block.SharedName2[1] = "3B";
  next.block.SharedRecord[1] = 4;
  next.Type("Cy{enter}{enter}1");
  Host nextHost(next.runtime);
  nextHost.Run("tutorhub", next.block);
  EXPECT_EQ(nextHost.block().SharedName1[1], "Cy");
  EXPECT_EQ(nextHost.block().SharedName2[1], "Cy");  // not the last pupil's code
  EXPECT_EQ(nextHost.block().SharedRecord[1], 0);
  EXPECT_EQ(nextHost.ProgramsStarted()[1], "colsum");
}

TEST_F(TutorhubTest, SomeoneElsesTurnAsksForNewNames) {
  Run("Ann{enter}3B{enter}5Bo{enter}4C{enter}");
  EXPECT_TRUE(Shows("Hello, Bo!"));
  EXPECT_EQ(host.block().SharedName1[1], "Bo");
  EXPECT_EQ(host.block().SharedName2[1], "4C");
}

TEST_F(TutorhubTest, PupilCanLeave) {
  struct Case {
    const char* keys;
    const char* why;
  };
  for (const Case& c : {Case{"Ann{enter}{enter}6", "stop choice"}, Case{"Ann{enter}{enter}{esc}", "Esc at the menu"},
                        Case{"{esc}", "Esc at the name"}}) {
    SCOPED_TRACE(c.why);
    HeadlessRig caseRig;
    Host caseHost(caseRig.runtime);
    caseRig.Type(c.keys);
    const RunResult result = caseHost.Run("tutorhub", caseRig.block);
    EXPECT_EQ(result.ending, RunEnding::kEnded);
    EXPECT_EQ(caseHost.ProgramsStarted(), std::vector<std::string>{"tutorhub"});
    EXPECT_NE(caseRig.ScreenText().find("Goodbye! See you next time."), std::string::npos);
  }
}

TEST_F(TutorhubTest, OtherKeysAtTheMenuAreIgnored) {
  Run("Ann{enter}{enter}07a {enter}{down}");
  EXPECT_EQ(Started(), std::vector<std::string>{"tutorhub"});
  EXPECT_TRUE(Shows("Press a number key (1-6):"));
}

}  // namespace
}  // namespace tutor
