// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What became of a printout: known at once for a printer that only keeps the pages, later for
// one that hands them to a print queue in the background. Safe to read on one thread while
// another settles it.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace tutor {

enum class PrintState {
  kSending,     // still on its way to the print queue
  kPrinted,     // the print queue took it
  kSavedOnly,   // kept as a file, not printed (the words say why and where)
  kHandedOver,  // given to a printer that says no more (a test's capture, a browser's dialog)
  kNothing,     // nothing was on it: no printout made
};

struct PrintOutcome {
  PrintState state = PrintState::kSending;
  std::string words;  // for the screen: "Printed on Lab-1", "Saved, not printed: ..."
};

class PrintTicket {
 public:
  PrintTicket() = default;
  explicit PrintTicket(PrintOutcome settled) : outcome_(std::move(settled)) {}

  PrintOutcome Outcome() const;
  // Waits at most that long for the outcome; kSending when it is not known by then.
  PrintOutcome WaitFor(std::chrono::milliseconds longest) const;
  void Settle(PrintOutcome outcome);

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable settled_;
  PrintOutcome outcome_;
};

}  // namespace tutor
