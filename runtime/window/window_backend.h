// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window backend: the screen in a real window (SDL2), keys from the keyboard, the real
// clock, tunes, beeps and speech through the sound card. Its printer is the backend factory's.
#include <filesystem>

#include "runtime/backend.h"
#include "runtime/voice/speech_settings.h"

namespace tutor {

struct WindowOptions {
  std::filesystem::path dataFolder = ".";
  SpeechSettings speech;  // F9 turns it off and on while the window is open
};

// Throws ServiceFault with one clear line when no display can be opened. Without a sound
// device the backend stays silent.
Backend MakeWindowBackend(const WindowOptions& options);

}  // namespace tutor
