// The shared lesson routines that must keep up with a pupil: recording a result in a large
// score file, showing the results sentence and drawing the SCORE box.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "colsum/colsum.h"
#include "factdrill/factdrill.h"
#include "runtime/headless/headless_backend.h"

namespace tutor {
namespace {

constexpr int kPupils = 10000;

// A lesson stopped at its main entry, so its settings are the program's own.
class Probe : public Lesson {
 public:
  using Lesson::Lesson;
  void Start() {
    try {
      ProgramStart();
    } catch (const Reached&) {
    }
  }

 protected:
  void MainEntry() override { throw Reached{}; }

 private:
  struct Reached {};
};

struct Machine {
  Machine() : folder(MakeFolder()), backend(MakeHeadlessBackend(capture, {})), runtime(backend, folder) {}
  ~Machine() { std::filesystem::remove_all(folder); }

  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tutor-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
  }

  std::filesystem::path folder;
  std::shared_ptr<HeadlessCapture> capture = std::make_shared<HeadlessCapture>();
  Backend backend;
  Runtime runtime;
  SharedBlock block = DefaultSharedBlock();
};

std::string PupilRecord(int pupil) {
  std::string record = "Pupil " + std::to_string(pupil);
  record.resize(15, ' ');
  return record + "Kid    " + std::string(32, '0');
}

void BM_RecordLessonResultLastOf10000(benchmark::State& state) {
  Machine machine;
  {
    std::ofstream out(machine.folder / "Scores.DAT", std::ios::binary);
    for (int pupil = 1; pupil <= kPupils; ++pupil) out << PupilRecord(pupil);
  }
  Probe lesson(machine.runtime, machine.block, kColsumVariant);
  lesson.RecordName = "Pupil " + std::to_string(kPupils);
  lesson.GreetName = "Kid";
  for (auto _ : state) {
    lesson.RecordLessonResult(2, 1, 5, 4);
    benchmark::DoNotOptimize(lesson.RecordNumber);
  }
  if (lesson.RecordNumber != kPupils) state.SkipWithError("the pupil was not found");
}

void BM_ShowTextResultsSentence(benchmark::State& state) {
  Machine machine;
  Probe lesson(machine.runtime, machine.block, kColsumVariant);
  lesson.Start();
  for (auto _ : state) {
    lesson.TextToShow = "You got 5 right in 5 problems, Ann.  That's 100%.";
    lesson.WrapWidth = 34;
    lesson.WrapLeftColumn = 5;
    lesson.SingleSpacing = 1;
    lesson.MessageRow = 10;
    lesson.ShowText();
    benchmark::DoNotOptimize(machine.runtime.screen().Pixels().data());
  }
}

void DrawScoreScreen(benchmark::State& state, const ProgramVariant& variant) {
  Machine machine;
  Probe lesson(machine.runtime, machine.block, variant);
  lesson.Start();
  lesson.LessonMode = 3;
  lesson.Score = 7;
  for (auto _ : state) {
    lesson.DrawScoreScreen();
    benchmark::DoNotOptimize(machine.runtime.screen().Pixels().data());
  }
}

void BM_DrawScoreScreenColsum(benchmark::State& state) { DrawScoreScreen(state, kColsumVariant); }
void BM_DrawScoreScreenFactdrill(benchmark::State& state) { DrawScoreScreen(state, kFactdrillVariant); }

BENCHMARK(BM_RecordLessonResultLastOf10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowTextResultsSentence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScoreScreenColsum)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawScoreScreenFactdrill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tutor
