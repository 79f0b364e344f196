// SPDX-License-Identifier: GPL-3.0-or-later
// A resend is known twice over: by its id, kept in the ids file, and by its history line, which
// holds the set's own date and time to the second. The second way needs nothing written before
// the set itself, so a server killed between writing a set and keeping its id still knows the
// set when the device sends it again.
#include "server/class_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "lessonlib/score_history.h"
#include "lessonlib/score_record.h"
#include "runtime/control.h"
#include "runtime/files/folder_files.h"
#include "runtime/files/class_folder_names.h"
#include "runtime/files/record_file.h"

namespace tutor::server {

namespace {

// The most of the ids file read at start: some hundred thousand sets.
constexpr size_t kMostSetIdBytes = size_t{8} << 20;

int Digits(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::chrono::sys_days DayOf(std::string_view isoDate) {
  return std::chrono::year_month_day{
      std::chrono::year{Digits(isoDate.substr(0, 4))},
      std::chrono::month{static_cast<unsigned>(Digits(isoDate.substr(5, 2)))},
      std::chrono::day{static_cast<unsigned>(Digits(isoDate.substr(8, 2)))}};
}

struct LocalNow {
  std::string date;  // YYYY-MM-DD
  std::string time;  // HH:MM:SS
};

LocalNow ServerNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  char time[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return {date, time};
}

// True when the device's date is one the server can believe.
bool Believable(std::string_view setDate, std::string_view serverDate) {
  const auto days = (DayOf(setDate) - DayOf(serverDate)).count();
  return days >= -kMostDaysBehind && days <= kMostDaysAhead;
}

std::string SlotKey(std::string_view recordName, std::string_view greetName, int lesson,
                    int modeSlot) {
  std::string key(recordName);
  key += '\x1f';
  key += greetName;
  key += '\x1f';
  key += std::to_string(lesson * 10 + modeSlot);
  return key;
}

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

std::string ErrorText(int error) { return std::strerror(error); }

// Puts a file of the folder on disk, if it is there. Its descriptor goes into `opened`, for the
// caller to close under the class's lock (see SyncToDisk), also when the flush fails.
void SyncFile(const std::filesystem::path& path, std::vector<UniqueFd>& opened) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) {
    if (errno == ENOENT) return;
    throw FolderFault(path.filename().string() + " cannot be opened: " + ErrorText(errno));
  }
  opened.push_back(std::move(fd));
  struct stat status {};
  const int got = opened.back().Get();
  if (::fstat(got, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(got) != 0) {
    throw FolderFault(path.filename().string() + " cannot be put on disk: " + ErrorText(errno));
  }
}

}  // namespace

uint64_t LineHash(std::string_view line) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : line) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

ClassRecord::ClassRecord(std::filesystem::path folder)
    : folder_(std::move(folder)), scoreFolder_(folder_), store_(scoreFolder_) {
  try {
    ReadSetIds();
    CatchUpHistory();
  } catch (const ServiceFault& fault) {
    throw FolderFault(fault.what());
  }
}

void ClassRecord::ForgetHistory() {
  historyRead_ = 0;
  historyInode_ = 0;
  historyLines_.clear();
  latestInSlot_.clear();
}

// Reads the lines added to the history since the last look: this server's sets and those of
// the desktop lessons on the same folder. A history replaced or cut is read again from its
// start.
void ClassRecord::CatchUpHistory() {
  std::optional<UniqueFd> fd = OpenFolderFile(folder_, kHistoryFileName, FileAccess::kRead);
  if (!fd) {
    ForgetHistory();
    return;
  }
  struct stat status {};
  if (::fstat(fd->Get(), &status) != 0) {
    throw FolderFault("history.csv cannot be read: " + ErrorText(errno));
  }
  const auto size = static_cast<uint64_t>(status.st_size);
  if (status.st_ino != historyInode_ || size < historyRead_) {
    ForgetHistory();
    historyInode_ = status.st_ino;
  }
  bool startsInsideLine = false;
  if (size - historyRead_ > history::kMostHistoryBytes) {
    historyRead_ = size - history::kMostHistoryBytes;
    startsInsideLine = true;
  }
  std::string text(size - historyRead_, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::pread(fd->Get(), text.data() + got, text.size() - got,
                              static_cast<off_t>(historyRead_ + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FolderFault("history.csv cannot be read: " + ErrorText(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  // Only whole lines: a line being written is read at the next look.
  const size_t end = text.rfind('\n');
  historyTorn_ = !text.empty() && text.back() != '\n';
  if (end == std::string::npos) return;
  std::string_view whole = std::string_view(text).substr(0, end + 1);
  historyRead_ += whole.size();
  if (startsInsideLine) whole.remove_prefix(whole.find('\n') + 1);
  for (size_t start = 0; start < whole.size();) {
    const size_t stop = whole.find('\n', start);
    historyLines_.insert(LineHash(WithoutLineEnd(whole.substr(start, stop + 1 - start))));
    start = stop + 1;
  }
  // Dated as an import dates the results it brings, so that both keep the later set: a line
  // whose date or time was edited out of shape dates nothing.
  history::ForEachEntry(whole, [&](const history::HistoryEntryView& entry) {
    std::optional<std::string> when = history::SetMoment(entry.date, entry.time);
    if (!when) return;
    std::string& latest =
        latestInSlot_[SlotKey(entry.recordName, entry.greetName, entry.lesson, entry.modeSlot)];
    if (*when > latest) latest = std::move(*when);
  });
}

void ClassRecord::CutTornHistoryLine() {
  RecordFile locked = scoreFolder_.OpenScoreFile(kScoreFileName, FileLock::kExclusive);
  std::optional<UniqueFd> fd = OpenFolderFile(folder_, kHistoryFileName, FileAccess::kReadWrite);
  if (!fd) return;
  struct stat status {};
  if (::fstat(fd->Get(), &status) != 0 || status.st_size == 0) return;
  // Back from the end to the last line end, a block at a time.
  constexpr off_t kBlock = 4096;
  off_t keep = 0;
  char block[kBlock];
  for (off_t end = status.st_size; end > 0 && keep == 0;) {
    const off_t start = std::max<off_t>(0, end - kBlock);
    const ssize_t got = ::pread(fd->Get(), block, static_cast<size_t>(end - start), start);
    if (got <= 0) return;
    for (ssize_t i = got; i > 0; --i) {
      if (block[i - 1] == '\n') {
        keep = start + i;
        break;
      }
    }
    end = start;
  }
  if (keep < status.st_size && ::ftruncate(fd->Get(), keep) != 0) {
    throw FolderFault("history.csv ends in a half-written line that cannot be cut off: " +
                      ErrorText(errno));
  }
  historyRead_ = std::min<uint64_t>(historyRead_, static_cast<uint64_t>(keep));
  historyTorn_ = false;
  locked.Close();
}

void ClassRecord::ReadSetIds() {
  std::optional<UniqueFd> fd = OpenFolderFile(folder_, kSetIdsFileName, FileAccess::kRead);
  if (!fd) return;
  const BoundedText kept = ReadTailOf(fd->Get(), kMostSetIdBytes, std::string(kSetIdsFileName));
  std::string_view text = kept.text;
  while (!text.empty()) {
    const size_t stop = text.find('\n');
    const std::string_view line = text.substr(0, stop);
    text.remove_prefix(stop == std::string_view::npos ? text.size() : stop + 1);
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos || !IsSetId(line.substr(0, blank))) continue;
    uint64_t hash = 0;
    const std::string_view hex = line.substr(blank + 1);
    const auto parsed = std::from_chars(hex.data(), hex.data() + hex.size(), hash, 16);
    if (parsed.ec != std::errc{} || parsed.ptr != hex.data() + hex.size()) continue;
    setIds_[std::string(line.substr(0, blank))] = hash;
  }
}

void ClassRecord::KeepSetId(const std::string& id, uint64_t lineHash, bool syncNow) {
  char hex[17];
  const auto written = std::to_chars(hex, hex + sizeof hex, lineHash, 16);
  const std::string line = id + ' ' + std::string(hex, written.ptr) + '\n';
  UniqueFd fd = OpenOrCreateFolderFile(folder_, kSetIdsFileName, "", FileAccess::kAppend);
  if (::write(fd.Get(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    throw FolderFault(std::string(kSetIdsFileName) + " cannot be written: " + ErrorText(errno));
  }
  if (syncNow && ::fsync(fd.Get()) != 0) {
    throw FolderFault(std::string(kSetIdsFileName) + " cannot be put on disk: " +
                      ErrorText(errno));
  }
  setIds_[id] = lineHash;
}

SetOutcome ClassRecord::WriteSet(const SetEntry& set, bool newest) {
  if (newest) {
    store_.RecordSet({set.pupil, set.lesson, set.modeSlot, set.problems, set.right, set.date,
                      set.time, set.id});
    return SetOutcome::kRecorded;
  }
  // An older set than the slot holds goes into the history alone, under the score file's lock
  // as every history line does.
  RecordFile locked = scoreFolder_.OpenScoreFile(kScoreFileName, FileLock::kExclusive);
  const history::HistoryEntry entry{set.date,        set.time,      set.pupil.recordName,
                                    set.pupil.greetName, set.lesson, set.modeSlot,
                                    set.problems,    set.right};
  if (history::AppendEntry(folder_, entry) != history::AppendOutcome::kAppended) {
    throw FolderFault("history.csv cannot be written (the disk may be full)");
  }
  locked.Close();
  return SetOutcome::kKeptNewer;
}

SetOutcome ClassRecord::Record(const SetEntry& given) {
  SetOutcome outcome = SetOutcome::kAlreadyRecorded;
  uint64_t written = 0;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    try {
      CatchUpHistory();
      SetEntry set = given;
      const LocalNow now = ServerNow();
      const bool believed = Believable(set.date, now.date);
      if (historyTorn_) CutTornHistoryLine();
      if (!believed) {
        set.date = now.date;
        set.time = now.time;
      }
      const std::string line = history::EntryLine(
          {set.date, set.time, set.pupil.recordName, set.pupil.greetName, set.lesson,
           set.modeSlot, set.problems, set.right});
      const uint64_t hash = LineHash(WithoutLineEnd(line));
      const auto known = setIds_.find(set.id);
      if (known != setIds_.end()) {
        if (believed && known->second != hash) {
          throw SetIdTaken("The set's id belongs to another set.");
        }
      } else if (believed && historyLines_.count(hash) != 0) {
        KeepSetId(set.id, hash, false);
      } else {
        // A set dated by the server's clock differs at each resend: its id must be kept
        // before it is written, as only the id can tell a resend then.
        if (!believed) KeepSetId(set.id, hash, true);
        const std::string when = history::SetMoment(set.date, set.time).value_or("");
        const auto latest = latestInSlot_.find(
            SlotKey(set.pupil.recordName, set.pupil.greetName, set.lesson, set.modeSlot));
        outcome = WriteSet(set, latest == latestInSlot_.end() || when >= latest->second);
        CatchUpHistory();
        if (historyLines_.count(hash) == 0) {
          throw FolderFault("history.csv cannot be written (the disk may be full)");
        }
        if (believed) KeepSetId(set.id, hash, false);
      }
    } catch (const ServiceFault& fault) {
      throw FolderFault(fault.what());
    }
    // A resend too waits for the flush: the first sending may still be on its way to disk.
    std::lock_guard<std::mutex> counting(syncMutex_);
    written = ++writes_;
  }
  SyncUpTo(written);
  return outcome;
}

score::ClassRecords ClassRecord::ReadForTeacher() {
  // Under the class's lock, as the score file's read lock is the process's own.
  std::lock_guard<std::mutex> hold(mutex_);
  try {
    return store_.ReadClass();
  } catch (const ServiceFault& fault) {
    throw FolderFault(fault.what());
  }
}

// Outside the class's lock: the next sets are written while these go to disk, and one flush
// then carries them all.
void ClassRecord::SyncUpTo(uint64_t written) {
  std::unique_lock<std::mutex> hold(syncMutex_);
  while (writesOnDisk_ < written) {
    if (syncing_) {
      synced_.wait(hold);
      continue;
    }
    syncing_ = true;
    const uint64_t flushing = writes_;
    hold.unlock();
    try {
      SyncToDisk();
    } catch (...) {
      hold.lock();
      syncing_ = false;
      synced_.notify_all();
      throw;
    }
    hold.lock();
    syncing_ = false;
    writesOnDisk_ = std::max(writesOnDisk_, flushing);
    synced_.notify_all();
  }
}

// The score file's lock is the process's own, and closing any descriptor of the file gives it
// up, even one a thread opened only to flush: so the descriptors are closed under the class's
// lock, where no other thread of ours holds the score file's lock.
void ClassRecord::SyncToDisk() {
  std::vector<UniqueFd> opened;
  const auto closeUnderLock = [&] {
    std::lock_guard<std::mutex> hold(mutex_);
    opened.clear();
  };
  try {
    for (const std::filesystem::path& path :
         {FindFileCaseBlind(folder_, kScoreFileName), folder_ / kHistoryFileName,
          folder_ / std::filesystem::path(kSetIdsFileName)}) {
      SyncFile(path, opened);
    }
  } catch (...) {
    closeUnderLock();
    throw;
  }
  closeUnderLock();
  UniqueFd folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid() || ::fsync(folder.Get()) != 0) {
    throw FolderFault("The class folder cannot be put on disk: " + ErrorText(errno));
  }
}

}  // namespace tutor::server
