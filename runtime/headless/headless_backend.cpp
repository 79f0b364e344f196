// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/headless/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "runtime/control.h"
#include "runtime/keys/key_table.h"
#include "runtime/printer/printer.h"
#include "runtime/voice/spoken_text.h"

namespace tutor {

namespace {

// Runs a lesson without keyboard, screen, sound, voice or printer. ParseKeyScript turns a text
// into keys with waits, and MakeHeadlessBackend builds the devices around one shared
// HeadlessCapture, which holds the keys still to come, the virtual clock and the record of what
// was presented, played, said and printed. Time passes when a lesson reads the time of day or when
// a scripted wait is reached, not by the real clock. SpeechLines writes the recorded speech out as
// text.
constexpr double kSecondsPerDay = 86400.0;

// tutorsim's short key names ("{esc}", "{pgdn}") for the standard names of the shared key table,
// which gives each its text as it does for the window and the page.
struct ScriptKeyName {
  std::string_view script;
  std::string_view standard;
};

// The script names must be in lower case, since StandardName compares them with a name already
// lowered.
constexpr ScriptKeyName kScriptKeyNames[] = {
    {"esc", "Escape"},       {"enter", "Enter"}, {"bs", "Backspace"},   {"del", "Delete"},
    {"tab", "Tab"},          {"up", "ArrowUp"},  {"down", "ArrowDown"}, {"left", "ArrowLeft"},
    {"right", "ArrowRight"}, {"home", "Home"},   {"end", "End"},        {"pgup", "PageUp"},
    {"pgdn", "PageDown"},
};

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// "f1" to "f10" as the table names them; any other name as it is, which the table refuses.
std::string StandardName(const std::string& lowered) {
  for (const ScriptKeyName& named : kScriptKeyNames) {
    if (named.script == lowered) return std::string(named.standard);
  }
  // The size test keeps a lone "f" as it is, while "f1" becomes "F1".
  if (lowered.size() > 1 && lowered[0] == 'f') return "F" + lowered.substr(1);
  return lowered;
}

// Letter case does not matter: "{PgDn}" is lowered to "pgdn", becomes "PageDown", and the shared
// table gives its text. A name the table does not know throws, so a misspelt key stops the script
// from being parsed.
std::string NamedKeyText(std::string_view name) {
  if (std::optional<std::string> text = SpecialKeyText(StandardName(Lowered(name)))) return *text;
  throw std::invalid_argument("unknown key name {" + std::string(name) + "}");
}

// The space is part of the prefix, so "{wait}" without a number is looked up as a key name.
constexpr std::string_view kWaitName = "wait ";

// The seconds of a wait: a plain decimal number from 0 to a day.
double WaitSeconds(std::string_view text) {
  const std::string number(text);
  const auto refuse = [&] {
    return std::invalid_argument("{wait " + number + "} wants seconds from 0 to 86400");
  };
  // Allowing digits and points alone keeps out signs, exponents, hexadecimal and "inf", which
  // strtod would accept.
  if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos) {
    throw refuse();
  }
  char* end = nullptr;
  const double seconds = std::strtod(number.c_str(), &end);
  // Text such as "1.2.3" passes the character test, but strtod stops after "1.2", so end falls
  // short and it is refused. A single "." converts nothing and is refused the same way.
  if (end != number.c_str() + number.size() || !(seconds >= 0 && seconds <= kSecondsPerDay)) {
    throw refuse();
  }
  return seconds;
}

double WrapAtMidnight(double seconds) {
  double wrapped = std::fmod(seconds, kSecondsPerDay);
  // fmod keeps the sign of its argument, so -10 needs a day added and becomes 86390. 86410 becomes
  // 10, and 86400 becomes 0.
  if (wrapped < 0) wrapped += kSecondsPerDay;
  return wrapped;
}

class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys(std::shared_ptr<HeadlessCapture> capture, int idlePollsBeforeEnd)
      : capture_(std::move(capture)), idlePollsBeforeEnd_(idlePollsBeforeEnd) {}

  // An empty result means no key yet. A key with a wait of 5 seconds takes two polls: the first
  // moves the clock on by 5 and returns nothing, the second returns the key.
  std::string PollKey() override {
    if (!capture_->keys.empty()) {
      idlePolls_ = 0;
      ScriptedKey& next = capture_->keys.front();
      if (next.secondsBefore > 0) {
        // The pupil takes their time: the clock moves on, and the key comes at a later poll.
        capture_->clock = WrapAtMidnight(capture_->clock + next.secondsBefore);
        // Cleared so that the wait is counted once; otherwise the key would be put off at each
        // poll and never come.
        next.secondsBefore = 0;
        // An entry without text is the wait at the end of a script. It has no key to deliver, so
        // it goes as soon as its time is counted.
        if (next.text.empty()) capture_->keys.pop_front();
        return "";
      }
      // The text is moved out before pop_front, which destroys the entry that next refers to.
      std::string key = std::move(next.text);
      capture_->keys.pop_front();
      return key;
    }
    // With a limit of 3, three polls in a row find nothing and return, and the fourth ends the
    // run. This stops a lesson that would wait for a key forever.
    if (++idlePolls_ > idlePollsBeforeEnd_) throw RunEnded{"keys ran out"};
    return "";
  }

 private:
  std::shared_ptr<HeadlessCapture> capture_;
  int idlePollsBeforeEnd_;
  int idlePolls_ = 0;
};

class VirtualClock : public TimeSource {
 public:
  VirtualClock(std::shared_ptr<HeadlessCapture> capture, double step, std::string date)
      : capture_(std::move(capture)), step_(step), date_(std::move(date)) {}

  // Each read returns the time and moves the clock on, so waiting loops end.
  double SecondsSinceMidnight() override {
    // The time returned is the one before the step. At 86399.5 with a step of 1, the caller gets
    // 86399.5 and the clock goes on to 0.5.
    const double now = WrapAtMidnight(capture_->clock);
    capture_->clock = WrapAtMidnight(now + step_);
    return now;
  }
  // Reads without moving the clock, so measuring a span does not lengthen it.
  double SecondsForTiming() override { return WrapAtMidnight(capture_->clock); }
  std::string Today() override { return date_; }

 private:
  std::shared_ptr<HeadlessCapture> capture_;
  double step_;
  std::string date_;
};

class CountingDisplay : public Display {
 public:
  explicit CountingDisplay(std::shared_ptr<HeadlessCapture> capture)
      : capture_(std::move(capture)) {}
  void Present(const Screen&, PresentPace) override { ++capture_->presents; }

 private:
  std::shared_ptr<HeadlessCapture> capture_;
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(std::shared_ptr<HeadlessCapture> capture)
      : capture_(std::move(capture)) {}
  // Keeps the music text and the time it was played; the notes are not used, and the clock does
  // not move while they would sound.
  void PlayNotes(const std::vector<Note>&, const std::string& music) override {
    capture_->sounds.push_back(SoundEvent{capture_->clock, music});
  }
  void Beep() override { capture_->sounds.push_back(SoundEvent{capture_->clock, "beep"}); }

 private:
  std::shared_ptr<HeadlessCapture> capture_;
};

// Says nothing aloud: writes each text into the transcript with the virtual times at which it
// would start and end, so that the pauses can wait for it and a stop is written only while
// something is being said.
class TranscriptVoice : public Voice {
 public:
  TranscriptVoice(std::shared_ptr<HeadlessCapture> capture, const SpeechSettings& settings)
      : capture_(std::move(capture)),
        on_(settings.state == SpeechState::kOn),
        wordsPerMinute_(settings.wordsPerMinute) {}

  // Texts queue up behind one another. At clock 100 a text of 3 seconds runs from 100 to 103; a
  // second of 2 seconds, given at 101, is noted at 101 but runs from 103 to 105.
  void Say(const std::string& text) override {
    const double now = capture_->clock;
    const double start = std::max(speakingUntil_, now);
    speakingUntil_ = start + SayingSeconds(text, wordsPerMinute_);
    capture_->speech.push_back(
        SpeechEvent{now, SpeechEvent::Kind::kSaid, text, start, speakingUntil_});
  }
  // Cuts short what is being said and what is queued. In the example of Say, a stop at 102 leaves
  // the first text at 100 to 102, and the second, not yet begun, at 102 to 102.
  void Stop() override {
    const double now = capture_->clock;
    if (now >= speakingUntil_) return;
    for (SpeechEvent& event : capture_->speech) {
      // Texts that ended earlier keep their times, and so do the stop entries.
      if (event.kind != SpeechEvent::Kind::kSaid || event.end <= now) continue;
      event.start = std::min(event.start, now);
      event.end = now;
    }
    capture_->speech.push_back(SpeechEvent{now, SpeechEvent::Kind::kStopped, "", now, now});
    speakingUntil_ = now;
  }
  bool On() const override { return on_; }
  bool Speaking() const override { return capture_->clock < speakingUntil_; }

 private:
  std::shared_ptr<HeadlessCapture> capture_;
  bool on_;
  int wordsPerMinute_;
  double speakingUntil_ = 0;
};

class CapturingPrinter : public PrintSink {
 public:
  explicit CapturingPrinter(std::shared_ptr<HeadlessCapture> capture)
      : capture_(std::move(capture)) {}
  // The two lists grow together, so a job's bytes and its name share one index.
  void Print(const PrintJob& job) override {
    capture_->printJobs.push_back(job.Bytes());
    capture_->printJobNames.push_back(job.Name());
  }

 private:
  std::shared_ptr<HeadlessCapture> capture_;
};

}  // namespace

std::string SpeechLines(const std::vector<SpeechEvent>& speech) {
  std::string lines;
  char time[64];
  for (const SpeechEvent& event : speech) {
    if (event.kind == SpeechEvent::Kind::kSaid) {
      std::snprintf(time, sizeof time, "%.2f-%.2f", event.start, event.end);
      lines += std::string(time) + " say " + event.text + "\n";
    } else {
      std::snprintf(time, sizeof time, "%.2f", event.time);
      lines += std::string(time) + " stop\n";
    }
  }
  return lines;
}

// Turns "a{wait 2}{enter}" into "a" with no wait and the Enter key with 2 seconds before it. "{{"
// stands for a brace typed as a key, while a "}" outside a name is a plain key.
std::vector<ScriptedKey> ParseKeyScript(std::string_view script) {
  std::vector<ScriptedKey> keys;
  double waiting = 0;  // seconds before the next key
  const auto add = [&](std::string key) {
    keys.emplace_back(std::move(key), waiting);
    waiting = 0;
  };
  size_t i = 0;
  while (i < script.size()) {
    if (script[i] != '{') {
      add(std::string(1, script[i++]));
    } else if (i + 1 < script.size() && script[i + 1] == '{') {
      add("{");
      i += 2;
    } else {
      const size_t close = script.find('}', i + 1);
      if (close == std::string_view::npos) {
        throw std::invalid_argument("unclosed { in keys \"" + std::string(script) + "\"");
      }
      const std::string_view name = script.substr(i + 1, close - i - 1);
      if (name.substr(0, kWaitName.size()) == kWaitName) {
        // Adds up, so "{wait 1}{wait 2}x" puts 3 seconds before "x".
        waiting += WaitSeconds(name.substr(kWaitName.size()));
      } else {
        add(NamedKeyText(name));
      }
      i = close + 1;
    }
  }
  // A wait with no key after it is kept as an entry with empty text, which PollKey uses to move
  // the clock.
  if (waiting > 0) keys.emplace_back("", waiting);
  return keys;
}

Backend MakeHeadlessBackend(std::shared_ptr<HeadlessCapture> capture,
                            const HeadlessOptions& options) {
  // Sets the start time in the capture the devices share. The capture must not be null; its keys
  // and earlier records are left as they are, and the caller's own pointer still reaches the
  // results after the run.
  capture->clock = options.startClock;
  Backend backend;
  backend.keys = std::make_unique<ScriptedKeys>(capture, options.idlePollsBeforeEnd);
  backend.time = std::make_unique<VirtualClock>(capture, options.clockStep, options.date);
  backend.display = std::make_unique<CountingDisplay>(capture);
  backend.speaker = std::make_unique<RecordingSpeaker>(capture);
  backend.printer = std::make_unique<CapturingPrinter>(capture);
  backend.voice = std::make_unique<TranscriptVoice>(capture, options.speech);
  return backend;
}

}  // namespace tutor
