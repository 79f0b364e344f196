// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a program: a fresh program object through its start-up to its main entry, and the
// main screen drawn there.
#include <benchmark/benchmark.h>

#include "colsum/colsum.h"
#include "factsheet/factsheet.h"
#include "tests/headless_rig.h"
#include "tests/lesson_probe.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::LessonProbe;

void StartProgram(benchmark::State& state, const ProgramVariant& variant) {
  HeadlessRig rig;
  for (auto _ : state) {
    LessonProbe program(rig, variant);
    program.Start();
    program.DrawMainScreen();
    benchmark::DoNotOptimize(rig.runtime.screen().Pixels().data());
  }
}

void BM_StartColsumToMainScreen(benchmark::State& state) { StartProgram(state, kColsumVariant); }
void BM_StartFactsheetToMainScreen(benchmark::State& state) {
  StartProgram(state, kFactsheetVariant);
}

BENCHMARK(BM_StartColsumToMainScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartFactsheetToMainScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tutor
