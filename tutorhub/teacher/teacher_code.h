// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher code that keeps the class progress from the pupils. Only an Argon2id hash of it is
// ever kept (the teacher-code line of the settings file), made and checked by libsodium; the
// code itself lives only while it is typed and checked, and is wiped then.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tutor::hub {

// A code is what the code field can take: 8 to 20 characters of a keyboard's letters A to Z,
// digits, blanks and signs, no blank first. Eight keep an offline guess from the hash (which
// every account of the machine can read) at years even for letters and digits alone.
inline constexpr size_t kShortestTeacherCode = 8;
inline constexpr size_t kLongestTeacherCode = 20;

// Why a code cannot be one ("it needs at least 8 characters"), or nothing when it can.
std::optional<std::string> TeacherCodeFault(std::string_view code);

// "$argon2id$v=19$m=...": a fresh salt every time. Throws std::runtime_error when the hash
// cannot be made (no memory for it) or this build has no libsodium.
std::string HashTeacherCode(std::string_view code);

enum class HashForm { kArgon2id, kMalformed };
// Whether the text is a hash this program made and can check.
HashForm TeacherCodeHashForm(std::string_view hash);

enum class CodeCheck { kRight, kWrong };
// Checks the code against a hash of kArgon2id form; anything else is never right.
CodeCheck CheckTeacherCode(std::string_view hash, std::string_view code);

// A build without libsodium (the browser's) checks the hash through its platform's library:
// the host hands that check over before a program starts. Without one, a set code is never
// right and its setting reads as damaged, so the class progress stays shut.
struct PlatformCodeCheck {
  std::function<HashForm(std::string_view hash)> form;
  std::function<CodeCheck(std::string_view hash, std::string_view code)> check;
};
void UsePlatformCodeCheck(PlatformCodeCheck check);

// Overwrites the text's characters before it goes, so the code is not left in freed memory.
void WipeCode(std::string& code);

}  // namespace tutor::hub
