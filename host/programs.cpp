// SPDX-License-Identifier: GPL-3.0-or-later
// The programs one host can run, by name.
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/program_table.h"  // generated from the program list

namespace tutor {

bool IsProgramName(std::string_view name) {
  for (const ProgramEntry& entry : kPrograms) {
    if (entry.name == name) return true;
  }
  return false;
}

std::vector<std::string_view> ProgramNames() {
  std::vector<std::string_view> names;
  for (const ProgramEntry& entry : kPrograms) names.push_back(entry.name);
  return names;
}

std::unique_ptr<Lesson> MakeProgram(std::string_view name, Runtime& runtime, SharedBlock& block) {
  for (const ProgramEntry& entry : kPrograms) {
    if (entry.name == name) return entry.make(runtime, block);
  }
  return nullptr;
}

}  // namespace tutor
