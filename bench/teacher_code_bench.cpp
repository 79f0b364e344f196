// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher code's hash against guessing: what one check costs (the teacher waits that long
// once, a guesser for every code tried), and from it how long trying every code of 8 letters
// and digits takes a school's computer of 4 cores, which holds that many checks at once in
// memory. The goal is years.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "tutorhub/teacher/teacher_code.h"

namespace tutor {
namespace {

constexpr double kCores = 4;
constexpr double kSecondsPerYear = 365.25 * 86400;

void TeacherCodeCheck(benchmark::State& state) {
  const std::string hash = hub::HashTeacherCode("Owls 42!");
  double seconds = 0;
  int64_t checks = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(hub::CheckTeacherCode(hash, "Owls 43!"));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++checks;
  }
  const double perCheck = seconds / static_cast<double>(checks);
  // Every code of that kind, and the codes of small letters and digits only.
  state.counters["years_8_letters_digits"] = std::pow(62, 8) * perCheck / kCores / kSecondsPerYear;
  state.counters["years_8_small_letters_digits"] =
      std::pow(36, 8) * perCheck / kCores / kSecondsPerYear;
}
BENCHMARK(TeacherCodeCheck)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
}  // namespace tutor
