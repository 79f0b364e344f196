#pragma once
// Which shared routines each program has, and how the routines with per-program variants
// behave in it. A property of the program that links the library, looked up by its kind.
#include <cstdint>
#include <string_view>

#include "lessonlib/variant.h"

namespace tutor {

// The shared routines that not every program has. WaitKey, SaveCursor, ReadDigit, ShowText,
// ShowCentred, FrameMessage and ContinuePause belong to every program.
enum class Routine : uint8_t {
  kReadYesNo,
  kWaitEscOrSpace,
  kReadDigitInRange,
  kReadMenuChoice,
  kReadNumberField,
  kShowRestartHint,
  kClearPraiseRow,
  kPause,
  kHalfPause,
  kDrawScoreScreen,
  kShowScore,
  kRewardRightAnswer,
  kShowPraise,
  kPlayRightCue,
  kPlayWrongCue,
  kPlayStepCue,
  kScoreFile,
  kShowResults,
  kBigDigits,
};

std::string_view RoutineName(Routine routine);

enum class KeyRange {
  kDigits,     // "0" to "9"
  kLowToHigh,  // LowKeyText to HighKeyText
  kTwoToMax,   // "2" to MaxDigitText
};
enum class OtherKey { kIgnore, kBeep };
enum class EscKey { kIgnored, kEndsReadInOptionFour };
enum class KeyValueRule { kSet, kLeftAlone };

struct DigitReadRule {
  KeyRange range;
  OtherKey otherKey;
  EscKey esc;
  KeyValueRule keyValue;
};

enum class PauseLength { kDelaySeconds, kAlwaysOneAndAHalf };
enum class RewardStyle {
  kSlidingPraise,     // every right answer: praise slide, score, cue
  kPraisePairs,       // score from option 3, praise pair outside the speed drill, cue
};
enum class ScoreScreenStart { kDrawsMainScreen, kCallerDrewMainScreen };

enum class ContinueStyle {
  kTutor,      // picture, right-answer cue in options 1 and 2, Esc or Space with beeps
  kPlain,      // picture, Esc or Space with beeps
  kWorksheet,  // field cleared, picture, its own cue, Esc or Space silently, then cleared
};
struct ContinueRule {
  ContinueStyle style;
  int pictureX;
  int pictureY;
};

struct RoutineVariant {
  uint32_t routines;  // bit n set: Routine n is part of the program
  DigitReadRule readDigit;
  DigitReadRule readDigitInRange;
  PauseLength pause;
  RewardStyle reward;
  ScoreScreenStart scoreScreen;
  ContinueRule continuePause;

  bool Has(Routine routine) const { return (routines >> static_cast<unsigned>(routine)) & 1u; }
};

const RoutineVariant& RoutineVariantOf(ProgramKind kind);

// The variant of a routine the program has; throws std::logic_error naming the routine and the
// program when the routine is not part of it (a fault of the calling code, not of the pupil).
const RoutineVariant& RequireRoutine(const ProgramVariant& program, Routine routine);

}  // namespace tutor
