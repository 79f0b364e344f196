// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tunes and beeps through SDL's audio. The sound device is opened the first time something
// plays, so a program that stays silent never starts the audio machinery; without a device the
// speaker stays silent.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/backend.h"
#include "runtime/window/sound_switch.h"

namespace tutor {

class WindowSpeaker : public Speaker {
 public:
  // Without a switch the sound is always on.
  explicit WindowSpeaker(std::shared_ptr<SoundSwitch> sound = nullptr);
  ~WindowSpeaker() override;
  WindowSpeaker(const WindowSpeaker&) = delete;
  WindowSpeaker& operator=(const WindowSpeaker&) = delete;

  void PlayNotes(const std::vector<Note>& notes, const std::string& music) override;
  void Beep() override;

  // Samples a second the voice is rendered at.
  static constexpr int kSampleRate = 22050;
  // Bytes of sound queued and not yet played; 0 without a device.
  uint32_t QueuedBytes() const;

 private:
  enum class DeviceState { kNotOpened, kOpen, kMissing };
  bool EnsureDevice();
  // Cuts off whatever plays and starts the samples.
  void Play(const std::vector<int16_t>& samples);

  DeviceState state_ = DeviceState::kNotOpened;
  SDL_AudioDeviceID device_ = 0;
  std::shared_ptr<SoundSwitch> sound_;
};

}  // namespace tutor
