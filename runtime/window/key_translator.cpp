// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/key_translator.h"

#include <array>

#include "runtime/key_codes.h"

namespace tutor {

namespace {

struct ControlKey {
  SDL_Keycode key;
  char character;
};

namespace codes = key_codes;

constexpr std::array<ControlKey, 6> kControlKeys = {{
    {SDLK_RETURN, codes::kEnter},
    {SDLK_KP_ENTER, codes::kEnter},
    {SDLK_ESCAPE, codes::kEsc},
    {SDLK_BACKSPACE, codes::kBackspace},
    {SDLK_DELETE, codes::kDelete},
    {SDLK_TAB, codes::kTab},
}};

// Keys without a character, with the code that follows character 0.
constexpr std::array<ControlKey, 19> kExtendedKeys = {{
    {SDLK_UP, codes::kUp},
    {SDLK_DOWN, codes::kDown},
    {SDLK_LEFT, codes::kLeft},
    {SDLK_RIGHT, codes::kRight},
    {SDLK_HOME, codes::kHome},
    {SDLK_END, codes::kEnd},
    {SDLK_PAGEUP, codes::kPageUp},
    {SDLK_PAGEDOWN, codes::kPageDown},
    {SDLK_INSERT, codes::kInsert},
    {SDLK_F1, codes::FunctionKey(1)},
    {SDLK_F2, codes::FunctionKey(2)},
    {SDLK_F3, codes::FunctionKey(3)},
    {SDLK_F4, codes::FunctionKey(4)},
    {SDLK_F5, codes::FunctionKey(5)},
    {SDLK_F6, codes::FunctionKey(6)},
    {SDLK_F7, codes::FunctionKey(7)},
    {SDLK_F8, codes::FunctionKey(8)},
    {SDLK_F10, codes::FunctionKey(10)},
}};

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// The number pad's digit keys by position; "" for other keys.
std::string KeypadDigit(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return std::string(1, static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1)));
  }
  if (scancode == SDL_SCANCODE_KP_0) return "0";
  return "";
}

}  // namespace

WindowRequest KeyTranslator::Translate(const SDL_Event& event, std::vector<std::string>& keys) {
  if (event.type == SDL_KEYDOWN) return TranslateKeyDown(event.key, keys);
  if (event.type == SDL_TEXTINPUT) TranslateText(event.text.text, keys);
  return WindowRequest::kNone;
}

WindowRequest KeyTranslator::TranslateKeyDown(const SDL_KeyboardEvent& key,
                                              std::vector<std::string>& keys) {
  const SDL_Keycode code = key.keysym.sym;
  spaceTakenFromKeyDown_ = false;
  textOfRepeatedKey_ = key.repeat != 0;
  if (textOfRepeatedKey_) return WindowRequest::kNone;
  if (code == SDLK_F11 || (IsEnter(code) && (key.keysym.mod & KMOD_ALT) != 0)) {
    return WindowRequest::kToggleFullScreen;
  }
  if (code == SDLK_F12) return WindowRequest::kToggleSound;
  if (code == SDLK_F9) return WindowRequest::kToggleSpeech;
  // With Num Lock on the digit comes as text; with it off the keys type no text, but on a
  // lesson's screen they can only mean their digits.
  if (const std::string digit = KeypadDigit(key.keysym.scancode);
      !digit.empty() && (key.keysym.mod & KMOD_NUM) == 0) {
    keys.push_back(digit);
    return WindowRequest::kNone;
  }
  if (code == SDLK_SPACE) {
    keys.emplace_back(" ");
    spaceTakenFromKeyDown_ = true;
    return WindowRequest::kNone;
  }
  for (const ControlKey& control : kControlKeys) {
    if (control.key == code) {
      keys.emplace_back(1, control.character);
      return WindowRequest::kNone;
    }
  }
  for (const ControlKey& extended : kExtendedKeys) {
    if (extended.key == code) {
      keys.push_back(codes::KeyWithoutCharacter(extended.character));
      return WindowRequest::kNone;
    }
  }
  return WindowRequest::kNone;
}

void KeyTranslator::TranslateText(const char* text, std::vector<std::string>& keys) {
  const bool repeated = textOfRepeatedKey_;
  textOfRepeatedKey_ = false;
  if (repeated) return;
  // Only the text of the press that took the space from its key-down may repeat it.
  const char* at = text;
  if (spaceTakenFromKeyDown_ && *at == ' ') ++at;
  spaceTakenFromKeyDown_ = false;
  for (; *at != '\0'; ++at) {
    const auto byte = static_cast<unsigned char>(*at);
    // The screen font has glyphs for the printable ASCII codes only; other characters (the
    // bytes of longer UTF-8 sequences) are left out.
    if (byte >= 32 && byte < 127) keys.emplace_back(1, static_cast<char>(byte));
  }
}

}  // namespace tutor
