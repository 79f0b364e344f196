// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A print server of the test's own: cupsd on a private folder, listening only on a socket in
// that folder, with queues whose devices are files there. Stopped when the object goes.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/headless_rig.h"

namespace tutor::test_support {

class PrivatePrintServer {
 public:
  // defaultQueue "" leaves the server without a default queue; the refusing queues take no jobs.
  PrivatePrintServer(const std::vector<std::string>& queues, const std::string& defaultQueue,
                     const std::vector<std::string>& refusing = {});
  ~PrivatePrintServer();
  PrivatePrintServer(const PrivatePrintServer&) = delete;
  PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

  bool Running() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }  // why it is not running
  std::string Socket() const { return (folder_.path() / "cups.sock").string(); }
  const std::filesystem::path& Folder() const { return folder_.path(); }
  // What the queue's device received, once it holds at least `bytes` bytes (waits a while).
  std::string DeviceOutput(const std::string& queue, size_t bytes) const;
  // Stops the server where it stands (SIGSTOP): it takes connections and never answers, as a
  // hung print server does. Thaw lets it go on.
  void Freeze();
  void Thaw();

 private:
  void WriteSettings(const std::vector<std::string>& queues, const std::string& defaultQueue,
                     const std::vector<std::string>& refusing) const;
  void Start();
  std::string ErrorLogTail() const;

  TempFolder folder_;
  pid_t daemon_ = -1;
  std::string problem_;
};

}  // namespace tutor::test_support
