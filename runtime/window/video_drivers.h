// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of SDL's video drivers the window may use. Left to itself, SDL tries every driver in
// turn and, on a machine without a desktop, ends on one that shows nothing (offscreen), so the
// program would run unseen; on the way its Wayland probe prints a line about XDG_RUNTIME_DIR.
// Unless the user named a driver, the window therefore asks only for the desktops the
// environment points to.
#include <string>

namespace tutor {

// The environment variables that decide where a window can open; "" when unset.
struct DisplayEnvironment {
  std::string videoDriver;     // SDL_VIDEODRIVER, the user's own choice
  std::string x11Display;      // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY

  static DisplayEnvironment FromProcess();
};

enum class DriverChoice {
  kUsersOwn,     // SDL_VIDEODRIVER is set: SDL uses it as it stands
  kFromDesktop,  // the drivers of the desktops the environment names, X11 first
  kNoDisplay,    // no desktop to open a window on
};

struct VideoDrivers {
  DriverChoice choice;
  std::string drivers;  // SDL's driver list ("x11,wayland") for kFromDesktop, else ""
};

VideoDrivers ChooseVideoDrivers(const DisplayEnvironment& environment);

// The one line the program stops with when no window could be opened; sdlError is what SDL
// said, where it says something useful.
std::string NoDisplayMessage(const DisplayEnvironment& environment, const std::string& sdlError);

}  // namespace tutor
