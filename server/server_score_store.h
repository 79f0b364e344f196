// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class server's kind of the score store, for the desktop lessons of a room whose results
// the server keeps (the server setting, or TUTORHUB_SERVER): each finished set goes to the
// server with an id of its own, and waits in an outbox file in this computer's data folder
// while the server cannot be reached, to go with the next set or the next start. The server
// knows each set once, however often it is sent.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_store.h"
#include "runtime/files/record_file.h"

namespace tutor::score {

// The sets not yet kept by the server, one JSON object a line.
inline constexpr std::string_view kOutboxFileName = "server-outbox.jsonl";
inline constexpr std::string_view kOutboxLockName = "server-outbox.lock";

class ServerScoreStore : public ScoreStore {
 public:
  // address: the class's address on the server, "http://10.0.0.5:8080/4b/" (http or https);
  // localFolder: this computer's data folder, for the outbox and the timed answers. notice:
  // says a line on the screen (the runtime's notice), or nothing.
  ServerScoreStore(std::string address, std::filesystem::path localFolder,
                   std::function<void(std::string)> notice = {});

  // The address must be one this store can reach: http:// or https://, a host.
  KeepingCheck CheckKeeping() override;
  // The record is the server's: a lesson here starts from an empty one.
  LoadedRecord LoadRecord(const Pupil& pupil) override;
  // Only whole sets go to the server: throws ServiceFault.
  int SaveRecord(const Pupil& pupil, const LoadedRecord& loaded, std::string_view digits) override;
  // Into the outbox first, on disk, then every set of the outbox to the server; a set the
  // server cannot take now stays for later, and the screen says so.
  RecordedSet RecordSet(const SetResult& set) override;
  // Timed answers stay in this computer's folder, and are read back from it.
  void RecordAnswer(const AnswerRecord& answer) override;
  AnswersRead ReadAnswers(const Pupil& pupil) override;
  // The class's results are on the server's teacher's page: a note says where.
  ClassRecords ReadClass() override;
  // The class's results are the server's alone: results from files are not added through this
  // computer, and it throws ServiceFault saying so rather than answer that nothing was new.
  ImportCounts AddResults(const ImportedResults& imported) override;
  std::vector<std::filesystem::path> FilesToCarry() override;

  // Sends what the outbox holds; the number of sets still waiting.
  size_t SendOutbox();
  const std::string& Address() const { return address_; }

 private:
  RecordFile LockOutbox() const;

  std::string address_;
  std::string origin_;  // "http://10.0.0.5:8080"
  std::string path_;    // "/4b/"
  std::filesystem::path localFolder_;
  std::function<void(std::string)> notice_;
  FolderScoreStore local_;
};

}  // namespace tutor::score
