// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop icon, drawn from one of our pictures: the picture's inked part, each picture pixel
// a square block of one screen colour, centred on a dark tile with rounded corners, as the
// lessons' own black screen shows it. As pixels for the PNG sizes, or as an SVG.
#include <string>

#include "runtime/screen/picture.h"

namespace tutor {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::string pixels;  // red, green, blue, alpha bytes, rows top first
};

// The part of the picture that is not colour 0.
struct InkBox {
  int left = 0, top = 0, width = 0, height = 0;
};
InkBox PictureInk(const Picture& picture);

// A size x size icon; the picture's pixels are as large as the tile allows in whole pixels.
RgbaImage DrawIcon(const Picture& picture, int size);

// The same icon as an SVG: a picture pixel is a square of kSvgPixelUnits units (renderers draw
// shapes of a unit or less unreliably), one path a colour made of its horizontal runs.
inline constexpr int kSvgPixelUnits = 8;
std::string IconSvg(const Picture& picture);

}  // namespace tutor
