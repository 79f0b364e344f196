#include "runtime/window/sdl_session.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/control.h"
#include "runtime/screen.h"
#include "runtime/window/video_drivers.h"

namespace tutor {

namespace {

constexpr int kDefaultScale = 3;
constexpr const char* kWindowTitle = "Arithmetic lessons";
constexpr const char* kMutedWindowTitle = "Arithmetic lessons (sound off: F12)";
constexpr const char* kSpeechOnNotice = "Reading aloud: on (F9)";
constexpr const char* kSpeechOffNotice = "Reading aloud: off (F9)";
// The menu entry's name (desktop/), so that the desktop shows the running window with its icon.
constexpr const char* kWindowClass = "org.tutorhub.tutorhub";

}  // namespace

std::shared_ptr<SdlSession> SdlSession::Open() {
  // Drawing through the window surface keeps the software OpenGL stack (and its memory and
  // threads) out of the process.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A lesson plays no video: the screen saver may come on when the pupil walks away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  ::setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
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
  return std::shared_ptr<SdlSession>(new SdlSession(window));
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

void SdlSession::Handle(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT || event.type == SDL_WINDOWEVENT) {
    NoteActivity();
  }
  switch (event.type) {
    case SDL_QUIT:
      ended_ = true;
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) ended_ = true;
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
      for (std::string& key : typed) {
        if (keys_.size() < kKeyQueueLength) keys_.push_back(std::move(key));
      }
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

void SdlSession::ToggleSound() {
  sound_->Toggle();
  // The title says so, since a silent lesson looks the same as one with sound.
  SDL_SetWindowTitle(window_, sound_->muted ? kMutedWindowTitle : kWindowTitle);
}

void SdlSession::ToggleSpeech() {
  speech_->Toggle();
  ShowNotice(speech_->on ? kSpeechOnNotice : kSpeechOffNotice);
}

void SdlSession::ShowNotice(std::string text) {
  notice_ = std::move(text);
  noticeUntil_ = Clock::now() + kNoticeShownFor;
  redrawWanted_ = true;
}

const std::string* SdlSession::CurrentNotice() const {
  return Clock::now() < noticeUntil_ ? &notice_ : nullptr;
}

std::string SdlSession::TakeKey() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void SdlSession::ThrowIfEnded() const {
  if (ended_) throw RunEnded{"window closed"};
}

bool SdlSession::TakeRedrawRequest() {
  const bool wanted = redrawWanted_;
  redrawWanted_ = false;
  return wanted;
}

}  // namespace tutor
