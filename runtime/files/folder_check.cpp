// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/files/folder_check.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "runtime/files/class_folder_names.h"
#include "runtime/files/folder_files.h"
#include "runtime/files/record_file.h"

namespace tutor {

namespace {

constexpr std::string_view kOtherFiles[] = {kHistoryFileName, kAnswersFileName,
                                            kPrintoutsFolderName};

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
  return ::faccessat(AT_FDCWD, path.c_str(), rights, AT_EACCESS) == 0;
}

}  // namespace

std::string UserName(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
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
    if (::lstat(path.c_str(), &status) != 0) continue;
    const bool folderWanted = name == kPrintoutsFolderName;
    if (folderWanted ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode)) {
      problems.push_back(name + " in " + folder.string() + " is " + KindOfFile(status.st_mode) +
                         ", which the lessons refuse; ask the teacher to remove it.");
      continue;
    }
    if (!Allowed(path, folderWanted ? W_OK | X_OK : R_OK | W_OK)) {
      problems.push_back(name + " cannot be written by this account (" + Owners(status) + ").");
    }
  }
  return problems;
}

std::string FolderRepairAdvice(const std::filesystem::path& folder) {
  struct stat status {};
  const std::string group =
      ::stat(folder.c_str(), &status) == 0 ? GroupName(status.st_gid) : std::string("GROUP");
  return "To fix it, run as root: tutorhub --make-class-folder " + folder.string() + " --group " +
         group;
}

}  // namespace tutor
