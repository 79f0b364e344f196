// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet printers: building each sheet's problems and printing its worksheet and answer
// page to the byte stream a line printer gets.
#include <benchmark/benchmark.h>

#include "factsheet/fact_sheets.h"
#include "sumsheet/addition_sheet.h"

namespace tutor {
namespace {

constexpr std::string_view kDate = "01-05-2027";

// A new fact table and problem order each time, as a fresh start of factsheet makes them.
template <void (FactWorksheets::*PrintSheet)(PrintJob&, std::string_view) const>
void BM_FactSheet(benchmark::State& state) {
  RandomService random;
  random.Seed(36000.25);
  size_t bytes = 0;
  for (auto _ : state) {
    FactWorksheets sheets;
    sheets.BuildFactTable();
    sheets.BuildProblemOrder(random);
    PrintJob job;
    (sheets.*PrintSheet)(job, kDate);
    bytes = job.Bytes().size();
    benchmark::DoNotOptimize(job.Bytes().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FactSheet<&FactWorksheets::PrintAdditionFacts>)
    ->Name("BM_AdditionFactsSheetAndAnswers")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FactSheet<&FactWorksheets::PrintSubtractionFacts>)
    ->Name("BM_SubtractionFactsSheetAndAnswers")
    ->Unit(benchmark::kMicrosecond);

// The largest sheet for each digit count: four addends, 18 problems.
void BM_AdditionSheetAndAnswers(benchmark::State& state) {
  RandomService random;
  random.Seed(36000.25);
  AdditionSheet sheet;
  sheet.SetDigitCount(static_cast<int>(state.range(0)));
  sheet.AddendCount = kMostAddends;
  sheet.ProblemCount = kMostProblems;
  size_t bytes = 0;
  for (auto _ : state) {
    sheet.MakeProblems(random);
    PrintJob worksheet;
    PrintJob answers;
    sheet.PrintAdditionWorksheet(worksheet, kDate);
    sheet.PrintSumAnswers(answers, kDate);
    bytes = worksheet.Bytes().size() + answers.Bytes().size();
    benchmark::DoNotOptimize(worksheet.Bytes().data());
    benchmark::DoNotOptimize(answers.Bytes().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AdditionSheetAndAnswers)->DenseRange(2, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tutor
