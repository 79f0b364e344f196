// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/window_voice.h"

#include <iostream>
#include <string_view>

#include "runtime/control.h"
#include "runtime/window/espeak_library.h"

namespace tutor {

namespace {
// Makes speech on a thread of its own and passes the samples to the mixer of the shared sound
// output. Say queues a text and starts the thread if it is not running; Run takes one text at a
// time and lets Speak synthesize it with the mutex released. Both threads share the queue, the
// flags and the generation counter under that mutex, and a stop raises the counter so that samples
// of an earlier text no longer match and are dropped.
constexpr const char* kNoSpeech = "Reading aloud does not work here: ";
constexpr const char* kDefaultVoiceInstead = "Reading aloud in the default voice: ";
}  // namespace

WindowVoice::WindowVoice(std::shared_ptr<AudioOutput> output, std::shared_ptr<SpeechSwitch> speech,
                         SpeechSettings settings, FaultNotice notice,
                         std::shared_ptr<SoundSwitch> sound)
    : output_(std::move(output)),
      speech_(std::move(speech)),
      settings_(std::move(settings)),
      notice_(std::move(notice)),
      sound_(std::move(sound)) {
  // The callback holds a bare pointer to this voice while the switch is shared and may outlive it,
  // so the destructor clears the callback first.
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
  // The lock is released by now: Run needs the mutex to wake and see quitting_, so joining while
  // holding it would never end.
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WindowVoice::Say(const std::string& text) {
  if (!On() || text.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (silent_) return;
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
  // Done under the mutex that Speak's callback takes to add samples, so no block of a stopped text
  // can land in the mixer after this.
  output_->mixer().StopSpeech();
}

bool WindowVoice::Speaking() const {
  std::lock_guard lock(mutex_);
  // making_ covers the gap between taking a text off the queue and its first samples reaching the
  // mixer.
  return making_ || !texts_.empty() || output_->mixer().SpeechSamplesLeft() > 0;
}

void WindowVoice::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quitting_ || !texts_.empty(); });
    if (quitting_) return;
    const std::string text = std::move(texts_.front());
    texts_.pop_front();
    // Read under the same lock that took the text, so a Stop arriving before Speak begins still
    // counts against this text.
    const uint64_t generation = generation_;
    making_ = true;
    lock.unlock();
    Speak(text, generation);
    lock.lock();
    making_ = false;
  }
}

void WindowVoice::Tell(std::string text) {
  // The library's messages begin with the service's name, which the notice's words say better.
  constexpr std::string_view kService = "speech: ";
  if (const size_t at = text.find(kService); at != std::string::npos) text.erase(at, kService.size());
  std::cerr << text << "\n";
  if (notice_) notice_(text);
}

bool WindowVoice::Prepare() {
  EspeakLibrary* library = nullptr;
  try {
    library = &EspeakLibrary::Get();
    if (library->SampleRate() != AudioOutput::kSampleRate) {
      throw ServiceFault("espeak-ng speaks at " + std::to_string(library->SampleRate()) +
                         " samples a second, not " + std::to_string(AudioOutput::kSampleRate));
    }
  } catch (const ServiceFault& fault) {
    // The lessons go on without speech; the pupil's screen is as it always was.
    Tell(kNoSpeech + std::string(fault.what()));
    return false;
  }
  try {
    library->Choose(settings_);
  } catch (const ServiceFault& fault) {
    SpeechSettings fallback = settings_;
    // Only the voice goes back to its default; the pupil's other settings are kept.
    fallback.voice = SpeechSettings{}.voice;
    try {
      library->Choose(fallback);
    } catch (const ServiceFault& alsoMissing) {
      Tell(kNoSpeech + std::string(alsoMissing.what()));
      return false;
    }
    Tell(kDefaultVoiceInstead + std::string(fault.what()));
  }
  library_ = library;
  return true;
}

void WindowVoice::Speak(const std::string& text, uint64_t generation) {
  if (libraryMissing_) return;
  if (!library_ && !Prepare()) {
    // Two flags for two threads: this one is read without the lock on the voice's thread, while
    // silent_ tells Say, under the lock, to queue nothing more.
    libraryMissing_ = true;
    std::lock_guard lock(mutex_);
    silent_ = true;
    texts_.clear();
    return;
  }
  library_->Synthesize(text, [&](const int16_t* samples, size_t count) {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return false;
    output_->mixer().AddSpeech(samples, count);
    return true;
  });
}

}  // namespace tutor
