#pragma once
// Printed pages as a PDF: one PDF page a printed page, on the given paper, in a monospaced font
// at 10 characters and 6 lines an inch, double-width characters drawn twice as wide.
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/page_model.h"
#include "runtime/printout/paper_size.h"

namespace tutor {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when the bytes could not be written; the sink keeps the reason.
  virtual bool Write(const unsigned char* data, size_t size) = 0;
};

// Writes the PDF into sink. A sink that fails stops the writing quietly (the sink knows why);
// any other failure throws ServiceFault.
void WritePagesAsPdf(const std::vector<PrintedPage>& pages, const PaperSize& paper,
                     const std::string& title, ByteSink& sink);

}  // namespace tutor
