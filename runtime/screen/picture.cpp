// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/screen/picture.h"

#include <algorithm>
#include <cstddef>

namespace tutor {
namespace {

// Reads and writes pictures stored as a two-word header and a packed stream of two-bit pixels. The
// pixel functions turn x and y into a byte index, and the byte functions turn that index into one
// half of a word. Reads outside the data give 0 and writes there are dropped, so a header that
// promises too much does not lead past the end of the vector.
constexpr int kHeaderWords = 2;
constexpr int kMaxWidthPixels = 320;
constexpr int kMaxHeight = 200;

int WidthInBits(const Picture& picture) {
  return picture.size() < kHeaderWords ? 0 : std::max(0, static_cast<int>(picture[0]));
}

// Bytes the header promises; 64-bit so that no header can overflow it.
long long DeclaredBytes(const Picture& picture) {
  return static_cast<long long>(PictureBytesPerRow(picture)) * PictureHeight(picture);
}

}  // namespace

// An odd bit count drops the half pixel: 5 bits make 2 pixels.
int PictureWidth(const Picture& picture) { return WidthInBits(picture) / 2; }

int PictureHeight(const Picture& picture) {
  return picture.size() < kHeaderWords ? 0 : std::max(0, static_cast<int>(picture[1]));
}

// Rounds up so a partly used byte still counts: 5 pixels are 10 bits, and (10 + 7) / 8 gives 2
// bytes.
int PictureBytesPerRow(const Picture& picture) { return (WidthInBits(picture) + 7) / 8; }

bool PictureIsWellFormed(const Picture& picture) {
  // The raw header words are tested because the size functions turn negatives into 0, which would
  // hide them here.
  if (picture.size() < kHeaderWords || picture[0] < 0 || picture[1] < 0) return false;
  if (PictureWidth(picture) > kMaxWidthPixels || PictureHeight(picture) > kMaxHeight) return false;
  // Rows are padded to bytes, not words, so only the total is rounded up: 3 rows of 1 byte need 2
  // words.
  const long long wordsNeeded = (DeclaredBytes(picture) + 1) / 2;
  return static_cast<long long>(picture.size()) - kHeaderWords >= wordsNeeded;
}

Picture MakePicture(int widthPixels, int height) {
  // Clamping comes first so that both header values fit a 16-bit word; the largest width is stored
  // as 640 bits.
  widthPixels = std::clamp(widthPixels, 0, kMaxWidthPixels);
  height = std::clamp(height, 0, kMaxHeight);
  const int bytesPerRow = (2 * widthPixels + 7) / 8;
  const size_t dataWords = (static_cast<size_t>(bytesPerRow) * static_cast<size_t>(height) + 1) / 2;
  Picture picture(kHeaderWords + dataWords, 0);
  picture[0] = static_cast<int16_t>(2 * widthPixels);
  picture[1] = static_cast<int16_t>(height);
  return picture;
}

uint8_t PictureByte(const Picture& picture, int byteIndex) {
  if (byteIndex < 0) return 0;
  // Byte 5 falls in word 2 + 5 / 2 = 4, and being odd it is that word's high half.
  const size_t word = kHeaderWords + static_cast<size_t>(byteIndex) / 2;
  if (word >= picture.size()) return 0;
  return WordByte(picture[word], static_cast<size_t>(byteIndex));
}

void SetPictureByte(Picture& picture, int byteIndex, uint8_t value) {
  if (byteIndex < 0) return;
  const size_t word = kHeaderWords + static_cast<size_t>(byteIndex) / 2;
  if (word >= picture.size()) return;
  auto bits = static_cast<uint16_t>(picture[word]);
  if (byteIndex % 2 == 0) {
    bits = static_cast<uint16_t>((bits & 0xFF00) | value);
  } else {
    bits = static_cast<uint16_t>((bits & 0x00FF) | (value << 8));
  }
  picture[word] = static_cast<int16_t>(bits);
}

void WritePictureWords(Picture& picture, int firstByte, const int16_t* words, int count) {
  for (int i = 0; i < count; ++i) {
    // Going byte by byte lets a source word straddle two picture words: with firstByte 3, its low
    // byte fills the high half of word 3 and its high byte the low half of word 4.
    SetPictureByte(picture, firstByte + 2 * i, WordByte(words[i], 0));
    SetPictureByte(picture, firstByte + 2 * i + 1, WordByte(words[i], 1));
  }
}

int PicturePixel(const Picture& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= PictureWidth(picture) || y >= PictureHeight(picture)) return 0;
  const uint8_t byte = PictureByte(picture, y * PictureBytesPerRow(picture) + x / 4);
  // For x = 5 the byte is the row's second one and the shift is 6 - 2 * 1 = 4, which selects bits
  // 5 and 4.
  return (byte >> (6 - 2 * (x % 4))) & 3;
}

void SetPicturePixel(Picture& picture, int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= PictureWidth(picture) || y >= PictureHeight(picture)) return;
  const int byteIndex = y * PictureBytesPerRow(picture) + x / 4;
  const int shift = 6 - 2 * (x % 4);
  // Only this pixel's two bits are cleared, so the other three pixels in the byte survive.
  const int cleared = PictureByte(picture, byteIndex) & ~(3 << shift);
  SetPictureByte(picture, byteIndex, static_cast<uint8_t>(cleared | ((colour & 3) << shift)));
}

}  // namespace tutor
