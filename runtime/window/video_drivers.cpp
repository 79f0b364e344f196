// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/video_drivers.h"

#include <cstdlib>

namespace tutor {

namespace {

// An unset variable and one set to nothing both come back as "", so callers test only for empty.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

constexpr const char* kAdvice = "; set DISPLAY or run under a desktop";

}  // namespace

DisplayEnvironment DisplayEnvironment::FromProcess() {
  return {Variable("SDL_VIDEODRIVER"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

VideoDrivers ChooseVideoDrivers(const DisplayEnvironment& environment) {
  // The user's own driver wins before either display variable is looked at.
  if (!environment.videoDriver.empty()) return {DriverChoice::kUsersOwn, ""};
  // X11 first, as SDL itself prefers it: on a Wayland desktop it is served by XWayland.
  std::string drivers;
  if (!environment.x11Display.empty()) drivers = "x11";
  // With both displays set the list is "x11,wayland"; with Wayland alone it is "wayland", without
  // a leading comma.
  if (!environment.waylandDisplay.empty()) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) return {DriverChoice::kNoDisplay, ""};
  return {DriverChoice::kFromDesktop, drivers};
}

// Makes the choice again from the same environment, so the message matches the drivers that were
// tried. sdlError appears only when the user named the driver.
std::string NoDisplayMessage(const DisplayEnvironment& environment, const std::string& sdlError) {
  switch (ChooseVideoDrivers(environment).choice) {
    case DriverChoice::kNoDisplay:
      return std::string("no display: DISPLAY and WAYLAND_DISPLAY are not set") + kAdvice;
    case DriverChoice::kFromDesktop: {
      // SDL's own error after a failed list of drivers says nothing about the desktop.
      std::string where;
      if (!environment.x11Display.empty()) where = "DISPLAY=" + environment.x11Display;
      // With both set, the text reads like "DISPLAY=:0 or WAYLAND_DISPLAY=wayland-0".
      if (!environment.waylandDisplay.empty()) {
        where += (where.empty() ? "" : " or ") + ("WAYLAND_DISPLAY=" + environment.waylandDisplay);
      }
      return "no display: cannot reach the desktop at " + where + kAdvice;
    }
    case DriverChoice::kUsersOwn:
      break;
  }
  // Only kUsersOwn gets here, the other two choices having returned inside the switch.
  return "no display: SDL_VIDEODRIVER=" + environment.videoDriver + " cannot open a window (" +
         sdlError + ")" + kAdvice;
}

}  // namespace tutor
