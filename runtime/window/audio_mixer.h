// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's one sound stream: the speaker's tune and the voice's speech added together,
// sample by sample, as the audio device asks for them, so that cues and speech share one device
// and neither waits for the other. Safe to use from the program's thread, the voice's thread and
// the device's callback at once.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace tutor {

class AudioMixer {
 public:
  using Clock = std::chrono::steady_clock;

  // Cuts off the tune that plays and starts these samples; an empty tune is silence.
  void StartTune(std::vector<int16_t> samples);
  void StopTune();
  size_t TuneSamplesLeft() const;

  // Speech goes on after the speech already waiting.
  void AddSpeech(const int16_t* samples, size_t count);
  void StopSpeech();
  size_t SpeechSamplesLeft() const;

  // Fills out with the sum of the two, clipped; silence where neither has samples left.
  void Mix(int16_t* out, size_t count);

  // When the first audible speech sample went to the device since the last call; nothing when
  // none has (what the speech latency figure measures).
  std::optional<Clock::time_point> TakeFirstSpeechSampleTime();

 private:
  mutable std::mutex mutex_;
  std::vector<int16_t> tune_;
  size_t tunePosition_ = 0;
  std::deque<int16_t> speech_;
  std::optional<Clock::time_point> firstSpeechSample_;
};

}  // namespace tutor
