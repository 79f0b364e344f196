// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// factsheet as the family knows it: its menu title; it prints and records nothing.
#include "lessonlib/lesson_description.h"

namespace tutor {

inline constexpr LessonDescription kFactsheetLesson{
    .menuTitle = "Print number facts",
};

}  // namespace tutor
