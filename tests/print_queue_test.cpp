// SPDX-License-Identifier: GPL-3.0-or-later
// Printouts and the print queue, against a print server of the test's own whose queues print
// into files: the worksheet arrives as a PDF at the default queue or at the one chosen, and a
// machine without a queue or a server, a queue that refuses or a server that does not answer
// keeps the PDF without failing; the screen's words say which.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <chrono>
#include <ctime>
#include <optional>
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

// libcups asks the server named here, and reads no user's or system's queue settings. Its
// server setting is each thread's own, and the printouts reach the queue on a thread of their
// own: the environment names the server for every thread.
class PrintQueueTest : public ::testing::Test {
 protected:
  ~PrintQueueTest() override { cupsSetServer(nullptr); }

  void UseServer(const std::string& socket) {
    serverVariable.emplace("CUPS_SERVER", socket);
    cupsSetServer(socket.c_str());
  }

  // Prints the worksheet with the queue setting; returns the report line.
  std::string PrintWorksheet(const std::string& queueSetting) {
    PrintoutFolder folder(data.path(), PrintQueueChoice::FromSetting(queueSetting), report,
                          [] { return std::time_t{1797761100}; }, PrintoutModule(), notices);
    folder.Print(worksheet);
    return report.str();
  }
  // What the screen said about the print.
  std::string Words() const {
    return notices->Posted().empty() ? "(nothing)" : notices->Posted().back();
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
  std::optional<EnvironmentSetting> serverVariable;
  std::ostringstream report;
  std::shared_ptr<NoticeBoard> notices = std::make_shared<NoticeBoard>();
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
  EXPECT_EQ(Words(), "Printed on Lab-1");
}

TEST_F(PrintQueueTest, ChosenQueueGetsTheWorksheet) {
  PrivatePrintServer server({"Lab-1", "Lab-2"}, "Lab-1");
  START_OR_SKIP(server);
  const std::string line = PrintWorksheet("Lab-2");
  const std::string pdf = ReadWholeFile(SavedPdf());
  EXPECT_EQ(line.rfind(Saved() + "printed to queue Lab-2 as job ", 0), 0u) << line;
  EXPECT_EQ(server.DeviceOutput("Lab-2", pdf.size()), pdf);
  EXPECT_EQ(Words(), "Printed on Lab-2");
}

struct NotQueuedCase {
  const char* name;
  const char* defaultQueue;
  const char* setting;
  const char* why;    // on standard error
  const char* said;   // on the screen, before where the sheet is
};

void PrintTo(const NotQueuedCase& c, std::ostream* out) { *out << c.name; }

class PrintQueueNotQueued : public PrintQueueTest,
                            public ::testing::WithParamInterface<NotQueuedCase> {};

TEST_P(PrintQueueNotQueued, KeepsThePdfAndSaysWhy) {
  const NotQueuedCase& c = GetParam();
  PrivatePrintServer server({"Lab-1", "Lab-3"}, c.defaultQueue, {"Lab-3"});
  START_OR_SKIP(server);
  const std::string line = PrintWorksheet(c.setting);
  EXPECT_EQ(line.rfind(Saved() + "not queued: " + c.why, 0), 0u) << line;
  EXPECT_EQ(ReadWholeFile(SavedPdf()).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(JobsOnServer(), 0);
  EXPECT_EQ(Words(), std::string("Saved, not printed: ") + c.said +
                         ". The sheet is in ~/printouts");
}

INSTANTIATE_TEST_SUITE_P(Machines, PrintQueueNotQueued,
                         ::testing::Values(NotQueuedCase{"NoDefaultQueue", "", "",
                                                         "the machine has no default print queue "
                                                         "(it has 2; lpadmin -d NAME",
                                                         "no printer is chosen as the default"},
                                           NotQueuedCase{"UnknownQueue", "Lab-1", "Lab-9",
                                                         "there is no print queue Lab-9",
                                                         "there is no printer Lab-9"},
                                           NotQueuedCase{"QueueRefuses", "Lab-1", "Lab-3",
                                                         "queue Lab-3 refused the job",
                                                         "the printer Lab-3 is not taking jobs"},
                                           NotQueuedCase{"QueueSetToNone", "Lab-1", "none",
                                                         "the print queue is set to none",
                                                         "printing is turned off"}),
                         test_support::CaseName());

TEST_F(PrintQueueTest, NoPrintServerKeepsThePdf) {
  const std::string socket = (data.path() / "no-server.sock").string();
  UseServer(socket);
  const std::string line = PrintWorksheet("");
  EXPECT_EQ(line, Saved() + "not queued: no print server at " + socket + "\n");
  EXPECT_EQ(ReadWholeFile(SavedPdf()).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(Words(),
            "Saved, not printed: the print server is not running. The sheet is in ~/printouts");
}

TEST_F(PrintQueueTest, ServerWithoutAnyQueueSaysNoPrinterIsSetUp) {
  PrivatePrintServer server({}, "");
  START_OR_SKIP(server);
  const std::string line = PrintWorksheet("");
  EXPECT_EQ(line, Saved() + "not queued: the machine has no default print queue (it has none)\n");
  EXPECT_EQ(Words(), "Saved, not printed: no printer is set up. The sheet is in ~/printouts");
}

// The job says which paper its PDF was laid out for, so that a queue whose own default is
// Letter prints an A4 sheet as A4.
TEST_F(PrintQueueTest, JobCarriesThePaperOfItsPdf) {
  struct Case {
    const char* paper;
    const char* media;
  };
  for (const Case& c : {Case{"a4", "iso_a4_210x297mm"}, Case{"letter", "na_letter_8.5x11in"}}) {
    SCOPED_TRACE(c.paper);
    EnvironmentSetting paper("PAPERSIZE", c.paper);
    PrivatePrintServer server({"Lab-1"}, "Lab-1");
    START_OR_SKIP(server);
    const std::string line = PrintWorksheet("");
    const std::string queued = "printed to queue Lab-1 as job ";
    const size_t at = line.find(queued);
    ASSERT_NE(at, std::string::npos) << line;
    const int job = std::stoi(line.substr(at + queued.size()));
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "media");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    ASSERT_NE(response, nullptr) << cupsLastErrorString();
    ipp_attribute_t* media = ippFindAttribute(response, "media", IPP_TAG_ZERO);
    EXPECT_STREQ(media ? ippGetString(media, 0, nullptr) : "(none)", c.media);
    ippDelete(response);
    report.str("");
    std::filesystem::remove_all(data.path() / "printouts");
  }
}

// A hung server (stopped, so it takes the connection and never answers) costs the bound, not
// minutes, and is named as what it is. The files are saved first and the program goes on while
// the queue is tried.
TEST_F(PrintQueueTest, HungServerCostsSecondsAndIsSaidSo) {
  for (const char* setting : {"", "Lab-1"}) {
    SCOPED_TRACE(*setting ? setting : "default queue");
    PrivatePrintServer server({"Lab-1"}, "Lab-1");
    START_OR_SKIP(server);
    server.Freeze();
    std::ostringstream log;
    auto board = std::make_shared<NoticeBoard>();
    PrintoutFolder folder(data.path(), PrintQueueChoice::FromSetting(setting), log,
                          [] { return std::time_t{1797761100}; }, PrintoutModule(), board);
    const auto start = std::chrono::steady_clock::now();
    PrintJob answers("addition-answers");
    answers.Text(worksheet.Bytes());
    const std::shared_ptr<const PrintTicket> ticket = folder.Submit({worksheet, answers});
    EXPECT_EQ(ticket->Outcome().state, PrintState::kSending) << "handed over in the background";
    EXPECT_EQ(ReadWholeFile(SavedPdf()).rfind("%PDF-", 0), 0u) << "saved before the queue";
    const PrintOutcome outcome = ticket->WaitFor(std::chrono::seconds(60));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, 2 * PrintoutFolder::kQueueBound) << "both jobs within one bound";
    EXPECT_EQ(outcome.state, PrintState::kSavedOnly);
    EXPECT_EQ(outcome.words,
              "Saved, not printed: the print server did not answer. The sheets are in ~/printouts");
    EXPECT_EQ(board->Posted(), std::vector<std::string>{outcome.words});
    EXPECT_NE(log.str().find("not queued: the print server at " + server.Socket() +
                             " did not answer"),
              std::string::npos)
        << log.str();
    server.Thaw();
    std::filesystem::remove_all(data.path() / "printouts");
  }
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
