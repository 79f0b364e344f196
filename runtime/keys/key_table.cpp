// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/keys/key_table.h"

#include <array>

#include "runtime/keys/key_codes.h"

namespace tutor {

namespace {

namespace codes = key_codes;

// Finds a key by name in a fixed table and builds its text from the entry's code. The form decides
// whether that code stands alone or follows character 0.
enum class Form { kCharacter, kWithoutCharacter };

struct SpecialKey {
  std::string_view name;
  char code;
  // The code alone is not enough: ArrowUp's 'H' without character 0 in front would read as the
  // letter H.
  Form form;
};

// Keep the size equal to the entries: one too many does not compile, one too few leaves an entry
// with an empty name that a lookup of "" would match.
constexpr std::array<SpecialKey, 24> kSpecialKeys = {{
    {"Enter", codes::kEnter, Form::kCharacter},
    {"Escape", codes::kEsc, Form::kCharacter},
    {"Backspace", codes::kBackspace, Form::kCharacter},
    {"Delete", codes::kDelete, Form::kCharacter},
    {"Tab", codes::kTab, Form::kCharacter},
    {"ArrowUp", codes::kUp, Form::kWithoutCharacter},
    {"ArrowDown", codes::kDown, Form::kWithoutCharacter},
    {"ArrowLeft", codes::kLeft, Form::kWithoutCharacter},
    {"ArrowRight", codes::kRight, Form::kWithoutCharacter},
    {"Home", codes::kHome, Form::kWithoutCharacter},
    {"End", codes::kEnd, Form::kWithoutCharacter},
    {"PageUp", codes::kPageUp, Form::kWithoutCharacter},
    {"PageDown", codes::kPageDown, Form::kWithoutCharacter},
    {"Insert", codes::kInsert, Form::kWithoutCharacter},
    {"F1", codes::FunctionKey(1), Form::kWithoutCharacter},
    {"F2", codes::FunctionKey(2), Form::kWithoutCharacter},
    {"F3", codes::FunctionKey(3), Form::kWithoutCharacter},
    {"F4", codes::FunctionKey(4), Form::kWithoutCharacter},
    {"F5", codes::FunctionKey(5), Form::kWithoutCharacter},
    {"F6", codes::FunctionKey(6), Form::kWithoutCharacter},
    {"F7", codes::FunctionKey(7), Form::kWithoutCharacter},
    {"F8", codes::FunctionKey(8), Form::kWithoutCharacter},
    {"F9", codes::FunctionKey(9), Form::kWithoutCharacter},
    {"F10", codes::FunctionKey(10), Form::kWithoutCharacter},
}};

}  // namespace

// Names match exactly, case included. "F10" has code ';' + 9 = 'D', so its text is character 0 and
// 'D': two characters, whose length must come from size().
std::optional<std::string> SpecialKeyText(std::string_view name) {
  for (const SpecialKey& key : kSpecialKeys) {
    if (key.name != name) continue;
    return key.form == Form::kCharacter ? std::string(1, key.code)
                                        : codes::KeyWithoutCharacter(key.code);
  }
  return std::nullopt;
}

}  // namespace tutor
