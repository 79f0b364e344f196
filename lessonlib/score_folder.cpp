// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/score_folder.h"

#include "lessonlib/score_record.h"
#include "runtime/files/class_folder_names.h"

namespace tutor::score {

// Opens the score file through the runtime when the folder was built from one, otherwise straight
// from the stored path with the folder's own lock wait.
RecordFile ScoreFolder::OpenScoreFile(std::string_view spelling, FileLock lock) const {
  if (runtime_ != nullptr) {
    return runtime_->OpenRecordFile(spelling, kRecordLength, lock, kScoreFileName);
  }
  return RecordFile(path_, spelling, kRecordLength, lock, lockWait_, kScoreFileName);
}

void ScoreFolder::Refresh() const {
  if (runtime_ != nullptr) runtime_->RefreshDataFolder();
}

}  // namespace tutor::score
