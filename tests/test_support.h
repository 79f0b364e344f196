// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks the tests share: ink and colours counted in a box of the screen, a picture found at its
// place, sounds counted by their music, a row's text trimmed, and the names of parameterized
// cases.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/screen/picture.h"
#include "runtime/screen/screen.h"
#include "tests/headless_rig.h"

namespace tutor::test_support {

// Pixels of the colour in the box from (x1, y1) to (x2, y2), both corners included.
inline int CountColour(const Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += screen.Pixel(x, y) == colour;
  }
  return count;
}

// Pixels of any colour but 0 in the box from (x1, y1) to (x2, y2), both corners included.
inline int CountInk(const Screen& screen, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += screen.Pixel(x, y) != 0;
  }
  return count;
}

// True when every pixel of the picture shows, in its own colour, with its top-left at (x, y).
inline bool PictureShownAt(const Screen& screen, const Picture& picture, int x, int y) {
  for (int row = 0; row < PictureHeight(picture); ++row) {
    for (int column = 0; column < PictureWidth(picture); ++column) {
      if (screen.Pixel(x + column, y + row) != PicturePixel(picture, column, row)) return false;
    }
  }
  return true;
}

// How many of the sounds (anything with a `music` text) are this music string or "beep".
template <typename Sounds>
int CountSounds(const Sounds& sounds, std::string_view music) {
  int count = 0;
  for (const auto& sound : sounds) count += sound.music == music;
  return count;
}

// How many sounds of this kind the rig's headless backend captured.
inline int CountSounds(const HeadlessRig& rig, std::string_view music) {
  return CountSounds(rig.capture->sounds, music);
}

// The text without the blanks at its ends, as a screen row is read.
inline std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The name generator of every parameterized suite: a case's `name`, so that test names read
// Suite.Behaviour/CaseName and stay the same from build to build. Give the case type a PrintTo
// that prints the same name.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace tutor::test_support
