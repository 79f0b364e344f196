// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/teacher_code_command.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "tutorhub/teacher/teacher_code.h"

namespace tutor {

namespace {

// The terminal's echo off while it lives, back as it was after.
class EchoOff {
 public:
  explicit EchoOff(int fd) : fd_(fd) {
    // For a pipe or a file active_ stays false, so the destructor leaves the descriptor alone.
    if (::isatty(fd_) == 0 || ::tcgetattr(fd_, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // ECHONL still shows the line end, so the next prompt starts on a new line although the code
    // stays unseen.
    quiet.c_lflag |= ECHONL;
    // TCSAFLUSH also discards input that was typed but not yet read when the mode changes.
    active_ = ::tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) ::tcsetattr(fd_, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

std::optional<std::string> ReadLine(std::istream& input, std::ostream& messages,
                                    const char* prompt) {
  messages << prompt << std::flush;
  std::string line;
  line.reserve(256);
  if (!std::getline(input, line)) return std::nullopt;
  // getline leaves the CR of a CR LF line end in place; without this it would count as part of the
  // code.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

int HashTeacherCodeCommand(std::istream& input, int inputFd, std::ostream& out,
                           std::ostream& messages) {
  std::optional<std::string> code, again;
  {
    // The inner block ends this object's life, so echo is back before any check below can return.
    const EchoOff unseen(inputFd);
    code = ReadLine(input, messages, "Teacher code (4 to 20 characters): ");
    // When input ends at the first prompt, the second is skipped and both values stay unset.
    if (code) again = ReadLine(input, messages, "The same code again: ");
  }
  // Each return below comes after a call to this, so a new early return needs one too. A value
  // that was never read is skipped.
  const auto wipeBoth = [&] {
    if (code) hub::WipeCode(*code);
    if (again) hub::WipeCode(*again);
  };
  if (!code || !again) {
    wipeBoth();
    messages << "tutorhub: no code was typed; nothing printed\n";
    return 1;
  }
  if (*code != *again) {
    wipeBoth();
    messages << "tutorhub: the two codes differ; nothing printed\n";
    return 1;
  }
  if (const std::optional<std::string> fault = hub::TeacherCodeFault(*code)) {
    wipeBoth();
    messages << "tutorhub: that cannot be a teacher code: " << *fault << "\n";
    return 1;
  }
  try {
    // The hash is a separate string, so both codes can be wiped before it is printed. If hashing
    // throws a std::runtime_error, the handler wipes them instead.
    const std::string hash = hub::HashTeacherCode(*code);
    wipeBoth();
    // Only this line goes to out; prompts and errors go to messages, so redirecting out with >>
    // appends just the setting.
    out << "teacher-code = " << hash << "\n";
  } catch (const std::runtime_error& error) {
    wipeBoth();
    messages << "tutorhub: " << error.what() << "\n";
    return 1;
  }
  messages << "Put that line into " TUTOR_SYSTEM_SETTINGS " (or add it with >>).\n";
  return 0;
}

}  // namespace tutor
