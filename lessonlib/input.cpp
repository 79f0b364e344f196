// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard input: every routine waits for one key at a time, without a time limit, and keeps
// waiting on keys it is not made for, silently or with a beep as the program's variant says.
#include <string>

#include "lessonlib/keys.h"
#include "lessonlib/lesson.h"
#include "lessonlib/routine_variants.h"
#include "runtime/number_text.h"

namespace tutor {

namespace {

constexpr int kNumberFieldPlaces = 3;

bool KeyInRange(const Lesson& lesson, KeyRange range) {
  switch (range) {
    case KeyRange::kDigits:
      return keys::InRange(lesson.KeyText, "0", "9");
    case KeyRange::kLowToHigh:
      return keys::InRange(lesson.KeyText, lesson.LowKeyText, lesson.HighKeyText);
    case KeyRange::kTwoToMax:
      return keys::InRange(lesson.KeyText, "2", lesson.MaxDigitText);
  }
  return false;
}

bool IsDigitKey(const std::string& key) { return keys::InRange(key, "0", "9"); }

// One digit-reading loop serves ReadDigit and ReadDigitInRange in every program; the rule
// says which keys count, what other keys do and whether Esc may end the wait.
void ReadKeyByRule(Lesson& lesson, const DigitReadRule& rule) {
  for (;;) {
    lesson.WaitKey();
    if (KeyInRange(lesson, rule.range)) {
      if (rule.keyValue == KeyValueRule::kSet) {
        lesson.KeyValue = static_cast<int>(TextValue(lesson.KeyText));
      }
      return;
    }
    if (rule.esc == EscKey::kEndsReadInOptionFour && lesson.LessonMode.IsAnswersOnly() &&
        lesson.KeyText == keys::kEsc) {
      return;
    }
    if (rule.otherKey == OtherKey::kBeep) lesson.runtime().Print(keys::kBell, LineEnd::kStayOnLine);
  }
}

}  // namespace

void Lesson::WaitKey() {
  KeyText.clear();
  KeyText = runtime_.WaitForKey();
}

void Lesson::ReadYesNo() {
  RequireRoutine(variant_, Routine::kReadYesNo);
  for (;;) {
    WaitKey();
    if (KeyText == keys::kEsc && variant_.routines.readYesNo == YesNoEsc::kAnswersNo) KeyText = "n";
    if (KeyText == "Y") KeyText = "y";
    if (KeyText == "N") KeyText = "n";
    if (KeyText == "y" || KeyText == "n") {
      runtime_.Print(KeyText);
      return;
    }
  }
}

void Lesson::WaitEscOrSpace() {
  RequireRoutine(variant_, Routine::kWaitEscOrSpace);
  for (;;) {
    WaitKey();
    if (KeyText == keys::kEsc || KeyText == keys::kSpace) return;
    runtime_.Print(keys::kBell, LineEnd::kStayOnLine);
  }
}

void Lesson::ReadDigit() { ReadKeyByRule(*this, variant_.routines.readDigit); }

void Lesson::ReadDigitInRange() {
  ReadKeyByRule(*this, RequireRoutine(variant_, Routine::kReadDigitInRange).readDigitInRange);
}

void Lesson::ReadMenuChoice() {
  RequireRoutine(variant_, Routine::kReadMenuChoice);
  for (;;) {
    ReadDigit();
    if (KeyValue >= 1 && KeyValue <= 4) {
      LessonMode = LessonOption(KeyValue);
      return;
    }
  }
}

void Lesson::SaveCursor() {
  SavedRow = runtime_.CursorRow();
  SavedColumn = runtime_.CursorColumn();
}

void Lesson::ReadNumberField() {
  RequireRoutine(variant_, Routine::kReadNumberField);
  // Backspace or Delete throws the entry away and starts the field afresh.
  for (;;) {
    runtime_.Locate(SavedRow, SavedColumn);
    EntryText.clear();
    runtime_.Print(std::string(kNumberFieldPlaces, ' '), LineEnd::kStayOnLine);
    runtime_.Locate(SavedRow, SavedColumn);
    bool startAgain = false;
    for (int keystroke = 1; keystroke <= kNumberFieldPlaces && !startAgain; ++keystroke) {
      WaitKey();
      if (IsDigitKey(KeyText)) {
        EntryText += KeyText;
        runtime_.Print(KeyText, LineEnd::kStayOnLine);
      } else if (KeyText == keys::kEnter && !EntryText.empty()) {
        return;
      } else if (KeyText == keys::kBackspace || KeyText == keys::kDelete) {
        startAgain = true;
      }
    }
    if (!startAgain) return;
  }
}

}  // namespace tutor
