// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// espeak-ng, opened with the first text the window says, so that a program with speech off
// never maps it. Only the few calls the voice needs, found by name in the shared library.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/speech_settings.h"

namespace tutor {

class EspeakLibrary {
 public:
  struct Calls;
  // Takes the samples as they are made; returns false to stop making them.
  using SampleSink = std::function<bool(const int16_t* samples, size_t count)>;

  // Loads the library and starts it with the voice and rate. Throws ServiceFault when the
  // library, its data or the voice cannot be had, naming which.
  explicit EspeakLibrary(const SpeechSettings& settings);
  ~EspeakLibrary();
  EspeakLibrary(const EspeakLibrary&) = delete;
  EspeakLibrary& operator=(const EspeakLibrary&) = delete;

  int SampleRate() const { return sampleRate_; }
  // Makes the text's speech, handing it to sink a short piece at a time; returns when it is
  // all made or sink said to stop.
  void Synthesize(const std::string& text, const SampleSink& sink);

  static constexpr const char* kLibraryName = "libespeak-ng.so.1";

 private:
  void* handle_ = nullptr;
  std::unique_ptr<Calls> calls_;
  int sampleRate_ = 0;
};

}  // namespace tutor
