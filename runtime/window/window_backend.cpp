// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/window_backend.h"

#include "runtime/window/local_clock.h"
#include "runtime/window/sdl_session.h"
#include "runtime/window/window_display.h"
#include "runtime/window/window_keys.h"
#include "runtime/window/window_speaker.h"
#include "runtime/window/window_voice.h"

namespace tutor {

// Builds the window's parts around one SdlSession, opened first because the keys, display, speaker
// and voice all draw on it or its switches. If no display can be had, Open throws before the other
// parts exist.
Backend MakeWindowBackend(const WindowOptions& options) {
  Backend backend;
  std::shared_ptr<SdlSession> session = SdlSession::Open(backend.notices);
  // Set directly, not through Toggle, so that starting with speech off posts no notice; a state
  // other than kOn starts it off.
  session->speech()->on = options.speech.state == SpeechState::kOn;
  // Tunes and speech share one sound device.
  auto output = std::make_shared<AudioOutput>();
  backend.keys = std::make_unique<WindowKeys>(session);
  backend.time = std::make_unique<LocalClock>();
  backend.display = std::make_unique<WindowDisplay>(session, backend.notices);
  backend.speaker = std::make_unique<WindowSpeaker>(output, session->sound());
  backend.voice = std::make_unique<WindowVoice>(
      output, session->speech(), options.speech,
      [notices = backend.notices](const std::string& text) { notices->PostUntilKey(text); },
      session->sound());
  return backend;
}

}  // namespace tutor
