// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's one sound stream: the speaker's tune and the voice's speech added together,
// sample by sample, as the audio device asks for them, so that cues and speech share one device
// and neither waits for the other. Under the voice the tune is turned down (smoothly, so that no
// click is heard), so that a cue never drowns the words said with it. Safe to use from the
// program's thread, the voice's thread and the device's callback at once.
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

  // The tune's loudness under speech: about 12 dB down.
  static constexpr float kTuneUnderSpeech = 0.25f;
  // How far the tune's loudness moves in one sample: from full to ducked in about 4 ms.
  static constexpr float kDuckStep = 0.01f;

  // When the first audible speech sample went to the device since the last call; nothing when
  // none has (what the speech latency figure measures).
  std::optional<Clock::time_point> TakeFirstSpeechSampleTime();

 private:
  mutable std::mutex mutex_;
  std::vector<int16_t> tune_;
  size_t tunePosition_ = 0;
  float tuneGain_ = 1.0f;
  std::deque<int16_t> speech_;
  std::optional<Clock::time_point> firstSpeechSample_;
};

}  // namespace tutor
