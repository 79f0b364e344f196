// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host runs the programs of one process in turn: it builds the named program fresh, hands
// it the shared block, runs it until it starts another program or ends, and goes on.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/lesson.h"
#include "lessonlib/shared_block.h"
#include "runtime/runtime.h"

namespace tutor {

enum class RunEnding {
  kEnded,     // a program ended the run
  kRunEnded,  // the backend ended it: keys ran out, window closed
  kStopped,   // a program stopped itself ("WORD TOO LONG")
  kFault,     // a runtime service failed
  kUnknownProgram,
};

struct RunResult {
  RunEnding ending = RunEnding::kEnded;
  std::string program;  // the program that was running at the end
  std::string message;  // the stop's or fault's message, or why the backend ended the run
};

bool IsProgramName(std::string_view name);
// Every program a host can start, in menu order.
std::vector<std::string_view> ProgramNames();

// A fresh program object for the name, or nullptr for an unknown name.
std::unique_ptr<Lesson> MakeProgram(std::string_view name, Runtime& runtime, SharedBlock& block);

class Host {
 public:
  explicit Host(Runtime& runtime) : runtime_(runtime) {}
  // Runs from the named program until the run ends. The block is repaired first when it comes
  // from outside.
  RunResult Run(std::string_view firstProgram, SharedBlock block);
  const SharedBlock& block() const { return block_; }
  // Every program started in this run, in order (for tests).
  const std::vector<std::string>& ProgramsStarted() const { return started_; }

 private:
  Runtime& runtime_;
  SharedBlock block_;
  std::vector<std::string> started_;
};

}  // namespace tutor
