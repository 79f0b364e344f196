// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A note drawn in a framed box over the screen: the window's notices and its own questions.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen/screen.h"

namespace tutor {

enum class NoticePlace {
  kOverEmptyRows,  // the lowest rows with nothing drawn on them, else where it covers least,
                   // never over the lowest thing on the screen (the key it asks for)
  kCentre,         // the middle of the screen, over whatever is there (a question)
};

inline constexpr int kNoticeWidth = 36;     // characters on a line of the box
inline constexpr int kLongestNotice = 6;    // lines; the rest is left out

// The text broken into lines at blanks; a word longer than a line (a folder's name) breaks after
// a "/" where it can.
std::vector<std::string> NoticeLines(std::string_view text);

// The box's first text row for the lines on this screen, as DrawNotice places it.
int NoticeTopRow(const Screen& screen, int lineCount, int width, NoticePlace place);

// Draws the box onto screen (a copy of the program's: the caller shows it and keeps the program's
// own screen as it was).
void DrawNotice(Screen& screen, std::string_view text, NoticePlace place);

}  // namespace tutor
