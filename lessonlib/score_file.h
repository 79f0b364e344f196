// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score file of the data folder: one 54-byte record per pupil, shared by both
// tutors and by every machine that works in the folder. Each step opens the file for one read
// or one write under a POSIX advisory lock and closes it at once, so two programs recording at
// the same time never append at the same record number.
#include <string>
#include <string_view>

#include "lessonlib/pupil.h"
#include "lessonlib/score_folder.h"
#include "lessonlib/score_history.h"
#include "lessonlib/score_store.h"

namespace tutor::score {

class ScoreFile {
 public:
  explicit ScoreFile(const ScoreFolder& folder) : folder_(folder) {}

  // The pupil's record; a pupil who has none gets a new record of zeros after the last one.
  LoadedRecord Load(const Pupil& pupil);
  // Writes the 32 digits into the pupil's record, changing only the slots that differ from what
  // `loaded` read (every slot when it read nothing), so a result another lesson recorded for
  // the pupil since the load stands. The pupil is searched again when the record at the loaded
  // number is no longer theirs. Returns the number written.
  int Save(const Pupil& pupil, const LoadedRecord& loaded, std::string_view digits);
  // One finished problem set: the counts replace the slot of the lesson (1-4) and mode slot
  // (1-2), the record is written back, and the set is added to the history under the same lock,
  // so the history's lines stand in the order the results were recorded.
  RecordedSet Record(const SetResult& set);

 private:
  // Save's steps; `entry`, when given, is added to the history under the record's lock.
  int WriteBack(const Pupil& pupil, const LoadedRecord& loaded, std::string_view digits,
                const history::HistoryEntry* entry);

  const ScoreFolder& folder_;
};

}  // namespace tutor::score
