#pragma once
// The one SDL window of a run and its event queue, shared by the window backend's parts: the
// key source reads the keys it collects, the display draws into its window, and closing the
// window (or Ctrl+C in the terminal) is noticed here.
#include <SDL.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "runtime/window/key_translator.h"
#include "runtime/window/sound_switch.h"
#include "runtime/window/speech_switch.h"

namespace tutor {

class SdlSession {
 public:
  // Starts SDL's video and opens the window. Throws ServiceFault with one line when no display
  // can be had.
  static std::shared_ptr<SdlSession> Open();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  SDL_Window* window() const { return window_; }
  // F12's sound switch, shared with the speaker.
  const std::shared_ptr<SoundSwitch>& sound() const { return sound_; }
  // F9's speech switch, shared with the voice.
  const std::shared_ptr<SpeechSwitch>& speech() const { return speech_; }

  // A line shown over the bottom of the picture for a moment, as when a key switched something
  // the screen itself does not show; the program's own screen stays as it is.
  void ShowNotice(std::string text);
  // The notice while it is to be shown; nothing after.
  const std::string* CurrentNotice() const;
  static constexpr std::chrono::seconds kNoticeShownFor{2};

  using Clock = std::chrono::steady_clock;

  // Handles every waiting event; when none waits, first waits up to waitMilliseconds for one.
  void PumpEvents(int waitMilliseconds);
  // The same without waiting, unless events were handled less than interval ago.
  void PumpEventsEvery(Clock::duration interval);

  // Something the pupil can see or did: a key, a window change, a new picture on the screen.
  void NoteActivity() { lastActivity_ = Clock::now(); }
  // How long a poll for a key may wait when none waits: short while the program is busy, so
  // it can go on drawing; longer once nothing has happened for a while, so a program waiting
  // for a key sleeps. A key ends the wait at once either way.
  int KeyWaitMilliseconds() const;
  static constexpr int kBusyKeyWaitMilliseconds = 5;
  static constexpr int kIdleKeyWaitMilliseconds = 250;
  static constexpr Clock::duration kIdleAfter = std::chrono::seconds(1);

  // Shows the window the first time: it opens hidden so that it never shows up empty.
  void ShowWindow();
  bool WindowShown() const { return shown_; }
  // How long ago the window was opened.
  Clock::duration SinceOpened() const { return Clock::now() - openedAt_; }

  // The oldest key typed ahead, or "" when none waits.
  std::string TakeKey();
  bool HasKey() const { return !keys_.empty(); }

  // Throws RunEnded once the window was closed or Ctrl+C was pressed.
  void ThrowIfEnded() const;

  // True once after the window was resized, exposed or switched to or from full screen: the
  // whole picture must be drawn again.
  bool TakeRedrawRequest();

  // Keys kept when the program does not read them; more are dropped.
  static constexpr size_t kKeyQueueLength = 32;

 private:
  explicit SdlSession(SDL_Window* window) : window_(window) {}
  void Handle(const SDL_Event& event);
  void ToggleFullScreen();
  void ToggleSound();
  void ToggleSpeech();

  SDL_Window* window_;
  KeyTranslator translator_;
  std::shared_ptr<SoundSwitch> sound_ = std::make_shared<SoundSwitch>();
  std::shared_ptr<SpeechSwitch> speech_ = std::make_shared<SpeechSwitch>();
  std::string notice_;
  Clock::time_point noticeUntil_{};
  std::deque<std::string> keys_;
  bool ended_ = false;
  bool redrawWanted_ = true;
  bool shown_ = false;
  Clock::time_point lastPump_{};
  Clock::time_point lastActivity_ = Clock::now();
  const Clock::time_point openedAt_ = Clock::now();
};

}  // namespace tutor
