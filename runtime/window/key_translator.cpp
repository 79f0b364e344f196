// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/key_translator.h"

#include <array>
#include <optional>
#include <string_view>

#include "runtime/keys/key_table.h"

namespace tutor {

namespace {

// The window's keys by the standard names of the shared key table (runtime/keys/key_table.h), which
// gives each its text, as it does for the browser's.
struct NamedKey {
  SDL_Keycode key;
  std::string_view name;
};

constexpr std::array<NamedKey, 24> kNamedKeys = {{
    {SDLK_RETURN, "Enter"},   {SDLK_KP_ENTER, "Enter"},
    {SDLK_ESCAPE, "Escape"},  {SDLK_BACKSPACE, "Backspace"},
    {SDLK_DELETE, "Delete"},  {SDLK_TAB, "Tab"},
    {SDLK_UP, "ArrowUp"},     {SDLK_DOWN, "ArrowDown"},
    {SDLK_LEFT, "ArrowLeft"}, {SDLK_RIGHT, "ArrowRight"},
    {SDLK_HOME, "Home"},      {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"},  {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_INSERT, "Insert"},  {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},          {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},          {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},          {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},          {SDLK_F10, "F10"},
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
  for (const NamedKey& named : kNamedKeys) {
    if (named.key != code) continue;
    if (std::optional<std::string> text = SpecialKeyText(named.name)) keys.push_back(*text);
    return WindowRequest::kNone;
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
