// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/window/screen_scaling.h"

#include <algorithm>

#include "runtime/screen/screen.h"

namespace tutor {

namespace {

// The first picture pixel at or after which ScreenPixelAt reaches `pixel`: ceil(pixel * p / s).
int FirstShowing(int pixel, int pictureLength, int screenLength) {
  const long long product = static_cast<long long>(pixel) * pictureLength;
  return static_cast<int>((product + screenLength - 1) / screenLength);
}

}  // namespace

ScreenPlacement PlaceScreen(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0};
  // The largest 8:5 picture that fits: limited by the width or by the height.
  int width = windowWidth;
  int height = windowWidth * kScreenHeight / kScreenWidth;
  if (height > windowHeight) {
    height = windowHeight;
    width = windowHeight * kScreenWidth / kScreenHeight;
  }
  const int wholeScale = std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight);
  if (wholeScale >= 1 && kScreenWidth * wholeScale * 10 >= width * 9) {
    width = kScreenWidth * wholeScale;
    height = kScreenHeight * wholeScale;
  }
  if (width == 0 || height == 0) return {0, 0, 0, 0};
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

PixelBlock BlockOf(int pixel, int pictureLength, int screenLength) {
  const int first = FirstShowing(pixel, pictureLength, screenLength);
  return {first, FirstShowing(pixel + 1, pictureLength, screenLength) - first};
}

}  // namespace tutor
