// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/web/page_keys.h"

#include "runtime/keys/key_table.h"

namespace tutor {

namespace {

// The screen font has glyphs for the printable ASCII codes only; other characters are left out.
bool IsPrintable(std::string_view name) {
  return name.size() == 1 && name[0] >= 32 && name[0] < 127;
}

}  // namespace

PageKey TranslatePageKey(std::string_view name, KeyRepeat repeat) {
  PageKey key;
  if (name == "F12") {
    key.request = PageRequest::kToggleSound;
  } else if (name == "F9") {
    key.request = PageRequest::kToggleSpeech;
  } else if (name == "Tab") {
    return key;
  } else if (IsPrintable(name)) {
    key.text = std::string(name);
  } else {
    key.text = SpecialKeyText(name);
  }
  if (!key.text && key.request == PageRequest::kNone) return key;
  key.takes = PageTakes::kTakeFromBrowser;
  if (repeat == KeyRepeat::kRepeat) {
    key.text.reset();
    key.request = PageRequest::kNone;
  }
  return key;
}

}  // namespace tutor
