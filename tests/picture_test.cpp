// SPDX-License-Identifier: GPL-3.0-or-later
// The picture format: header, byte packing and the bounds of malformed pictures.
#include "runtime/screen/picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace tutor {
namespace {

TEST(Picture, MakePictureSizesTheHeaderAndRows) {
  struct Case {
    int width, height;
    int16_t bitsWord;
    int bytesPerRow;
    size_t words;
  };
  for (const Case& c : std::vector<Case>{
           {8, 8, 16, 2, 2 + 8},         // the comma glyph's shape
           {182, 19, 364, 46, 2 + 437},  // 46 bytes a row, the last half byte padding
           {3, 3, 6, 1, 2 + 2},          // odd byte count rounds up to a whole word
           {0, 0, 0, 0, 2},
           {400, 300, 640, 80, 2 + 8000},  // larger than the screen is cut to the screen
       }) {
    const Picture picture = MakePicture(c.width, c.height);
    EXPECT_EQ(picture[0], c.bitsWord) << c.width;
    EXPECT_EQ(PictureBytesPerRow(picture), c.bytesPerRow) << c.width;
    EXPECT_EQ(picture.size(), c.words) << c.width;
    EXPECT_TRUE(PictureIsWellFormed(picture)) << c.width;
  }
}

TEST(Picture, BytesGoLowByteFirstAndPixelsLeftmostInTheTopBits) {
  // The comma glyph's word -4096 is the bytes 0 and 240: four background pixels, then two of
  // colour 3 and two of colour 0.
  Picture picture = {16, 1, -4096};
  EXPECT_EQ(PictureByte(picture, 0), 0);
  EXPECT_EQ(PictureByte(picture, 1), 240);
  const int expected[8] = {0, 0, 0, 0, 3, 3, 0, 0};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(PicturePixel(picture, x, 0), expected[x]) << x;

  Picture built = MakePicture(8, 1);
  SetPicturePixel(built, 4, 0, 3);
  SetPicturePixel(built, 5, 0, 3);
  EXPECT_EQ(built, picture);
  SetPictureByte(built, 0, 0x1B);
  EXPECT_EQ(built[2], static_cast<int16_t>(0xF01B));
  EXPECT_EQ(PicturePixel(built, 3, 0), 3);
  EXPECT_EQ(PicturePixel(built, 1, 0), 1);
}

TEST(Picture, RowsStartOnAFreshByte) {
  Picture picture = MakePicture(5, 2);  // 10 bits: 2 bytes a row
  SetPicturePixel(picture, 0, 1, 2);
  EXPECT_EQ(PictureByte(picture, 2), 0x80);
  SetPicturePixel(picture, 4, 0, 1);
  EXPECT_EQ(PictureByte(picture, 1), 0x40);
}

TEST(Picture, AccessOutsideThePictureIsHarmless) {
  Picture picture = MakePicture(4, 2);
  const Picture before = picture;
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, 2}, {0, -1}, {INT_MAX, INT_MIN}}) {
    SetPicturePixel(picture, x, y, 3);
    EXPECT_EQ(PicturePixel(picture, x, y), 0);
  }
  SetPictureByte(picture, -1, 0xFF);
  SetPictureByte(picture, 2, 0xFF);  // past the word list
  EXPECT_EQ(picture, before);
  EXPECT_EQ(PictureByte(picture, 99), 0);
  EXPECT_EQ(PictureByte(picture, INT_MIN), 0);
}

TEST(Picture, MalformedHeadersAreRecognised) {
  struct Case {
    Picture picture;
    bool wellFormed;
  };
  for (const Case& c : std::vector<Case>{
           {{}, false},
           {{16}, false},
           {{16, 2, 0}, false},  // one row short
           {{16, 2, 0, 0}, true},
           {{-2, 1, 0}, false},
           {{2, -1}, false},
           {{642, 1}, false},  // 321 pixels: wider than the screen
           {{640, 201}, false},
           {{32767, 32767, 0}, false},
           {{0, 0}, true},
       }) {
    EXPECT_EQ(PictureIsWellFormed(c.picture), c.wellFormed) << ::testing::PrintToString(c.picture);
    EXPECT_GE(PictureWidth(c.picture), 0);
    EXPECT_GE(PictureHeight(c.picture), 0);
  }
}

}  // namespace
}  // namespace tutor
