// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns SDL keyboard events into the key service's texts: printable characters from text input
// (so keyboard layouts and the number pad work), control keys as their character codes, and
// keys without a character as character 0 followed by the key's scan code character. A held
// key is one key: the keyboard's auto-repeat, and the text it types, give nothing.
#include <SDL.h>

#include <string>
#include <vector>

namespace tutor {

// What a key asks of the window itself rather than of the program.
enum class WindowRequest { kNone, kToggleFullScreen, kToggleSound };

class KeyTranslator {
 public:
  // Appends the key texts the event carries to keys (none for most events).
  WindowRequest Translate(const SDL_Event& event, std::vector<std::string>& keys);

 private:
  WindowRequest TranslateKeyDown(const SDL_KeyboardEvent& key, std::vector<std::string>& keys);
  void TranslateText(const char* text, std::vector<std::string>& keys);

  // Space is taken from its key-down event; the text-input space that follows the same press
  // must not count a second time.
  bool spaceTakenFromKeyDown_ = false;
  // Text input carries no repeat flag of its own: its text belongs to the key-down before it.
  bool textOfRepeatedKey_ = false;
};

}  // namespace tutor
