// SPDX-License-Identifier: GPL-3.0-or-later
// factdrill headless, pauses in virtual time: a whole 20-problem speed drill and a whole
// 20-problem do-it-yourself set from the first key to the results sentence, and the work of one
// answer key in the speed drill, from the key to the changed framebuffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "factdrill/factdrill.h"
#include "factdrill/factdrill_lesson.h"
#include "runtime/control.h"
#include "tests/headless_rig.h"

namespace tutor {
namespace {

using test_support::HeadlessRig;

constexpr int kProblems = 20;

struct Fact {
  int addend1, addend2;
};

// Twenty facts from 1 + 1 to 9 + 9, one-digit and two-digit sums mixed.
std::vector<Fact> SetOfFacts() {
  std::vector<Fact> facts;
  for (int i = 0; i < kProblems; ++i) facts.push_back({1 + (i * 4) % 9, 1 + (i * 7 + 3) % 9});
  return facts;
}

void GiveFact(std::vector<double>& values, const Fact& fact, int i) {
  values.insert(values.end(), {(fact.addend1 - 0.5) / 9, (fact.addend2 - 0.5) / 9,
                               (i % 7 + 0.5) / 7, (i % 5 + 0.5) / 5});
}

enum class Praised { kNo, kYes };

// Keys and random values for a whole set: every fourth answer wrong by one, so the wrong
// answers' pauses and cross-outs are part of the work.
void ScriptSet(HeadlessRig& rig, char mode, Praised praised, const std::string& afterAnswer) {
  std::vector<double> values;
  std::string keys = std::string(1, mode) + "20{enter}";
  const std::vector<Fact> facts = SetOfFacts();
  for (int i = 0; i < kProblems; ++i) {
    GiveFact(values, facts[static_cast<size_t>(i)], i);
    const int sum = facts[static_cast<size_t>(i)].addend1 + facts[static_cast<size_t>(i)].addend2;
    const bool right = i % 4 != 3;
    if (right && praised == Praised::kYes) values.push_back(0.3);
    keys += std::to_string(right ? sum : sum + 1) + afterAnswer;
  }
  GiveFact(values, facts[0], 0);  // made after the last problem
  rig.runtime.random().GiveNextValues(values);
  rig.Type(keys);
}

void RunWholeSet(benchmark::State& state, char mode, Praised praised,
                 const std::string& afterAnswer) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<HeadlessRig>();
    rig->block.SharedName1[1] = "Ann";
    rig->block.SharedName2[1] = "Ann";
    ScriptSet(*rig, mode, praised, afterAnswer);
    std::unique_ptr<Lesson> lesson = MakeFactdrill(rig->runtime, rig->block);
    state.ResumeTiming();
    try {
      lesson->ProgramStart();
    } catch (const RunEnded&) {
      // The keys run out at the after-lesson menu.
    }
    state.PauseTiming();
    if (rig->ScreenLine(10).find("You got 15 right in 20 problems") == std::string::npos) {
      state.SkipWithError("the set did not end in its results sentence");
    }
    lesson.reset();
    rig.reset();
    state.ResumeTiming();
  }
}

void BM_SpeedDrillOf20(benchmark::State& state) { RunWholeSet(state, '4', Praised::kNo, ""); }
void BM_DoItYourselfOf20(benchmark::State& state) { RunWholeSet(state, '3', Praised::kYes, " "); }

void BM_SpeedDrillAnswerKey(benchmark::State& state) {
  HeadlessRig rig;
  Factdrill lesson(rig.runtime, rig.block);
  lesson.LessonMode = LessonOption::kAnswersOnly;
  lesson.ScoreFormat = "####";
  rig.runtime.random().GiveNextValues({(2 - 0.5) / 9, (3 - 0.5) / 9, 0.1, 0.1});
  lesson.MakeFactProblem();
  lesson.DrawWorkFrame();
  rig.Type("5");
  lesson.RunSpeedDrill();  // the problem on the screen, answered once
  for (auto _ : state) {
    lesson.Score = 0;
    rig.Type("5");
    lesson.AnswerAndJudge(kSpeedDrillLayout);
    benchmark::DoNotOptimize(rig.runtime.screen().Pixels().data());
  }
  if (lesson.Score != 1) state.SkipWithError("the key was not judged right");
}

BENCHMARK(BM_SpeedDrillOf20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoItYourselfOf20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeedDrillAnswerKey)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tutor
