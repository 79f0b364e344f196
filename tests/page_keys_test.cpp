// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's key events: the same texts as the window's keys, one key for a held key,
// F12 for the sound, F9 for reading aloud, Tab left to the browser, and every key with a
// meaning kept from the browser, so Space and the arrows never scroll and Backspace never
// leaves the page.
#include "runtime/web/page_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/test_support.h"
#ifdef TUTOR_HAVE_WINDOW
#include "runtime/window/key_translator.h"
#endif

namespace tutor {
namespace {

// One table of keys drives both translators: SameTexts sends each key through the page's function
// and, in builds with a window, through the window's as well, and expects the same text from both.
// The two tests after it cover what the table leaves out, which is repeats of a held key and the
// key that makes a request instead of giving text.
struct KeyCase {
  const char* name;
  const char* pageKey;  // the page event's key value
  int windowKey;        // the window's SDL key code for the same key; 0: none
  std::optional<std::string> text;
};

// GoogleTest finds this overload through the argument's namespace and prints a failing case by its
// name.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// Built by count because a string made from the literal "\0" would stop at the zero and be empty.
// The arrow, paging and function keys in the table give this byte followed by one character.
const std::string kZero(1, '\0');

class SameTexts : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SameTexts, AsTheWindowGives) {
  const KeyCase& c = GetParam();
  const PageKey key = TranslatePageKey(c.pageKey, KeyRepeat::kFirstPress);
  EXPECT_EQ(key.text, c.text);
  // In this table a key is taken from the browser exactly when it gives text. F12 breaks that
  // pattern, so it has its own test below.
  EXPECT_EQ(key.takes, c.text ? PageTakes::kTakeFromBrowser : PageTakes::kLeaveToBrowser);
#ifdef TUTOR_HAVE_WINDOW
  // Keys with no window code are checked on the page side only.
  if (c.windowKey == 0) return;
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = c.windowKey;
  std::vector<std::string> texts;
  KeyTranslator().Translate(event, texts);
  // The window's translator appends to a list, so a key without a meaning must leave the list
  // empty.
  EXPECT_EQ(texts, c.text ? std::vector<std::string>{*c.text} : std::vector<std::string>{});
#endif
}

#ifdef TUTOR_HAVE_WINDOW
// Pastes the name onto SDL's prefix, so SPACE becomes SDLK_SPACE. Without a window the macro gives
// 0, and the table compiles without SDL's headers.
#define SDL_KEY(key) SDLK_##key
#else
#define SDL_KEY(key) 0
#endif

INSTANTIATE_TEST_SUITE_P(
    Keys, SameTexts,
    ::testing::Values(KeyCase{"Letter", "a", 0, "a"}, KeyCase{"Capital", "A", 0, "A"},
                      KeyCase{"Digit", "7", 0, "7"}, KeyCase{"Space", " ", SDL_KEY(SPACE), " "},
                      KeyCase{"Enter", "Enter", SDL_KEY(RETURN), "\r"},
                      KeyCase{"Esc", "Escape", SDL_KEY(ESCAPE), "\x1b"},
                      KeyCase{"Backspace", "Backspace", SDL_KEY(BACKSPACE), "\b"},
                      KeyCase{"Delete", "Delete", SDL_KEY(DELETE), "\x7f"},
                      KeyCase{"Up", "ArrowUp", SDL_KEY(UP), kZero + "H"},
                      KeyCase{"Down", "ArrowDown", SDL_KEY(DOWN), kZero + "P"},
                      KeyCase{"Left", "ArrowLeft", SDL_KEY(LEFT), kZero + "K"},
                      KeyCase{"Right", "ArrowRight", SDL_KEY(RIGHT), kZero + "M"},
                      KeyCase{"PageDown", "PageDown", SDL_KEY(PAGEDOWN), kZero + "Q"},
                      KeyCase{"F1", "F1", SDL_KEY(F1), kZero + ";"},
                      KeyCase{"F2", "F2", SDL_KEY(F2), kZero + "<"},
                      KeyCase{"F10", "F10", SDL_KEY(F10), kZero + "D"},
                      KeyCase{"Shift", "Shift", SDL_KEY(LSHIFT), std::nullopt},
                      KeyCase{"AccentedLetter", "\xc3\xa9", 0, std::nullopt},
                      KeyCase{"MediaKey", "AudioVolumeUp", SDL_KEY(VOLUMEUP), std::nullopt}),
    test_support::CaseName());

TEST(PageKeys, HeldKeyIsOneKeyAndStaysKeptFromTheBrowser) {
  for (const char* name : {"ArrowDown", " ", "Backspace", "x", "F12", "F9"}) {
    const PageKey repeat = TranslatePageKey(name, KeyRepeat::kRepeat);
    EXPECT_FALSE(repeat.text) << name;
    EXPECT_EQ(repeat.request, PageRequest::kNone) << name;
    EXPECT_EQ(repeat.takes, PageTakes::kTakeFromBrowser) << name;
  }
}

struct RequestCase {
  const char* name;
  const char* pageKey;
  PageRequest request;
};

void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }

class PageSwitches : public ::testing::TestWithParam<RequestCase> {};

TEST_P(PageSwitches, SwitchWithoutAKeyForTheProgram) {
  const RequestCase& c = GetParam();
  const PageKey key = TranslatePageKey(c.pageKey, KeyRepeat::kFirstPress);
  EXPECT_FALSE(key.text);
  EXPECT_EQ(key.request, c.request);
  EXPECT_EQ(key.takes, PageTakes::kTakeFromBrowser);
}

INSTANTIATE_TEST_SUITE_P(Keys, PageSwitches,
                         ::testing::Values(RequestCase{"F12Sound", "F12", PageRequest::kToggleSound},
                                           RequestCase{"F9ReadingAloud", "F9",
                                                       PageRequest::kToggleSpeech}),
                         test_support::CaseName());

// No lesson reads Tab; in the page it moves between the page's buttons, as a keyboard-only user
// needs, while the window still gives it to the program.
TEST(PageKeys, TabStaysTheBrowsersSoTheKeyboardReachesThePageButtons) {
  const PageKey key = TranslatePageKey("Tab", KeyRepeat::kFirstPress);
  EXPECT_FALSE(key.text);
  EXPECT_EQ(key.request, PageRequest::kNone);
  EXPECT_EQ(key.takes, PageTakes::kLeaveToBrowser);
#ifdef TUTOR_HAVE_WINDOW
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_TAB;
  std::vector<std::string> texts;
  KeyTranslator().Translate(event, texts);
  EXPECT_EQ(texts, std::vector<std::string>{"\t"});
#endif
}

}  // namespace
}  // namespace tutor
