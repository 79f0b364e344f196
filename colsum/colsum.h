// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "lessonlib/lesson.h"

namespace tutor {

// Declares what the shared frame needs to run colsum without seeing the Colsum class.
extern const ProgramVariant kColsumVariant;

std::unique_ptr<Lesson> MakeColsum(Runtime& runtime, SharedBlock& block);

}  // namespace tutor
