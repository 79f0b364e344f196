// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sumsheet as the family knows it: its menu title; it prints and records nothing.
#include "lessonlib/lesson_description.h"

namespace tutor {

inline constexpr LessonDescription kSumsheetLesson{
    .menuTitle = "Print big sums",
};

}  // namespace tutor
