// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How texts written for the eye are said: marks and short forms a reader takes in at a glance
// but a speech synthesiser would spell out or skip. Numbers, ranges such as "(2-5)" and words in
// capitals are rewritten by rule (runtime/voice/spoken_text.h) after this table.
#include <array>
#include <string_view>

namespace tutor::ear {

struct Rewrite {
  std::string_view written;
  std::string_view said;
};

// Read from the left; at each place the first row that matches there wins. A row that begins or
// ends with a letter or digit matches only whole words ("Esc" is not found in "Escape").
inline constexpr std::array<Rewrite, 12> kRewrites = {{
    {"Y/N", "Press Y for yes, or N for no."},
    {"Press SPACE", "press the space bar"},
    {"SPACE", "the space bar"},
    {"Press <ESC>", "press the Escape key"},
    {"<ESC>", "the Escape key"},
    {"Esc", "Escape"},
    {"PgUp PgDn", "Page Up, Page Down,"},
    {"F2", "F two"},
    {"%", " percent"},
    {" + ", " plus "},
    {" =", " equals"},
    {"...", "."},
}};

// Left out of what is said: brackets and the blanks of a form.
inline constexpr std::string_view kUnsaid = "()<>_";

}  // namespace tutor::ear
