#include "runtime/window/window_display.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/palette.h"

namespace tutor {

namespace {

constexpr int kFallbackRefreshHertz = 60;
constexpr int kLowestRefreshHertz = 30;
constexpr int kHighestRefreshHertz = 240;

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

// Draws screen rows first..last into the surface, scaled; the surface is locked by the caller.
void DrawRows(SDL_Surface* surface, const ScreenPlacement& place, const Framebuffer& pixels,
              RowSpan rows) {
  std::array<uint32_t, kPalette.size()> mapped{};
  for (size_t i = 0; i < kPalette.size(); ++i) {
    mapped[i] = SDL_MapRGB(surface->format, kPalette[i].red, kPalette[i].green, kPalette[i].blue);
  }
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const size_t rowBytes = static_cast<size_t>(kScreenWidth * place.scale * bytesPerPixel);
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int y = rows.first; y <= rows.last; ++y) {
    uint8_t* first = base + static_cast<ptrdiff_t>((place.top + y * place.scale) * surface->pitch) +
                     place.left * bytesPerPixel;
    uint8_t* at = first;
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint32_t value = mapped[pixels[y * kScreenWidth + x] & 3];
      for (int repeat = 0; repeat < place.scale; ++repeat, at += bytesPerPixel) {
        WritePixel(at, value, bytesPerPixel);
      }
    }
    for (int repeat = 1; repeat < place.scale; ++repeat) {
      std::memcpy(first + static_cast<ptrdiff_t>(repeat * surface->pitch), first, rowBytes);
    }
  }
}

}  // namespace

ScreenPlacement PlaceScreen(int windowWidth, int windowHeight) {
  const int scale = std::max(1, std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight));
  return {scale, std::max(0, (windowWidth - kScreenWidth * scale) / 2),
          std::max(0, (windowHeight - kScreenHeight * scale) / 2)};
}

WindowDisplay::WindowDisplay(std::shared_ptr<SdlSession> session)
    : session_(std::move(session)),
      frameInterval_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
          1.0 / RefreshHertz(session_->window())))),
      nextFrameDue_(Clock::now()) {}

void WindowDisplay::Present(const Screen& screen, PresentPace pace) {
  // A program that only reads the clock still gets its window's events handled.
  session_->PumpEventsEvery(frameInterval_);
  session_->ThrowIfEnded();
  if (session_->TakeRedrawRequest()) redrawWanted_ = true;
  if (pace == PresentPace::kNextFrame) {
    WaitForNextFrame();
  } else if (Clock::now() < nextFrameDue_) {
    return;
  }
  if (!redrawWanted_ && screen.Pixels() == shown_) return;
  session_->NoteActivity();
  session_->ShowWindow();
  if (session_->TakeRedrawRequest()) redrawWanted_ = true;
  Draw(screen.Pixels());
  nextFrameDue_ = Clock::now() + frameInterval_;
}

void WindowDisplay::WaitForNextFrame() {
  for (auto now = Clock::now(); now < nextFrameDue_; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrameDue_ - now);
    session_->PumpEvents(static_cast<int>(std::max<long long>(1, left.count())));
    session_->ThrowIfEnded();
  }
  if (session_->TakeRedrawRequest()) redrawWanted_ = true;
}

void WindowDisplay::Draw(const Framebuffer& pixels) {
  SDL_Window* window = session_->window();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const bool newSurface = surface != lastSurface_ || surface->w != lastWidth_ || surface->h != lastHeight_;
  const bool whole = redrawWanted_ || newSurface;
  const ScreenPlacement place = PlaceScreen(surface->w, surface->h);
  const RowSpan rows = whole ? RowSpan{0, kScreenHeight - 1} : ChangedRows(shown_, pixels);
  if (rows.first > rows.last) return;
  if (place.left + kScreenWidth * place.scale > surface->w ||
      place.top + kScreenHeight * place.scale > surface->h) {
    return;  // a window smaller than the screen: nothing fits until it grows again
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  DrawRows(surface, place, pixels, rows);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else {
    const SDL_Rect band{place.left, place.top + rows.first * place.scale, kScreenWidth * place.scale,
                        (rows.last - rows.first + 1) * place.scale};
    SDL_UpdateWindowSurfaceRects(window, &band, 1);
  }
  shown_ = pixels;
  redrawWanted_ = false;
  lastSurface_ = surface;
  lastWidth_ = surface->w;
  lastHeight_ = surface->h;
}

Framebuffer WindowDisplay::ShownFrame() const {
  Framebuffer frame;
  frame.fill(kNoColour);
  SDL_Surface* surface = SDL_GetWindowSurface(session_->window());
  if (surface == nullptr) return frame;
  const ScreenPlacement place = PlaceScreen(surface->w, surface->h);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return frame;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const auto* base = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < kScreenHeight; ++y) {
    const int windowY = place.top + y * place.scale + place.scale / 2;
    if (windowY >= surface->h) break;
    for (int x = 0; x < kScreenWidth; ++x) {
      const int windowX = place.left + x * place.scale + place.scale / 2;
      if (windowX >= surface->w) break;
      uint32_t value = 0;
      SDL_memcpy(&value, base + windowY * surface->pitch + windowX * bytesPerPixel,
                 static_cast<size_t>(bytesPerPixel));
      uint8_t red = 0, green = 0, blue = 0;
      SDL_GetRGB(value, surface->format, &red, &green, &blue);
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
