// SPDX-License-Identifier: GPL-3.0-or-later
// Print jobs as files in the printouts folder: names that say what and when, the raw stream
// beside the PDF, the line on standard error, and faults that name the file and touch nothing.
#include "runtime/printout/printout_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "runtime/backend_factory.h"
#include "runtime/control.h"
#include "runtime/printer/printer.h"
#include "tests/headless_rig.h"
#include "tests/printout_tools.h"
#include "tests/sample_print_jobs.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::EnvironmentSetting;
using test_support::ReadWholeFile;

// Prints jobs into a temporary data folder and checks the files left there, the text reported and
// the faults thrown. The fixture pins time zone, paper size and clock, so file names can be
// written out in full, and keeps the print queue at none. Full disks are imitated by a limit on
// file size that holds only while a job is printed. Jobs submitted together are checked as one
// unit, sharing a time and a number and leaving no files if one of them fails.
std::time_t At(int year, int month, int day, int hour, int minute) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  return timegm(&parts);
}

// A set is sorted, so comparisons do not depend on the order in which the folder lists its
// entries. The folder must exist, or the iterator throws.
std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

PrintJob FactsJob() {
  PrintJob job("addition-facts");
  // The octal escape ends after three digits. Written as \x0e it would run on into the A and the
  // two Ds, which are hex digits too.
  job.Text("\016ADDITION FACTS WORKSHEET");  // in double width
  job.EndLine();
  job.Text("\x0c");
  job.EndLine();
  return job;
}

class PrintoutFolderTest : public ::testing::Test {
 protected:
  // The members are initialized before this body runs, so TZ already says UTC when tzset reads it.
  PrintoutFolderTest() { tzset(); }
  ~PrintoutFolderTest() override { tzset(); }

  // Each call gives a new folder object over the same data path and report, with a clock that
  // stands at 10:05 and so puts 2026-12-20-1005 in every name.
  PrintoutFolder Folder() {
    return PrintoutFolder(data.path(), PrintQueueChoice::FromSetting("none"), report,
                          [] { return At(2026, 12, 20, 10, 5); });
  }
  std::filesystem::path Printouts() const { return data.path() / "printouts"; }

  EnvironmentSetting zone{"TZ", "UTC"};
  EnvironmentSetting paper{"PAPERSIZE", "letter"};
  test_support::TempFolder data;
  std::ostringstream report;
  PrintJob worksheet =
      test_support::SumsheetJob(test_support::SampleSumsheetProblems(3, 2, 18), "12-20-2026");
};

TEST_F(PrintoutFolderTest, NamesSayWhatAndWhenAndNeverReplaceAFile) {
  std::filesystem::create_directories(Printouts());
  // Only the PDF name is taken, yet the first print must move both of its files to -2, so that a
  // raw stream and its PDF keep the same stem. The temporary stream closes at the end of this
  // statement, before anything is printed.
  std::ofstream(Printouts() / "addition-worksheet-2026-12-20-1005.pdf") << "an earlier printout";
  PrintoutFolder folder = Folder();
  folder.Print(worksheet);
  folder.Print(worksheet);
  folder.Print(FactsJob());

  EXPECT_EQ(
      FileNames(Printouts()),
      (std::set<std::string>{
          "addition-worksheet-2026-12-20-1005.pdf", "addition-worksheet-2026-12-20-1005-2.pdf",
          "addition-worksheet-2026-12-20-1005-2.prn", "addition-worksheet-2026-12-20-1005-3.pdf",
          "addition-worksheet-2026-12-20-1005-3.prn", "addition-facts-2026-12-20-1005.pdf",
          "addition-facts-2026-12-20-1005.prn"}));
  EXPECT_EQ(ReadWholeFile(Printouts() / "addition-worksheet-2026-12-20-1005.pdf"),
            "an earlier printout");
  EXPECT_EQ(ReadWholeFile(Printouts() / "addition-worksheet-2026-12-20-1005-3.prn"),
            worksheet.Bytes());
  EXPECT_EQ(ReadWholeFile(Printouts() / "addition-facts-2026-12-20-1005.prn"), FactsJob().Bytes());
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // file begins with the PDF signature.
  EXPECT_EQ(ReadWholeFile(Printouts() / "addition-facts-2026-12-20-1005.pdf").rfind("%PDF-", 0),
            0u);

  const std::string folderName = std::filesystem::absolute(Printouts()).string();
  EXPECT_EQ(report.str(), "printer: " + folderName +
                              "/addition-worksheet-2026-12-20-1005-2.pdf saved, "
                              "not queued: the print queue is set to none\n"
                              "printer: " +
                              folderName +
                              "/addition-worksheet-2026-12-20-1005-3.pdf saved, "
                              "not queued: the print queue is set to none\n"
                              "printer: " +
                              folderName +
                              "/addition-facts-2026-12-20-1005.pdf saved, "
                              "not queued: the print queue is set to none\n");
}

TEST_F(PrintoutFolderTest, JobWithNothingOnItMakesNoFile) {
  PrintJob empty("addition-worksheet");
  // A line end alone puts bytes in the stream but nothing on paper, and must count as an empty
  // job: a message in the report, not a fault.
  empty.EndLine();
  Folder().Print(empty);
  // The folder may be absent or empty. The existence check comes first because is_empty throws for
  // a path that does not exist.
  EXPECT_FALSE(std::filesystem::exists(Printouts()) && !std::filesystem::is_empty(Printouts()));
  EXPECT_EQ(report.str(),
            "printer: the addition-worksheet job has nothing on it; no printout made\n");
}

TEST_F(PrintoutFolderTest, FolderThatCannotBeMadeIsAFaultNamingIt) {
  std::ofstream(Printouts()) << "a file where the folder should be";
  PrintoutFolder folder = Folder();
  try {
    folder.Print(worksheet);
    FAIL() << "printed into a file";
  } catch (const ServiceFault& fault) {
    EXPECT_EQ(std::string(fault.what()),
              "printer: " + std::filesystem::absolute(Printouts()).string() +
                  ": cannot make the folder: it is a file, not a folder");
  }
  EXPECT_EQ(ReadWholeFile(Printouts()), "a file where the folder should be");
  EXPECT_EQ(FileNames(data.path()), std::set<std::string>{"printouts"});
}

#ifdef TUTOR_HAVE_WINDOW
TEST_F(PrintoutFolderTest, WindowProgramsPrintIntoTheirDataFolder) {
  // SDL's dummy drivers let the window backend start without a screen or a sound device; both must
  // be set before MakeBackend runs.
  EnvironmentSetting video("SDL_VIDEODRIVER", "dummy");
  EnvironmentSetting audio("SDL_AUDIODRIVER", "dummy");
  BackendRequest request;
  request.kind = BackendKind::kWindow;
  request.dataFolder = data.path();
  request.printQueue = PrintQueueChoice::FromSetting("none");
  Backend backend = MakeBackend(request);
  backend.printer->Print(FactsJob());
  const std::set<std::string> names = FileNames(Printouts());
  // This must stop the test on failure, since the lines below dereference the first and second
  // names. The clock is not pinned here, so only the start of the name is compared.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names.begin()->rfind("addition-facts-", 0), 0u);
  // Both names share a stem and .pdf sorts before .prn, so the second one is the raw stream.
  EXPECT_EQ(ReadWholeFile(Printouts() / *std::next(names.begin())), FactsJob().Bytes());
}
#endif

// A disk that fills up partway, as a limit on the size of any file this process writes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error the printing code can report, so it is set before the limit
    // takes hold.
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    // Only the soft limit is lowered; the hard one stays, so that the destructor may raise the
    // soft one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal does, so the default action is never in force under
    // the small limit.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit previous_{};
  void (*signal_)(int);
};

struct FullDiskCase {
  const char* name;
  rlim_t room;              // bytes a file may grow to
  const char* failingFile;  // the printout the fault names
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of its raw
// bytes.
void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class PrintoutFullDisk : public PrintoutFolderTest,
                         public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(PrintoutFullDisk, IsAFaultNamingTheFileAndLeavesNoPieces) {
  std::filesystem::create_directories(Printouts());
  // An older printout shows that clearing up after the failure removes only the files of the
  // failed job.
  std::ofstream(Printouts() / "addition-facts-2026-12-19-1400.pdf") << "yesterday's printout";
  PrintoutFolder folder = Folder();
  std::string message;
  {
    // The limit covers the whole process, so it ends with this block, before the checks below read
    // files or the test framework writes any.
    FileSizeLimit limit(GetParam().room);
    try {
      folder.Print(worksheet);
    } catch (const ServiceFault& fault) {
      message = fault.what();
    }
  }
  EXPECT_EQ(message, "printer: cannot write " + std::filesystem::absolute(Printouts()).string() +
                         "/" + GetParam().failingFile + ": File too large");
  EXPECT_EQ(FileNames(Printouts()), std::set<std::string>{"addition-facts-2026-12-19-1400.pdf"});
  EXPECT_EQ(ReadWholeFile(Printouts() / "addition-facts-2026-12-19-1400.pdf"),
            "yesterday's printout");
  EXPECT_EQ(report.str(), "");
}

// At 100 bytes the raw stream already fails, so it is written before the PDF. At 4096 it fits and
// the PDF does not, and then the finished raw stream has to be removed as well.
INSTANTIATE_TEST_SUITE_P(Disks, PrintoutFullDisk,
                         ::testing::Values(FullDiskCase{"FullAtTheRawStream", 100,
                                                        "addition-worksheet-2026-12-20-1005.prn"},
                                           FullDiskCase{"FullAtThePdf", 4096,
                                                        "addition-worksheet-2026-12-20-1005.pdf"}),
                         test_support::CaseName());

// A worksheet and its answers are one print: one time in both names, even when the clock turns
// a minute between them or one name is taken, and a disk that fills after the worksheet leaves
// neither.
TEST_F(PrintoutFolderTest, WorksheetAndAnswersShareTheirTimeAndStandOrFallTogether) {
  std::filesystem::create_directories(Printouts());
  std::ofstream(Printouts() / "addition-answers-2026-12-20-1005.prn") << "an earlier printout";
  // Each reading of the clock moves it on a minute: 10:05, then 10:06. Both names carry 1005 only
  // if the time is read once for the whole submission.
  int minute = 5;
  PrintoutFolder folder(data.path(), PrintQueueChoice::FromSetting("none"), report,
                        [&minute] { return At(2026, 12, 20, 10, minute++); });
  PrintJob answers("addition-answers");
  answers.Text(worksheet.Bytes());
  folder.Submit({worksheet, answers})->WaitFor(std::chrono::seconds(10));
  // Only the raw stream name of the answers was taken, but the worksheet moves to -2 with them, so
  // the pair keeps one number as well as one time.
  EXPECT_EQ(FileNames(Printouts()),
            (std::set<std::string>{"addition-answers-2026-12-20-1005.prn",
                                   "addition-worksheet-2026-12-20-1005-2.pdf",
                                   "addition-worksheet-2026-12-20-1005-2.prn",
                                   "addition-answers-2026-12-20-1005-2.pdf",
                                   "addition-answers-2026-12-20-1005-2.prn"}));
}

// The largest file each job makes, printed alone.
size_t LargestFile(const PrintJob& job) {
  test_support::TempFolder scratch;
  std::ostringstream quiet;
  PrintoutFolder(scratch.path(), PrintQueueChoice::FromSetting("none"), quiet,
                 [] { return At(2026, 12, 20, 10, 5); })
      .Print(job);
  size_t largest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path() / "printouts")) {
    // The size limit applies to each file by itself, so the largest file decides whether a job
    // fits, not the sum.
    largest = std::max(largest, static_cast<size_t>(entry.file_size()));
  }
  return largest;
}

TEST_F(PrintoutFolderTest, DiskFullAfterTheWorksheetLeavesNeitherHalf) {
  PrintJob small("addition-worksheet");
  small.Text("1 + 1 =");
  small.EndLine();
  PrintJob answers("addition-answers");
  answers.Text(worksheet.Bytes());
  const size_t smallSize = LargestFile(small);
  const size_t bigSize = LargestFile(answers);
  // The midpoint used as the limit holds the small job but not the big one only if the sizes
  // differ in this order. With 10 and 11 it rounds down to 10, which still lets the small file
  // through.
  ASSERT_LT(smallSize, bigSize);
  PrintoutFolder folder = Folder();
  std::string message;
  {
    FileSizeLimit limit((smallSize + bigSize) / 2);
    try {
      folder.Submit({small, answers});
    } catch (const ServiceFault& fault) {
      message = fault.what();
    }
  }
  // Either file of the answers may be the one that outgrows the limit, so the message is searched
  // for their common stem, without an extension.
  EXPECT_NE(message.find("addition-answers-2026-12-20-1005"), std::string::npos) << message;
  EXPECT_TRUE(FileNames(Printouts()).empty());
  EXPECT_EQ(report.str(), "");
}

}  // namespace
}  // namespace tutor
