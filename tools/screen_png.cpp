// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/screen_png.h"

#include <cstdint>
#include <string>

namespace tutor {
namespace {

// Turns the bytes of a PNG back into a Screen, accepting one narrow form and throwing on the rest.
// DecodeScreenPng gathers the header and the joined IDAT data from the chunks, StoredBlocks
// unwraps that data into rows, and the rows are unpacked into pixels.
[[noreturn]] void Refuse(const std::string& why) {
  throw std::runtime_error("screen picture: " + why);
}

uint32_t BigEndian(std::string_view bytes, size_t at) {
  if (at + 4 > bytes.size()) Refuse("cut short");
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The zlib stream's stored blocks, joined.
std::string StoredBlocks(std::string_view zlib) {
  std::string out;
  // The stream opens with two header bytes, so the first block starts at 2.
  size_t at = 2;
  for (bool last = false; !last;) {
    if (at + 5 > zlib.size()) Refuse("cut short");
    const auto header = static_cast<uint8_t>(zlib[at]);
    if ((header & 0x06) != 0) Refuse("compressed, not stored, blocks");
    last = (header & 1) != 0;
    // The length is stored low byte first: bytes 2 and 1 give 2 + 256 = 258.
    const size_t length =
        static_cast<uint8_t>(zlib[at + 1]) | (static_cast<uint8_t>(zlib[at + 2]) << 8);
    if (at + 5 + length > zlib.size()) Refuse("cut short");
    out.append(zlib.substr(at + 5, length));
    at += 5 + length;
  }
  return out;
}

}  // namespace

Screen DecodeScreenPng(std::string_view png) {
  if (png.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) Refuse("not a PNG file");
  std::string header, zlib;
  for (size_t at = 8; at < png.size();) {
    const uint32_t length = BigEndian(png, at);
    if (at + 12 + length > png.size()) Refuse("cut short");
    const std::string_view type = png.substr(at + 4, 4);
    const std::string_view data = png.substr(at + 8, length);
    if (type == "IHDR") header = data;
    if (type == "IDAT") zlib.append(data);
    at += 12 + length;
  }
  // The size test comes first, since the later ones read up to byte 9.
  if (header.size() != 13 || BigEndian(header, 0) != kScreenWidth ||
      BigEndian(header, 4) != kScreenHeight || header[8] != 2 || header[9] != 3) {
    Refuse("not a 320 x 200 four-colour picture");
  }
  const std::string rows = StoredBlocks(zlib);
  // Four pixels share a byte and a filter byte leads each row, so 320 pixels take 81 bytes.
  const size_t rowBytes = kScreenWidth / 4 + 1;
  if (rows.size() != rowBytes * kScreenHeight) Refuse("wrong amount of pixels");
  Screen screen;
  for (int y = 0; y < kScreenHeight; ++y) {
    const size_t row = static_cast<size_t>(y) * rowBytes;
    if (rows[row] != '\0') Refuse("filtered rows");
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto byte = static_cast<uint8_t>(rows[row + 1 + static_cast<size_t>(x / 4)]);
      // The leftmost pixel sits in the top two bits: x = 5 reads the row's second pixel byte,
      // shifted right by 4.
      screen.SetPixel(x, y, (byte >> (6 - 2 * (x % 4))) & 3);
    }
  }
  return screen;
}

}  // namespace tutor
