// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key service's texts for keys that are not plain printable characters. Keys with a
// character come as that one character; keys without one come as character 0 followed by the
// key's code, so they never compare equal to a digit, a letter, Space or Esc.
#include <string>

namespace tutor::key_codes {

inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kDelete = 127;

// The codes after character 0 (the PC keyboard's scan codes).
inline constexpr char kUp = 'H';
inline constexpr char kDown = 'P';
inline constexpr char kLeft = 'K';
inline constexpr char kRight = 'M';
inline constexpr char kHome = 'G';
inline constexpr char kEnd = 'O';
inline constexpr char kPageUp = 'I';
inline constexpr char kPageDown = 'Q';
inline constexpr char kInsert = 'R';
// F1 to F10 have consecutive codes from ';'.
inline constexpr char kF1 = ';';
inline constexpr char FunctionKey(int n) { return static_cast<char>(kF1 + n - 1); }

inline std::string KeyWithoutCharacter(char code) { return std::string{'\0', code}; }

}  // namespace tutor::key_codes
