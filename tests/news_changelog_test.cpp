// SPDX-License-Identifier: GPL-3.0-or-later
// NEWS.md turned into the Debian changelog: the entries, their wrapping and signatures, and the
// faults of a NEWS.md that the package build must not take.
#include "tools/news_changelog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/test_support.h"

namespace tutor {
namespace {

// The newest section comes first, and the text before the first ## heading belongs to no entry.
// The first item runs over two source lines to show that they are joined before wrapping.
constexpr const char* kNews =
    "# What each version brought\n"
    "\n"
    "An introduction that is left out.\n"
    "\n"
    "## 1.1.0 (2026-12-21)\n"
    "\n"
    "- A first item long enough to be wrapped: the words run on past the seventy-eighth column\n"
    "  of the changelog, and its second line in NEWS.md joins it.\n"
    "- A second item.\n"
    "\n"
    "## 1.0.0 (2026-02-01)\n"
    "\n"
    "- The first release.\n";

// The version has to agree with the first section of kNews, or the conversion is refused.
const ChangelogHeader kHeader{"tutorhub", "1.1.0", "Team <team@example.org>"};

// Lines are filled up to column 78 and broken at blanks only: "joins" would bring the second line
// to 80, and "seventy-eighth" is not split at its hyphen. The signature takes the heading's date,
// works out the weekday and sets the time to noon UTC.
TEST(DebianChangelog, AnEntryAVersionWrappedAndSigned) {
  EXPECT_EQ(DebianChangelog(kNews, kHeader),
            "tutorhub (1.1.0) unstable; urgency=medium\n"
            "\n"
            "  * A first item long enough to be wrapped: the words run on past the\n"
            "    seventy-eighth column of the changelog, and its second line in NEWS.md\n"
            "    joins it.\n"
            "  * A second item.\n"
            "\n"
            " -- Team <team@example.org>  Mon, 21 Dec 2026 12:00:00 +0000\n"
            "\n"
            "tutorhub (1.0.0) unstable; urgency=medium\n"
            "\n"
            "  * The first release.\n"
            "\n"
            " -- Team <team@example.org>  Sun, 01 Feb 2026 12:00:00 +0000\n");
}

// The build's suffix is accepted although the heading says just 1.1.0. In Debian's ordering a ~
// sorts before the end of the version, so this build counts as older than the 1.1.0 release.
TEST(DebianChangelog, ADevelopmentBuildNamesItselfInTheNewestEntry) {
  ChangelogHeader header = kHeader;
  header.newestVersion = "1.1.0~git20261221.185.e6f6028";
  const std::string changelog = DebianChangelog(kNews, header);
  EXPECT_TRUE(changelog.starts_with("tutorhub (1.1.0~git20261221.185.e6f6028) unstable;"))
      << changelog;
  // The leading line break ties the match to the start of a line; the older entry keeps the
  // version from its own heading.
  EXPECT_NE(changelog.find("\ntutorhub (1.0.0) unstable;"), std::string::npos) << changelog;
}

struct NewsFault {
  const char* name;
  std::string news;
  // The version being built. It differs from the newest heading in the first case only, so that
  // the others meet the fault they are named for.
  std::string version;
  // The whole text of the error. It carries a line number, counted from 1, only where one line is
  // at fault.
  std::string message;
};

void PrintTo(const NewsFault& c, std::ostream* out) { *out << c.name; }

class DebianChangelogFault : public ::testing::TestWithParam<NewsFault> {};

TEST_P(DebianChangelogFault, IsRefusedWithItsLine) {
  const NewsFault& c = GetParam();
  try {
    DebianChangelog(c.news, {"tutorhub", c.version, "Team <team@example.org>"});
    // Reached only when nothing was thrown; a fault that is accepted must fail the test.
    ADD_FAILURE() << "taken";
  } catch (const NewsError& error) {
    EXPECT_EQ(std::string(error.what()), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DebianChangelogFault,
    ::testing::Values(
        NewsFault{"VersionNotInTheNews", kNews, "1.2.0",
                  "NEWS.md: its newest section is 1.1.0, not the version built, 1.2.0"},
        NewsFault{"HeadingWithoutDate", "## 1.1.0\n- x\n", "1.1.0",
                  "NEWS.md:1: a version's heading is ## VERSION (YYYY-MM-DD)"},
        NewsFault{"NoSuchDay", "# News\n## 1.1.0 (2026-02-30)\n- x\n", "1.1.0",
                  "NEWS.md:2: no such day"},
        NewsFault{"TextThatIsNoItem", "## 1.1.0 (2026-12-21)\nSome words\n", "1.1.0",
                  "NEWS.md:2: expected an item (- ...) or its next line (indented by two)"},
        NewsFault{"EmptySection", "## 1.1.0 (2026-12-21)\n\n## 1.0.0 (2026-12-20)\n- x\n",
                  "1.1.0", "NEWS.md:1: 1.1.0 lists nothing"},
        NewsFault{"NoSection", "# News\n", "1.1.0",
                  "NEWS.md: no version's section (## VERSION (DATE))"}),
    test_support::CaseName());

}  // namespace
}  // namespace tutor
