// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/news_changelog.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <vector>

namespace tutor {
namespace {

// Parses NEWS.md into sections completely before writing anything, so a fault yields an exception
// and no partial changelog. Heading checks the form of a date, and SignatureDate later whether
// that day exists. DebianChangelog keeps the heading's line number beside each section, so that
// faults found while writing can still name their line.
constexpr size_t kWidth = 78;

struct Section {
  std::string version;
  int year = 0;
  unsigned month = 0, day = 0;
  std::vector<std::string> items;
};

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1.1.0 (2026-12-21)": the version and its day.
std::optional<Section> Heading(std::string_view text) {
  const size_t blank = text.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return std::nullopt;
  const std::string_view date = text.substr(blank + 1);
  // The length is tested first, so the fixed positions after it are in range. The digit tests keep
  // std::stoi from throwing below.
  if (date.size() != 12 || date[0] != '(' || date[5] != '-' || date[8] != '-' || date[11] != ')' ||
      !AllDigits(date.substr(1, 4)) || !AllDigits(date.substr(6, 2)) ||
      !AllDigits(date.substr(9, 2))) {
    return std::nullopt;
  }
  Section section;
  section.version = std::string(text.substr(0, blank));
  section.year = std::stoi(std::string(date.substr(1, 4)));
  section.month = static_cast<unsigned>(std::stoi(std::string(date.substr(6, 2))));
  section.day = static_cast<unsigned>(std::stoi(std::string(date.substr(9, 2))));
  return section;
}

// RFC 5322 date, as dpkg wants it: "Mon, 21 Dec 2026 12:00:00 +0000".
std::string SignatureDate(const Section& section, int line) {
  using namespace std::chrono;
  const year_month_day date{year{section.year}, month{section.month}, day{section.day}};
  // Refuses days such as 2026-02-30, and a month of 0 or 13 before it is used as an index into
  // kMonths.
  if (!date.ok()) throw NewsError("NEWS.md:" + std::to_string(line) + ": no such day");
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // c_encoding counts from Sunday as 0, the order of kDays.
  const weekday weekDay{sys_days{date}};
  std::ostringstream out;
  out << kDays[weekDay.c_encoding()] << ", " << (section.day < 10 ? "0" : "") << section.day << " "
      << kMonths[section.month - 1] << " " << section.year << " 12:00:00 +0000";
  return out.str();
}

// The item as "  * " and "    " lines of at most kWidth columns, broken at blanks.
void WriteItem(const std::string& item, std::ostringstream& out) {
  std::istringstream words(item);
  std::string word, line = "  *";
  while (words >> word) {
    // Both line starts are three long, so a line over 4 already holds a word; a word too long for
    // any line thus stands alone instead of leaving an empty line before it. At 70 columns a word
    // of 7 still fits (70 + 1 + 7 = 78), one of 8 moves on.
    if (line.size() > 4 && line.size() + 1 + word.size() > kWidth) {
      out << line << "\n";
      line = "   ";
    }
    line += " " + word;
  }
  out << line << "\n";
}

}  // namespace

std::string DebianChangelog(std::string_view news, const ChangelogHeader& header) {
  std::vector<Section> sections;
  std::vector<int> headingLines;
  std::istringstream lines{std::string(news)};
  std::string text;
  for (int number = 1; std::getline(lines, text); ++number) {
    const std::string where = "NEWS.md:" + std::to_string(number) + ": ";
    if (text.starts_with("## ")) {
      std::optional<Section> section = Heading(text.substr(3));
      if (!section) throw NewsError(where + "a version's heading is ## VERSION (YYYY-MM-DD)");
      sections.push_back(*section);
      headingLines.push_back(number);
    } else if (sections.empty() || text.empty()) {
      // Until the first heading any text passes unchecked; after it only empty lines are skipped.
      continue;
    } else if (text.starts_with("- ")) {
      sections.back().items.push_back(text.substr(2));
    } else if (text.starts_with("  ") && !sections.back().items.empty()) {
      // Joined by one blank, since WriteItem wraps the item anew.
      sections.back().items.back() += " " + text.substr(2);
    } else {
      throw NewsError(where + "expected an item (- ...) or its next line (indented by two)");
    }
  }
  if (sections.empty()) throw NewsError("NEWS.md: no version's section (## VERSION (DATE))");
  const std::string& newest = sections.front().version;
  // The mark after the version matters: with 1.1.0 newest, 1.1.0~git1 and 1.1.0+1 pass, but 1.1.01
  // does not, though it starts the same.
  if (header.newestVersion != newest && !header.newestVersion.starts_with(newest + "~") &&
      !header.newestVersion.starts_with(newest + "+")) {
    throw NewsError("NEWS.md: its newest section is " + newest + ", not the version built, " +
                    header.newestVersion);
  }
  std::ostringstream out;
  for (size_t i = 0; i < sections.size(); ++i) {
    const Section& section = sections[i];
    if (section.items.empty()) {
      throw NewsError("NEWS.md:" + std::to_string(headingLines[i]) + ": " + section.version +
                      " lists nothing");
    }
    if (i > 0) out << "\n";
    // Only the first entry takes the version of the build; older ones keep their heading's.
    out << header.package << " (" << (i == 0 ? header.newestVersion : section.version)
        << ") unstable; urgency=medium\n\n";
    for (const std::string& item : section.items) WriteItem(item, out);
    // Debian's format wants one blank before the dashes and two between the maintainer and the
    // date.
    out << "\n -- " << header.maintainer << "  " << SignatureDate(section, headingLines[i]) << "\n";
  }
  return out.str();
}

}  // namespace tutor
