// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tutorhub --hash-teacher-code: the administrator types the teacher code twice, unseen, and gets
// the settings line that holds its hash, for /etc/tutorhub.conf. The code itself is never
// printed, stored or kept.
#include <iosfwd>

namespace tutor {

// Reads the code and its repetition, a line each, from input (with the terminal's echo off when
// inputFd is a terminal; prompts go to messages), and prints "teacher-code = $argon2id$..." on
// out. Returns the exit status: 0, or 1 with the reason on messages when the two differ or the
// code cannot be one.
int HashTeacherCodeCommand(std::istream& input, int inputFd, std::ostream& out,
                           std::ostream& messages);

}  // namespace tutor
