/*
 * Lets callers create the lesson without including its class definition.
 */
#pragma once
#include <memory>

#include "lessonlib/lesson.h"

namespace tutor {

extern const ProgramVariant kFactdrillVariant;

std::unique_ptr<Lesson> MakeFactdrill(Runtime& runtime, SharedBlock& block);

}  // namespace tutor
