// SPDX-License-Identifier: GPL-3.0-or-later
// Pauses that end on a whole-second tick of the time of day.
#include <cmath>

#include "lessonlib/lesson.h"
#include "lessonlib/routine_variants.h"

namespace tutor {

namespace {

constexpr double kDelayAfterPause = 2.0;
constexpr double kHalfPauseSeconds = 0.5;
constexpr double kWorksheetPauseSeconds = 1.5;
// With reading aloud on, a pause lasts until the words said before it are over, but at most
// this much longer: each count is heard with its picture, and a sound device that never drains
// cannot hold a lesson up.
constexpr double kLongestWaitForWords = 3.0;

// Waits until the whole seconds of the clock reach floor(start + seconds), or until the clock
// passes midnight and starts again from 0, so a pause begun just before midnight cannot hang.
void WaitForTick(Runtime& runtime, double seconds) {
  const double start = runtime.Timer();
  const double target = std::floor(start + seconds);
  for (;;) {
    const double now = runtime.Timer();
    if (std::floor(now) >= target || now < start) return;
  }
}

}  // namespace

void Lesson::Pause() {
  const RoutineVariant& routines = RequireRoutine(variant_, Routine::kPause);
  if (routines.pause == PauseLength::kAlwaysOneAndAHalf) {
    WaitForTick(runtime_, kWorksheetPauseSeconds);
    LetWordsFinish();
    return;
  }
  WaitForTick(runtime_, DelaySeconds);
  LetWordsFinish();
  DelaySeconds = kDelayAfterPause;
}

void Lesson::LetWordsFinish() { runtime_.WaitForSpeech(kLongestWaitForWords); }

void Lesson::HalfPause() {
  RequireRoutine(variant_, Routine::kHalfPause);
  DelaySeconds = kHalfPauseSeconds;
  Pause();
}

}  // namespace tutor
