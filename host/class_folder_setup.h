// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The administrator's command that makes or repairs a class folder for a group of pupils'
// accounts: the folder owned by the group, setgid so that what is made in it keeps that group,
// no access for others, a default ACL where the file system has them, and every file already
// in it (and in its printouts folder) readable and writable for the group. Nothing in the
// folder is followed: a link, FIFO or device there is named and left alone.
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace tutor {

class ClassFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Says on `report` what it did, one line a change. Throws ClassFolderError when the group is
// unknown or the folder cannot be made or changed.
void MakeClassFolder(const std::filesystem::path& folder, const std::string& group,
                     std::ostream& report);

}  // namespace tutor
