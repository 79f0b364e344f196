// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which shared routines a program has, and how the routines with per-program variants behave
// in it: part of each program's constant description.
#include <cstdint>
#include <initializer_list>
#include <string_view>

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
  kOptionMenu,  // ShowOptionMenu and AskProblemCount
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
enum class YesNoEsc { kIgnored, kAnswersNo };

struct DigitReadRule {
  KeyRange range;
  OtherKey otherKey;
  EscKey esc;
  KeyValueRule keyValue;
};

enum class PauseLength { kDelaySeconds, kAlwaysOneAndAHalf };
enum class RewardStyle {
  kNone,           // the program has neither RewardRightAnswer nor ShowPraise
  kSlidingPraise,  // every right answer: praise slide, score, cue
  kPraisePairs,    // score from option 3, praise pair outside the speed drill, cue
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
  YesNoEsc readYesNo;
  PauseLength pause;
  RewardStyle reward = RewardStyle::kNone;
  ScoreScreenStart scoreScreen;
  ContinueRule continuePause;

  bool Has(Routine routine) const { return (routines >> static_cast<unsigned>(routine)) & 1u; }
};

// The routine set of a description: bit n stands for Routine n.
constexpr uint32_t Routines(std::initializer_list<Routine> routines) {
  uint32_t mask = 0;
  for (Routine routine : routines) mask |= 1u << static_cast<unsigned>(routine);
  return mask;
}
constexpr uint32_t kEveryRoutine = (1u << (static_cast<unsigned>(Routine::kBigDigits) + 1)) - 1;

// Reads keys "0" to "9", ignores the rest, sets KeyValue.
constexpr DigitReadRule kSilentDigits{KeyRange::kDigits, OtherKey::kIgnore, EscKey::kIgnored,
                                      KeyValueRule::kSet};

}  // namespace tutor
