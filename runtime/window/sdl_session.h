// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one SDL window of a run and its event queue, shared by the window backend's parts: the
// key source reads the keys it collects, the display draws into its window, and closing the
// window (or Ctrl+C in the terminal) is noticed here.
#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/backend.h"
#include "runtime/keys/key_admission.h"
#include "runtime/notices/notice_board.h"
#include "runtime/window/key_translator.h"
#include "runtime/window/sound_switch.h"
#include "runtime/window/speech_switch.h"

namespace tutor {

class SdlSession {
 public:
  // Starts SDL's video and opens the window. Throws ServiceFault with one line when no display
  // can be had. The window's own notes ("Sound off") go on notices.
  static std::shared_ptr<SdlSession> Open(std::shared_ptr<NoticeBoard> notices);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  SDL_Window* window() const { return window_; }
  // F12's sound switch, shared with the speaker.
  const std::shared_ptr<SoundSwitch>& sound() const { return sound_; }
  // F9's speech switch, shared with the voice.
  const std::shared_ptr<SpeechSwitch>& speech() const { return speech_; }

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

  // A poll of the key service spans these two calls: keys pressed during it, or shortly before
  // or after it, are the program's; the others are dropped (runtime/keys/key_admission.h).
  void BeginKeyPoll();
  void EndKeyPoll();
  // The oldest key the program may have, or "" when none waits.
  std::string TakeKey() { return keys_.Take(); }
  bool HasKey() const { return keys_.HasKey(); }

  // Throws RunEnded once the window was closed or Ctrl+C was pressed. A close request from the
  // window (its close button, Alt+F4) first asks whether to stop, over the screen, while the
  // program waits: Y ends the run, N or Esc goes back to it.
  void ThrowIfEnded();
  void SetCloseRule(CloseRule rule) { closeRule_ = rule; }
  // Draws the question over the program's screen; set by the display.
  void SetQuestionPainter(std::function<void(std::string_view)> painter) {
    paintQuestion_ = std::move(painter);
  }
  static constexpr std::string_view kStopQuestion = "Stop? (Y/N)";

  // True once after the window was resized, exposed or switched to or from full screen: the
  // whole picture must be drawn again.
  bool TakeRedrawRequest();

  // Keys kept when the program does not read them; more are dropped.
  static constexpr size_t kKeyQueueLength = KeyAdmission::kLongestQueue;

 private:
  SdlSession(SDL_Window* window, std::shared_ptr<NoticeBoard> notices)
      : window_(window), notices_(std::move(notices)) {}
  void Handle(const SDL_Event& event);
  void HandleAnswer(const SDL_Event& event);
  void AskBeforeClosing();
  void ToggleFullScreen();
  void ToggleSound();
  void ToggleSpeech();

  SDL_Window* window_;
  std::shared_ptr<NoticeBoard> notices_;
  KeyTranslator translator_;
  std::shared_ptr<SoundSwitch> sound_ = std::make_shared<SoundSwitch>();
  std::shared_ptr<SpeechSwitch> speech_ = std::make_shared<SpeechSwitch>();
  KeyAdmission keys_;
  CloseRule closeRule_ = CloseRule::kAskFirst;
  std::function<void(std::string_view)> paintQuestion_;
  enum class Asking { kNo, kWaiting, kStop, kGoOn } asking_ = Asking::kNo;
  bool ended_ = false;
  bool redrawWanted_ = true;
  bool shown_ = false;
  Clock::time_point lastPump_{};
  Clock::time_point lastActivity_ = Clock::now();
  const Clock::time_point openedAt_ = Clock::now();
};

}  // namespace tutor
