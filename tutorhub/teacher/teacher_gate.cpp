// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/teacher_gate.h"

#include <cmath>
#include <iostream>
#include <string_view>

#include "lessonlib/keys.h"
#include "tutorhub/name_field.h"
#include "tutorhub/teacher/teacher_code.h"
#include "tutorhub/tutorhub_texts.h"

namespace tutor::hub {

namespace {

// Kept by the runtime, so that leaving for a lesson and coming back does not start them anew.
constexpr std::string_view kWrongCodesNote = "tutorhub: wrong teacher codes";
// Set when the last allowed wrong code is counted and read only while that count stands, so it
// needs no value for "not resting".
constexpr std::string_view kRestStartNote = "tutorhub: F2 rests since";  // seconds after midnight

constexpr int kSecondsPerDay = 86400;
constexpr int kTextColumn = 3;
constexpr int kNoteRow = 13;
constexpr int kKeysRow = 25;
constexpr NameField kCodeField = {10, 11, static_cast<int>(kLongestTeacherCode)};

constexpr std::string_view kForTeachers = "For teachers only.";
constexpr std::string_view kAskCode = "Type the teacher code, then Enter.";
constexpr std::string_view kCodeLabel = "Code:";
constexpr std::string_view kChecking = "Checking...";
constexpr std::string_view kWrongCode = "That is not the teacher code.";
constexpr std::string_view kEscBack = "Esc goes back.";
constexpr std::string_view kAnyKeyBack = "Press a key to go back.";

// Inkey gives an empty string while no key is waiting, so this asks again until one comes.
std::string WaitForKey(Runtime& runtime) {
  for (;;) {
    std::string key = runtime.Inkey();
    if (!key.empty()) return key;
  }
}

// The row is blanked first so that a shorter text leaves no tail of a longer one; an empty text
// just clears it.
void ReplaceLine(Runtime& runtime, int row, std::string_view text) {
  runtime.PrintAt(row, 1, std::string(kTextColumns - 1, ' '));
  runtime.PrintAt(row, kTextColumn, text);
}

// A screen that says why F2 does not open, until a key is pressed.
void ShowClosed(Runtime& runtime, std::string_view first, std::string_view second,
                std::string_view third = "") {
  runtime.Clear();
  runtime.PrintAt(1, 2, kClassProgressTitle);
  runtime.PrintAt(8, kTextColumn, first);
  runtime.PrintAt(9, kTextColumn, second);
  if (!third.empty()) runtime.PrintAt(10, kTextColumn, third);
  ReplaceLine(runtime, kKeysRow - 1, kAnyKeyBack);
  WaitForKey(runtime);
}

// Seconds since F2 began to rest, over midnight too.
double SecondsResting(Runtime& runtime) {
  // Timer starts again at midnight: a rest begun at 86390 and looked at when it reads 20 gives
  // -86370, and adding a day makes that 30 seconds.
  const double since = runtime.Timer() - runtime.RunNote(kRestStartNote);
  return since < 0 ? since + kSecondsPerDay : since;
}

std::string TriesLeft(int wrong) {
  // Called with 1 or 2 wrong codes, leaving 2 or 1 tries; the third shows the closed screen
  // instead.
  const int left = kWrongCodesBeforeRest - wrong;
  return left == 1 ? "One more try, then F2 rests a minute."
                   : std::to_string(left) + " more tries, then F2 rests a minute.";
}

}  // namespace

Access AskTeacherCode(Runtime& runtime, const std::optional<TeacherCodeSetting>& setting) {
  if (!setting) return Access::kOpen;
  // Tested before any code is asked for, because CheckTeacherCode answers kWrong to every code
  // when the hash is malformed, and even the right one would use up the tries.
  if (TeacherCodeHashForm(setting->hash) != HashForm::kArgon2id) {
    std::cerr << "tutorhub: " << setting->origin
              << ": teacher-code is not a hash made by tutorhub --hash-teacher-code; the class "
                 "progress stays closed\n";
    ShowClosed(runtime, "The teacher code setting is damaged,", "so the class progress stays shut.",
               "Ask who looks after this computer.");
    return Access::kRefused;
  }
  // A reference, so the changes below land in the runtime's own note and outlast this call. It has
  // to stay valid while SecondsResting looks up the other note.
  double& wrong = runtime.RunNote(kWrongCodesNote);
  if (wrong >= kWrongCodesBeforeRest) {
    const double resting = SecondsResting(runtime);
    if (resting < kRestSeconds) {
      // Rounded up, so the wait never reads 0: after 59.2 seconds of rest, 0.8 is left and the
      // screen says 1 second.
      const int wait = static_cast<int>(std::ceil(kRestSeconds - resting));
      ShowClosed(runtime, "Three wrong codes: F2 rests a minute.",
                 "Try again in " + std::to_string(wait) + (wait == 1 ? " second." : " seconds."));
      return Access::kRefused;
    }
    // The rest is over, so a full run of tries begins again.
    wrong = 0;
  }
  runtime.Clear();
  runtime.PrintAt(1, 2, kClassProgressTitle);
  runtime.PrintAt(5, kTextColumn, kForTeachers);
  runtime.PrintAt(7, kTextColumn, kAskCode);
  // Ends the label one blank before the field: 11 - 1 - 5 puts "Code:" in columns 5 to 9.
  runtime.PrintAt(kCodeField.row, kCodeField.column - 1 - static_cast<int>(kCodeLabel.size()),
                  kCodeLabel);
  ReplaceLine(runtime, kKeysRow - 1, kEscBack);
  std::string code;
  code.reserve(kLongestTeacherCode + 1);  // never moved, so no copy is left behind unwiped
  for (;;) {
    const FieldEnd end = ReadNameField(runtime, kCodeField, code, {}, FieldEcho::kMasked);
    // Esc leaves the wrong count as it stands, so backing out and returning earns no new tries.
    if (end == FieldEnd::kEscaped) {
      WipeCode(code);
      return Access::kRefused;
    }
    if (end == FieldEnd::kTeacherView) continue;
    // Enter on an empty field only beeps and is not counted as a wrong code.
    if (code.empty()) {
      runtime.Beep();
      continue;
    }
    ReplaceLine(runtime, kNoteRow, kChecking);
    ReplaceLine(runtime, kNoteRow + 1, "");
    // The check is slow by design, so the frame is shown first; otherwise the note might not
    // appear until the check was over.
    runtime.ShowFrame();
    const CodeCheck check = CheckTeacherCode(setting->hash, code);
    // Wiped before the answer is looked at, so the right and the wrong path both leave nothing
    // behind.
    WipeCode(code);
    code.reserve(kLongestTeacherCode + 1);
    // Draws the now empty field, taking the masked characters of the last try off the screen.
    DrawNameField(runtime, kCodeField, code, CursorMark::kShown, FieldEcho::kMasked);
    if (check == CodeCheck::kRight) {
      wrong = 0;
      return Access::kOpen;
    }
    wrong += 1;
    runtime.Beep();
    if (wrong >= kWrongCodesBeforeRest) {
      // Noted before the closed screen waits for a key, so time spent on that screen counts
      // towards the minute.
      runtime.RunNote(kRestStartNote) = runtime.Timer();
      ShowClosed(runtime, "Three wrong codes: F2 rests a minute.", "Then try again.");
      return Access::kRefused;
    }
    ReplaceLine(runtime, kNoteRow, kWrongCode);
    ReplaceLine(runtime, kNoteRow + 1, TriesLeft(static_cast<int>(wrong)));
  }
}

}  // namespace tutor::hub
