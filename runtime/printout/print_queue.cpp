// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printout/print_queue.h"

#include <algorithm>
#include <cstdlib>

namespace tutor {

namespace {

// Turns a queue setting into a choice and queue outcomes into text. DescribeOutcome gives the
// technical reason for one job, while OutcomeWords sums up a whole print in plain words, taking
// its reason from the first job that failed. FolderAsShown shortens the folder named in such a
// message. The functions keep no state, and the one thing read from outside is HOME.
std::string PlainReason(const QueueOutcome& outcome) {
  switch (outcome.problem) {
    case QueueProblem::kPrintingOff:
      return "printing is turned off";
    case QueueProblem::kNoServer:
      return "the print server is not running";
    case QueueProblem::kNoDefaultQueue:
      return "no printer is set up";
    case QueueProblem::kNoDefaultChosen:
      return "no printer is chosen as the default";
    case QueueProblem::kNotAccepting:
      return "the printer " + outcome.queue + " is not taking jobs";
    case QueueProblem::kNoSuchQueue:
      return "there is no printer " + outcome.queue;
    case QueueProblem::kRefused:
      return outcome.queue.empty() ? "the print server said no"
                                   : "the printer " + outcome.queue + " said no";
    case QueueProblem::kNoAnswer:
      return "the print server did not answer";
    case QueueProblem::kNone:
      break;
  }
  return outcome.why;
}

}  // namespace

std::string QueueNameProblem(std::string_view name) {
  constexpr size_t kLongestName = 127;
  constexpr std::string_view kRefused = "/\\?'\"#";
  if (name.empty()) return "a print queue's name is not empty";
  // The size is in bytes, so a letter that takes two bytes in UTF-8 counts twice.
  if (name.size() > kLongestName) return "a print queue's name has at most 127 characters";
  for (char c : name) {
    // Where char is signed, a byte such as 0xC3 would be -61 and pass for a control character; as
    // unsigned it is 195.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F) {
      return "a print queue's name has no blanks or control characters";
    }
    if (kRefused.find(c) != std::string_view::npos) {
      return std::string("a print queue's name has no ") + c + " in it";
    }
  }
  return "";
}

// The name is not checked here; QueueNameProblem does that. The match is exact, so "None" would
// name a queue.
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

std::string OutcomeWords(const std::vector<QueueOutcome>& outcomes, std::string_view folderShown) {
  if (outcomes.empty()) return "";
  const auto queued = std::count_if(outcomes.begin(), outcomes.end(), [](const QueueOutcome& o) {
    return o.state == QueueState::kQueued;
  });
  const auto firstQueued = std::find_if(outcomes.begin(), outcomes.end(), [](const QueueOutcome& o) {
    return o.state == QueueState::kQueued;
  });
  // The list is not empty, so when all are queued firstQueued points at a real outcome. Past this
  // line at least one has failed, which makes firstFailed valid below.
  if (queued == static_cast<long>(outcomes.size())) return "Printed on " + firstQueued->queue;
  const auto firstFailed = std::find_if(outcomes.begin(), outcomes.end(), [](const QueueOutcome& o) {
    return o.state != QueueState::kQueued;
  });
  const std::string where =
      std::string(outcomes.size() > 1 ? "The sheets are in " : "The sheet is in ") +
      std::string(folderShown);
  if (queued == 0) return "Saved, not printed: " + PlainReason(*firstFailed) + ". " + where;
  // Reached with some queued and some not, such as 1 of 2, so both iterators can be read.
  return "Only part was printed on " + firstQueued->queue + ": " + PlainReason(*firstFailed) +
         ". " + where;
}

std::string FolderAsShown(const std::filesystem::path& folder, const std::string& home) {
  const std::string text = folder.string();
  // With "/" as home, every absolute path would otherwise be shown as lying under "~".
  if (home.empty() || home == "/") return text;
  // The closing slash keeps home /home/lab from matching /home/lab2/printouts, while
  // /home/lab/printouts becomes ~/printouts. The home folder itself lacks that slash and is shown
  // whole.
  const std::string prefix = home.back() == '/' ? home : home + "/";
  if (text.rfind(prefix, 0) == 0) return "~/" + text.substr(prefix.size());
  return text;
}

std::string FolderAsShown(const std::filesystem::path& folder) {
  const char* home = std::getenv("HOME");
  // getenv gives null when HOME is unset, which must not reach the std::string parameter.
  return FolderAsShown(folder, home ? home : "");
}

}  // namespace tutor
