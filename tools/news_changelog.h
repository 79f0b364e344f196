// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// NEWS.md, written for the users, turned into the Debian package's changelog. NEWS.md holds, the
// newest first, one section a version:
//
//   ## 1.1.0 (2026-12-21)
//
//   - What the version brought, as a user would read it; an item's later lines are indented
//     by two blanks.
//
// Everything before the first section is its introduction and is left out.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tutor {

struct ChangelogHeader {
  std::string package;        // tutorhub
  std::string newestVersion;  // the version of this build: the first section's or one of its
                              // development builds (1.1.0~git...); it replaces the first's
  std::string maintainer;     // Name <address>
};

// A fault of NEWS.md, with its line.
class NewsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The changelog: an entry a section, its items as "  * " lines wrapped at 78 columns, signed by
// the maintainer at noon UTC of the section's day. Throws NewsError.
std::string DebianChangelog(std::string_view news, const ChangelogHeader& header);

}  // namespace tutor
