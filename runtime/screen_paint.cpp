// Flood fill bounded by a border colour, with a plain colour or a repeating tile.
#include <vector>

#include "runtime/screen.h"

namespace tutor {
namespace {

struct Seed {
  int x, y;
};

// The colour a tile gives the pixel (x, y): the tile's rows repeat down the screen, each row's
// four pixels across it.
uint8_t TileColour(const std::vector<uint8_t>& tile, int x, int y) {
  const uint8_t row = tile[static_cast<size_t>(y) % tile.size()];
  return static_cast<uint8_t>((row >> (6 - 2 * (x % 4))) & 3);
}

}  // namespace

void Screen::Paint(int x, int y, int colour, int borderColour) {
  const auto ink = static_cast<uint8_t>(colour & 3);
  PaintTile(x, y, {static_cast<uint8_t>(ink * 0x55)}, borderColour);
}

// Scanline fill over the 4-connected region of non-border pixels around the start. A visited map
// decides membership instead of the pixels' colours, so the region is the one the screen showed
// before painting: a tile holding the border colour or the region's own colours cannot stop the
// fill early or make it run forever, and every pixel is taken at most once.
void Screen::PaintTile(int x, int y, const std::vector<uint8_t>& tile, int borderColour) {
  if (tile.empty() || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  const auto border = static_cast<uint8_t>(borderColour & 3);
  std::vector<uint8_t> visited(pixels_.size(), 0);
  auto open = [&](int px, int py) {
    const auto at = static_cast<size_t>(py * kScreenWidth + px);
    return visited[at] == 0 && pixels_[at] != border;
  };

  std::vector<Seed> seeds{{x, y}};
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    if (!open(seed.x, seed.y)) continue;
    int left = seed.x;
    while (left > 0 && open(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right < kScreenWidth - 1 && open(right + 1, seed.y)) ++right;
    for (int px = left; px <= right; ++px) {
      const auto at = static_cast<size_t>(seed.y * kScreenWidth + px);
      visited[at] = 1;
      pixels_[at] = TileColour(tile, px, seed.y);
    }
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      for (int px = left; px <= right; ++px) {
        if (!open(px, ny)) continue;
        seeds.push_back({px, ny});
        while (px < right && open(px + 1, ny)) ++px;
      }
    }
  }
}

}  // namespace tutor
