// SPDX-License-Identifier: GPL-3.0-or-later
// Reading aloud in the window: the time from a prompt being shown (the input routine starting to
// wait) to the first audible sample of its speech handed to the sound device. Goal: under
// 150 ms. The first text of a run loads and starts espeak-ng; later texts find it ready.
// And whole demonstrations with the real voice, a pupil who waits to hear each question before
// answering: the lag from each counting picture of factdrill's demonstration, and from each
// message and column sum of colsum's five-digit, three-addend demonstration, to the first
// audible sample of its words. Goal: at most 300 ms each (the counters give the worst and the
// mean). SPEECH_BENCH_AUDIO=FILE keeps the demonstrations' sound stream (22050 Hz, signed 16
// bits, mono) for listening: sox -r 22050 -e signed -b 16 -c 1 FILE demo.wav
// SDL's dummy video and disk audio drivers stand in for a desktop and a sound card with the
// window's own 46 ms buffer; run it with the process's first iteration counted, as a pupil meets
// it: --benchmark_repetitions gives the spread.
#ifdef TUTOR_HAVE_WINDOW
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "runtime/control.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/runtime.h"
#include "runtime/window/window_backend.h"
#include "runtime/window/window_voice.h"
#include "tests/headless_rig.h"

namespace tutor {
namespace {

using Clock = std::chrono::steady_clock;

void UseDrivers() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
}

// Shows a prompt and waits for a key as an input routine does; the key comes once the first
// sample of the prompt's speech has gone to the device. Returns the seconds in between.
double PromptToFirstSample(Runtime& runtime, WindowVoice& voice, int row) {
  voice.TakeFirstSpeechSampleTime();
  runtime.PrintAt(row, 2, "How many problems? (3-20) ");
  const Clock::time_point shown = Clock::now();
  Clock::time_point first{};
  std::thread listener([&] {
    for (;;) {
      if (auto heard = voice.TakeFirstSpeechSampleTime()) {
        first = *heard;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
  });
  runtime.WaitForKey();
  listener.join();
  runtime.Clear();
  return std::chrono::duration<double>(first - shown).count();
}

// A new window for every iteration: the first text of a run.
void BM_FirstPromptOfARun(benchmark::State& state) {
  UseDrivers();
  test_support::TempFolder folder;
  for (auto _ : state) {
    Backend backend = MakeWindowBackend(WindowOptions{folder.path(), SpeechSettings{}});
    Runtime runtime(backend, folder.path());
    auto* voice = dynamic_cast<WindowVoice*>(backend.voice.get());
    state.SetIterationTime(PromptToFirstSample(runtime, *voice, 22));
  }
}
BENCHMARK(BM_FirstPromptOfARun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One window, one prompt after another: the voice is warm.
void BM_LaterPrompt(benchmark::State& state) {
  UseDrivers();
  test_support::TempFolder folder;
  Backend backend = MakeWindowBackend(WindowOptions{folder.path(), SpeechSettings{}});
  Runtime runtime(backend, folder.path());
  auto* voice = dynamic_cast<WindowVoice*>(backend.voice.get());
  PromptToFirstSample(runtime, *voice, 22);
  int row = 0;
  for (auto _ : state) {
    state.SetIterationTime(PromptToFirstSample(runtime, *voice, 10 + row));
    row = (row + 1) % 10;  // a prompt on another row, as a new question is
  }
}
BENCHMARK(BM_LaterPrompt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The window's voice, noting when each text was given and when its first audible sample went to
// the device. A text given while the voice is silent is heard from the first sample after it;
// one given while the voice still speaks is queued, and when its own words begin cannot be told
// from the stream.
class TimedVoice : public Voice {
 public:
  struct Heard {
    std::string text;
    Clock::time_point given;
    bool queued = false;
    std::optional<Clock::time_point> firstSample;
  };

  explicit TimedVoice(std::unique_ptr<Voice> voice)
      : voice_(std::move(voice)), window_(dynamic_cast<WindowVoice&>(*voice_)) {}
  void Say(const std::string& text) override {
    TakeFirstSample();
    const bool queued = voice_->Speaking();
    if (!queued) window_.TakeFirstSpeechSampleTime();
    heard_.push_back({text, Clock::now(), queued, std::nullopt});
    if (!queued) waiting_ = heard_.size() - 1;
    voice_->Say(text);
  }
  void Stop() override { voice_->Stop(); }
  bool On() const override { return voice_->On(); }
  bool Speaking() const override {
    const_cast<TimedVoice*>(this)->TakeFirstSample();
    return voice_->Speaking();
  }

  const std::vector<Heard>& Texts() {
    TakeFirstSample();
    return heard_;
  }

 private:
  void TakeFirstSample() {
    if (!waiting_) return;
    if (auto first = window_.TakeFirstSpeechSampleTime()) {
      heard_[*waiting_].firstSample = first;
      waiting_.reset();
    }
  }

  std::unique_ptr<Voice> voice_;
  WindowVoice& window_;
  std::vector<Heard> heard_;
  std::optional<size_t> waiting_;  // the text given last while the voice was silent, unheard yet
};

constexpr const char* kPupilDone = "the pupil is done";

// A pupil who answers each question once the voice has said it, then leaves the run.
class ListeningPupil : public KeySource {
 public:
  ListeningPupil(std::string_view keys, const Voice& voice)
      : voice_(voice) {
    for (ScriptedKey& key : ParseKeyScript(keys)) keys_.push_back(std::move(key.text));
  }
  std::string PollKey() override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (voice_.Speaking()) return "";
    if (keys_.empty()) throw RunEnded{kPupilDone};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

 private:
  const Voice& voice_;
  std::deque<std::string> keys_;
};

struct LagFigures {
  double worst = 0;
  double sum = 0;
  int count = 0;
  void Add(double lag) {
    worst = std::max(worst, lag);
    sum += lag;
    ++count;
  }
};

bool IsCount(const std::string& text) {
  static const char* const kCounts[] = {"one", "two", "three", "four", "five",
                                        "six", "seven", "eight", "nine"};
  return std::find(std::begin(kCounts), std::end(kCounts), text) != std::end(kCounts);
}

// Runs a program in the window with the real voice and the pupil's keys; the lag of every text
// that counts is added to the figures.
template <typename Counts>
void RunDemonstration(benchmark::State& state, const char* program, std::string_view keys,
                      const std::vector<double>& randomValues, Counts counts) {
  UseDrivers();
  if (const char* audio = std::getenv("SPEECH_BENCH_AUDIO")) ::setenv("SDL_DISKAUDIOFILE", audio, 1);
  test_support::TempFolder folder;
  for (auto _ : state) {
    Backend backend = MakeWindowBackend(WindowOptions{folder.path(), SpeechSettings{}});
    auto voice = std::make_unique<TimedVoice>(std::move(backend.voice));
    TimedVoice& timed = *voice;
    backend.voice = std::move(voice);
    backend.keys = std::make_unique<ListeningPupil>(keys, *backend.voice);
    Runtime runtime(backend, folder.path());
    runtime.random().GiveNextValues(randomValues);
    SharedBlock block = DefaultSharedBlock();
    Host host(runtime);
    const RunResult result = host.Run(program, std::move(block));
    if (result.message != kPupilDone) {
      state.SkipWithError(("the run ended early: " + result.message).c_str());
      return;
    }
    LagFigures lags;
    for (const TimedVoice::Heard& heard : timed.Texts()) {
      if (!counts(heard.text)) continue;
      if (heard.queued || !heard.firstSample) {
        // Words behind other words lag by as much as those take: the goal is missed.
        state.SkipWithError((std::string(heard.queued ? "queued: " : "never heard: ") +
                             heard.text).c_str());
        return;
      }
      lags.Add(std::chrono::duration<double>(*heard.firstSample - heard.given).count());
    }
    state.SetIterationTime(lags.worst);
    if (lags.count == 0) {
      state.SkipWithError(("no text measured; the run: " + result.message).c_str());
      return;
    }
    state.SetLabel(result.message);
    state.counters["texts"] = lags.count;
    state.counters["worst_ms"] = lags.worst * 1000;
    state.counters["mean_ms"] = lags.count ? lags.sum / lags.count * 1000 : 0;
  }
  ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
}

// factdrill's demonstration of 7 + 3: each count's words after its picture.
void BM_CountingPictureToItsWords(benchmark::State& state) {
  RunDemonstration(state, "factdrill", "11{enter}", {6.5 / 9, 2.5 / 9, 0.5 / 7, 0.5 / 5},
                   IsCount);
}
BENCHMARK(BM_CountingPictureToItsWords)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// colsum's demonstration of 98,765 + 87,654 + 76,543: each message and each column's sum after
// it appears.
void BM_WalkThroughMessageToItsWords(benchmark::State& state) {
  RunDemonstration(state, "colsum", "5311{enter}", {0.98765, 0.87654, 0.76543},
                   [](const std::string& text) {
                     return text.rfind("Add the", 0) == 0 || text.rfind("Carry the", 0) == 0 ||
                            text.rfind("Put in", 0) == 0 || text.rfind("That's", 0) == 0 ||
                            text.find(" equals ") != std::string::npos;
                   });
}
BENCHMARK(BM_WalkThroughMessageToItsWords)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace tutor
#endif  // TUTOR_HAVE_WINDOW
