// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "lessonlib/lesson.h"

namespace tutor {

// Gives callers the lesson's variant and a factory, keeping the concrete lesson class out of
// sight.
extern const ProgramVariant kFactpracticeVariant;

std::unique_ptr<Lesson> MakeFactpractice(Runtime& runtime, SharedBlock& block);

}  // namespace tutor
