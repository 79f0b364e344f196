// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host runs the programs of one process in turn: it builds the named program fresh, hands
// it the shared block, runs it until it starts another program or ends, and goes on.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lessonlib/lesson.h"
#include "lessonlib/score_store.h"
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
  // The results go where the runtime's settings say (host/score_store_choice.h).
  explicit Host(Runtime& runtime);
  // The results go to this store.
  Host(Runtime& runtime, std::unique_ptr<score::ScoreStore> scores);
  // Runs from the named program until the run ends. The block is repaired first when it comes
  // from outside.
  RunResult Run(std::string_view firstProgram, SharedBlock block);
  const SharedBlock& block() const { return block_; }
  // The store every program of the run keeps its results in.
  score::ScoreStore& scores() { return *scores_; }
  // Every program started in this run, in order (for tests).
  const std::vector<std::string>& ProgramsStarted() const { return started_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<score::ScoreStore> scores_;
  SharedBlock block_;
  std::vector<std::string> started_;
};

}  // namespace tutor
