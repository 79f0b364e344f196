// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder the score files live in, as the data folder's store opens them: a program's data
// folder through its runtime (which keeps a browser's folder in step with the browser's
// storage), or a plain folder for a host without a runtime (a server keeping a class's files).
#include <chrono>
#include <filesystem>
#include <string_view>

#include "runtime/files/record_file.h"
#include "runtime/runtime.h"

namespace tutor::score {

class ScoreFolder {
 public:
  explicit ScoreFolder(Runtime& runtime) : runtime_(&runtime), path_(runtime.DataFolder()) {}
  explicit ScoreFolder(std::filesystem::path folder,
                       std::chrono::milliseconds lockWait = kDefaultLockWait)
      : path_(std::move(folder)), lockWait_(lockWait) {}

  const std::filesystem::path& Path() const { return path_; }
  // The score file under that spelling, as RecordFile opens it (the load's spelling preferred).
  RecordFile OpenScoreFile(std::string_view spelling, FileLock lock) const;
  // Before a read of more than one file: brings a folder kept elsewhere (the browser's) up to
  // date; nothing for a plain folder.
  void Refresh() const;

 private:
  Runtime* runtime_ = nullptr;
  std::filesystem::path path_;
  std::chrono::milliseconds lockWait_ = kDefaultLockWait;
};

}  // namespace tutor::score
