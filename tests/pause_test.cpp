// SPDX-License-Identifier: GPL-3.0-or-later
// Pauses end on a whole-second tick of the time of day, and never hang at midnight.
#include <gtest/gtest.h>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "sumsheet/sumsheet.h"
#include "tests/lesson_probe.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::LessonProbe;

constexpr double kStep = 0.001;

struct PauseCase {
  const char* name;
  const ProgramVariant* program;
  double start;  // seconds since midnight when the pause begins
  double delay;  // DelaySeconds
  double end;    // when it returns
  double delayAfter;
};
void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class PauseEnds : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseEnds, OnTheTick) {
  const PauseCase& c = GetParam();
  HeadlessOptions options;
  options.clockStep = kStep;
  HeadlessRig rig(options);
  LessonProbe lesson(rig, *c.program);
  lesson.Start();
  rig.capture->clock = c.start;
  lesson.DelaySeconds = c.delay;
  lesson.Pause();
  // The clock has moved one step past the read that ended the wait.
  EXPECT_NEAR(rig.capture->clock - kStep, c.end, 2.5 * kStep);
  EXPECT_DOUBLE_EQ(lesson.DelaySeconds, c.delayAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseEnds,
    ::testing::Values(
        PauseCase{"TwoSecondsEndOnTheSecondTick", &kColsumVariant, 10.3, 2, 12.0, 2},
        PauseCase{"TwoSecondsBegunLateInASecondEndSooner", &kColsumVariant, 10.95, 2, 12.0, 2},
        PauseCase{"HalfASecondWithinTheSecondEndsAtOnce", &kFactdrillVariant, 10.3, 0.5, 10.3, 2},
        PauseCase{"HalfASecondAcrossTheTick", &kFactdrillVariant, 10.6, 0.5, 11.0, 2},
        PauseCase{"OneAndAHalfSeconds", &kFactdrillVariant, 36000.2, 1.5, 36001.0, 2},
        PauseCase{"EndsAtMidnight", &kColsumVariant, 86398.0, 2, 0.0, 2},
        PauseCase{"ReachingPastMidnightEndsAtMidnight", &kColsumVariant, 86399.7, 5, 0.0, 2},
        // sumsheet always waits 1.5 s and leaves DelaySeconds alone
        PauseCase{"SumsheetIgnoresALongDelay", &kSumsheetVariant, 10.3, 7, 11.0, 7},
        PauseCase{"SumsheetIgnoresAShortDelay", &kSumsheetVariant, 10.6, 0.25, 12.0, 0.25}),
    test_support::CaseName());

TEST(HalfPause, IsAPauseOfHalfASecond) {
  HeadlessOptions options;
  options.clockStep = kStep;
  HeadlessRig rig(options);
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  rig.capture->clock = 20.7;
  lesson.DelaySeconds = 9;
  lesson.HalfPause();
  EXPECT_NEAR(rig.capture->clock - kStep, 21.0, 2.5 * kStep);
  EXPECT_DOUBLE_EQ(lesson.DelaySeconds, 2);
}

}  // namespace
}  // namespace tutor
