/*
 * Gives the code that starts lessons the worksheet program's variant and factory.
 */
#pragma once
#include <memory>

#include "lessonlib/lesson.h"

namespace tutor {

extern const ProgramVariant kFactsheetVariant;

std::unique_ptr<Lesson> MakeFactsheet(Runtime& runtime, SharedBlock& block);

}  // namespace tutor
