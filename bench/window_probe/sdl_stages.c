// SPDX-License-Identifier: GPL-3.0-or-later
// A preloaded library that tells when a program reaches the stages of showing its first window:
// each SDL call below, the first time it is made, prints to stderr
//   stage NAME START_MS END_MS
// in milliseconds since WINDOW_PROBE_START_NS (the CLOCK_MONOTONIC nanoseconds window_probe set
// when it started the program). bench/measure_window.sh -s loads it into both programs.
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double MillisecondsSinceStart(void) {
  static long long start = -1;
  if (start < 0) {
    const char* text = getenv("WINDOW_PROBE_START_NS");
    start = text != NULL ? atoll(text) : 0;
  }
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return ((long long)now.tv_sec * 1000000000LL + now.tv_nsec - start) / 1e6;
}

static void Report(const char* name, int* reported, double began) {
  if (*reported) return;
  *reported = 1;
  fprintf(stderr, "stage %s %.1f %.1f\n", name, began, MillisecondsSinceStart());
}

// STAGE(result type, name, parameters, arguments): the SDL function of that name, timed once.
#define STAGE(Result, Name, Parameters, Arguments)                   \
  Result Name Parameters {                                           \
    static Result(*next) Parameters = NULL;                          \
    static int reported = 0;                                         \
    if (next == NULL) next = (Result(*) Parameters)dlsym(RTLD_NEXT, #Name); \
    const double began = MillisecondsSinceStart();                   \
    Result result = next Arguments;                                  \
    Report(#Name, &reported, began);                                 \
    return result;                                                   \
  }

STAGE(int, SDL_Init, (Uint32 flags), (flags))
STAGE(int, SDL_InitSubSystem, (Uint32 flags), (flags))
STAGE(int, SDL_GetCurrentDisplayMode, (int index, SDL_DisplayMode* mode), (index, mode))
STAGE(SDL_Window*, SDL_CreateWindow, (const char* t, int x, int y, int w, int h, Uint32 f),
      (t, x, y, w, h, f))
STAGE(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))
STAGE(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))
STAGE(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * w, const SDL_Rect* r, int n), (w, r, n))
STAGE(SDL_AudioDeviceID, SDL_OpenAudioDevice,
      (const char* d, int c, const SDL_AudioSpec* want, SDL_AudioSpec* have, int changes),
      (d, c, want, have, changes))

void SDL_ShowWindow(SDL_Window* window) {
  static void (*next)(SDL_Window*) = NULL;
  static int reported = 0;
  if (next == NULL) next = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_ShowWindow");
  const double began = MillisecondsSinceStart();
  next(window);
  Report("SDL_ShowWindow", &reported, began);
}

__attribute__((constructor)) static void ReportLoaded(void) {
  fprintf(stderr, "stage loaded %.1f %.1f\n", MillisecondsSinceStart(), MillisecondsSinceStart());
}
