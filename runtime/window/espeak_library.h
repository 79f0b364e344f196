// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// espeak-ng, opened with the first text the window says, so that a program with speech off
// never maps it. Only the few calls the voice needs, found by name in the shared library. The
// library keeps its state for the whole process, so there is one of it, started once and never
// stopped (its stop can wait for ever on a thread of its own).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/voice/speech_settings.h"

namespace tutor {

class EspeakLibrary {
 public:
  struct Calls;
  // Takes the samples as they are made; returns false to stop making them.
  using SampleSink = std::function<bool(const int16_t* samples, size_t count)>;

  // The process's espeak-ng, loaded and started the first time. Throws ServiceFault when the
  // library or its data cannot be had, naming which, then and at every later call.
  static EspeakLibrary& Get();
  EspeakLibrary(const EspeakLibrary&) = delete;
  EspeakLibrary& operator=(const EspeakLibrary&) = delete;

  // The voice and rate of what is made from now on. Throws ServiceFault for a voice it lacks.
  void Choose(const SpeechSettings& settings);
  int SampleRate() const { return sampleRate_; }
  // Makes the text's speech, handing it to sink a short piece at a time; returns when it is
  // all made or sink said to stop.
  void Synthesize(const std::string& text, const SampleSink& sink);

  static constexpr const char* kLibraryName = "libespeak-ng.so.1";

 private:
  EspeakLibrary();

  std::unique_ptr<Calls> calls_;
  int sampleRate_ = 0;
};

}  // namespace tutor
