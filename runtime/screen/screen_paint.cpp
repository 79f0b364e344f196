// SPDX-License-Identifier: GPL-3.0-or-later
// Flood fill bounded by a border colour, with a plain colour or a repeating tile.
#include <cstring>
#include <vector>

#include "runtime/screen/screen.h"

namespace tutor {
namespace {

struct Seed {
  int x, y;
};

constexpr uint8_t kOpen = 1;
constexpr uint8_t kTaken = 0;

// The first position from `from` on (before `end`) that holds `value`, else `end`.
int RunEnd(const uint8_t* row, int from, int end, uint8_t value) {
  if (from >= end) return end;
  const void* found = std::memchr(row + from, value, static_cast<size_t>(end - from));
  return found ? static_cast<int>(static_cast<const uint8_t*>(found) - row) : end;
}

// Each tile row spread across a whole screen row, so a span is painted by one copy.
std::vector<uint8_t> TilePattern(const std::vector<uint8_t>& tile) {
  std::vector<uint8_t> pattern(tile.size() * kScreenWidth);
  for (size_t row = 0; row < tile.size(); ++row) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto colour = static_cast<uint8_t>((tile[row] >> (6 - 2 * (x % 4))) & 3);
      pattern[row * kScreenWidth + static_cast<size_t>(x)] = colour;
    }
  }
  return pattern;
}

}  // namespace

void Screen::Paint(int x, int y, int colour, int borderColour) {
  const auto ink = static_cast<uint8_t>(colour & 3);
  PaintTile(x, y, {static_cast<uint8_t>(ink * 0x55)}, borderColour);
}

// Scanline fill over the 4-connected region of non-border pixels around the start. A map of the
// pixels still open, made before any pixel changes, decides membership instead of the colours,
// so the region is the one the screen showed before painting: a tile holding the border colour
// or the region's own colours cannot stop the fill early or make it run forever, and every pixel
// is taken at most once.
void Screen::PaintTile(int x, int y, const std::vector<uint8_t>& tile, int borderColour) {
  if (tile.empty() || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  const auto border = static_cast<uint8_t>(borderColour & 3);
  std::vector<uint8_t> open(pixels_.size());
  for (size_t at = 0; at < pixels_.size(); ++at) open[at] = pixels_[at] != border ? kOpen : kTaken;
  const std::vector<uint8_t> pattern = TilePattern(tile);

  std::vector<Seed> seeds{{x, y}};
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    uint8_t* openRow = &open[static_cast<size_t>(seed.y) * kScreenWidth];
    if (openRow[seed.x] == kTaken) continue;
    int left = seed.x;
    while (left > 0 && openRow[left - 1] == kOpen) --left;
    const int right = RunEnd(openRow, seed.x, kScreenWidth, kTaken) - 1;
    const size_t count = static_cast<size_t>(right - left + 1);
    std::memset(openRow + left, kTaken, count);
    const size_t patternRow = (static_cast<size_t>(seed.y) % tile.size()) * kScreenWidth;
    std::memcpy(&pixels_[static_cast<size_t>(seed.y) * kScreenWidth + static_cast<size_t>(left)],
                &pattern[patternRow + static_cast<size_t>(left)], count);
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      const uint8_t* next = &open[static_cast<size_t>(ny) * kScreenWidth];
      for (int px = RunEnd(next, left, right + 1, kOpen); px <= right;
           px = RunEnd(next, RunEnd(next, px, right + 1, kTaken), right + 1, kOpen)) {
        seeds.push_back({px, ny});
      }
    }
  }
}

}  // namespace tutor
