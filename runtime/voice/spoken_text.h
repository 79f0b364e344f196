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

// The text as the voice should say it: the ear table's rewrites (runtime/voice/ear_table.h), "(2-5)"
// as "two to five", numbers with or without thousands commas in words, words in capitals in
// small letters (so that they are read, not spelled), brackets left out and blanks evened.
std::string ForTheEar(std::string_view text);

}  // namespace tutor
