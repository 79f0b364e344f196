// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/module/cups_queue.h"

#include <cups/cups.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "runtime/printout/module/broken_pipe_guard.h"

namespace tutor {

namespace {

using Clock = std::chrono::steady_clock;

// Puts one PDF on a CUPS queue as a single job, or tells why it could not. SubmitToPrintQueue
// connects, settles on a queue, creates the job and then streams the file into it; the order is
// fixed, as each step uses what the one before it yielded. One Deadline on its stack is shared by
// these steps through the WaitOn callback. After a step that may have timed out, its flag is
// looked at before libcups's last error, so that a silent server is not reported as a refusal.
constexpr size_t kChunkBytes = 64 * 1024;
// How often libcups, waiting for the server, asks whether to wait on.
constexpr double kAskEverySeconds = 0.25;

QueueOutcome NotQueued(QueueProblem problem, std::string why, std::string queue = "") {
  return QueueOutcome{QueueState::kNotQueued, std::move(queue), 0, std::move(why), problem};
}

// The null check matters: building a std::string from a null pointer is undefined.
std::string LastCupsError() {
  return cupsLastErrorString() ? cupsLastErrorString() : "unknown error";
}

using Connection = std::unique_ptr<http_t, decltype(&httpClose)>;
using Response = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

// Every wait of libcups on the connection ends at the deadline: libcups asks this callback each
// time a wait runs out, and gives up when it says no.
struct Deadline {
  Clock::time_point at;
  // Stays true once set, which lets the caller tell a timeout from an ordinary failure of the same
  // call.
  bool passed = false;
};

// Answers 1 to wait on and 0 to give up. libcups asks only when a wait of kAskEverySeconds runs
// out, so a stalled call can end about a quarter of a second after the deadline.
int WaitOn(http_t*, void* data) {
  auto* deadline = static_cast<Deadline*>(data);
  if (Clock::now() < deadline->at) return 1;
  deadline->passed = true;
  return 0;
}

// Creates the job on the queue; 0 when the server did not (cupsLastError says why).
int CreateJob(http_t* http, const std::string& queue, const std::string& title,
              const std::string& media) {
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", queue.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  // Without a keyword the attribute is left out, and the queue's own default paper applies.
  if (!media.empty()) {
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, media.c_str());
  }
  // cupsDoRequest frees the request itself, so only the response needs an owner.
  const Response response(cupsDoRequest(http, request, "/printers/"), &ippDelete);
  // IPP_STATUS_OK_EVENTS_COMPLETE is the highest of the success codes, so a job accepted with a
  // substituted attribute still counts as created.
  if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return 0;
  ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
  return id ? ippGetInteger(id, 0) : 0;
}

// Sends the file as the job's one document; "" when the server took it all.
std::string SendDocument(http_t* http, const char* queue, int job,
                         const std::filesystem::path& pdf) {
  std::ifstream file(pdf, std::ios::binary);
  // The job already exists on the server by now, so this failure too makes the caller cancel it.
  if (!file) return "cannot read " + pdf.string();
  const std::string documentName = pdf.filename().string();
  // The final 1 marks this as the job's last document, so the server need not wait for another.
  if (cupsStartDocument(http, queue, job, documentName.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    return LastCupsError();
  }
  std::vector<char> chunk(kChunkBytes);
  // The last read usually comes up short and fails the stream, yet its bytes must still go out,
  // hence the gcount test. A file of 150000 bytes goes as 65536, 65536 and 18928; the next read
  // yields 0 and ends the loop.
  while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
    if (cupsWriteRequestData(http, chunk.data(), static_cast<size_t>(file.gcount())) !=
        HTTP_STATUS_CONTINUE) {
      // Ends the request that was begun, so that the caller can use the connection for the cancel.
      cupsFinishDocument(http, queue);
      return LastCupsError();
    }
  }
  if (cupsFinishDocument(http, queue) != IPP_STATUS_OK) return LastCupsError();
  return "";
}

// The machine's queues that this user may print on; 0 when none or unknown.
int QueueCount(http_t* http) {
  cups_dest_t* destinations = nullptr;
  const int count = cupsGetDests2(http, &destinations);
  cupsFreeDests(count, destinations);
  return count;
}

}  // namespace

std::string MediaKeyword(const PaperSize& paper) {
  if (const pwg_media_t* known = pwgMediaForLegacy(paper.name.c_str())) return known->pwg;
  // A paper of its own: its size, in hundredths of a millimetre.
  constexpr double kHundredthsPerPoint = 2540.0 / 72.0;
  // Adding 0.5 rounds to the nearest unit where the cast alone would cut off: 842 points are
  // 29703.89 hundredths, passed as 29704 and not 29703.
  const pwg_media_t* size =
      pwgMediaForSize(static_cast<int>(paper.widthPoints * kHundredthsPerPoint + 0.5),
                      static_cast<int>(paper.heightPoints * kHundredthsPerPoint + 0.5));
  return size ? size->pwg : "";
}

QueueOutcome SubmitToPrintQueue(const std::filesystem::path& pdf, const std::string& title,
                                const PaperSize& paper, const PrintQueueChoice& choice,
                                std::chrono::milliseconds bound) {
  if (choice.kind == QueueChoiceKind::kNone) {
    return NotQueued(QueueProblem::kPrintingOff, "the print queue is set to none");
  }
  // Made before the connection and so destroyed after it, which keeps the signal held back while
  // httpClose runs as well.
  const BrokenPipeGuard guard;
  // Must outlive the connection, which keeps a pointer to it once httpSetTimeout is called.
  Deadline deadline{Clock::now() + bound};
  const std::string server = cupsServer();
  const std::string noAnswer = "the print server at " + server + " did not answer";
  Connection http(httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                               static_cast<int>(bound.count()), nullptr),
                  &httpClose);
  if (!http) {
    // WaitOn is not installed yet, so the flag cannot tell; the clock does. A failure before the
    // bound is up means no server, one after it means no answer.
    if (Clock::now() >= deadline.at) return NotQueued(QueueProblem::kNoAnswer, noAnswer);
    return NotQueued(QueueProblem::kNoServer, "no print server at " + server);
  }
  httpSetTimeout(http.get(), kAskEverySeconds, WaitOn, &deadline);
  std::string queue = choice.name;
  if (choice.kind == QueueChoiceKind::kSystemDefault) {
    // The user's own choice (PRINTER, LPDEST, lpoptions) first, then the server's default.
    const char* name = cupsGetDefault2(http.get());
    if (deadline.passed) return NotQueued(QueueProblem::kNoAnswer, noAnswer);
    if (!name) {
      // A null name has two meanings: the request failed, or there is no default. Not-found
      // belongs to the second, so it goes on to the count below.
      if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
          cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        return NotQueued(QueueProblem::kRefused, "the print server says " + LastCupsError());
      }
      const int queues = QueueCount(http.get());
      // The count may itself have timed out, and its 0 would then wrongly read as a machine
      // without queues.
      if (deadline.passed) return NotQueued(QueueProblem::kNoAnswer, noAnswer);
      if (queues > 0) {
        return NotQueued(QueueProblem::kNoDefaultChosen,
                         "the machine has no default print queue (it has " +
                             std::to_string(queues) + "; lpadmin -d NAME makes one the default)");
      }
      return NotQueued(QueueProblem::kNoDefaultQueue,
                       "the machine has no default print queue (it has none)");
    }
    queue = name;
  }
  const int job = CreateJob(http.get(), queue, title, MediaKeyword(paper));
  if (deadline.passed) return NotQueued(QueueProblem::kNoAnswer, noAnswer);
  if (job == 0) {
    // No libcups call has come between, so the last error is still the one CreateJob left.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
      return NotQueued(QueueProblem::kNoSuchQueue, "there is no print queue " + queue, queue);
    }
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
      return NotQueued(QueueProblem::kNotAccepting,
                       "queue " + queue + " refused the job: " + LastCupsError(), queue);
    }
    return NotQueued(QueueProblem::kRefused,
                     "queue " + queue + " refused the job: " + LastCupsError(), queue);
  }
  const std::string failure = SendDocument(http.get(), queue.c_str(), job, pdf);
  if (!failure.empty()) {
    // Takes back the job already created, so that no empty or half-sent one stays in the queue.
    // After a timeout this is skipped, as it would mean one more request to a silent server. The
    // failure text was copied earlier because the cancel replaces the last error.
    if (!deadline.passed) cupsCancelJob2(http.get(), queue.c_str(), job, 0);
    if (deadline.passed) return NotQueued(QueueProblem::kNoAnswer, noAnswer);
    return NotQueued(QueueProblem::kRefused, "queue " + queue + " did not take the job: " + failure,
                     queue);
  }
  return QueueOutcome{QueueState::kQueued, queue, job, "", QueueProblem::kNone};
}

}  // namespace tutor
