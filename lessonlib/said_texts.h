// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the voice says of the shared frame's pictures, which a pupil who cannot read yet would
// otherwise only see.
#include <string_view>

namespace tutor::said_texts {

// The continue picture: the screen waits for Space (or Esc).
inline constexpr std::string_view kContinue = "Press the space bar to go on.";

}  // namespace tutor::said_texts
