// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads back a screen picture as EncodePng (runtime/screen/png.h) writes it, one image pixel a screen
// pixel: tutorsim's --screen-png, so that the build can enlarge its screenshot.
#include <stdexcept>
#include <string_view>

#include "runtime/screen/screen.h"

namespace tutor {

// Throws std::runtime_error for anything but a 320 x 200 four-colour palette PNG in stored
// deflate blocks, without filters.
Screen DecodeScreenPng(std::string_view png);

}  // namespace tutor
