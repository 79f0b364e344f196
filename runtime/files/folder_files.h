// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files in a data folder that a whole class's accounts can write. Every name there may have been
// planted, so nothing in the folder is followed or waited on: a file is opened only when its name
// is a regular file (never through a symbolic link in the last component, never blocking on a
// FIFO), checked again after the open, and a new file is made under a name nobody can guess
// ahead, then moved into place without replacing anything. What we create takes its group
// permissions from the folder, set explicitly so that no umask can take the group's write away.
// Failures throw ServiceFault with a message that names the file and says what stands there.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tutor {

// An open file descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset();

 private:
  int fd_ = -1;
};

// The modes of what we create in a folder of this mode: owner read and write (and search for a
// folder), the group's bits of the folder itself, and at most read for others. A folder's
// setgid bit is kept, so its group passes on. 2770 gives 0660 and 2770; 2775 gives 0664 and
// 2775; a private 0700 gives 0600 and 0700.
struct CreationModes {
  mode_t file = 0600;
  mode_t folder = 0700;
};
CreationModes ModesForFolder(mode_t folderMode);

enum class FileAccess { kRead, kReadWrite, kAppend };

// What stands at a name, for messages: "a symbolic link", "a FIFO", "a folder", "a device",
// "a socket"; "a file" for a regular file.
std::string KindOfFile(mode_t mode);

// A screen line saying why `name` in the folder was not read: "history.csv: a FIFO, not read"
// when something else than a file stands there, else "history.csv cannot be read".
std::string NotReadNote(const std::filesystem::path& folder, std::string_view name);

// Opens the regular file `name` (one name, no slash) in the folder: nullopt when nothing has
// that name. A link, FIFO, device or folder there throws ServiceFault naming it, and is neither
// opened nor followed.
std::optional<UniqueFd> OpenFolderFile(const std::filesystem::path& folder, std::string_view name,
                                       FileAccess access);

// Makes the regular file `name` whole: written first as a file without a name where the file
// system allows it, else under an unguessable temporary name in the same folder (created
// exclusively), its mode set from the folder's, with firstBytes in it, then linked or moved to
// `name` never replacing what stands there. nullopt when `name` was taken first
// (another program made it meanwhile: open that one). The descriptor is open for access.
std::optional<UniqueFd> CreateFolderFile(const std::filesystem::path& folder, std::string_view name,
                                         std::string_view firstBytes, FileAccess access);

// Opens `name`, making it with firstBytes when it is missing.
UniqueFd OpenOrCreateFolderFile(const std::filesystem::path& folder, std::string_view name,
                                std::string_view firstBytes, FileAccess access);

// A file made under an unguessable temporary name in a folder, open for writing, with the
// folder's modes. The folder is held open, so the file is placed in the very folder it was made
// in even if a link is put in the folder's place meanwhile.
struct TemporaryFile {
  UniqueFd fd;
  UniqueFd folder;
  std::string name;            // the temporary name in the folder
  std::filesystem::path path;  // for messages
};
// Beside finalName, in the folder its path reaches.
TemporaryFile CreateTemporaryFile(const std::filesystem::path& finalName);
// In the open folder, whose path `shown` is for messages.
TemporaryFile CreateTemporaryFileIn(int folderFd, const std::filesystem::path& shown,
                                    std::string_view finalName);

enum class Placement { kPlaced, kNameTaken };
// Moves the temporary file to `finalName` in its folder, never replacing anything that stands
// there (a file, a link, a FIFO). Throws ServiceFault for other failures.
Placement PlaceWithoutReplacing(const TemporaryFile& file, std::string_view finalName);

// The subfolder `name` of the folder, made with the folder's modes when missing, and opened
// without following a link. A link or anything but a folder there throws ServiceFault naming
// it.
UniqueFd MakeFolderIn(const std::filesystem::path& folder, std::string_view name);

// At most `limit` bytes of an open regular file: all of it when it is shorter, else its last
// `limit` bytes from the first line start among them (the oldest lines are the ones left out).
struct BoundedText {
  std::string text;
  bool cut = false;  // true when the file's start was left out
};
BoundedText ReadTailOf(int fd, size_t limit, const std::string& name);

// The whole of a small settings file: nullopt only when nothing at all has its name. The name
// may be a link (an administrator's choice); what it reaches must be a regular file of at most
// `limit` bytes, else ServiceFault naming the path and what stands there (a link whose target
// is missing included). Never blocks on a FIFO.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, size_t limit);

}  // namespace tutor
