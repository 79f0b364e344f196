// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/control.h"
#include "runtime/files/folder_files.h"

namespace tutor {

// Both constructors make the temporary file at once, so a finished object has an open descriptor
// to write to. A fault is thrown again with the service and the name the user will look for.
StagedFile::StagedFile(std::filesystem::path intendedName, std::string service)
    : intendedName_(std::move(intendedName)), service_(std::move(service)) {
  try {
    // Under a name nobody can guess ahead, with the folder's group modes.
    temporary_ = CreateTemporaryFile(intendedName_);
  } catch (const ServiceFault& fault) {
    throw ServiceFault(service_ + ": cannot write " + intendedName_.string() + ": " + fault.what());
  }
  descriptor_ = temporary_.fd.Release();
}

StagedFile::StagedFile(int folderFd, std::filesystem::path intendedName, std::string service)
    : intendedName_(std::move(intendedName)), service_(std::move(service)) {
  try {
    temporary_ = CreateTemporaryFileIn(folderFd, intendedName_.parent_path(),
                                       intendedName_.filename().string());
  } catch (const ServiceFault& fault) {
    throw ServiceFault(service_ + ": cannot write " + intendedName_.string() + ": " + fault.what());
  }
  descriptor_ = temporary_.fd.Release();
}

// An unplaced file is removed by its name within the folder held open, so the removal does not
// depend on the folder's path still leading there.
StagedFile::~StagedFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!placed_) unlinkat(temporary_.folder.Get(), temporary_.name.c_str(), 0);
}

void StagedFile::OwnerOnly() {
  if (fchmod(descriptor_, S_IRUSR | S_IWUSR) != 0) Fail(errno);
}

// One write() may take fewer bytes than asked: if it takes 60 of 100, data moves on by 60 and the
// next round offers the other 40. An interrupted call is repeated. Another error stays in
// writeError_, so this and later calls return false and Close() can throw the reason.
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
  // Cleared before the result is checked, so that after a failed close the destructor does not
  // close the same number again.
  descriptor_ = -1;
  if (closed != 0) Fail(errno);
}

// A taken name leaves placed_ false: the caller can try another name with the same file, and the
// destructor still removes it if none is found.
Placing StagedFile::PlaceAs(const std::filesystem::path& finalName) {
  try {
    if (PlaceWithoutReplacing(temporary_, finalName.filename().string()) == Placement::kNameTaken) {
      return Placing::kNameTaken;
    }
  } catch (const ServiceFault& fault) {
    throw ServiceFault(service_ + ": cannot write " + finalName.string() + ": " + fault.what());
  }
  placed_ = true;
  return Placing::kPlaced;
}

void StagedFile::Fail(int error) const {
  throw ServiceFault(service_ + ": cannot write " + intendedName_.string() + ": " +
                     std::strerror(error));
}

}  // namespace tutor
