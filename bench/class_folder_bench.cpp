// SPDX-License-Identifier: GPL-3.0-or-later
// A shared class folder's worst honest cases: a history with a stray quote, which must read as
// fast as one without (the view built from 200,000 lines, the whole view opened over 50,000),
// and a lesson's record over a score file at its limit of a million records, which must stay
// well within the lock wait (5 s) of the other lessons in the room.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "colsum/colsum.h"
#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "runtime/files/record_file.h"
#include "tests/headless_rig.h"
#include "tests/lesson_probe.h"
#include "tutorhub/teacher/class_progress.h"
#include "tutorhub/teacher/progress_view.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;
using test_support::LessonProbe;

constexpr int kPupils = 1000;

std::vector<std::string> Records() {
  std::vector<std::string> records;
  for (int i = 0; i < kPupils; ++i) {
    records.push_back(score::EncodeRecord(
        {"Room " + std::to_string(i % 40), "P" + std::to_string(i), std::string(32, '0')}));
  }
  return records;
}

// The history of a school year and more, with one stray quote at its start or none.
std::string History(int lines, bool strayQuote) {
  std::string text = history::HeaderLine();
  if (strayQuote) text += "\"";
  for (int i = 0; i < lines; ++i) {
    const int pupil = (i * 7919) % kPupils;
    text += history::EntryLine({"2026-12-20", "10:00:00", "Room " + std::to_string(pupil % 40),
                                "P" + std::to_string(pupil), 1 + i % 2, 1 + i % 2, 10, i % 11});
  }
  return text;
}

void BM_BuildFrom200000HistoryLines(benchmark::State& state) {
  const auto records = Records();
  const std::string text = History(200000, state.range(0) == 1);
  for (auto _ : state) benchmark::DoNotOptimize(hub::BuildClassProgress(records, text));
  state.SetLabel(state.range(0) == 1 ? "one stray quote at the start" : "no stray quote");
}
BENCHMARK(BM_BuildFrom200000HistoryLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The teacher's view opened and left, files and all, over a stray-quote history.
void BM_OpenViewOver50000LinesWithAStrayQuote(benchmark::State& state) {
  HeadlessRig rig;
  {
    std::ofstream out(rig.folder.path() / "Scores.DAT", std::ios::binary);
    for (const std::string& record : Records()) out << record;
    std::ofstream(rig.folder.path() / history::kFileName, std::ios::binary) << History(50000, true);
  }
  for (auto _ : state) {
    rig.Type("{esc}");
    score::FolderScoreStore scores(rig.runtime);
    hub::ClassProgressView view(rig.runtime, scores);
    view.Run();
  }
}
BENCHMARK(BM_OpenViewOver50000LinesWithAStrayQuote)->Unit(benchmark::kMillisecond);

// The pupil in the last of a million records: the whole file searched under the lock.
void BM_RecordInAScoreFileAtItsLimit(benchmark::State& state) {
  HeadlessRig rig;
  {
    std::ofstream out(rig.folder.path() / "Scores.DAT", std::ios::binary);
    const std::string other = score::EncodeRecord({"Room 1", "Kid", std::string(32, '0')});
    std::string block;
    for (int i = 0; i < 1000; ++i) block += other;
    for (int64_t i = 0; i < kMostRecords / 1000 - 1; ++i) out << block;
    for (int i = 0; i < 999; ++i) out << other;
    out << score::EncodeRecord({"Last", "Pupil", std::string(32, '0')});
  }
  LessonProbe lesson(rig, kColsumVariant);
  lesson.RecordName = "Last";
  lesson.GreetName = "Pupil";
  for (auto _ : state) {
    lesson.RecordNumber = 0;  // as a lesson's first record of the run: searched
    lesson.RecordLessonResult(2, 1, 5, 4);
    benchmark::DoNotOptimize(lesson.RecordNumber);
  }
  if (lesson.RecordNumber != kMostRecords) state.SkipWithError("the pupil was not found");
}
BENCHMARK(BM_RecordInAScoreFileAtItsLimit)->Unit(benchmark::kMillisecond);

// The teacher's view over a score file at its limit, a million pupils: opened, every pupil
// shown, and left. Run alone for its memory figure: the process's peak, which only grows.
void BM_ViewOverAScoreFileAtItsLimit(benchmark::State& state) {
  HeadlessRig rig;
  {
    std::ofstream out(rig.folder.path() / "Scores.DAT", std::ios::binary);
    for (int64_t i = 0; i < kMostRecords; ++i) {
      out << score::EncodeRecord({"Room " + std::to_string(i % 40), "P" + std::to_string(i),
                                  "0504100812100505" + std::string(16, '0')});
    }
  }
  for (auto _ : state) {
    rig.Type("{enter}{esc}{esc}");
    score::FolderScoreStore scores(rig.runtime);
    hub::ClassProgressView view(rig.runtime, scores);
    view.Run();
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_ViewOverAScoreFileAtItsLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tutor
