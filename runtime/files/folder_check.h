// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether this account can keep results in a data folder, asked before a pupil starts a set so
// that no set is played only to be lost: the folder must take new files, and the score file,
// the history, the answers and the printouts folder, where they exist, must be writable and be
// what their names say (no link, FIFO or other planted thing).
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tutor {

// One sentence per problem, naming the file, its owner, group and mode; none when all is well.
std::vector<std::string> FolderWriteProblems(const std::filesystem::path& folder);

// Why this account cannot write what it needs in the folder.
struct FolderCause {
  enum class Kind {
    kWrongModes,    // the folder or a file does not let the class's group write
    kNotInGroup,    // the group may write, but this account is not (yet) in the group
    kReadOnlyDisk,  // the disk or network share can only be read
  } kind;
  std::string group;  // the group of what refused, by name
};
FolderCause FolderWriteCause(const std::filesystem::path& folder);

// What repairs it, as one or two sentences: the --make-class-folder command for wrong modes,
// the usermod command and a new login for an account not in the group, and for a read-only disk
// that it is one.
std::string FolderRepairAdvice(const std::filesystem::path& folder);

// True when results are kept all the same: the folder only refuses new files (printouts,
// exports), while the score file is there and writable.
bool ResultsKeptDespite(const std::filesystem::path& folder);

// "anna", or the number when the account has no name here.
std::string UserName(uid_t uid);
std::string GroupName(gid_t gid);

}  // namespace tutor
