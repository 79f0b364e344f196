// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/window_voice.h"

#include <iostream>

#include "runtime/control.h"
#include "runtime/window/espeak_library.h"

namespace tutor {

namespace {
constexpr const char* kFaultNotice = "Reading aloud does not work here";
}  // namespace

WindowVoice::WindowVoice(std::shared_ptr<AudioOutput> output, std::shared_ptr<SpeechSwitch> speech,
                         SpeechSettings settings, FaultNotice notice)
    : output_(std::move(output)),
      speech_(std::move(speech)),
      settings_(std::move(settings)),
      notice_(std::move(notice)) {
  speech_->silenceNow = [this] { Stop(); };
}

WindowVoice::~WindowVoice() {
  speech_->silenceNow = nullptr;
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
    ++generation_;
    texts_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WindowVoice::Say(const std::string& text) {
  if (!On() || text.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (fault_ == Fault::kToTell) {
      fault_ = Fault::kTold;
      if (notice_) notice_(kFaultNotice);
    }
    if (fault_ == Fault::kTold) return;
    // SDL is only ever called from the program's thread.
    if (!output_->EnsureOpen()) return;
    texts_.push_back(text);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void WindowVoice::Stop() {
  std::lock_guard lock(mutex_);
  ++generation_;
  texts_.clear();
  output_->mixer().StopSpeech();
}

void WindowVoice::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quitting_ || !texts_.empty(); });
    if (quitting_) return;
    const std::string text = std::move(texts_.front());
    texts_.pop_front();
    const uint64_t generation = generation_;
    making_ = true;
    lock.unlock();
    Speak(text, generation);
    lock.lock();
    making_ = false;
  }
}

void WindowVoice::Speak(const std::string& text, uint64_t generation) {
  if (libraryMissing_) return;
  if (!library_) {
    try {
      EspeakLibrary& library = EspeakLibrary::Get();
      if (library.SampleRate() != AudioOutput::kSampleRate) {
        throw ServiceFault("speech: espeak-ng speaks at " + std::to_string(library.SampleRate()) +
                           " samples a second, not " + std::to_string(AudioOutput::kSampleRate));
      }
      library.Choose(settings_);
      library_ = &library;
    } catch (const ServiceFault& fault) {
      // The lessons go on without speech; the pupil's screen is as it always was.
      std::cerr << fault.what() << "\n";
      libraryMissing_ = true;
      std::lock_guard lock(mutex_);
      fault_ = Fault::kToTell;
      return;
    }
  }
  library_->Synthesize(text, [&](const int16_t* samples, size_t count) {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return false;
    output_->mixer().AddSpeech(samples, count);
    return true;
  });
}

}  // namespace tutor
