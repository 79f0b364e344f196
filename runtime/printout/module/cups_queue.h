// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Handing a finished PDF to the system's print queue through libcups.
#include <chrono>
#include <filesystem>
#include <string>

#include "runtime/printout/module/paper_size.h"
#include "runtime/printout/print_queue.h"

namespace tutor {

// The job's paper as the print server names it ("iso_a4_210x297mm", "na_letter_8.5x11in").
std::string MediaKeyword(const PaperSize& paper);

// Submits the PDF as one job titled title, on the paper it was laid out for (a queue whose own
// default is another paper must not scale it), taking at most about `bound` over it in all.
// Never fails the print job: a machine without a print server, without a default queue, with a
// queue that refuses the job or a server that does not answer keeps the PDF, and the outcome
// says why.
QueueOutcome SubmitToPrintQueue(const std::filesystem::path& pdf, const std::string& title,
                                const PaperSize& paper, const PrintQueueChoice& choice,
                                std::chrono::milliseconds bound);

}  // namespace tutor
