// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/module/cups_queue.h"

#include <cups/cups.h>

#include <fstream>
#include <memory>
#include <vector>

#include "runtime/printout/module/broken_pipe_guard.h"

namespace tutor {

namespace {

constexpr int kConnectMilliseconds = 5000;
constexpr size_t kChunkBytes = 64 * 1024;

QueueOutcome NotQueued(std::string why) {
  return QueueOutcome{QueueState::kNotQueued, "", 0, std::move(why)};
}

std::string LastCupsError() {
  return cupsLastErrorString() ? cupsLastErrorString() : "unknown error";
}

using Connection = std::unique_ptr<http_t, decltype(&httpClose)>;

struct DestinationDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

// Sends the file as the job's one document; "" when the server took it all.
std::string SendDocument(http_t* http, const char* queue, int job,
                         const std::filesystem::path& pdf) {
  std::ifstream file(pdf, std::ios::binary);
  if (!file) return "cannot read " + pdf.string();
  const std::string documentName = pdf.filename().string();
  if (cupsStartDocument(http, queue, job, documentName.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    return LastCupsError();
  }
  std::vector<char> chunk(kChunkBytes);
  while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
    if (cupsWriteRequestData(http, chunk.data(), static_cast<size_t>(file.gcount())) !=
        HTTP_STATUS_CONTINUE) {
      cupsFinishDocument(http, queue);
      return LastCupsError();
    }
  }
  if (cupsFinishDocument(http, queue) != IPP_STATUS_OK) return LastCupsError();
  return "";
}

}  // namespace

QueueOutcome SubmitToPrintQueue(const std::filesystem::path& pdf, const std::string& title,
                                const PrintQueueChoice& choice) {
  if (choice.kind == QueueChoiceKind::kNone) return NotQueued("the print queue is set to none");
  const BrokenPipeGuard guard;
  const std::string server = cupsServer();
  Connection http(httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                               kConnectMilliseconds, nullptr),
                  &httpClose);
  if (!http) return NotQueued("no print server at " + server);
  const char* wanted = choice.kind == QueueChoiceKind::kNamed ? choice.name.c_str() : nullptr;
  Destination dest(cupsGetNamedDest(http.get(), wanted, nullptr));
  if (!dest) {
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
      return NotQueued("the print server says " + LastCupsError());
    }
    return NotQueued(wanted ? "there is no print queue " + choice.name
                            : "the machine has no default print queue");
  }
  const int job = cupsCreateJob(http.get(), dest->name, title.c_str(), 0, nullptr);
  if (job == 0) {
    return NotQueued("queue " + std::string(dest->name) + " refused the job: " + LastCupsError());
  }
  const std::string failure = SendDocument(http.get(), dest->name, job, pdf);
  if (!failure.empty()) {
    cupsCancelJob2(http.get(), dest->name, job, 0);
    return NotQueued("queue " + std::string(dest->name) + " did not take the job: " + failure);
  }
  return QueueOutcome{QueueState::kQueued, dest->name, job, ""};
}

}  // namespace tutor
