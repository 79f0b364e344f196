// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/desktop_icon.h"

#include <algorithm>
#include <cstdio>

#include "runtime/screen/palette.h"

namespace tutor {
namespace {

// The tile takes palette entry 0, the value that also means "no ink" in a picture, so picture
// pixels left undrawn look the same as the tile behind them.
constexpr int kTileColour = 0;

// A corner's rounding is an eighth of the tile; the picture keeps a thirty-second clear of
// the edge, so at 48 pixels the owl still fits at one pixel a picture pixel.
int CornerRadius(int size) { return size / 8; }
int Margin(int size) { return size / 32; }

// Clamping finds the nearest point of the inner square whose corners are the rounding centres; the
// pixel is inside if it lies within the radius of that point. At size 48 the radius is 6 and the
// centres sit at 6 and 41: pixel (0, 0) gives 36 + 36 = 72 > 36 and is outside, while (0, 6) gives
// 36 and is inside.
bool InsideRoundedSquare(int x, int y, int size) {
  const int radius = CornerRadius(size);
  const int cx = std::clamp(x, radius, size - 1 - radius);
  const int cy = std::clamp(y, radius, size - 1 - radius);
  const int dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

// The offset counts bytes, so callers multiply the pixel's index by four. Pixels never put here
// keep alpha 0.
void PutColour(std::string& pixels, size_t at, int colour) {
  const Rgb& rgb = kPalette[static_cast<size_t>(colour)];
  pixels[at] = static_cast<char>(rgb.red);
  pixels[at + 1] = static_cast<char>(rgb.green);
  pixels[at + 2] = static_cast<char>(rgb.blue);
  pixels[at + 3] = static_cast<char>(0xFF);
}

std::string HexColour(int colour) {
  const Rgb& rgb = kPalette[static_cast<size_t>(colour)];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

}  // namespace

// The box starts inverted, so the first inked pixel sets all four sides. Without ink the right
// side stays -1 and the result is an empty box, which DrawIcon recognises by its zero width.
InkBox PictureInk(const Picture& picture) {
  int left = PictureWidth(picture), top = PictureHeight(picture), right = -1, bottom = -1;
  for (int y = 0; y < PictureHeight(picture); ++y) {
    for (int x = 0; x < PictureWidth(picture); ++x) {
      if (PicturePixel(picture, x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

RgbaImage DrawIcon(const Picture& picture, int size) {
  RgbaImage image{size, size, std::string(static_cast<size_t>(size) * size * 4, '\0')};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (InsideRoundedSquare(x, y, size))
        PutColour(image.pixels, (static_cast<size_t>(y) * size + x) * 4, kTileColour);
    }
  }
  const InkBox ink = PictureInk(picture);
  if (ink.width == 0) return image;
  // Whole-number scaling keeps the blocks square: at size 48 the margin is 1, so ink 20 wide and
  // 15 high gets 46 / 20 = 2. Ink larger than the room still gets 1; its left or top may then be
  // negative, and the bounds test below crops it.
  const int scale = std::max(1, (size - 2 * Margin(size)) / std::max(ink.width, ink.height));
  const int left = (size - scale * ink.width) / 2;
  const int top = (size - scale * ink.height) / 2;
  for (int y = 0; y < scale * ink.height; ++y) {
    for (int x = 0; x < scale * ink.width; ++x) {
      const int colour = PicturePixel(picture, ink.left + x / scale, ink.top + y / scale);
      const int ix = left + x, iy = top + y;
      if (colour == 0 || ix < 0 || iy < 0 || ix >= size || iy >= size) continue;
      PutColour(image.pixels, (static_cast<size_t>(iy) * size + ix) * 4, colour);
    }
  }
  return image;
}

std::string IconSvg(const Picture& picture) {
  const InkBox ink = PictureInk(picture);
  // Four more than the longer side leaves two picture pixels clear at either end of it. Ink of 40
  // x 30 gives a side of 44, left 2 and top 7.
  const int sidePixels = std::max(ink.width, ink.height) + 4;
  const int left = (sidePixels - ink.width) / 2;
  const int top = (sidePixels - ink.height) / 2;
  auto units = [](int pixels) { return std::to_string(pixels * kSvgPixelUnits); };
  const std::string side = units(sidePixels);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " +
      side + " " + side + "\" shape-rendering=\"crispEdges\">\n";
  svg += "<rect width=\"" + side + "\" height=\"" + side + "\" rx=\"" +
         std::to_string(sidePixels * kSvgPixelUnits / 8) + "\" fill=\"" + HexColour(kTileColour) +
         "\"/>\n";
  // One path a colour: its runs drawn together leave no seams between the rows.
  for (int colour = 1; colour < 4; ++colour) {
    std::string runs;
    for (int y = 0; y < ink.height; ++y) {
      for (int x = 0; x < ink.width;) {
        int run = 0;
        while (x + run < ink.width &&
               PicturePixel(picture, ink.left + x + run, ink.top + y) == colour)
          ++run;
        if (run == 0) {
          ++x;
          continue;
        }
        // Each run is a closed rectangle one picture pixel high: three pixels starting at (2, 7)
        // become "M16 56h24v8h-24z".
        runs += "M" + units(left + x) + " " + units(top + y) + "h" + units(run) + "v" + units(1) +
                "h-" + units(run) + "z";
        x += run;
      }
    }
    if (!runs.empty()) svg += "<path fill=\"" + HexColour(colour) + "\" d=\"" + runs + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace tutor
