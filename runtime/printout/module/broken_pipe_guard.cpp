// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/module/broken_pipe_guard.h"

#include <pthread.h>

#include <ctime>

namespace tutor {

namespace {

// Holds the signal back per thread, so a guard must be destroyed on the thread that made it.
bool BrokenPipePending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

BrokenPipeGuard::BrokenPipeGuard() {
  sigemptyset(&brokenPipe_);
  sigaddset(&brokenPipe_, SIGPIPE);
  pendingBefore_ = BrokenPipePending();
  pthread_sigmask(SIG_BLOCK, &brokenPipe_, &previousMask_);
}

BrokenPipeGuard::~BrokenPipeGuard() {
  // A signal already pending beforehand is left for its owner. Ours is taken before the mask is
  // restored, or it would be delivered then; the zero timeout keeps this from waiting.
  if (!pendingBefore_ && BrokenPipePending()) {
    const timespec now{};
    sigtimedwait(&brokenPipe_, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace tutor
