// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paper the machine prints on.
#include <string>

namespace tutor {

struct PaperSize {
  std::string name;  // "a4", "letter", ...
  double widthPoints;
  double heightPoints;
};

// The system's paper size, found as the system's paper tools find it (the PAPERSIZE variable,
// the file PAPERCONF names, /etc/papersize); Letter when none is set or the name is unknown.
PaperSize SystemPaperSize();

}  // namespace tutor
