// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the family knows of a lesson without its code: each lesson's folder holds one constant
// LessonDescription (NAME/NAME_description.h, a header of plain data that includes nothing but
// this one), which the lesson itself, tutorhub's menu, the teacher's view and the tests read.
// The generated lesson_list.h gathers them in the program list's order.
#include <array>
#include <string_view>

#include "lessonlib/score_record.h"

namespace tutor {

// A mode whose problem sets the lesson records: its name in full, as the lesson's own menu has
// it, and in at most five letters for the teacher's narrow screen.
struct ScoredModeName {
  std::string_view name;
  std::string_view shortName;
};

inline constexpr int kShortModeNameWidth = 5;

struct LessonDescription {
  std::string_view menuTitle;  // as the pupil reads it in tutorhub's menu
  // The lesson's slot in every pupil's score record, 1 to score::kLessons; 0 for a lesson that
  // records nothing.
  int scoreSlot = 0;
  std::string_view scoredTitle = {};  // the lesson above its modes in the teacher's view
  // Mode slot m of the record at index m - 1; a mode without a name is not recorded.
  std::array<ScoredModeName, score::kModeSlots> scoredModes = {};
};

// The modes the lesson records, counted.
constexpr int ScoredModeCount(const LessonDescription& lesson) {
  int count = 0;
  for (const ScoredModeName& mode : lesson.scoredModes) count += mode.name.empty() ? 0 : 1;
  return count;
}

// Scored in a slot the record has, with its title and at least one named mode; not scored
// with neither; every short name fits the narrow screen.
constexpr bool IsWellDescribed(const LessonDescription& lesson) {
  if (lesson.menuTitle.empty()) return false;
  for (const ScoredModeName& mode : lesson.scoredModes) {
    if (mode.name.empty() != mode.shortName.empty()) return false;
    if (mode.shortName.size() > static_cast<size_t>(kShortModeNameWidth)) return false;
  }
  if (lesson.scoreSlot == 0) return lesson.scoredTitle.empty() && ScoredModeCount(lesson) == 0;
  return lesson.scoreSlot >= 1 && lesson.scoreSlot <= score::kLessons &&
         !lesson.scoredTitle.empty() && ScoredModeCount(lesson) > 0;
}

}  // namespace tutor
