// Starting a program: a fresh program object through its start-up to its main entry, which
// draws the main screen and ends.
#include <benchmark/benchmark.h>

#include "colsum/colsum.h"
#include "factsheet/factsheet.h"
#include "runtime/control.h"
#include "runtime/headless/headless_backend.h"

namespace tutor {
namespace {

class StartOnly : public Lesson {
 public:
  using Lesson::Lesson;

 protected:
  void MainEntry() override {
    DrawMainScreen();
    EndProgram();
  }
};

void StartProgram(benchmark::State& state, const ProgramVariant& variant) {
  auto capture = std::make_shared<HeadlessCapture>();
  Backend backend = MakeHeadlessBackend(capture, HeadlessOptions{});
  Runtime runtime(backend, ".");
  SharedBlock block = DefaultSharedBlock();
  for (auto _ : state) {
    StartOnly program(runtime, block, variant);
    try {
      program.ProgramStart();
    } catch (const ProgramEnd&) {
    }
    benchmark::DoNotOptimize(runtime.screen().Pixels().data());
  }
}

void BM_StartColsumToMainScreen(benchmark::State& state) { StartProgram(state, kColsumVariant); }
void BM_StartFactsheetToMainScreen(benchmark::State& state) { StartProgram(state, kFactsheetVariant); }

BENCHMARK(BM_StartColsumToMainScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartFactsheetToMainScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tutor
