// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's PNG file: chunk structure and checksums, and the pixels read back.
#include "runtime/screen/png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/control.h"
#include "runtime/screen/palette.h"
#include "tests/file_text.h"
#include "tests/headless_rig.h"

namespace tutor {
namespace {

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // at() throws past the end, so a file cut short fails the test instead of reading stray memory.
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

// Bitwise CRC-32, written apart from the encoder's table so that the two check each other.
uint32_t ReferenceCrc(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char b : bytes) {
    crc ^= static_cast<uint8_t>(b);
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

struct Chunk {
  std::string type;
  std::string data;
};

// Splits the file into chunks, checking each chunk's CRC on the way.
std::vector<Chunk> ReadChunks(const std::string& png) {
  std::vector<Chunk> chunks;
  // The first chunk follows the 8-byte signature.
  size_t at = 8;
  while (at < png.size()) {
    const uint32_t length = BigEndian(png, at);
    Chunk chunk{png.substr(at + 4, 4), png.substr(at + 8, length)};
    // The checksum covers the type and the data but not the length in front of them.
    EXPECT_EQ(BigEndian(png, at + 8 + length), ReferenceCrc(chunk.type + chunk.data)) << chunk.type;
    chunks.push_back(chunk);
    // Length, type and checksum take 4 bytes each beside the data. IHDR with its 13 data bytes
    // takes 25, so the next chunk starts at 33.
    at += 12 + length;
  }
  return chunks;
}

// Unpacks a zlib stream made of stored deflate blocks and checks its Adler-32.
std::string InflateStored(const std::string& zlib) {
  // The two header bytes, read as one big-endian number, must divide by 31.
  EXPECT_EQ(((static_cast<uint8_t>(zlib[0]) << 8) | static_cast<uint8_t>(zlib[1])) % 31, 0);
  std::string out;
  size_t at = 2;
  bool last = false;
  while (!last) {
    const auto header = static_cast<uint8_t>(zlib.at(at));
    // Bit 0 marks the last block and bits 1 and 2 give its type, 0 for stored. A stored block's
    // data ends on a whole byte, so the next header can be read as a byte of its own.
    EXPECT_EQ(header & 0x06, 0) << "not a stored block";
    last = (header & 1) != 0;
    // Block lengths are low byte first, unlike the numbers in PNG chunks, and are followed by
    // their complement as a check.
    const unsigned length =
        static_cast<uint8_t>(zlib.at(at + 1)) | (static_cast<uint8_t>(zlib.at(at + 2)) << 8);
    const unsigned inverse =
        static_cast<uint8_t>(zlib.at(at + 3)) | (static_cast<uint8_t>(zlib.at(at + 4)) << 8);
    EXPECT_EQ(length ^ 0xFFFFu, inverse);
    out += zlib.substr(at + 5, length);
    at += 5 + length;
  }
  // Adler-32 keeps two sums modulo 65521, a starting at 1. For the single byte 0x61 both end at
  // 98, giving 0x00620062.
  uint32_t a = 1, b = 0;
  for (char c : out) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(BigEndian(zlib, at), (b << 16) | a);
  // Nothing may follow the 4 checksum bytes.
  EXPECT_EQ(at + 4, zlib.size());
  return out;
}

TEST(Png, EncodesTheScreenOnePixelForOnePixelInThePalette) {
  Screen screen;
  screen.SetPixel(0, 0, 1);
  screen.SetPixel(319, 0, 2);
  screen.SetPixel(5, 199, 3);
  const std::string png = EncodePng(screen);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  const std::vector<Chunk> chunks = ReadChunks(png);
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(BigEndian(chunks[0].data, 0), 320u);
  EXPECT_EQ(BigEndian(chunks[0].data, 4), 200u);
  // The length 5 is given because the string holds zero bytes, which would otherwise end it early.
  EXPECT_EQ(chunks[0].data.substr(8), std::string("\x02\x03\0\0\0", 5));  // 2-bit palette
  EXPECT_EQ(chunks[1].type, "PLTE");
  ASSERT_EQ(chunks[1].data.size(), 12u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<uint8_t>(chunks[1].data[3 * i]), kPalette[i].red);
    EXPECT_EQ(static_cast<uint8_t>(chunks[1].data[3 * i + 1]), kPalette[i].green);
    EXPECT_EQ(static_cast<uint8_t>(chunks[1].data[3 * i + 2]), kPalette[i].blue);
  }
  EXPECT_EQ(chunks[2].type, "IDAT");
  EXPECT_EQ(chunks[3].type, "IEND");

  const std::string rows = InflateStored(chunks[2].data);
  // A row is one filter byte and 320 / 4 = 80 bytes of pixels.
  ASSERT_EQ(rows.size(), 200u * 81u);
  auto pixel = [&](int x, int y) {
    // Four pixels share a byte, the leftmost in the top bits. Pixel 5 is in byte 2 of its row,
    // counting the filter byte as 0, and is shifted down by 4.
    const auto byte = static_cast<uint8_t>(rows[static_cast<size_t>(y * 81 + 1 + x / 4)]);
    return (byte >> (6 - 2 * (x % 4))) & 3;
  };
  for (int y = 0; y < 200; ++y) {
    // Filter 0 leaves the row's bytes as they are, which is what lets pixel() read them directly.
    // ASSERT stops at the first wrong pixel instead of reporting thousands.
    ASSERT_EQ(rows[static_cast<size_t>(y * 81)], '\0') << "filter of row " << y;
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, y), screen.Pixel(x, y)) << x << "," << y;
  }
}

TEST(Png, WritesTheFileAndReportsAFolderThatIsNotThere) {
  test_support::TempFolder folder;
  Screen screen;
  screen.DrawLine(0, 0, 319, 199, 2, LineShape::kLine);
  const std::filesystem::path path = folder.path() / "screen.png";
  WritePng(screen, path);
  EXPECT_EQ(test_support::ReadWholeFile(path), EncodePng(screen));

  // WritePng does not create the missing folder; the failure reaches the caller as a ServiceFault.
  EXPECT_THROW(WritePng(screen, folder.path() / "missing" / "screen.png"), ServiceFault);
}

TEST(Png, AnEnlargedScreenMakesEachPixelASquare) {
  Screen screen;
  screen.SetPixel(0, 0, 1);
  screen.SetPixel(1, 0, 2);
  screen.SetPixel(319, 199, 3);
  screen.DrawLine(10, 50, 200, 120, 2, LineShape::kLine);
  const std::vector<Chunk> chunks = ReadChunks(EncodePng(screen, 3));
  ASSERT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(BigEndian(chunks[0].data, 0), 960u);
  EXPECT_EQ(BigEndian(chunks[0].data, 4), 600u);
  const std::string rows = InflateStored(chunks[2].data);
  // Each row is a filter byte and 960 / 4 = 240 bytes. The 144600 bytes are more than two stored
  // blocks can hold, so the joining of blocks is tested here too.
  ASSERT_EQ(rows.size(), 600u * 241u);
  for (int y = 0; y < 600; ++y) {
    ASSERT_EQ(rows[static_cast<size_t>(y * 241)], '\0') << "filter of row " << y;
    for (int x = 0; x < 960; ++x) {
      const auto byte = static_cast<uint8_t>(rows[static_cast<size_t>(y * 241 + 1 + x / 4)]);
      // Dividing by 3 maps each square back to its pixel: columns 957 to 959 all come from 319.
      ASSERT_EQ((byte >> (6 - 2 * (x % 4))) & 3, screen.Pixel(x / 3, y / 3)) << x << "," << y;
    }
  }
}

TEST(Png, EncodesAnRgbaPictureRowByRow) {
  // Two rows of three pixels; each row gets filter byte 0 in front.
  const std::string rgba = std::string(
                               "\x00\x00\x00\x00"
                               "\x55\xff\xff\xff"
                               "\xff\x55\xff\x80",
                               12) +
                           std::string(
                               "\xff\xff\xff\xff"
                               "\x01\x02\x03\x04"
                               "\x00\x00\x00\xff",
                               12);
  const std::vector<Chunk> chunks = ReadChunks(EncodeRgbaPng(3, 2, rgba));
  // RGBA pixels carry their own colours, so there is no PLTE chunk and IDAT comes second.
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(BigEndian(chunks[0].data, 0), 3u);
  EXPECT_EQ(BigEndian(chunks[0].data, 4), 2u);
  EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x06\0\0\0", 5));  // 8-bit RGBA
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  EXPECT_EQ(InflateStored(chunks[1].data), '\0' + rgba.substr(0, 12) + '\0' + rgba.substr(12));

  // 256 x 256 pixels need more than one stored block.
  const std::string large(256u * 256u * 4u, '\x7f');
  // A stored block holds at most 65535 bytes, and 256 rows of 1025 make 262400, so at least five
  // blocks are needed.
  const std::string rows = InflateStored(ReadChunks(EncodeRgbaPng(256, 256, large))[1].data);
  ASSERT_EQ(rows.size(), 256u * 1025u);
  for (size_t y = 0; y < 256; ++y) {
    ASSERT_EQ(rows[y * 1025], '\0') << "filter of row " << y;
    // The filter bytes shift the encoded rows against the source: row 2 starts at 2050 in one and
    // 2048 in the other.
    ASSERT_EQ(rows.substr(y * 1025 + 1, 1024), large.substr(y * 1024, 1024)) << "row " << y;
  }
}

}  // namespace
}  // namespace tutor
