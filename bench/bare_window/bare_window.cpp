// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the window's first paint: the least an SDL2 program does to show a picture.
// It opens a window of the lessons' own size (the 320 x 200 screen at three times, 960 x 600: a
// smaller window is quicker to show, which would flatter the yardstick), paints it once through its window surface (a cyan field with a
// white bar, so that the picture is not one colour) and sleeps in the event queue until the
// window is closed.
#include <SDL.h>

namespace {

void Paint(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 170, 170));
  const SDL_Rect bar{120, 270, 720, 60};
  SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 255, 255, 255));
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int, char**) {
  // The window surface without OpenGL, as the lessons' window draws.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_Log("bare_window: %s", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 600, 0);
  if (window == nullptr) {
    SDL_Log("bare_window: %s", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  Paint(window);
  for (SDL_Event event; SDL_WaitEvent(&event) != 0;) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      Paint(window);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
