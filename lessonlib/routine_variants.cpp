// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/routine_variants.h"

#include <array>
#include <stdexcept>
#include <string>

#include "lessonlib/variant.h"

namespace tutor {

namespace {

// Indexed by the value of Routine, so the order must follow the enum: kPause is 7 and finds
// "Pause" at index 7.
constexpr std::array<std::string_view, 20> kRoutineNames = {
    "ReadYesNo",       "WaitEscOrSpace",  "ReadDigitInRange", "ReadMenuChoice",
    "ReadNumberField", "ShowRestartHint", "ClearPraiseRow",   "Pause",
    "HalfPause",       "DrawScoreScreen", "ShowScore",        "RewardRightAnswer",
    "ShowPraise",      "PlayRightCue",    "PlayWrongCue",     "PlayStepCue",
    "the score file",  "ShowResults",     "the option menu",  "the big digits",
};
// Compares sizes only, not order, and relies on kBigDigits staying the last enumerator: 19 + 1 =
// 20 names.
static_assert(kRoutineNames.size() == static_cast<size_t>(Routine::kBigDigits) + 1,
              "a name for every routine");

}  // namespace

std::string_view RoutineName(Routine routine) {
  return kRoutineNames[static_cast<size_t>(routine)];
}

// Routines call this first, so a missing one throws before it changes anything; the returned
// variants let Pause read its own rule.
const RoutineVariant& RequireRoutine(const ProgramVariant& program, Routine routine) {
  if (!program.routines.Has(routine)) {
    throw std::logic_error(std::string(RoutineName(routine)) + " is not part of " +
                           (program.name != nullptr ? program.name : "this program"));
  }
  return program.routines;
}

}  // namespace tutor
