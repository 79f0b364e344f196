// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the programs of one process in turn. Starting a program means building a fresh program
// object, so everything but the shared block starts as 0 or the empty string.
#include "host/host.h"

#include <exception>
#include <iostream>

#include "host/score_store_choice.h"
#include "runtime/control.h"

namespace tutor {

Host::Host(Runtime& runtime) : Host(runtime, MakeScoreStore(runtime)) {}

Host::Host(Runtime& runtime, std::unique_ptr<score::ScoreStore> scores)
    : runtime_(runtime), scores_(std::move(scores)) {}

RunResult Host::Run(std::string_view firstProgram, SharedBlock block) {
  block_ = std::move(block);
  for (const std::string& repair : RepairSharedBlock(block_)) {
    std::cerr << "shared block: " << repair << "\n";
  }
  std::string next(firstProgram);
  for (;;) {
    std::unique_ptr<Lesson> program = MakeProgram(next, runtime_, block_);
    if (!program) return {RunEnding::kUnknownProgram, next, "unknown program \"" + next + "\""};
    started_.push_back(next);
    program->UseScoreStore(*scores_);
    try {
      program->ProgramStart();
      return {RunEnding::kEnded, next, ""};
    } catch (const ProgramSwitch& change) {
      next = change.program;
    } catch (const ProgramEnd&) {
      return {RunEnding::kEnded, next, ""};
    } catch (const ProgramStop& stop) {
      return {RunEnding::kStopped, next, stop.message};
    } catch (const RunEnded& ended) {
      return {RunEnding::kRunEnded, next, ended.why};
    } catch (const ServiceFault& fault) {
      return {RunEnding::kFault, next, fault.what()};
    } catch (const std::exception& error) {
      // A fault of the program itself still ends on the fault's screen, never in an abort.
      return {RunEnding::kFault, next, std::string("unexpected error: ") + error.what()};
    }
  }
}

}  // namespace tutor
