// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/window_backend.h"

#include "runtime/window/local_clock.h"
#include "runtime/window/sdl_session.h"
#include "runtime/window/window_display.h"
#include "runtime/window/window_keys.h"
#include "runtime/window/window_speaker.h"

namespace tutor {

Backend MakeWindowBackend(const WindowOptions&) {
  Backend backend;
  // The session comes first: it throws when there is no display, and the keys, display and speaker
  // below are built from it. It posts its notes on the same board that the display is given to
  // draw from.
  std::shared_ptr<SdlSession> session = SdlSession::Open(backend.notices);
  backend.keys = std::make_unique<WindowKeys>(session);
  backend.time = std::make_unique<LocalClock>();
  backend.display = std::make_unique<WindowDisplay>(session, backend.notices);
  backend.speaker = std::make_unique<WindowSpeaker>(session->sound());
  return backend;
}

}  // namespace tutor
