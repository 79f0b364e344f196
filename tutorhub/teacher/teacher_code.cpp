// SPDX-License-Identifier: GPL-3.0-or-later
#include "tutorhub/teacher/teacher_code.h"

#include <stdexcept>

// The browser build has no libsodium: there the page checks the code (UsePlatformCodeCheck).
#if __has_include(<sodium.h>)
#include <sodium.h>
#define TUTOR_HAVE_SODIUM 1
#endif

namespace tutor::hub {

namespace {

constexpr std::string_view kPrefix = "$argon2id$";

PlatformCodeCheck& PlatformCheck() {
  static PlatformCodeCheck check;
  return check;
}

#ifdef TUTOR_HAVE_SODIUM
void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}
// Made with libsodium's moderate limits, 3 passes over 256 MiB: a check takes the teacher
// about 0.4 s, and a guess at the hash as long, with as much memory each, so that trying the
// codes of 8 letters and digits takes a school's computer years (bench/teacher_code_bench.cpp).
// Hashes made with other limits check as before: their limits stand in them.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_MODERATE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_MODERATE;
#endif

}  // namespace

void UsePlatformCodeCheck(PlatformCodeCheck check) { PlatformCheck() = std::move(check); }

std::optional<std::string> TeacherCodeFault(std::string_view code) {
  // Counted in characters, so that "café" is told it is not a code, not that it is short.
  for (char c : code) {
    if (c < ' ' || c > '~') {
      return "F2's code field takes only the letters A to Z and a to z, the digits, blanks and "
             "the signs ! \" # $ % & ' ( ) * + , - . / : ; < = > ? @ [ \\ ] ^ _ ` { | } ~ "
             "(no letters such as \xC3\xA9 or \xC3\xBC)";
    }
  }
  if (code.size() < kShortestTeacherCode) {
    return "it needs at least " + std::to_string(kShortestTeacherCode) + " characters";
  }
  if (code.size() > kLongestTeacherCode) {
    return "it may have at most " + std::to_string(kLongestTeacherCode) + " characters";
  }
  if (code.front() == ' ') return "it may not start with a blank";
  return std::nullopt;
}

#ifdef TUTOR_HAVE_SODIUM

std::string HashTeacherCode(std::string_view code) {
  StartSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, code.data(), code.size(), kOpsLimit, kMemLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("not enough memory to make the hash");
  }
  return hash;
}

HashForm TeacherCodeHashForm(std::string_view hash) {
  if (hash.substr(0, kPrefix.size()) != kPrefix || hash.size() >= crypto_pwhash_STRBYTES) {
    return HashForm::kMalformed;
  }
  StartSodium();
  const std::string text(hash);
  // -1 when libsodium cannot read the text as a hash at all.
  return crypto_pwhash_str_needs_rehash(text.c_str(), kOpsLimit, kMemLimit) < 0
             ? HashForm::kMalformed
             : HashForm::kArgon2id;
}

CodeCheck CheckTeacherCode(std::string_view hash, std::string_view code) {
  if (TeacherCodeHashForm(hash) != HashForm::kArgon2id) return CodeCheck::kWrong;
  const std::string text(hash);
  return crypto_pwhash_str_verify(text.c_str(), code.data(), code.size()) == 0 ? CodeCheck::kRight
                                                                               : CodeCheck::kWrong;
}

void WipeCode(std::string& code) {
  sodium_memzero(code.data(), code.size());
  code.clear();
}

#else

std::string HashTeacherCode(std::string_view) {
  throw std::runtime_error("this build cannot make a teacher code");
}

HashForm TeacherCodeHashForm(std::string_view hash) {
  const PlatformCodeCheck& platform = PlatformCheck();
  if (!platform.form || hash.substr(0, kPrefix.size()) != kPrefix) return HashForm::kMalformed;
  return platform.form(hash);
}

CodeCheck CheckTeacherCode(std::string_view hash, std::string_view code) {
  const PlatformCodeCheck& platform = PlatformCheck();
  if (TeacherCodeHashForm(hash) != HashForm::kArgon2id || !platform.check) return CodeCheck::kWrong;
  return platform.check(hash, code);
}

void WipeCode(std::string& code) {
  volatile char* bytes = code.data();
  for (size_t i = 0; i < code.size(); ++i) bytes[i] = 0;
  code.clear();
}

#endif

}  // namespace tutor::hub
