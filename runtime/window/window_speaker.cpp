// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/window_speaker.h"

#include "runtime/window/alsa_messages.h"
#include "runtime/window/tune_synth.h"

namespace tutor {

namespace {

// Tunes and beeps are both rendered to 16-bit mono samples and handed to Play, which opens the
// device on first use and replaces what is still queued. state_ guards the device: SDL is given
// device_ only while it is kOpen.
constexpr Uint16 kBufferSamples = 1024;  // about 46 ms: short enough for a prompt beep

}  // namespace

WindowSpeaker::WindowSpeaker(std::shared_ptr<SoundSwitch> sound) : sound_(std::move(sound)) {
  if (sound_) {
    sound_->silenceNow = [this] {
      if (state_ == DeviceState::kOpen) SDL_ClearQueuedAudio(device_);
    };
  }
}

WindowSpeaker::~WindowSpeaker() {
  // The hook captures this, so it has to go before the object does.
  if (sound_) sound_->silenceNow = nullptr;
  if (state_ != DeviceState::kOpen) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool WindowSpeaker::EnsureDevice() {
  if (state_ == DeviceState::kNotOpened) {
    // Set before the attempt, so every early return below leaves kMissing and later calls do not
    // try again.
    state_ = DeviceState::kMissing;
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = nullptr;  // samples are queued
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    state_ = DeviceState::kOpen;
  }
  return state_ == DeviceState::kOpen;
}

void WindowSpeaker::Play(const std::vector<int16_t>& samples) {
  if (!EnsureDevice()) return;
  // Cleared before the mute and empty checks, so even a muted call cuts off the earlier sound.
  SDL_ClearQueuedAudio(device_);
  if (samples.empty() || (sound_ && sound_->muted)) return;
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  // SDL opens a device paused; without this the queue would never play.
  SDL_PauseAudioDevice(device_, 0);
}

uint32_t WindowSpeaker::QueuedBytes() const {
  return state_ == DeviceState::kOpen ? SDL_GetQueuedAudioSize(device_) : 0;
}

void WindowSpeaker::PlayNotes(const std::vector<Note>& notes, const std::string&) {
  Play(RenderNotes(notes, kSampleRate));
}

void WindowSpeaker::Beep() { Play(RenderBeep(kSampleRate)); }

}  // namespace tutor
