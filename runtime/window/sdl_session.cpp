// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/sdl_session.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/control.h"
#include "runtime/screen/screen.h"
#include "runtime/window/video_drivers.h"

namespace tutor {

namespace {

constexpr int kDefaultScale = 3;
constexpr const char* kWindowTitle = "Arithmetic Lessons";
constexpr const char* kMutedWindowTitle = "Arithmetic Lessons (sound off: F12)";
// The menu entry's name (desktop/), so that the desktop shows the running window with its icon.
constexpr const char* kWindowClass = "org.tutorhub.tutorhub";
constexpr int kAnswerWaitMilliseconds = 100;

// SDL's clock: event times are its milliseconds since it started.
KeyAdmission::Time Now() { return KeyAdmission::Time(SDL_GetTicks64()); }

// An event's time on the same clock; events carry only the low 32 bits.
KeyAdmission::Time EventTime(Uint32 timestamp) {
  const Uint64 now = SDL_GetTicks64();
  return KeyAdmission::Time(now - static_cast<Uint32>(static_cast<Uint32>(now) - timestamp));
}

bool IsAnswer(const std::string& key, char letter) {
  return key.size() == 1 && (key[0] == letter || key[0] == letter - 'a' + 'A');
}

}  // namespace

std::shared_ptr<SdlSession> SdlSession::Open(std::shared_ptr<NoticeBoard> notices) {
  // Drawing through the window surface keeps the software OpenGL stack (and its memory and
  // threads) out of the process.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A lesson plays no video: the screen saver may come on when the pupil walks away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  ::setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  // Closing the window asks first; only Ctrl+C in the terminal (SDL_QUIT) ends at once.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  const DisplayEnvironment environment = DisplayEnvironment::FromProcess();
  const VideoDrivers drivers = ChooseVideoDrivers(environment);
  if (drivers.choice == DriverChoice::kNoDisplay) {
    throw ServiceFault(NoDisplayMessage(environment, ""));
  }
  if (drivers.choice == DriverChoice::kFromDesktop) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string why = SDL_GetError();
    SDL_Quit();  // a failed start leaves SDL's message bus connection open
    throw ServiceFault(NoDisplayMessage(environment, why));
  }
  SDL_Window* window = SDL_CreateWindow(
      kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * kDefaultScale,
      kScreenHeight * kDefaultScale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    std::string why = SDL_GetError();
    SDL_Quit();
    throw ServiceFault("no display: cannot open a window (" + why + ")");
  }
  SDL_SetWindowMinimumSize(window, kScreenWidth, kScreenHeight);
  SDL_StartTextInput();
  return std::shared_ptr<SdlSession>(new SdlSession(window, std::move(notices)));
}

SdlSession::~SdlSession() {
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlSession::PumpEvents(int waitMilliseconds) {
  lastPump_ = Clock::now();
  SDL_Event event;
  if (waitMilliseconds > 0) {
    // Returns at once when an event waits already; 0 means the wait ran out with none.
    if (SDL_WaitEventTimeout(&event, waitMilliseconds) == 0) return;
    Handle(event);
  }
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

void SdlSession::PumpEventsEvery(Clock::duration interval) {
  if (Clock::now() - lastPump_ >= interval) PumpEvents(0);
}

int SdlSession::KeyWaitMilliseconds() const {
  return Clock::now() - lastActivity_ < kIdleAfter ? kBusyKeyWaitMilliseconds
                                                   : kIdleKeyWaitMilliseconds;
}

void SdlSession::ShowWindow() {
  if (shown_) return;
  SDL_ShowWindow(window_);
  shown_ = true;
  redrawWanted_ = true;
}

void SdlSession::BeginKeyPoll() { keys_.PollBegins(Now()); }

void SdlSession::EndKeyPoll() { keys_.PollEnds(Now()); }

void SdlSession::Handle(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT || event.type == SDL_WINDOWEVENT) {
    NoteActivity();
  }
  if (asking_ == Asking::kWaiting) {
    HandleAnswer(event);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      ended_ = true;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        // The keys after the request answer the question.
        if (closeRule_ == CloseRule::kEndAtOnce) {
          ended_ = true;
        } else {
          asking_ = Asking::kWaiting;
        }
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        redrawWanted_ = true;
      }
      return;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: {
      std::vector<std::string> typed;
      const WindowRequest request = translator_.Translate(event, typed);
      if (request == WindowRequest::kToggleFullScreen) ToggleFullScreen();
      if (request == WindowRequest::kToggleSound) ToggleSound();
      if (request == WindowRequest::kToggleSpeech) ToggleSpeech();
      const KeyAdmission::Time pressed = EventTime(event.common.timestamp);
      for (std::string& key : typed) keys_.Pressed(std::move(key), pressed);
      return;
    }
    default:
      return;
  }
}

void SdlSession::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawWanted_ = true;
}

// While the question is up, keys answer it and go no further; a second close request, or
// Ctrl+C, stops.
void SdlSession::HandleAnswer(const SDL_Event& event) {
  if (event.type == SDL_QUIT ||
      (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
    asking_ = Asking::kStop;
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    redrawWanted_ = true;
    return;
  }
  if (event.type != SDL_KEYDOWN && event.type != SDL_TEXTINPUT) return;
  std::vector<std::string> typed;
  translator_.Translate(event, typed);
  for (const std::string& key : typed) {
    if (IsAnswer(key, 'y')) asking_ = Asking::kStop;
    if (IsAnswer(key, 'n') || key == std::string(1, '\x1b')) asking_ = Asking::kGoOn;
  }
}

void SdlSession::AskBeforeClosing() {
  ShowWindow();
  while (asking_ == Asking::kWaiting) {
    if (paintQuestion_) paintQuestion_(kStopQuestion);
    redrawWanted_ = false;
    // Redrawn only when the window asks for it (uncovered, resized) or an answer came.
    while (asking_ == Asking::kWaiting && !redrawWanted_) PumpEvents(kAnswerWaitMilliseconds);
  }
  if (asking_ == Asking::kStop) ended_ = true;
  asking_ = Asking::kNo;
  redrawWanted_ = true;  // the program's screen again, without the question
}

void SdlSession::ToggleSound() {
  sound_->Toggle();
  // A silent room: the voice stops too, and says nothing until the sound is back.
  if (sound_->muted && speech_->silenceNow) speech_->silenceNow();
  // The title says so too, but in full screen only the screen can tell.
  SDL_SetWindowTitle(window_, sound_->muted ? kMutedWindowTitle : kWindowTitle);
  if (notices_) notices_->Post(sound_->muted ? kSoundOffNotice : kSoundOnNotice);
}

void SdlSession::ToggleSpeech() {
  speech_->Toggle();
  if (notices_) notices_->Post(speech_->on ? kSpeechOnNotice : kSpeechOffNotice);
}

void SdlSession::ThrowIfEnded() {
  if (asking_ != Asking::kNo && !ended_) AskBeforeClosing();
  if (ended_) throw RunEnded{"window closed"};
}

bool SdlSession::TakeRedrawRequest() {
  const bool wanted = redrawWanted_;
  redrawWanted_ = false;
  return wanted;
}

}  // namespace tutor
