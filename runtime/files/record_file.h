// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random-access files of fixed-length records. Names are matched without regard to letter case
// inside the data folder, so "Scores.DAT" and "scores.DAT" reach the same file; the opens of one
// file name the spelling they prefer.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tutor {

// kShared opens the file for reading only, never creating it, under a POSIX read lock: readers
// share it, and a lesson's write waits for them as they wait for it.
enum class FileLock { kNone, kExclusive, kShared };

// How long an open waits for a lock another process holds before it gives up: long enough for
// any real read or write of another lesson, short enough that a stopped program or a stale
// network lock shows as a fault instead of a frozen lesson.
constexpr std::chrono::milliseconds kDefaultLockWait{5000};

// The most records a file may hold: far more than any school's pupils, few enough that a whole
// search stays well within another lesson's lock wait. A longer file is refused when opened.
constexpr int64_t kMostRecords = 1'000'000;
inline constexpr const char* kMostRecordsText = "1,000,000";

class RecordFile {
 public:
  // Opens (creating it when missing, under the preferred spelling) the regular file of that name
  // in the folder; a link, FIFO, device or folder there is refused, never followed. With
  // kExclusive the file holds a POSIX advisory write lock (fcntl) until it is closed, waiting at
  // most lockWait for another holder. Failures throw ServiceFault naming the file and the
  // reason; a lock still held names the process holding it.
  RecordFile(const std::filesystem::path& folder, std::string_view name, int recordLength,
             FileLock lock = FileLock::kNone, std::chrono::milliseconds lockWait = kDefaultLockWait,
             std::string_view preferredSpelling = {});
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int64_t LengthBytes() const;
  // Records in the file, a torn last one counted, so a new record never overwrites it.
  int64_t RecordsHeld() const;
  // True when record n (from 1) lies wholly or partly past the end of the file.
  bool PastEnd(int64_t recordNumber) const;
  // Record n: its bytes, padded with zero bytes where the file ends inside it; nullopt when it
  // starts at or past the end.
  std::optional<std::string> Read(int64_t recordNumber) const;
  // The number of the first record, whole or torn (read as padded with zero bytes), that
  // matches; 0 when none does. Reads in blocks of a bounded size, however long the file is.
  int64_t FindRecord(const std::function<bool(std::string_view record)>& matches) const;
  // Writes record n; bytes are cut or zero-padded to the record length. A record that would
  // lengthen the file is written whole or not at all: after a failed or short write the file is
  // cut back to its old length.
  void Write(int64_t recordNumber, std::string_view bytes);
  void Close();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::string Name() const { return path_.filename().string(); }
  void RequireOpen() const;
  void Lock(short type, std::chrono::milliseconds lockWait);  // F_RDLCK or F_WRLCK

  std::filesystem::path path_;
  int recordLength_;
  int fd_ = -1;
};

// Of the spellings of one name in a folder, the one to use: the preferred spelling whenever it
// is there, so that a second spelling planted beside it takes nothing over; else the first in
// byte order ("SCORES.DAT" before "scores.DAT"), so every open of one run reaches the same
// file; the preferred spelling when there is none.
std::string ChooseSpelling(const std::vector<std::string>& spellings, std::string_view preferred);

// The file in the folder whose name matches without regard to case, chosen as ChooseSpelling
// does (the preferred spelling is the name itself unless given), or folder/preferred if none.
std::filesystem::path FindFileCaseBlind(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view preferredSpelling = {});

// Every name in the folder that matches without regard to case, in byte order.
std::vector<std::string> CaseBlindSpellings(const std::filesystem::path& folder,
                                            std::string_view name);

}  // namespace tutor
