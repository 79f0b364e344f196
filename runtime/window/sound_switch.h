// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's volume knob: F12 turns the sound off and on again for the whole run. The
// lessons still play every cue; the speaker just keeps them silent while the switch is off.
#include <functional>

namespace tutor {

// What the screen says for a moment when F12 switches.
inline constexpr const char* kSoundOffNotice = "Sound and reading aloud off (F12 turns them on)";
inline constexpr const char* kSoundOnNotice = "Sound on";

struct SoundSwitch {
  bool muted = false;
  // Set by the speaker: stops what is playing at once when the sound is turned off.
  std::function<void()> silenceNow;

  void Toggle() {
    muted = !muted;
    if (muted && silenceNow) silenceNow();
  }
};

}  // namespace tutor
