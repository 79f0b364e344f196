// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows the framebuffer in the window, scaled to fill it with sharp pixels (screen_scaling.h),
// centred with black bars around it, at most once a display frame, with the notes of the notice
// board and the window's own questions drawn over it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/backend.h"
#include "runtime/window/screen_scaling.h"
#include "runtime/window/sdl_session.h"

namespace tutor {

class WindowDisplay : public Display {
 public:
  WindowDisplay(std::shared_ptr<SdlSession> session, std::shared_ptr<NoticeBoard> notices);
  ~WindowDisplay() override { session_->SetQuestionPainter(nullptr); }
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  // Also handles the window's events; throws RunEnded once the window was closed.
  void Present(const Screen& screen, PresentPace pace) override;
  void SetCloseRule(CloseRule rule) override { session_->SetCloseRule(rule); }

  // The colour numbers the window shows now, read back from its surface at the centre of each
  // screen pixel's block; kNoColour where that is no palette colour or the pixel is left out.
  Framebuffer ShownFrame() const;
  static constexpr uint8_t kNoColour = 255;

  // The window opens hidden and shows with the program's first picture. A screen of one colour
  // is most often a program that cleared it and draws next; showing it would hold the picture
  // back by a display frame. A program that keeps its screen empty gets its window after this.
  static constexpr std::chrono::milliseconds kLongestEmptyStart{300};
  SDL_Window* Window() const { return session_->window(); }

 private:
  using Clock = std::chrono::steady_clock;
  void WaitForNextFrame();
  // The program's screen with the note of the moment over it.
  const Framebuffer& WithNotice(const Screen& screen);
  void PaintQuestion(std::string_view question);
  void Draw(const Framebuffer& pixels);
  // Screen rows first..last into the locked surface; returns the picture rows drawn.
  PixelBlock DrawRows(SDL_Surface* surface, const ScreenPlacement& place, const Framebuffer& pixels,
                      int first, int last);

  std::shared_ptr<SdlSession> session_;
  std::shared_ptr<NoticeBoard> notices_;
  Screen programScreen_;  // as the program last drew it, for the window's question
  Screen composed_;       // the program's screen with a note over it
  Framebuffer shown_{};
  bool redrawWanted_ = true;
  SDL_Surface* lastSurface_ = nullptr;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  std::vector<uint16_t> screenColumns_;  // the screen column each picture column shows
  Clock::duration frameInterval_;
  Clock::time_point nextFrameDue_;
};

}  // namespace tutor
