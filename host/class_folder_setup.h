// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The administrator's command that makes or repairs a class folder for a group of pupils'
// accounts: the folder owned by the group, setgid so that what is made in it keeps that group,
// no access for others, a default ACL where the file system has them, and every file already
// in it (and in its printouts folder) readable and writable for the group. Nothing in the
// folder is followed: the folder's own name must be a folder, not a link; a link, FIFO or
// device in it is named and left alone, and so is a file with a second name (a hard link),
// since changing it would change that other file too. With a teachers' group it also makes the
// folder "teacher" that only that group may enter, where the teacher's view keeps its exports.
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace tutor {

class ClassFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder in the class folder that only the teachers' group may enter.
inline constexpr const char* kTeachersFolder = "teacher";

// Says on `report` what it did, one line a change, or that there was nothing to change. Throws
// ClassFolderError when a group is unknown, the folder is a link, or it cannot be made or
// changed. An empty teachersGroup leaves any teacher folder as it is.
void MakeClassFolder(const std::filesystem::path& folder, const std::string& group,
                     std::ostream& report, const std::string& teachersGroup = {});

}  // namespace tutor
