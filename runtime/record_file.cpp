/*
 * Gives access by number to equal-sized records in one file, found in its folder without regard to
 * letter case. The constructor settles the path, opens the file and, if asked, waits for a lock on
 * the whole of it; the other methods work on that one descriptor until Close() or the destructor
 * gives it up. Record numbers start at 1 and pass through one range check that turns them into
 * byte offsets. Reads and writes name their offset in each call, so they share no file position
 * and may come in any order. The length is asked of the system each time, so growth by another
 * process is seen.
 */
#include "runtime/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/control.h"

namespace tutor {

namespace {

constexpr size_t kReadAllBlock = 64 * 1024;

// Folds A to Z and leaves other bytes alone, whatever the locale; accented letters therefore have
// to match byte for byte.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualCaseBlind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string Reason() { return std::strerror(errno); }

}  // namespace

// The exact spelling wins over others. Otherwise the first match in the folder's own listing order
// is taken, and that order is not sorted. A folder that cannot be listed ends the search quietly,
// and the path returned is then the one the constructor tries to open or create.
std::filesystem::path FindFileCaseBlind(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path exact = folder / name;
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (EqualCaseBlind(entry->path().filename().string(), name)) return entry->path();
  }
  return exact;
}

RecordFile::RecordFile(const std::filesystem::path& folder, std::string_view name, int recordLength,
                       FileLock lock)
    : path_(FindFileCaseBlind(folder, name)), recordLength_(recordLength) {
  // Checked before the open, so that a bad length does not leave a new empty file behind;
  // RecordOffset also divides by it.
  if (recordLength_ <= 0) {
    throw ServiceFault(std::string(name) + ": cannot open: record length " +
                       std::to_string(recordLength_) + " is not positive");
  }
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) throw ServiceFault(path_.filename().string() + ": cannot open: " + Reason());
  if (lock == FileLock::kExclusive) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // to the end, however long the file grows
    int result;
    do {
      result = ::fcntl(fd_, F_SETLKW, &whole);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
      // The reason is taken before close() can change errno. The descriptor is closed here because
      // the destructor does not run for an object whose constructor throws.
      const std::string reason = Reason();
      ::close(fd_);
      fd_ = -1;
      throw ServiceFault(path_.filename().string() + ": cannot lock: " + reason);
    }
  }
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t RecordFile::LengthBytes() const {
  struct stat status {};
  if (fd_ < 0) throw ServiceFault(path_.filename().string() + ": file is closed");
  if (::fstat(fd_, &status) < 0) {
    throw ServiceFault(path_.filename().string() + ": cannot read its length: " + Reason());
  }
  return static_cast<int64_t>(status.st_size);
}

namespace {

// Byte offset of record n; faults for numbers below 1 or so large the offset overflows.
int64_t RecordOffset(const std::filesystem::path& path, int64_t recordNumber, int recordLength) {
  // The limit leaves room for the whole record, not just its start, so callers can add the record
  // length to the offset without overflow. With 128-byte records, record 3 starts at 2 * 128 =
  // 256.
  if (recordNumber < 1 ||
      recordNumber - 1 > std::numeric_limits<int64_t>::max() / recordLength - 1) {
    throw ServiceFault(path.filename().string() + ": bad record number " +
                       std::to_string(recordNumber));
  }
  return (recordNumber - 1) * recordLength;
}

}  // namespace

// In a file of 300 bytes with 128-byte records, record 3 would end at 384, so it counts as past
// the end, although Read still returns its 44 bytes followed by 84 zero bytes.
bool RecordFile::PastEnd(int64_t recordNumber) const {
  const int64_t offset = RecordOffset(path_, recordNumber, recordLength_);
  return offset + recordLength_ > LengthBytes();
}

std::optional<std::string> RecordFile::Read(int64_t recordNumber) const {
  const int64_t offset = RecordOffset(path_, recordNumber, recordLength_);
  if (offset >= LengthBytes()) return std::nullopt;
  std::string record(static_cast<size_t>(recordLength_), '\0');
  size_t got = 0;
  while (got < record.size()) {
    const ssize_t count = ::pread(fd_, record.data() + got, record.size() - got,
                                  static_cast<off_t>(offset + static_cast<int64_t>(got)));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      throw ServiceFault(path_.filename().string() + ": cannot read record " +
                         std::to_string(recordNumber) + ": " + Reason());
    }
    if (count == 0) break;  // a torn last record: the rest stays zero bytes
    got += static_cast<size_t>(count);
  }
  return record;
}

std::string RecordFile::ReadAll() const {
  if (fd_ < 0) throw ServiceFault(path_.filename().string() + ": file is closed");
  std::string all;
  std::string block(kReadAllBlock, '\0');
  for (;;) {
    // The bytes gathered so far are also the next offset, so a short read simply continues where
    // it stopped, until a read at the end gives 0.
    const ssize_t count = ::pread(fd_, block.data(), block.size(), static_cast<off_t>(all.size()));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw ServiceFault(path_.filename().string() + ": cannot read: " + Reason());
    if (count == 0) return all;
    all.append(block.data(), static_cast<size_t>(count));
  }
}

void RecordFile::Write(int64_t recordNumber, std::string_view bytes) {
  if (fd_ < 0) throw ServiceFault(path_.filename().string() + ": file is closed");
  const int64_t offset = RecordOffset(path_, recordNumber, recordLength_);
  // With a record length of 4, "abcdef" is stored as "abcd" and "ab" as "ab" and two zero bytes,
  // so a shorter text leaves nothing of the old record behind.
  std::string record(bytes.substr(0, static_cast<size_t>(recordLength_)));
  record.resize(static_cast<size_t>(recordLength_), '\0');
  ssize_t count;
  do {
    count = ::pwrite(fd_, record.data(), record.size(), static_cast<off_t>(offset));
  } while (count < 0 && errno == EINTR);
  const std::string where = path_.filename().string() + ": cannot write record " +
                            std::to_string(recordNumber) + ": ";
  if (count < 0) throw ServiceFault(where + Reason());
  // A short write is reported, not continued; part of the record may then already be in the file.
  if (static_cast<size_t>(count) != record.size()) throw ServiceFault(where + "short write");
}

// Closing also gives up the lock. A second call does nothing. The destructor ignores the result of
// its close, so a caller that must know whether its writes arrived calls this first.
void RecordFile::Close() {
  if (fd_ < 0) return;
  const int result = ::close(fd_);
  fd_ = -1;
  // Network file systems report failed writes only here.
  if (result < 0 && errno != EINTR) {
    throw ServiceFault(path_.filename().string() + ": cannot close: " + Reason());
  }
}

}  // namespace tutor
