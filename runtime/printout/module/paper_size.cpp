// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/module/paper_size.h"

#include <paper.h>

#include <cstdlib>
#include <memory>

namespace tutor {

// Asks libpaper for the system's paper name, then for that paper's size in points; Letter, 612 by
// 792, stands unless both lookups succeed.
PaperSize SystemPaperSize() {
  PaperSize size{"letter", 612, 792};
  paperinit();
  const std::unique_ptr<char, decltype(&std::free)> name(systempapername(), &std::free);
  if (const struct paper* paper = name ? paperinfo(name.get()) : nullptr) {
    size = PaperSize{papername(paper), paperpswidth(paper), paperpsheight(paper)};
  }
  paperdone();
  return size;
}

}  // namespace tutor
