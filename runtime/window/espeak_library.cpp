// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/espeak_library.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <optional>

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

EspeakLibrary& EspeakLibrary::Get() {
  static std::mutex mutex;
  static EspeakLibrary* library = nullptr;  // kept for the process, as the library keeps itself
  static std::optional<std::string> failure;
  std::lock_guard lock(mutex);
  if (failure) throw ServiceFault(*failure);
  if (library == nullptr) {
    try {
      library = new EspeakLibrary();
    } catch (const ServiceFault& fault) {
      failure = fault.what();
      throw;
    }
  }
  return *library;
}

EspeakLibrary::EspeakLibrary() : calls_(std::make_unique<Calls>()) {
  // Never closed: the library keeps its tables and its thread for the process.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw ServiceFault(std::string("speech: cannot load ") + kLibraryName + ": " +
                       (why ? why : "unknown failure") +
                       " (install libespeak-ng1 and espeak-ng-data)");
  }
  Find(handle, "espeak_Initialize", calls_->initialize);
  Find(handle, "espeak_SetSynthCallback", calls_->setSynthCallback);
  Find(handle, "espeak_SetVoiceByName", calls_->setVoiceByName);
  Find(handle, "espeak_SetParameter", calls_->setParameter);
  Find(handle, "espeak_Synth", calls_->synth);
  // Without espeakINITIALIZE_DONT_EXIT a missing data folder would end the whole program.
  sampleRate_ = calls_->initialize(AUDIO_OUTPUT_SYNCHRONOUS, kPieceMilliseconds, nullptr,
                                   espeakINITIALIZE_DONT_EXIT);
  if (sampleRate_ <= 0) {
    throw ServiceFault("speech: espeak-ng found no voice data (install espeak-ng-data)");
  }
  calls_->setSynthCallback(&TakeSamples);
}

void EspeakLibrary::Choose(const SpeechSettings& settings) {
  if (calls_->setVoiceByName(settings.voice.c_str()) != EE_OK) {
    throw ServiceFault("speech: espeak-ng has no voice \"" + settings.voice + "\"");
  }
  calls_->setParameter(espeakRATE, settings.wordsPerMinute, 0);
  calls_->setParameter(espeakWORDGAP, kWordGapTensOfMilliseconds, 0);
}

void EspeakLibrary::Synthesize(const std::string& text, const SampleSink& sink) {
  calls_->synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, const_cast<SampleSink*>(&sink));
}

}  // namespace tutor
