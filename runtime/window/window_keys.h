// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key service of the window: keys typed into the window while the program asks for keys,
// oldest first.
#include <memory>

#include "runtime/backend.h"
#include "runtime/window/sdl_session.h"

namespace tutor {

class WindowKeys : public KeySource {
 public:
  explicit WindowKeys(std::shared_ptr<SdlSession> session) : session_(std::move(session)) {}
  // When no key waits, waits a little for one (SdlSession::KeyWaitMilliseconds: 5 ms, or 250 ms
  // after a second without keys or screen changes), so a program polling for a key sleeps
  // instead of spinning. Throws RunEnded once the window was closed.
  std::string PollKey() override;

 private:
  std::shared_ptr<SdlSession> session_;
};

}  // namespace tutor
