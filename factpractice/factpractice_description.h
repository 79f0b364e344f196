// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// factpractice as the family knows it: its menu title, and its sets kept in the score record's
// third slot, which no other lesson writes.
#include "lessonlib/lesson_description.h"

namespace tutor {

inline constexpr LessonDescription kFactpracticeLesson{
    .menuTitle = "Practise my facts",
    .scoreSlot = 3,
    .scoredTitle = "Facts practice",
    .scoredModes = {{{"Practise my facts", "Pract"}, {}}},
};

}  // namespace tutor
