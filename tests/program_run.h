// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program object on the headless rig until it leaves, and reads its screen rows.
#include <string>

#include "lessonlib/lesson.h"
#include "runtime/control.h"
#include "tests/headless_rig.h"

namespace tutor::test_support {

// How the run ended, and the program started when it handed over to another.
struct RunOutcome {
  enum class Ending { kKeysRanOut, kStartedProgram, kEnded } ending;
  std::string program;
};

inline RunOutcome RunProgram(Lesson& lesson) {
  try {
    lesson.ProgramStart();
  } catch (const RunEnded&) {
    return {RunOutcome::Ending::kKeysRanOut, ""};
  } catch (const ProgramSwitch& next) {
    return {RunOutcome::Ending::kStartedProgram, next.program};
  } catch (const ProgramEnd&) {
    return {RunOutcome::Ending::kEnded, ""};
  }
  return {RunOutcome::Ending::kEnded, ""};
}

// A text row with its trailing blanks cut off.
inline std::string Row(const HeadlessRig& rig, int row) {
  std::string text = rig.ScreenLine(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace tutor::test_support
