#pragma once
// Shows the framebuffer in the window: each screen pixel as a square of whole window pixels,
// the picture centred with black bars around it, at most once a display frame.
#include <chrono>
#include <memory>

#include "runtime/backend.h"
#include "runtime/window/sdl_session.h"

namespace tutor {

// Where the 320 x 200 picture goes in a window of the given size (window pixels): the largest
// whole scale that fits (at least 1), centred.
struct ScreenPlacement {
  int scale;
  int left;
  int top;
};
ScreenPlacement PlaceScreen(int windowWidth, int windowHeight);

class WindowDisplay : public Display {
 public:
  explicit WindowDisplay(std::shared_ptr<SdlSession> session);

  // Also handles the window's events; throws RunEnded once the window was closed.
  void Present(const Screen& screen, PresentPace pace) override;

  // The colour numbers the window shows now, read back from its surface at the centre of each
  // screen pixel; kNoColour where a window pixel is no palette colour.
  Framebuffer ShownFrame() const;
  static constexpr uint8_t kNoColour = 255;
  SDL_Window* Window() const { return session_->window(); }

 private:
  using Clock = std::chrono::steady_clock;
  void WaitForNextFrame();
  void Draw(const Framebuffer& pixels);

  std::shared_ptr<SdlSession> session_;
  Framebuffer shown_{};
  bool redrawWanted_ = true;
  SDL_Surface* lastSurface_ = nullptr;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  Clock::duration frameInterval_;
  Clock::time_point nextFrameDue_;
};

}  // namespace tutor
