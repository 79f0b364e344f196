// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The administrator's commands for the teacher code, typed twice and unseen; the code itself is
// never printed, stored or kept, only its hash:
//   tutorhub --set-teacher-code   writes the one teacher-code line of /etc/tutorhub.conf
//   tutorhub --hash-teacher-code  prints that line, for a settings file kept elsewhere
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tutor {

// Reads the code and its repetition, a line each, from input (with the terminal's echo off when
// inputFd is a terminal; prompts go to messages), and prints "teacher-code = $argon2id$..." on
// out. A code that cannot be one is refused at once, before it is asked again. Returns the exit
// status: 0, or 1 with the reason on messages when the two differ or the code cannot be one.
int HashTeacherCodeCommand(std::istream& input, int inputFd, std::ostream& out,
                           std::ostream& messages);

// The same code read, then the settings file's teacher-code line written in place of the one
// there (and of any second one), or added at its end; every other line stays as it was. The
// new file is written beside it and moved into its place whole, with the old one's owner and
// mode, so that no program ever reads half a file. Only root may (the file is root's).
int SetTeacherCodeCommand(std::istream& input, int inputFd, const std::filesystem::path& settings,
                          std::ostream& messages);

// The settings text with the one line "teacher-code = HASH" where the first teacher-code line
// stood (or at the end), later ones left out; comments, commented-out lines and the rest kept.
struct TeacherCodeLines {
  std::string text;
  int line = 0;     // where the line now stands
  int removed = 0;  // teacher-code lines left out
};
TeacherCodeLines WithTeacherCode(std::string_view text, std::string_view hash);

}  // namespace tutor
