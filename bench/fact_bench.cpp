// SPDX-License-Identifier: GPL-3.0-or-later
// The facts a pupil knows, from kept answers: choosing a pupil's next practice set from 100,000
// answers (goal: under 5 ms), and the teacher's grid of a class of 30 from a school year of
// answers, 30 pupils answering 40 facts on each of 190 days (goal: under 50 ms). Each is timed
// from the answers as a pupil's facts (what the choice works on) and from answers.csv's text
// (what a lesson and the teacher's view read).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "lessonlib/answer_log.h"
#include "lessonlib/fact_choice.h"
#include "lessonlib/fact_grid.h"

namespace tutor::facts {
namespace {

constexpr int kFirstDay = 20700;

std::string Iso(int day) {
  // The days of 2026-09-03 and after, as YYYY-MM-DD, good enough for a benchmark's dates.
  static const int kMonthDays[] = {30, 31, 30, 31, 31, 28, 31, 30, 31, 30, 31, 31};
  int month = 9, dayOfMonth = 3 + (day - kFirstDay), year = 2026;
  for (int i = 0; dayOfMonth > kMonthDays[i % 12]; ++i) {
    dayOfMonth -= kMonthDays[i % 12];
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
  return text;
}

// `count` answers of `pupils` pupils, `perDay` a pupil a day, of every kind: quick, slow, wrong.
std::string Answers(int pupils, int count, int perDay) {
  std::string text = answers::HeaderLine();
  std::string date;
  for (int i = 0; i < count; ++i) {
    const int pupil = i % pupils;
    const int day = kFirstDay + i / (pupils * perDay);
    if (i % (pupils * perDay) == 0) date = Iso(day);
    const int a = 1 + (i * 7) % 9, b = 1 + (i * 5 / 3) % 9;
    const bool right = i % 7 != 0;
    text += answers::AnswerLine({date, "10:00:00", {"Room 4", "Pupil " + std::to_string(pupil)},
                                 "factpractice", 3, a, b,
                                 std::to_string(right ? a + b : a + b + 1),
                                 right ? score::AnswerMark::kRight : score::AnswerMark::kWrong,
                                 800 + (i * 131) % 5000});
  }
  return text;
}

void BM_NextSetFromAPupilsFacts(benchmark::State& state) {
  const std::string text = Answers(1, 100000, 40);
  const FactHistory history = FactsOfPupil(text, "Room 4", "Pupil 0");
  uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(ChooseFacts(history, kFirstDay + 2600, ++seed));
}
BENCHMARK(BM_NextSetFromAPupilsFacts)->Unit(benchmark::kMicrosecond);

void BM_NextSetFrom100000AnswersText(benchmark::State& state) {
  const std::string text = Answers(1, 100000, 40);
  state.counters["bytes"] = static_cast<double>(text.size());
  uint64_t seed = 1;
  for (auto _ : state) {
    const FactHistory history = FactsOfPupil(text, "Room 4", "Pupil 0");
    benchmark::DoNotOptimize(ChooseFacts(history, kFirstDay + 2600, ++seed));
  }
}
BENCHMARK(BM_NextSetFrom100000AnswersText)->Unit(benchmark::kMillisecond);

void BM_ClassGridFromAYearOfAnswersText(benchmark::State& state) {
  const std::string text = Answers(30, 30 * 40 * 190, 40);
  state.counters["bytes"] = static_cast<double>(text.size());
  for (auto _ : state) {
    std::vector<FactGrid> grids;
    for (const PupilFacts& pupil : FactsOfPupils(text)) grids.push_back(GridOf(pupil.history));
    benchmark::DoNotOptimize(WeakestFacts(grids, 10));
  }
}
BENCHMARK(BM_ClassGridFromAYearOfAnswersText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tutor::facts
