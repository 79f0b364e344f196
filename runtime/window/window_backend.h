#pragma once
// The window backend: the screen in a real window (SDL2), keys from the keyboard, the real
// clock, tunes and beeps through the sound card, print jobs into the printouts folder.
#include <filesystem>

#include "runtime/backend.h"

namespace tutor {

struct WindowOptions {
  std::filesystem::path dataFolder = ".";  // printouts go into dataFolder/printouts
};

// Throws ServiceFault with one clear line when no display can be opened. Without a sound
// device the backend stays silent.
Backend MakeWindowBackend(const WindowOptions& options);

}  // namespace tutor
