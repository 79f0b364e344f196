// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/score_store_choice.h"

#include "lessonlib/folder_score_store.h"

namespace tutor {

std::unique_ptr<score::ScoreStore> MakeScoreStore(Runtime& runtime) {
  return std::make_unique<score::FolderScoreStore>(runtime);
}

}  // namespace tutor
