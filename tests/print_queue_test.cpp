// SPDX-License-Identifier: GPL-3.0-or-later
// Printouts and the print queue, against a print server of the test's own whose queues print
// into files: the worksheet arrives as a PDF at the default queue or at the one chosen, and a
// machine without a queue or a server keeps the PDF without failing.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <ctime>
#include <sstream>
#include <string>

#include "runtime/printout/module/broken_pipe_guard.h"
#include "runtime/printout/printout_folder.h"
#include "tests/printout_tools.h"
#include "tests/private_print_server.h"
#include "tests/sample_print_jobs.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

using test_support::EnvironmentSetting;
using test_support::PrivatePrintServer;
using test_support::ReadWholeFile;

// libcups asks the server named here, and reads no user's or system's queue settings.
class PrintQueueTest : public ::testing::Test {
 protected:
  ~PrintQueueTest() override { cupsSetServer(nullptr); }

  void UseServer(const std::string& socket) { cupsSetServer(socket.c_str()); }

  // Prints the worksheet with the queue setting; returns the report line.
  std::string PrintWorksheet(const std::string& queueSetting) {
    PrintoutFolder folder(data.path(), PrintQueueChoice::FromSetting(queueSetting), report,
                          [] { return std::time_t{1797761100}; });
    folder.Print(worksheet);
    return report.str();
  }

  std::filesystem::path SavedPdf() const {
    for (const auto& entry : std::filesystem::directory_iterator(data.path() / "printouts")) {
      if (entry.path().extension() == ".pdf") return entry.path();
    }
    return {};
  }

  static int JobsOnServer() {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
  }

  std::string Saved() const { return "printer: " + SavedPdf().string() + " saved, "; }

  test_support::TempFolder data;
  EnvironmentSetting home{"HOME", data.path().string()};
  EnvironmentSetting serverRoot{"CUPS_SERVERROOT", (data.path() / "no-client-settings").string()};
  EnvironmentSetting printer{"PRINTER", std::nullopt};
  EnvironmentSetting destination{"LPDEST", std::nullopt};
  std::ostringstream report;
  PrintJob worksheet =
      test_support::SumsheetJob(test_support::SampleSumsheetProblems(4, 3, 18), "12-20-2026");
};

#define START_OR_SKIP(server)                                                                 \
  if (!(server).Running()) GTEST_SKIP() << "no private print server: " << (server).Problem(); \
  UseServer((server).Socket())

TEST_F(PrintQueueTest, DefaultQueueGetsTheWorksheetAsPdf) {
  PrivatePrintServer server({"Lab-1", "Lab-2"}, "Lab-1");
  START_OR_SKIP(server);
  const std::string line = PrintWorksheet("");
  const std::string pdf = ReadWholeFile(SavedPdf());
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(line.rfind(Saved() + "printed to queue Lab-1 as job ", 0), 0u) << line;
  EXPECT_EQ(server.DeviceOutput("Lab-1", pdf.size()), pdf);
  EXPECT_EQ(JobsOnServer(), 1);
}

TEST_F(PrintQueueTest, ChosenQueueGetsTheWorksheet) {
  PrivatePrintServer server({"Lab-1", "Lab-2"}, "Lab-1");
  START_OR_SKIP(server);
  const std::string line = PrintWorksheet("Lab-2");
  const std::string pdf = ReadWholeFile(SavedPdf());
  EXPECT_EQ(line.rfind(Saved() + "printed to queue Lab-2 as job ", 0), 0u) << line;
  EXPECT_EQ(server.DeviceOutput("Lab-2", pdf.size()), pdf);
}

struct NotQueuedCase {
  const char* name;
  const char* defaultQueue;
  const char* setting;
  const char* why;
};

void PrintTo(const NotQueuedCase& c, std::ostream* out) { *out << c.name; }

class PrintQueueNotQueued : public PrintQueueTest,
                            public ::testing::WithParamInterface<NotQueuedCase> {};

TEST_P(PrintQueueNotQueued, KeepsThePdfAndSaysWhy) {
  const NotQueuedCase& c = GetParam();
  PrivatePrintServer server({"Lab-1"}, c.defaultQueue);
  START_OR_SKIP(server);
  const std::string line = PrintWorksheet(c.setting);
  EXPECT_EQ(line, Saved() + "not queued: " + c.why + "\n");
  EXPECT_EQ(ReadWholeFile(SavedPdf()).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(JobsOnServer(), 0);
}

INSTANTIATE_TEST_SUITE_P(Machines, PrintQueueNotQueued,
                         ::testing::Values(NotQueuedCase{"NoDefaultQueue", "", "",
                                                         "the machine has no default print queue"},
                                           NotQueuedCase{"UnknownQueue", "Lab-1", "Lab-9",
                                                         "there is no print queue Lab-9"},
                                           NotQueuedCase{"QueueSetToNone", "Lab-1", "none",
                                                         "the print queue is set to none"}),
                         test_support::CaseName());

TEST_F(PrintQueueTest, NoPrintServerKeepsThePdf) {
  const std::string socket = (data.path() / "no-server.sock").string();
  UseServer(socket);
  const std::string line = PrintWorksheet("");
  EXPECT_EQ(line, Saved() + "not queued: no print server at " + socket + "\n");
  EXPECT_EQ(ReadWholeFile(SavedPdf()).rfind("%PDF-", 0), 0u);
}

// A print server that goes away in the middle of a job must not end the program.
TEST(BrokenPipeGuardTest, WriteToAClosedSocketFailsInsteadOfEndingTheProgram) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  close(ends[1]);
  {
    const BrokenPipeGuard guard;
    EXPECT_EQ(send(ends[0], "x", 1, 0), -1);
    EXPECT_EQ(errno, EPIPE);
  }
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  close(ends[0]);
}

}  // namespace
}  // namespace tutor
