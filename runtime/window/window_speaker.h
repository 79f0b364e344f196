// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tunes and beeps through the window's sound device (runtime/window/audio_output.h), which
// opens the first time something plays; without a device the speaker stays silent.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/backend.h"
#include "runtime/window/audio_output.h"
#include "runtime/window/sound_switch.h"

namespace tutor {

class WindowSpeaker : public Speaker {
 public:
  // Without a switch the sound is always on.
  explicit WindowSpeaker(std::shared_ptr<AudioOutput> output,
                         std::shared_ptr<SoundSwitch> sound = nullptr);
  ~WindowSpeaker() override;
  WindowSpeaker(const WindowSpeaker&) = delete;
  WindowSpeaker& operator=(const WindowSpeaker&) = delete;

  void PlayNotes(const std::vector<Note>& notes, const std::string& music) override;
  void Beep() override;

  static constexpr int kSampleRate = AudioOutput::kSampleRate;
  // Bytes of the tune not yet played; 0 without a device.
  uint32_t QueuedBytes() const;

 private:
  // Cuts off whatever plays and starts the samples.
  void Play(std::vector<int16_t> samples);

  std::shared_ptr<AudioOutput> output_;
  std::shared_ptr<SoundSwitch> sound_;
};

}  // namespace tutor
