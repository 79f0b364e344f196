// SPDX-License-Identifier: GPL-3.0-or-later
// The window backend under SDL's dummy video and audio drivers: keys pushed in as SDL events
// come out as the key service's texts, the window shows the framebuffer the program drew, and
// closing the window ends the run.
#ifdef TUTOR_HAVE_WINDOW
#include "runtime/window/window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "runtime/control.h"
#include "runtime/screen/palette.h"
#include "runtime/window/screen_scaling.h"
#include "runtime/window/tune_synth.h"
#include "runtime/window/window_display.h"
#include "runtime/window/window_speaker.h"
#include "tests/file_text.h"
#include "tests/headless_rig.h"
#include "tests/test_support.h"

namespace tutor {
namespace {

// SDL reads its driver choice when it starts, so each test sets it before the backend.
void UseDrivers(const char* video, const char* audio) {
  ::setenv("SDL_VIDEODRIVER", video, 1);
  ::setenv("SDL_AUDIODRIVER", audio, 1);
}

SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

// The keyboard's auto-repeat of a held key.
SDL_Event RepeatedKeyDown(SDL_Keycode key) {
  SDL_Event event = KeyDown(key);
  event.key.repeat = 1;
  return event;
}

SDL_Event KeypadDown(SDL_Scancode scancode, Uint16 mod) {
  SDL_Event event = KeyDown(SDL_GetKeyFromScancode(scancode), mod);
  event.key.keysym.scancode = scancode;
  return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

SDL_Event TextInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDrivers("dummy", "dummy");
    backend = MakeWindowBackend(WindowOptions{folder.path(), SpeechSettings{}});
    display = dynamic_cast<WindowDisplay*>(backend.display.get());
    ASSERT_NE(display, nullptr);
  }

  void Push(std::vector<SDL_Event> events) {
    for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // Every key waiting now, in order.
  std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (std::string key = backend.keys->PollKey(); !key.empty(); key = backend.keys->PollKey()) {
      keys.push_back(key);
    }
    return keys;
  }

  // A screen with every colour, text, a box and a diagonal.
  static Screen BusyScreen() {
    Screen screen;
    screen.DrawLine(10, 10, 120, 90, 1, LineShape::kFilledBox);
    screen.DrawLine(0, 199, 319, 0, 2, LineShape::kLine);
    screen.Locate(13, 5);
    screen.Write("Hello, Ann!", LineEnd::kEndLine);
    for (int x = 0; x < kScreenWidth; ++x) screen.SetPixel(x, 0, x % 4);
    return screen;
  }

  test_support::TempFolder folder;
  Backend backend;
  WindowDisplay* display = nullptr;
};

TEST_F(WindowBackendTest, KeysComeOutAsKeyTexts) {
  struct Case {
    SDL_Event event;
    std::string key;
  };
  const std::vector<Case> cases = {
      {TextInput("a"), "a"},
      {TextInput("7"), "7"},  // a digit, whatever the layout or the number pad
      {TextInput("?"), "?"},
      {KeyDown(SDLK_RETURN), "\r"},
      {KeyDown(SDLK_KP_ENTER), "\r"},
      {KeyDown(SDLK_ESCAPE), "\x1b"},
      {KeyDown(SDLK_BACKSPACE), "\b"},
      {KeyDown(SDLK_DELETE), "\x7f"},
      {KeyDown(SDLK_TAB), "\t"},
      {KeyDown(SDLK_UP), std::string("\0H", 2)},
      {KeyDown(SDLK_DOWN), std::string("\0P", 2)},
      {KeyDown(SDLK_LEFT), std::string("\0K", 2)},
      {KeyDown(SDLK_RIGHT), std::string("\0M", 2)},
      {KeyDown(SDLK_F1), std::string("\0;", 2)},
      {KeyDown(SDLK_F5), std::string("\0?", 2)},
      {KeyDown(SDLK_F10), std::string("\0D", 2)},
      {KeyDown(SDLK_HOME), std::string("\0G", 2)},
      {KeyDown(SDLK_END), std::string("\0O", 2)},
      {KeyDown(SDLK_PAGEUP), std::string("\0I", 2)},
      {KeyDown(SDLK_PAGEDOWN), std::string("\0Q", 2)},
      {KeyDown(SDLK_INSERT), std::string("\0R", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.key));
    Push({c.event});
    EXPECT_EQ(AllKeys(), std::vector<std::string>{c.key});
  }
}

TEST_F(WindowBackendTest, KeypadDigitsWorkWithNumLockOnAndOff) {
  // Num Lock on: the digit comes as text and its key-down gives nothing more.
  Push({KeypadDown(SDL_SCANCODE_KP_4, KMOD_NUM), TextInput("4")});
  EXPECT_EQ(AllKeys(), std::vector<std::string>{"4"});
  // Num Lock off: no text comes, the key-down gives the digit.
  Push({KeypadDown(SDL_SCANCODE_KP_7, KMOD_NONE), KeypadDown(SDL_SCANCODE_KP_0, KMOD_NONE),
        KeypadDown(SDL_SCANCODE_KP_9, KMOD_LSHIFT)});
  EXPECT_EQ(AllKeys(), (std::vector<std::string>{"7", "0", "9"}));
}

TEST_F(WindowBackendTest, KeyPressedWhileTheProgramPausesIsDropped) {
  EXPECT_EQ(backend.keys->PollKey(), "");
  // A pause: the program only shows its screen and reads the clock, never asking for keys.
  const Screen screen = BusyScreen();
  auto pauseFor = [&](std::chrono::milliseconds length) {
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) display->Present(screen, PresentPace::kNextFrame);
  };
  pauseFor(std::chrono::milliseconds(300));
  Push({KeyDown(SDLK_4), TextInput("4")});
  pauseFor(std::chrono::milliseconds(400));
  EXPECT_EQ(backend.keys->PollKey(), "") << "the key pressed in the pause";
  Push({KeyDown(SDLK_2), TextInput("2")});
  EXPECT_EQ(AllKeys(), std::vector<std::string>{"2"}) << "the key pressed once it asks";
}

TEST_F(WindowBackendTest, KeysWithoutAKeyTextGiveNothing) {
  // A letter's key-down (its character comes by text input), a shift, a character the font
  // lacks, F11 and Alt+Enter (both switch full screen).
  Push({KeyDown(SDLK_a), KeyDown(SDLK_LSHIFT), TextInput("\xc3\xa9"), KeyDown(SDLK_F11),
        KeyDown(SDLK_F11), KeyDown(SDLK_RETURN, KMOD_LALT)});
  EXPECT_TRUE(AllKeys().empty());
}

TEST_F(WindowBackendTest, SpaceCountsOnceWhetherKeyDownTextOrBoth) {
  // A press with both events, a press with only its key-down, a text space alone, and then
  // two presses in a row with both.
  Push({KeyDown(SDLK_SPACE), TextInput(" "), KeyDown(SDLK_SPACE), TextInput("x"), TextInput(" "),
        KeyDown(SDLK_SPACE), TextInput(" "), KeyDown(SDLK_SPACE), TextInput(" ")});
  EXPECT_EQ(AllKeys(), (std::vector<std::string>{" ", " ", "x", " ", " ", " "}));
}

TEST_F(WindowBackendTest, KeysTypedAheadStayInOrder) {
  std::vector<SDL_Event> events;
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    const std::string text(1, static_cast<char>('a' + i));
    events.push_back(TextInput(text.c_str()));
    expected.push_back(text);
    if (i % 5 == 4) {
      events.push_back(KeyDown(SDLK_RETURN));
      expected.push_back("\r");
    }
  }
  Push(events);
  EXPECT_EQ(AllKeys(), expected);
}

TEST_F(WindowBackendTest, HeldKeyIsOneKey) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"digit",
       {KeyDown(SDLK_2), TextInput("2"), RepeatedKeyDown(SDLK_2), TextInput("2"),
        RepeatedKeyDown(SDLK_2), TextInput("2")},
       {"2"}},
      {"space",
       {KeyDown(SDLK_SPACE), TextInput(" "), RepeatedKeyDown(SDLK_SPACE), TextInput(" ")},
       {" "}},
      {"enter", {KeyDown(SDLK_RETURN), RepeatedKeyDown(SDLK_RETURN)}, {"\r"}},
      {"backspace", {KeyDown(SDLK_BACKSPACE), RepeatedKeyDown(SDLK_BACKSPACE)}, {"\b"}},
      {"arrow", {KeyDown(SDLK_DOWN), RepeatedKeyDown(SDLK_DOWN)}, {std::string("\0P", 2)}},
      {"function key", {KeyDown(SDLK_F1), RepeatedKeyDown(SDLK_F1)}, {std::string("\0;", 2)}},
      {"repeat alone", {RepeatedKeyDown(SDLK_7), TextInput("7"), RepeatedKeyDown(SDLK_ESCAPE)}, {}},
      // The press after a held key counts again, and so does its text.
      {"held then another",
       {KeyDown(SDLK_7), TextInput("7"), RepeatedKeyDown(SDLK_7), TextInput("7"), KeyDown(SDLK_8),
        TextInput("8")},
       {"7", "8"}},
      {"held space then a letter",
       {KeyDown(SDLK_SPACE), TextInput(" "), RepeatedKeyDown(SDLK_SPACE), TextInput(" "),
        KeyDown(SDLK_a), TextInput("a"), KeyDown(SDLK_SPACE), TextInput(" ")},
       {" ", "a", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Push(c.events);
    EXPECT_EQ(AllKeys(), c.keys);
  }
}

TEST_F(WindowBackendTest, HeldFullScreenKeySwitchesOnce) {
  Push({KeyDown(SDLK_F11), RepeatedKeyDown(SDLK_F11)});
  AllKeys();
  EXPECT_NE(SDL_GetWindowFlags(display->Window()) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowBackendTest, TenKeysPressedBeforeOnePollAllArriveInOrder) {
  // Each press as a keyboard sends it: the key-down, then the text it types, if any.
  const std::vector<std::pair<SDL_Keycode, const char*>> presses = {
      {SDLK_a, "a"},     {SDLK_n, "n"},         {SDLK_1, "1"}, {SDLK_RETURN, nullptr},
      {SDLK_SPACE, " "}, {SDLK_9, "9"},         {SDLK_b, "B"}, {SDLK_F2, nullptr},
      {SDLK_0, "0"},     {SDLK_ESCAPE, nullptr}};
  std::vector<SDL_Event> events;
  for (const auto& [key, text] : presses) {
    events.push_back(KeyDown(key));
    if (text != nullptr) events.push_back(TextInput(text));
  }
  Push(events);
  EXPECT_EQ(AllKeys(), (std::vector<std::string>{"a", "n", "1", "\r", " ", "9", "B",
                                                 std::string("\0<", 2), "0", "\x1b"}));
}

TEST_F(WindowBackendTest, FullQueueDropsTheNewestKeys) {
  std::vector<SDL_Event> events;
  for (int i = 0; i < 40; ++i) events.push_back(TextInput(i < 32 ? "1" : "2"));
  Push(events);
  EXPECT_EQ(AllKeys(), std::vector<std::string>(SdlSession::kKeyQueueLength, "1"));
}

TEST_F(WindowBackendTest, FullScreenToggles) {
  SDL_Window* window = display->Window();
  Push({KeyDown(SDLK_F11)});
  AllKeys();
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  Push({KeyDown(SDLK_RETURN, KMOD_RALT)});
  AllKeys();
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowBackendTest, WindowShowsTheProgramsScreen) {
  Screen screen = BusyScreen();
  display->Present(screen, PresentPace::kNextFrame);
  EXPECT_TRUE(display->ShownFrame() == screen.Pixels());

  // A change in a few rows only reaches the window too.
  screen.DrawLine(200, 150, 260, 170, 3, LineShape::kBoxOutline);
  display->Present(screen, PresentPace::kNextFrame);
  EXPECT_TRUE(display->ShownFrame() == screen.Pixels());
  SDL_Surface* surface = SDL_GetWindowSurface(display->Window());
  EXPECT_EQ(surface->w, 960);
  EXPECT_EQ(surface->h, 600);
}

TEST_F(WindowBackendTest, WindowShowsWithTheFirstPictureNotBefore) {
  SDL_Window* window = display->Window();
  Screen screen;  // cleared, nothing drawn on it yet
  display->Present(screen, PresentPace::kWhenDue);
  display->Present(screen, PresentPace::kNextFrame);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN, 0u);
  // The picture right after an animation step on the empty screen does not wait for a frame.
  screen = BusyScreen();
  display->Present(screen, PresentPace::kWhenDue);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN, 0u);
  EXPECT_TRUE(display->ShownFrame() == screen.Pixels());
}

TEST_F(WindowBackendTest, ScreenKeptEmptyStillGetsItsWindow) {
  std::this_thread::sleep_for(WindowDisplay::kLongestEmptyStart);
  display->Present(Screen(), PresentPace::kWhenDue);
  EXPECT_NE(SDL_GetWindowFlags(display->Window()) & SDL_WINDOW_SHOWN, 0u);
}

// The colour of one pixel of the window's surface, as the pupil sees it.
Rgb WindowPixel(SDL_Surface* surface, int x, int y) {
  uint32_t value = 0;
  std::memcpy(&value,
              static_cast<uint8_t*>(surface->pixels) + y * surface->pitch +
                  x * surface->format->BytesPerPixel,
              surface->format->BytesPerPixel);
  Rgb colour{0, 0, 0};
  SDL_GetRGB(value, surface->format, &colour.red, &colour.green, &colour.blue);
  return colour;
}

bool IsBlack(const Rgb& colour) { return colour.red == 0 && colour.green == 0 && colour.blue == 0; }

TEST_F(WindowBackendTest, ResizedWindowIsLetterBoxed) {
  Screen screen = BusyScreen();
  display->Present(screen, PresentPace::kNextFrame);
  SDL_SetWindowSize(display->Window(), 1000, 700);
  display->Present(screen, PresentPace::kNextFrame);
  EXPECT_TRUE(display->ShownFrame() == screen.Pixels());
  SDL_Surface* surface = SDL_GetWindowSurface(display->Window());
  ASSERT_EQ(surface->w, 1000);
  ASSERT_EQ(surface->h, 700);
  // The bars around the picture are black: top-left corner and the left bar.
  EXPECT_TRUE(IsBlack(WindowPixel(surface, 5, 5)));
  EXPECT_TRUE(IsBlack(WindowPixel(surface, 10, 350)));
  // Screen pixel (1,0) is colour 1: window pixels 23-25 across, 50-52 down.
  EXPECT_FALSE(IsBlack(WindowPixel(surface, 23, 50)));
  EXPECT_FALSE(IsBlack(WindowPixel(surface, 25, 52)));
}

// Every window pixel: black outside the picture, inside it the colour of the screen pixel whose
// block it belongs to. Counts the wrong ones and reports the first.
int WrongPixels(SDL_Surface* surface, const Screen& screen) {
  const ScreenPlacement place = PlaceScreen(surface->w, surface->h);
  int wrong = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const Rgb shown = WindowPixel(surface, x, y);
      const bool inside = x >= place.left && x < place.left + place.width && y >= place.top &&
                          y < place.top + place.height;
      Rgb expected{0, 0, 0};
      if (inside) {
        const int row = ScreenPixelAt(y - place.top, place.height, kScreenHeight);
        const int column = ScreenPixelAt(x - place.left, place.width, kScreenWidth);
        expected = kPalette[screen.Pixels()[row * kScreenWidth + column]];
      }
      if (shown.red != expected.red || shown.green != expected.green ||
          shown.blue != expected.blue) {
        if (wrong++ == 0) ADD_FAILURE() << "first wrong window pixel " << x << "," << y;
      }
    }
  }
  return wrong;
}

TEST_F(WindowBackendTest, PictureFillsWindowsOfAnySize) {
  // Down to sizes a window manager may allow below the window's minimum.
  SDL_SetWindowMinimumSize(display->Window(), 1, 1);
  for (const auto& [width, height] :
       std::vector<std::pair<int, int>>{{639, 399}, {1366, 768}, {800, 600}, {200, 120}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    SDL_SetWindowSize(display->Window(), width, height);
    Screen screen = BusyScreen();
    display->Present(screen, PresentPace::kNextFrame);
    SDL_Surface* surface = SDL_GetWindowSurface(display->Window());
    ASSERT_EQ(surface->w, width);
    ASSERT_EQ(surface->h, height);
    EXPECT_EQ(WrongPixels(surface, screen), 0);
    // A change in a few rows is drawn alone and lands in the same blocks.
    screen.DrawLine(200, 150, 260, 170, 3, LineShape::kFilledBox);
    display->Present(screen, PresentPace::kNextFrame);
    EXPECT_EQ(WrongPixels(surface, screen), 0);
  }
}

TEST_F(WindowBackendTest, ClosingTheWindowEndsTheRun) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push({TextInput("1"), quit});
  EXPECT_THROW(backend.keys->PollKey(), RunEnded);
  EXPECT_THROW(display->Present(Screen(), PresentPace::kWhenDue), RunEnded);
}

TEST_F(WindowBackendTest, SoundPlaysInTheBackgroundAndANewTuneCutsTheOldOneOff) {
  auto* speaker = dynamic_cast<WindowSpeaker*>(backend.speaker.get());
  ASSERT_NE(speaker, nullptr);
  constexpr uint32_t kBytesPerSecond = WindowSpeaker::kSampleRate * sizeof(int16_t);
  // Four whole notes at the standard tempo: eight seconds of sound.
  const std::vector<Note> longTune = ParseTune("L1 N37 N41 N44 N49");
  const auto longTuneBytes = static_cast<uint32_t>(
      RenderNotes(longTune, WindowSpeaker::kSampleRate).size() * sizeof(int16_t));
  ASSERT_GE(longTuneBytes, 7 * kBytesPerSecond);

  speaker->PlayNotes(longTune, "L1 N37 N41 N44 N49");
  // Back from the call with nearly all of the tune still waiting: it plays while the program
  // goes on.
  EXPECT_GT(speaker->QueuedBytes(), longTuneBytes - 2 * kBytesPerSecond);

  speaker->Beep();
  const auto beepBytes =
      static_cast<uint32_t>(RenderBeep(WindowSpeaker::kSampleRate).size() * sizeof(int16_t));
  EXPECT_LE(speaker->QueuedBytes(), beepBytes) << "the beep cut the tune off";

  speaker->PlayNotes({}, "");
  EXPECT_EQ(speaker->QueuedBytes(), 0u) << "an empty tune silences the speaker";
}

TEST_F(WindowBackendTest, F12TurnsTheSoundOffAtOnceAndOnAgain) {
  auto* speaker = dynamic_cast<WindowSpeaker*>(backend.speaker.get());
  ASSERT_NE(speaker, nullptr);
  const std::vector<Note> tune = ParseTune("L1 N37 N41");
  speaker->PlayNotes(tune, "L1 N37 N41");
  ASSERT_GT(speaker->QueuedBytes(), 0u);

  Push({KeyDown(SDLK_F12)});
  EXPECT_EQ(backend.keys->PollKey(), "") << "F12 is the window's, not the lesson's";
  EXPECT_EQ(speaker->QueuedBytes(), 0u) << "the tune stops at once";
  speaker->Beep();
  speaker->PlayNotes(tune, "L1 N37 N41");
  EXPECT_EQ(speaker->QueuedBytes(), 0u) << "cues stay silent while the sound is off";
  EXPECT_NE(std::string(SDL_GetWindowTitle(display->Window())).find("sound off"),
            std::string::npos);

  Push({KeyDown(SDLK_F12)});
  EXPECT_EQ(backend.keys->PollKey(), "");
  speaker->Beep();
  EXPECT_GT(speaker->QueuedBytes(), 0u) << "a second F12 brings the sound back";
}

TEST_F(WindowBackendTest, F12SaysSoOnTheScreenForAMoment) {
  const Screen screen = BusyScreen();
  display->Present(screen, PresentPace::kNextFrame);
  Push({KeyDown(SDLK_F12)});
  AllKeys();
  ASSERT_FALSE(backend.notices->Posted().empty());
  EXPECT_EQ(backend.notices->Posted().back(), "Sound and reading aloud off (F12 turns them on)")
      << "the voice is silenced too, and the note says so";
  display->Present(screen, PresentPace::kNextFrame);
  EXPECT_FALSE(display->ShownFrame() == screen.Pixels()) << "the note is over the screen";
  // The screen's own top stays as the program drew it: the note takes the empty rows below.
  const Framebuffer shown = display->ShownFrame();
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + 100 * kScreenWidth, screen.Pixels().begin()));

  Push({KeyDown(SDLK_F12)});
  AllKeys();
  EXPECT_EQ(backend.notices->Posted().back(), "Sound on");
}

struct CloseCase {
  const char* name;
  std::vector<SDL_Event> answer;
  bool ends;
};

TEST_F(WindowBackendTest, ClosingTheWindowAsksFirst) {
  SDL_Event secondClose = WindowEvent(SDL_WINDOWEVENT_CLOSE);
  const std::vector<CloseCase> cases = {
      {"y", {KeyDown(SDLK_y), TextInput("y")}, true},
      {"Y", {KeyDown(SDLK_y, KMOD_LSHIFT), TextInput("Y")}, true},
      {"n", {KeyDown(SDLK_n), TextInput("n")}, false},
      {"N", {KeyDown(SDLK_n, KMOD_LSHIFT), TextInput("N")}, false},
      {"Esc", {KeyDown(SDLK_ESCAPE)}, false},
      {"other keys, then n", {TextInput("7"), KeyDown(SDLK_RETURN), TextInput("n")}, false},
      {"closed again", {secondClose}, true},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SDL_Event> events = {WindowEvent(SDL_WINDOWEVENT_CLOSE)};
    events.insert(events.end(), c.answer.begin(), c.answer.end());
    Push(events);
    if (c.ends) {
      EXPECT_THROW(backend.keys->PollKey(), RunEnded);
      // The run is over for this window: the next case gets a new one.
      backend = Backend{};
      backend = MakeWindowBackend(WindowOptions{folder.path(), SpeechSettings{}});
      continue;
    }
    EXPECT_EQ(backend.keys->PollKey(), "") << "the answer is the window's, not the lesson's";
    Push({TextInput("5")});
    EXPECT_EQ(AllKeys(), std::vector<std::string>{"5"}) << "the lesson goes on";
  }
}

TEST_F(WindowBackendTest, TheStopQuestionIsDrawnOverTheScreenUntilAnswered) {
  const Screen screen = BusyScreen();
  display->Present(screen, PresentPace::kNextFrame);
  Push({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
  std::thread answer([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SDL_Event n = TextInput("n");
    SDL_PushEvent(&n);
  });
  EXPECT_EQ(backend.keys->PollKey(), "");
  answer.join();
  const Framebuffer asked = display->ShownFrame();
  EXPECT_FALSE(asked == screen.Pixels());
  // Its box's frame (colour 2) stands in the middle rows, where the screen had nothing.
  EXPECT_EQ(screen.Pixels()[92 * kScreenWidth + 140], 0);
  EXPECT_EQ(asked[92 * kScreenWidth + 140], 2);
  display->Present(screen, PresentPace::kNextFrame);
  EXPECT_TRUE(display->ShownFrame() == screen.Pixels()) << "the question is gone after N";
}

TEST_F(WindowBackendTest, ClosingEndsAtOnceWhereTheRuleSaysSo) {
  display->SetCloseRule(CloseRule::kEndAtOnce);
  Push({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
  EXPECT_THROW(backend.keys->PollKey(), RunEnded);
}

TEST_F(WindowBackendTest, TimeIsTheLocalClock) {
  const double seconds = backend.time->SecondsSinceMidnight();
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  const double expected = parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec;
  // Near midnight the two reads may fall on different days.
  if (expected > 5.0 && expected < 86395.0) {
    EXPECT_NEAR(seconds, expected, 2.0);
  }
  char today[16];
  std::strftime(today, sizeof today, "%m-%d-%Y", &parts);
  EXPECT_EQ(backend.time->Today(), today);
}

TEST(WindowBackendFaultTest, NoDisplayIsOneClearLine) {
  UseDrivers("no-such-video-driver", "dummy");
  try {
    MakeWindowBackend(WindowOptions{});
    FAIL() << "a window opened without a display";
  } catch (const ServiceFault& fault) {
    const std::string message = fault.what();
    EXPECT_EQ(message.rfind("no display", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// Without a sound device the lesson goes on in silence: a beep and a tune of eight seconds,
// which a device would still be playing, leave nothing queued, and neither stops the program.
TEST(WindowBackendFaultTest, NoSoundDeviceMeansSilence) {
  UseDrivers("dummy", "no-such-audio-driver");
  Backend backend = MakeWindowBackend(WindowOptions{});
  auto* speaker = dynamic_cast<WindowSpeaker*>(backend.speaker.get());
  ASSERT_NE(speaker, nullptr);
  EXPECT_NO_THROW(speaker->Beep());
  EXPECT_EQ(speaker->QueuedBytes(), 0u);
  EXPECT_NO_THROW(speaker->PlayNotes(ParseTune("L1 N37 N41 N44 N49"), "L1 N37 N41 N44 N49"));
  EXPECT_EQ(speaker->QueuedBytes(), 0u);
}

// On a machine without a sound card ALSA's own complaints would reach the pupil's terminal.
TEST(WindowBackendFaultTest, TheSoundLibraryWritesNothingToStandardError) {
  UseDrivers("dummy", "alsa");
  test_support::TempFolder folder;
  const std::string log = (folder.path() / "stderr.txt").string();
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, 2);
  ::close(file);
  {
    Backend backend = MakeWindowBackend(WindowOptions{});
    backend.speaker->Beep();
  }
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  const std::string written = test_support::ReadWholeFile(log);
  EXPECT_EQ(written.find("ALSA"), std::string::npos) << written;
}

}  // namespace
}  // namespace tutor
#endif
