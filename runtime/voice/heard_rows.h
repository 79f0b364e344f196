// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the listener has heard of the text screen: the rows as they stood when they were last
// read aloud, so that a wait for a key reads out only the rows that changed since.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen/screen.h"

namespace tutor {

using TextRows = std::array<std::string, kTextRows>;

class HeardRows {
 public:
  HeardRows();

  // The rows that changed since they were last heard, top to bottom, each without its outer
  // blanks; then counts the whole screen heard. Left out: rows that are blank now, and rows
  // whose only new characters are keys the pupil typed since (typed), which the program echoes.
  // A sentence wrapped onto the next changed row is one text: a row that ends in a comma, or
  // without a full stop, "!", "?" or ":" before a row that goes on in small letters.
  std::vector<std::string> TakeChanged(const TextRows& rows, std::string_view typed);

  // Counts rows first to last (1 to 25) heard as they stand: they were said another way.
  void MarkHeard(const TextRows& rows, int first, int last);

 private:
  TextRows heard_;
};

}  // namespace tutor
