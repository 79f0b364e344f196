#pragma once
// The key service of the window: keys typed into the window, oldest first.
#include <memory>

#include "runtime/backend.h"
#include "runtime/window/sdl_session.h"

namespace tutor {

class WindowKeys : public KeySource {
 public:
  explicit WindowKeys(std::shared_ptr<SdlSession> session) : session_(std::move(session)) {}
  // When no key waits, waits up to kWaitMilliseconds for one, so a program polling for a key
  // sleeps instead of spinning. Throws RunEnded once the window was closed.
  std::string PollKey() override;

  static constexpr int kWaitMilliseconds = 5;

 private:
  std::shared_ptr<SdlSession> session_;
};

}  // namespace tutor
