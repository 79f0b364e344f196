// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// factdrill as the family knows it: its menu title, and the problem sets of options 3 and 4
// kept in the score record's first slot.
#include "lessonlib/lesson_description.h"

namespace tutor {

inline constexpr LessonDescription kFactdrillLesson{
    .menuTitle = "Count and add",
    .scoreSlot = 1,
    .scoredTitle = "Addition facts",
    .scoredModes = {{{"Do it yourself", "Facts"}, {"Speed Drill", "Drill"}}},
};

}  // namespace tutor
