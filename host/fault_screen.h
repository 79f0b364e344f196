// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fault that ends a program, told in the window in words a grown-up can act on: what went
// wrong, with which file or folder, and what to do about it. The program still ends as before,
// with its line on standard error; the screen waits for a key, or a while, before it goes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace tutor {

struct FaultExplanation {
  std::string what;  // "The score file /srv/4b/Scores.DAT could not be saved: the disk is full."
  std::string help;  // "Make room on the disk, then start again."
};

// Reads a service's fault message ("Scores.DAT: cannot open: Permission denied", "printer:
// cannot write /srv/4b/printouts/x.pdf: No space left on device") or a data folder's.
FaultExplanation ExplainFault(std::string_view message, const std::filesystem::path& dataFolder);

// The faults that keep a program from starting (a settings file's line or the file itself, an
// environment variable, the command line, the data folder); nothing for any other message.
std::optional<FaultExplanation> ExplainStartupFault(std::string_view message);

inline constexpr double kFaultScreenSeconds = 30;

// Draws the explanation on a screen of its own and waits for a key or kFaultScreenSeconds;
// closing the window ends the wait at once.
void ShowFaultScreen(Runtime& runtime, const FaultExplanation& explanation);

}  // namespace tutor
