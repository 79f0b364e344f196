#pragma once
#include "lessonlib/lesson.h"

namespace tutor {

// The main entry of a lesson whose own screens are not built yet: its main screen, a line
// saying so, and back to the menu at the next key.
[[noreturn]] void ShowLessonNotReady(Lesson& lesson, int menuRow, int menuColumn);

}  // namespace tutor
