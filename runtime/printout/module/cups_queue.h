// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Handing a finished PDF to the system's print queue through libcups.
#include <chrono>
#include <filesystem>
#include <string>

#include "runtime/printout/print_queue.h"

namespace tutor {

// Submits the PDF as one job titled title, taking at most about `bound` over it in all. Never
// fails the print job: a machine without a print server, without a default queue, with a queue
// that refuses the job or a server that does not answer keeps the PDF, and the outcome says why.
QueueOutcome SubmitToPrintQueue(const std::filesystem::path& pdf, const std::string& title,
                                const PrintQueueChoice& choice, std::chrono::milliseconds bound);

}  // namespace tutor
