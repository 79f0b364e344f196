// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/files/folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/control.h"

#ifndef O_PATH
#define O_PATH O_RDONLY
#endif

namespace tutor {

namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
constexpr size_t kReadBlock = size_t{1} << 20;
constexpr int kCreateTries = 8;

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void Fail(std::string_view name, std::string_view what, int error) {
  throw ServiceFault(std::string(name) + ": " + std::string(what) + ": " + Reason(error));
}

[[noreturn]] void FailNotAFile(std::string_view name, std::string_view what, mode_t mode) {
  throw ServiceFault(std::string(name) + ": " + std::string(what) + ": it is " + KindOfFile(mode) +
                     ", not a file");
}

// The folder itself, as a handle the names inside it are opened from.
UniqueFd OpenFolder(const std::filesystem::path& folder, std::string_view name,
                    std::string_view what) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail(name, what, errno);
  return UniqueFd(fd);
}

int AccessFlags(FileAccess access) {
  switch (access) {
    case FileAccess::kRead:
      return O_RDONLY;
    case FileAccess::kReadWrite:
      return O_RDWR;
    case FileAccess::kAppend:
      // Readable too, so that the end of what stands there can be looked at first.
      return O_RDWR | O_APPEND;
  }
  return O_RDONLY;
}

// Lets reads and writes wait again, as on any regular file, once the open could not block.
void Blocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK); }

// Twelve letters and digits from the system's random source: 62^12 names to guess from.
std::string UnguessableText() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[12];
  if (::getentropy(bytes, sizeof bytes) != 0) {
    throw ServiceFault(std::string("files: no random source for a temporary name: ") +
                       Reason(errno));
  }
  std::string text;
  for (unsigned char byte : bytes) text += kLetters[byte % (sizeof kLetters - 1)];
  return text;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Reset();
    fd_ = other.Release();
  }
  return *this;
}

void UniqueFd::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

CreationModes ModesForFolder(mode_t folderMode) {
  CreationModes modes;
  const mode_t group = folderMode & S_IRWXG;
  const mode_t others = folderMode & S_IROTH ? S_IROTH : 0;
  // A file gets the group's read and write, never its search bit.
  modes.file = S_IRUSR | S_IWUSR | (group & (S_IRGRP | S_IWGRP)) | others;
  modes.folder = S_IRWXU | group | (others ? S_IROTH | S_IXOTH : 0) | (folderMode & S_ISGID);
  return modes;
}

std::string KindOfFile(mode_t mode) {
  if (S_ISREG(mode)) return "a file";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

std::string NotReadNote(const std::filesystem::path& folder, std::string_view name) {
  struct stat status {};
  if (::lstat((folder / name).c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return std::string(name) + ": " + KindOfFile(status.st_mode) + ", not read";
  }
  return std::string(name) + " cannot be read";
}

std::optional<UniqueFd> OpenFolderFile(const std::filesystem::path& folder, std::string_view name,
                                       FileAccess access) {
  constexpr std::string_view kWhat = "cannot open";
  const UniqueFd at = OpenFolder(folder, name, kWhat);
  const std::string base(name);
  // Refused before the open, so that no FIFO or device is ever opened; checked again after it,
  // in case the name was swapped in between.
  struct stat status {};
  if (::fstatat(at.Get(), base.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(name, kWhat, errno);
  }
  if (!S_ISREG(status.st_mode)) FailNotAFile(name, kWhat, status.st_mode);
  UniqueFd fd(::openat(at.Get(), base.c_str(), AccessFlags(access) | kOpenFlags));
  if (!fd.Valid()) {
    const int error = errno;
    if (error == ENOENT) return std::nullopt;
    if (error == ELOOP) FailNotAFile(name, kWhat, S_IFLNK);
    if (error == ENXIO) FailNotAFile(name, kWhat, S_IFIFO);
    Fail(name, kWhat, error);
  }
  if (::fstat(fd.Get(), &status) != 0) Fail(name, kWhat, errno);
  if (!S_ISREG(status.st_mode)) FailNotAFile(name, kWhat, status.st_mode);
  Blocking(fd.Get());
  return fd;
}

TemporaryFile CreateTemporaryFile(const std::filesystem::path& finalName) {
  const std::string name = finalName.filename().string();
  const UniqueFd at = OpenFolder(finalName.parent_path(), name, "cannot create");
  return CreateTemporaryFileIn(at.Get(), finalName.parent_path(), name);
}

TemporaryFile CreateTemporaryFileIn(int folderFd, const std::filesystem::path& shown,
                                    std::string_view finalName) {
  const std::string name(finalName);
  constexpr std::string_view kWhat = "cannot create";
  TemporaryFile file;
  file.folder = UniqueFd(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
  if (!file.folder.Valid()) Fail(name, kWhat, errno);
  struct stat folderStatus {};
  if (::fstat(file.folder.Get(), &folderStatus) != 0) Fail(name, kWhat, errno);
  const mode_t mode = ModesForFolder(folderStatus.st_mode).file;
  for (int attempt = 0; attempt < kCreateTries; ++attempt) {
    // A leading dot keeps it out of the way of anyone looking through the folder meanwhile.
    file.name = "." + name + "." + UnguessableText();
    file.fd = UniqueFd(::openat(file.folder.Get(), file.name.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | kOpenFlags, mode));
    if (!file.fd.Valid()) {
      if (errno == EEXIST) continue;
      Fail(name, kWhat, errno);
    }
    file.path = shown / file.name;
    // Set outright: the umask may have taken the group's write away.
    if (::fchmod(file.fd.Get(), mode) != 0) {
      const int error = errno;
      ::unlinkat(file.folder.Get(), file.name.c_str(), 0);
      Fail(name, kWhat, error);
    }
    Blocking(file.fd.Get());
    return file;
  }
  Fail(name, kWhat, EEXIST);
}

Placement PlaceWithoutReplacing(const TemporaryFile& file, std::string_view finalName) {
  const std::string name(finalName);
  constexpr std::string_view kWhat = "cannot put the file in place";
  const int at = file.folder.Get();
  const char* from = file.name.c_str();
#ifdef RENAME_NOREPLACE
  if (::renameat2(at, from, at, name.c_str(), RENAME_NOREPLACE) == 0) return Placement::kPlaced;
  if (errno == EEXIST) return Placement::kNameTaken;
  if (errno != EINVAL && errno != ENOSYS) Fail(name, kWhat, errno);
#endif
  // File systems that cannot refuse to replace in a rename (some network folders): a hard link
  // refuses just as well.
  if (::linkat(at, from, at, name.c_str(), 0) == 0) {
    ::unlinkat(at, from, 0);
    return Placement::kPlaced;
  }
  if (errno == EEXIST) return Placement::kNameTaken;
  // EMLINK: the browser's folder in memory has no hard links at all.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) {
    Fail(name, kWhat, errno);
  }
  // Neither: look, then rename (a rename replaces a link itself, never what it points to).
  struct stat status {};
  if (::fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return Placement::kNameTaken;
  if (::renameat(at, from, at, name.c_str()) != 0) Fail(name, kWhat, errno);
  return Placement::kPlaced;
}

namespace {

enum class Unnamed { kPlaced, kNameTaken, kCannot };

// The same without any temporary name: a file with no name at all until it is linked in whole,
// so that a program killed meanwhile leaves nothing behind. kCannot where the file system (or
// a missing /proc) does not allow it.
Unnamed CreateUnnamedFolderFile(const std::filesystem::path& folder, std::string_view name,
                                std::string_view firstBytes, UniqueFd& made) {
#ifdef O_TMPFILE
  const UniqueFd at(
      ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat folderStatus {};
  if (!at.Valid() || ::fstat(at.Get(), &folderStatus) != 0) return Unnamed::kCannot;
  const mode_t mode = ModesForFolder(folderStatus.st_mode).file;
  UniqueFd fd(::openat(at.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
  if (!fd.Valid()) return Unnamed::kCannot;
  // Set outright: the umask may have taken the group's write away.
  if (::fchmod(fd.Get(), mode) != 0) return Unnamed::kCannot;
  if (!WriteAll(fd.Get(), firstBytes)) Fail(name, "cannot create", errno);
  const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
  const std::string base(name);
  // A link never replaces what stands at the name.
  if (::linkat(AT_FDCWD, self.c_str(), at.Get(), base.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    return errno == EEXIST ? Unnamed::kNameTaken : Unnamed::kCannot;
  }
  made = std::move(fd);
  return Unnamed::kPlaced;
#else
  (void)folder, (void)name, (void)firstBytes, (void)made;
  return Unnamed::kCannot;
#endif
}

}  // namespace

std::optional<UniqueFd> CreateFolderFile(const std::filesystem::path& folder, std::string_view name,
                                         std::string_view firstBytes, FileAccess access) {
  UniqueFd unnamed;
  switch (CreateUnnamedFolderFile(folder, name, firstBytes, unnamed)) {
    case Unnamed::kPlaced:
      if (access == FileAccess::kAppend) {
        ::fcntl(unnamed.Get(), F_SETFL, ::fcntl(unnamed.Get(), F_GETFL) | O_APPEND);
      }
      return unnamed;
    case Unnamed::kNameTaken:
      return std::nullopt;
    case Unnamed::kCannot:
      break;
  }
  TemporaryFile file = CreateTemporaryFile(folder / name);
  const auto removeTemporary = [&] { ::unlinkat(file.folder.Get(), file.name.c_str(), 0); };
  if (!WriteAll(file.fd.Get(), firstBytes)) {
    const int error = errno;
    removeTemporary();
    Fail(name, "cannot create", error);
  }
  Placement placed = Placement::kNameTaken;
  try {
    placed = PlaceWithoutReplacing(file, name);
  } catch (...) {
    removeTemporary();
    throw;
  }
  if (placed == Placement::kNameTaken) {
    removeTemporary();
    return std::nullopt;
  }
  if (access == FileAccess::kAppend) {
    ::fcntl(file.fd.Get(), F_SETFL, ::fcntl(file.fd.Get(), F_GETFL) | O_APPEND);
  }
  return std::move(file.fd);
}

UniqueFd OpenOrCreateFolderFile(const std::filesystem::path& folder, std::string_view name,
                                std::string_view firstBytes, FileAccess access) {
  // Another program may make the file, or a pupil remove it, between the two steps.
  for (int attempt = 0; attempt < kCreateTries; ++attempt) {
    if (std::optional<UniqueFd> fd = OpenFolderFile(folder, name, access)) return std::move(*fd);
    if (std::optional<UniqueFd> fd = CreateFolderFile(folder, name, firstBytes, access)) {
      return std::move(*fd);
    }
  }
  throw ServiceFault(std::string(name) + ": cannot open: it keeps appearing and vanishing");
}

UniqueFd MakeFolderIn(const std::filesystem::path& folder, std::string_view name) {
  constexpr std::string_view kWhat = "cannot make the folder";
  const std::string shown = (folder / name).string();
  const UniqueFd at = OpenFolder(folder, shown, kWhat);
  const std::string base(name);
  struct stat status {};
  if (::fstat(at.Get(), &status) != 0) Fail(shown, kWhat, errno);
  const mode_t mode = ModesForFolder(status.st_mode).folder;
  if (::mkdirat(at.Get(), base.c_str(), mode) == 0) {
    const UniqueFd made(::openat(at.Get(), base.c_str(), O_RDONLY | O_DIRECTORY | kOpenFlags));
    // Set outright: the umask may have taken the group's bits away.
    if (!made.Valid() || ::fchmod(made.Get(), mode) != 0) Fail(shown, kWhat, errno);
  } else if (errno != EEXIST) {
    Fail(shown, kWhat, errno);
  }
  if (::fstatat(at.Get(), base.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    Fail(shown, kWhat, errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    throw ServiceFault(shown + ": " + std::string(kWhat) + ": it is " + KindOfFile(status.st_mode) +
                       ", not a folder");
  }
  UniqueFd opened(::openat(at.Get(), base.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!opened.Valid()) {
    if (errno == ELOOP || errno == ENOTDIR) {
      throw ServiceFault(shown + ": " + std::string(kWhat) + ": it is not a folder any more");
    }
    Fail(shown, kWhat, errno);
  }
  return opened;
}

BoundedText ReadTailOf(int fd, size_t limit, const std::string& name) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) Fail(name, "cannot read", errno);
  const auto size = static_cast<uint64_t>(std::max<off_t>(status.st_size, 0));
  const uint64_t start = size > limit ? size - limit : 0;
  BoundedText read;
  read.cut = start > 0;
  // The file may grow while it is read; the limit holds all the same.
  while (read.text.size() < limit) {
    const size_t want = std::min(kReadBlock, limit - read.text.size());
    const size_t had = read.text.size();
    read.text.resize(had + want);
    const ssize_t got = ::pread(fd, read.text.data() + had, want, static_cast<off_t>(start + had));
    if (got < 0 && errno == EINTR) {
      read.text.resize(had);
      continue;
    }
    if (got < 0) Fail(name, "cannot read", errno);
    read.text.resize(had + static_cast<size_t>(got));
    if (got == 0) break;
  }
  if (read.cut) {
    const size_t lineStart = read.text.find('\n');
    read.text.erase(0, lineStart == std::string::npos ? read.text.size() : lineStart + 1);
  }
  return read;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, size_t limit) {
  const std::string name = path.string();
  constexpr std::string_view kWhat = "cannot read";
  struct stat status {};
  // Only a name with nothing at all there is a file that is not there: a link whose target is
  // missing (a share that is not mounted) is a fault, never a quiet start without the settings.
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(name, kWhat, errno);
  }
  if (S_ISLNK(status.st_mode)) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(path, error).string();
    const std::string link = "it is a link to " + (error ? std::string("a name") : target);
    if (::stat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) {
        throw ServiceFault(name + ": " + std::string(kWhat) + ": " + link + ", which is not there");
      }
      Fail(name, kWhat, errno);
    }
    if (!S_ISREG(status.st_mode)) {
      throw ServiceFault(name + ": " + std::string(kWhat) + ": " + link + ", which is " +
                         KindOfFile(status.st_mode) + ", not a file");
    }
  }
  if (!S_ISREG(status.st_mode)) FailNotAFile(name, kWhat, status.st_mode);
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.Valid()) Fail(name, kWhat, errno);
  if (::fstat(fd.Get(), &status) != 0) Fail(name, kWhat, errno);
  if (!S_ISREG(status.st_mode)) FailNotAFile(name, kWhat, status.st_mode);
  Blocking(fd.Get());
  const auto tooLong = [&] {
    return ServiceFault(name + ": " + std::string(kWhat) + ": longer than the " +
                        std::to_string(limit) + " bytes a settings file may have");
  };
  if (static_cast<uint64_t>(status.st_size) > limit) throw tooLong();
  BoundedText read = ReadTailOf(fd.Get(), limit + 1, name);
  if (read.cut || read.text.size() > limit) throw tooLong();
  return std::move(read.text);
}

}  // namespace tutor
