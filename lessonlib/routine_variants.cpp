#include "lessonlib/routine_variants.h"

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace tutor {

namespace {

constexpr uint32_t Routines(std::initializer_list<Routine> routines) {
  uint32_t mask = 0;
  for (Routine routine : routines) mask |= 1u << static_cast<unsigned>(routine);
  return mask;
}

constexpr uint32_t kTutorRoutines = Routines({
    Routine::kWaitEscOrSpace, Routine::kReadMenuChoice, Routine::kReadNumberField,
    Routine::kPause, Routine::kHalfPause, Routine::kDrawScoreScreen, Routine::kShowScore,
    Routine::kRewardRightAnswer, Routine::kShowPraise, Routine::kPlayRightCue,
    Routine::kPlayWrongCue, Routine::kScoreFile, Routine::kShowResults, Routine::kBigDigits,
});

constexpr uint32_t kColsumRoutines =
    kTutorRoutines |
    Routines({Routine::kReadDigitInRange, Routine::kShowRestartHint, Routine::kClearPraiseRow});
constexpr uint32_t kFactdrillRoutines = kTutorRoutines | Routines({Routine::kPlayStepCue});
constexpr uint32_t kFactsheetRoutines = 0;
constexpr uint32_t kSumsheetRoutines = Routines({
    Routine::kReadYesNo, Routine::kWaitEscOrSpace, Routine::kReadDigitInRange, Routine::kPause,
});
// Our own menu program may use any shared routine.
constexpr uint32_t kEveryRoutine = (1u << (static_cast<unsigned>(Routine::kBigDigits) + 1)) - 1;

constexpr DigitReadRule kSilentDigits{KeyRange::kDigits, OtherKey::kIgnore, EscKey::kIgnored,
                                      KeyValueRule::kSet};

// Indexed by ProgramKind.
constexpr std::array<RoutineVariant, 5> kVariants = {{
    // colsum
    {kColsumRoutines,
     {KeyRange::kDigits, OtherKey::kIgnore, EscKey::kEndsReadInOptionFour, KeyValueRule::kSet},
     {KeyRange::kTwoToMax, OtherKey::kIgnore, EscKey::kIgnored, KeyValueRule::kLeftAlone},
     PauseLength::kDelaySeconds, RewardStyle::kSlidingPraise, ScoreScreenStart::kDrawsMainScreen,
     {ContinueStyle::kTutor, 46, 171}},
    // factdrill
    {kFactdrillRoutines, kSilentDigits, kSilentDigits, PauseLength::kDelaySeconds,
     RewardStyle::kPraisePairs, ScoreScreenStart::kCallerDrewMainScreen,
     {ContinueStyle::kTutor, 26, 171}},
    // factsheet
    {kFactsheetRoutines,
     {KeyRange::kLowToHigh, OtherKey::kIgnore, EscKey::kIgnored, KeyValueRule::kSet},
     kSilentDigits, PauseLength::kDelaySeconds, RewardStyle::kPraisePairs,
     ScoreScreenStart::kCallerDrewMainScreen, {ContinueStyle::kWorksheet, 40, 177}},
    // sumsheet
    {kSumsheetRoutines,
     {KeyRange::kDigits, OtherKey::kBeep, EscKey::kIgnored, KeyValueRule::kSet},
     {KeyRange::kLowToHigh, OtherKey::kBeep, EscKey::kIgnored, KeyValueRule::kSet},
     PauseLength::kAlwaysOneAndAHalf, RewardStyle::kPraisePairs,
     ScoreScreenStart::kCallerDrewMainScreen, {ContinueStyle::kPlain, 40, 177}},
    // tutorhub: the tutors' ways, with the general key range
    {kEveryRoutine, kSilentDigits,
     {KeyRange::kLowToHigh, OtherKey::kIgnore, EscKey::kIgnored, KeyValueRule::kSet},
     PauseLength::kDelaySeconds, RewardStyle::kPraisePairs,
     ScoreScreenStart::kCallerDrewMainScreen, {ContinueStyle::kTutor, 26, 171}},
}};

constexpr std::array<std::string_view, 19> kRoutineNames = {
    "ReadYesNo",     "WaitEscOrSpace",    "ReadDigitInRange", "ReadMenuChoice",
    "ReadNumberField", "ShowRestartHint", "ClearPraiseRow",   "Pause",
    "HalfPause",     "DrawScoreScreen",   "ShowScore",        "RewardRightAnswer",
    "ShowPraise",    "PlayRightCue",      "PlayWrongCue",     "PlayStepCue",
    "the score file", "ShowResults",      "the big digits",
};
static_assert(kRoutineNames.size() == static_cast<size_t>(Routine::kBigDigits) + 1,
              "a name for every routine");

}  // namespace

std::string_view RoutineName(Routine routine) { return kRoutineNames[static_cast<size_t>(routine)]; }

const RoutineVariant& RoutineVariantOf(ProgramKind kind) { return kVariants[static_cast<size_t>(kind)]; }

}  // namespace tutor

namespace tutor {

const RoutineVariant& RequireRoutine(const ProgramVariant& program, Routine routine) {
  const RoutineVariant& variant = RoutineVariantOf(program.kind);
  if (!variant.Has(routine)) {
    throw std::logic_error(std::string(RoutineName(routine)) + " is not part of " +
                           (program.name != nullptr ? program.name : "this program"));
  }
  return variant;
}

}  // namespace tutor
