// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys without a printable character that the programs know, under the names the keyboard
// standards give them (the names a web page's key events carry), with the key service's text
// for each. Every backend that reads a real keyboard translates its keys through this one table,
// so the window and the page give a program the same texts.
#include <optional>
#include <string>
#include <string_view>

namespace tutor {

// The key service's text for the named key ("Enter", "ArrowUp", "F1"), or nothing for a key the
// programs do not know (a modifier, F11, a media key).
std::optional<std::string> SpecialKeyText(std::string_view name);

}  // namespace tutor
