// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's voice: texts made into speech by espeak-ng on a thread of the voice's own, so
// the lesson never waits for it, and played through the same sound device as the tunes. The
// library is loaded with the first text said while speech is on; when it cannot be had, the
// voice says why on standard error and, at the next text, through the fault notice, and stays
// silent.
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
#include "runtime/window/speech_switch.h"

namespace tutor {

class EspeakLibrary;

class WindowVoice : public Voice {
 public:
  using FaultNotice = std::function<void(const std::string& text)>;
  WindowVoice(std::shared_ptr<AudioOutput> output, std::shared_ptr<SpeechSwitch> speech,
              SpeechSettings settings, FaultNotice notice = nullptr);
  ~WindowVoice() override;
  WindowVoice(const WindowVoice&) = delete;
  WindowVoice& operator=(const WindowVoice&) = delete;

  void Say(const std::string& text) override;
  void Stop() override;
  bool On() const override { return speech_->on; }

  // When the first audible sample of speech went to the sound device since the last call (the
  // latency figure of bench/speech_bench.cpp).
  std::optional<AudioMixer::Clock::time_point> TakeFirstSpeechSampleTime() {
    return output_->mixer().TakeFirstSpeechSampleTime();
  }

 private:
  void Run();
  void Speak(const std::string& text, uint64_t generation);

  std::shared_ptr<AudioOutput> output_;
  std::shared_ptr<SpeechSwitch> speech_;
  const SpeechSettings settings_;
  const FaultNotice notice_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> texts_;
  bool making_ = false;      // a text is being made into speech
  uint64_t generation_ = 0;  // counts stops: speech made for an older generation is dropped
  bool quitting_ = false;
  enum class Fault { kNone, kToTell, kTold } fault_ = Fault::kNone;
  std::thread thread_;  // started with the first text

  // Used on the voice's thread only.
  EspeakLibrary* library_ = nullptr;
  bool libraryMissing_ = false;
};

}  // namespace tutor
