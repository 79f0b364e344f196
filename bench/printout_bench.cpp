// A whole addition worksheet job (18 problems of five digits and four addends, worksheet and
// answer page) from the printer stream to a PDF: in memory, and into the printouts folder on
// disk with its raw stream beside it. Goal: under 50 ms for the job on disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "runtime/page_model.h"
#include "runtime/printout/page_pdf.h"
#include "runtime/printout/printout_folder.h"
#include "tests/sample_print_jobs.h"

namespace tutor {
namespace {

PrintJob WidestWorksheet() {
  return test_support::SumsheetJob(test_support::SampleSumsheetProblems(5, 4, 18), "12-20-2026");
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
  const PrintJob job = WidestWorksheet();
  const PaperSize letter{"letter", 612, 792};
  for (auto _ : state) {
    CountingSink sink;
    WritePagesAsPdf(LayOutPages(job.Bytes()), letter, "addition-worksheet", sink);
    benchmark::DoNotOptimize(sink.bytes);
  }
}

void BM_FirstJobOfTheRunToPdfInMemory(benchmark::State& state) { PdfInMemory(state); }
// Runs first and once: it pays for finding and loading the font, as a run's first job does.
BENCHMARK(BM_FirstJobOfTheRunToPdfInMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SumsheetJobToPdfInMemory(benchmark::State& state) { PdfInMemory(state); }
BENCHMARK(BM_SumsheetJobToPdfInMemory)->Unit(benchmark::kMillisecond);

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// On the disk of the folder the benchmark runs in, as a class's data folder would be.
void BM_SumsheetJobToPdfOnDisk(benchmark::State& state) {
  const PrintJob job = WidestWorksheet();
  const std::filesystem::path data =
      std::filesystem::current_path() / ("printout-bench-" + std::to_string(getpid()));
  NullBuffer nothing;
  std::ostream report(&nothing);
  std::time_t minute = 1797761100;
  PrintoutFolder folder(data, PrintQueueChoice::FromSetting("none"), report,
                        [&minute] { return minute += 60; });  // a free name at every job
  for (auto _ : state) folder.Print(job);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_SumsheetJobToPdfOnDisk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tutor
