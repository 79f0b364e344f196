// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a run keeps the pupils' results: the kind of score store, chosen from the settings the
// host gave the runtime.
#include <memory>

#include "lessonlib/score_store.h"
#include "runtime/runtime.h"

namespace tutor {

// Today the data folder's files. A setting that names another keeper of the results (a class
// server) chooses its kind here; the lessons and the teacher's view do not change.
std::unique_ptr<score::ScoreStore> MakeScoreStore(Runtime& runtime);

}  // namespace tutor
