// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a run keeps the pupils' results: the kind of score store, chosen from the settings the
// host gave the runtime.
#include <memory>
#include <string>

#include "lessonlib/score_store.h"
#include "runtime/runtime.h"

namespace tutor {

inline constexpr const char* kServerVariable = "TUTORHUB_SERVER";

// The class server the results go to: TUTORHUB_SERVER, else the settings' server line; "" for
// none.
std::string ServerAddress(const Runtime& runtime);

// The data folder's files, or the class server's kind when an address is given (the browser
// build has only the folder's); the lessons and the teacher's view do not change.
std::unique_ptr<score::ScoreStore> MakeScoreStore(Runtime& runtime);

}  // namespace tutor
