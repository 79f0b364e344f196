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

// The command that repairs the folder, for the folder's group, as one sentence.
std::string FolderRepairAdvice(const std::filesystem::path& folder);

// "anna", or the number when the account has no name here.
std::string UserName(uid_t uid);
std::string GroupName(gid_t gid);

}  // namespace tutor
