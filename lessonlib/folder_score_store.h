// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results kept in the data folder: the score file and the history beside it (and the timed
// answers), under the score file's POSIX lock and the shared folder's rules
// (runtime/files/folder_files.h). In a browser the folder is the backend's copy of the
// browser's storage, which the runtime loads and writes back around every locked open.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/score_folder.h"
#include "lessonlib/score_store.h"
#include "runtime/runtime.h"

namespace tutor::score {

class FolderScoreStore : public ScoreStore {
 public:
  // The runtime's data folder.
  explicit FolderScoreStore(Runtime& runtime) : folder_(runtime) {}
  // A folder of its own, for a host without a runtime.
  explicit FolderScoreStore(ScoreFolder folder) : folder_(std::move(folder)) {}

  // The folder's write problems (runtime/files/folder_check.h); none for a folder not there yet.
  KeepingCheck CheckKeeping() override;
  LoadedRecord LoadRecord(const Pupil& pupil) override;
  int SaveRecord(const Pupil& pupil, const LoadedRecord& loaded, std::string_view digits) override;
  RecordedSet RecordSet(const SetResult& set) override;
  void RecordAnswer(const AnswerRecord& answer) override;
  // The newest part of the answers, at most answers::kMostAnswerBytes, every pupil's.
  AnswersRead ReadAnswers(const Pupil& pupil) override;
  // The score file under a shared lock, never created; the newest part of the history and of
  // the answers, at most history::kMostHistoryBytes and answers::kMostAnswerBytes. Notes: a file
  // that was not read, another spelling of the score file that the lessons do not use, older
  // lines left out.
  ClassRecords ReadClass() override;
  // Under the score file's lock, as the lessons record: the history replaced whole when it
  // gains lines, then only the records that changed written, each in its place.
  ImportCounts AddResults(const ImportedResults& imported) override;
  // The score file and the history, where they are files.
  std::vector<std::filesystem::path> FilesToCarry() override;

 private:
  std::vector<std::string> ReadScoreRecords();
  std::vector<std::string> SpellingNotes() const;

  ScoreFolder folder_;
};

}  // namespace tutor::score
