// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back tutorsim's screen pictures for the enlarged screenshot: what the encoder writes
// comes back pixel for pixel, and anything else is refused rather than misread.
#include "tools/screen_png.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/screen/png.h"

namespace tutor {
namespace {

TEST(ScreenPng, ReadsBackWhatTheEncoderWrote) {
  Screen screen;
  screen.DrawLine(0, 0, 319, 199, 1, LineShape::kLine);
  screen.DrawLine(5, 190, 300, 3, 2, LineShape::kFilledBox);
  screen.SetPixel(319, 0, 3);
  const Screen read = DecodeScreenPng(EncodePng(screen));
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x)
      ASSERT_EQ(read.Pixel(x, y), screen.Pixel(x, y)) << x << "," << y;
  }
}

TEST(ScreenPng, RefusesWhatItCannotRead) {
  Screen screen;
  screen.SetPixel(7, 7, 2);
  const std::string png = EncodePng(screen);
  struct Refusal {
    const char* what;
    std::string bytes;
  };
  for (const Refusal& c :
       {Refusal{"empty", ""}, Refusal{"not a PNG", "GIF89a" + png.substr(6)},
        Refusal{"cut short", png.substr(0, png.size() / 2)},
        Refusal{"enlarged", EncodePng(screen, 2)},
        Refusal{"colour picture", EncodeRgbaPng(320, 200, std::string(320 * 200 * 4, '\1'))}}) {
    EXPECT_THROW(DecodeScreenPng(c.bytes), std::runtime_error) << c.what;
  }
}

}  // namespace
}  // namespace tutor
