// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/class_folder_setup.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#ifdef TUTOR_HAVE_ACL
#include <sys/acl.h>
// After sys/acl.h, whose types it uses.
#include <acl/libacl.h>
#endif

#include "runtime/files/folder_check.h"
#include "runtime/files/folder_files.h"

namespace tutor {

namespace {

// The group reads and writes everything; others get nothing, since the scores are the pupils'.
constexpr mode_t kFolderMode = S_ISGID | S_IRWXU | S_IRWXG;
// Mode 0660: unlike the folders, files get neither an execute bit nor setgid.
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
// The class folder is depth 0 and a folder in it depth 1; folders found inside those are reported
// and left alone.
constexpr int kDeepest = 1;  // the class folder and the folders in it, such as printouts

// Keeps the twelve permission bits, so a folder's mode reads "2770" and a file's "0660".
std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

[[noreturn]] void Fail(const std::string& what) {
  throw ClassFolderError(what + ": " + std::strerror(errno));
}

// A name is looked up before a number is considered, so a group whose name is all digits wins over
// the group ID. getgrnam_r also returns 0 when there is no such group, hence the test of found. At
// most nine digits are taken, which keeps the number within 32 bits.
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

// One run of the command: what it gives, and how many changes it told.
class FolderRepair {
 public:
  FolderRepair(gid_t gid, std::optional<gid_t> teachers, std::ostream& report)
      : gid_(gid), teachers_(teachers), report_(report) {}

  void Made(const std::string& shown) { Tell(shown + ": made"); }

  void RepairFolder(int folderFd, const std::string& shown, int depth);
  void RepairTeachersFolder(int folderFd, const std::string& shown);

  bool ChangedNothing() const { return changes_ == 0; }

 private:
  void Tell(const std::string& line) {
    report_ << line << "\n";
    ++changes_;
  }
  void Repair(int fd, const std::string& shown, gid_t gid, mode_t mode);
  void SetDefaultAcl(int fd, const std::string& shown);
  void RepairEntry(int folderFd, const std::string& name, const std::string& inner, int depth);

  gid_t gid_;
  std::optional<gid_t> teachers_;
  std::ostream& report_;
  int changes_ = 0;
};

// Gives the file or folder open at fd the group and mode; says what changed.
void FolderRepair::Repair(int fd, const std::string& shown, gid_t gid, mode_t mode) {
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
  if (!changes.empty()) Tell(shown + ": " + changes);
}

// New files in the folder get the group's read and write even from programs whose umask would
// take it away. Set only when it is not so already, so that a second run changes nothing.
void FolderRepair::SetDefaultAcl(int fd, const std::string& shown) {
#ifdef TUTOR_HAVE_ACL
  constexpr const char* kAclText = "u::rwx,g::rwx,o::---";
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  acl_t wanted = ::acl_from_text(kAclText);
  if (wanted == nullptr) Fail("cannot make a default ACL for " + shown);
  acl_t present = ::acl_get_file(path.c_str(), ACL_TYPE_DEFAULT);
  const int getError = errno;
  const bool same = present != nullptr && ::acl_cmp(present, wanted) == 0;
  if (present != nullptr) ::acl_free(present);
  if (same) {
    ::acl_free(wanted);
    return;
  }
  const int result = present == nullptr && (getError == ENOTSUP || getError == EOPNOTSUPP)
                         ? -1
                         : ::acl_set_file(path.c_str(), ACL_TYPE_DEFAULT, wanted);
  const int error = present == nullptr && result < 0 ? getError : errno;
  ::acl_free(wanted);
  if (result == 0) {
    Tell(shown + ": default ACL " + kAclText);
    return;
  }
  errno = error;
  if (error != ENOTSUP && error != EOPNOTSUPP) Fail("cannot set the default ACL of " + shown);
  report_ << shown
          << ": no default ACL (the file system has none; the lessons set the modes "
             "themselves)\n";
#else
  (void)fd;
  report_ << shown << ": no default ACL (this build has no ACL support)\n";
#endif
}

void FolderRepair::RepairFolder(int folderFd, const std::string& shown, int depth) {
  Repair(folderFd, shown, gid_, kFolderMode);
  SetDefaultAcl(folderFd, shown);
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
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) RepairEntry(folderFd, name, shown + "/" + name, depth);
}

void FolderRepair::RepairEntry(int folderFd, const std::string& name, const std::string& inner,
                               int depth) {
  struct stat status {};
  if (::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return;
  const bool folder = S_ISDIR(status.st_mode);
  const bool teachers = folder && depth == 0 && name == kTeachersFolder;
  if (teachers && !teachers_) {
    report_ << inner << ": left alone: the teachers' folder (--teachers GROUP repairs it)\n";
    return;
  }
  if (!S_ISREG(status.st_mode) && !(folder && depth < kDeepest)) {
    report_ << inner << ": left alone: it is " << KindOfFile(status.st_mode)
            << (folder ? "" : "; the lessons refuse it, so remove it") << "\n";
    return;
  }
  // Never through a link, never waiting on a FIFO swapped in meanwhile.
  const UniqueFd fd(::openat(
      folderFd, name.c_str(),
      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (folder ? O_DIRECTORY : 0)));
  if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 ||
      (folder ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode))) {
    report_ << inner << ": left alone: it changed while it was looked at\n";
    return;
  }
  // A second name may stand anywhere on the disk: its other file would change with this one.
  if (!folder && status.st_nlink > 1) {
    report_ << inner << ": left alone: it has " << status.st_nlink
            << " names (hard links), and the others may be files outside the class folder; "
               "copy it, remove it and run this again\n";
    return;
  }
  if (teachers) {
    RepairTeachersFolder(fd.Get(), inner);
  } else if (folder) {
    RepairFolder(fd.Get(), inner, depth + 1);
  } else {
    Repair(fd.Get(), inner, gid_, kFileMode);
  }
}

// Only the teachers' group may enter; what the teachers keep in it stays as they made it.
void FolderRepair::RepairTeachersFolder(int folderFd, const std::string& shown) {
  Repair(folderFd, shown, *teachers_, kFolderMode);
}

// The folder itself, never through a link at its name (a pupil's account may have put one
// there, to have root give the class some other folder).
UniqueFd OpenFolderItself(const std::string& shown) {
  UniqueFd fd(::open(shown.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.Valid()) return fd;
  const int error = errno;
  struct stat status {};
  if (::lstat(shown.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    std::vector<char> target(4096);
    const ssize_t length = ::readlink(shown.c_str(), target.data(), target.size() - 1);
    const std::string to =
        length > 0 ? std::string(target.data(), static_cast<size_t>(length)) : std::string("?");
    throw ClassFolderError(shown + " is a symbolic link to " + to +
                           ": it is not followed and nothing was changed; give the class "
                           "folder's own path, if that is the folder meant");
  }
  if (::lstat(shown.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
    throw ClassFolderError(shown + " is " + KindOfFile(status.st_mode) + ", not a folder");
  }
  errno = error;
  Fail("cannot open the folder " + shown);
}

// The teachers' folder in the class folder, made when missing.
void MakeTeachersFolder(int folderFd, const std::string& shown, FolderRepair& repair) {
  if (::mkdirat(folderFd, kTeachersFolder, kFolderMode) == 0) {
    repair.Made(shown + "/" + kTeachersFolder);
  } else if (errno != EEXIST) {
    Fail("cannot make " + shown + "/" + kTeachersFolder);
  }
  struct stat status {};
  if (::fstatat(folderFd, kTeachersFolder, &status, AT_SYMLINK_NOFOLLOW) != 0) Fail(shown);
  if (!S_ISDIR(status.st_mode)) {
    throw ClassFolderError(shown + "/" + kTeachersFolder + " is " + KindOfFile(status.st_mode) +
                           ", not a folder: remove it and run this again");
  }
}

}  // namespace

void MakeClassFolder(const std::filesystem::path& folder, const std::string& group,
                     std::ostream& report, const std::string& teachersGroup) {
  if (folder.empty()) throw ClassFolderError("--make-class-folder wants a folder");
  const gid_t gid = FindGroup(group);
  std::optional<gid_t> teachers;
  if (!teachersGroup.empty()) teachers = FindGroup(teachersGroup);
  FolderRepair repair(gid, teachers, report);
  const std::string shown = folder.string();
  if (::mkdir(folder.c_str(), kFolderMode) == 0) {
    repair.Made(shown);
  } else if (errno != EEXIST) {
    Fail("cannot make " + shown);
  }
  const UniqueFd fd = OpenFolderItself(shown);
  if (teachers) MakeTeachersFolder(fd.Get(), shown, repair);
  repair.RepairFolder(fd.Get(), shown, 0);
  if (repair.ChangedNothing()) report << shown << ": nothing to change\n";
  report << shown << ": ready for the group " << GroupName(gid)
         << " (every pupil's and the teacher's account must be in it)";
  if (teachers) {
    report << "; " << shown << "/" << kTeachersFolder << " for the group " << GroupName(*teachers)
           << " only (the teachers' accounts)";
  }
  report << "\n";
}

}  // namespace tutor
