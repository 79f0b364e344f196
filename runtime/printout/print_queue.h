// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which print queue a finished PDF goes to, and what became of it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// Why the text cannot name a print queue ("" when it can): a queue's name is 1 to 127
// characters, none of them blanks, control characters, /, \, ?, ', " or #.
std::string QueueNameProblem(std::string_view name);

enum class QueueState { kQueued, kNotQueued };

// Why a job was not queued, for words a teacher understands.
enum class QueueProblem {
  kNone,
  kPrintingOff,     // the queue is set to none
  kNoServer,        // no print server runs on the machine
  kNoDefaultQueue,  // a server without any queue
  kNoSuchQueue,     // the queue named is not there
  kRefused,         // the server or the queue said no
  kNoAnswer,        // the server did not answer in time
  kNoDefaultChosen,  // a server with queues, none of them the default
  kNotAccepting,     // the queue is there but takes no jobs now
};

struct QueueOutcome {
  QueueState state;
  std::string queue;  // the queue the job went to, or the one asked for
  int jobId = 0;
  std::string why;  // kNotQueued: the reason, for the log
  QueueProblem problem = QueueProblem::kNone;
};

// "printed to queue Lab-1 as job 12", or "not queued: " and the reason.
std::string DescribeOutcome(const QueueOutcome& outcome);

// What the screen says about the printouts of one print (a sheet, or a worksheet with its
// answers): "Printed on Lab-1", or "Saved, not printed: no printer is set up. The sheet is in
// ~/printouts" with the folder where the files are.
std::string OutcomeWords(const std::vector<QueueOutcome>& outcomes, std::string_view folderShown);

// The folder as its owner knows it: "~/..." inside the home folder (home "" leaves it whole).
std::string FolderAsShown(const std::filesystem::path& folder, const std::string& home);
// The same inside this user's home folder ($HOME).
std::string FolderAsShown(const std::filesystem::path& folder);

}  // namespace tutor
