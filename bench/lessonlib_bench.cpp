// SPDX-License-Identifier: GPL-3.0-or-later
// The shared lesson routines that must keep up with a pupil: recording a result in a large
// score file, showing the results sentence and drawing the SCORE box.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "tests/headless_rig.h"
#include "tests/lesson_probe.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::LessonProbe;

// Both the count of records written and the record number the lesson must end on, since pupils are
// numbered from 1.
constexpr int kPupils = 10000;

// One fixed-length record with no line end: a 15-character name field, a 7-character second name
// and 32 zeros, 54 characters in all. "Pupil 10000" has 11 characters, so four spaces fill its
// field.
std::string PupilRecord(int pupil) {
  std::string record = "Pupil " + std::to_string(pupil);
  record.resize(15, ' ');
  return record + "Kid    " + std::string(32, '0');
}

void BM_RecordLessonResultLastOf10000(benchmark::State& state) {
  HeadlessRig rig;
  {
    // The inner block closes the stream, so that the whole file is written out before the lesson
    // opens it.
    std::ofstream out(rig.folder.path() / "Scores.DAT", std::ios::binary);
    for (int pupil = 1; pupil <= kPupils; ++pupil) out << PupilRecord(pupil);
  }
  LessonProbe lesson(rig, kColsumVariant);
  lesson.RecordName = "Pupil " + std::to_string(kPupils);
  lesson.GreetName = "Kid";
  for (auto _ : state) {
    lesson.RecordLessonResult(2, 1, 5, 4);
    benchmark::DoNotOptimize(lesson.RecordNumber);
  }
  // Any other number means the lesson did not settle on the last record, and the time would not be
  // that of the case named.
  if (lesson.RecordNumber != kPupils) state.SkipWithError("the pupil was not found");
}

void BM_ShowTextResultsSentence(benchmark::State& state) {
  HeadlessRig rig;
  LessonProbe lesson(rig, kColsumVariant);
  lesson.Start();
  for (auto _ : state) {
    // All the inputs are set anew each time, so no iteration depends on what ShowText leaves in
    // them. The sentence has 49 characters, so at a width of 34 it must wrap.
    lesson.TextToShow = "You got 5 right in 5 problems, Ann.  That's 100%.";
    lesson.WrapWidth = 34;
    lesson.WrapLeftColumn = 5;
    lesson.SingleSpacing = 1;
    lesson.MessageRow = 10;
    lesson.ShowText();
    benchmark::DoNotOptimize(rig.runtime.screen().Pixels().data());
  }
}

// Start and the settings stay outside the loop, so only the drawing is timed.
void DrawScoreScreen(benchmark::State& state, const ProgramVariant& variant) {
  HeadlessRig rig;
  LessonProbe lesson(rig, variant);
  lesson.Start();
  lesson.LessonMode = LessonOption::kDoItYourself;
  lesson.Score = 7;
  for (auto _ : state) {
    lesson.DrawScoreScreen();
    benchmark::DoNotOptimize(rig.runtime.screen().Pixels().data());
  }
}

void BM_DrawScoreScreenColsum(benchmark::State& state) { DrawScoreScreen(state, kColsumVariant); }
void BM_DrawScoreScreenFactdrill(benchmark::State& state) {
  DrawScoreScreen(state, kFactdrillVariant);
}

BENCHMARK(BM_RecordLessonResultLastOf10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowTextResultsSentence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScoreScreenColsum)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScoreScreenFactdrill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tutor
