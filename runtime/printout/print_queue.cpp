// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/print_queue.h"

namespace tutor {

PrintQueueChoice PrintQueueChoice::FromSetting(std::string_view setting) {
  if (setting.empty()) return PrintQueueChoice{};
  if (setting == "none") return PrintQueueChoice{QueueChoiceKind::kNone, ""};
  return PrintQueueChoice{QueueChoiceKind::kNamed, std::string(setting)};
}

std::string DescribeOutcome(const QueueOutcome& outcome) {
  if (outcome.state == QueueState::kQueued) {
    return "printed to queue " + outcome.queue + " as job " + std::to_string(outcome.jobId);
  }
  return "not queued: " + outcome.why;
}

}  // namespace tutor
