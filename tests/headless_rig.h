// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole runtime on the headless backend, with its own empty data folder, for tests.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lessonlib/shared_block.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/runtime.h"

namespace tutor::test_support {

// A fresh temporary folder, removed again when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct HeadlessRig {
  explicit HeadlessRig(const HeadlessOptions& options = {});

  // Queues keys in tutorsim's notation ("12{enter}{esc}").
  void Type(std::string_view script);
  std::string ScreenLine(int row) const { return runtime.screen().TextLine(row); }
  // The whole text layer as one string, rows joined by '\n'.
  std::string ScreenText() const;

  TempFolder folder;
  std::shared_ptr<HeadlessCapture> capture;
  Backend backend;
  Runtime runtime;
  SharedBlock block;
};

}  // namespace tutor::test_support
