// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/teacher_code_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/control.h"
#include "runtime/files/folder_files.h"
#include "runtime/settings/settings.h"
#include "tutorhub/teacher/teacher_code.h"

namespace tutor {

namespace {

// Reads a teacher code twice, hashes it, and either prints the settings line or puts it into the
// settings file. Both commands go through ReadCodeAsHash, which returns the hash or has already
// given the reason on messages. SetTeacherCodeCommand lets WithTeacherCode build the whole new
// text in memory and hands it to ReplaceFile, which swaps the file by a rename.
constexpr size_t kLongestSettingsFile = 64 * 1024;
constexpr std::string_view kSettingName = "teacher-code";

// The terminal's echo off while it lives, back as it was after.
class EchoOff {
 public:
  explicit EchoOff(int fd) : fd_(fd) {
    // Input that is not a terminal, such as a pipe, leaves active_ false, and the destructor then
    // changes nothing.
    if (::isatty(fd_) == 0 || ::tcgetattr(fd_, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // The line end is still echoed, so the next prompt starts on a line of its own although the
    // code stays unseen.
    quiet.c_lflag |= ECHONL;
    // TCSAFLUSH also drops what was typed before the echo went off. saved_ is put back only when
    // this call succeeded.
    active_ = ::tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) ::tcsetattr(fd_, TCSAFLUSH, &saved_);
  }
  // A copy would put the terminal back when it ends, perhaps while the other still needs the echo
  // off.
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

std::optional<std::string> ReadLine(std::istream& input, std::ostream& messages,
                                    const std::string& prompt) {
  messages << prompt << std::flush;
  std::string line;
  // A line that fits these 256 characters never makes the string grow, so no outgrown buffer is
  // left behind with part of the code in it.
  line.reserve(256);
  // Nothing means the input ended before a character came; an empty line comes back as "".
  if (!std::getline(input, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The code, typed twice, as its hash; nothing with the reason on messages.
std::optional<std::string> ReadCodeAsHash(std::istream& input, int inputFd,
                                          std::ostream& messages) {
  std::optional<std::string> code, again;
  const auto wipeBoth = [&] {
    if (code) hub::WipeCode(*code);
    if (again) hub::WipeCode(*again);
  };
  const auto refuse = [&](const std::string& why) -> std::optional<std::string> {
    wipeBoth();
    messages << "tutorhub: " << why << "; nothing written\n";
    return std::nullopt;
  };
  {
    // Lives for both prompts and ends with this block, so the echo is back before the codes are
    // compared and hashed. The returns inside the block restore it too.
    const EchoOff unseen(inputFd);
    code = ReadLine(input, messages,
                    "Teacher code (" + std::to_string(hub::kShortestTeacherCode) + " to " +
                        std::to_string(hub::kLongestTeacherCode) +
                        " characters: letters A to Z, digits, blanks, signs): ");
    if (!code) return refuse("no code was typed");
    // Said at once: typing a code that cannot be one a second time helps nobody.
    if (const std::optional<std::string> fault = hub::TeacherCodeFault(*code)) {
      return refuse("that cannot be a teacher code: " + *fault);
    }
    again = ReadLine(input, messages, "The same code again: ");
  }
  if (!again) return refuse("no code was typed");
  if (*code != *again) return refuse("the two codes differ");
  try {
    // The hash comes first, since it is made from the code that wipeBoth then clears.
    std::string hash = hub::HashTeacherCode(*code);
    wipeBoth();
    return hash;
  } catch (const std::runtime_error& error) {
    return refuse(error.what());
  }
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A line that sets the teacher code (not one commented out).
bool SetsTeacherCode(std::string_view line) {
  line = Trimmed(line);
  if (!line.starts_with(kSettingName)) return false;
  // Only blanks and tabs may stand between the name and "=": "  teacher-code = x" and
  // "teacher-code=x" count, "teacher-codes = x" and "# teacher-code = x" do not.
  return Trimmed(line.substr(kSettingName.size())).starts_with("=");
}

[[noreturn]] void Fail(const std::string& what, int error) {
  throw ServiceFault(what + ": " + std::strerror(error));
}

// Writes text in place of the file: beside it under a temporary name, with its owner and
// mode, on the disk, then moved over it in one step.
void ReplaceFile(const std::filesystem::path& file, std::string_view text,
                 const struct stat* before) {
  // The temporary file shares the folder of the real one, because a rename works only within one
  // file system.
  TemporaryFile staged = CreateTemporaryFile(file);
  const auto remove = [&] { ::unlinkat(staged.folder.Get(), staged.name.c_str(), 0); };
  // The mask keeps the permission, set-id and sticky bits and drops the file type; a file that was
  // not there gets 0644.
  const mode_t mode = before ? before->st_mode & 07777 : 0644;
  const std::string shown = file.string();
  try {
    if (::fchmod(staged.fd.Get(), mode) != 0) Fail("cannot set the mode of " + shown, errno);
    if (before && ::fchown(staged.fd.Get(), before->st_uid, before->st_gid) != 0) {
      Fail("cannot give " + shown + " its owner", errno);
    }
    // write may take only a part: of 100 bytes with 60 taken, rest keeps the last 40 for the next
    // round. A call broken off by a signal is made again.
    for (std::string_view rest = text; !rest.empty();) {
      const ssize_t written = ::write(staged.fd.Get(), rest.data(), rest.size());
      if (written < 0 && errno == EINTR) continue;
      // A write of 0 bytes sets no errno, so it is reported as a full disk instead of being tried
      // for ever.
      if (written <= 0) Fail("cannot write " + shown, written < 0 ? errno : ENOSPC);
      rest.remove_prefix(static_cast<size_t>(written));
    }
    // The text must be on the disk before the rename; otherwise a power cut could leave the real
    // name on an empty or partial file.
    if (::fsync(staged.fd.Get()) != 0) Fail("cannot write " + shown, errno);
    const std::string base = file.filename().string();
    if (::renameat(staged.folder.Get(), staged.name.c_str(), staged.folder.Get(), base.c_str()) !=
        0) {
      Fail("cannot put the new " + shown + " in place", errno);
    }
  } catch (...) {
    // Until the rename succeeds the old file is untouched, so dropping the temporary one undoes
    // everything.
    remove();
    throw;
  }
  ::fsync(staged.folder.Get());
}

}  // namespace

int HashTeacherCodeCommand(std::istream& input, int inputFd, std::ostream& out,
                           std::ostream& messages) {
  const std::optional<std::string> hash = ReadCodeAsHash(input, inputFd, messages);
  if (!hash) return 1;
  out << kSettingName << " = " << *hash << "\n";
  messages << "That is the line for " TUTOR_SYSTEM_SETTINGS
              "; sudo tutorhub --set-teacher-code writes it there itself.\n";
  return 0;
}

TeacherCodeLines WithTeacherCode(std::string_view text, std::string_view hash) {
  TeacherCodeLines result;
  const std::string line = std::string(kSettingName) + " = " + std::string(hash);
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // The line keeps its own line end, so other lines are copied byte for byte, and a last line
    // without one is taken whole.
    const std::string_view whole =
        text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(whole.size());
    ++number;
    if (!SetsTeacherCode(whole)) {
      result.text += whole;
      continue;
    }
    if (result.line != 0) {
      ++result.removed;
      continue;
    }
    result.line = number;
    result.text += line + (whole.ends_with("\r\n") ? "\r\n" : "\n");
  }
  if (result.line == 0) {
    // Without this, the setting would be glued to an unfinished last line.
    if (!result.text.empty() && !result.text.ends_with('\n')) result.text += '\n';
    result.text += line + "\n";
    // Every line now ends in "\n", so their count is the number of the line just added: 3 after
    // two old lines, 1 for an empty text.
    result.line = static_cast<int>(std::count(result.text.begin(), result.text.end(), '\n'));
  }
  return result;
}

int SetTeacherCodeCommand(std::istream& input, int inputFd, const std::filesystem::path& settings,
                          std::ostream& messages) {
  if (::geteuid() != 0) {
    messages << "tutorhub: only root may change " << settings.string()
             << ": run sudo tutorhub --set-teacher-code\n";
    return 1;
  }
  try {
    // The file a link there leads to is the one to change; the link stays.
    std::error_code error;
    // A rename onto the link itself would put a plain file in its place. canonical throws for a
    // link that leads nowhere, and the command ends below with nothing written.
    const std::filesystem::path file = std::filesystem::is_symlink(settings, error)
                                           ? std::filesystem::canonical(settings)
                                           : settings;
    // Read before the prompts, so that an unusable file is reported before anyone types a code. An
    // absent file counts as empty text.
    const std::optional<std::string> before = ReadSmallFile(file, kLongestSettingsFile);
    struct stat status {};
    const bool existed = before && ::stat(file.c_str(), &status) == 0;
    const std::optional<std::string> hash = ReadCodeAsHash(input, inputFd, messages);
    if (!hash) return 1;
    const TeacherCodeLines changed = WithTeacherCode(before.value_or(""), *hash);
    ReplaceFile(file, changed.text, existed ? &status : nullptr);
    messages << "The teacher code is set: " << file.string() << ":" << changed.line
             << (changed.removed > 0 ? " (the second teacher-code line is gone)" : "")
             << "; F2 asks for it from tutorhub's next start.\n";
    // Anything else wrong in the file stops the programs all the same: said now.
    try {
      // The new file is already in place: a fault here gives status 1, yet the code stays set. The
      // inner catch keeps the outer one from saying that it is unchanged.
      ParseSettings(changed.text, file.string());
    } catch (const SettingsError& fault) {
      messages << "tutorhub: but mend this line too, or no lesson starts: " << fault.what() << "\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& fault) {
    messages << "tutorhub: " << fault.what() << "; the teacher code is unchanged\n";
    return 1;
  }
}

}  // namespace tutor
