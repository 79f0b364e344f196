// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/espeak_library.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include "runtime/control.h"

namespace tutor {

namespace {

// Speech comes in pieces of this many milliseconds, so that the first is heard soon.
constexpr int kPieceMilliseconds = 40;
// A short pause between words: numbers said one after another stay apart.
constexpr int kWordGapTensOfMilliseconds = 1;

}  // namespace

struct EspeakLibrary::Calls {
  decltype(&espeak_Initialize) initialize;
  decltype(&espeak_SetSynthCallback) setSynthCallback;
  decltype(&espeak_SetVoiceByName) setVoiceByName;
  decltype(&espeak_SetParameter) setParameter;
  decltype(&espeak_Synth) synth;
  decltype(&espeak_Terminate) terminate;
};

namespace {

template <typename Function>
void Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr) {
    throw ServiceFault(std::string("speech: ") + EspeakLibrary::kLibraryName + " has no " + name);
  }
}

// espeak-ng hands the samples to one callback for the whole process; the text's sink comes
// along as the events' user data.
int TakeSamples(short* samples, int count, espeak_EVENT* events) {
  if (samples == nullptr || count <= 0 || events == nullptr) return 0;
  const auto* sink = static_cast<const EspeakLibrary::SampleSink*>(events->user_data);
  if (sink == nullptr) return 0;
  return (*sink)(reinterpret_cast<const int16_t*>(samples), static_cast<size_t>(count)) ? 0 : 1;
}

}  // namespace

EspeakLibrary::EspeakLibrary(const SpeechSettings& settings) {
  handle_ = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* why = dlerror();
    throw ServiceFault(std::string("speech: cannot load ") + kLibraryName + ": " +
                       (why ? why : "unknown failure") + " (install espeak-ng-data and libespeak-ng1)");
  }
  auto calls = std::make_unique<Calls>();
  bool started = false;
  try {
    Find(handle_, "espeak_Initialize", calls->initialize);
    Find(handle_, "espeak_SetSynthCallback", calls->setSynthCallback);
    Find(handle_, "espeak_SetVoiceByName", calls->setVoiceByName);
    Find(handle_, "espeak_SetParameter", calls->setParameter);
    Find(handle_, "espeak_Synth", calls->synth);
    Find(handle_, "espeak_Terminate", calls->terminate);
    // Without espeakINITIALIZE_DONT_EXIT a missing data folder would end the whole program.
    sampleRate_ = calls->initialize(AUDIO_OUTPUT_SYNCHRONOUS, kPieceMilliseconds, nullptr,
                                    espeakINITIALIZE_DONT_EXIT);
    started = true;
    if (sampleRate_ <= 0) throw ServiceFault("speech: espeak-ng found no voice data");
    calls->setSynthCallback(&TakeSamples);
    if (calls->setVoiceByName(settings.voice.c_str()) != EE_OK) {
      throw ServiceFault("speech: espeak-ng has no voice \"" + settings.voice + "\"");
    }
    calls->setParameter(espeakRATE, settings.wordsPerMinute, 0);
    calls->setParameter(espeakWORDGAP, kWordGapTensOfMilliseconds, 0);
  } catch (...) {
    if (started) calls->terminate();
    throw;
  }
  calls_ = std::move(calls);
}

// The library stays mapped: it keeps some of its tables for the process, as fontconfig does.
EspeakLibrary::~EspeakLibrary() { calls_->terminate(); }

void EspeakLibrary::Synthesize(const std::string& text, const SampleSink& sink) {
  calls_->synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakENDPAUSE,
                nullptr, const_cast<SampleSink*>(&sink));
}

}  // namespace tutor
