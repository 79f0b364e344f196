// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/teacher_access.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/files/folder_files.h"
#include "tutorhub/teacher/teacher_code.h"

namespace tutor::server {

namespace {

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

// Throws rather than return a doubtful hash, so whatever comes back has passed both the file mode
// check and the form check.
std::string ReadTeacherCodeHash(const std::filesystem::path& file) {
  struct stat status {};
  // stat follows links, so the mode tested is that of the file itself.
  if (::stat(file.c_str(), &status) != 0) {
    throw std::runtime_error("The teacher code file " + file.string() + " cannot be read.");
  }
  // Any right of the group or of others refuses the file: 0640 & 077 leaves 040, while 0600 and
  // 0400 leave 0.
  if ((status.st_mode & 077) != 0) {
    throw std::runtime_error("The teacher code file " + file.string() +
                             " can be read by other accounts: chmod 600 it, owned by the "
                             "server's account.");
  }
  const std::optional<std::string> text = ReadSmallFile(file, 4096);
  // The hash alone, or the whole line tutorhub --hash-teacher-code prints ("teacher-code = ...").
  std::string hash = text ? Trimmed(*text) : "";
  const size_t start = hash.find("$argon2id$");
  // For "teacher-code = $argon2id$..." the hash starts at 15, and the 15 characters before it are
  // cut. Any other text in front is left for the form check below.
  if (start != std::string::npos && hash.rfind("teacher-code", 0) == 0) hash.erase(0, start);
  if (hub::TeacherCodeHashForm(hash) != hub::HashForm::kArgon2id) {
    throw std::runtime_error("The teacher code file " + file.string() +
                             " holds no hash that tutorhub --hash-teacher-code prints.");
  }
  return hash;
}

// No mutex is taken for ReadGuesses: no other thread can have the object while it is being built.
TeacherAccess::TeacherAccess(std::optional<std::string> hash, std::filesystem::path guesses)
    : hash_(std::move(hash)), guessesFile_(std::move(guesses)) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  ReadGuesses();
}

// One line an address: "ADDRESS WRONG UNTIL", UNTIL in seconds since 1970.
void TeacherAccess::ReadGuesses() {
  const std::optional<std::string> text = ReadSmallFile(guessesFile_, 256 * 1024);
  if (!text) return;
  std::istringstream lines(*text);
  std::string address;
  int wrong = 0;
  long long until = 0;
  // Reading stops at the first entry that does not parse, and those before it are kept.
  while (lines >> address >> wrong >> until) {
    guessers_[address] = {wrong, Clock::time_point(std::chrono::seconds(until))};
  }
}

// Written whole under a new name and moved over the old file, so a kill never leaves half.
void TeacherAccess::WriteGuesses() const {
  // The caller already holds mutex_. Locking it again here would be wrong, as std::mutex cannot be
  // taken twice by one thread.
  std::string text;
  for (const auto& [address, guesser] : guessers_) {
    text += address + ' ' + std::to_string(guesser.wrong) + ' ' +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                               guesser.until.time_since_epoch())
                               .count()) +
            '\n';
  }
  // The new file lies beside the old one, so the rename stays within one file system.
  const std::filesystem::path fresh = guessesFile_.string() + ".new";
  {
    std::ofstream out(fresh, std::ios::trunc);
    out << text;
    out.flush();
    if (!out) return;
  }
  std::filesystem::permissions(fresh, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_write);
  std::error_code error;
  // An error is not reported: the old file then stays, and the waits still hold in memory while
  // the server runs.
  std::filesystem::rename(fresh, guessesFile_, error);
}

// The code is taken by value so that this copy can be wiped on each way out. mutex_ is let go
// during the slow hash check, so Admits and EndSession need not wait for it.
CodeTry TeacherAccess::TryCode(std::string_view address, std::string code,
                               Clock::time_point now) {
  CodeTry result;
  if (!hash_) {
    hub::WipeCode(code);
    result.answer = CodeAnswer::kNoCodeSet;
    return result;
  }
  {
    std::lock_guard<std::mutex> hold(mutex_);
    const auto found = guessers_.find(address);
    // During a wait the code is not looked at, so even the right one gets kWait, and the try does
    // not count as another wrong one.
    if (found != guessers_.end() && found->second.until > now) {
      hub::WipeCode(code);
      result.answer = CodeAnswer::kWait;
      // Rounded up, so that a last part of a second is told as 1 and not 0.
      result.wait = std::chrono::ceil<std::chrono::seconds>(found->second.until - now);
      return result;
    }
  }
  hub::CodeCheck check = hub::CodeCheck::kWrong;
  // An overlong code stays kWrong without the cost of a check, and still counts against the
  // address.
  if (code.size() <= hub::kLongestTeacherCode) {
    std::lock_guard<std::mutex> one(checking_);
    check = hub::CheckTeacherCode(*hash_, code);
  }
  hub::WipeCode(code);
  std::lock_guard<std::mutex> hold(mutex_);
  if (check == hub::CodeCheck::kRight) {
    // The file is written only if the address had wrong codes to forget.
    if (guessers_.erase(std::string(address)) != 0) WriteGuesses();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    result.answer = CodeAnswer::kRight;
    result.session = hex;
    // Sessions past their end are cleared at each new one, so they do not pile up. erase gives the
    // next element, which keeps the loop valid. Sessions live in memory only, so a restart ends
    // them.
    for (auto it = sessions_.begin(); it != sessions_.end();) {
      it = it->second < now ? sessions_.erase(it) : std::next(it);
    }
    sessions_[result.session] = now + kSessionLength;
    return result;
  }
  Guesser& guesser = guessers_[std::string(address)];
  guesser.wrong += 1;
  // The third wrong code begins 60 seconds, the fourth 120, the fifth 240; the ninth would give
  // 3840 and is cut to 3600. Sitting out a wait does not lower the count: only a right code clears
  // it.
  if (guesser.wrong >= kFreeGuesses) {
    auto wait = kFirstWait;
    for (int i = kFreeGuesses; i < guesser.wrong && wait < kLongestWait; ++i) wait *= 2;
    wait = std::min(wait, std::chrono::duration_cast<std::chrono::seconds>(kLongestWait));
    guesser.until = now + wait;
    result.wait = wait;
  }
  // Addresses that have not yet earned a wait have until at zero and so go first, then those whose
  // wait ends soonest. The erased entry may be the one guesser refers to, so guesser must not be
  // used after this loop.
  while (guessers_.size() > kMostGuessers) {
    guessers_.erase(std::min_element(guessers_.begin(), guessers_.end(),
                                     [](const auto& a, const auto& b) {
                                       return a.second.until < b.second.until;
                                     }));
  }
  WriteGuesses();
  result.answer = CodeAnswer::kWrong;
  return result;
}

// Looking does not lengthen a session: it ends kSessionLength after the code was entered, however
// busy the page.
bool TeacherAccess::Admits(std::string_view session, Clock::time_point now) {
  if (session.empty()) return false;
  std::lock_guard<std::mutex> hold(mutex_);
  const auto found = sessions_.find(session);
  return found != sessions_.end() && found->second > now;
}

// An unknown or already ended session is passed over, so ending one twice does nothing.
void TeacherAccess::EndSession(std::string_view session) {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto found = sessions_.find(session);
  if (found != sessions_.end()) sessions_.erase(found);
}

}  // namespace tutor::server
