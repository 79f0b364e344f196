// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which print queue a finished PDF goes to, and what became of it.
#include <string>
#include <string_view>

namespace tutor {

enum class QueueChoiceKind {
  kSystemDefault,  // the machine's default destination, if it has one
  kNamed,          // the queue of that name
  kNone,           // keep the PDF only
};

struct PrintQueueChoice {
  QueueChoiceKind kind = QueueChoiceKind::kSystemDefault;
  std::string name;  // kNamed only

  // "" picks the system's default, "none" keeps the PDF only, anything else names a queue.
  static PrintQueueChoice FromSetting(std::string_view setting);
};

enum class QueueState { kQueued, kNotQueued };

struct QueueOutcome {
  QueueState state;
  std::string queue;  // the queue the job went to
  int jobId = 0;
  std::string why;  // kNotQueued: the reason, for the user
};

// "printed to queue Lab-1 as job 12", or "not queued: " and the reason.
std::string DescribeOutcome(const QueueOutcome& outcome);

}  // namespace tutor
