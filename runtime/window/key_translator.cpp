#include "runtime/window/key_translator.h"

#include <array>

namespace tutor {

namespace {

struct ControlKey {
  SDL_Keycode key;
  char character;
};

constexpr std::array<ControlKey, 6> kControlKeys = {{
    {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},
    {SDLK_ESCAPE, 27},
    {SDLK_BACKSPACE, 8},
    {SDLK_DELETE, 127},
    {SDLK_TAB, 9},
}};

// Keys without a character, with the scan code character that follows character 0.
constexpr std::array<ControlKey, 19> kExtendedKeys = {{
    {SDLK_UP, 'H'},     {SDLK_DOWN, 'P'},     {SDLK_LEFT, 'K'},   {SDLK_RIGHT, 'M'},
    {SDLK_HOME, 'G'},   {SDLK_END, 'O'},      {SDLK_PAGEUP, 'I'}, {SDLK_PAGEDOWN, 'Q'},
    {SDLK_INSERT, 'R'}, {SDLK_F1, ';'},       {SDLK_F2, '<'},     {SDLK_F3, '='},
    {SDLK_F4, '>'},     {SDLK_F5, '?'},       {SDLK_F6, '@'},     {SDLK_F7, 'A'},
    {SDLK_F8, 'B'},     {SDLK_F9, 'C'},       {SDLK_F10, 'D'},
}};

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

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
  if (code == SDLK_F11 || (IsEnter(code) && (key.keysym.mod & KMOD_ALT) != 0)) {
    return key.repeat != 0 ? WindowRequest::kNone : WindowRequest::kToggleFullScreen;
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
      keys.push_back(std::string{'\0', extended.character});
      return WindowRequest::kNone;
    }
  }
  return WindowRequest::kNone;
}

void KeyTranslator::TranslateText(const char* text, std::vector<std::string>& keys) {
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
