// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/voice/heard_rows.h"

#include <algorithm>
#include <cctype>

namespace tutor {

namespace {

char Lowered(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Every character that is new in the row is one of the typed keys (a program may echo a key in
// the other case, as "y" for "Y"), and there are no more of them than keys typed.
bool OnlyEchoes(const std::string& before, const std::string& now, std::string_view typed) {
  size_t added = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    const char before_i = i < before.size() ? before[i] : ' ';
    if (now[i] == before_i || now[i] == ' ') continue;
    const bool typedKey = std::any_of(typed.begin(), typed.end(),
                                      [&](char key) { return Lowered(key) == Lowered(now[i]); });
    if (!typedKey) return false;
    ++added;
  }
  return added <= typed.size();
}

std::string Trimmed(const std::string& row) {
  const size_t first = row.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

bool RunsOnto(const std::string& text, const std::string& next) {
  const char last = text.back();
  if (last == ',') return true;
  const bool ended = last == '.' || last == '!' || last == '?' || last == ':';
  return !ended && next[0] >= 'a' && next[0] <= 'z';
}

}  // namespace

HeardRows::HeardRows() { heard_.fill(std::string(kTextColumns, ' ')); }

std::vector<std::string> HeardRows::TakeChanged(const TextRows& rows, std::string_view typed) {
  std::vector<std::string> changed;
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows[row] == heard_[row]) continue;
    std::string text = Trimmed(rows[row]);
    if (text.empty() || OnlyEchoes(heard_[row], rows[row], typed)) continue;
    if (!changed.empty() && RunsOnto(changed.back(), text)) {
      changed.back() += " " + text;
    } else {
      changed.push_back(std::move(text));
    }
  }
  heard_ = rows;
  return changed;
}

void HeardRows::MarkHeard(const TextRows& rows, int first, int last) {
  for (int row = std::max(first, 1); row <= std::min(last, kTextRows); ++row) {
    heard_[static_cast<size_t>(row - 1)] = rows[static_cast<size_t>(row - 1)];
  }
}

}  // namespace tutor
