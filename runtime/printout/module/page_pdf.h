// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printed pages as a PDF: one PDF page a printed page, on the given paper, in a monospaced font
// at 10 characters and 6 lines an inch, double-width characters drawn twice as wide.
#include <string>
#include <vector>

#include "runtime/printer/page_model.h"
#include "runtime/printout/byte_sink.h"
#include "runtime/printout/module/paper_size.h"

namespace tutor {

// Writes the PDF into sink. A sink that fails stops the writing quietly (the sink knows why);
// any other failure throws ServiceFault.
void WritePagesAsPdf(const std::vector<PrintedPage>& pages, const PaperSize& paper,
                     const std::string& title, ByteSink& sink);

}  // namespace tutor
