// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The option of a tutor's problem set, as LessonMode holds it: none before a choice, then 1 to
// 4 in menu order. The options play the same parts in every tutor: the first two teach, the
// last two are scored and recorded, and the fourth takes bare answers.
namespace tutor {

class LessonOption {
 public:
  enum Choice : int { kNone, kDemonstration, kExamplesWithHelp, kDoItYourself, kAnswersOnly };

  constexpr LessonOption() = default;
  constexpr LessonOption(Choice choice) : number_(choice) {}  // a named option is an option
  // The option a menu key chose, by its number; the after-lesson menu's choice is read the same
  // way.
  constexpr explicit LessonOption(int number) : number_(number) {}

  constexpr int Number() const { return number_; }
  constexpr bool operator==(const LessonOption&) const = default;

  // The problem is solved before the pupil's eyes, so a set of it takes fewer problems.
  constexpr bool IsDemonstration() const { return number_ == kDemonstration; }
  // Counted in the SCORE box, summed up at the end of the set and recorded in the score file.
  // Until a scored option starts, the corner picture stands where the SCORE box goes.
  constexpr bool IsScored() const { return number_ == kDoItYourself || number_ == kAnswersOnly; }
  // Bare answers: no praise, and where the program allows it Esc starts the answer again.
  constexpr bool IsAnswersOnly() const { return number_ == kAnswersOnly; }
  // A scored option's slot in the score record: 1 for the third option, 2 for the fourth.
  constexpr int ModeSlot() const { return number_ - kDoItYourself + 1; }

 private:
  int number_ = kNone;
};

}  // namespace tutor
