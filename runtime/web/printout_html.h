// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A print job's pages as a printable web document: one SVG picture a printed page, 80 columns
// of 10 characters an inch and 66 lines of 6 lines an inch as on the desktop's PDF, each
// character placed at its own column in a monospaced font, double-width characters drawn twice
// as wide. The browser's print dialog prints it or saves it as a PDF.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/printer/page_model.h"

namespace tutor {

// title names the document (the print job's name).
std::string PrintoutHtml(const std::vector<PrintedPage>& pages, std::string_view title);

}  // namespace tutor
