// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libcups writes to the print server's socket without sparing the program the broken-pipe
// signal, so a server that goes away in the middle of a job would end the lesson. While a
// guard lives, that signal is held back on this thread; one raised meanwhile is dropped, and the
// write that raised it simply fails.
#include <signal.h>

namespace tutor {

class BrokenPipeGuard {
 public:
  BrokenPipeGuard();
  ~BrokenPipeGuard();
  BrokenPipeGuard(const BrokenPipeGuard&) = delete;
  BrokenPipeGuard& operator=(const BrokenPipeGuard&) = delete;

 private:
  sigset_t brokenPipe_;
  sigset_t previousMask_;
  bool pendingBefore_;
};

}  // namespace tutor
