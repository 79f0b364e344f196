// SPDX-License-Identifier: GPL-3.0-or-later
// Reading aloud in the window: the time from a prompt being shown (the input routine starting to
// wait) to the first audible sample of its speech handed to the sound device. Goal: under
// 150 ms. The first text of a run loads and starts espeak-ng; later texts find it ready.
// SDL's dummy video and disk audio drivers stand in for a desktop and a sound card with the
// window's own 46 ms buffer; run it with the process's first iteration counted, as a pupil meets
// it: --benchmark_repetitions gives the spread.
#ifdef TUTOR_HAVE_WINDOW
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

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

}  // namespace
}  // namespace tutor
#endif  // TUTOR_HAVE_WINDOW
