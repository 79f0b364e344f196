// SPDX-License-Identifier: GPL-3.0-or-later
// Music strings of any bytes: the parser gives notes in range or a ServiceFault, nothing else.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "runtime/control.h"
#include "runtime/sound/tune.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view music(reinterpret_cast<const char*>(data), size);
  try {
    for (const tutor::Note& note : tutor::ParseTune(music)) {
      FUZZ_CHECK(note.semitone >= 0 && note.semitone <= 84);
      FUZZ_CHECK(std::isfinite(note.seconds) && note.seconds > 0 && note.seconds <= 2.0);
      if (note.semitone > 0) FUZZ_CHECK(std::isfinite(tutor::SemitoneHertz(note.semitone)));
    }
  } catch (const tutor::ServiceFault&) {
  }
  return 0;
}
