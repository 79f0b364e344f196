// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <mutex>
#include <set>
#include <thread>

#include "runtime/control.h"
#include "runtime/files/folder_files.h"

namespace tutor {

namespace {

// Records read at once while searching: memory stays this size whatever the file holds.
constexpr int64_t kRecordsPerBlock = 1024;
// F_SETLK returns at once rather than waiting, so a wait for a lock is made of sleeps of this
// length between tries.
constexpr std::chrono::milliseconds kLockRetry{20};

// Folds the 26 ASCII letters whatever the locale and leaves other bytes alone, so an accented
// letter in a name matches just its own bytes.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualCaseBlind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// Copies the text for errno as it stands now, so call it after the failed call and before another
// system call can change errno.
std::string Reason() { return std::strerror(errno); }

// The %g format drops trailing zeros: 5000 ms reads "5 s" and 1500 ms reads "1.5 s".
std::string SecondsText(std::chrono::milliseconds wait) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(wait.count()) / 1000.0);
  return text;
}

// Says once in a run which of several spellings the run uses.
void WarnOfSpellings(const std::filesystem::path& folder, const std::vector<std::string>& spellings,
                     const std::string& used) {
  static std::mutex mutex;
  // Keyed by folder and chosen spelling and kept until the process ends. Threads share it, hence
  // the mutex, which is also held while the line is printed so that two warnings do not mix.
  static std::set<std::filesystem::path> warned;
  const std::lock_guard<std::mutex> guard(mutex);
  if (!warned.insert(folder / used).second) return;
  std::string all;
  for (const std::string& spelling : spellings) all += (all.empty() ? "" : ", ") + spelling;
  std::cerr << used << ": " << spellings.size() << " spellings of one name in " << folder.string()
            << " (" << all << "); using " << used << "\n";
}

}  // namespace

// An error while listing is not thrown: the loop ends and the names found so far are returned, so
// a missing folder gives an empty list.
std::vector<std::string> CaseBlindSpellings(const std::filesystem::path& folder,
                                            std::string_view name) {
  std::vector<std::string> spellings;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::string spelling = entry->path().filename().string();
    if (EqualCaseBlind(spelling, name)) spellings.push_back(std::move(spelling));
  }
  // A directory lists its names in no fixed order. Without the sort, the front() that
  // ChooseSpelling falls back on could differ from one open to the next.
  std::sort(spellings.begin(), spellings.end());
  return spellings;
}

std::string ChooseSpelling(const std::vector<std::string>& spellings, std::string_view preferred) {
  if (spellings.empty()) return std::string(preferred);
  // The preferred spelling whenever it stands there, so a second spelling planted beside it
  // cannot take the file over.
  for (const std::string& spelling : spellings) {
    // This comparison is exact, byte for byte. With "SCORES.DAT" and "scores.DAT" present and
    // "scores.DAT" preferred, the second is returned although the first sorts ahead of it.
    if (spelling == preferred) return spelling;
  }
  return spellings.front();
}

std::filesystem::path FindFileCaseBlind(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view preferredSpelling) {
  return folder / ChooseSpelling(CaseBlindSpellings(folder, name),
                                 preferredSpelling.empty() ? name : preferredSpelling);
}

// Works in a fixed order: choose the spelling, check the record length, open, lock, then check the
// size. path_ must be set before the open, because Name() is taken from it.
RecordFile::RecordFile(const std::filesystem::path& folder, std::string_view name, int recordLength,
                       FileLock lock, std::chrono::milliseconds lockWait,
                       std::string_view preferredSpelling)
    : recordLength_(recordLength) {
  const std::string_view preferred = preferredSpelling.empty() ? name : preferredSpelling;
  const std::vector<std::string> spellings = CaseBlindSpellings(folder, name);
  path_ = folder / ChooseSpelling(spellings, preferred);
  if (spellings.size() > 1) WarnOfSpellings(folder, spellings, path_.filename().string());
  // Checked before the open, so a bad length leaves no new file behind. RecordsHeld and
  // RecordOffset divide by this length and rely on it being positive.
  if (recordLength_ <= 0) {
    throw ServiceFault(std::string(name) + ": cannot open: record length " +
                       std::to_string(recordLength_) + " is not positive");
  }
  // A link, a pipe, a device or a folder under the name is refused, never opened or followed:
  // reading one would never end or never fill, and writing through a link would reach a file
  // outside the folder.
  UniqueFd fd;
  if (lock == FileLock::kShared) {
    std::optional<UniqueFd> found = OpenFolderFile(folder, Name(), FileAccess::kRead);
    if (!found) throw ServiceFault(Name() + ": cannot open: " + std::strerror(ENOENT));
    fd = std::move(*found);
  } else {
    // A write lock needs a descriptor open for writing, and an unlocked file may be written too,
    // so both cases open for reading and writing.
    fd = OpenOrCreateFolderFile(folder, Name(), "", FileAccess::kReadWrite);
  }
  // The raw descriptor now belongs to this object. The destructor does not run when a constructor
  // throws, so the catch below has to close it.
  fd_ = fd.Release();
  try {
    if (lock != FileLock::kNone) Lock(lock == FileLock::kShared ? F_RDLCK : F_WRLCK, lockWait);
    // A file far past any class's size (a huge or sparse one) is refused at once, before it is
    // read under the lock the other lessons wait on.
    if (LengthBytes() > kMostRecords * recordLength_) {
      throw ServiceFault(Name() + ": cannot open: it is longer than " + kMostRecordsText +
                         " records, more than a score file holds");
    }
  } catch (...) {
    ::close(fd_);
    fd_ = -1;
    throw;
  }
}

// Polls for a lock on the whole file until lockWait has passed. The lock belongs to the process
// and goes when the descriptor is closed, so there is no unlocking step.
void RecordFile::Lock(short type, std::chrono::milliseconds lockWait) {
  struct flock whole {};
  whole.l_type = type;
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // to the end, however long the file grows
  const auto deadline = std::chrono::steady_clock::now() + lockWait;
  for (;;) {
    if (::fcntl(fd_, F_SETLK, &whole) == 0) return;
    if (errno == EINTR) continue;
    // POSIX lets a system report a lock held elsewhere with either of these two errors; another
    // error will not pass with time, so it is thrown at once.
    if (errno != EACCES && errno != EAGAIN)
      throw ServiceFault(Name() + ": cannot lock: " + Reason());
    const auto now = std::chrono::steady_clock::now();
    // The time is checked after a refused try, so a wait of zero still makes one try.
    if (now >= deadline) break;
    // The sleep is cut to the time left: with 5 ms to go it sleeps for 5 ms, not 20, and then
    // tries once more.
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kLockRetry, deadline - now));
  }
  struct flock holder = whole;
  std::string who = "another process";
  // The holder may have let go since the last try. F_GETLK then answers F_UNLCK, and the message
  // keeps "another process".
  if (::fcntl(fd_, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK && holder.l_pid > 0) {
    who = "process " + std::to_string(holder.l_pid);
  }
  throw ServiceFault(Name() + ": cannot lock: still locked by " + who + " after " +
                     SecondsText(lockWait));
}

// A failed close goes unreported here, since a destructor should not throw. Call Close() first
// when the result matters.
RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::RequireOpen() const {
  if (fd_ < 0) throw ServiceFault(Name() + ": file is closed");
}

// Asks the system at each call instead of keeping the length, because another process may have
// changed the file.
int64_t RecordFile::LengthBytes() const {
  struct stat status {};
  RequireOpen();
  if (::fstat(fd_, &status) < 0)
    throw ServiceFault(Name() + ": cannot read its length: " + Reason());
  return static_cast<int64_t>(status.st_size);
}

int64_t RecordFile::RecordsHeld() const {
  const int64_t length = LengthBytes();
  // Rounds up: 250 bytes in records of 100 are two whole records and a torn one, so 3, and a new
  // record goes to number 4.
  return length / recordLength_ + (length % recordLength_ != 0 ? 1 : 0);
}

namespace {

// Byte offset of record n; faults for numbers below 1 or so large the offset overflows.
int64_t RecordOffset(const std::filesystem::path& path, int64_t recordNumber, int recordLength) {
  // Dividing the limit avoids the overflow that multiplying first could cause. The last "- 1"
  // keeps room for one whole record after the offset, so PastEnd and Write can add the record
  // length to it without overflow.
  if (recordNumber < 1 ||
      recordNumber - 1 > std::numeric_limits<int64_t>::max() / recordLength - 1) {
    throw ServiceFault(path.filename().string() + ": bad record number " +
                       std::to_string(recordNumber));
  }
  return (recordNumber - 1) * recordLength;
}

// Reads up to bytes.size() bytes at offset, fewer only at the end of the file; the count read.
size_t ReadAt(int fd, std::string& bytes, int64_t offset, const std::string& where) {
  size_t got = 0;
  while (got < bytes.size()) {
    // pread may return fewer bytes than asked before the end of the file, so the loop goes on from
    // what it has until the buffer is full or a read gives 0.
    const ssize_t count = ::pread(fd, bytes.data() + got, bytes.size() - got,
                                  static_cast<off_t>(offset + static_cast<int64_t>(got)));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw ServiceFault(where + Reason());
    if (count == 0) break;
    got += static_cast<size_t>(count);
  }
  return got;
}

}  // namespace

bool RecordFile::PastEnd(int64_t recordNumber) const {
  const int64_t offset = RecordOffset(path_, recordNumber, recordLength_);
  // With 250 bytes and records of 100, record 3 ends at 300, so this is true although Read(3)
  // still returns its first 50 bytes.
  return offset + recordLength_ > LengthBytes();
}

std::optional<std::string> RecordFile::Read(int64_t recordNumber) const {
  const int64_t offset = RecordOffset(path_, recordNumber, recordLength_);
  if (offset >= LengthBytes()) return std::nullopt;
  std::string record(static_cast<size_t>(recordLength_), '\0');
  // A torn last record: the rest stays zero bytes.
  ReadAt(fd_, record, offset,
         Name() + ": cannot read record " + std::to_string(recordNumber) + ": ");
  return record;
}

// The view given to matches points into a buffer that is reused, so the callback must copy what it
// wants to keep.
int64_t RecordFile::FindRecord(const std::function<bool(std::string_view record)>& matches) const {
  RequireOpen();
  const auto length = static_cast<size_t>(recordLength_);
  std::string block(length * kRecordsPerBlock, '\0');
  int64_t number = 1;
  for (int64_t offset = 0;; offset += static_cast<int64_t>(block.size())) {
    const size_t got = ReadAt(fd_, block, offset, Name() + ": cannot read: ");
    for (size_t start = 0; start < got; start += length, ++number) {
      std::string_view record(block.data() + start, length);
      std::string torn;
      // The block may still hold bytes of the previous round after got. Copying just the fresh
      // bytes and padding them keeps old data out of a torn record.
      if (start + length > got) {
        torn.assign(block, start, got - start);
        torn.resize(length, '\0');
        record = torn;
      }
      if (matches(record)) return number;
    }
    // A short block means the end was reached. When the file ends exactly on a block boundary, one
    // more read returns 0 bytes and ends the search here.
    if (got < block.size()) return 0;
  }
}

void RecordFile::Write(int64_t recordNumber, std::string_view bytes) {
  RequireOpen();
  const int64_t offset = RecordOffset(path_, recordNumber, recordLength_);
  if (recordNumber > kMostRecords) {
    throw ServiceFault(Name() + ": cannot write record " + std::to_string(recordNumber) +
                       ": a score file holds at most " + kMostRecordsText + " records");
  }
  std::string record(bytes.substr(0, static_cast<size_t>(recordLength_)));
  record.resize(static_cast<size_t>(recordLength_), '\0');
  // Taken before the first byte is written, as this is the length a failed write goes back to.
  const int64_t lengthBefore = LengthBytes();
  const std::string where = Name() + ": cannot write record " + std::to_string(recordNumber) + ": ";
  size_t written = 0;
  while (written < record.size()) {
    const ssize_t count = ::pwrite(fd_, record.data() + written, record.size() - written,
                                   static_cast<off_t>(offset + static_cast<int64_t>(written)));
    if (count < 0 && errno == EINTR) continue;
    if (count > 0) {
      written += static_cast<size_t>(count);
      continue;
    }
    // A full disk writes part of the record and then fails; the asked error says why.
    std::string reason = count < 0 ? Reason() : "nothing written";
    // Applies when the record reaches past the old end: with 250 bytes and records of 100, record
    // 3 would end at 300, so the file is cut to 250. The reason is saved first because ftruncate
    // can change errno.
    if (offset + recordLength_ > lengthBefore && ::ftruncate(fd_, lengthBefore) < 0) {
      reason +=
          "; cannot cut the file back to " + std::to_string(lengthBefore) + " bytes: " + Reason();
    }
    throw ServiceFault(where + reason);
  }
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  const int result = ::close(fd_);
  // Cleared before the throw below, so the destructor does not close the same number again, which
  // by then may belong to another file.
  fd_ = -1;
  // Network file systems report failed writes only here.
  if (result < 0 && errno != EINTR) throw ServiceFault(Name() + ": cannot close: " + Reason());
}

}  // namespace tutor
