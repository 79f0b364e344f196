// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The runtime's conversions between numbers and texts.
#include <string>
#include <string_view>

namespace tutor {

// The text of a number: a leading blank unless negative, then the digits ("7" -> " 7",
// -3 -> "-3", 2.5 -> " 2.5"). Whole values print without a decimal point.
std::string NumberText(double value);

// A number as the screen prints it: NumberText followed by one blank.
std::string PrintedNumber(double value);

// A text's value: its leading digits (blanks before them skipped, an optional sign), 0 for "".
double TextValue(std::string_view text);

// Right-aligned in the width of a "####"-style format of # characters ("####" -> 4 places);
// a number too wide is printed whole with "%" in front.
std::string FormatHashes(std::string_view format, double value);

}  // namespace tutor
