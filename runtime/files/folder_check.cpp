// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/files/folder_check.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "runtime/files/class_folder_names.h"
#include "runtime/files/folder_files.h"
#include "runtime/files/record_file.h"

namespace tutor {

namespace {

// Looks at a data folder with stat and access calls, changing nothing, and tells what this account
// cannot write there and why. FolderWriteProblems lists the obstacles, and ResultsKeptDespite
// judges from that list whether scores can still be saved. FolderWriteCause reduces the refusals
// to one cause, which FolderRepairAdvice words as a repair. The answers hold only for the moment
// of asking, since modes and files can change afterwards.
constexpr std::string_view kOtherFiles[] = {kHistoryFileName, kAnswersFileName,
                                            kPrintoutsFolderName};

// The permission bits with setuid, setgid and sticky, as at least four octal digits: 02770 gives
// "2770", 0640 gives "0640". The mask drops the file type bits, so the text fits the buffer.
std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

std::string Owners(const struct stat& status) {
  return "owner " + UserName(status.st_uid) + ", group " + GroupName(status.st_gid) + ", mode " +
         ModeText(status.st_mode);
}

// As this account's own rights reach (the effective user and groups, ACLs included).
bool Allowed(const std::filesystem::path& path, int rights) {
  // On a refusal errno still holds faccessat's reason, which FolderWriteCause reads.
  return ::faccessat(AT_FDCWD, path.c_str(), rights, AT_EACCESS) == 0;
}

// What the folder and its files need of this account: the folder, to take new files; the score
// file and the history, to be read and written; the printouts folder, to take new printouts.
struct Need {
  std::filesystem::path path;
  int rights;
};

std::vector<Need> Needs(const std::filesystem::path& folder) {
  // The folder comes first because FolderWriteCause stops at the first refusal. Adding a name to a
  // folder takes both the write and the search right.
  std::vector<Need> needs = {{folder, W_OK | X_OK}};
  needs.push_back(
      {folder / ChooseSpelling(CaseBlindSpellings(folder, kScoreFileName), kScoreFileName),
       R_OK | W_OK});
  needs.push_back({folder / "history.csv", R_OK | W_OK});
  needs.push_back({folder / "printouts", W_OK | X_OK});
  return needs;
}

bool InGroup(gid_t group) {
  // Asked separately, since getgroups need not list the effective group.
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  // If this second call fails it gives -1, the loop does not run, and the answer is no.
  const int got = ::getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<size_t>(i)] == group) return true;
  }
  return false;
}

// The group's bits that the rights ask for.
mode_t GroupBits(int rights) {
  // Reading and writing give 060, writing and searching give 030.
  return (rights & R_OK ? S_IRGRP : 0) | (rights & W_OK ? S_IWGRP : 0) |
         (rights & X_OK ? S_IXGRP : 0);
}

bool OnReadOnlyDisk(const std::filesystem::path& path) {
  struct statvfs disk {};
  return ::statvfs(path.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0;
}

}  // namespace

std::string UserName(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  // An account without an entry also returns 0, but leaves found null. The name lies in the local
  // buffer, so it is copied out as a string before the return.
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  struct group entry {};
  struct group* found = nullptr;
  char buffer[4096];
  if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
    return found->gr_name;
  }
  return std::to_string(gid);
}

std::vector<std::string> FolderWriteProblems(const std::filesystem::path& folder) {
  std::vector<std::string> problems;
  struct stat folderStatus {};
  // stat follows a link, so the data folder itself may be one; the names inside it are looked at
  // with lstat and may not.
  if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode)) {
    problems.push_back("The data folder " + folder.string() + " is not there.");
    return problems;
  }
  if (!Allowed(folder, W_OK | X_OK)) {
    problems.push_back("The data folder " + folder.string() +
                       " cannot take new files from this account (" + Owners(folderStatus) + ").");
  }
  std::vector<std::string> names = {
      ChooseSpelling(CaseBlindSpellings(folder, kScoreFileName), kScoreFileName)};
  for (const std::string_view name : kOtherFiles) names.emplace_back(name);
  for (const std::string& name : names) {
    const std::filesystem::path path = folder / name;
    struct stat status {};
    // A name that is not there yet is no problem of its own: whether it can be made depends on the
    // folder, checked above.
    if (::lstat(path.c_str(), &status) != 0) continue;
    const bool folderWanted = name == kPrintoutsFolderName;
    if (folderWanted ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode)) {
      problems.push_back(name + " in " + folder.string() + " is " + KindOfFile(status.st_mode) +
                         ", which the lessons refuse; ask the teacher to remove it.");
      // One entry at most for each name; ResultsKeptDespite relies on the count.
      continue;
    }
    if (!Allowed(path, folderWanted ? W_OK | X_OK : R_OK | W_OK)) {
      problems.push_back(name + " cannot be written by this account (" + Owners(status) + ").");
    }
  }
  return problems;
}

FolderCause FolderWriteCause(const std::filesystem::path& folder) {
  struct stat status {};
  // The empty group tells FolderRepairAdvice that no group could be read.
  if (::stat(folder.c_str(), &status) != 0) return {FolderCause::Kind::kWrongModes, ""};
  const std::string folderGroup = GroupName(status.st_gid);
  if (OnReadOnlyDisk(folder)) return {FolderCause::Kind::kReadOnlyDisk, folderGroup};
  for (const Need& need : Needs(folder)) {
    if (::lstat(need.path.c_str(), &status) != 0 || Allowed(need.path, need.rights)) continue;
    // errno comes from the access check just made, so no other call may slip in before this line.
    if (errno == EROFS) return {FolderCause::Kind::kReadOnlyDisk, folderGroup};
    // The group could, and this account is not of it: the account, not the folder, is wrong.
    const mode_t wanted = GroupBits(need.rights);
    // The owner is left out because the owner's bits, not the group's, decide for it. With mode
    // 0770 and 030 wanted, an outsider lacks only the membership; with 0750 only 010 of the 030 is
    // there, so the modes are wrong.
    if (status.st_uid != ::geteuid() && (status.st_mode & wanted) == wanted &&
        !InGroup(status.st_gid)) {
      return {FolderCause::Kind::kNotInGroup, GroupName(status.st_gid)};
    }
    return {FolderCause::Kind::kWrongModes, folderGroup};
  }
  // Also the answer when nothing was refused, so it does not prove that something is wrong.
  return {FolderCause::Kind::kWrongModes, folderGroup};
}

std::string FolderRepairAdvice(const std::filesystem::path& folder) {
  const FolderCause cause = FolderWriteCause(folder);
  // A word for the reader to replace in the command when the group is unknown.
  const std::string group = cause.group.empty() ? std::string("GROUP") : cause.group;
  const std::string account = UserName(::geteuid());
  switch (cause.kind) {
    case FolderCause::Kind::kReadOnlyDisk:
      return "The disk or share that holds " + folder.string() +
             " can only be read: ask for it to be mounted for writing, or for a class folder on "
             "a disk that can be written.";
    case FolderCause::Kind::kNotInGroup:
      return "This account (" + account + ") is not in the class's group " + group +
             ". To fix it, run as root: usermod -aG " + group + " " + account +
             ", then log this account out and in again.";
    case FolderCause::Kind::kWrongModes:
      break;
  }
  return "To fix it, run as root: tutorhub --make-class-folder " + folder.string() + " --group " +
         group;
}

bool ResultsKeptDespite(const std::filesystem::path& folder) {
  const std::vector<std::string> problems = FolderWriteProblems(folder);
  // A single problem while the folder refuses can only be the folder's own, so no file inside was
  // reported. A missing folder gets past this line too, but then the score file is not found
  // below.
  if (problems.size() != 1 || Allowed(folder, W_OK | X_OK)) return false;
  // Only the folder refuses new files: the score file must be there already, and writable.
  const std::filesystem::path scores =
      folder / ChooseSpelling(CaseBlindSpellings(folder, kScoreFileName), kScoreFileName);
  struct stat status {};
  return ::lstat(scores.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         Allowed(scores, R_OK | W_OK);
}

}  // namespace tutor
