#pragma once
// The picture format every drawn picture shares: word 0 is the width in bits (two bits a pixel),
// word 1 the height in pixel rows, then the pixel rows top first as a byte stream packed into the
// words, low byte of each word first. A byte holds four pixels, the leftmost in its top two bits;
// each row starts on a fresh byte.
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

int PicturePixel(const Picture& picture, int x, int y);  // 0 outside the picture
void SetPicturePixel(Picture& picture, int x, int y, int colour);

}  // namespace tutor
