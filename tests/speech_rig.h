// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading aloud on the headless rig: a run with speech on, and its transcript as lines.
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "tests/headless_rig.h"

namespace tutor::test_support {

// Reading aloud on, as a pupil who listens has it.
inline HeadlessOptions Speaking() {
  HeadlessOptions options;
  options.speech.state = SpeechState::kOn;
  return options;
}

// The transcript without its times: "say ..." and "stop" lines.
inline std::vector<std::string> Said(const HeadlessRig& rig) {
  std::vector<std::string> lines;
  for (const SpeechEvent& event : rig.capture->speech) {
    lines.push_back(event.kind == SpeechEvent::Kind::kSaid ? "say " + event.text : "stop");
  }
  return lines;
}

// The texts said whose words begin so, in order.
inline std::vector<const SpeechEvent*> SaidStarting(const HeadlessRig& rig,
                                                    std::string_view start) {
  std::vector<const SpeechEvent*> found;
  for (const SpeechEvent& event : rig.capture->speech) {
    if (event.kind == SpeechEvent::Kind::kSaid && event.text.rfind(start, 0) == 0) {
      found.push_back(&event);
    }
  }
  return found;
}

inline RunResult RunHost(HeadlessRig& rig, const char* program, std::string_view keys) {
  rig.Type(keys);
  Host host(rig.runtime);
  return host.Run(program, rig.block);
}

}  // namespace tutor::test_support
