// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/screen/png.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "runtime/control.h"
#include "runtime/screen/palette.h"

namespace tutor {
namespace {

// Builds PNG files in memory, either from the screen as a two-bit palette image or from a buffer
// of RGBA bytes. Both encoders prepare rows with a leading filter byte, wrap them with StoredZlib
// and emit the parts through AppendChunk. The order of those calls matters, since PNG requires
// IHDR first, PLTE ahead of IDAT, and IEND last. WritePng saves the screen version to disk.
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr int kBitDepth = 2;  // four palette colours, four pixels a byte
constexpr int kPaletteColourType = 3;
constexpr int kRgbaColourType = 6;
// A stored deflate block has a 16-bit length field, so longer data must be split.
constexpr size_t kStoredBlockLimit = 65535;

// Entry n is byte n pushed through eight steps of the bit-reversed CRC-32 polynomial. Entry 128
// shifts down to 1 in seven steps, and the eighth turns it into 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes) c = kCrcTable[(c ^ static_cast<uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Keeps two running sums, a of the bytes and b of the successive values of a. The single byte 97
// gives a = 98 and b = 98, so 0x00620062. The cast to uint8_t matters, because a negative char
// would otherwise be added as a huge number.
uint32_t Adler32(std::string_view bytes) {
  constexpr uint32_t kModulus = 65521;
  uint32_t a = 1;
  uint32_t b = 0;
  for (char byte : bytes) {
    a = (a + static_cast<uint8_t>(byte)) % kModulus;
    b = (b + a) % kModulus;
  }
  return (b << 16) | a;
}

// PNG stores its integers most significant byte first: 320 becomes 00 00 01 40.
void AppendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone while the CRC covers type and data, which is why the two are
// joined before the checksum is taken.
void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  std::string typed(type);
  typed.append(data);
  out.append(typed);
  AppendBigEndian(out, Crc32(typed));
}

// Filter byte 0 (none) before each row, then the row's pixels packed four to a byte.
std::string ScanLines(const Screen& screen, int scale) {
  const int width = kScreenWidth * scale;
  std::string raw;
  raw.reserve(static_cast<size_t>(kScreenHeight * scale) * (width / 4 + 1));
  for (int y = 0; y < kScreenHeight * scale; ++y) {
    raw.push_back('\0');
    for (int x = 0; x < width; x += 4) {
      int packed = 0;
      // The first pixel ends up in the top two bits: colours 3, 0, 1, 2 pack to 0xC6. Dividing by
      // scale repeats pixels, so at scale 2 image columns 0 and 1 both read screen column 0. The
      // width is a multiple of 4, so a group never crosses the row's end.
      for (int i = 0; i < 4; ++i) packed = (packed << 2) | screen.Pixel((x + i) / scale, y / scale);
      raw.push_back(static_cast<char>(packed));
    }
  }
  return raw;
}

// A zlib stream of uncompressed deflate blocks: the image is small and this needs no compressor.
std::string StoredZlib(std::string_view raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  // The body runs at least once, so empty input still yields the final block that a deflate stream
  // must have.
  do {
    const size_t length = std::min(kStoredBlockLimit, raw.size() - at);
    const bool last = at + length == raw.size();
    out.push_back(last ? '\x01' : '\x00');
    const auto len16 = static_cast<uint16_t>(length);
    // Each length is followed by its complement, both low byte first, unlike the PNG fields. An
    // unscaled screen is 200 * 81 = 16200 bytes, written as 48 3F B7 C0.
    const auto nlen16 = static_cast<uint16_t>(~len16);
    out.push_back(static_cast<char>(len16 & 0xFF));
    out.push_back(static_cast<char>(len16 >> 8));
    out.push_back(static_cast<char>(nlen16 & 0xFF));
    out.push_back(static_cast<char>(nlen16 >> 8));
    out.append(raw.substr(at, length));
    at += length;
  } while (at < raw.size());
  // The checksum covers the raw bytes only, without the block headers, and is big-endian again.
  AppendBigEndian(out, Adler32(raw));
  return out;
}

std::string Header(int width, int height, int bitDepth, int colourType) {
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(width));
  AppendBigEndian(header, static_cast<uint32_t>(height));
  header.push_back(static_cast<char>(bitDepth));
  header.push_back(static_cast<char>(colourType));
  header.append(3, '\0');  // deflate, adaptive filtering, no interlace
  return header;
}

}  // namespace

std::string EncodePng(const Screen& screen, int scale) {
  std::string png(kSignature);
  AppendChunk(png, "IHDR",
              Header(kScreenWidth * scale, kScreenHeight * scale, kBitDepth, kPaletteColourType));

  std::string palette;
  // Palette order gives the pixel values their meaning: entry i is the colour shown for pixel
  // value i.
  for (const Rgb& colour : kPalette) {
    palette.push_back(static_cast<char>(colour.red));
    palette.push_back(static_cast<char>(colour.green));
    palette.push_back(static_cast<char>(colour.blue));
  }
  AppendChunk(png, "PLTE", palette);
  AppendChunk(png, "IDAT", StoredZlib(ScanLines(screen, scale)));
  AppendChunk(png, "IEND", "");
  return png;
}

std::string EncodeRgbaPng(int width, int height, std::string_view rgba) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (rowBytes + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');
    // Every row is cut from the buffer by its offset, so rgba must hold all height rows; substr
    // throws when a row would start past the end.
    raw.append(rgba.substr(static_cast<size_t>(y) * rowBytes, rowBytes));
  }
  std::string png(kSignature);
  AppendChunk(png, "IHDR", Header(width, height, 8, kRgbaColourType));
  AppendChunk(png, "IDAT", StoredZlib(raw));
  AppendChunk(png, "IEND", "");
  return png;
}

void WritePng(const Screen& screen, const std::filesystem::path& path) {
  const std::string png = EncodePng(screen);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closing before the last test flushes buffered bytes, so a write that fails only at that point
  // is still reported. A failed open skips both steps and reaches the same throw.
  if (out) out.close();
  if (!out) throw ServiceFault("screen picture: cannot write " + path.string());
}

}  // namespace tutor
