#pragma once
// Random-access files of fixed-length records. Names are matched without regard to letter case
// inside the data folder, so "Scores.DAT" and "scores.DAT" reach the same file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tutor {

enum class FileLock { kNone, kExclusive };

class RecordFile {
 public:
  // Opens (creating it when missing) the file of that name in the folder. With kExclusive the
  // file holds a POSIX advisory write lock (fcntl) until it is closed. Failures throw
  // ServiceFault naming the file and the reason.
  RecordFile(const std::filesystem::path& folder, std::string_view name, int recordLength,
             FileLock lock = FileLock::kNone);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int RecordLength() const { return recordLength_; }
  int64_t LengthBytes() const;
  // True when record n (from 1) lies wholly or partly past the end of the file.
  bool PastEnd(int64_t recordNumber) const;
  // Record n: its bytes, padded with zero bytes where the file ends inside it; nullopt when it
  // starts at or past the end.
  std::optional<std::string> Read(int64_t recordNumber) const;
  // The whole file in one piece, read in large blocks.
  std::string ReadAll() const;
  // Writes record n with one write call; bytes are cut or zero-padded to the record length.
  void Write(int64_t recordNumber, std::string_view bytes);
  void Close();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  int recordLength_;
  int fd_ = -1;
};

// The file in the folder whose name matches without regard to case, or folder/name if none.
std::filesystem::path FindFileCaseBlind(const std::filesystem::path& folder, std::string_view name);

}  // namespace tutor
