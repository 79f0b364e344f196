// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/window_display.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/notices/notice_box.h"
#include "runtime/screen/palette.h"

namespace tutor {

namespace {

// Turns the pictures the program presents into pixels of the window's surface and paces how often
// that happens. Present handles events and a pending close question first, then waits for the
// frame or drops the picture, lays a current note over it and hands it to Draw, which repaints the
// span of rows changed since shown_ unless the whole window needs painting. DrawRows does the
// scaling, and ShownFrame follows the same mapping back from the surface. The session's closing
// question arrives through PaintQuestion and goes over programScreen_, the last picture drawn,
// kept without its note.
constexpr int kFallbackRefreshHertz = 60;
constexpr int kLowestRefreshHertz = 30;
constexpr int kHighestRefreshHertz = 240;

// A rate outside 30 to 240 counts as unknown and becomes 60, so a display that reports 0 cannot
// make the constructor divide by zero.
int RefreshHertz(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return kFallbackRefreshHertz;
  if (mode.refresh_rate < kLowestRefreshHertz || mode.refresh_rate > kHighestRefreshHertz) {
    return kFallbackRefreshHertz;
  }
  return mode.refresh_rate;
}

// The first and last pixel rows where two framebuffers differ; first > last when they agree.
struct RowSpan {
  int first;
  int last;
};

// The span starts as {200, -1}, which reads as empty if no row differs. Changes in rows 10 and 50
// give {10, 50}, the equal rows between them included.
RowSpan ChangedRows(const Framebuffer& before, const Framebuffer& after) {
  RowSpan span{kScreenHeight, -1};
  for (int y = 0; y < kScreenHeight; ++y) {
    if (std::memcmp(&before[y * kScreenWidth], &after[y * kScreenWidth], kScreenWidth) != 0) {
      span.first = std::min(span.first, y);
      span.last = y;
    }
  }
  return span;
}

bool IsOneColour(const Framebuffer& pixels) {
  return std::all_of(pixels.begin(), pixels.end(),
                     [first = pixels[0]](uint8_t pixel) { return pixel == first; });
}

void WritePixel(uint8_t* at, uint32_t value, int bytesPerPixel) {
  if (bytesPerPixel == 4) {
    std::memcpy(at, &value, 4);
  } else if (bytesPerPixel == 2) {
    const auto narrow = static_cast<uint16_t>(value);
    std::memcpy(at, &narrow, 2);
  } else if (bytesPerPixel == 1) {
    *at = static_cast<uint8_t>(value);
  } else {
    SDL_memcpy(at, &value, static_cast<size_t>(bytesPerPixel));
  }
}

std::array<uint32_t, kPalette.size()> MappedPalette(const SDL_PixelFormat* format) {
  std::array<uint32_t, kPalette.size()> mapped{};
  for (size_t i = 0; i < kPalette.size(); ++i) {
    mapped[i] = SDL_MapRGB(format, kPalette[i].red, kPalette[i].green, kPalette[i].blue);
  }
  return mapped;
}

}  // namespace

// session_ is declared before frameInterval_, so it is already set when the refresh rate is asked
// for; 60 Hz gives about 16.7 ms. The painter captures this, which is why the destructor takes it
// back from the session.
WindowDisplay::WindowDisplay(std::shared_ptr<SdlSession> session,
                             std::shared_ptr<NoticeBoard> notices)
    : session_(std::move(session)),
      notices_(std::move(notices)),
      frameInterval_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / RefreshHertz(session_->window())))),
      nextFrameDue_(Clock::now()) {
  session_->SetQuestionPainter([this](std::string_view question) { PaintQuestion(question); });
}

// The result refers into screen or composed_, so it holds only until composed_ is painted again.
const Framebuffer& WindowDisplay::WithNotice(const Screen& screen) {
  const std::string note = notices_ ? notices_->Current(NoticeBoard::Clock::now()) : "";
  if (note.empty()) return screen.Pixels();
  composed_ = screen;
  DrawNotice(composed_, note, NoticePlace::kOverEmptyRows);
  return composed_.Pixels();
}

void WindowDisplay::PaintQuestion(std::string_view question) {
  composed_ = programScreen_;
  DrawNotice(composed_, question, NoticePlace::kCentre);
  // The question may be painted again after the window was uncovered, when shown_ already equals
  // it; without this, Draw would find no changed rows and repaint nothing.
  redrawWanted_ = true;
  Draw(composed_.Pixels());
}

void WindowDisplay::Present(const Screen& screen, PresentPace pace) {
  // A program that only reads the clock still gets its window's events handled.
  session_->PumpEventsEvery(frameInterval_);
  session_->ThrowIfEnded();
  // Read after ThrowIfEnded, because going back to the program raises a request that wipes the
  // question off. The member keeps it, so an early return below does not lose it.
  if (session_->TakeRedrawRequest()) redrawWanted_ = true;
  if (pace == PresentPace::kNextFrame) {
    WaitForNextFrame();
  } else if (Clock::now() < nextFrameDue_ && session_->WindowShown()) {
    return;  // the first picture never waits for a frame: nothing was shown before it
  }
  const Framebuffer& pixels = WithNotice(screen);
  if (!redrawWanted_ && pixels == shown_) return;
  if (!session_->WindowShown() && IsOneColour(pixels) &&
      session_->SinceOpened() < kLongestEmptyStart) {
    nextFrameDue_ = Clock::now() + frameInterval_;  // still paces animation steps
    return;
  }
  session_->NoteActivity();
  session_->ShowWindow();
  // Showing the window raises a request too; taking it here lets this draw answer it, not a second
  // full one at the next Present.
  if (session_->TakeRedrawRequest()) redrawWanted_ = true;
  programScreen_ = screen;
  Draw(pixels);
  nextFrameDue_ = Clock::now() + frameInterval_;
}

void WindowDisplay::WaitForNextFrame() {
  for (auto now = Clock::now(); now < nextFrameDue_; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrameDue_ - now);
    // Less than a millisecond left truncates to 0, which would not wait and would spin the loop,
    // so 1 is the floor. An event can end the wait early, hence the loop.
    session_->PumpEvents(static_cast<int>(std::max<long long>(1, left.count())));
    session_->ThrowIfEnded();
  }
  if (session_->TakeRedrawRequest()) redrawWanted_ = true;
}

void WindowDisplay::Draw(const Framebuffer& pixels) {
  SDL_Window* window = session_->window();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  // A new or resized surface need not hold the picture in shown_, so comparing rows against it
  // could leave stale parts.
  const bool newSurface =
      surface != lastSurface_ || surface->w != lastWidth_ || surface->h != lastHeight_;
  const bool whole = redrawWanted_ || newSurface;
  const ScreenPlacement place = PlaceScreen(surface->w, surface->h);
  const RowSpan rows = whole ? RowSpan{0, kScreenHeight - 1} : ChangedRows(shown_, pixels);
  if (rows.first > rows.last) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const PixelBlock band = DrawRows(surface, place, pixels, rows.first, rows.last);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else if (band.length > 0) {
    const SDL_Rect changed{place.left, place.top + band.first, place.width, band.length};
    SDL_UpdateWindowSurfaceRects(window, &changed, 1);
  }
  // The returns for a missing surface or a failed lock come before this, so the next Present still
  // sees the picture as undrawn.
  shown_ = pixels;
  redrawWanted_ = false;
  lastSurface_ = surface;
  lastWidth_ = surface->w;
  lastHeight_ = surface->h;
}

PixelBlock WindowDisplay::DrawRows(SDL_Surface* surface, const ScreenPlacement& place,
                                   const Framebuffer& pixels, int first, int last) {
  if (place.width == 0) return {0, 0};
  // The table depends on the width alone, so it is rebuilt only when that changes. At width 640,
  // column 7 shows screen column 7 * 320 / 640 = 3.
  if (screenColumns_.size() != static_cast<size_t>(place.width)) {
    screenColumns_.resize(static_cast<size_t>(place.width));
    for (int x = 0; x < place.width; ++x) {
      screenColumns_[x] = static_cast<uint16_t>(ScreenPixelAt(x, place.width, kScreenWidth));
    }
  }
  const std::array<uint32_t, kPalette.size()> mapped = MappedPalette(surface->format);
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const size_t rowBytes = static_cast<size_t>(place.width * bytesPerPixel);
  // Picture rows begin up to, not including, end. At height 600, screen rows 10 to 12 cover
  // picture rows 30 to 38.
  const int begin = BlockOf(first, place.height, kScreenHeight).first;
  const PixelBlock lastBlock = BlockOf(last, place.height, kScreenHeight);
  const int end = lastBlock.first + lastBlock.length;
  auto* base = static_cast<uint8_t*>(surface->pixels) + place.left * bytesPerPixel;
  int previousRow = -1;
  for (int y = begin; y < end; ++y) {
    uint8_t* row = base + static_cast<ptrdiff_t>((place.top + y) * surface->pitch);
    const int screenRow = ScreenPixelAt(y, place.height, kScreenHeight);
    // Rows of one block are equal, so the window row above is copied. previousRow starts at -1, so
    // the first row is always computed and never copied from outside the band.
    if (screenRow == previousRow) {
      std::memcpy(row, row - surface->pitch, rowBytes);
      continue;
    }
    previousRow = screenRow;
    const uint8_t* source = &pixels[static_cast<size_t>(screenRow * kScreenWidth)];
    if (bytesPerPixel == 4) {
      auto* out = reinterpret_cast<uint32_t*>(row);
      for (int x = 0; x < place.width; ++x) out[x] = mapped[source[screenColumns_[x]] & 3];
    } else {
      for (int x = 0; x < place.width; ++x) {
        WritePixel(row + x * bytesPerPixel, mapped[source[screenColumns_[x]] & 3], bytesPerPixel);
      }
    }
  }
  return {begin, end - begin};
}

Framebuffer WindowDisplay::ShownFrame() const {
  Framebuffer frame;
  frame.fill(kNoColour);
  SDL_Surface* surface = SDL_GetWindowSurface(session_->window());
  if (surface == nullptr) return frame;
  const ScreenPlacement place = PlaceScreen(surface->w, surface->h);
  if (place.width == 0) return frame;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return frame;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const auto* base = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < kScreenHeight; ++y) {
    const PixelBlock rows = BlockOf(y, place.height, kScreenHeight);
    if (rows.length == 0) continue;
    // In a block of three rows starting at 30 this picks row 31.
    const int windowY = place.top + rows.first + rows.length / 2;
    for (int x = 0; x < kScreenWidth; ++x) {
      const PixelBlock columns = BlockOf(x, place.width, kScreenWidth);
      if (columns.length == 0) continue;
      const int windowX = place.left + columns.first + columns.length / 2;
      // Starts at 0 because a narrower format fills only some of its bytes.
      uint32_t value = 0;
      SDL_memcpy(&value, base + windowY * surface->pitch + windowX * bytesPerPixel,
                 static_cast<size_t>(bytesPerPixel));
      uint8_t red = 0, green = 0, blue = 0;
      SDL_GetRGB(value, surface->format, &red, &green, &blue);
      // The match is exact: a colour the surface format had to round stays kNoColour.
      for (size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i].red == red && kPalette[i].green == green && kPalette[i].blue == blue) {
          frame[y * kScreenWidth + x] = static_cast<uint8_t>(i);
        }
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return frame;
}

}  // namespace tutor
