// SPDX-License-Identifier: GPL-3.0-or-later
// The window reads aloud: with SDL's disk audio driver the sound device's stream lands in a
// file, so a test hears what a pupil would: speech after a prompt, mixed into the one stream,
// and silence once F9 switched speech off.
#ifdef TUTOR_HAVE_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/window/audio_mixer.h"
#include "runtime/window/audio_output.h"
#include "runtime/window/window_backend.h"
#include "tests/file_text.h"
#include "tests/headless_rig.h"

namespace tutor {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSampleRate = AudioOutput::kSampleRate;
// Louder than this counts as sound; speech and cues are thousands.
constexpr int kAudible = 200;

SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  return event;
}

class WindowSpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audioFile = folder.path() / "audio.raw";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
    backend = MakeWindowBackend(WindowOptions{folder.path(), SpeechSettings{}});
    runtime = std::make_unique<Runtime>(backend, folder.path());
  }

  void TearDown() override {
    runtime.reset();
    backend = Backend{};
    ::unsetenv("SDL_DISKAUDIOFILE");
  }

  // The samples the device played so far.
  std::vector<int16_t> Played() const {
    const std::string bytes = test_support::ReadWholeFile(audioFile);
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
  }

  // The program going on for a while (as a pause does): reading the clock keeps the window's
  // events handled.
  void GoOnFor(double seconds) {
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
      runtime->Timer();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  test_support::TempFolder folder;
  std::filesystem::path audioFile;
  Backend backend;
  std::unique_ptr<Runtime> runtime;
};

struct Loudness {
  size_t audible = 0;      // samples louder than kAudible
  size_t firstAudible = 0;
  size_t lastAudible = 0;
};

Loudness Measure(const std::vector<int16_t>& samples, size_t from = 0) {
  Loudness loudness;
  for (size_t i = from; i < samples.size(); ++i) {
    if (std::abs(samples[i]) <= kAudible) continue;
    if (loudness.audible++ == 0) loudness.firstAudible = i;
    loudness.lastAudible = i;
  }
  return loudness;
}

TEST_F(WindowSpeechTest, APromptIsSpokenIntoTheSoundStreamAndTheKeyStopsIt) {
  runtime->PrintAt(22, 2, "How many problems? (3-20) ");
  // The pupil answers after three seconds, when the prompt has long been said.
  std::thread pupil([] {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    SDL_Event key = KeyDown(SDLK_SPACE);
    SDL_PushEvent(&key);
  });
  const std::string key = runtime->WaitForKey();
  pupil.join();
  EXPECT_EQ(key, " ");
  const Loudness heard = Measure(Played());
  // "How many problems? three to twenty" takes well over a second to say at the children's
  // pace, and the sound is speech, not one tone: it starts and stops between words.
  EXPECT_GT(heard.lastAudible - heard.firstAudible, size_t{kSampleRate}) << "too short for speech";
  EXPECT_GT(heard.audible, size_t{kSampleRate / 2});
  EXPECT_LT(heard.firstAudible, size_t{kSampleRate}) << "heard within a second of the prompt";

  // A long text, then a key at once: what follows in the stream is silence.
  runtime->Say("You got 17 right in 20 problems, Ann. That's 85 percent. What do you want to do?");
  GoOnFor(0.5);
  SDL_Event space = KeyDown(SDLK_SPACE);
  SDL_PushEvent(&space);
  EXPECT_EQ(runtime->WaitForKey(), " ");
  GoOnFor(0.2);  // what the device had taken already
  const size_t afterKey = Played().size();
  GoOnFor(1.0);
  EXPECT_EQ(Measure(Played(), afterKey).audible, 0u) << "the key stopped the speech";
}

TEST_F(WindowSpeechTest, F9SilencesSpeechAtOnceAndBringsItBack) {
  runtime->Say("Which option do you want: one. Demonstration, two. Examples with help.");
  GoOnFor(0.8);
  ASSERT_GT(Measure(Played()).audible, 0u);
  SDL_Event f9 = KeyDown(SDLK_F9);
  SDL_PushEvent(&f9);
  EXPECT_EQ(runtime->Inkey(), "") << "F9 is the window's, not the lesson's";
  EXPECT_FALSE(runtime->SpeechOn());
  GoOnFor(0.2);
  const size_t switchedOff = Played().size();
  runtime->Say("Count!");
  runtime->Play("L16 N37");  // the cues still sound: an eighth of a second
  GoOnFor(1.0);
  const std::vector<int16_t> whileOff = Played();
  const Loudness off = Measure(whileOff, switchedOff);
  EXPECT_GT(off.audible, 0u) << "the cue";
  EXPECT_LT(off.audible, size_t{kSampleRate / 4}) << "a short cue only, no speech";

  SDL_PushEvent(&f9);
  EXPECT_EQ(runtime->Inkey(), "");
  EXPECT_TRUE(runtime->SpeechOn());
  runtime->Say("Count! one, two, three, four, five.");
  GoOnFor(1.5);
  EXPECT_GT(Measure(Played(), whileOff.size()).audible, size_t{kSampleRate / 4})
      << "a second F9 brings speech back";
}

TEST_F(WindowSpeechTest, F12SilencesTheVoiceAsWellAsTheTunes) {
  runtime->Say("Which option do you want: one. Demonstration, two. Examples with help.");
  GoOnFor(0.8);
  ASSERT_GT(Measure(Played()).audible, 0u);
  SDL_Event f12 = KeyDown(SDLK_F12);
  SDL_PushEvent(&f12);
  EXPECT_EQ(runtime->Inkey(), "");
  EXPECT_FALSE(runtime->SpeechOn()) << "a silent room hears no voice";
  GoOnFor(0.2);
  const size_t muted = Played().size();
  runtime->Say("Count!");
  runtime->Play("L16 N37");
  GoOnFor(1.0);
  EXPECT_EQ(Measure(Played(), muted).audible, 0u);

  SDL_PushEvent(&f12);
  EXPECT_EQ(runtime->Inkey(), "");
  EXPECT_TRUE(runtime->SpeechOn()) << "the sound back brings the voice back";
}

TEST(WindowVoiceChoice, AMissingVoiceGivesWayToTheDefaultWithANoteThatStaysUntilAKey) {
  test_support::TempFolder folder;
  const std::filesystem::path audioFile = folder.path() / "audio.raw";
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
  SpeechSettings settings;
  settings.voice = "en-zz";
  Backend backend = MakeWindowBackend(WindowOptions{folder.path(), settings});
  {
    Runtime runtime(backend, folder.path());
    runtime.Say("Count!");
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (backend.notices->Posted().empty() && Clock::now() < end) runtime.Timer();
    ASSERT_FALSE(backend.notices->Posted().empty());
    const std::string note = backend.notices->Posted().back();
    EXPECT_EQ(note.rfind("Reading aloud in the default voice", 0), 0u) << note;
    EXPECT_NE(note.find("en-zz"), std::string::npos) << "the note names the cause: " << note;
    EXPECT_EQ(backend.notices->Current(Clock::now() + std::chrono::minutes(5)), note);
    runtime.WaitForSpeech(5.0);

    std::ifstream in(audioFile, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    EXPECT_GT(Measure(samples).audible, size_t{kSampleRate / 10}) << "said in the default voice";
  }
  backend = Backend{};
  ::unsetenv("SDL_DISKAUDIOFILE");
}

TEST(AudioMixerTest, TheTuneIsTurnedDownUnderTheVoiceAndUpAgainAfterIt) {
  AudioMixer mixer;
  constexpr size_t kLength = 4000;
  mixer.StartTune(std::vector<int16_t>(3 * kLength, 8000));
  std::vector<int16_t> out(kLength);
  mixer.Mix(out.data(), kLength);
  EXPECT_EQ(out.back(), 8000) << "alone, the tune at its own loudness";

  const std::vector<int16_t> silentSpeech(kLength, 0);  // speech's own pauses count as speech
  mixer.AddSpeech(silentSpeech.data(), silentSpeech.size());
  mixer.Mix(out.data(), kLength);
  EXPECT_EQ(out.back(), static_cast<int16_t>(8000 * AudioMixer::kTuneUnderSpeech));
  for (size_t i = 1; i < kLength; ++i) {
    EXPECT_LE(std::abs(out[i] - out[i - 1]), 8000 * AudioMixer::kDuckStep + 1) << "no click";
  }

  mixer.Mix(out.data(), kLength);
  EXPECT_EQ(out.back(), 8000) << "the voice done, the tune as loud as before";
}

}  // namespace
}  // namespace tutor
#endif  // TUTOR_HAVE_WINDOW
