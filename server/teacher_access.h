// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's way in: the teacher code, checked against the same Argon2id hash as the desktop
// keeps (from a file only the server's account may read), a session cookie for the teacher's
// page, and wrong codes slowed per address, the wait kept on disk so a restart keeps it.
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tutor::server {

// Wrong codes an address may try before it waits, the first wait, and the longest.
inline constexpr int kFreeGuesses = 3;
inline constexpr std::chrono::seconds kFirstWait{60};
inline constexpr std::chrono::seconds kLongestWait{3600};
// How long a session lasts: a school day.
inline constexpr std::chrono::hours kSessionLength{10};
// The most addresses whose wrong codes are remembered; the oldest go first.
inline constexpr size_t kMostGuessers = 1000;

inline constexpr std::string_view kSessionCookie = "tutorhub_teacher";

// Reads the hash line of the file; throws std::runtime_error when the file can be read by any
// other account than its owner's, is no such hash, or cannot be read.
std::string ReadTeacherCodeHash(const std::filesystem::path& file);

enum class CodeAnswer { kRight, kWrong, kWait, kNoCodeSet };
struct CodeTry {
  CodeAnswer answer = CodeAnswer::kWrong;
  std::string session;             // for kRight: the cookie's value
  std::chrono::seconds wait{0};    // for kWait, and for kWrong when this one began a wait
};

class TeacherAccess {
 public:
  using Clock = std::chrono::system_clock;
  // hash: none when no teacher code is set (the teacher's page then stays closed). guesses: the
  // file that keeps the waits.
  TeacherAccess(std::optional<std::string> hash, std::filesystem::path guesses);

  CodeTry TryCode(std::string_view address, std::string code, Clock::time_point now);
  bool Admits(std::string_view session, Clock::time_point now);
  void EndSession(std::string_view session);
  bool CodeSet() const { return hash_.has_value(); }

 private:
  struct Guesser {
    int wrong = 0;
    Clock::time_point until{};
  };
  void ReadGuesses();
  void WriteGuesses() const;

  std::optional<std::string> hash_;
  std::filesystem::path guessesFile_;
  std::mutex mutex_;
  std::mutex checking_;  // one Argon2id check at a time: each takes 64 MB
  std::map<std::string, Guesser, std::less<>> guessers_;
  std::map<std::string, Clock::time_point, std::less<>> sessions_;
};

}  // namespace tutor::server
