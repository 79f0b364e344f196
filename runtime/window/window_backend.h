// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window backend: the screen in a real window (SDL2), keys from the keyboard, the real
// clock, tunes and beeps through the sound card. Its printer is the backend factory's.
#include <filesystem>

#include "runtime/backend.h"

namespace tutor {

struct WindowOptions {
  std::filesystem::path dataFolder = ".";
};

// Throws ServiceFault with one clear line when no display can be opened. Without a sound
// device the backend stays silent.
Backend MakeWindowBackend(const WindowOptions& options);

}  // namespace tutor
