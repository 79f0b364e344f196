// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Print jobs as text a test can compare and a reader can check column by column.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/file_text.h"

namespace tutor::test_support {

// The byte stream with its control characters made visible: SO as "<SO>", FF as "<FF>", the
// carriage return and line feed that end a print line as "$" and a new line, and any other
// control character, a lone CR or LF included, as "<NN>" with its code.
inline std::string VisiblePrint(std::string_view bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      text += "$\n";
      ++i;
    } else if (c == '\x0e') {
      text += "<SO>";
    } else if (c == '\x0c') {
      text += "<FF>";
    } else if (static_cast<unsigned char>(c) < 32) {
      text += "<" + std::to_string(static_cast<int>(c)) + ">";
    } else {
      text += c;
    }
  }
  return text;
}

// The job's pages, split at each form feed, as print lines with SO and FF taken out, so that
// an index into a line is its printer column less one.
inline std::vector<std::vector<std::string>> PrintedPages(std::string_view bytes) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
      const bool pageEnds = !line.empty() && line.back() == '\x0c';
      if (pageEnds) line.pop_back();
      if (!pageEnds || !line.empty()) pages.back().push_back(line);
      line.clear();
      if (pageEnds) pages.emplace_back();
    } else if (c != '\x0e') {
      line += c;
    }
  }
  if (!line.empty()) pages.back().push_back(line);
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

// A golden page file of tests/pages, in the form VisiblePrint writes.
inline std::string GoldenPage(std::string_view name) {
  return ReadWholeFile(std::string(TUTOR_SOURCE_DIR) + "/tests/pages/" + std::string(name) +
                       ".txt");
}

}  // namespace tutor::test_support
