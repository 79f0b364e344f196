// SPDX-License-Identifier: GPL-3.0-or-later
// news2changelog NEWS.md PACKAGE VERSION MAINTAINER OUTPUT: the Debian changelog of NEWS.md.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/news_changelog.h"

// Reads the whole of NEWS.md, has DebianChangelog turn it into text and writes that out, returning
// 2 for a wrong call and 1 for a file or content fault.
int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: news2changelog NEWS.md PACKAGE VERSION MAINTAINER OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "news2changelog: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string news{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    // Converted before the output is opened, so a fault in NEWS.md leaves an existing changelog as
    // it was.
    const std::string changelog = tutor::DebianChangelog(news, {argv[2], argv[3], argv[4]});
    std::ofstream out(argv[5], std::ios::binary);
    out << changelog;
    // Flushing brings a failed write to light here; a file that could not be opened fails here
    // too.
    if (!out.flush()) {
      std::cerr << "news2changelog: cannot write " << argv[5] << "\n";
      return 1;
    }
  } catch (const tutor::NewsError& error) {
    std::cerr << "news2changelog: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
