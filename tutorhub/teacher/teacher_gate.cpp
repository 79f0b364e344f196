// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/teacher_gate.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "lessonlib/keys.h"
#include "runtime/control.h"
#include "runtime/files/folder_files.h"
#include "tutorhub/name_field.h"
#include "tutorhub/teacher/teacher_code.h"
#include "tutorhub/tutorhub_texts.h"

namespace tutor::hub {

namespace {

// Kept by the runtime, so that leaving for a lesson and coming back does not start them anew,
// and in the data folder, so that starting tutorhub again does not either.
constexpr std::string_view kWrongCodesNote = "tutorhub: wrong teacher codes";
constexpr std::string_view kRestStartNote = "tutorhub: F2 rests since";  // seconds, as Now()

constexpr int kSecondsPerDay = 86400;
constexpr std::string_view kTriesFile = "teacher-code-tries";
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

// Seconds since the first of January 1970 by the runtime's clock and calendar, so that a rest
// begun before midnight or by an earlier run is measured all the same.
double Now(Runtime& runtime) {
  const std::string date = runtime.Date();  // MM-DD-YYYY
  const double seconds = runtime.Timer();
  if (date.size() != 10) return seconds;
  int month = std::atoi(date.substr(0, 2).c_str());
  const int day = std::atoi(date.substr(3, 2).c_str());
  int year = std::atoi(date.substr(6, 4).c_str());
  // Days from the civil date (months counted from March, so that leap days come last).
  year -= month <= 2;
  month += month <= 2 ? 9 : -3;
  const int era = year / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * month + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const double days = era * 146097.0 + dayOfEra - 719468;
  return days * kSecondsPerDay + seconds;
}

// The wrong codes and the rest's start, in a small file of the data folder: "WRONG SINCE". A
// folder that cannot keep it (read-only, a planted name) leaves the count to this run alone.
class KeptTries {
 public:
  explicit KeptTries(Runtime& runtime) : runtime_(runtime) {}

  // The file's count and start where they are later than this run's own.
  void Load(double& wrong, double& since) {
    try {
      std::optional<UniqueFd> fd =
          OpenFolderFile(runtime_.DataFolder(), kTriesFile, FileAccess::kRead);
      if (!fd) return;
      char text[64] = {};
      const ssize_t got = ::pread(fd->Get(), text, sizeof text - 1, 0);
      double keptWrong = 0, keptSince = 0;
      if (got <= 0 || std::sscanf(text, "%lf %lf", &keptWrong, &keptSince) != 2) return;
      // A start later than a minute from now is no rest of ours: an account of the folder's
      // group wrote it, and it would close F2 for ever.
      if (!std::isfinite(keptWrong) || !std::isfinite(keptSince) ||
          keptSince > Now(runtime_) + kRestSeconds) {
        return;
      }
      if (keptSince > since || (keptSince == since && keptWrong > wrong)) {
        wrong = std::clamp(keptWrong, 0.0, double{kWrongCodesBeforeRest});
        since = keptSince;
      }
    } catch (const ServiceFault& fault) {
      std::cerr << "tutorhub: " << fault.what()
                << " (wrong teacher codes count for this run only)\n";
    }
  }

  void Save(double wrong, double since) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.0f %.3f\n", wrong, since);
    try {
      const UniqueFd fd =
          OpenOrCreateFolderFile(runtime_.DataFolder(), kTriesFile, "", FileAccess::kReadWrite);
      if (::ftruncate(fd.Get(), 0) != 0 ||
          ::pwrite(fd.Get(), text, static_cast<size_t>(length), 0) != length) {
        std::cerr << "tutorhub: " << kTriesFile << ": cannot write: " << std::strerror(errno)
                  << " (wrong teacher codes count for this run only)\n";
      }
    } catch (const ServiceFault& fault) {
      std::cerr << "tutorhub: " << fault.what()
                << " (wrong teacher codes count for this run only)\n";
    }
  }

 private:
  Runtime& runtime_;
};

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
  if (TeacherCodeHashForm(setting->hash) != HashForm::kArgon2id) {
    std::cerr << "tutorhub: " << setting->origin
              << ": teacher-code is not a hash made by tutorhub --hash-teacher-code; the class "
                 "progress stays closed\n";
    ShowClosed(runtime, "The teacher code setting is damaged,", "so the class progress stays shut.",
               "Ask who looks after this computer.");
    return Access::kRefused;
  }
  double& wrong = runtime.RunNote(kWrongCodesNote);
  double& since = runtime.RunNote(kRestStartNote);
  KeptTries kept(runtime);
  kept.Load(wrong, since);
  if (wrong >= kWrongCodesBeforeRest) {
    const double resting = Now(runtime) - since;
    if (resting < kRestSeconds) {
      const int wait = static_cast<int>(std::ceil(std::min(kRestSeconds, kRestSeconds - resting)));
      ShowClosed(runtime, "Three wrong codes: F2 rests a minute.",
                 "Try again in " + std::to_string(wait) + (wait == 1 ? " second." : " seconds."));
      return Access::kRefused;
    }
    wrong = 0;
    kept.Save(wrong, since);
  }
  runtime.Clear();
  runtime.PrintAt(1, 2, kClassProgressTitle);
  runtime.PrintAt(5, kTextColumn, kForTeachers);
  runtime.PrintAt(7, kTextColumn, kAskCode);
  runtime.PrintAt(kCodeField.row, kCodeField.column - 1 - static_cast<int>(kCodeLabel.size()),
                  kCodeLabel);
  ReplaceLine(runtime, kKeysRow - 1, kEscBack);
  std::string code;
  code.reserve(kLongestTeacherCode + 1);  // never moved, so no copy is left behind unwiped
  for (;;) {
    const FieldEnd end = ReadNameField(runtime, kCodeField, code, {}, FieldEcho::kMasked);
    if (end == FieldEnd::kEscaped) {
      WipeCode(code);
      return Access::kRefused;
    }
    if (end == FieldEnd::kTeacherView) continue;
    if (code.empty()) {
      runtime.Beep();
      continue;
    }
    ReplaceLine(runtime, kNoteRow, kChecking);
    ReplaceLine(runtime, kNoteRow + 1, "");
    runtime.ShowFrame();
    const CodeCheck check = CheckTeacherCode(setting->hash, code);
    WipeCode(code);
    code.reserve(kLongestTeacherCode + 1);
    DrawNameField(runtime, kCodeField, code, CursorMark::kShown, FieldEcho::kMasked);
    // Loaded again: another run may have counted meanwhile.
    kept.Load(wrong, since);
    since = Now(runtime);
    if (check == CodeCheck::kRight) {
      wrong = 0;
      kept.Save(wrong, since);
      return Access::kOpen;
    }
    wrong += 1;
    kept.Save(wrong, since);
    runtime.Beep();
    if (wrong >= kWrongCodesBeforeRest) {
      ShowClosed(runtime, "Three wrong codes: F2 rests a minute.", "Then try again.");
      return Access::kRefused;
    }
    ReplaceLine(runtime, kNoteRow, kWrongCode);
    ReplaceLine(runtime, kNoteRow + 1, TriesLeft(static_cast<int>(wrong)));
  }
}

}  // namespace tutor::hub
