// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reasons a file or folder could not be used, as the system gives them in a fault's message,
// in plain words with what a grown-up can do about it: for the fault screen that ends a program
// and for the screens that say so and go on.
#include <string_view>

namespace tutor {

struct FaultReason {
  std::string_view system;  // the end of the message: strerror's text, or our own words
  std::string_view plain;   // "the disk is full"
  std::string_view help;    // "Make room on the disk, then start again."
};

// The reason the message gives, or nullptr when it gives none we know.
const FaultReason* FindFaultReason(std::string_view message);

}  // namespace tutor
