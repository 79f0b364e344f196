/*
 * Fills in for an unbuilt lesson: the notice goes onto the main screen, and ReturnToMenu, not a
 * plain return, ends it.
 */
#include "lessonlib/not_ready.h"

namespace tutor {

void ShowLessonNotReady(Lesson& lesson, int menuRow, int menuColumn) {
  Runtime& runtime = lesson.runtime();
  lesson.DrawMainScreen();
  runtime.Locate(13, 4);
  runtime.Print("This lesson is still being made.");
  runtime.Locate(15, 4);
  runtime.Print("Press any key to go back.");
  lesson.WaitKey();
  lesson.ReturnToMenu(menuRow, menuColumn);
}

}  // namespace tutor
