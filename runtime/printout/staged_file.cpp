#include "runtime/printout/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/control.h"

namespace tutor {

namespace {

std::atomic<unsigned> temporaryCount{0};

std::filesystem::path TemporaryNameFor(const std::filesystem::path& name) {
  // A leading dot keeps it out of the way of anyone looking through the folder meanwhile.
  return name.parent_path() / ("." + name.filename().string() + "." + std::to_string(getpid()) +
                               "-" + std::to_string(temporaryCount++) + ".part");
}

}  // namespace

StagedFile::StagedFile(std::filesystem::path intendedName)
    : intendedName_(std::move(intendedName)) {
  do {
    temporaryName_ = TemporaryNameFor(intendedName_);
    descriptor_ = open(temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (descriptor_ < 0 && errno == EEXIST);
  if (descriptor_ < 0) Fail(errno);
}

StagedFile::~StagedFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!placed_) unlink(temporaryName_.c_str());
}

bool StagedFile::Write(const unsigned char* data, size_t size) {
  while (size > 0 && writeError_ == 0) {
    const ssize_t written = write(descriptor_, data, size);
    if (written < 0) {
      if (errno != EINTR) writeError_ = errno;
      continue;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return writeError_ == 0;
}

void StagedFile::Close() {
  if (writeError_ != 0) Fail(writeError_);
  // A folder on a file system without syncing (EINVAL) still gets its bytes at close.
  if (fdatasync(descriptor_) != 0 && errno != EINVAL) Fail(errno);
  const int closed = close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) Fail(errno);
}

Placing StagedFile::PlaceAs(const std::filesystem::path& finalName) {
  if (renameat2(AT_FDCWD, temporaryName_.c_str(), AT_FDCWD, finalName.c_str(), RENAME_NOREPLACE) ==
      0) {
    placed_ = true;
    return Placing::kPlaced;
  }
  if (errno == EEXIST) return Placing::kNameTaken;
  if (errno != EINVAL && errno != ENOSYS) Fail(errno);
  // File systems that cannot refuse to replace (some network folders): look first.
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(finalName, error))) {
    return Placing::kNameTaken;
  }
  if (std::rename(temporaryName_.c_str(), finalName.c_str()) != 0) Fail(errno);
  placed_ = true;
  return Placing::kPlaced;
}

void StagedFile::Fail(int error) const {
  throw ServiceFault("printer: cannot write " + intendedName_.string() + ": " +
                     std::strerror(error));
}

}  // namespace tutor
