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
    return;
  }
  WaitForTick(runtime_, DelaySeconds);
  DelaySeconds = kDelayAfterPause;
}

void Lesson::HalfPause() {
  RequireRoutine(variant_, Routine::kHalfPause);
  DelaySeconds = kHalfPauseSeconds;
  Pause();
}

}  // namespace tutor
