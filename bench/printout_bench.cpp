// SPDX-License-Identifier: GPL-3.0-or-later
// sumsheet's largest print (18 problems of five digits and four addends: the worksheet job and
// the answer job) from the printer stream to PDFs: in memory, and into the printouts folder on
// disk with the raw streams beside them. Goal: under 50 ms for both pages on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "runtime/printer/page_model.h"
#include "runtime/printout/module/page_pdf.h"
#include "runtime/printout/printout_folder.h"
#include "sumsheet/addition_sheet.h"
#include "sumsheet/sumsheet_texts.h"

namespace tutor {
namespace {

struct WorksheetJobs {
  PrintJob worksheet{sumsheet_texts::kWorksheetJobName};
  PrintJob answers{sumsheet_texts::kAnswersJobName};
};

WorksheetJobs WidestWorksheet() {
  RandomService random;
  random.Seed(36000.25);
  AdditionSheet sheet;
  sheet.SetDigitCount(5);
  sheet.AddendCount = kMostAddends;
  sheet.ProblemCount = kMostProblems;
  sheet.MakeProblems(random);
  WorksheetJobs jobs;
  sheet.PrintAdditionWorksheet(jobs.worksheet, "12-20-2026");
  sheet.PrintSumAnswers(jobs.answers, "12-20-2026");
  return jobs;
}

class CountingSink : public ByteSink {
 public:
  bool Write(const unsigned char*, size_t size) override {
    bytes += size;
    return true;
  }
  size_t bytes = 0;
};

void PdfInMemory(benchmark::State& state) {
  const WorksheetJobs jobs = WidestWorksheet();
  const PaperSize letter{"letter", 612, 792};
  for (auto _ : state) {
    CountingSink sink;
    for (const PrintJob* job : {&jobs.worksheet, &jobs.answers}) {
      WritePagesAsPdf(LayOutPages(job->Bytes()), letter, job->Name(), sink);
    }
    benchmark::DoNotOptimize(sink.bytes);
  }
}

void BM_FirstJobOfTheRunToPdfInMemory(benchmark::State& state) { PdfInMemory(state); }
// Runs first and once: it pays for finding and loading the font, as a run's first job does.
BENCHMARK(BM_FirstJobOfTheRunToPdfInMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SumsheetBothPagesToPdfInMemory(benchmark::State& state) { PdfInMemory(state); }
BENCHMARK(BM_SumsheetBothPagesToPdfInMemory)->Unit(benchmark::kMillisecond);

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// On the disk of the folder the benchmark runs in, as a class's data folder would be.
void BM_SumsheetBothPagesToPdfOnDisk(benchmark::State& state) {
  const WorksheetJobs jobs = WidestWorksheet();
  const std::filesystem::path data =
      std::filesystem::current_path() / ("printout-bench-" + std::to_string(getpid()));
  NullBuffer nothing;
  std::ostream report(&nothing);
  std::time_t minute = 1797761100;
  PrintoutFolder folder(data, PrintQueueChoice::FromSetting("none"), report,
                        [&minute] { return minute += 60; });  // a free name at every job
  for (auto _ : state) {
    folder.Print(jobs.worksheet);
    folder.Print(jobs.answers);
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_SumsheetBothPagesToPdfOnDisk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tutor
