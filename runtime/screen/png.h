// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen as a PNG image: 320 x 200, one image pixel per screen pixel unless enlarged, in the
// colours of runtime/screen/palette.h. Written without an image library, so nothing extra needs
// installing.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/screen/screen.h"

namespace tutor {

// The whole PNG file as bytes. A scale above 1 makes each screen pixel a square of that many
// image pixels (the enlarged screenshot of the menu entry's metainfo).
std::string EncodePng(const Screen& screen, int scale = 1);

// Writes the PNG file; ServiceFault when the file cannot be written.
void WritePng(const Screen& screen, const std::filesystem::path& path);

// Any picture with transparency (the desktop icon): rows of red, green, blue, alpha bytes,
// width * height * 4 of them.
std::string EncodeRgbaPng(int width, int height, std::string_view rgba);

}  // namespace tutor
