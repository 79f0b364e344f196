// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One class folder as the class server keeps it: every set a pupil's device sends goes into the
// folder's score file and history under the same lock and rules as a desktop lesson's, once,
// however often it is sent, and is on disk before Record returns.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lessonlib/folder_score_store.h"
#include "lessonlib/score_folder.h"
#include "server/set_entry.h"

namespace tutor::server {

enum class SetOutcome {
  kRecorded,         // in the score file and the history
  kKeptNewer,        // in the history; the score file keeps the later set it holds
  kAlreadyRecorded,  // a resend of a set recorded before: nothing written
};

// The set's id names another set recorded before.
class SetIdTaken : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The class folder could not keep the set (a full disk, a folder that cannot be written): the
// message says which file and why. Nothing acknowledged was lost.
class FolderFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file that keeps the ids of the sets the server recorded, one "ID HASH" line each.
inline constexpr std::string_view kSetIdsFileName = "server-sets.log";

// How far a device's clock may stand from the server's for its set's date to be taken: sets
// kept on a tablet through a long holiday still count; a clock years off does not.
inline constexpr int kMostDaysBehind = 400;
inline constexpr int kMostDaysAhead = 1;

class ClassRecord {
 public:
  explicit ClassRecord(std::filesystem::path folder);
  ClassRecord(const ClassRecord&) = delete;
  ClassRecord& operator=(const ClassRecord&) = delete;

  // Throws SetIdTaken or FolderFault; returns only once what it wrote is on disk.
  SetOutcome Record(const SetEntry& set);
  const std::filesystem::path& Folder() const { return folder_; }

  // The score file's whole records and the history's text, for the teacher's page; notes say in
  // a line each what could not be read.
  score::ClassRecords ReadForTeacher();

 private:
  void CatchUpHistory();
  // Cuts a line a killed writer left half-written off the history's end, under the score
  // file's lock, so that the next line does not run into it.
  void CutTornHistoryLine();
  void ForgetHistory();
  void ReadSetIds();
  void KeepSetId(const std::string& id, uint64_t lineHash, bool syncNow);
  // The one place a set goes into the folder's files.
  SetOutcome WriteSet(const SetEntry& set, bool newest);
  // Returns once everything written up to write number `written` is on disk. One thread flushes
  // the files for every set written before it started; the others wait for that flush.
  void SyncUpTo(uint64_t written);
  void SyncToDisk();

  std::filesystem::path folder_;
  std::mutex mutex_;
  // The data folder's kind of the score store: the lessons' own files, locks and rules.
  score::ScoreFolder scoreFolder_;
  score::FolderScoreStore store_;
  // What the history held when last read: where the reading stopped, and in which file.
  uint64_t historyRead_ = 0;
  uint64_t historyInode_ = 0;
  bool historyTorn_ = false;  // the history ended inside a line when last read
  std::unordered_set<uint64_t> historyLines_;       // hashes of the lines read
  std::map<std::string, std::string> latestInSlot_;  // pupil and slot -> "date time"
  std::unordered_map<std::string, uint64_t> setIds_;  // id -> hash of its history line
  // The flushes: writes counted under mutex_, flushes under syncMutex_.
  std::mutex syncMutex_;
  std::condition_variable synced_;
  uint64_t writes_ = 0;
  uint64_t writesOnDisk_ = 0;
  bool syncing_ = false;
};

// FNV-1a, so a hash kept in the ids file means the same after a restart and a new build.
uint64_t LineHash(std::string_view line);

}  // namespace tutor::server
