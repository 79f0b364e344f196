// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// colsum as the family knows it: its menu title, and the problem sets of options 3 and 4 kept
// in the score record's second slot.
#include "lessonlib/lesson_description.h"

namespace tutor {

inline constexpr LessonDescription kColsumLesson{
    .menuTitle = "Big sums",
    .scoreSlot = 2,
    .scoredTitle = "Column addition",
    .scoredModes = {{{"Step-by-Step Problems", "Steps"}, {"Answers only", "Sums"}}},
};

}  // namespace tutor
