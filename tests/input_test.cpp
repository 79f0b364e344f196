// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard routines: which keys each accepts in each program, what other keys do, and the
// three-place number field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "factsheet/factsheet.h"
#include "runtime/control.h"
#include "sumsheet/sumsheet.h"
#include "tests/lesson_probe.h"
#include "tests/test_support.h"
#include "tutorhub/tutorhub.h"

namespace tutor {
namespace {

using test_support::CountSounds;
using test_support::HeadlessRig;
using test_support::LessonProbe;

// Feeds scripted keys to the keyboard routines and checks what each leaves behind: the key text
// and value, the echo on screen, the beeps and the keys still queued. Each test starts a
// LessonProbe for one program variant, sets the fields the routine reads, queues its keys and
// calls the routine once or more. The same routine is run under several variants because the
// accepted range, the beep and the meaning of Esc depend on the program. A routine that still
// wants a key when the queue is empty ends in RunEnded.
const std::string kEsc(1, '\x1b');

struct NumberFieldCase {
  const char* name;
  const char* keys;
  const char* entry;
  const char* field;  // the three places as the screen shows them
  size_t keysLeft;    // keys the routine did not take
};
void PrintTo(const NumberFieldCase& c, std::ostream* out) { *out << c.name; }

class NumberField : public ::testing::TestWithParam<NumberFieldCase> {};

TEST_P(NumberField, TakesItsKeystrokes) {
  const NumberFieldCase& c = GetParam();
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  rig.runtime.Locate(6, 10);
  rig.runtime.Print("How many? ", LineEnd::kStayOnLine);
  // Has to follow the prompt, as the field is placed at the saved cursor. The prompt starts at
  // column 10 and is 10 characters long, so the field begins at column 20, index 19 in the line
  // read below.
  lesson.SaveCursor();
  EXPECT_EQ(lesson.SavedRow, 6);
  EXPECT_EQ(lesson.SavedColumn, 20);
  rig.Type(c.keys);
  rig.Type("#");  // a marker that shows whether the routine stopped in time
  lesson.ReadNumberField();
  EXPECT_EQ(lesson.EntryText, c.entry);
  EXPECT_EQ(rig.ScreenLine(6).substr(19, 3), c.field);
  // The extra one is the marker, which must still be waiting.
  EXPECT_EQ(rig.capture->keys.size(), c.keysLeft + 1);
  EXPECT_TRUE(rig.capture->sounds.empty());
}

// The field ends after three places or at Enter once a digit is in. In "1x5" the x takes the
// second place, so the 5 fills the third and no Enter is needed. Enter before any digit uses up a
// place like other keys. Backspace and delete empty the field and give back all three places, so
// "12{bs}345" still takes three digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumberField,
    ::testing::Values(NumberFieldCase{"ThreeDigits", "123", "123", "123", 0},
                      NumberFieldCase{"NeverAFourthDigit", "1234", "123", "123", 1},
                      NumberFieldCase{"EnterEndsIt", "7{enter}", "7", "7  ", 0},
                      NumberFieldCase{"OtherKeyUsesUpAPlace", "1x5", "15", "15 ", 0},
                      NumberFieldCase{"EnterAloneUsesUpAPlace", "{enter}{enter}{enter}", "", "   ",
                                      0},
                      NumberFieldCase{"EnterAfterEnterAlone", "{enter}4{enter}", "4", "4  ", 0},
                      NumberFieldCase{"BackspaceStartsAgain", "42{bs}9{enter}", "9", "9  ", 0},
                      NumberFieldCase{"DeleteStartsAgain", "42{del}5{enter}", "5", "5  ", 0},
                      NumberFieldCase{"ArrowsUseUpPlaces", "{up}{left}7", "7", "7  ", 0},
                      NumberFieldCase{"ThreeMoreAfterBackspace", "12{bs}345", "345", "345", 0}),
    test_support::CaseName());

TEST(NumberField, AfterDeleteTheFieldIsBlankAgain) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kFactdrillVariant);
  lesson.Start();
  // Set directly in place of SaveCursor, so no prompt is needed to place the field.
  lesson.SavedRow = 20;
  lesson.SavedColumn = 30;
  rig.Type("98{del}");
  // No key follows the delete, so the routine is still waiting when the keys run out. The
  // exception leaves the screen and EntryText just as the delete left them.
  EXPECT_THROW(lesson.ReadNumberField(), RunEnded);
  EXPECT_EQ(rig.ScreenLine(20).substr(29, 3), "   ");
  EXPECT_EQ(lesson.EntryText, "");
}

// One digit read in a program: the keys typed and what the routine leaves.
struct DigitCase {
  const char* name;
  const ProgramVariant* program;
  int lessonMode;
  const char* keys;
  const char* keyText;  // after the routine returned
  int keyValue;         // starts at 6
  int beeps;
};
void PrintTo(const DigitCase& c, std::ostream* out) { *out << c.name; }

class ReadDigitVariants : public ::testing::TestWithParam<DigitCase> {};

TEST_P(ReadDigitVariants, AcceptsItsRangeOnly) {
  const DigitCase& c = GetParam();
  HeadlessRig rig;
  LessonProbe lesson(rig, *c.program);
  lesson.Start();
  lesson.LessonMode = LessonOption(c.lessonMode);
  // No row types a 6, so a 6 left afterwards shows that the routine did not touch the value.
  lesson.KeyValue = 6;
  // Only the factsheet rows depend on these bounds: colsum takes 7, factdrill 9 and sumsheet 5,
  // all above "3".
  lesson.LowKeyText = "1";
  lesson.HighKeyText = "3";
  rig.Type(c.keys);
  lesson.ReadDigit();
  EXPECT_EQ(lesson.KeyText, c.keyText);
  EXPECT_EQ(lesson.KeyValue, c.keyValue);
  EXPECT_EQ(CountSounds(rig, "beep"), c.beeps);
  EXPECT_TRUE(rig.capture->keys.empty());
  EXPECT_EQ(rig.ScreenText().find_first_not_of(" \n"), std::string::npos) << "nothing echoed";
}

// In colsum Esc counts only in option 4, where it is returned as the key text and KeyValue stays
// 6; in option 3 it is skipped and the 0 is taken. Factsheet skips 0 and 4, which lie outside 1 to
// 3, and takes the 2. Sumsheet beeps once each for x, Esc and the arrow.
INSTANTIATE_TEST_SUITE_P(
    Programs, ReadDigitVariants,
    ::testing::Values(
        DigitCase{"ColsumIgnoresOtherKeys", &kColsumVariant, 3, "a{up}{enter}7", "7", 7, 0},
        DigitCase{"ColsumEscEndsOptionFour", &kColsumVariant, 4, "{esc}", "\x1b", 6, 0},
        DigitCase{"ColsumEscIgnoredInOptionThree", &kColsumVariant, 3, "{esc}0", "0", 0, 0},
        DigitCase{"FactdrillEscIgnored", &kFactdrillVariant, 4, "{esc}{f1}9", "9", 9, 0},
        DigitCase{"FactsheetOutsideLowToHigh", &kFactsheetVariant, 0, "04{right}2", "2", 2, 0},
        DigitCase{"FactsheetHighKey", &kFactsheetVariant, 0, "3", "3", 3, 0},
        DigitCase{"SumsheetBeepsOnOtherKeys", &kSumsheetVariant, 0, "x{esc}{down}5", "5", 5, 3}),
    test_support::CaseName());

struct RangeCase {
  const char* name;
  const ProgramVariant* program;
  const char* keys;
  const char* keyText;
  int keyValue;  // starts at 6
  int beeps;
};
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class ReadDigitInRangeVariants : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ReadDigitInRangeVariants, AcceptsItsRangeOnly) {
  const RangeCase& c = GetParam();
  HeadlessRig rig;
  LessonProbe lesson(rig, *c.program);
  lesson.Start();
  lesson.KeyValue = 6;
  // Both upper bounds are set and differ, so the result shows which one a program uses: 4 is
  // refused under "3" but accepted under "4".
  lesson.MaxDigitText = "3";
  lesson.LowKeyText = "2";
  lesson.HighKeyText = "4";
  rig.Type(c.keys);
  lesson.ReadDigitInRange();
  EXPECT_EQ(lesson.KeyText, c.keyText);
  EXPECT_EQ(lesson.KeyValue, c.keyValue);
  EXPECT_EQ(CountSounds(rig, "beep"), c.beeps);
}

// Colsum skips 1, 4 and the arrow without a sound and takes 3, but leaves KeyValue at 6. Sumsheet
// beeps at 1, 5 and Esc, then takes 4 and sets KeyValue to it.
INSTANTIATE_TEST_SUITE_P(Programs, ReadDigitInRangeVariants,
                         ::testing::Values(RangeCase{"ColsumTwoToMaxLeavesKeyValue",
                                                     &kColsumVariant, "14{up}3", "3", 6, 0},
                                           RangeCase{"ColsumTwoIsInRange", &kColsumVariant, "2",
                                                     "2", 6, 0},
                                           RangeCase{"SumsheetLowToHighBeeps", &kSumsheetVariant,
                                                     "15{esc}4", "4", 4, 3}),
                         test_support::CaseName());

TEST(ReadMenuChoice, IgnoresOtherKeysSilentlyAndEchoesNothing) {
  for (const ProgramVariant* program : {&kColsumVariant, &kFactdrillVariant}) {
    HeadlessRig rig;
    LessonProbe lesson(rig, *program);
    lesson.Start();
    // The digits 0, 9, 5 and 6 choose nothing, so 3 is the first key in the script that can end
    // the wait.
    rig.Type("0956x{esc}{up}3");
    lesson.ReadMenuChoice();
    EXPECT_EQ(lesson.LessonMode.Number(), 3) << program->name;
    EXPECT_EQ(lesson.KeyText, "3");
    EXPECT_EQ(lesson.KeyValue, 3);
    EXPECT_TRUE(rig.capture->sounds.empty());
    EXPECT_EQ(rig.ScreenText().find_first_not_of(" \n"), std::string::npos);
  }
}

TEST(WaitEscOrSpace, BeepsOnceForEveryOtherKey) {
  struct Case {
    const char* keys;
    const char* keyText;
    int beeps;
  };
  // The last row has five wrong keys before the space. The arrow and the function key are two
  // characters long but must beep once each.
  for (const Case& c :
       {Case{" ", " ", 0}, Case{"{esc}", "\x1b", 0}, Case{"a{enter}{up}{f2}5 ", " ", 5}}) {
    for (const ProgramVariant* program : {&kColsumVariant, &kFactdrillVariant, &kSumsheetVariant}) {
      HeadlessRig rig;
      LessonProbe lesson(rig, *program);
      lesson.Start();
      rig.Type(c.keys);
      lesson.WaitEscOrSpace();
      EXPECT_EQ(lesson.KeyText, c.keyText) << c.keys << " in " << program->name;
      EXPECT_EQ(CountSounds(rig, "beep"), c.beeps) << c.keys << " in " << program->name;
      EXPECT_EQ(rig.runtime.CursorColumn(), 1) << "a beep takes no cell";
    }
  }
}

TEST(ReadYesNo, TakesCapitalsAndPrintsTheSmallLetter) {
  struct Case {
    const char* keys;
    const char* answer;
  };
  for (const Case& c : {Case{"Y", "y"}, Case{"n", "n"}, Case{"x{enter}{up}1N", "n"}}) {
    HeadlessRig rig;
    LessonProbe lesson(rig, kSumsheetVariant);
    lesson.Start();
    rig.runtime.Locate(12, 5);
    rig.runtime.Print("Print the answers? ", LineEnd::kStayOnLine);
    rig.Type(c.keys);
    lesson.ReadYesNo();
    EXPECT_EQ(lesson.KeyText, c.answer);
    // The prompt starts at column 5 and has 19 characters, so the answer stands at column 24,
    // index 23. The blank after it shows that one letter was printed.
    EXPECT_EQ(rig.ScreenLine(12).substr(23, 2), std::string(c.answer) + " ");
    EXPECT_EQ(rig.runtime.CursorRow(), 13) << "the answer ends its line";
    EXPECT_TRUE(rig.capture->sounds.empty());
  }
}

TEST(ReadYesNo, EscAnswersNoOnlyWhereTheProgramSaysSo) {
  struct Case {
    const ProgramVariant* program;
    const char* keys;
    const char* answer;
  };
  // In sumsheet Esc is passed over and the Y behind it answers; in tutorhub Esc alone gives "n".
  // The last row shows that tutorhub still skips other keys.
  for (const Case& c :
       {Case{&kSumsheetVariant, "{esc}Y", "y"}, Case{&kTutorhubVariant, "{esc}", "n"},
        Case{&kTutorhubVariant, "xY", "y"}}) {
    SCOPED_TRACE(std::string(c.program->name) + " " + c.keys);
    HeadlessRig rig;
    LessonProbe lesson(rig, *c.program);
    lesson.Start();
    rig.Type(c.keys);
    lesson.ReadYesNo();
    EXPECT_EQ(lesson.KeyText, c.answer);
  }
}

TEST(WaitKey, TakesTheNextKeyWholeAndEchoesNothing) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kFactsheetVariant);
  lesson.Start();
  rig.Type("{up}a");
  lesson.WaitKey();
  // The arrow arrives as a zero byte and a code in one piece. Had it been split, the second call
  // would get the code instead of "a".
  EXPECT_EQ(lesson.KeyText.size(), 2u);
  EXPECT_EQ(lesson.KeyText[0], '\0');
  lesson.WaitKey();
  EXPECT_EQ(lesson.KeyText, "a");
  EXPECT_THROW(lesson.WaitKey(), RunEnded);
  // The empty polls before the end overwrite the "a" from the call before, so no old key is left
  // to be mistaken for a new one.
  EXPECT_EQ(lesson.KeyText, "");
  EXPECT_EQ(rig.ScreenText().find_first_not_of(" \n"), std::string::npos);
}

}  // namespace
}  // namespace tutor
