// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/class_folder_setup.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

#ifdef TUTOR_HAVE_ACL
#include <sys/acl.h>
#endif

#include "runtime/files/folder_check.h"
#include "runtime/files/folder_files.h"

namespace tutor {

namespace {

// The group reads and writes everything; others get nothing, since the scores are the pupils'.
constexpr mode_t kFolderMode = S_ISGID | S_IRWXU | S_IRWXG;
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
constexpr int kDeepest = 1;  // the class folder and the folders in it, such as printouts

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

[[noreturn]] void Fail(const std::string& what) {
  throw ClassFolderError(what + ": " + std::strerror(errno));
}

gid_t FindGroup(const std::string& group) {
  struct group entry {};
  struct group* found = nullptr;
  std::vector<char> buffer(1 << 16);
  if (::getgrnam_r(group.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr) {
    return found->gr_gid;
  }
  if (!group.empty() && group.find_first_not_of("0123456789") == std::string::npos &&
      group.size() < 10) {
    return static_cast<gid_t>(std::stoul(group));
  }
  throw ClassFolderError("there is no group \"" + group + "\" on this machine");
}

// Gives the file or folder open at fd the group and mode; says what changed.
void Repair(int fd, const std::string& shown, gid_t gid, mode_t mode, std::ostream& report) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) Fail(shown);
  std::string changes;
  if (status.st_gid != gid) {
    if (::fchown(fd, static_cast<uid_t>(-1), gid) != 0) Fail("cannot give " + shown + " its group");
    changes += "group " + GroupName(status.st_gid) + " -> " + GroupName(gid);
  }
  // After the change of group, which may have cleared the setgid bit.
  if (::fstat(fd, &status) != 0) Fail(shown);
  if ((status.st_mode & 07777) != mode) {
    if (::fchmod(fd, mode) != 0) Fail("cannot set the mode of " + shown);
    changes += std::string(changes.empty() ? "" : ", ") + "mode " + ModeText(status.st_mode) +
               " -> " + ModeText(mode);
  }
  if (!changes.empty()) report << shown << ": " << changes << "\n";
}

// New files in the folder get the group's read and write even from programs whose umask would
// take it away.
void SetDefaultAcl(int fd, const std::string& shown, std::ostream& report) {
#ifdef TUTOR_HAVE_ACL
  acl_t acl = ::acl_from_text("u::rwx,g::rwx,o::---");
  if (acl == nullptr) Fail("cannot make a default ACL for " + shown);
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int result = ::acl_set_file(path.c_str(), ACL_TYPE_DEFAULT, acl);
  const int error = errno;
  ::acl_free(acl);
  if (result == 0) {
    report << shown << ": default ACL u::rwx,g::rwx,o::---\n";
    return;
  }
  errno = error;
  if (error != ENOTSUP && error != EOPNOTSUPP) Fail("cannot set the default ACL of " + shown);
  report << shown
         << ": no default ACL (the file system has none; the lessons set the modes "
            "themselves)\n";
#else
  (void)fd;
  report << shown << ": no default ACL (this build has no ACL support)\n";
#endif
}

void RepairFolder(int folderFd, const std::string& shown, gid_t gid, int depth,
                  std::ostream& report) {
  Repair(folderFd, shown, gid, kFolderMode, report);
  SetDefaultAcl(folderFd, shown, report);
  const int listFd = ::dup(folderFd);
  if (listFd < 0) Fail(shown);
  DIR* list = ::fdopendir(listFd);
  if (list == nullptr) {
    ::close(listFd);
    Fail("cannot list " + shown);
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(list)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(list);
  for (const std::string& name : names) {
    const std::string inner = shown + "/" + name;
    struct stat status {};
    if (::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const bool folder = S_ISDIR(status.st_mode);
    if (!S_ISREG(status.st_mode) && !(folder && depth < kDeepest)) {
      report << inner << ": left alone: it is " << KindOfFile(status.st_mode)
             << (folder ? "" : "; the lessons refuse it, so remove it") << "\n";
      continue;
    }
    // Never through a link, never waiting on a FIFO swapped in meanwhile.
    const UniqueFd fd(::openat(
        folderFd, name.c_str(),
        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (folder ? O_DIRECTORY : 0)));
    if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 ||
        (folder ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode))) {
      report << inner << ": left alone: it changed while it was looked at\n";
      continue;
    }
    if (folder) {
      RepairFolder(fd.Get(), inner, gid, depth + 1, report);
    } else {
      Repair(fd.Get(), inner, gid, kFileMode, report);
    }
  }
}

}  // namespace

void MakeClassFolder(const std::filesystem::path& folder, const std::string& group,
                     std::ostream& report) {
  if (folder.empty()) throw ClassFolderError("--make-class-folder wants a folder");
  const gid_t gid = FindGroup(group);
  const std::string shown = folder.string();
  if (::mkdir(folder.c_str(), kFolderMode) == 0) {
    // Its mode as asked, not as the umask cut it.
    if (::chmod(folder.c_str(), kFolderMode) != 0) Fail("cannot set the mode of " + shown);
    report << shown << ": made\n";
  } else if (errno != EEXIST) {
    Fail("cannot make " + shown);
  }
  const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) Fail("cannot open the folder " + shown);
  RepairFolder(fd.Get(), shown, gid, 0, report);
  report << shown << ": ready for the group " << GroupName(gid)
         << " (every pupil's and the teacher's account must be in it)\n";
}

}  // namespace tutor
