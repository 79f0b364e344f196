// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's progress table over a large class: a 10,000-pupil score file and a 200,000-line
// history. What the teacher waits for is the table built from the two files in the data folder
// and its first page drawn; a page from the built table is what each key costs after that.
#include <benchmark/benchmark.h>

#include <fstream>

#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "tests/headless_rig.h"
#include "tutorhub/teacher/class_progress.h"
#include "tutorhub/teacher/progress_reports.h"
#include "tutorhub/teacher/progress_view.h"

namespace tutor::hub {
namespace {

constexpr int kPupils = 10000;
constexpr int kHistoryLines = 200000;

std::vector<std::string> Records() {
  std::vector<std::string> records;
  for (int i = 0; i < kPupils; ++i) {
    records.push_back(
        score::EncodeRecord({"Room " + std::to_string(i % 40), "P" + std::to_string(i),
                             "0504100812100505" + std::string(16, '0')}));
  }
  return records;
}

std::string History() {
  std::string text = history::HeaderLine();
  for (int i = 0; i < kHistoryLines; ++i) {
    const int pupil = (i * 7919) % kPupils;
    text += history::EntryLine({"2026-12-20", "10:00:00", "Room " + std::to_string(pupil % 40),
                                "P" + std::to_string(pupil), 1 + i % 2, 1 + i % 2, 10, i % 11});
  }
  return text;
}

// From the files to the first page, as F2 does it.
void BM_TableAndFirstPageFromTheFiles(benchmark::State& state) {
  test_support::HeadlessRig rig;
  {
    std::ofstream scores(rig.folder.path() / "Scores.DAT", std::ios::binary);
    for (const std::string& record : Records()) scores << record;
    std::ofstream(rig.folder.path() / history::kFileName, std::ios::binary) << History();
  }
  score::FolderScoreStore scores(rig.runtime);
  for (auto _ : state) {
    const score::ClassRecords read = scores.ReadClass();
    const std::vector<PupilProgress> pupils = BuildClassProgress(read.records, read.history);
    benchmark::DoNotOptimize(ScreenPageRows(pupils, 0));
  }
}
BENCHMARK(BM_TableAndFirstPageFromTheFiles)->Unit(benchmark::kMillisecond);

void BM_BuildClassProgress(benchmark::State& state) {
  const auto records = Records();
  const std::string history = History();
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildClassProgress(records, history));
  }
}
BENCHMARK(BM_BuildClassProgress)->Unit(benchmark::kMillisecond);

void BM_ScreenPage(benchmark::State& state) {
  const auto pupils = BuildClassProgress(Records(), History());
  int first = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScreenPageRows(pupils, first));
    first = ClampFirstPupil(first + kPupilsPerScreenPage, kPupils);
  }
}
BENCHMARK(BM_ScreenPage);

void BM_ParseHistoryOnly(benchmark::State& state) {
  const std::string history = History();
  for (auto _ : state) {
    size_t entries = 0;
    history::ForEachEntry(history, [&](const history::HistoryEntryView&) { ++entries; });
    benchmark::DoNotOptimize(entries);
  }
}
BENCHMARK(BM_ParseHistoryOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tutor::hub
