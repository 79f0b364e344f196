// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, box outlines and filled boxes on the screen, clipped for any coordinates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/screen/screen.h"

namespace tutor {
namespace {

// Beyond this distance from the screen the exact integer line formula could overflow, so such
// lines are first cut down to a margin around the screen in floating point.
constexpr int64_t kExactLimit = 1 << 20;
constexpr double kMargin = 4.0;

struct Segment {
  int64_t x1, y1, x2, y2;
};

bool IsFar(int64_t value) { return value < -kExactLimit || value > kExactLimit; }

// Liang-Barsky clip of the segment to the screen plus a margin; nothing when it misses.
std::optional<Segment> CutToMargin(const Segment& s) {
  const double x0 = static_cast<double>(s.x1);
  const double y0 = static_cast<double>(s.y1);
  const double dx = static_cast<double>(s.x2 - s.x1);
  const double dy = static_cast<double>(s.y2 - s.y1);
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + kMargin, kScreenWidth - 1 + kMargin - x0, y0 + kMargin,
                       kScreenHeight - 1 + kMargin - y0};
  double enter = 0.0;
  double leave = 1.0;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  if (enter > leave) return std::nullopt;
  return Segment{std::llround(x0 + enter * dx), std::llround(y0 + enter * dy),
                 std::llround(x0 + leave * dx), std::llround(y0 + leave * dy)};
}

}  // namespace

void Screen::DrawLine(int x1, int y1, int x2, int y2, int colour, LineShape shape) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  const auto ink = static_cast<uint8_t>(colour & 3);
  auto horizontal = [&](int y) {
    if (y < 0 || y >= kScreenHeight || left > right) return;
    uint8_t* row = &pixels_[static_cast<size_t>(y * kScreenWidth)];
    std::fill(row + left, row + right + 1, ink);
  };
  auto vertical = [&](int x) {
    if (x < 0 || x >= kScreenWidth) return;
    for (int y = top; y <= bottom; ++y) pixels_[static_cast<size_t>(y * kScreenWidth + x)] = ink;
  };

  switch (shape) {
    case LineShape::kFilledBox:
      for (int y = top; y <= bottom; ++y) horizontal(y);
      return;
    case LineShape::kBoxOutline:
      horizontal(std::min(y1, y2));
      horizontal(std::max(y1, y2));
      vertical(std::min(x1, x2));
      vertical(std::max(x1, x2));
      return;
    case LineShape::kLine:
      break;
  }

  Segment s{x1, y1, x2, y2};
  if (IsFar(s.x1) || IsFar(s.y1) || IsFar(s.x2) || IsFar(s.y2)) {
    const std::optional<Segment> cut = CutToMargin(s);
    if (!cut) return;
    s = *cut;
  }
  // Bresenham's choice of pixels in closed form: along the major axis, the minor coordinate is
  // the exact one rounded half away from the start. Walking only the visible stretch of the major
  // axis keeps every line at most one screen width of work. Drawing always starts at the lower
  // end, so both corner orders give the same pixels.
  const bool xMajor = std::llabs(s.x2 - s.x1) >= std::llabs(s.y2 - s.y1);
  if (!xMajor) {
    std::swap(s.x1, s.y1);
    std::swap(s.x2, s.y2);
  }
  if (s.x1 > s.x2) {
    std::swap(s.x1, s.x2);
    std::swap(s.y1, s.y2);
  }
  const int64_t run = s.x2 - s.x1;
  const int64_t rise = std::llabs(s.y2 - s.y1);
  const int64_t step = s.y2 >= s.y1 ? 1 : -1;
  const int64_t majorLimit = (xMajor ? kScreenWidth : kScreenHeight) - 1;
  const int64_t from = std::max<int64_t>(s.x1, 0);
  const int64_t to = std::min<int64_t>(s.x2, majorLimit);
  for (int64_t major = from; major <= to; ++major) {
    const int64_t offset = run == 0 ? 0 : (2 * (major - s.x1) * rise + run) / (2 * run);
    const int64_t minor = s.y1 + step * offset;
    if (xMajor) {
      SetPixel(static_cast<int>(major),
               static_cast<int>(std::clamp<int64_t>(minor, -1, kScreenHeight)), ink);
    } else {
      SetPixel(static_cast<int>(std::clamp<int64_t>(minor, -1, kScreenWidth)),
               static_cast<int>(major), ink);
    }
  }
}

}  // namespace tutor
