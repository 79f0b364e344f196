// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Print jobs as printouts a teacher can hand out: each job becomes a PDF in the printouts folder
// beside the score file, named after what it is and when (addition-worksheet-2026-12-20-1005.pdf,
// with -2, -3 ... when a minute sees more than one), with the raw line-printer stream beside it
// (the same name ending .prn), and the PDF goes to the print queue. The jobs of one print (a
// worksheet and its answers) share one time in their names and are saved whole or not at all.
// The files are saved at once; the print queue gets them in the background, each call to it
// bounded, so that a print server that does not answer costs seconds and the window stays
// responsive meanwhile. Where the printout went is said on the screen (the notice board) and in
// one line on standard error for each job.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "runtime/backend.h"
#include "runtime/printout/print_queue.h"
#include "runtime/printout/printout_module.h"

namespace tutor {

class QueueHandover;

class PrintoutFolder : public PrintSink {
 public:
  using Clock = std::function<std::time_t()>;
  // How long the print queue may take over one print, connecting included.
  static constexpr std::chrono::milliseconds kQueueBound{4000};

  PrintoutFolder(const std::filesystem::path& dataFolder, PrintQueueChoice queue,
                 std::shared_ptr<NoticeBoard> notices = nullptr);
  // report receives the line about each job; clock gives the time the names carry; module is
  // where the PDF writer and the print queue are loaded from at the first job; notices gets
  // what the screen says about each print.
  PrintoutFolder(const std::filesystem::path& dataFolder, PrintQueueChoice queue,
                 std::ostream& report, Clock clock, PrintoutModule module = PrintoutModule(),
                 std::shared_ptr<NoticeBoard> notices = nullptr);
  // Waits for prints still going to the queue, within their bound.
  ~PrintoutFolder() override;
  PrintoutFolder(PrintoutFolder&&) = default;
  PrintoutFolder& operator=(PrintoutFolder&&) = delete;

  // Saves the jobs as one print and hands them to the queue in the background. Throws
  // ServiceFault naming the file and the reason when a printout cannot be written, or naming
  // what is missing when the printing module cannot be loaded; no file but this print's own is
  // touched, and nothing is left half-written: of a print that fails, no job's file stays.
  std::shared_ptr<const PrintTicket> Submit(const std::vector<PrintJob>& jobs) override;
  // The same for one job, returning once the queue has it or said no.
  void Print(const PrintJob& job) override;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  // Writes the PDFs and raw streams under one time; returns the PDFs' names.
  std::vector<std::filesystem::path> Save(const std::vector<const PrintJob*>& jobs);
  std::string FreeStamp(const std::vector<const PrintJob*>& jobs) const;

  std::filesystem::path folder_;
  Clock clock_;
  PrintoutModule module_;
  std::shared_ptr<QueueHandover> handover_;
};

}  // namespace tutor
