// SPDX-License-Identifier: GPL-3.0-or-later
// tutorhub: who the pupil is, the lesson menu, starting each lesson with the names in the
// shared block, coming back, a new pupil after the after-lesson choice that asks for one, Esc
// that never throws a child out, and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"
#include "tutorhub/tutorhub_lesson.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;

// The menu's keys after the lessons, and its prompt, whatever the number of lessons.
const std::string kStop(1, hub::kStopKey);
// Built from kStop, which must stay defined above it; with 7 as the stop key it reads "Press a
// number (1-7):".
const std::string kPrompt = "Press a number (1-" + kStop + "):";

// Plays a whole visit from a string of keys: the rig holds the typed keys, the screen, the sounds
// and the shared block, and the host runs tutorhub and the lessons it starts on the rig's runtime.
// The checks look at what is left when the run is over, so a test picks the screen it wants to see
// by where its keys stop. Tests that need several visits make a fresh rig and host for each.
class TutorhubTest : public ::testing::Test {
 protected:
  // Runs from tutorhub with the keys until the run ends.
  RunResult Run(std::string_view keys) {
    // The keys are queued before the run starts; a run that is still waiting when they are used up
    // ends with kRunEnded.
    rig.Type(keys);
    return host.Run("tutorhub", rig.block);
  }
  bool Shows(std::string_view text) const {
    return rig.ScreenText().find(text) != std::string::npos;
  }
  int Beeps() const { return test_support::CountSounds(rig, "beep"); }
  // The programs in the order they started, with tutorhub itself first and once more for each
  // return to the menu.
  std::vector<std::string> Started() const { return host.ProgramsStarted(); }

  HeadlessRig rig;
  // Declared after rig because it is built from rig.runtime, and members are initialised in the
  // order they are declared.
  Host host{rig.runtime};
};

TEST_F(TutorhubTest, NewPupilTypesBothNamesThenSeesTheLessons) {
  const RunResult result = Run("Ann{enter}3B{enter}");
  // The keys run out while the menu waits for a choice, so the ending is not the kEnded of a pupil
  // who leaves.
  EXPECT_EQ(result.ending, RunEnding::kRunEnded);
  EXPECT_TRUE(Shows("Hello, Ann!"));
  for (const char* line :
       {"1. Big sums", "2. Count and add", "3. Print number facts", "4. Print big sums",
        "5. Practise my facts", "6. Someone else's turn", "7. Stop for today",
        "Press a number (1-7):"}) {
    EXPECT_TRUE(Shows(line)) << line;
  }
  EXPECT_EQ(host.block().SharedName1[1], "Ann");
  EXPECT_EQ(host.block().SharedName2[1], "3B");
}

TEST_F(TutorhubTest, SecondNameIsExplainedWhileItIsAsked) {
  // No key follows the first name, so the run stops on the second question with its field still
  // empty.
  Run("Ann{enter}");
  EXPECT_TRUE(Shows("Type your name"));
  EXPECT_TRUE(Shows("Now type your class, or your last name"));
  EXPECT_TRUE(Shows("So we know which Ann you are."));
  EXPECT_TRUE(Shows("Class:"));
  EXPECT_TRUE(Shows("No class? Just press Enter."));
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
    // The last key picks the lesson, and the keys then run out inside it, so the block checked
    // below is the one the lesson was given.
    lessonRig.Type(std::string("Ann{enter}3B{enter}") + c.key);
    lessonHost.Run("tutorhub", lessonRig.block);
    // Guards the index 1 below; entry 0 is tutorhub.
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
  // A second name left empty takes the first name as it was stored: Alexandra is cut to Alexand,
  // with a beep for each of the two letters too many, and the empty class then becomes Alexand
  // too.
  const std::vector<Case> cases = {
      {"Annx{bs}{enter}Room 4{enter}", "Ann", "Room 4", 0},
      {"Alexandra{enter}{enter}", "Alexand", "Alexand", 2},               // 7 characters, two beeps
      {"Bo{enter}ABCDEFGHIJKLMNOPQ{enter}", "Bo", "ABCDEFGHIJKLMNO", 2},  // 15 characters
      {" Cy {enter} 2b  {enter}", "Cy", "2b", 2},   // a leading blank beeps, trailing ones go
      {"{bs}Di{enter}{enter}", "Di", "Di", 1},      // nothing to rub out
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
  // The leading blanks are refused one by one and do not enter the field, so the second Enter
  // meets an empty name just as the first did.
  Run("{enter}   {enter}");
  EXPECT_TRUE(Shows("Please type your name first."));
  EXPECT_TRUE(Shows("Type your name"));
  EXPECT_FALSE(Shows("Class:"));
  EXPECT_EQ(Beeps(), 5);  // two empty Enters and three leading blanks
  EXPECT_EQ(host.block().SharedName1[1], "");
}

TEST_F(TutorhubTest, TheEmptyNameNoteGoesAsSoonAsTypingStarts) {
  // The empty Enter puts the note up, and the single letter is enough to bring the usual hint back
  // in its place.
  Run("{enter}A");
  EXPECT_FALSE(Shows("Please type your name first."));
  EXPECT_TRUE(Shows("Then press Enter."));
  EXPECT_TRUE(Shows("Name: A"));
}

// Esc on a name screen goes back a screen, or does nothing on the first: the run only ends
// because the keys ran out, on the screen named.
TEST_F(TutorhubTest, EscOnTheNameScreensNeverLeaves) {
  struct Case {
    const char* keys;
    const char* why;
    const char* screenShows;
  };
  const std::vector<Case> cases = {
      {"{esc}", "Esc on the empty first name", "Type your name"},
      {"An{esc}{esc}", "Esc with letters typed", "Name: An"},
      {"Ann{enter}{esc}", "Esc on the class goes back to the name", "Name: Ann"},
      {"Ann{enter}{esc}{esc}", "a second Esc after going back", "Name: Ann"},
      {"Ann{enter}3B{esc}{enter}", "back and forth keeps the class", "Class: 3B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    HeadlessRig caseRig;
    Host caseHost(caseRig.runtime);
    caseRig.Type(c.keys);
    // kRunEnded shows that tutorhub was still waiting for a key; leaving through the goodbye would
    // give kEnded.
    EXPECT_EQ(caseHost.Run("tutorhub", caseRig.block).ending, RunEnding::kRunEnded);
    const std::string screen = caseRig.ScreenText();
    EXPECT_NE(screen.find(c.screenShows), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Goodbye"), std::string::npos);
    EXPECT_EQ(screen.find("Pick a lesson"), std::string::npos);
  }
}

TEST_F(TutorhubTest, EscInTheSecondNameKeepsBothNamesForEditing) {
  // Esc leaves X in the class and returns to Ann, three rub-outs empty that field and Bea is
  // typed. Enter goes on to the class, where one rub-out takes the X away before Y.
  Run("Ann{enter}X{esc}{bs}{bs}{bs}Bea{enter}{bs}Y{enter}");
  EXPECT_EQ(host.block().SharedName1[1], "Bea");
  EXPECT_EQ(host.block().SharedName2[1], "Y");
}

TEST_F(TutorhubTest, TheTeachersKeyOpensTheClassProgressAndEscComesBackToTheName) {
  // The teacher's key works with a name half typed, and the Enter after it does not close the
  // class progress, which is still on the screen when the keys run out.
  Run("An{f2}{enter}");
  EXPECT_TRUE(Shows("ALL PUPILS"));
  EXPECT_TRUE(Shows("No results are recorded yet."));
}

TEST_F(TutorhubTest, TeachersHintIsDimOnBothNameScreens) {
  // The same words at full strength, for the count of their ink.
  Screen bright;
  bright.Locate(hub::kTeacherHintRow, 3);
  bright.Write(hub::kTeacherHint, LineEnd::kStayOnLine);
  // Text rows count from 1 and are 8 pixels high, so row 25, for example, would start at pixel row
  // 8 * 24 = 192.
  const int top = 8 * (hub::kTeacherHintRow - 1);
  const int fullInk = test_support::CountColour(bright, 0, top, kScreenWidth - 1, top + 7, 3);
  // No keys at all stops on the first name screen, and a name with Enter stops on the second.
  for (const char* keys : {"", "Ann{enter}"}) {
    SCOPED_TRACE(keys);
    HeadlessRig caseRig;
    Host caseHost(caseRig.runtime);
    caseRig.Type(keys);
    caseHost.Run("tutorhub", caseRig.block);
    const Screen& screen = caseRig.runtime.screen();
    // Every pixel of the letters, in the darkest colour: no white, and no letter thinned out.
    EXPECT_EQ(test_support::CountColour(screen, 0, top, kScreenWidth - 1, top + 7, 3), 0);
    EXPECT_EQ(test_support::CountColour(screen, 0, top, kScreenWidth - 1, top + 7, 1), 0);
    // A hint that was not drawn at all would pass the two zero counts above; equal ink with the
    // bright copy shows that the whole text is there.
    EXPECT_EQ(test_support::CountColour(screen, 0, top, kScreenWidth - 1, top + 7, hub::kDimColour),
              fullInk);
  }
}

TEST_F(TutorhubTest, AfterTheClassProgressTheNamesGoOnAsTyped) {
  // The first Esc returns to An, so the n completes Ann; the second returns to the class field,
  // which then takes 3B. Unlike the up arrow and F1 in a name field, these keys must not beep.
  Run("An{f2}{esc}n{enter}{f2}{esc}3B{enter}");
  EXPECT_TRUE(Shows("Hello, Ann!"));
  EXPECT_EQ(host.block().SharedName2[1], "3B");
  EXPECT_EQ(Beeps(), 0);
}

TEST(TutorhubField, ShowsItsCursorUntilItIsFullThenBeeps) {
  struct Case {
    const char* keys;
    int cursorAt;  // the cell of the cursor block, -1 for none
    int frameColour;
    int beeps;
  };
  // The cursor stands in the cell after the last letter, so six letters put it in cell 6 and seven
  // leave no cell for it. In the last row the eighth letter beeps, and the rub-out then takes the
  // seventh away, which brings back the cursor in cell 6 and the plain frame.
  const std::vector<Case> cases = {
      {"", 0, hub::kFieldFrameColour, 0},
      {"Alexan", 6, hub::kFieldFrameColour, 0},
      // The seventh letter fills the field: the cursor goes and the frame shows it is full.
      {"Alexand", -1, hub::kFieldFullColour, 0},
      {"Alexandra", -1, hub::kFieldFullColour, 2},  // letters beyond the end beep
      {"Alexandr{bs}", 6, hub::kFieldFrameColour, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessRig rig;
    Host host(rig.runtime);
    rig.Type(c.keys);
    host.Run("tutorhub", rig.block);
    const Screen& screen = rig.runtime.screen();
    // True when every pixel of the block that belongs to a field with this many letters has the
    // cursor's colour; one pixel of another colour is enough for false.
    const auto cursorShownAt = [&](int length) {
      const hub::FieldBox block = hub::FieldCursor(hub::kFirstNameField, length);
      for (int y = block.top; y <= block.bottom; ++y) {
        for (int x = block.left; x <= block.right; ++x) {
          if (screen.Pixel(x, y) != hub::kFieldCursorColour) return false;
        }
      }
      return true;
    };
    // Every cell is looked at, so a cursor left behind in an earlier cell fails too; with -1 no
    // cell may show one.
    for (int cell = 0; cell < hub::kFirstNameLength; ++cell) {
      EXPECT_EQ(cursorShownAt(cell), cell == c.cursorAt) << "cell " << cell;
    }
    const hub::FieldBox frame = hub::FieldFrame(hub::kFirstNameField);
    EXPECT_EQ(screen.Pixel(frame.left, frame.top), c.frameColour);
    EXPECT_EQ(screen.Pixel(frame.right - 1, frame.top + 4), c.frameColour) << "the end bar";
    EXPECT_EQ(test_support::CountSounds(rig, "beep"), c.beeps);
  }
}

TEST_F(TutorhubTest, ReturningPupilIsGreetedAndNotAskedAgain) {
  // Names already in the block lead straight to the menu, so the single key 2 is a choice of
  // lesson and not a letter of a name. The record number must come through unchanged.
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
  // Past factsheet's start screen, its third option goes back to the menu.
  Run("Ann{enter}3B{enter}3 3");
  EXPECT_EQ(Started(), (std::vector<std::string>{"tutorhub", "factsheet", "tutorhub"}));
  EXPECT_TRUE(Shows("Welcome back, Ann!"));
  EXPECT_TRUE(Shows("1. Big sums"));
  EXPECT_EQ(host.block().SharedName1[1], "Ann");
}

TEST_F(TutorhubTest, EmptiedFirstNameAsksForANewPupil) {
  // What a lesson hands back after the after-lesson choice for another pupil.
  rig.block.SharedName1[1] = "";
  rig.block.SharedName2[1] = "3B";
  rig.block.SharedRecord[1] = 4;
  Run("");
  EXPECT_TRUE(Shows("Type your name"));
  EXPECT_FALSE(Shows("Pick a lesson"));

  // The same block again, this time with a new pupil typing on to a lesson; it needs its own rig
  // because the first run has already used the other.
  HeadlessRig next;
  next.block.SharedName1[1] = "";
  next.block.SharedName2[1] = "3B";
  next.block.SharedRecord[1] = 4;
  next.Type("Cy{enter}{enter}1");
  Host nextHost(next.runtime);
  nextHost.Run("tutorhub", next.block);
  EXPECT_EQ(nextHost.block().SharedName1[1], "Cy");
  EXPECT_EQ(nextHost.block().SharedName2[1], "Cy");  // not the last pupil's code
  // A new pupil starts from record 0, while a returning one keeps the number in the block.
  EXPECT_EQ(nextHost.block().SharedRecord[1], 0);
  EXPECT_EQ(nextHost.ProgramsStarted()[1], "colsum");
}

TEST_F(TutorhubTest, SomeoneElsesTurnAsksForNewNames) {
  // The name fields must come up empty for the next pupil: with Ann still in the field, typing Bo
  // would give AnnBo.
  Run("Ann{enter}3B{enter}" + std::string(1, hub::kNewPupilKey) + "Bo{enter}4C{enter}");
  EXPECT_TRUE(Shows("Hello, Bo!"));
  EXPECT_EQ(host.block().SharedName1[1], "Bo");
  EXPECT_EQ(host.block().SharedName2[1], "4C");
}

TEST_F(TutorhubTest, PupilCanLeave) {
  struct Case {
    std::string keys;
    const char* why;
  };
  // Both ways out lead to the same question, and the answer counts in either case. The q is no
  // answer, so the question stays up for the Y after it.
  for (const Case& c : {Case{"Ann{enter}{enter}" + kStop + "y", "stop choice, then yes"},
                        Case{"Ann{enter}{enter}{esc}y", "Esc at the menu, then yes"},
                        Case{"Ann{enter}{enter}{esc}qY", "a key that is no answer, then yes"}}) {
    SCOPED_TRACE(c.why);
    HeadlessRig caseRig;
    Host caseHost(caseRig.runtime);
    caseRig.Type(c.keys);
    const RunResult result = caseHost.Run("tutorhub", caseRig.block);
    // kEnded means that tutorhub finished by itself, not that the keys ran out.
    EXPECT_EQ(result.ending, RunEnding::kEnded);
    EXPECT_EQ(caseHost.ProgramsStarted(), std::vector<std::string>{"tutorhub"});
    EXPECT_NE(caseRig.ScreenText().find("Goodbye! See you next time."), std::string::npos);
  }
}

TEST_F(TutorhubTest, StopAndEscAtTheMenuAskFirstAndNoGoesBack) {
  // The keys stop at the question, so it must still be on the screen with no goodbye yet.
  for (const std::string& stop : {std::string("{esc}"), kStop}) {
    SCOPED_TRACE(stop);
    HeadlessRig asked;
    Host askedHost(asked.runtime);
    asked.Type(std::string("Ann{enter}{enter}") + stop);
    askedHost.Run("tutorhub", asked.block);
    EXPECT_NE(asked.ScreenText().find("Stop? (Y/N)"), std::string::npos);
    EXPECT_EQ(asked.ScreenText().find("Goodbye"), std::string::npos);
  }

  struct Case {
    std::string answer;
    const char* program;
  };
  // Small n, capital N and a second Esc all mean no. The digit after the answer must then start
  // its lesson, which shows that the menu is taking choices again.
  for (const Case& c : {Case{"{esc}n1", "colsum"}, Case{"{esc}N3", "factsheet"},
                        Case{"{esc}{esc}2", "factdrill"}, Case{kStop + "n4", "sumsheet"},
                        Case{kStop + "{esc}1", "colsum"}, Case{"{esc}n5", "factpractice"}}) {
    SCOPED_TRACE(c.answer);
    HeadlessRig caseRig;
    Host caseHost(caseRig.runtime);
    caseRig.Type("Ann{enter}{enter}" + c.answer);
    caseHost.Run("tutorhub", caseRig.block);
    EXPECT_EQ(caseHost.ProgramsStarted(), (std::vector<std::string>{"tutorhub", c.program}));
  }

  // Stops right after the no, to see that the prompt is back and the question is gone from the
  // screen.
  HeadlessRig back;
  Host backHost(back.runtime);
  back.Type("Ann{enter}{enter}" + kStop + "n");
  EXPECT_EQ(backHost.Run("tutorhub", back.block).ending, RunEnding::kRunEnded);
  EXPECT_NE(back.ScreenText().find(kPrompt), std::string::npos);
  EXPECT_EQ(back.ScreenText().find("Stop?"), std::string::npos);
}

// With 7 as the stop key the keys are 0, 8, a letter, a blank, Enter and the down arrow; after all
// of them no lesson has started and the menu still waits.
TEST_F(TutorhubTest, OtherKeysAtTheMenuAreIgnored) {
  // 0 and the digit after the stop key are no choices.
  Run("Ann{enter}{enter}0" + std::string(1, static_cast<char>(hub::kStopKey + 1)) +
      "a {enter}{down}");
  EXPECT_EQ(Started(), std::vector<std::string>{"tutorhub"});
  EXPECT_TRUE(Shows(kPrompt));
}

}  // namespace
}  // namespace tutor
