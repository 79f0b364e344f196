// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/csv_lines.h"

#include <algorithm>
#include <optional>

namespace tutor::csv {

namespace {

size_t NextLineStart(std::string_view text, size_t from) {
  const size_t end = text.find('\n', from);
  return end == std::string_view::npos ? text.size() : end + 1;
}

// A quoted field from the opening quote at `open`: its text, and the place after its closing
// quote; nullopt when no closing quote comes within `window`.
std::optional<size_t> ReadQuoted(std::string_view window, size_t open, std::string& unquoted,
                                 std::string_view& field) {
  const size_t from = open + 1;
  bool doubled = false;
  for (size_t at = from;;) {
    const size_t quote = window.find('"', at);
    if (quote == std::string_view::npos) return std::nullopt;
    if (quote + 1 < window.size() && window[quote + 1] == '"') {
      if (!doubled) unquoted.clear();
      doubled = true;
      unquoted.append(window.substr(at, quote + 1 - at));
      at = quote + 2;
      continue;
    }
    if (doubled) {
      unquoted.append(window.substr(at, quote - at));
      field = unquoted;
    } else {
      field = window.substr(from, quote - from);
    }
    return quote + 1;
  }
}

void Keep(LineFields& fields, std::string_view field) {
  if (fields.count < kMostFields) fields.views[fields.count] = field;
  ++fields.count;
}

// A quoted field may hold line ends, but no line runs past kLongestLine bytes: a quote left
// open (a stray one) marks its own line damaged and the next line is read as usual, so the
// whole text is read in one pass whatever its quotes.
size_t ReadLineFields(std::string_view text, size_t start, LineFields& fields) {
  fields.count = 0;
  fields.damaged = false;
  // Most lines hold no quote at all: their fields are read in place, in one pass over the line
  // that stops only at the few bytes that matter.
  static constexpr auto kStops = [] {
    std::array<bool, 256> stops{};
    stops[static_cast<unsigned char>(',')] = true;
    stops[static_cast<unsigned char>('\n')] = true;
    stops[static_cast<unsigned char>('"')] = true;
    return stops;
  }();
  const char* const begin = text.data();
  const char* const textEnd = begin + text.size();
  const char* fieldStart = begin + start;
  for (const char* at = fieldStart;; ++at) {
    while (at != textEnd && !kStops[static_cast<unsigned char>(*at)]) ++at;
    if (at == textEnd || *at == '\n') {
      const char* last = at;
      if (last > fieldStart && last[-1] == '\r') --last;
      Keep(fields, std::string_view(fieldStart, static_cast<size_t>(last - fieldStart)));
      return static_cast<size_t>(at - begin) + (at != textEnd ? 1 : 0);
    }
    if (*at == '"') {
      fields.count = 0;
      break;
    }
    Keep(fields, std::string_view(fieldStart, static_cast<size_t>(at - fieldStart)));
    fieldStart = at + 1;
  }
  const std::string_view window = text.substr(0, std::min(text.size(), start + kLongestLine));
  size_t at = start;
  for (;;) {
    std::string_view field;
    std::string& unquoted = fields.unquoted[std::min(fields.count, kMostFields - 1)];
    if (at < text.size() && text[at] == '"') {
      const std::optional<size_t> after = ReadQuoted(window, at, unquoted, field);
      if (!after) {
        fields.damaged = true;
        return NextLineStart(text, start);
      }
      at = *after;
    } else {
      const size_t end = std::min(text.find_first_of(",\n", at), text.size());
      field = text.substr(at, end - at);
      if (!field.empty() && field.back() == '\r' && (end == text.size() || text[end] == '\n')) {
        field.remove_suffix(1);
      }
      at = end;
    }
    Keep(fields, field);
    if (at >= text.size()) return text.size();
    if (text[at] == ',') {
      ++at;
      continue;
    }
    if (text[at] == '\n') return at + 1;
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
    // Something after a closing quote: not a line this program wrote.
    fields.damaged = true;
    return NextLineStart(text, at);
  }
}

}  // namespace

// A longer line is damaged too, quoted or not: the writers never write one.
size_t ReadLine(std::string_view text, size_t start, LineFields& fields) {
  const size_t next = ReadLineFields(text, start, fields);
  if (next - start > kLongestLine) fields.damaged = true;
  return next;
}

int WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 6) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string_view WithoutFormulaGuard(std::string_view field) {
  if (field.size() > 1 && field[0] == '\'' &&
      std::string_view("=+-@\t\r").find(field[1]) != std::string_view::npos) {
    field.remove_prefix(1);
  }
  return field;
}

}  // namespace tutor::csv
