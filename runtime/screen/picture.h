// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture format every drawn picture shares: word 0 is the width in bits (two bits a pixel),
// word 1 the height in pixel rows, then the pixel rows top first as a byte stream packed into the
// words, low byte of each word first. A byte holds four pixels, the leftmost in its top two bits;
// each row starts on a fresh byte.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tutor {

using Picture = std::vector<int16_t>;

int PictureWidth(const Picture& picture);        // pixels; 0 when the header is missing
int PictureHeight(const Picture& picture);       // pixel rows; 0 when the header is missing
int PictureBytesPerRow(const Picture& picture);  // ceil(width in bits / 8)

// True when the header is sane (width and height 0 to 320 x 200 or smaller, not negative) and
// the list holds enough words for every row.
bool PictureIsWellFormed(const Picture& picture);

Picture MakePicture(int widthPixels, int height);  // every pixel colour 0

uint8_t PictureByte(const Picture& picture, int byteIndex);  // 0 past the end
void SetPictureByte(Picture& picture, int byteIndex, uint8_t value);
// The byte at byteIndex of the stream, taken from the word that holds it: the low byte for an
// even index, the high byte for an odd one.
inline uint8_t WordByte(int16_t word, size_t byteIndex) {
  const auto bits = static_cast<uint16_t>(word);
  return static_cast<uint8_t>(byteIndex % 2 == 0 ? bits & 0xFF : bits >> 8);
}
// Writes count words into the byte stream from firstByte on, which may be odd, low byte of
// each word first; bytes past the picture's words are dropped.
void WritePictureWords(Picture& picture, int firstByte, const int16_t* words, int count);

int PicturePixel(const Picture& picture, int x, int y);  // 0 outside the picture
void SetPicturePixel(Picture& picture, int x, int y, int colour);

}  // namespace tutor
