// SPDX-License-Identifier: GPL-3.0-or-later
// Capturing screen rectangles as pictures and putting pictures back, clipped at every edge.
#include <algorithm>
#include <cstdint>

#include "runtime/screen/screen.h"

namespace tutor {
namespace {

// The byte holding pixel `column` of the row starting at byte rowStart; the caller has made sure
// the word list holds it.
uint8_t RowByte(const Picture& picture, int rowStart, int64_t column) {
  const auto byteIndex = static_cast<size_t>(rowStart) + static_cast<size_t>(column / 4);
  return WordByte(picture[2 + byteIndex / 2], byteIndex);
}

}  // namespace

// A rectangle larger than the screen is captured from its top-left corner at the screen's size:
// the picture format holds no more, and a larger one would be mostly padding anyway.
Picture Screen::Capture(int x1, int y1, int x2, int y2) const {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int64_t spanX = static_cast<int64_t>(std::max(x1, x2)) - left + 1;
  const int64_t spanY = static_cast<int64_t>(std::max(y1, y2)) - top + 1;
  const int width = static_cast<int>(std::min<int64_t>(spanX, kScreenWidth));
  const int height = static_cast<int>(std::min<int64_t>(spanY, kScreenHeight));
  Picture picture = MakePicture(width, height);
  for (int y = 0; y < height; ++y) {
    const int64_t screenY = static_cast<int64_t>(top) + y;
    if (screenY < 0 || screenY >= kScreenHeight) continue;
    for (int x = 0; x < width; ++x) {
      const int64_t screenX = static_cast<int64_t>(left) + x;
      if (screenX < 0 || screenX >= kScreenWidth) continue;
      SetPicturePixel(picture, x, y, Pixel(static_cast<int>(screenX), static_cast<int>(y + top)));
    }
  }
  return picture;
}

void Screen::Put(const Picture& picture, int x, int y, PutAction action) {
  const int width = PictureWidth(picture);
  const int bytesPerRow = PictureBytesPerRow(picture);
  if (width == 0 || bytesPerRow == 0) return;
  // Only rows whose bytes the word list really holds are drawn.
  const int64_t bytesHeld = (static_cast<int64_t>(picture.size()) - 2) * 2;
  const int rowsHeld =
      static_cast<int>(std::min<int64_t>(PictureHeight(picture), bytesHeld / bytesPerRow));

  const int64_t firstX = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t lastX = std::min<int64_t>(width, static_cast<int64_t>(kScreenWidth) - x) - 1;
  const int64_t firstY = std::max<int64_t>(0, -static_cast<int64_t>(y));
  const int64_t lastY = std::min<int64_t>(rowsHeld, static_cast<int64_t>(kScreenHeight) - y) - 1;
  for (int64_t row = firstY; row <= lastY; ++row) {
    const int rowStart = static_cast<int>(row) * bytesPerRow;
    uint8_t* out = &pixels_[static_cast<size_t>((y + row) * kScreenWidth)];
    for (int64_t column = firstX; column <= lastX; ++column) {
      uint8_t& pixel = out[x + column];
      const auto colour =
          static_cast<uint8_t>((RowByte(picture, rowStart, column) >> (6 - 2 * (column % 4))) & 3);
      if (action == PutAction::kExclusiveOr) {
        pixel = static_cast<uint8_t>(pixel ^ colour);
      } else {
        pixel = colour;
      }
    }
  }
}

}  // namespace tutor
