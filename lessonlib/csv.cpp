// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonlib/csv.h"

namespace tutor::csv {

namespace {

// Writes values as comma-separated text and reads such text back. Line joins its fields as they
// stand, so text must pass through Field first to be guarded and quoted. Parse goes through the
// text once, with one flag telling whether it is inside quotes, where commas and line ends are
// plain content.
bool StartsLikeAFormula(std::string_view text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string Field(std::string_view text) {
  // The guard goes on before the quoting test so that it ends up inside the quotes: -5,2 becomes
  // "'-5,2".
  std::string guarded = StartsLikeAFormula(text) ? "'" : "";
  guarded += text;
  if (guarded.find_first_of(",\"\r\n") == std::string::npos) return guarded;
  std::string quoted = "\"";
  for (char c : guarded) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string Field(long long number) { return std::to_string(number); }

std::string Line(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += fields[i];
  }
  line += "\r\n";
  return line;
}

std::vector<std::vector<std::string>> Parse(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  bool lineStarted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // The doubled quote must be tested before the single one, or the first of the pair would end
      // the quoted part. Skipping the second makes "a""b" read as a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    lineStarted = true;
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      // A moved-from string has no specified content, so it is cleared before reuse.
      field.clear();
    } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      if (c == '\r') ++i;
      // An empty line therefore gives one empty field, not an empty list.
      fields.push_back(std::move(field));
      field.clear();
      lines.push_back(std::move(fields));
      fields.clear();
      lineStarted = false;
    } else {
      field += c;
    }
  }
  // Keeps a last line that has no line end, even with a quote left open: "a,b" gives one line of
  // two fields. After a final line end nothing is pending, so no extra line appears.
  if (lineStarted || quoted) {
    fields.push_back(std::move(field));
    lines.push_back(std::move(fields));
  }
  return lines;
}

}  // namespace tutor::csv
