// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Print jobs as printouts a teacher can hand out: each job becomes a PDF in the printouts folder
// beside the score file, named after what it is and when (addition-worksheet-2026-12-20-1005.pdf,
// with -2, -3 ... when a minute sees more than one), with the raw line-printer stream beside it
// (the same name ending .prn), and the PDF goes to the print queue. One line on standard error
// says where the PDF went and whether it was queued.
#include <ctime>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "runtime/backend.h"
#include "runtime/printout/print_queue.h"
#include "runtime/printout/printout_module.h"

namespace tutor {

class PrintoutFolder : public PrintSink {
 public:
  using Clock = std::function<std::time_t()>;

  PrintoutFolder(const std::filesystem::path& dataFolder, PrintQueueChoice queue);
  // report receives the line about each job; clock gives the time the names carry; module is
  // where the PDF writer and the print queue are loaded from at the first job.
  PrintoutFolder(const std::filesystem::path& dataFolder, PrintQueueChoice queue,
                 std::ostream& report, Clock clock, PrintoutModule module = PrintoutModule());

  // Throws ServiceFault naming the file and the reason when the printout cannot be written, or
  // naming what is missing when the printing module cannot be loaded; no file but this job's own
  // is touched, and nothing is left half-written.
  void Print(const PrintJob& job) override;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  // Writes the PDF and the raw stream; returns the PDF's name.
  std::filesystem::path Save(const PrintJob& job);
  std::string FreeStem(const std::string& jobName) const;

  std::filesystem::path folder_;
  PrintQueueChoice queue_;
  std::ostream& report_;
  Clock clock_;
  PrintoutModule module_;
};

}  // namespace tutor
