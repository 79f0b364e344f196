// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the 320 x 200 screen goes in a window and which window pixels show which screen pixel.
// The picture keeps the screen's 8:5 shape, centred with black bars. A whole scale (each screen
// pixel a square of n x n window pixels) is kept wherever it fills the window to within a tenth
// of the largest 8:5 picture that fits; otherwise the picture is that largest one, each screen
// pixel a block of n or n + 1 window pixels along each axis (nearest neighbour). A window
// smaller than the screen shows it shrunk, some rows and columns left out.
namespace tutor {

struct ScreenPlacement {
  int left;   // window pixels left of the picture
  int top;    // window pixels above it
  int width;  // the picture's size in window pixels; 0 when the window has no room at all
  int height;
};

ScreenPlacement PlaceScreen(int windowWidth, int windowHeight);

// Along one axis: the screen pixel that picture pixel `at` shows, for a picture of
// pictureLength pixels showing screenLength screen pixels.
inline int ScreenPixelAt(int at, int pictureLength, int screenLength) {
  return static_cast<int>(static_cast<long long>(at) * screenLength / pictureLength);
}

// Along one axis: the picture pixels that show screen pixel `pixel`, [first, first + length);
// length is 0 for a screen pixel left out of a shrunk picture.
struct PixelBlock {
  int first;
  int length;
};
PixelBlock BlockOf(int pixel, int pictureLength, int screenLength);

}  // namespace tutor
