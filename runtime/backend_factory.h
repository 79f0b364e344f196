// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place a backend is chosen.
#include <filesystem>
#include <memory>

#include "runtime/backend.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/printout/print_queue.h"

namespace tutor {

enum class BackendKind { kWindow, kHeadless };

struct BackendRequest {
  BackendKind kind = BackendKind::kWindow;
  std::filesystem::path dataFolder = ".";    // score file and printouts
  PrintQueueChoice printQueue;               // window only: where printouts go
  std::shared_ptr<HeadlessCapture> capture;  // headless only
  HeadlessOptions headless;                  // headless only
};

// Throws ServiceFault when the kind cannot be had (no display, built without a window). The
// window's print jobs become printouts in dataFolder (runtime/printout/printout_folder.h).
Backend MakeBackend(const BackendRequest& request);

}  // namespace tutor
