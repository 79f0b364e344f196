// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys the shared routines know, as the key service returns them.
#include <string>
#include <string_view>

#include "runtime/keys/key_codes.h"

namespace tutor::keys {

inline const std::string kEsc(1, key_codes::kEsc);
inline const std::string kSpace = " ";
inline const std::string kEnter(1, key_codes::kEnter);
inline const std::string kBackspace(1, key_codes::kBackspace);
inline const std::string kDelete(1, key_codes::kDelete);
inline const std::string kBell(1, '\a');

// Key tests compare the key text by character codes, so a two-character key (a zero character
// first) lies below "0" and never falls in a range of printable keys.
inline bool InRange(std::string_view key, std::string_view low, std::string_view high) {
  return key >= low && key <= high;
}

}  // namespace tutor::keys
