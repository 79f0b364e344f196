// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printer/print_ticket.h"

namespace tutor {

// The mutex guards the outcome, which Settle replaces before waking the waiters.
PrintOutcome PrintTicket::Outcome() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return outcome_;
}

PrintOutcome PrintTicket::WaitFor(std::chrono::milliseconds longest) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // The condition is tested before waiting, so an outcome settled earlier returns at once and a
  // spurious wake-up does not end the wait.
  settled_.wait_for(lock, longest, [this] { return outcome_.state != PrintState::kSending; });
  return outcome_;
}

void PrintTicket::Settle(PrintOutcome outcome) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    outcome_ = std::move(outcome);
  }
  settled_.notify_all();
}

}  // namespace tutor
