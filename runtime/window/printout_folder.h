#pragma once
// Print jobs kept as files: each job's bytes, as a line printer would get them, in
// dataFolder/printouts/printout-YYYYMMDD-HHMMSS.txt (with -2, -3 ... when one second sees more
// than one job).
#include <filesystem>

#include "runtime/backend.h"

namespace tutor {

class PrintoutFolder : public PrintSink {
 public:
  explicit PrintoutFolder(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / "printouts") {}
  // Throws ServiceFault when the file cannot be written.
  void Print(const PrintJob& job) override;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace tutor
