// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's voice: texts made into speech by espeak-ng on a thread of the voice's own, so
// the lesson never waits for it, and played through the same sound device as the tunes. The
// library is loaded with the first text said while speech is on. A voice the settings name but
// the machine lacks gives way to the default English voice; a library that cannot be had leaves
// the voice silent. Either way the voice says why on standard error and through the fault
// notice, which stays until a key.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "runtime/backend.h"
#include "runtime/voice/speech_settings.h"
#include "runtime/window/audio_output.h"
#include "runtime/window/sound_switch.h"
#include "runtime/window/speech_switch.h"

namespace tutor {

class EspeakLibrary;

class WindowVoice : public Voice {
 public:
  using FaultNotice = std::function<void(const std::string& text)>;
  // Without a sound switch the sound is always on.
  WindowVoice(std::shared_ptr<AudioOutput> output, std::shared_ptr<SpeechSwitch> speech,
              SpeechSettings settings, FaultNotice notice = nullptr,
              std::shared_ptr<SoundSwitch> sound = nullptr);
  ~WindowVoice() override;
  WindowVoice(const WindowVoice&) = delete;
  WindowVoice& operator=(const WindowVoice&) = delete;

  void Say(const std::string& text) override;
  void Stop() override;
  // F9's switch, and F12's: a silent room hears no voice either.
  bool On() const override { return speech_->on && !(sound_ && sound_->muted); }
  // Whether texts wait or are being made into speech, or speech waits to be played.
  bool Speaking() const override;

  // When the first audible sample of speech went to the sound device since the last call (the
  // latency figure of bench/speech_bench.cpp).
  std::optional<AudioMixer::Clock::time_point> TakeFirstSpeechSampleTime() {
    return output_->mixer().TakeFirstSpeechSampleTime();
  }

 private:
  void Run();
  void Speak(const std::string& text, uint64_t generation);
  // Loads the library and chooses the voice, or the default one; false when there is none.
  bool Prepare();
  void Tell(std::string text);

  std::shared_ptr<AudioOutput> output_;
  std::shared_ptr<SpeechSwitch> speech_;
  const SpeechSettings settings_;
  const FaultNotice notice_;
  const std::shared_ptr<SoundSwitch> sound_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> texts_;
  bool making_ = false;      // a text is being made into speech
  uint64_t generation_ = 0;  // counts stops: speech made for an older generation is dropped
  bool quitting_ = false;
  bool silent_ = false;  // no library: nothing will ever be said
  std::thread thread_;   // started with the first text

  // Used on the voice's thread only.
  EspeakLibrary* library_ = nullptr;
  bool libraryMissing_ = false;
};

}  // namespace tutor
