// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the page's key-down events into the key service's texts, as the window does: printable
// characters as themselves, the other keys the programs know through the shared key table
// (runtime/keys/key_table.h). A held key is one key: its repeats give nothing. The page takes
// every key it gives a meaning, so Space and the arrows never scroll and Backspace never goes
// back; Tab, which no lesson reads, stays the browser's, so the keyboard reaches the page's
// buttons.
#include <optional>
#include <string>
#include <string_view>

namespace tutor {

enum class KeyRepeat { kFirstPress, kRepeat };
enum class PageRequest { kNone, kToggleSound, kToggleSpeech };
enum class PageTakes { kLeaveToBrowser, kTakeFromBrowser };

struct PageKey {
  std::optional<std::string> text;  // for the program, when the key gives one
  PageRequest request = PageRequest::kNone;
  PageTakes takes = PageTakes::kLeaveToBrowser;
};

// name is the event's key value ("a", " ", "Enter", "ArrowUp", "F12"), in UTF-8.
PageKey TranslatePageKey(std::string_view name, KeyRepeat repeat);

}  // namespace tutor
