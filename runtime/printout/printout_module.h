// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printing module (PDF pages, paper size, print queue), loaded at the first job that needs
// it: cairo, fontconfig, libcups and libpaper come with it, so a program that never prints
// never maps them.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/printout/byte_sink.h"
#include "runtime/printout/print_queue.h"

struct TutorPrintoutEntry;

namespace tutor {

class PrintoutModule {
 public:
  static constexpr const char* kFileName = "libtutor_printout.so";

  // Beside the executable (the build's bin folder, the installed lessons), then in the lessons'
  // folder as seen from the installed commands; never anywhere else.
  static std::vector<std::filesystem::path> StandardFolders();

  // Looks in the folders in turn; the first that holds the module is the one loaded.
  explicit PrintoutModule(std::vector<std::filesystem::path> folders = StandardFolders());

  // Loads the module, once. Throws ServiceFault naming what is missing: the module itself, or a
  // library it needs, or its entry point.
  void Load();
  // The PDF of a line-printer byte stream, on the system's paper. A sink that fails stops the
  // writing quietly (the sink knows why); any other failure throws ServiceFault.
  void WritePdf(std::string_view stream, const std::string& title, ByteSink& sink);
  // Takes at most about `bound` (a print server that does not answer is given up on).
  QueueOutcome Submit(const std::filesystem::path& pdf, const std::string& title,
                      const PrintQueueChoice& choice, std::chrono::milliseconds bound);

 private:
  std::filesystem::path Find() const;
  std::vector<std::filesystem::path> folders_;
  const TutorPrintoutEntry* entry_ = nullptr;
};

}  // namespace tutor
