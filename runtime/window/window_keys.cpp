// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/window_keys.h"

namespace tutor {

// A key already waiting makes the pump return without waiting, and an ended session throws before
// any key is taken.
std::string WindowKeys::PollKey() {
  session_->BeginKeyPoll();
  session_->PumpEvents(session_->HasKey() ? 0 : session_->KeyWaitMilliseconds());
  session_->EndKeyPoll();
  session_->ThrowIfEnded();
  return session_->TakeKey();
}

}  // namespace tutor
