// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts rewritten for the ear: what the voice says for a text the screen shows.
#include <cstdint>
#include <string>
#include <string_view>

namespace tutor {

// "three hundred forty-five", "one thousand two hundred thirty-four", "zero"; from 0 to
// 999,999,999,999.
std::string NumberInWords(int64_t number);

// The text as the voice should say it: the ear table's rewrites (runtime/voice/ear_table.h),
// "(2-5)" as "two to five", numbers with or without thousands commas in words, words of three
// or more capitals in small letters (so that they are read, not spelled; initials stay
// spelled), brackets left out and blanks evened.
std::string ForTheEar(std::string_view text);

// About how long a voice at that rate takes to say a text as ForTheEar gives it: its pauses
// and each word at about the rate's pace ("twenty-one" is two words). The headless
// voice's durations, and a bound for a voice that cannot tell when it is done.
double SayingSeconds(std::string_view said, int wordsPerMinute);

}  // namespace tutor
