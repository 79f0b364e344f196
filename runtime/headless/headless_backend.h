#pragma once
// The headless backend: scripted keys, a virtual clock, and everything the program shows,
// plays and prints captured for tests and tutorsim.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/backend.h"

namespace tutor {

struct SoundEvent {
  double time;        // virtual seconds since midnight when it started
  std::string music;  // the tune string, or "beep"
};

// The defaults are those of every headless run, tutorsim's included.
struct HeadlessOptions {
  double startClock = 36000.0;  // seconds since midnight at the start
  double clockStep = 0.01;      // the clock advances this much at every read
  std::string date = "01-05-2027";
  // Consecutive empty key polls after the script ran out before the run ends.
  int idlePollsBeforeEnd = 1000;
};

// What a headless run captured; shared by the backend's parts.
struct HeadlessCapture {
  std::deque<std::string> keys;  // keys still to come, in the key service's form
  std::vector<SoundEvent> sounds;
  std::vector<std::string> printJobs;      // raw byte stream of each job
  std::vector<std::string> printJobNames;  // and its name, as the printing program gave it
  double clock = HeadlessOptions{}.startClock;
  int64_t presents = 0;
};

// Parses the tutorsim key notation: plain characters, {esc} {enter} {bs} {del} {tab} {up}
// {down} {left} {right} {home} {end} {pgup} {pgdn} {f1}..{f10}, and {{ for a literal "{". Throws
// std::invalid_argument for an unknown name.
std::vector<std::string> ParseKeyScript(std::string_view script);

// Builds a headless backend. capture receives everything; keep it alive as long as the backend.
Backend MakeHeadlessBackend(std::shared_ptr<HeadlessCapture> capture,
                            const HeadlessOptions& options);

}  // namespace tutor
