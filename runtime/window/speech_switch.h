// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// F9 in the window: speech off and on again for the rest of the run.
#include <atomic>
#include <functional>

namespace tutor {

// What the screen says for a moment when F9 switches.
inline constexpr const char* kSpeechOffNotice = "Reading aloud off (F9 turns it on)";
inline constexpr const char* kSpeechOnNotice = "Reading aloud on";

struct SpeechSwitch {
  std::atomic<bool> on{true};
  // Set by the voice: stops what is being said at once when speech is turned off.
  std::function<void()> silenceNow;

  void Toggle() {
    on = !on;
    if (!on && silenceNow) silenceNow();
  }
};

}  // namespace tutor
