// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless backend: scripted keys, a virtual clock, and everything the program shows,
// plays and prints captured for tests and tutorsim.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/backend.h"
#include "runtime/voice/speech_settings.h"

namespace tutor {

struct SoundEvent {
  double time;        // virtual seconds since midnight when it started
  std::string music;  // the tune string, or "beep"
};

// What the voice was asked to do, in the order asked.
struct SpeechEvent {
  double time;  // virtual seconds since midnight when it was asked
  enum class Kind { kSaid, kStopped } kind;
  std::string text;  // what was said; empty for a stop
  // For a text: when the voice would start and stop saying it, behind what it was saying
  // already and cut short by a stop (both the stop's time when it never began).
  double start = 0;
  double end = 0;
};

// The defaults are those of every headless run, tutorsim's included.
struct HeadlessOptions {
  double startClock = 36000.0;  // seconds since midnight at the start
  double clockStep = 0.01;      // the clock advances this much at every read
  std::string date = "01-05-2027";
  // Consecutive empty key polls after the script ran out before the run ends.
  int idlePollsBeforeEnd = 1000;
  // What is said goes to the transcript; the rate tells how long each text takes to say
  // (SayingSeconds of runtime/spoken_text.h), so that the pauses wait for it as they do for a real voice and a
  // stop is noted only while something is still being said. Off unless asked for: with speech
  // off, every screen, sound and time is as the lessons give them.
  SpeechSettings speech = SpeechSettings{.state = SpeechState::kOff};
};

// A key of a script, in the key service's form, and the seconds the clock moves on before it
// comes (a pupil thinking); a script's last wait has no key after it.
struct ScriptedKey {
  std::string text;
  double secondsBefore = 0;

  ScriptedKey(std::string key, double seconds = 0) : text(std::move(key)), secondsBefore(seconds) {}
  ScriptedKey(const char* key) : text(key) {}
  bool operator==(const ScriptedKey&) const = default;
};

// What a headless run captured; shared by the backend's parts.
struct HeadlessCapture {
  std::deque<ScriptedKey> keys;  // keys still to come
  std::vector<SoundEvent> sounds;
  std::vector<SpeechEvent> speech;
  std::vector<std::string> printJobs;      // raw byte stream of each job
  std::vector<std::string> printJobNames;  // and its name, as the printing program gave it
  double clock = HeadlessOptions{}.startClock;
  int64_t presents = 0;
};

// The transcript of what was said, each text with when it starts and ends:
// "36000.52-36002.44 say Your choice? one to four", "36001.00 stop".
std::string SpeechLines(const std::vector<SpeechEvent>& speech);

// Parses the tutorsim key notation: plain characters, {esc} {enter} {bs} {del} {tab} {up}
// {down} {left} {right} {home} {end} {pgup} {pgdn} {f1}..{f10}, {{ for a literal "{", and
// {wait SECONDS} for time passing before the next key (up to a day; waits in a row add up).
// Throws std::invalid_argument for an unknown name or a wait that is no such number.
std::vector<ScriptedKey> ParseKeyScript(std::string_view script);

// Builds a headless backend. capture receives everything; keep it alive as long as the backend.
Backend MakeHeadlessBackend(std::shared_ptr<HeadlessCapture> capture,
                            const HeadlessOptions& options);

}  // namespace tutor
